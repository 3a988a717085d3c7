#pragma once
// The withdrawal form of cash/trigger/v2 as the server checks it, and the tips that tell a player
// why a withdrawal was refused (in Chinese and English: the request does not say the language).

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <variant>

#include "server/storage/red_packet_records.h"

namespace server {

/// What of a well-formed form a player has to mend.
enum class FormFault { Amount, Account, Phone, Name };

/// The withdrawal asked for (amount and the operator's data), the fault of a form the player
/// filled in wrongly, or why the body is no withdrawal form at all (a field of the wrong type).
[[nodiscard]] std::variant<WithdrawalRequest, std::string, FormFault> read_withdrawal_form(
    const nlohmann::json& body);

[[nodiscard]] std::string form_fault_tip(FormFault fault);
/// The tip for a balance below the withdrawal limit.
[[nodiscard]] std::string limit_tip(std::int64_t cash_limit_yuan);
/// The tip for an amount past the balance.
[[nodiscard]] std::string low_balance_tip();

}  // namespace server
