#include "framework/report/http_report.h"

#include <exception>
#include <memory>

#include "engine/log/log.h"
#include "engine/net/http_client.h"
#include "engine/net/thread_pool.h"
#include "framework/report/report_frame.h"
#include "framework/report/report_request.h"

namespace KavoGames::Net {

void HttpReport::HttpPost(const std::string& url, std::span<const std::uint8_t> payload, int timeOut) {
  try {
    // The client is made before the pool, so that at exit the pool's workers end before it goes.
    engine::HttpClient& client = engine::HttpClient::shared();
    auto request = std::make_shared<HTTPRequest>(url, "POST", timeOut, [](const HTTPResponse&) {});
    request->SetPostBytes(FrameReport(payload));
    if (!engine::ThreadPool::shared().submit([request, &client] { request->Start(&client); }))
      engine::Log::message("HttpReport: the thread pool is shutting down, report dropped");
  } catch (const std::exception& e) {
    // A plain message: a failing report must never report itself.
    engine::Log::message(std::string("HttpReport: report dropped: ") + e.what());
  }
}

}  // namespace KavoGames::Net
