#pragma once
// The base of the event reporter: posts a framed payload to a report host without waiting and
// without looking at the answer.

#include <cstdint>
#include <span>
#include <string>

namespace KavoGames::Net {

class HttpReport {
 public:
  virtual ~HttpReport() = default;

  /// Frames `payload` and queues its POST to `url` on the shared thread pool; returns at once.
  /// `timeOut` in milliseconds (usually 5000). Failures are logged as plain messages and dropped.
  static void HttpPost(const std::string& url, std::span<const std::uint8_t> payload, int timeOut);

 protected:
  HttpReport() = default;

  std::string severUrl;
  int timeOut = 5000;
};

}  // namespace KavoGames::Net
