/*
 * Checks the wheel's localisation against small sheets held in memory: choosing the language,
 * looking up and filling texts, and reloading. The system language decides the current language
 * when the localisation is made, and the choice is written to the preferences. A sheet is read on
 * its first lookup and then kept until it is released or the language is reset. Failed lookups
 * give back the key, so a caller has something to show in any case.
 */
#include "phonewheel/i18n/localization.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "phonewheel/i18n/i18n_fixture.h"
#include "phonewheel/i18n/localization_data.h"

namespace {

using namespace PhoneWheel::I18;

class LocalizationTest : public phonewheel_test::I18nFixture {
 protected:
  // The two CONGRATS texts use their placeholders in opposite order, so arguments must be matched
  // by number, not by position.
  LocalizationTest() {
    sheet0(R"({"Key":"TURN","En":"No draws left","Zh":"次数已用完"},)"
           R"({"Key":"CONGRATS","En":"You got {1} {0} fragments","Zh":"恭喜获得{0}碎片×{1}"},)"
           R"({"Key":"FREETIME","En":"Free draws: {0}","Zh":"免费{0}次"})");
  }
};

TEST_F(LocalizationTest, EveryChineseSystemLanguageGivesChineseSimplified) {
  struct Case {
    const char* tag;
    LanguageEnum language;
    const char* text;
  };
  const std::vector<Case> cases = {
      {"zh-Hant", LanguageEnum::ChineseSimplified, "次数已用完"},
      {"zh-Hans", LanguageEnum::ChineseSimplified, "次数已用完"},
      {"zh", LanguageEnum::ChineseSimplified, "次数已用完"},
      {"fr", LanguageEnum::English, "No draws left"},
      {"en", LanguageEnum::English, "No draws left"},
  };
  // The preferences last through the whole loop, so "fr" must give English although the round
  // before stored Chinese: a fresh localisation follows the system, not the stored value.
  for (const Case& c : cases) {
    const auto localization = localization_for(c.tag);
    EXPECT_EQ(localization->CurrentLanguage(), c.language) << c.tag;
    // The fallback of -1 is returned if nothing was stored, so this also proves that the choice
    // was written.
    EXPECT_EQ(prefs_.get_int(Localization::Key, -1), static_cast<int>(c.language)) << c.tag;
    EXPECT_EQ(localization->GetLable("TURN", 0), c.text) << c.tag;
  }
}

TEST_F(LocalizationTest, AMissingKeyReturnsItselfUnformatted) {
  const auto localization = localization_for("en");
  EXPECT_EQ(localization->GetLable("NOPE", 0), "NOPE");
  // The argument is ignored because the key was not found; filling it in would give "NOPE x".
  EXPECT_EQ(localization->GetLable("NOPE {0}", "x", 0), "NOPE {0}");
  // Sheet 3 does not exist in memory, and a missing sheet acts like a missing key.
  EXPECT_EQ(localization->GetLable("TURN", 3), "TURN");
}

TEST_F(LocalizationTest, ATextTakesAllItsArgumentsAndOutsideTextIsNeverAFormat) {
  const auto localization = localization_for("zh-Hans");
  EXPECT_EQ(localization->GetLableWith("CONGRATS", {"Phone X", "5"}, 0), "恭喜获得Phone X碎片×5");
  // Braces inside an argument are plain text: they are neither filled from the other argument nor
  // dropped.
  EXPECT_EQ(localization->GetLableWith("CONGRATS", {"{1}{0}{", "5"}, 0), "恭喜获得{1}{0}{碎片×5");
  // With one argument, {1} has nothing to take and stays as written.
  EXPECT_EQ(localization->GetLable("CONGRATS", "Phone X", 0), "恭喜获得Phone X碎片×{1}");
  EXPECT_EQ(localization->GetLable("FREETIME", "2", 0), "免费2次");
}

TEST_F(LocalizationTest, ADuplicateKeyKeepsTheFirstRowAndIsLogged) {
  sheet0(R"({"Key":"TURN","En":"first","Zh":"一"},{"Key":"TURN","En":"second","Zh":"二"})");
  EXPECT_EQ(localization_for("en")->GetLable("TURN", 0), "first");
  EXPECT_TRUE(log_.has(engine::LogType::Warning, "Localization Same Key : TURN"));
}

TEST_F(LocalizationTest, AMissingOrUnreadableSheetShowsTheKeysWithALoggedError) {
  // In turn: no file at all, text that is not JSON, a key of the wrong type, and an array where an
  // object is expected.
  for (const char* file : {"", "not json", R"({"Data":[{"Key":1}]})", R"([])"}) {
    test_support::LogCapture log;
    files_.clear();
    if (*file) files_["Json/PhoneWheelLocalizationData0"] = file;
    const auto localization = localization_for("en");
    EXPECT_EQ(localization->GetLable("TURN", 0), "TURN") << file;
    // The second lookup shows that the failure is remembered: the error count below stays at 1.
    EXPECT_EQ(localization->GetLable("TURN", 0), "TURN") << file;
    EXPECT_EQ(log.error_count(), 1u) << file;
    EXPECT_TRUE(log.has_error("Json/PhoneWheelLocalizationData0")) << file;
  }
}

TEST_F(LocalizationTest, ResettingTheLanguageReloadsLoadedSheetsAndTellsSubscribers) {
  const auto localization = localization_for("en");
  // This lookup loads the sheet, so the reset has a loaded sheet to replace.
  ASSERT_EQ(localization->GetLable("TURN", 0), "No draws left");
  int told = 0;
  const Localization::SubscriptionId id = localization->AddOnChangeLanguage([&told] { ++told; });
  localization->ResetLanguage(LanguageEnum::ChineseSimplified);
  EXPECT_EQ(told, 1);
  EXPECT_EQ(localization->GetLable("TURN", 0), "次数已用完");
  // The second reset must leave the count at 1, since the subscription ended here.
  localization->RemoveOnChangeLanguage(id);
  localization->ResetLanguage(LanguageEnum::English);
  EXPECT_EQ(told, 1);
}

TEST_F(LocalizationTest, AReleasedSheetIsReadAgainOnItsNextLookup) {
  const auto localization = localization_for("en");
  ASSERT_EQ(localization->GetLable("TURN", 0), "No draws left");
  sheet0(R"({"Key":"TURN","En":"changed","Zh":"变了"})");
  // The file has changed, but the loaded copy still answers until the sheet is released.
  EXPECT_EQ(localization->GetLable("TURN", 0), "No draws left");
  localization->ReleaseLanguageSheet(0);
  EXPECT_EQ(localization->GetLable("TURN", 0), "changed");
}

TEST_F(LocalizationTest, AStoredValueOtherThanZeroIsEnglish) {
  const auto localization = localization_for("zh");
  // Written after the localisation was made, so the current language must be read from the
  // preferences at each call. "zh" had chosen Chinese, so English can come only from the 7.
  prefs_.set_int(Localization::Key, 7);
  EXPECT_EQ(localization->CurrentLanguage(), LanguageEnum::English);
}

TEST(DataJsonBase, AddDataAndClone) {
  LocalizationDataJson sheet;
  // An empty sheet has nothing to copy and gives a null result, which callers must check for.
  EXPECT_FALSE(sheet.Clone());
  sheet.AddData({"K", "en", "zh"});
  const auto copy = sheet.Clone();
  ASSERT_TRUE(copy);
  ASSERT_EQ(copy->Data.size(), 1u);
  EXPECT_EQ(copy->Data[0].Zh, "zh");
}

}  // namespace
