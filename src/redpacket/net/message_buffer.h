#pragma once
// The red-packet wire's reply queue, under the names its transport and pump use.

#include "framework/net/reply_queue.h"

namespace kavo {

using Message = framework::net::ReplyMessage;
using MessageBuffer = framework::net::ReplyQueue;

}  // namespace kavo
