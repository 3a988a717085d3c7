/*
 * Supplies the wording of the red-packet windows in two languages and turns amounts and times into
 * text. Both wordings are constant tables of the same struct, and one flag picks between them; the
 * date form takes the same flag, so callers pass one value to both to keep a window in one
 * language. The number forms do not depend on the language. They replace infinities and NaN with
 * zero, so such a value never reaches a window as text.
 */
#include "redpacket/red_packet_texts.h"

#include <fmt/format.h>

#include <array>
#include <charconv>
#include <cmath>

namespace kavo {
namespace {

// The values are matched to the fields of RedPacketTexts by position. All of them are string
// views, so a swapped or inserted line still compiles and puts the wrong text in a window; change
// the struct and both tables together.
constexpr RedPacketTexts kChinese{
    "{0}元",
    "再赚{0}元即可以提现",
    "当前可提现",
    "红包余额",
    "恭喜获得",
    "提现金额：{0}元",
    "红包金额达到{0}.00元方可提现",
    "金额：{0}元",
    "请输入支付宝账号",
    "请输入手机号",
    "请输入正确的手机号",
    "（已绑定）",
    "网络连接失败!",
    "<size=84><color=#F7E5CF>恭喜!\n\n</color></"
    "size><size=50><color=#F7E5CF>你获得<size=58><color=#FFF000><b>"
    "新手专属红包!</b></color></size>\n点击立即领取</color></size>",
    "恭喜发财,大吉大利",
};

constexpr std::string_view kEnglishDesc =
    "<size=70><color=#F2740E><b>Congratulations!</b></color></size>\n\n<size=40>You've received a cash "
    "reward!\nWatch the video to claim it</size>";

// English uses one description both before and after the first red packet, so the last two entries
// are the same constant, while Chinese has a text for each.
constexpr RedPacketTexts kEnglish{
    "¥{0}",
    "Earn ¥{0} more to withdraw",
    "You can withdraw now",
    "Red packet balance",
    "Congratulations",
    "Withdrawal amount: ¥{0}",
    "Withdraw once your red packets reach ¥{0}.00",
    "Amount: ¥{0}",
    "Please enter your Alipay account",
    "Please enter your phone number",
    "Please enter a valid phone number",
    " (linked)",
    "Network connection failed!",
    kEnglishDesc,
    kEnglishDesc,
};

}  // namespace

// The tables have static storage, so the reference and the views in it stay valid for the whole
// run.
const RedPacketTexts& redPacketTexts(bool chinese) { return chinese ? kChinese : kEnglish; }

std::string FloatText(float value) {
  if (!std::isfinite(value)) return "0";
  // The shortest form of a float takes at most about 15 characters, as in -1.1754944e-38, so the
  // buffer cannot run out and the error code is not read.
  std::array<char, 32> digits{};
  const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), value);
  return std::string(digits.data(), written.ptr);
}

std::string TwoDecimals(float value) { return fmt::format("{:.2f}", std::isfinite(value) ? value : 0.0f); }

std::string GeneralDateTimeText(std::chrono::sys_time<std::chrono::milliseconds> at, bool chinese) {
  using namespace std::chrono;
  // floor rounds toward the earlier day even before 1970, so the remainder is never negative: 1 ms
  // before the epoch gives 1969/12/31 23:59:59. No time zone is applied here; the text shows the
  // day and clock of the instant as passed.
  const sys_days day = floor<days>(at);
  const year_month_day date{day};
  const hh_mm_ss time{floor<seconds>(at - day)};
  const int y = static_cast<int>(date.year());
  const unsigned m = static_cast<unsigned>(date.month());
  const unsigned d = static_cast<unsigned>(date.day());
  const long h = time.hours().count();
  const long min = time.minutes().count();
  const long s = time.seconds().count();
  if (chinese) return fmt::format("{}/{}/{} {}:{:02}:{:02}", y, m, d, h, min, s);
  // The 12-hour clock has no hour 0: 0 becomes 12 AM, 12 stays 12 PM and 13 becomes 1 PM.
  const long h12 = h % 12 == 0 ? 12 : h % 12;
  return fmt::format("{}/{}/{} {}:{:02}:{:02} {}", m, d, y, h12, min, s, h < 12 ? "AM" : "PM");
}

}  // namespace kavo
