#pragma once
// The new-user funnel milestones; each event is named after its member.

#include <cstdint>
#include <string_view>

enum class MLPKEY : std::int32_t {
  mlp_new_user_Reg = 0,
  mlp_new_user_home_show_first = 1,
  mlp_new_user_start_game_first = 2,
  mlp_new_user_red_cash_dialog_first_show = 3,
  mlp_new_user_red_cash_dialog_first_open = 4,
  mlp_new_user_red_cash_dialog_first_close = 5,
  mlp_red_cash_dialog_show = 6,
  mlp_red_cash_dialog_open = 7,
  mlp_red_rv_show = 8,
  mlp_red_cash_close = 9,
  mlp_new_user_shoot_5 = 10,
  mlp_new_user_shoot_10 = 11,
  mlp_new_user_shoot_15 = 12,
  mlp_new_user_shoot_20 = 13,
  mlp_new_user_shoot_30 = 14,
  mlp_new_user_shoot_50 = 15,
  mlp_game_over = 16,
  mlp_game_start = 17,
  mlp_home_sound = 18,
  mlp_home_nusic = 19,
  mlp_home_click = 20,
};

/// The member's own name, which is also the event name ("mlp_game_over").
[[nodiscard]] std::string_view mlpKeyName(MLPKEY key) noexcept;
