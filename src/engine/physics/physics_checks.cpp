/*
 * Tests numbers and vectors against a permitted range and logs those that fail. Each check hands
 * its condition to a report() overload, which formats the message only on failure and returns the
 * condition unchanged. The value itself is not altered, so a caller must act on the result.
 */
#include "engine/physics/physics_checks.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/log/log.h"

namespace engine::physics_detail {
namespace {

bool report(bool valid, std::string_view what, float value) {
  if (!valid) Log::error(fmt::format("{}: {} is not allowed, keeping the previous value", what, value));
  return valid;
}

bool report(bool valid, std::string_view what, glm::vec3 value) {
  if (!valid)
    Log::error(fmt::format("{}: ({}, {}, {}) is not allowed, keeping the previous value", what, value.x,
                           value.y, value.z));
  return valid;
}

}  // namespace

// Unlike the checks below, this logs nothing.
bool finite(glm::vec3 value) noexcept {
  return std::isfinite(value.x) && std::isfinite(value.y) && std::isfinite(value.z);
}

// Zero fails. NaN would fail the comparison anyway, but positive infinity is stopped only by
// isfinite().
bool check_positive(float value, std::string_view what) {
  return report(std::isfinite(value) && value > 0.0f, what, value);
}

bool check_non_negative(float value, std::string_view what) {
  return report(std::isfinite(value) && value >= 0.0f, what, value);
}

// Both ends are allowed: 0 and 1 pass, 1.01 is reported.
bool check_in_unit_range(float value, std::string_view what) {
  return report(std::isfinite(value) && value >= 0.0f && value <= 1.0f, what, value);
}

bool check_finite(float value, std::string_view what) { return report(std::isfinite(value), what, value); }

bool check_finite(glm::vec3 value, std::string_view what) { return report(finite(value), what, value); }

bool check_positive(glm::vec3 value, std::string_view what) {
  return report(finite(value) && value.x > 0.0f && value.y > 0.0f && value.z > 0.0f, what, value);
}

// A vector of almost no length cannot be normalized usefully, so (0, 0, 0) fails while (0, 0,
// 0.001) passes; unit length is not required.
bool check_direction(glm::vec3 value, std::string_view what) {
  return report(finite(value) && glm::length(value) > 1e-6f, what, value);
}

}  // namespace engine::physics_detail
