#pragma once
// Reply records found by their type name and read from the reply text.

#include <memory>
#include <string_view>

#include "redpacket/message/gc_records.h"

namespace kavo {

/// Reads a reply text into a new record; throws when the text is not a JSON object of its type.
using ReplyReader = std::unique_ptr<GCBase> (*)(std::string_view text);

/// The reader of the reply record named `typeName` ("kavo.GCLogin" or "GCLogin"); null when none is.
[[nodiscard]] ReplyReader GetClassByName(std::string_view typeName);

}  // namespace kavo
