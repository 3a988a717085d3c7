#pragma once
// The device vibrator seen by the gameplay: the phone's vibrator service on Android, a logging
// stand-in on the desktop.

#include <cstdint>

class Vibrator {
 public:
  virtual ~Vibrator() = default;
  /// Vibrates for `milliseconds` (the game asks for 100).
  virtual void vibrate(std::int64_t milliseconds) = 0;
};

/// The desktop vibrator: logs each request and counts them.
class LogVibrator final : public Vibrator {
 public:
  void vibrate(std::int64_t milliseconds) override;
  /// Requests received so far.
  [[nodiscard]] int count() const noexcept { return count_; }

 private:
  int count_ = 0;
};
