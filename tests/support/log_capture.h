#pragma once
// Collects the engine log lines written on the main thread while it lives.

#include <string>
#include <string_view>
#include <vector>

#include "engine/log/log.h"

namespace test_support {

class LogCapture {
 public:
  LogCapture() {
    engine::Log::set_main_thread();
    id_ = engine::Log::subscribe([this](const engine::LogRecord& r) { records_.push_back(r); });
  }
  ~LogCapture() { engine::Log::unsubscribe(id_); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  /// The texts of the lines of `type`, in order.
  [[nodiscard]] std::vector<std::string> lines(engine::LogType type) const {
    std::vector<std::string> found;
    for (const auto& r : records_)
      if (r.type == type) found.push_back(r.condition);
    return found;
  }
  /// Whether a line of `type` contains `part`.
  [[nodiscard]] bool has(engine::LogType type, std::string_view part) const {
    for (const auto& r : records_)
      if (r.type == type && r.condition.find(part) != std::string::npos) return true;
    return false;
  }
  [[nodiscard]] bool has_error(std::string_view part) const { return has(engine::LogType::Error, part); }
  [[nodiscard]] std::size_t error_count() const { return lines(engine::LogType::Error).size(); }
  [[nodiscard]] std::size_t count() const noexcept { return records_.size(); }
  [[nodiscard]] const std::vector<engine::LogRecord>& records() const noexcept { return records_; }

 private:
  engine::LogSubscriptionId id_ = 0;
  std::vector<engine::LogRecord> records_;
};

}  // namespace test_support
