#pragma once
// Checks of values handed to the physics components: a bad one is logged and the caller keeps
// what it had.

#include <glm/glm.hpp>
#include <string_view>

namespace engine::physics_detail {

[[nodiscard]] bool finite(glm::vec3 value) noexcept;
/// True for a finite value above zero; otherwise logs an error naming `what`.
[[nodiscard]] bool check_positive(float value, std::string_view what);
[[nodiscard]] bool check_non_negative(float value, std::string_view what);
[[nodiscard]] bool check_in_unit_range(float value, std::string_view what);
[[nodiscard]] bool check_finite(float value, std::string_view what);
[[nodiscard]] bool check_finite(glm::vec3 value, std::string_view what);
/// Each component finite and above zero.
[[nodiscard]] bool check_positive(glm::vec3 value, std::string_view what);
/// Finite and long enough to give a direction.
[[nodiscard]] bool check_direction(glm::vec3 value, std::string_view what);

}  // namespace engine::physics_detail
