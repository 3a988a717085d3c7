#pragma once
// The game's random draws; `--seed` fixes them so that a run can be replayed. Gameplay draws and
// the draws that are not gameplay come from two streams, so that one never shifts the other.

#include <cstdint>
#include <random>
#include <string>

namespace engine {

/// One stream of uniform draws.
class RandomStream {
 public:
  explicit RandomStream(std::uint64_t seed) : generator_(seed) {}
  /// Restarts the draws from `seed`.
  void seed(std::uint64_t seed) { generator_.seed(seed); }
  /// A uniformly random integer from `lo` to `hi`, both included (lo when hi < lo).
  [[nodiscard]] int int_inclusive(int lo, int hi);
  /// A uniformly random float from `lo` to `hi`.
  [[nodiscard]] float range(float lo, float hi);

 private:
  std::mt19937_64 generator_;
};

class Random {
 public:
  /// Restarts both streams from `seed`.
  static void seed(std::uint64_t seed);
  /// A gameplay draw: a uniformly random integer from `lo` to `hi`, both included (lo when hi < lo).
  [[nodiscard]] static int int_inclusive(int lo, int hi) { return gameplay().int_inclusive(lo, hi); }
  /// A gameplay draw: a uniformly random float from `lo` to `hi`.
  [[nodiscard]] static float range(float lo, float hi) { return gameplay().range(lo, hi); }
  /// A gameplay draw: a uniformly random float from 0 to 1.
  [[nodiscard]] static float value() { return range(0.0f, 1.0f); }
  /// A random version-4 GUID in its 36-character lower-case hyphenated form, from the aside stream.
  [[nodiscard]] static std::string guid();
  /// The stream of draws that are not gameplay (the configuration variant, the marquee's picks):
  /// how many of them a run makes, and when, may depend on outside hosts.
  [[nodiscard]] static RandomStream& aside();

 private:
  static RandomStream& gameplay();
};

}  // namespace engine
