#pragma once
// The wheel's texts that players see: the start-up list's in the language the game asks in, the
// others (whose requests say no language) in Chinese and English together.

#include <cstdint>
#include <string>

#include "server/storage/wheel_records.h"
#include "server/wheel/wheel_policy.h"

namespace server {

enum class WheelLanguage { Chinese, English };

/// The game's language number: 0 Chinese Simplified, anything else English.
[[nodiscard]] WheelLanguage wheel_language(std::int32_t language);

/// A slot's label: its fragments, or thanks for the no-prize slot.
[[nodiscard]] std::string slot_text(const WheelSlot& slot, WheelLanguage language);
/// What task 1 (videos) or task 2 (red packets) asks for.
[[nodiscard]] std::string task_text(std::int32_t task_id, std::int32_t goal, WheelLanguage language);
/// The same in both languages.
[[nodiscard]] std::string task_text_both(std::int32_t task_id, std::int32_t goal);
/// The start-up list's `tip`: what the fragments are for.
[[nodiscard]] std::string wheel_tip(const WheelPolicy& policy, WheelLanguage language);

/// The answer to an exchange, shown to the player as it is.
[[nodiscard]] std::string exchange_text(ExchangeOutcome outcome, std::int32_t fragments_for_phone);
/// The answer to an exchange whose delivery data is incomplete or malformed.
[[nodiscard]] std::string exchange_form_text();

/// Notices: the game drops them without showing them.
inline constexpr const char* kUnknownPlayerNotice = "TIP:未知的玩家 / Unknown player";
inline constexpr const char* kUnknownTaskNotice = "TIP:没有这个任务 / No such task";

}  // namespace server
