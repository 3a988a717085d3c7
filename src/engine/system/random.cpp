/*
 * Draws from two Mersenne Twister streams, each built on first use and seeded from the random
 * device until seed() restarts both. For a repeatable run, seed() has to come before the first
 * draw.
 */
#include "engine/system/random.h"

#include <array>
#include <cstdio>

namespace engine {
namespace {

// Keeps the aside stream's draws unrelated to the gameplay stream's under one seed.
constexpr std::uint64_t kAsideSalt = 0x9E3779B97F4A7C15ULL;

std::uint64_t unseeded() { return (std::uint64_t{std::random_device{}()} << 32) | std::random_device{}(); }

}  // namespace

int RandomStream::int_inclusive(int lo, int hi) {
  // Equal bounds return without drawing, so such a call does not advance the stream.
  if (hi <= lo) return lo;
  return std::uniform_int_distribution<int>(lo, hi)(generator_);
}

float RandomStream::range(float lo, float hi) {
  if (hi <= lo) return lo;
  return std::uniform_real_distribution<float>(lo, hi)(generator_);
}

RandomStream& Random::gameplay() {
  static RandomStream stream{unseeded()};
  return stream;
}

RandomStream& Random::aside() {
  static RandomStream stream{unseeded()};
  return stream;
}

void Random::seed(std::uint64_t seed) {
  gameplay().seed(seed);
  aside().seed(seed ^ kAsideSalt);
}

std::string Random::guid() {
  std::array<std::uint8_t, 16> bytes{};
  for (auto& b : bytes) b = static_cast<std::uint8_t>(aside().int_inclusive(0, 255));
  // The version digit becomes 4 (0xAB turns into 0x4B); on the next line the variant's top two
  // bits become 10 (0xFF turns into 0xBF).
  bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);
  bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);
  std::string text;
  char hex[3];
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
    std::snprintf(hex, sizeof hex, "%02x", bytes[i]);
    text += hex;
  }
  return text;
}

}  // namespace engine
