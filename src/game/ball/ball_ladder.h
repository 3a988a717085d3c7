#pragma once
// The number ladder: exponents, the template index of a number within the level's window, the
// colour pair of a number, its short text, and the draw of the next ball's number. One definition
// shared by the play controller, aiming, saved games and labels.

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace ladder {

constexpr int kMaxLevel = 46;
constexpr int kTemplateCount = 11;
constexpr int kMaterialPairCount = 11;

/// Base-2 logarithm of a power of two (0 for numbers below 2).
[[nodiscard]] int exponentOf(std::int64_t num) noexcept;
/// True for 2, 4, 8, ... up to 2^62.
[[nodiscard]] bool isOrdinaryNumber(std::int64_t num) noexcept;
/// 2^(level+5): 64 at level 1, 2^51 at level 46.
[[nodiscard]] std::int64_t targetNumOf(int level) noexcept;
/// The smallest exponent that may stay on the table: max(1, level - 5).
[[nodiscard]] int minPowerOf(int level) noexcept;
/// Template index of `num` in the window of `level`: exponent - min power.
[[nodiscard]] int numIndexOf(std::int64_t num, int level) noexcept;

/// The fixed table from reduced numbers to colour pairs for numbers above 2048.
[[nodiscard]] std::map<std::int32_t, std::int32_t> ballAndMaterialTable();
/// The colour pair index of `num`; repeats every ten exponents above 2048.
[[nodiscard]] int materialPairOf(std::int64_t num, const std::map<std::int32_t, std::int32_t>& ballAndMaterial);
/// "64", "4K", "1M", "2Q", ...; nothing from 2^60 on.
[[nodiscard]] std::optional<std::string> numToText(std::int64_t num);

/// The offset 0..3 added to the base exponent for a draw r in 0..100 (r = 100 gives 0).
[[nodiscard]] int offsetOfDraw(int r) noexcept;
/// Base exponent of the drawn balls: 1 up to level 4, then level - 3.
[[nodiscard]] int baseExponentOf(int level) noexcept;

}  // namespace ladder
