/*
 * Finds a milestone's event name by using the enum value as an index into a fixed table, so the
 * table must keep the order of the enum, which runs from 0 to 20 without gaps.
 */
#include "game/play/mlp_key.h"

#include <array>

std::string_view mlpKeyName(MLPKEY key) noexcept {
  static constexpr std::array<std::string_view, 21> kNames{
      "mlp_new_user_Reg",
      "mlp_new_user_home_show_first",
      "mlp_new_user_start_game_first",
      "mlp_new_user_red_cash_dialog_first_show",
      "mlp_new_user_red_cash_dialog_first_open",
      "mlp_new_user_red_cash_dialog_first_close",
      "mlp_red_cash_dialog_show",
      "mlp_red_cash_dialog_open",
      "mlp_red_rv_show",
      "mlp_red_cash_close",
      "mlp_new_user_shoot_5",
      "mlp_new_user_shoot_10",
      "mlp_new_user_shoot_15",
      "mlp_new_user_shoot_20",
      "mlp_new_user_shoot_30",
      "mlp_new_user_shoot_50",
      "mlp_game_over",
      "mlp_game_start",
      "mlp_home_sound",
      "mlp_home_nusic",
      "mlp_home_click",
  };
  // A negative key becomes a very large index here, so the one upper bound check covers both ends.
  const auto index = static_cast<std::size_t>(key);
  return index < kNames.size() ? kNames[index] : std::string_view{};
}
