#pragma once
// The game's one source of random draws; `--seed` fixes it so that a run can be replayed.

#include <cstdint>
#include <random>
#include <string>

namespace engine {

class Random {
 public:
  /// Restarts the draws from `seed`.
  static void seed(std::uint64_t seed);
  /// A uniformly random integer from `lo` to `hi`, both included (lo when hi < lo).
  [[nodiscard]] static int int_inclusive(int lo, int hi);
  /// A uniformly random float from `lo` to `hi`.
  [[nodiscard]] static float range(float lo, float hi);
  /// A uniformly random float from 0 to 1.
  [[nodiscard]] static float value() { return range(0.0f, 1.0f); }
  /// A random version-4 GUID in its 36-character lower-case hyphenated form.
  [[nodiscard]] static std::string guid();

 private:
  static std::mt19937_64& engine();
};

}  // namespace engine
