/*
 * Keeps one constant table of interface strings per language and hands out a reference to the
 * table that fits a language tag. The system language is asked for on each gameTexts call, so a
 * reference kept by a caller does not follow a later language change. The functions that build
 * lines join pieces of the table they are given with run-time values.
 */
#include "game/screens/game_texts.h"

#include "engine/system/system_language.h"

namespace {

// Entries match the fields of GameTexts by position, and as the fields are all strings, two
// swapped entries still compile and show the wrong text. A new field needs its entry at the same
// place in both tables.
const GameTexts kChinese{
    "游戏结束",
    "球用完了，看个视频复活继续吧！",
    "复活",
    "重新开始",
    "暂停",
    "继续游戏",
    "等级提升",
    "用户协议与隐私政策",
    "<size=35><color=#808080>欢迎使用Zubrolo!Zubrolo非常重视您的隐私和个人信息保护。在您使用Zubrolo前，请认真阅读"
    "</color><color=#297C98>《用户协议》及《隐私政策》</color><color=#808080>，您同意并接受全部条款后方可开始使用"
    "Zubrolo。</color></size>",
    "查看《用户协议》及《隐私政策》",
    "同意并继续",
    "暂停",
    "万能球",
    "炸弹球",
    "红包",
    "提现",
    "按住拖动瞄准，松手发射",
    "渠道:",
    " 版本:",
    "金币不足",
    "用户",
    "提现",
    "元成功",
    "最高分",
    "得分",
    "剩余球数",
    "视频还没准备好，请尝试重启游戏",
    "视频还没准备好，请稍后再试",
    "连接失败，请检查您的网络",
    "FPS：",
    "UI/Combo/combo",
    "name",
    "测试广告",
};

// Spaces at the ends of entries matter, because the pieces are joined without separators.
const GameTexts kEnglish{
    "Game Over",
    "Out of balls! Watch a video to revive and play on.",
    "Revive",
    "Restart",
    "Paused",
    "Continue",
    "Level Up",
    "User Agreement and Privacy Policy",
    "<size=35><color=#808080>Welcome to Zubrolo! Zubrolo takes your privacy and the protection of your personal "
    "information seriously. Before you use Zubrolo, please read the </color><color=#297C98>User Agreement and "
    "Privacy Policy</color><color=#808080> carefully; you may start using Zubrolo once you agree to and accept all "
    "of their terms.</color></size>",
    "Read the User Agreement and Privacy Policy",
    "Agree and continue",
    "Pause",
    "Universal",
    "Boom",
    "Cash",
    "Withdraw",
    "Hold and drag to aim, let go to shoot",
    "Channel: ",
    "  Version: ",
    "Not enough coins",
    "User ",
    " withdrew ",
    " yuan",
    "Best",
    "Score",
    "Balls",
    "The video is not ready yet. Please try restarting the game.",
    "The video is not ready yet. Please try again later.",
    "Cannot connect. Please check your network.",
    "FPS: ",
    "UI/Combo/English/combo",
    "name_en",
    "Test ad",
};

}  // namespace

bool isChineseLanguage(std::string_view tag) { return engine::SystemLanguage::is_chinese(tag); }

const GameTexts& gameTextsFor(std::string_view tag) { return isChineseLanguage(tag) ? kChinese : kEnglish; }

const GameTexts& gameTexts() { return gameTextsFor(engine::SystemLanguage::get()); }

// No range check is made: 2 with the English table gives "UI/Combo/English/combo2", and a number
// without a picture still gives a path.
std::string comboPicture(const GameTexts& texts, int comboNum) {
  return texts.comboPictures + std::to_string(comboNum);
}

std::string versionLine(const GameTexts& texts, std::string_view channelID, std::string_view version) {
  return texts.channel + std::string(channelID) + texts.version + std::string(version);
}

// With the English table, "Tom" and 100 give "User Tom withdrew 100 yuan".
std::string cashNotice(const GameTexts& texts, std::string_view name, int cashLimit) {
  return texts.noticeUser + std::string(name) + texts.noticeCash + std::to_string(cashLimit) + texts.noticeDone;
}
