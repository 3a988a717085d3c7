// The built-in wheel sheet: every key the wheel looks up, in both languages.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/resources/resources.h"
#include "phonewheel/i18n/i18n_fixture.h"

namespace {

using PhoneWheel::I18::Localization;

class BuiltInSheetTest : public phonewheel_test::I18nFixture {
 protected:
  // Runs after the base constructor and so replaces its in-memory loader: these tests read the
  // real sheet. The base destructor sets a loader of its own again.
  BuiltInSheetTest() {
    PhoneWheel::I18::ReadJson::SetResourceLoader([](std::string_view path) { return built_in_.load_text(path); });
  }
  // Static, so the loader needs no capture and holds no pointer into a finished test.
  static inline const engine::Resources built_in_{{}};
};

TEST_F(BuiltInSheetTest, EveryKeyHasATextInEachLanguageWithItsPlaceholders) {
  struct Key {
    const char* key;
    int arguments;
  };
  // The number is how many placeholders the text must use, counted from {0}.
  const std::vector<Key> keys = {{"TURN", 0},     {"FREETIME", 1}, {"TURNWATCH", 0}, {"TURNFREETIME", 1},
                                 {"THANKS", 0},   {"CONGRATS", 2}, {"SIGNED", 0},    {"GETFREE", 1},
                                 {"FRAGMENTS", 1}, {"SIGNDAY", 1}, {"FRAGMENT", 2},  {"RECEIVED", 0},
                                 {"FORMATERROR", 0}, {"DRAWFAILED", 0}};
  for (const char* tag : {"zh-Hans", "en"}) {
    const auto localization = localization_for(tag);
    for (const Key& k : keys) {
      // Both arguments are passed for every key. FREETIME, with 1, must therefore show ARG0 and
      // not ARG1.
      const std::string text = localization->GetLableWith(k.key, {"ARG0", "ARG1"}, 0);
      // A missing key comes back as itself.
      EXPECT_NE(text, k.key) << tag << " " << k.key;
      for (int i = 0; i < 2; ++i)
        EXPECT_EQ(text.find("ARG" + std::to_string(i)) != std::string::npos, i < k.arguments)
            << tag << " " << k.key << ": " << text;
      // A brace left over would mean a placeholder beyond the two arguments, or a malformed one.
      EXPECT_EQ(text.find('{'), std::string::npos) << tag << " " << k.key << ": " << text;
    }
  }
  EXPECT_EQ(log_.error_count(), 0u);
  EXPECT_EQ(log_.lines(engine::LogType::Warning).size(), 0u);
}

}  // namespace
