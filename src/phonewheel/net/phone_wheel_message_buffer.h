#pragma once
// The wheel's reply queue, under the names its transport and pump use. A wheel reply carries no
// framing: one reply body is one message.

#include "framework/net/reply_queue.h"

namespace PhoneWheel::Net {

using PhoneWheelMessage = framework::net::ReplyMessage;
using PhoneWheelMessageBuffer = framework::net::ReplyQueue;

}  // namespace PhoneWheel::Net
