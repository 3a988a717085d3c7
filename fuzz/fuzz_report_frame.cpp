// A report body as the report server takes it in: the frame taken apart, then its text checked as
// UTF-8. The game frames its reports with the same code, so a payload must frame back to the body.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "framework/report/report_frame.h"
#include "framework/report/utf8_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> body(data, size);
  const KavoGames::Net::UnframedReport unframed = KavoGames::Net::UnframeReport(body);
  if (unframed.payload.has_value() == !unframed.error.empty()) std::abort();
  if (!unframed.payload) return 0;
  const std::string text(unframed.payload->begin(), unframed.payload->end());
  if (KavoGames::Net::IsUtf8(text) && KavoGames::Net::ToUtf8(text) != text) std::abort();
  if (!KavoGames::Net::IsUtf8(KavoGames::Net::ToUtf8(text))) std::abort();
  if (KavoGames::Net::FrameReport(*unframed.payload) != std::vector<std::uint8_t>(body.begin(), body.end())) std::abort();
  return 0;
}
