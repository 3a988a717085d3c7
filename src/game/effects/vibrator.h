#pragma once
// The device vibrator seen by the gameplay: the activity's vibrator service, reached through the
// host bridge.

#include <cstdint>

class Vibrator {
 public:
  virtual ~Vibrator() = default;
  /// Vibrates for `milliseconds` (the game asks for 100).
  virtual void vibrate(std::int64_t milliseconds) = 0;
};

/// The host's vibrator: the activity's "getSystemService"("vibrator"), then "vibrate"(milliseconds).
/// A host that cannot vibrate leaves a logged warning.
class HostVibrator final : public Vibrator {
 public:
  void vibrate(std::int64_t milliseconds) override;
  /// Requests handed to the host so far.
  [[nodiscard]] int count() const noexcept { return count_; }

 private:
  int count_ = 0;
};

/// The name the play controller and its tests still use for the device vibrator.
using LogVibrator = HostVibrator;
