/*
 * Puts the localisation components on objects in a small scene and checks how they follow the
 * language. A test first makes the localisation for a system language, then adds components, sets
 * their fields and, for texts, runs one frame. Later language changes reach enabled components
 * directly through the shared localisation, with no further frame. Labels and font sizers do not
 * judge the language alike: the label goes by the system's tag, the sizer by the current language.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/time/frame_clock.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "phonewheel/i18n/i18n_fixture.h"
#include "phonewheel/i18n/localization_fout_size.h"
#include "phonewheel/i18n/localization_image.h"
#include "phonewheel/i18n/localization_lable.h"

namespace {

using namespace PhoneWheel::I18;

class LocalizationComponentsTest : public phonewheel_test::I18nFixture {
 protected:
  // The raw string keeps both backslashes, so JSON yields a backslash followed by n, not a line
  // break. Turning that pair into a real break is the label's work.
  LocalizationComponentsTest() {
    sheet0(R"({"Key":"RULE","En":"Rules:\\nDraw {0}","Zh":"规则：\\n抽{0}次"})");
  }

  void frame() { scene_.tick(kDt, kDt); }

  // A text object with a label on it, through its first frame.
  engine::Text& labelled(const std::string& key, bool fontModefy) {
    // The fields are set between adding the label and the first frame, since the label is created
    // with an empty key. "before" and 40 are starting values that show whether the label changed
    // the text and the size.
    engine::GameObject& object = scene_.create("Label");
    engine::Text& text = object.add_component<engine::Text>();
    text.set_text("before");
    text.set_font_size(40.0f);
    LocalizationLable& label = object.add_component<LocalizationLable>();
    label.key = key;
    label.value = "3";
    label.isFontModefy = fontModefy;
    frame();
    return text;
  }

  static constexpr double kDt = 1.0 / 60.0;
  // Declared before the scene, which is built on it. Both are gone before the base destructor
  // releases the localisation, so the components never outlive it.
  engine::FrameClock clock_;
  engine::Scene scene_{clock_};
};

TEST_F(LocalizationComponentsTest, ALabelShowsItsTextWithTheSheetsLineBreaks) {
  // Called for its effect only: the components find the localisation through its shared instance.
  static_cast<void>(localization_for("en"));
  engine::Text& text = labelled("RULE", false);
  EXPECT_EQ(text.text(), "Rules:\nDraw 3");
  EXPECT_FLOAT_EQ(text.font_size(), 40.0f);
  // No frame follows, so the new text must arrive during this call.
  Localization::Instance()->ResetLanguage(LanguageEnum::ChineseSimplified);
  EXPECT_EQ(text.text(), "规则：\n抽3次");
}

TEST_F(LocalizationComponentsTest, OnChineseTraditionalALabelTakesTheEnglishSizeAndTheFontSizerDoesNot) {
  // This tag gives Simplified Chinese texts, yet the label's size goes from 40 to 57 as for
  // English.
  static_cast<void>(localization_for("zh-Hant"));
  EXPECT_FLOAT_EQ(labelled("RULE", true).font_size(), 57.0f);

  engine::GameObject& object = scene_.create("Sized");
  engine::Text& text = object.add_component<engine::Text>();
  text.set_font_size(40.0f);
  object.add_component<LocalizationFoutSize>().isFontModefy = true;
  frame();
  EXPECT_FLOAT_EQ(text.font_size(), 40.0f);
  // The system tag is still zh-Hant; only the current language changes, and that alone moves the
  // sizer from 40 to 57.
  Localization::Instance()->ResetLanguage(LanguageEnum::English);
  EXPECT_FLOAT_EQ(text.font_size(), 57.0f);
}

// The tag is compared as a whole, not by its "zh" prefix: zh-TW takes the English size.
TEST(LocalizationLable, OnlyChineseAndChineseSimplifiedKeepTheFontSize) {
  struct Case {
    const char* tag;
    bool english;
  };
  for (const Case& c : {Case{"zh", false}, Case{"zh-Hans", false}, Case{"zh-Hant", true}, Case{"zh-TW", true},
                        Case{"fr", true}, Case{"en", true}})
    EXPECT_EQ(LocalizationLable::TakesEnglishFontSize(c.tag), c.english) << c.tag;
}

TEST_F(LocalizationComponentsTest, ADisabledLabelStopsFollowingAndCatchesUpWhenEnabled) {
  static_cast<void>(localization_for("en"));
  engine::Text& text = labelled("RULE", false);
  LocalizationLable* label = text.game_object().get_component<LocalizationLable>();
  label->set_enabled(false);
  Localization::Instance()->ResetLanguage(LanguageEnum::ChineseSimplified);
  EXPECT_EQ(text.text(), "Rules:\nDraw 3");
  // Enabling refreshes at once, so a change missed while disabled is made up without a frame.
  label->set_enabled(true);
  EXPECT_EQ(text.text(), "规则：\n抽3次");
}

TEST_F(LocalizationComponentsTest, PicturesAreNamedAfterTheLanguage) {
  static_cast<void>(localization_for("en"));
  engine::GameObject& object = scene_.create("Pictures");
  engine::Image& image = object.add_component<engine::Image>();
  engine::SpriteRenderer& sprite = object.add_component<engine::SpriteRenderer>();
  // No path is set here, and the expected name shows that the picture is then looked for under
  // "UI".
  object.add_component<LocalizationImage>().spriteName = "btn";
  LocalizationSpriteRenderer& renderer = object.add_component<LocalizationSpriteRenderer>();
  renderer.path = "UI/Wheel";
  renderer.spriteName = "title";
  // Enabled on creation with empty names; the language change refreshes with the names set.
  Localization::Instance()->ResetLanguage(LanguageEnum::English);
  // English was already the current language, so setting the same language again must still
  // refresh. The name is built as path, sprite name, underscore and language name.
  EXPECT_EQ(image.picture(), "UI/btn_English");
  EXPECT_EQ(sprite.picture, "UI/Wheel/title_English");
  Localization::Instance()->ResetLanguage(LanguageEnum::ChineseSimplified);
  EXPECT_EQ(image.picture(), "UI/btn_ChineseSimplified");
  EXPECT_EQ(sprite.picture, "UI/Wheel/title_ChineseSimplified");
}

}  // namespace
