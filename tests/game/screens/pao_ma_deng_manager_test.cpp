/*
 * Tests a marquee that turns a comma-separated list of names and a cash amount into notices and
 * shows them one at a time. StartShowTips fills tipsStack and puts one notice on the line; the
 * container is hidden and shown again between notices, and isShowPaMaDeng drops once the run is
 * over. The fixture seeds the random generator, and full lists of notices are compared as
 * multisets, so no test depends on their order.
 */
#include "game/screens/pao_ma_deng_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/system/random.h"
#include "engine/ui/text.h"
#include "game/ui_test_support.h"

namespace {

using Notices = std::multiset<std::string>;

// Three names give four notices, because the last entry of the list is kept as it stands. The
// multiset still catches a notice that is missing or shown twice.
const Notices kABC100{"用户A提现100元成功", "用户B提现100元成功", "用户C提现100元成功", ""};

class PaoMaDengManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Random::seed(11);
    container = &bare.scene.create("PaoMaDeng");
    line = &bare.scene.create("Tips", &container->transform()).add_component<engine::Text>();
    line->set_color({1.0f, 0.9f, 0.5f, 1.0f});
    // The manager stays active while it hides its container.
    marquee = &bare.scene.create("PaoMaDengManager").add_component<PaoMaDengManager>();
    marquee->tips = line;
    marquee->obj = container;
    marquee->nameAsset = "A,B,C,";
    bare.tick();
  }

  // The notices the marquee shows from now until it stops, in order.
  std::vector<std::string> shownUntilStopped() {
    std::vector<std::string> shown{line->text()};
    // A notice counts when the container goes from hidden to visible within one tick, so two
    // notices with no hidden frame between them would be taken as one. The limit of 3600 frames
    // ends the loop if the marquee never stops.
    for (int frame = 0; frame < 60 * 60 && marquee->isShowPaMaDeng; ++frame) {
      const bool was_visible = container->active_self();
      bare.tick();
      if (!was_visible && container->active_self()) shown.push_back(line->text());
    }
    return shown;
  }

  // Declared before the scene, so the language is set before any component exists and outlasts
  // them all.
  ui_test::LanguageScope chinese{"zh-Hans"};
  ui_test::BareScene bare;
  engine::GameObject* container = nullptr;
  engine::Text* line = nullptr;
  PaoMaDengManager* marquee = nullptr;
};

TEST_F(PaoMaDengManagerTest, EveryNameButTheLastBecomesANotice) {
  EXPECT_EQ(PaoMaDengManager::composeNotices("A,B,C,", 100),
            (std::vector<std::string>{"用户A提现100元成功", "用户B提现100元成功", "用户C提现100元成功", ""}));
  EXPECT_EQ(PaoMaDengManager::composeNotices("Tom", 100), std::vector<std::string>{"Tom"})
      << "a single entry is the last one and stays as it is";
}

TEST_F(PaoMaDengManagerTest, ShowsEachNoticeOfTheListOnceAndThenStops) {
  EXPECT_FALSE(container->active_self()) << "hidden on creation";
  marquee->StartShowTips();
  EXPECT_TRUE(marquee->isShowPaMaDeng);
  EXPECT_TRUE(container->active_self());
  const std::vector<std::string> shown = shownUntilStopped();
  EXPECT_EQ(Notices(shown.begin(), shown.end()), kABC100);
  EXPECT_FALSE(marquee->isShowPaMaDeng);
  EXPECT_FALSE(container->active_self());
  EXPECT_TRUE(marquee->tipsStack.empty());
}

TEST_F(PaoMaDengManagerTest, StartingAgainAddsOnlyTheNoticesNotWaiting) {
  marquee->StartShowTips();
  const std::string on_show = line->text();
  std::vector<std::string> waiting = marquee->tipsStack;
  waiting.push_back(on_show);
  EXPECT_EQ(Notices(waiting.begin(), waiting.end()), kABC100);

  // One of the four notices is on the line and three wait. A second start while the marquee runs
  // takes nothing off the stack and adds back just the one on show: 3 + 1 = 4.
  marquee->StartShowTips();
  const std::set<std::string> unique(marquee->tipsStack.begin(), marquee->tipsStack.end());
  EXPECT_EQ(unique.size(), marquee->tipsStack.size()) << "a waiting notice is never pushed twice";
  EXPECT_EQ(marquee->tipsStack.size(), 4u) << "only the notice on show came back";

  marquee->cashLimit = 200;
  marquee->StartShowTips();
  EXPECT_EQ(marquee->tipsStack.size(), 7u) << "the three 200 notices are new, the empty one is waiting";
  EXPECT_EQ(std::count(marquee->tipsStack.begin(), marquee->tipsStack.end(), "用户B提现200元成功"), 1);
}

TEST_F(PaoMaDengManagerTest, StopHidesTheMarqueeAndEndsItAfterTheNoticeOnShow) {
  marquee->StartShowTips();
  marquee->StopShowTips();
  EXPECT_FALSE(container->active_self());
  // This outlasts the notice on show, so a marquee that was still going would have taken another
  // from the stack.
  bare.run(marquee->showInterval + 0.1);
  EXPECT_FALSE(container->active_self());
  EXPECT_EQ(marquee->tipsStack.size(), 3u) << "the waiting notices are kept, not shown";
}

TEST(PaoMaDengNamesTest, TheNamesAreThoseOfTheSystemLanguage) {
  const auto names = [](const char* language) {
    const ui_test::LanguageScope scope{language};
    ui_test::BareScene bare;
    auto& marquee = bare.scene.create("PaoMaDengManager").add_component<PaoMaDengManager>();
    bare.tick();
    return marquee.nameAsset;
  };
  // In UTF-8 the common Chinese characters start at U+4E00, whose first byte is 0xE4, while
  // accented Latin letters use lower bytes. Without the cast, a signed char would be negative here
  // and never match.
  const auto has_chinese = [](const std::string& text) {
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) >= 0xE4; });
  };
  const std::string chinese = names("zh-Hans");
  EXPECT_NE(chinese.find("老王"), std::string::npos);
  for (const char* other : {"en", "fr"}) {
    const std::string english = names(other);
    // The last entry makes no notice, so ten commas mean ten names that do.
    EXPECT_GE(std::count(english.begin(), english.end(), ','), 10) << other;
    EXPECT_FALSE(has_chinese(english)) << other << ": " << english;
  }
}

TEST_F(PaoMaDengManagerTest, ANoticeSlidesUpAndFadesIn) {
  // The resting place has to be read before the start, which moves the line down by downDis at
  // once.
  const glm::vec3 rest = line->transform().local_position();
  marquee->StartShowTips();
  EXPECT_NEAR(line->transform().local_position().y, rest.y - marquee->downDis, 1e-3f);
  EXPECT_NEAR(line->color().a, marquee->alphaStart, 1e-3f);
  bare.run(0.25);
  EXPECT_NEAR(line->transform().local_position().y, rest.y, 1e-3f);
  EXPECT_NEAR(line->color().a, 1.0f, 1e-3f);
}

}  // namespace
