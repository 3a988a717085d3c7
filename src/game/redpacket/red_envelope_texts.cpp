/*
 * Keeps one complete word set per language and chooses between them anew on each call, returning a
 * reference to a constant rather than a copy.
 */
#include "game/redpacket/red_envelope_texts.h"

#include "engine/system/system_language.h"
#include "game/screens/game_texts.h"

namespace {

// Values match the struct's fields by position alone, and as all are strings a swapped pair still
// compiles: change both sets together with the struct.
const RedEnvelopeTexts kChinese{
    "领红包",
    "提现记录",
    "开",
    "恭喜获得",
    "现金红包已存入余额",
    "立即提现",
    "余额不足",
    "知道了",
    "提现信息",
    "姓名",
    "支付宝账号",
    "手机号",
    "请输入姓名",
    "请输入支付宝账号",
    "请输入11位手机号",
    "提交",
    "提交成功",
    "提现申请已提交，1-3个工作日内到账",
    "提现记录",
    "关闭",
};

const RedEnvelopeTexts kEnglish{
    "Claim",
    "Records",
    "Open",
    "You got",
    "Cash added to your balance",
    "Withdraw",
    "Not yet",
    "OK",
    "Withdrawal",
    "Name",
    "Account",
    "Phone",
    "Your full name",
    "Your account",
    "11-digit phone number",
    "Submit",
    "Submitted",
    "Your withdrawal is under review and arrives in 1-3 working days",
    "Withdrawal record",
    "Close",
};

}  // namespace

const RedEnvelopeTexts& redEnvelopeTexts() {
  return isChineseLanguage(engine::SystemLanguage::get()) ? kChinese : kEnglish;
}
