#pragma once
// The whole game scene for the tests of the player level, themes, restart and special balls: the
// event system that delivers taps to buttons, the ad manager on the debug network (whose videos
// close in the next frame), the outside analytics service that records what reaches it, and
// helpers to put balls on the table, merge them, tap widgets and read the balls in the target slot.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/rigidbody.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_layout.h"
#include "framework/ad/ad_manager.h"
#include "framework/config/settings.h"
#include "game/ball/ball.h"
#include "game/ball/ball_state.h"
#include "game/game_scene_fixture.h"

namespace progress_test {

class ProgressFixture : public game_test::GameSceneFixture {
 protected:
  void SetUp() override {
    GameSceneFixture::SetUp();
    setAdReady(true);
    scene.create("EventSystem").add_component<engine::EventSystem>();
  }
  void TearDown() override {
    KavoGames::Config::Settings::Install(KavoGames::Config::Settings{});
    GameSceneFixture::TearDown();
  }

  /// The debug network answers "ready" or "not ready" to every video request.
  static void setAdReady(bool ready) {
    KavoGames::Config::Settings settings;
    settings.debugAdReady = ready;
    KavoGames::Config::Settings::Install(settings);
  }
  /// Starts the ad manager on the debug network with rewarded videos and native ads.
  static void initAds() {
    KavoGames::ad::AdConfig record;
    record.adID = "debug";
    record.enableReward = true;
    record.enableInterstitial = true;
    record.enableNative = true;
    GameConfig config;
    config.adLoadInterval = 0;
    KavoGames::ad::AdManager::Instance()->InitAd({record}, std::make_shared<const GameConfig>(config));
  }

  /// A ball of `num` lying still on the table at (x, z), listed as a ball in play.
  Ball& placeBall(std::int64_t num, float x, float z) {
    PlayController& play = controller();
    const BallTemplate& prefab = play.balls.at(static_cast<std::size_t>(play.getCurrentNumIndex(num)));
    engine::GameObject& object = *scene.instantiate(prefab.name, &play.parent->transform());
    object.transform().set_position({x, prefab.worldHeight(), z});
    object.get_component<engine::Rigidbody>()->set_freeze(engine::Freeze::Position);
    Ball& ball = *object.get_component<Ball>();
    ball.num = num;
    ball.state = BallState::MOVE;
    play.allBalls.push_back(&ball);
    return ball;
  }
  /// `merges` merges into a 4, as the contact handler makes them, each on a 2 of its own spot
  /// of a grid whose balls never touch.
  void mergeTwos(int merges) {
    for (int i = 0; i < merges; ++i) {
      Ball& survivor = placeBall(2, -2.5f + static_cast<float>(placed_ % 6), static_cast<float>(placed_ / 6));
      ++placed_;
      controller().updatePassiveObj(survivor.game_object(), 4);
      tick();
    }
  }

  /// Runs frames for about `seconds`.
  void run(double seconds) { tick(static_cast<int>(seconds / game_test::kFrame + 0.5)); }

  /// The live balls in the target slot.
  [[nodiscard]] std::vector<Ball*> targetBalls() {
    std::vector<Ball*> found;
    for (Ball* ball : controller().targetPlace->get_components_in_children<Ball>(true))
      if (!ball->game_object().destroying()) found.push_back(ball);
    return found;
  }
  /// The live balls on the table, listed or not.
  [[nodiscard]] std::vector<Ball*> tableBalls() {
    std::vector<Ball*> found;
    for (Ball* ball : controller().parent->get_components_in_children<Ball>(true))
      if (!ball->game_object().destroying()) found.push_back(ball);
    return found;
  }
  [[nodiscard]] Ball* waitingBall() {
    engine::GameObject* waiting = controller().currentBall.get();
    return waiting ? waiting->get_component<Ball>() : nullptr;
  }

 private:
  int placed_ = 0;
};

}  // namespace progress_test
