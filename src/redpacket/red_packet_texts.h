#pragma once
// The texts of the domestic red-packet windows, in Chinese under a Chinese system language and in
// English otherwise, and the number and date forms the windows show. "{0}" marks the value.

#include <chrono>
#include <string>
#include <string_view>

namespace kavo {

struct RedPacketTexts {
  std::string_view money;      // an amount: "{0}元"
  std::string_view cashShort;  // how much is missing until withdrawal, two decimals
  std::string_view canWithdraw;
  std::string_view balanceTitle;
  std::string_view congratsTitle;
  std::string_view fillInfoLimit;  // the amount of the withdrawal form
  std::string_view notEnough;      // the not-enough window
  std::string_view recordLimit;    // the limit line of the record window
  std::string_view enterAccount;
  std::string_view enterPhone;
  std::string_view wrongPhone;
  std::string_view bound;  // after the account of the submitted-info window
  std::string_view networkFailed;
  std::string_view newbieDesc;   // the wait-open description before the first red packet
  std::string_view regularDesc;  // and after it
};

/// The texts of the language: Chinese when `chinese`, else English.
[[nodiscard]] const RedPacketTexts& redPacketTexts(bool chinese);

/// A float in its shortest form that reads back the same: 0.3f -> "0.3", 12.5f -> "12.5", 100 -> "100".
[[nodiscard]] std::string FloatText(float value);
/// A float with two decimals: 0.5f -> "0.50".
[[nodiscard]] std::string TwoDecimals(float value);
/// The general date-and-time text of the language: "2026/12/25 8:05:09" in Chinese,
/// "12/25/2026 8:05:09 AM" in English.
[[nodiscard]] std::string GeneralDateTimeText(std::chrono::sys_time<std::chrono::milliseconds> at,
                                              bool chinese);

}  // namespace kavo
