/*
 * Checks GameUtils: time and version texts, MD5, conversion between dictionaries and JSON,
 * calendar days, the class registry, and the device and account identifiers. The stateless
 * functions are run over tables of cases. The day tests install a fixed wall clock, and the
 * identity tests a preference store in a temporary directory, which reopen() closes and opens
 * again to show what outlives a restart. Clock, store and host are process-wide, so the fixtures'
 * destructors take them out.
 */
#include "framework/utils/game_utils.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <regex>
#include <stdexcept>

#include "engine/prefs/prefs.h"
#include "engine/time/wall_clock.h"
#include "platform/android/android_bridge.h"
#include "platform/desktop/desktop_host.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace {

using KavoGames::Utils::GameUtils;
using KavoGames::Utils::TextEncoding;

TEST(GameUtilsTest, FormatLeftTimeWritesHoursMinutesAndSeconds) {
  // Spans are in milliseconds: 3,725,000 is 3,725 seconds, or 1 h 2 min 5 s. Part seconds are cut
  // off, so 59,999 gives 59; hours run past 24 and widen to three digits; a negative span counts
  // as zero.
  const std::pair<std::int64_t, const char*> cases[] = {
      {3'725'000, "01:02:05"}, {0, "00:00:00"},          {360'000'000, "100:00:00"},
      {59'999, "00:00:59"},    {36'000'000, "10:00:00"}, {-5'000, "00:00:00"},
  };
  for (const auto& [span, text] : cases) EXPECT_EQ(GameUtils::formatLeftTime(span), text) << span;
}

TEST(GameUtilsTest, CompareVersionComparesNumberByNumber) {
  struct Case {
    const char* one;
    const char* two;
    int result;
  };
  // Missing parts count as zero, so "1.2" equals "1.2.0", and parts compare as numbers, so 10
  // beats 9 where a text comparison would say the opposite.
  for (const Case& c : {Case{"1.2", "1.2.0", 0}, Case{"1.10", "1.9", 1}, Case{"2", "10", -1}, Case{"1.0.1", "1", 1},
                        Case{"3.0", "3.0.0.1", -1}, Case{"007", "7", 0}, Case{"1.2.3", "1.2.3", 0}})
    EXPECT_EQ(GameUtils::compareVersion(c.one, c.two), c.result) << c.one << " vs " << c.two;
  // An empty part, a letter, a sign or a trailing space is refused with an exception instead of
  // being read as zero.
  for (const char* bad : {"1.a", "1..2", "", "1.-2", "1.2 "})
    EXPECT_THROW((void)GameUtils::compareVersion(bad, "1"), std::invalid_argument) << bad;
}

