#pragma once
// The wheel's reply records as the game's strict reader takes them: every count a JSON integer
// within 32 bits, `bonusNum` a number, texts as texts, and never the notice marker inside.

#include <cstdint>
#include <nlohmann/json.hpp>

#include "server/storage/wheel_records.h"
#include "server/wheel/wheel_policy.h"
#include "server/wheel/wheel_texts.h"

namespace server {

/// The sign-in day the game shows, from 1: the day signed today, else the next one to sign.
[[nodiscard]] std::int32_t sign_day(std::int64_t signs, bool signed_today, std::size_t days);

/// PhoneWheelGCData_Draw_Info_List: counts, prize, slots, tasks and sign-in days.
[[nodiscard]] nlohmann::ordered_json info_list_reply(const WheelPolicy& policy, const WheelState& state,
                                                     WheelLanguage language);
/// PhoneWheelGCData_Draw_Trigger; `area_id` counts slots from 1.
[[nodiscard]] nlohmann::ordered_json draw_reply(const WheelCounts& counts, std::int32_t area_id);
/// PhoneWheelGCData_Draw_Sign: today's sign-in is done.
[[nodiscard]] nlohmann::ordered_json sign_reply(std::int32_t day, const WheelCounts& counts);
/// PhoneWheelGCData_Task_Receive.
[[nodiscard]] nlohmann::ordered_json claim_reply(bool claimed, const WheelCounts& counts,
                                                 std::int32_t task_id);
/// PhoneWheelGCData_Draw_Update_Task.
[[nodiscard]] nlohmann::ordered_json task_reply(const WheelTask& task, const WheelTaskProgress& progress);

}  // namespace server
