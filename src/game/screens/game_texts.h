#pragma once
// The texts the game screen, its panels and its tips show, in Chinese and in English, chosen by the
// system language; and the resources of each language that carry words (combo pictures, names).

#include <string>
#include <string_view>

struct GameTexts {
  std::string loseTitle;
  std::string loseMessage;
  std::string resurgence;
  std::string restart;
  std::string stopTitle;
  std::string continueGame;
  std::string levelTitle;
  std::string privacyTitle;
  std::string privacyText;
  std::string privacyLink;
  std::string privacyAgree;
  std::string stop;
  std::string universalBall;
  std::string boomBall;
  std::string redPacket;
  std::string cashOut;
  std::string guide;
  std::string channel;
  std::string version;
  std::string noEnoughMoney;
  std::string noticeUser;
  std::string noticeCash;
  std::string noticeDone;
  std::string bestScore;
  std::string score;
  std::string ballsLeft;
  std::string noVideoRestart;
  std::string noVideoLater;
  std::string noNetwork;
  std::string fps;
  /// Resource path of the combo pictures, whose words are drawn in them: the number follows.
  std::string comboPictures;
  /// Resource path of the marquee's comma-separated player names.
  std::string nameList;
  /// The label of the test card that stands in for the native ad in debug builds.
  std::string testAd;
};

/// True for the Chinese language tags ("zh", "zh-Hans", "zh-Hant", ...).
[[nodiscard]] bool isChineseLanguage(std::string_view tag);
/// The texts of `tag`: Chinese for Chinese tags, English for every other language.
[[nodiscard]] const GameTexts& gameTextsFor(std::string_view tag);
/// The texts of the system language in force.
[[nodiscard]] const GameTexts& gameTexts();
/// A marquee notice, e.g. "用户Tom提现100元成功".
[[nodiscard]] std::string cashNotice(const GameTexts& texts, std::string_view name, int cashLimit);
/// The combo picture of `comboNum` (0 … 9), e.g. "UI/Combo/combo2".
[[nodiscard]] std::string comboPicture(const GameTexts& texts, int comboNum);
/// The stop panel's line, e.g. "渠道:oppo 版本:1.0.3".
[[nodiscard]] std::string versionLine(const GameTexts& texts, std::string_view channelID, std::string_view version);
