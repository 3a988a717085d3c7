/*
 * Subscribes to the engine log on construction, copies the records into a vector and searches them
 * by type and text, so it must be created before the code whose lines are wanted.
 */
#pragma once
// Collects the engine log lines written while it lives (on the main thread).

#include "engine/log/log.h"

#include <string_view>
#include <vector>

class LogCapture {
 public:
  LogCapture() {
    engine::Log::set_main_thread();
    id_ = engine::Log::subscribe([this](const engine::LogRecord& r) { records_.push_back(r); });
  }
  ~LogCapture() { engine::Log::unsubscribe(id_); }
  // The subscription's callback holds `this`: a copy would not be subscribed itself, and its
  // destructor would end the original's subscription.
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  [[nodiscard]] bool has(engine::LogType type, std::string_view part) const {
    for (const engine::LogRecord& r : records_) {
      if (r.type == type && r.condition.find(part) != std::string::npos) return true;
    }
    return false;
  }
  [[nodiscard]] bool has_error(std::string_view part) const { return has(engine::LogType::Error, part); }
  [[nodiscard]] int error_count() const {
    int count = 0;
    for (const engine::LogRecord& r : records_) count += r.type == engine::LogType::Error ? 1 : 0;
    return count;
  }

 private:
  engine::LogSubscriptionId id_ = 0;
  std::vector<engine::LogRecord> records_;
};
