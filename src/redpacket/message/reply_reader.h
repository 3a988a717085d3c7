#pragma once
// Reply records found by their type name and read from the reply text.

#include <string_view>

#include "framework/net/reply_readers.h"
#include "redpacket/message/gc_records.h"

namespace kavo {

/// Reads a reply text into a new record; throws when the text is not a JSON object of its type.
using ReplyReader = framework::net::ReplyReader<GCBase>;

/// The reader of the reply record named `typeName` ("kavo.GCLogin" or "GCLogin"); null when none is.
[[nodiscard]] ReplyReader GetClassByName(std::string_view typeName);

}  // namespace kavo