TEST(GameUtilsTest, Md5GivesLowercaseHexAndTheMiddleSixteenOnRequest) {
  EXPECT_EQ(GameUtils::MD5Encrypt("abc"), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(GameUtils::MD5Encrypt("abc", 32), "900150983cd24fb0d6963f7d28e17f72");
  // The short form is characters 9 to 24 of the full 32; a length other than 16, such as 8 below,
  // gives the full text.
  EXPECT_EQ(GameUtils::MD5Encrypt("abc", 16), "3cd24fb0d6963f7d");
  EXPECT_EQ(GameUtils::MD5Encrypt("abc", 8), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(GameUtils::MD5Encrypt("中文"), "a7bac2239fcdcb3a067903d8077c4a07");
  EXPECT_EQ(GameUtils::MD5Encrypt("中文", TextEncoding::ASCII), GameUtils::MD5Encrypt("??"));
  // Empty input gives empty text, not the MD5 digest of zero bytes.
  EXPECT_EQ(GameUtils::MD5Encrypt(""), "");
  EXPECT_EQ(GameUtils::MD5Encrypt("", 16), "");
}

TEST(GameUtilsTest, DictionaryToJsonEscapesWhatJsonRequires) {
  struct Case {
    std::map<std::string, std::string> dict;
    std::string json;
  };
  const Case cases[] = {
      {{{"a", "1"}, {"b", "x"}}, R"({"a": "1","b": "x"})"},
      {{}, "{}"},
      {{{"say", "he said \"hi\""}}, R"({"say": "he said \"hi\""})"},
      {{{"path\\", "C:\\dir"}}, R"({"path\\": "C:\\dir"})"},
      {{{"lines", "one\ntwo\r\tend"}}, R"({"lines": "one\ntwo\r\tend"})"},
      {{{"ctl", std::string("\x01\x1f", 2)}}, R"({"ctl": "\u0001\u001f"})"},
      {{{"名字", "红包"}}, R"({"名字": "红包"})"},
  };
  for (const Case& c : cases) {
    const std::string json = GameUtils::DictionaryToJson(c.dict);
    EXPECT_EQ(json, c.json);
    // Reading the text back proves that the escaping is valid JSON and loses nothing.
    EXPECT_EQ(GameUtils::JsonToDictionary(nlohmann::json::parse(json)), c.dict) << json;
  }
}

TEST(GameUtilsTest, JsonToDictionaryWritesNonTextsAsJson) {
  test_support::LogCapture log;
  const auto dict = GameUtils::JsonToDictionary(nlohmann::json::parse(R"({"n": 3, "t": "x", "o": {"a": true}})"));
  // Text values are taken as they are; others become compact JSON, so the nested object comes back
  // without spaces.
  EXPECT_EQ(dict, (std::map<std::string, std::string>{{"n", "3"}, {"t", "x"}, {"o", R"({"a":true})"}}));
  // A top level that is not an object gives an empty dictionary and one logged error, not an
  // exception.
  EXPECT_TRUE(GameUtils::JsonToDictionary(nlohmann::json::array({1})).empty());
  EXPECT_EQ(log.error_count(), 1u);
}

class GameUtilsClockTest : public ::testing::Test {
 protected:
  // 2024-03-10 15:30:00 UTC
  static constexpr std::int64_t kNow = 1'710'084'600'000;

  // Members are initialized before this body runs, so clock_ is already set although it is
  // declared further down.
  GameUtilsClockTest() { engine::WallClock::install(clock_); }
  ~GameUtilsClockTest() override { engine::WallClock::install(nullptr); }

  std::shared_ptr<engine::FixedWallClock> clock_ =
      std::make_shared<engine::FixedWallClock>(engine::WallClock::TimePoint(std::chrono::milliseconds(kNow)));
};

TEST_F(GameUtilsClockTest, DatesAreUtcCalendarDates) {
  constexpr std::int64_t kMidnight = 1'710'028'800'000;  // 2024-03-10 00:00 UTC
  EXPECT_EQ(GameUtils::CurrentTimeMillis(), kNow);
  EXPECT_EQ(GameUtils::getTodayZeroTime(kNow), kMidnight);
  // Zero stands for the current time here, whereas isSameDay(0) below takes it as the real 1970
  // date.
  EXPECT_EQ(GameUtils::getTodayZeroTime(0), kMidnight);
  EXPECT_TRUE(GameUtils::isSameDay(kMidnight));
  EXPECT_FALSE(GameUtils::isSameDay(kMidnight - 1));
  EXPECT_FALSE(GameUtils::isSameDay(0));
  // Calendar days are counted, not spans of 24 hours: one millisecond across midnight is already
  // 1. The next line goes from 15:30 back to midnight three dates earlier, over three and a half
  // days, and gives -3; the sign follows second minus first.
  EXPECT_EQ(GameUtils::GetTimeIntervalDays(GameUtils::ConvertTimeMillis(kMidnight - 1), GameUtils::ConvertTimeMillis(kMidnight)), 1);
  EXPECT_EQ(GameUtils::GetTimeIntervalDays(GameUtils::ConvertTimeMillis(kNow), GameUtils::ConvertTimeMillis(kMidnight - 3 * GameUtils::DAY_IN_MILLIS)), -3);
}

TEST(GameUtilsTest, ClassesAreFoundByTheirRegisteredName) {
  GameUtils::RegisterClass("DebugAdapter", typeid(int));
  EXPECT_EQ(GameUtils::GetClassByName("DebugAdapter"), std::type_index(typeid(int)));
  EXPECT_EQ(GameUtils::GetClassByName("NoSuchAdapter"), std::nullopt);
}

class GameUtilsIdentityTest : public ::testing::Test {
 protected:
  GameUtilsIdentityTest() { reopen(); }
  ~GameUtilsIdentityTest() override {
    platform::AndroidBridge::install(nullptr);
    engine::Prefs::install(nullptr);
  }

  /// A restart of the application: the preference store is closed and opened again.
  void reopen() {
    // The old store is destroyed before the new one opens the same directory, so whatever the new
    // one knows was really written to disk.
    prefs_.reset();
    prefs_ = std::make_unique<engine::Prefs>(dir_.path());
    engine::Prefs::install(prefs_.get());
  }

  test_support::LogCapture log_;
  test_support::TempDir dir_;
  // Declared after dir_, so the store is destroyed before its directory.
  std::unique_ptr<engine::Prefs> prefs_;
};

TEST_F(GameUtilsIdentityTest, TheDeviceIdIsAGuidWithItsTimeAndStaysAcrossARestart) {
  const std::string udid = GameUtils::GetUDID();
  // The fixed 4 and the 8, 9, a or b mark a random version 4 GUID; a decimal number follows after
  // one more hyphen.
  EXPECT_TRUE(std::regex_match(udid, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}-[0-9]+")))
      << udid;
  reopen();
  EXPECT_EQ(GameUtils::GetUDID(), udid);
  EXPECT_EQ(prefs_->get_string(GameUtils::CommonUtils_UDID), udid);
}

TEST_F(GameUtilsIdentityTest, TheAccountIsTheAndroidIdWhenTheHostHasOne) {
  platform::desktop::DesktopHost::install({.data_dir = dir_.path()});
  const std::string account = GameUtils::GetAccount();
  // A second host on the same data directory plays the restarted device, and it must report the
  // same ID.
  platform::desktop::DesktopHost::install({.data_dir = dir_.path()});
  reopen();
  EXPECT_EQ(GameUtils::GetAccount(), account);
  EXPECT_EQ(account.size(), 16u);
  // An account taken from the host is not stored under this key, since it can be asked for again.
  EXPECT_FALSE(prefs_->has_key(GameUtils::AccountKey));
}

TEST_F(GameUtilsIdentityTest, WithoutAnAndroidIdTheAccountIsAStoredGuid) {
  platform::AndroidBridge::install(nullptr);
  const std::string account = GameUtils::GetAccount();
  // This GUID is written without hyphens. Unlike an Android ID it cannot be looked up again, so it
  // has to survive reopen() through the store.
  EXPECT_TRUE(std::regex_match(account, std::regex("[0-9a-f]{32}"))) << account;
  reopen();
  EXPECT_EQ(GameUtils::GetAccount(), account);
  EXPECT_TRUE(log_.has_error("GetAccount: no Android ID"));
}

}  // namespace
