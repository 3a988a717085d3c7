/*
 * Checks the red-packet part of the assembled game scene: that the manager's references are
 * filled, that the buttons have click handlers, and that the corner controls overlap no other
 * control at several screen sizes. The tests build the real scene first and then reach it through
 * the manager's static instance or by object path, so renaming or moving an object breaks the
 * paths here. The layout tests run once for each screen size, and a separate test checks the
 * contrast of the plates behind coloured text.
 */
#include "game/redpacket/red_envelope_scene.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/rect_layout.h"
#include "game/game_scene_fixture.h"
#include "game/screens/pao_ma_deng_manager.h"
#include "game/screens/text_backing.h"
#include "game/screens/ui_manager.h"
#include "phonewheel/phone_wheel_manager.h"
#include "redpacket/red_envelope_manager.h"

namespace {

using kavo::RedEnvelopeManager;

class RedEnvelopeSceneTest : public game_test::GameSceneFixture {
 protected:
  // Call build() first, since the manager is a component of the built scene.
  [[nodiscard]] static RedEnvelopeManager& manager() { return *RedEnvelopeManager::Instance; }
  [[nodiscard]] engine::Rect2D rectOf(const std::string& path) {
    engine::GameObject* object = scene.find(path);
    EXPECT_NE(object, nullptr) << path;
    // EXPECT_NE records a missing object but does not stop the test, so an empty rectangle is
    // returned instead of following a null pointer.
    return object ? *engine::layout_screen_rect(*object) : engine::Rect2D{};
  }
};

TEST_F(RedEnvelopeSceneTest, TheManagerHasAnObjectOfItsOwnWithEveryReference) {
  build();
  RedEnvelopeManager& m = manager();
  EXPECT_EQ(m.game_object().name(), "RedEnvelopeManager");
  EXPECT_EQ(m.game_object().components().size(), 1u) << "a newer manager destroys this object only";
  // The references are split into lists by field type, because a braced list in a range-based for
  // must deduce a single element type. A new reference goes into the list of its own type.
  for (const auto* ref : {&m.RedEnvelope, &m.mask, &m.getCash, &m.getAD, &m.haveOne, &m.haveOpen,
                          &m.haveOpenCloseBtn, &m.cashTips, &m.waitOpen, &m.cashRecordBtn, &m.waitOpenClose,
                          &m.getPacketEffectObj, &m.fillInfo, &m.SubInfo, &m.cashRecord})
    EXPECT_TRUE(*ref);
  for (const auto* ref : {&m.cashNum, &m.currRedNum, &m.allRedNum, &m.haveOpenCashTips, &m.haveOpenTitle,
                          &m.haveOpenGetCashTitle, &m.cashNoEnoughTips, &m.waitOpenDesc,
                          &m.getPacketEffectText, &m.fillInfoCashTips, &m.acountText, &m.idText, &m.recordID,
                          &m.recordDate, &m.recordCashNum, &m.recordInfoCashLimitTips})
    EXPECT_TRUE(*ref);
  EXPECT_TRUE(m.haveOpenGetCashImg && m.getPacketEffectImgBg && m.waitOpenClickButton);
  EXPECT_TRUE(m.nameInput && m.acountInput && m.phoneInput);
  ASSERT_TRUE(m.getAD);
  EXPECT_NE(scene.find("Canvas/TopBand/RedEnvelope/GetCash/GetAD/Icon"), nullptr);
  // front() on an empty list is undefined, so the test has to stop here when there are no
  // children.
  ASSERT_FALSE(m.cashTips->transform().children().empty());
  EXPECT_EQ(m.cashTips->transform().children().front()->game_object().name(), "CashTipsAnim");
}

TEST_F(RedEnvelopeSceneTest, EveryButtonButTheOpenButtonIsBoundByTheScene) {
  build();
  int buttons = 0;
  // Each root is searched with its descendants. If one window were moved inside another listed
  // here, its buttons would be counted twice and the total below would change.
  for (engine::GameObject* root :
       {manager().RedEnvelope.get(), manager().waitOpen.get(), manager().haveOpen.get(),
        manager().cashTips.get(), manager().fillInfo.get(), manager().SubInfo.get(),
        manager().cashRecord.get()})
    for (engine::Button* button : root->get_components_in_children<engine::Button>(true)) {
      if (button == manager().waitOpenClickButton.get()) continue;
      EXPECT_GT(button->on_click().size(), 0u) << button->game_object().name();
      ++buttons;
    }
  // The exact total guards against a loop that finds nothing and passes. Adding or removing a
  // button in these windows means changing it.
  EXPECT_EQ(buttons, 11);
}

// The scene fixture already derives from the gtest Test class, so only the parameter interface is
// added; TestWithParam would bring in a second Test base.
class RedEnvelopeLayoutTest : public RedEnvelopeSceneTest,
                              public ::testing::WithParamInterface<glm::ivec2> {};

// The corner, its companion and the stop button mirrored to it keep clear of every other control
// of the game screen, whatever the screen's shape.
TEST_P(RedEnvelopeLayoutTest, TheCornerOverlapsNothingOnTheGameScreen) {
  const glm::ivec2 screen = GetParam();
  // Set before the build, so the scene is assembled and runs its first frame at the size under
  // test.
  engine::Screen::set_size(screen);
  GameScene& built = build();
  tick();  // RedPacketFix places the button on its first frame
  // Switched on by hand so that the check covers all of them showing together, whatever the game
  // state would show at launch.
  for (auto* shown : {&manager().RedEnvelope, &manager().getCash, &manager().getAD, &manager().cashRecordBtn})
    (*shown)->set_active(true);
  built.uiManager.showRedOther();
  PaoMaDengManager::Instance->obj->set_active(true);
  PhoneWheel::PhoneWheelManager::Instance->WheelBtn->game_object().set_active(true);
  // The order matters for the first two entries: the glow and the button are taken by index 0 and
  // 1 below.
  const std::vector<std::string> corner{"Canvas/TopBand/RedOther", "Canvas/TopBand/RedEnvelope/GetCash",
                                        "Canvas/TopBand/RedEnvelope/GetCash/CashNumPlate",
                                        "Canvas/TopBand/RedEnvelope/GetCash/CashRecordBtn",
                                        "Canvas/TopBand/RedEnvelope/GetCash/GetAD"};
  const std::vector<std::string> others{
      "Canvas/TopBand/StopBtn", "Canvas/SoundBtn",         "Canvas/MusicBtn",
      "Canvas/MaxScoreCaption", "Canvas/MaxScore",         "Canvas/ScoreCaption",
      "Canvas/Score",           "Canvas/CanPlayBall",      "Canvas/PlayerLevel",
      "Canvas/PaoMaDeng",       "Canvas/UniversalBallBtn", "Canvas/BoomBallBtn",
      "Canvas/FpsDisplay",      "Canvas/Wheel/WheelBtn"};
  // Rectangles that touch or share up to half a unit do not count as overlapping, which absorbs
  // rounding. With one ending at 100, a neighbour starting at 99.6 passes (99.6 is not below
  // 99.5), while one starting at 99.4 overlaps.
  const auto overlap = [](engine::Rect2D a, engine::Rect2D b) {
    return a.min.x < b.max.x - 0.5f && b.min.x < a.max.x - 0.5f && a.min.y < b.max.y - 0.5f &&
           b.min.y < a.max.y - 0.5f;
  };
  // Five corner parts against fourteen other controls make 70 pairs per screen size.
  for (const std::string& mine : corner)
    for (const std::string& other : others)
      EXPECT_FALSE(overlap(rectOf(mine), rectOf(other)))
          << mine << " over " << other << " on " << screen.x << "x" << screen.y;
  const engine::Rect2D glow = rectOf(corner[0]);
  const engine::Rect2D button = rectOf(corner[1]);
  // Minimum plus maximum is twice the centre: edges 100 and 200 and edges 110 and 190 both give
  // 300. The tolerance of 1 therefore allows the centres to lie half a unit apart.
  EXPECT_NEAR(glow.min.x + glow.max.x, button.min.x + button.max.x, 1.0f)
      << "the glow is centred on the button";
  EXPECT_NEAR(glow.min.y + glow.max.y, button.min.y + button.max.y, 1.0f);
}

// The sizes cover 9:16 at two resolutions, a much taller screen, and a 3:4 screen, on which
// RedPacketFix moves the button.
INSTANTIATE_TEST_SUITE_P(ScreenSizes, RedEnvelopeLayoutTest,
                         ::testing::Values(glm::ivec2(1080, 1920), glm::ivec2(1080, 2340),
                                           glm::ivec2(1536, 2048), glm::ivec2(720, 1280)));

// The manager's markup colours of the balance lines (cream, peach, orange, brown) each get a plate
// they can be read on.
TEST(TextBackingTest, EveryMarkupColourGetsAPlateOfEnoughContrast) {
  const TextBacking backing;
  // The last colour is a bright yellow, checked in addition to the four named above.
  for (const glm::vec3 colour :
       {glm::vec3(0.97f, 0.9f, 0.81f), glm::vec3(0.99f, 0.84f, 0.68f), glm::vec3(0.95f, 0.45f, 0.05f),
        glm::vec3(0.63f, 0.34f, 0.08f), glm::vec3(1.0f, 0.94f, 0.0f)})
    EXPECT_GE(contrastRatio(colour, glm::vec3(backing.plateFor(colour))), 4.5f)
        << colour.r << "," << colour.g << "," << colour.b;
}

}  // namespace
