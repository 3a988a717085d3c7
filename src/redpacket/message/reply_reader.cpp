/*
 * Maps reply type names to the functions that read their JSON into new records.
 */
#include "redpacket/message/reply_reader.h"

#include <array>

namespace kavo {
namespace {

using framework::net::NamedReader;
using framework::net::ReadReply;

// A reply type without a row here gets a null reader, which the message pump reports as an error.
constexpr std::array<NamedReader<GCBase>, 5> kReaders = {{
    {"kavo.GCLogin", &ReadReply<GCBase, GCLogin>},
    {"kavo.GCLookAd", &ReadReply<GCBase, GCLookAd>},
    {"kavo.GCCash", &ReadReply<GCBase, GCCash>},
    {"kavo.GCCashTrigger", &ReadReply<GCBase, GCCashTrigger>},
    {"kavo.GCCashRecord", &ReadReply<GCBase, GCCashRecord>},
}};

}  // namespace

ReplyReader GetClassByName(std::string_view typeName) {
  return framework::net::FindReader(kReaders, typeName);
}

}  // namespace kavo
