/*
 * Writes each line to the spdlog sinks at once, on whichever thread logs it, then hands it to the
 * subscribers on the main thread. A line from the main thread goes straight to them, while one
 * from another thread, or from inside a subscriber, waits in a queue for deliver_pending(). All of
 * this works on one shared state, whose mutex is not held while subscribers run, so that they may
 * log, subscribe or unsubscribe themselves.
 */
#include "engine/log/log.h"

#include <execinfo.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <array>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <typeinfo>
#include <vector>

namespace engine {
namespace {

struct LogState {
  std::mutex mutex;
  std::shared_ptr<spdlog::logger> logger;
  std::shared_ptr<spdlog::sinks::sink> console;
  std::thread::id main_thread;
  bool main_thread_set = false;
  // Ids only grow, so walking the map by key visits subscribers in the order they subscribed.
  std::map<LogSubscriptionId, LogSubscriber> subscribers;
  LogSubscriptionId next_id = 1;
  std::deque<LogRecord> pending;

  LogState() {
    console = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
    logger = std::make_shared<spdlog::logger>("engine", console);
    logger->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
    // The logger itself lets every line through; only the console sink's own level hides lines, so
    // a file still gets them.
    logger->set_level(spdlog::level::trace);
    logger->flush_on(spdlog::level::trace);
  }
};

LogState& state() {
  static LogState instance;
  return instance;
}

thread_local bool delivering = false;

std::string current_stack_trace() {
  std::array<void*, 32> frames{};
  const int count = backtrace(frames.data(), static_cast<int>(frames.size()));
  // backtrace_symbols() returns one allocated block that holds the strings too, so a single free
  // releases everything. When it returns null the trace stays empty.
  std::unique_ptr<char*, decltype(&std::free)> symbols(backtrace_symbols(frames.data(), count), &std::free);
  std::string trace;
  // Skip the two frames inside the log itself.
  for (int i = 2; symbols && i < count; ++i) {
    trace += symbols.get()[i];
    trace += '\n';
  }
  return trace;
}

spdlog::level::level_enum level_of(LogType type) {
  switch (type) {
    case LogType::Message: return spdlog::level::info;
    case LogType::Warning: return spdlog::level::warn;
    case LogType::Error: return spdlog::level::err;
    case LogType::Exception: return spdlog::level::critical;
  }
  return spdlog::level::info;
}

void deliver(const LogRecord& record) {
  // Calls go to a copy, since a subscriber that unsubscribes takes the same mutex and changes the
  // map. One removed during the round may still get this record.
  std::vector<LogSubscriber> subscribers;
  {
    std::lock_guard lock(state().mutex);
    for (const auto& [id, subscriber] : state().subscribers) subscribers.push_back(subscriber);
  }
  delivering = true;
  for (const auto& subscriber : subscribers) {
    try {
      subscriber(record);
    } catch (const std::exception& e) {
      state().logger->error("log subscriber failed: {}", e.what());
    }
  }
  delivering = false;
}

void write(LogType type, std::string_view text) {
  LogState& s = state();
  // The comparison relies on the order of LogType: Error and Exception get a trace, the two before
  // them an empty string.
  LogRecord record{std::string(text), type >= LogType::Error ? current_stack_trace() : std::string(), type};
  bool deliver_now = false;
  {
    std::lock_guard lock(s.mutex);
    s.logger->log(level_of(type), "{}", text);
    if (!s.main_thread_set) {
      s.main_thread = std::this_thread::get_id();
      s.main_thread_set = true;
    }
    record.main_thread = s.main_thread == std::this_thread::get_id();
    // A subscriber that logs gets its own line later, not a nested call.
    deliver_now = record.main_thread && !delivering;
    // Without subscribers nothing is queued, so the queue cannot grow while nobody listens.
    if (!deliver_now && !s.subscribers.empty()) s.pending.push_back(record);
  }
  if (deliver_now) deliver(record);
}

}  // namespace

void Log::message(std::string_view text) { write(LogType::Message, text); }
void Log::warning(std::string_view text) { write(LogType::Warning, text); }
void Log::error(std::string_view text) { write(LogType::Error, text); }

void Log::exception(const std::exception& e) {
  write(LogType::Exception, std::string(typeid(e).name()) + ": " + e.what());
}

LogSubscriptionId Log::subscribe(LogSubscriber subscriber) {
  std::lock_guard lock(state().mutex);
  const LogSubscriptionId id = state().next_id++;
  state().subscribers.emplace(id, std::move(subscriber));
  return id;
}

void Log::unsubscribe(LogSubscriptionId id) {
  std::lock_guard lock(state().mutex);
  state().subscribers.erase(id);
}

void Log::set_main_thread() {
  std::lock_guard lock(state().mutex);
  state().main_thread = std::this_thread::get_id();
  state().main_thread_set = true;
}

void Log::deliver_pending() {
  std::deque<LogRecord> batch;
  {
    std::lock_guard lock(state().mutex);
    if (state().main_thread != std::this_thread::get_id()) return;
    // Taking the whole queue lets delivery run unlocked. Lines that subscribers log meanwhile land
    // in the emptied queue and wait for the next call, so the loop below ends.
    batch.swap(state().pending);
  }
  for (const LogRecord& record : batch) deliver(record);
}

bool Log::add_file(const std::filesystem::path& path) {
  try {
    // The sink opens its file here, before the mutex is taken, so the handler below can call
    // error(), which locks it.
    auto sink = std::make_shared<spdlog::sinks::basic_file_sink_mt>(path.string(), false);
    sink->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
    std::lock_guard lock(state().mutex);
    state().logger->sinks().push_back(sink);
    return true;
  } catch (const spdlog::spdlog_ex& e) {
    error(std::string("cannot open log file ") + path.string() + ": " + e.what());
    return false;
  }
}

void Log::set_console(bool on) {
  std::lock_guard lock(state().mutex);
  auto& sinks = state().logger->sinks();
  // Removing it first keeps the console from being listed twice when it is turned on again.
  std::erase(sinks, state().console);
  if (on) sinks.insert(sinks.begin(), state().console);
}

void Log::set_console_threshold(LogType lowest) {
  std::lock_guard lock(state().mutex);
  state().console->set_level(level_of(lowest));
}

}  // namespace engine
