// A red-packet reply body as the reply pump reads it: a notice, or one of the five reply records.
// Reading may refuse the text, but never crashes, and a notice shows only a tail of the reply.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>

#include "redpacket/message/reply_notice.h"
#include "redpacket/message/reply_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (const auto notice = kavo::NoticeText(text)) {
    if (!std::string_view(text).ends_with(*notice) || notice->size() + 4 > text.size()) std::abort();
    return 0;
  }
  for (const char* type :
       {"kavo.GCLogin", "kavo.GCLookAd", "kavo.GCCash", "kavo.GCCashTrigger", "kavo.GCCashRecord"}) {
    try {
      if (!kavo::GetClassByName(type)(text)) std::abort();
    } catch (const std::exception&) {
    }
  }
  return 0;
}
