#pragma once
// The wall clock (local and UTC time) behind an interface, so tests can set the date and time.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <memory>

namespace engine {

class WallClock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;
  virtual ~WallClock() = default;
  /// The current instant (UTC).
  [[nodiscard]] virtual TimePoint now() const = 0;
  /// Offset of local time from UTC at `at`, in seconds (28800 for UTC+8).
  [[nodiscard]] virtual std::int64_t utc_offset_seconds(TimePoint at) const = 0;

  /// Milliseconds since 1970-01-01 UTC.
  [[nodiscard]] std::int64_t unix_millis() const;
  /// Local date and time broken down.
  [[nodiscard]] std::tm local_tm() const;
  [[nodiscard]] std::tm utc_tm() const;

  /// The process-wide clock the game reads; the system clock unless a test installed another.
  [[nodiscard]] static std::shared_ptr<WallClock> current();
  /// Installs `clock` as the current one (nullptr restores the system clock).
  static void install(std::shared_ptr<WallClock> clock);
};

/// The operating system's clock and time zone.
class SystemWallClock final : public WallClock {
 public:
  [[nodiscard]] TimePoint now() const override { return std::chrono::system_clock::now(); }
  [[nodiscard]] std::int64_t utc_offset_seconds(TimePoint at) const override;
};

/// A clock that stands still until told otherwise; for tests.
class FixedWallClock final : public WallClock {
 public:
  explicit FixedWallClock(TimePoint at, std::int64_t utc_offset = 0) : at_(at), offset_(utc_offset) {}
  [[nodiscard]] TimePoint now() const override { return at_; }
  [[nodiscard]] std::int64_t utc_offset_seconds(TimePoint) const override { return offset_; }
  void set(TimePoint at) { at_ = at; }
  void advance(std::chrono::milliseconds by) { at_ += by; }

 private:
  TimePoint at_;
  std::int64_t offset_;
};

/// The clock of a headless run: it starts at a given instant and moves only with the simulated
/// time the main loop reports, so dates, intervals and day rules follow the game, not the host.
/// Local time is the system's time zone.
class SimulatedWallClock final : public WallClock {
 public:
  explicit SimulatedWallClock(TimePoint start) : start_(start) {}
  [[nodiscard]] TimePoint now() const override;
  [[nodiscard]] std::int64_t utc_offset_seconds(TimePoint at) const override {
    return system_.utc_offset_seconds(at);
  }
  /// Simulated seconds since the start; the main loop sets it once a frame. Usually the frame clock's
  /// real time.
  void set_elapsed(double seconds) noexcept;

 private:
  TimePoint start_;
  // Read by any thread that logs or reports.
  std::atomic<std::int64_t> elapsed_us_{0};
  SystemWallClock system_;
};

}  // namespace engine
