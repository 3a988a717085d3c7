/*
 * Reads a withdrawal form in two passes: field types first, then the values. A wrong type gives a
 * text, a bad value a FormFault, and the first problem found is the one returned.
 */
#include "server/redpacket/withdrawal_form.h"

#include <fmt/format.h>

#include <cmath>

#include "server/form_fields.h"

namespace server {
namespace {

using nlohmann::json;

// A million yuan: more is no game's reward.
constexpr double kMostYuan = 1'000'000.0;
// Counted in characters, not bytes, so a Chinese name is not cut short by its three-byte
// characters.
constexpr std::size_t kMostAccount = 64;
constexpr std::size_t kMostName = 32;

}  // namespace

std::variant<WithdrawalRequest, std::string, FormFault> read_withdrawal_form(const json& body) {
  // This must come before the value() calls below, which throw when a present key has another
  // type.
  for (const char* key : {"aliPayAccount", "phoneNumber", "realName"}) {
    if (body.contains(key) && !body[key].is_string()) return fmt::format("\"{}\" is not a text", key);
  }
  if (body.contains("cashNum") && !body["cashNum"].is_number())
    return std::string("\"cashNum\" is not a number");
  WithdrawalRequest request;
  request.account = body.value("aliPayAccount", "");
  request.phone = body.value("phoneNumber", "");
  request.real_name = body.value("realName", "");
  const double amount = body.value("cashNum", 0.0);
  // A missing cashNum reads as 0 and ends here. The bounds also keep the rounded amount between 1
  // and 100,000,000 fen.
  if (!std::isfinite(amount) || amount < 0.01 || amount > kMostYuan) return FormFault::Amount;
  // Rounds because 0.29 * 100.0 gives slightly less than 29, which a plain cast would turn into
  // 28.
  request.amount_fen = std::llround(amount * 100.0);
  if (request.account.empty() || utf8_characters(request.account) > kMostAccount) return FormFault::Account;
  if (!is_phone_number(request.phone)) return FormFault::Phone;
  if (request.real_name.empty() || utf8_characters(request.real_name) > kMostName) return FormFault::Name;
  return request;
}

std::string form_fault_tip(FormFault fault) {
  switch (fault) {
    case FormFault::Amount:
      return "提现金额有误 / The amount is not valid";
    case FormFault::Account:
      return "请输入正确的支付宝账号 / Enter a valid account";
    case FormFault::Phone:
      return "请输入正确的手机号 / Enter a valid phone number";
    case FormFault::Name:
      return "请输入正确的姓名 / Enter a valid name";
  }
  return {};
}

std::string limit_tip(std::int64_t cash_limit_yuan) {
  return fmt::format("余额满{0}元才能提现 / Withdrawals start at {0} yuan", cash_limit_yuan);
}

std::string low_balance_tip() { return "余额不足 / The balance is too low"; }

}  // namespace server
