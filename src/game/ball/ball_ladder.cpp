/*
 * Computes everything from the number or level passed in and keeps no state. Most results rest on
 * exponentOf, which turns the doubling numbers into consecutive steps.
 */
#include "game/ball/ball_ladder.h"

#include <algorithm>
#include <array>
#include <bit>

namespace ladder {

int exponentOf(std::int64_t num) noexcept {
  // 64 has a bit width of 7 and gives 6; a number between powers is rounded down, so 100 gives 6
  // too.
  return num < 2 ? 0 : static_cast<int>(std::bit_width(static_cast<std::uint64_t>(num))) - 1;
}

bool isOrdinaryNumber(std::int64_t num) noexcept {
  return num >= 2 && std::has_single_bit(static_cast<std::uint64_t>(num));
}

std::int64_t targetNumOf(int level) noexcept { return std::int64_t{1} << (std::clamp(level, 1, kMaxLevel) + 5); }

int minPowerOf(int level) noexcept { return std::max(1, level - 5); }

// Not clamped: at level 10 the smallest exponent is 5, so 64 gives 1 but 16 gives -1. Callers must
// check the range.
int numIndexOf(std::int64_t num, int level) noexcept { return exponentOf(num) - minPowerOf(level); }

std::map<std::int32_t, std::int32_t> ballAndMaterialTable() {
  return {{1, 9}, {2, 10}, {4, 1}, {8, 2}, {16, 3}, {32, 4}, {64, 5}, {128, 6}, {256, 7}, {512, 8}};
}

// 2 maps to pair 0 and 2048 to pair 10. Above that, 4096 reduces to 4 and takes pair 1.
int materialPairOf(std::int64_t num, const std::map<std::int32_t, std::int32_t>& ballAndMaterial) {
  if (num <= 2048) return std::clamp(exponentOf(num) - 1, 0, kMaterialPairCount - 1);
  std::int64_t k = num;
  while (k >= 1024) k /= 1024;
  const auto it = ballAndMaterial.find(static_cast<std::int32_t>(k));
  return it == ballAndMaterial.end() ? 0 : it->second;
}

std::optional<std::string> numToText(std::int64_t num) {
  struct Unit {
    int shift;
    const char* suffix;
  };
  if (num <= 2048) return std::to_string(num);
  constexpr std::array<Unit, 5> units{{{10, "K"}, {20, "M"}, {30, "B"}, {40, "T"}, {50, "Q"}}};
  for (std::size_t i = 0; i < units.size(); ++i) {
    // The unit holds up to 1024 times its size: 4096 is below 2^20, so it becomes 4096 >> 10,
    // "4K".
    const std::int64_t upper = std::int64_t{1} << (units[i].shift + 10);
    if (num < upper) return std::to_string(num >> units[i].shift) + units[i].suffix;
  }
  return std::nullopt;
}

// Running sums 40, 70, 90, 100 split the draw: 39 gives 0, 40 gives 1, 95 gives 3.
int offsetOfDraw(int r) noexcept {
  constexpr std::array<int, 4> weights{40, 30, 20, 10};
  int sum = 0;
  for (int i = 0; i < static_cast<int>(weights.size()); ++i) {
    sum += weights[static_cast<std::size_t>(i)];
    if (sum > r) return i;
  }
  return 0;
}

int baseExponentOf(int level) noexcept { return level <= 4 ? 1 : level - 3; }

}  // namespace ladder
