/*
 * Checks how a localization table is filled and read: the system language picks one text per key,
 * GetString looks it up, and FillPlaceholder puts a value into it. The system language and the
 * resource loader are shared by the process, so the fixture saves or resets them around each test.
 * Four tests add a table component directly to the scene; one goes through GetInstance and needs
 * the template that the fixture registers.
 */
#include "framework/i18n/language_localization_manager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/resources/resources.h"
#include "engine/scene/scene.h"
#include "engine/system/system_language.h"
#include "engine/time/frame_clock.h"
#include "support/log_capture.h"

namespace {

using kavo::LanguageLocalizationManager;

class LanguageLocalizationManagerTest : public ::testing::Test {
 protected:
  // The language is read before a test can change it, so that the destructor can put it back.
  LanguageLocalizationManagerTest() : language_(engine::SystemLanguage::get()) {
    LanguageLocalizationManager::RegisterTemplate(scene_);
  }
  ~LanguageLocalizationManagerTest() override {
    engine::SystemLanguage::set(language_);
    LanguageLocalizationManager::SetResourceLoader(builtIn());
  }

  // The loader of the built-in resources, as the class starts with.
  static LanguageLocalizationManager::ResourceLoader builtIn() {
    return [](std::string_view path) {
      // Static, so the resources are built on the first load and then serve each later one.
      static const engine::Resources resources{{}};
      return resources.load_text(path);
    };
  }

  test_support::LogCapture log_;
  engine::FrameClock clock_;
  engine::Scene scene_{clock_};
  std::string language_;
};

TEST_F(LanguageLocalizationManagerTest, TheBuiltInTableHasEveryWindowKeyInBothLanguages) {
  const char* keys[] = {"多少钱",        "yue",           "cashLimit",  "jine", "cashnum",
                        "shuruxingming", "shuruzhanghao", "dingdanhao", "riqi"};
  const std::optional<std::string> text =
      engine::Resources({}).load_text(LanguageLocalizationManager::kResourcePath);
  ASSERT_TRUE(text);
  for (const char* language : {"zh", "en"}) {
    LanguageLocalizationManager& table = scene_.create("t").add_component<LanguageLocalizationManager>();
    // Load takes the language as an argument, which lets one test read both without touching the
    // system language.
    table.Load(*text, language);
    for (const char* key : keys)
      EXPECT_NE(table.GetString(key), "String not found!") << language << " " << key;
  }
  EXPECT_EQ(log_.error_count(), 0u);
}

TEST_F(LanguageLocalizationManagerTest, TheSystemLanguagePicksTheTexts) {
  struct Case {
    const char* tag;
    const char* balance;
  };
  // Chinese tags, simplified or traditional, give the zh text; a language with no texts of its
  // own, such as fr, gets English. In ${0} the dollar sign is plain text before the mark {0}.
  for (const Case& c : {Case{"zh-Hans", "{0}元"}, Case{"zh-Hant", "{0}元"}, Case{"zh", "{0}元"},
                        Case{"ChineseSimplified", "{0}元"}, Case{"en", "${0}"}, Case{"fr", "${0}"}}) {
    engine::SystemLanguage::set(c.tag);
    LanguageLocalizationManager& table = scene_.create("t").add_component<LanguageLocalizationManager>();
    EXPECT_EQ(table.GetString("多少钱"), c.balance) << c.tag;
  }
}

TEST_F(LanguageLocalizationManagerTest, GetInstanceMakesOneTableFromTheTemplate) {
  engine::SystemLanguage::set("en");
  LanguageLocalizationManager* table = LanguageLocalizationManager::GetInstance();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(LanguageLocalizationManager::GetInstance(), table);
  EXPECT_EQ(table->game_object().transform().parent()->game_object().name(), "GameManagers");
  EXPECT_EQ(LanguageLocalizationManager::Text("riqi"), "Date: {0}");
}

TEST_F(LanguageLocalizationManagerTest, AMissingKeyGivesStringNotFound) {
  LanguageLocalizationManager& table = scene_.create("t").add_component<LanguageLocalizationManager>();
  EXPECT_EQ(table.GetString("no such key"), "String not found!");
  // The fallback text has no mark, so the value 12 is dropped and the text stays as it is.
  EXPECT_EQ(kavo::FillPlaceholder(table.GetString("no such key"), "12"), "String not found!");
}

TEST_F(LanguageLocalizationManagerTest, AMissingOrBadFileLeavesTheTableEmptyWithAnError) {
  struct Case {
    const char* name;
    std::optional<std::string> text;
  };
  // In the last case one incomplete key rejects the whole file: yue has no en text, so jine is not
  // found either, although its own en text is there.
  const Case cases[] = {
      {"missing", std::nullopt},
      {"not JSON", std::string("{")},
      {"not an object", std::string("[1]")},
      {"a key without English", std::string(R"({"yue":{"zh":"余额"}, "jine":{"en":"x"}})")}};
  engine::SystemLanguage::set("en");
  for (const Case& c : cases) {
    test_support::LogCapture log;
    LanguageLocalizationManager::SetResourceLoader([&c](std::string_view) { return c.text; });
    LanguageLocalizationManager& table = scene_.create("t").add_component<LanguageLocalizationManager>();
    EXPECT_EQ(table.GetString("jine"), "String not found!") << c.name;
    EXPECT_EQ(log.error_count(), 1u) << c.name;
  }
}

TEST(FillPlaceholder, EveryMarkIsFilledAndTheValueNeverReadAsAFormat) {
  EXPECT_EQ(kavo::FillPlaceholder("余额：{0}元", "12.5"), "余额：12.5元");
  EXPECT_EQ(kavo::FillPlaceholder("{0}/{0}", "a"), "a/a");
  // The inserted {0} is not scanned again; otherwise a value that contains the mark would be
  // expanded too.
  EXPECT_EQ(kavo::FillPlaceholder("订单号：{0}", "{0}{1}%s"), "订单号：{0}{1}%s");
  EXPECT_EQ(kavo::FillPlaceholder("no mark {1}", "x"), "no mark {1}");
}

}  // namespace
