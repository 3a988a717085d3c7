/*
 * Checks the phone wheel inside the built game scene: its references, pictures and texts, its
 * opening and closing, a paid draw, and its place on screens of several shapes. Tests call build()
 * for the scene alone or startGame() for a running game, then reach the wheel through the
 * manager's singleton. The wheel button appears only once a start-up state has been given.
 * Settings, language and network exchanges outlive a single scene, so the tests that touch them
 * put them back or wait for them.
 */
#include "game/wheel/wheel_scene.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/net/in_flight.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_layout.h"
#include "framework/ad/ad_manager.h"
#include "framework/config/settings.h"
#include "game/game_scene_fixture.h"
#include "game/screens/pao_ma_deng_manager.h"
#include "game/screens/tips_manager.h"
#include "game/screens/ui_manager.h"
#include "game/wheel_state.h"
#include "phonewheel/i18n/localization.h"
#include "phonewheel/i18n/localization_lable.h"
#include "phonewheel/net/phone_wheel_base_network_manager.h"
#include "phonewheel/net/phone_wheel_net_work_manager.h"
#include "phonewheel/phone_wheel_manager.h"
#include "redpacket/red_envelope_manager.h"

namespace {

using PhoneWheel::PhoneWheelManager;
using PhoneWheel::WheelWindow;

class WheelSceneTest : public game_test::GameSceneFixture {
 protected:
  // Draws and sign-ins go out to no server: their exchanges end before the next test.
  void TearDown() override {
    // Waits before the base class takes the scene down, so that a late reply still finds it
    // standing.
    EXPECT_TRUE(engine::InFlight::wait_until_idle(std::chrono::seconds(30)));
    game_test::GameSceneFixture::TearDown();
  }
  // Needs build() or startGame() first: the singleton is dereferenced without a test.
  [[nodiscard]] static PhoneWheelManager& manager() { return *PhoneWheelManager::Instance; }
  [[nodiscard]] static WheelWindow& window() { return *manager().PhoneWheelWindow; }
  // A wrong path fails the test by name and gives an empty rectangle, so the remaining paths are
  // still checked.
  [[nodiscard]] engine::Rect2D rectOf(const std::string& path) {
    engine::GameObject* object = scene.find(path);
    EXPECT_NE(object, nullptr) << path;
    return object ? *engine::layout_screen_rect(*object) : engine::Rect2D{};
  }
};

TEST_F(WheelSceneTest, EveryReferenceOfTheManagerAndTheWindowIsAssigned) {
  build();
  PhoneWheelManager& m = manager();
  EXPECT_TRUE(m.WheelBtn && m.redtips && m.PhoneWheelWindow && m.playDrawVideo);
  const WheelWindow& w = window();
  // A braced list needs elements of one type, so the references are checked in one list per type:
  // buttons, texts, then plain objects.
  for (const auto* ref :
       {&w.StartWheel, &w.SignBtn, &w.blackWheeClose, &w.RuleBtn, &w.CloseRulePopup, &w.closePopup,
        &w.ExchangePhoneButton, &w.PhoneRewardGetButton, &w.PhoneRewardCashButton, &w.Back})
    EXPECT_TRUE(*ref);
  for (const auto* ref : {&w.PhoneModel, &w.drawNumText, &w.surplusDrawNumText, &w.rewardNumText})
    EXPECT_TRUE(*ref);
  for (const auto* ref : {&w.WheelWindowObj, &w.getCashBtn, &w.PhoneRule, &w.popup, &w.PhoneRewardGet,
                          &w.PhoneRewardCash, &w.CashContent1, &w.CashContent2})
    EXPECT_TRUE(*ref);
  EXPECT_TRUE(w.Progress && w.Name && w.Number && w.Path);
  // The window must hold the very button of the red envelope screen, since it hides that one while
  // it is open.
  EXPECT_EQ(w.getCashBtn.get(), kavo::RedEnvelopeManager::Instance->getCash.get());
  // The sizes are asserted before the loops, as a loop over an empty list would pass without
  // checking anything.
  ASSERT_EQ(w.nodes.size(), 8u);
  for (const auto& slot : w.nodes) {
    ASSERT_TRUE(slot);
    EXPECT_TRUE(slot->Item && slot->Selection && slot->describe);
    EXPECT_FALSE(slot->Selected());
  }
  ASSERT_EQ(w.MissionItems.size(), 7u);
  for (const auto& day : w.MissionItems) EXPECT_TRUE(day && day->Title && day->Describe && day->Select);
  ASSERT_GE(w.WheelTaskItems.size(), 2u);
  for (const auto& row : w.WheelTaskItems) {
    ASSERT_TRUE(row);
    EXPECT_TRUE(row->TitleImage && row->Title && row->Describe && row->ProgressText && row->Progress &&
                row->Receive);
  }
}

// The transport comes first: the front end takes it up on its creation.
TEST_F(WheelSceneTest, TheNetworkComponentsAreMadeTransportFirstAndTheToastIsTheGames) {
  build();
  tick();
  const auto* net = PhoneWheel::Net::PhoneWheelNetWorkManager::Instance.get();
  ASSERT_TRUE(net && PhoneWheel::Net::PhoneWheelBaseNetworkManager::Instance);
  EXPECT_TRUE(net->Initialized);
  ASSERT_TRUE(PhoneWheel::Net::PhoneWheelNetWorkManager::showTips);
  // Follows the hook to its end: a message from the wheel's network code must arrive in the game's
  // own toast.
  PhoneWheel::Net::PhoneWheelNetWorkManager::showTips("TIPTEXT");
  EXPECT_EQ(TipsManager::Instance->_tips->text(), "TIPTEXT");
}

// Every picture of the wheel is art of the game's resources, the task pictures named as the
// server names the task icons.
TEST_F(WheelSceneTest, EveryPictureIsInTheResources) {
  build();
  std::set<std::string> pictures;
  // Inactive children count too (true), because the window and many of its parts are hidden after
  // build().
  for (engine::GameObject* root : {&window().game_object(), &manager().WheelBtn->game_object()})
    for (const engine::Image* image : root->get_components_in_children<engine::Image>(true))
      if (!image->picture().empty()) pictures.insert(image->picture());
  // Slots and task rows also keep lists of picture names to choose from later; these need not be
  // on an Image yet, so the walk above can miss them.
  for (const auto& slot : window().nodes) pictures.insert(slot->Items.begin(), slot->Items.end());
  for (const auto& row : window().WheelTaskItems) pictures.insert(row->Titles.begin(), row->Titles.end());
  EXPECT_GE(pictures.size(), 10u);
  for (const std::string& picture : pictures) EXPECT_TRUE(resources.find_picture(picture)) << picture;
  for (const auto& row : window().WheelTaskItems)
    EXPECT_EQ(row->Titles, (std::vector<std::string>{"UI/Wheel/TaskVideo", "UI/Wheel/TaskRedPacket"}));
}

// Every label's key is in the wheel's sheet, in both languages: none shows its key.
TEST_F(WheelSceneTest, EveryLabelFindsItsTextInTheSheet) {
  using PhoneWheel::I18::LanguageEnum;
  using PhoneWheel::I18::Localization;
  build();
  std::vector<PhoneWheel::I18::LocalizationLable*> labels;
  for (engine::GameObject* root : {&window().game_object(), &manager().WheelBtn->game_object()})
    for (auto* label : root->get_components_in_children<PhoneWheel::I18::LocalizationLable>(true))
      labels.push_back(label);
  // A floor on the count, so that a walk which finds no labels cannot pass.
  EXPECT_GE(labels.size(), 20u);
  for (const LanguageEnum language : {LanguageEnum::ChineseSimplified, LanguageEnum::English}) {
    Localization::Instance()->ResetLanguage(language);
    for (const auto* label : labels)
      EXPECT_NE(Localization::Instance()->GetLable(label->key, 0), label->key) << label->key;
  }
  // The localization is shared, so it is released here to keep the language set last, English,
  // from staying on for later tests.
  Localization::Release();
}

TEST_F(WheelSceneTest, TheWheelButtonShowsWithTheStartUpStateAndOpensAndClosesTheWindow) {
  startGame();
  EXPECT_FALSE(manager().WheelBtn->game_object().active_self()) << "no button before the start-up state";
  wheel_test::startUp();
  tick();
  ASSERT_TRUE(manager().WheelBtn->game_object().active_in_hierarchy());
  EXPECT_TRUE(manager().redtips->active_self()) << "a free draw waits";
  scene.create("EventSystem").add_component<engine::EventSystem>();
  tap(manager().WheelBtn->game_object());
  EXPECT_TRUE(window().windowOpen);
  tick(30);
  // The expected text comes from the sheet with "1" filled in, so the check holds in whichever
  // language the test runs.
  EXPECT_EQ(window().drawNumText->text(),
            PhoneWheel::I18::Localization::Instance()->GetLable("FREETIME", "1", 0));
  EXPECT_FALSE(window().getCashBtn->active_self()) << "the get-cash button hides under the window";
  tap(window().blackWheeClose->game_object());
  EXPECT_FALSE(window().windowOpen);
}

// A paid draw plays the game's rewarded video and spins once it has closed; with none ready the
// game's tip shows and the start button comes back.
TEST_F(WheelSceneTest, APaidDrawPlaysTheGamesRewardedVideo) {
  // Both cases run in one scene: the game starts on the first pass only, and the second pass
  // installs new settings, sets the ads up again and gives a new start-up state. The refused draw
  // comes first and must leave the wheel fit for the one that spins.
  for (const bool ready : {false, true}) {
    KavoGames::Config::Settings settings;
    settings.debugAdReady = ready;
    // Installed before InitAd, so the ads are set up with this pass's readiness.
    KavoGames::Config::Settings::Install(settings);
    KavoGames::ad::AdConfig record;
    record.adID = "debug";
    record.enableReward = true;
    GameConfig config;
    config.adLoadInterval = 0;
    KavoGames::ad::AdManager::Instance()->InitAd({record}, std::make_shared<const GameConfig>(config));
    if (!game) startGame();
    // The default state used elsewhere brings a free draw, which would need no video; this one
    // leaves only paid draws.
    wheel_test::startUp(wheel_test::startUpState(0, 2));
    manager().OpenWheelWindow();
    tick(30);
    // Emptied so that the tip found below can only come from this click.
    TipsManager::Instance->_tips->set_text("");
    window().StartWheel->click();
    if (ready) {
      // The button locks within the click itself, before any frame runs, so a second tap has
      // nothing to press.
      EXPECT_FALSE(window().StartWheel->interactable()) << "two taps are one draw";
      // The spin waits for the video to close, so frames run until it begins, at most 600.
      EXPECT_TRUE(tickUntil([] { return window().spinning(); }, 600)) << "the draw spins after the video";
    } else {
      EXPECT_TRUE(window().StartWheel->interactable());
      EXPECT_FALSE(window().spinning());
      EXPECT_FALSE(TipsManager::Instance->_tips->text().empty()) << "the game says why there is no video";
    }
  }
  // Settings are shared by the whole process; the defaults go back for later tests.
  KavoGames::Config::Settings::Install(KavoGames::Config::Settings{});
}

class WheelLayoutTest : public WheelSceneTest, public ::testing::WithParamInterface<glm::ivec2> {};

// The wheel button keeps clear of every other control of the game screen, and the window fits the
// screen, whatever the screen's shape.
TEST_P(WheelLayoutTest, TheButtonOverlapsNothingAndTheWindowFits) {
  const glm::ivec2 screen = GetParam();
  // Comes before build(), so the layout is made for this screen.
  engine::Screen::set_size(screen);
  GameScene& built = build();
  tick();
  // These controls are not all shown at once in play; they are turned on by hand so that the wheel
  // button is held against the fullest screen.
  for (auto* shown :
       {&kavo::RedEnvelopeManager::Instance->RedEnvelope, &kavo::RedEnvelopeManager::Instance->getCash,
        &kavo::RedEnvelopeManager::Instance->getAD, &kavo::RedEnvelopeManager::Instance->cashRecordBtn})
    (*shown)->set_active(true);
  // Also places the corner and the stop button, so it must run before their rectangles are read.
  built.uiManager.showRedOther();
  PaoMaDengManager::Instance->obj->set_active(true);
  manager().WheelBtn->game_object().set_active(true);
  const std::vector<std::string> others{"Canvas/TopBand/StopBtn",
                                        "Canvas/TopBand/RedOther",
                                        "Canvas/TopBand/RedEnvelope/GetCash",
                                        "Canvas/TopBand/RedEnvelope/GetCash/GetAD",
                                        "Canvas/SoundBtn",
                                        "Canvas/MusicBtn",
                                        "Canvas/MaxScoreCaption",
                                        "Canvas/MaxScore",
                                        "Canvas/ScoreCaption",
                                        "Canvas/Score",
                                        "Canvas/CanPlayBall",
                                        "Canvas/PlayerLevel",
                                        "Canvas/PaoMaDeng",
                                        "Canvas/UniversalBallBtn",
                                        "Canvas/BoomBallBtn",
                                        "Canvas/FpsDisplay"};
  // Half a pixel of overlap is forgiven, to allow for rounding: a box ending at x = 100 and one
  // starting at 99.6 do not overlap, as 99.6 is not below 99.5.
  const auto overlap = [](engine::Rect2D a, engine::Rect2D b) {
    return a.min.x < b.max.x - 0.5f && b.min.x < a.max.x - 0.5f && a.min.y < b.max.y - 0.5f &&
           b.min.y < a.max.y - 0.5f;
  };
  const engine::Rect2D wheel = rectOf("Canvas/Wheel/WheelBtn");
  for (const std::string& other : others)
    EXPECT_FALSE(overlap(wheel, rectOf(other))) << other << " on " << screen.x << "x" << screen.y;
  // The window is never opened in this test, so its content is put at full scale by hand;
  // otherwise the card could be measured at the size it has before popping in.
  window().WheelWindowObj->transform().set_local_scale(glm::vec3(1.0f));
  const engine::Rect2D card = rectOf("Canvas/Wheel/WheelWindow/WheelWindowObj/Card");
  EXPECT_GE(card.min.x, -0.5f);
  EXPECT_GE(card.min.y, -0.5f);
  EXPECT_LE(card.max.x, static_cast<float>(screen.x) + 0.5f);
  EXPECT_LE(card.max.y, static_cast<float>(screen.y) + 0.5f) << screen.x << "x" << screen.y;
}

// Two screens of 9:16 in different sizes, a taller one (1080x2340) and a wider one of 3:4
// (1536x2048).
INSTANTIATE_TEST_SUITE_P(ScreenSizes, WheelLayoutTest,
                         ::testing::Values(glm::ivec2(1080, 1920), glm::ivec2(1080, 2340),
                                           glm::ivec2(1536, 2048), glm::ivec2(720, 1280)));

}  // namespace
