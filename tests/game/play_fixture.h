#pragma once
// A small game scene for the play controller's tests: eleven plain ball templates (a sphere with a
// rigid body, a collider, a two-slot mesh renderer and a Ball), the special and target balls, the
// scene references, the managers (labels, effects, sounds) and a main camera.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ball/ball.h"
#include "game/ball/ball_ladder.h"
#include "game/effects/effect_controller.h"
#include "game/redpacket/red_packet_check.h"
#include "game/scene_fixture.h"
#include "game/screens/text_manager.h"
#include "game/screens/ui_manager.h"
#include "support/log_capture.h"

namespace play_test {

using game_test::kFrame;

/// Template i: scale 0.5 + 0.1 i, height 0.5 + 0.05 i, mass 1 + i.
inline BallTemplate ballTemplate(int i) {
  const float f = static_cast<float>(i);
  return BallTemplate{"ball" + std::to_string(i), glm::vec3(0.5f + 0.1f * f),
                      glm::vec3(0.0f, 0.5f + 0.05f * f, 0.0f), 1.0f + f};
}

inline engine::Material material(std::string name) {
  engine::Material m;
  m.name = std::move(name);
  return m;
}

class PlayFixture : public game_test::SceneFixture {
 protected:
  PlayFixture() : SceneFixture(7) {}

  void SetUp() override {
    SceneFixture::SetUp();
    for (int i = 0; i < ladder::kTemplateCount; ++i) addBallTemplate(ballTemplate(i).name, true);
    addBallTemplate("universal", true);
    addBallTemplate("boom", true);
    addBallTemplate("target", false);

    engine::GameObject& managers = scene.create("Managers");
    labels = &managers.add_component<TextManager>();
    add_label_template(scene);
    engine::GameObject& combo = scene.create("Combo");
    labels->combo = &combo;
    labels->comboNum = &scene.create("ComboNum", &combo.transform()).add_component<engine::Image>();
    for (std::size_t n = 0; n < labels->Images.size(); ++n) labels->Images[n] = std::to_string(n);
    combo.set_active(false);
    effects = &managers.add_component<EffectController>();
    add_effect_templates(scene);
    audio = &managers.add_component<AudioManager>();
    audio->setAudio(sounds);
    ui = &managers.add_component<UIManager>();
    engine::GameObject& losePanel = scene.create("LosePanel");
    losePanel.set_active(false);
    ui->losePanel = &losePanel;

    engine::GameObject& camera = scene.create("Main Camera");
    camera.set_tag("MainCamera");
    camera.add_component<engine::Camera>();
    camera.transform().set_position(glm::vec3(0.0f, 10.0f, -10.0f));
  }

  /// The play controller with every scene reference set, as the scene assembly leaves it.
  PlayController& makeController() {
    engine::GameObject& object = scene.create("PlayController");
    controller = &object.add_component<PlayController>();
    for (int i = 0; i < ladder::kTemplateCount; ++i) controller->balls.push_back(ballTemplate(i));
    for (int m = 0; m < ladder::kMaterialPairCount; ++m)
      controller->Materials.push_back(material("m" + std::to_string(m)));
    controller->parent = &scene.create("Balls");
    birth = &scene.create("BirthPlace");
    birth->transform().set_position(glm::vec3(0.0f, 0.5f, -4.0f));
    controller->birthPlace = birth;
    controller->universalBallPrb =
        BallTemplate{"universal", glm::vec3(0.6f), glm::vec3(0.0f, 0.55f, 0.0f), 1.0f};
    controller->boomBallPrb = BallTemplate{"boom", glm::vec3(0.6f), glm::vec3(0.0f, 0.55f, 0.0f), 1.0f};
    engine::GameObject& slot = scene.create("TargetPlace");
    slot.transform().set_position(glm::vec3(0.0f, 0.0f, 8.0f));
    controller->targetPlace = &slot;
    controller->targetBallPrb = BallTemplate{"target", glm::vec3(1.2f), glm::vec3(0.0f, 1.0f, 0.0f), 1.0f};
    controller->ballNumText = &scene.create("BallNum").add_component<engine::Text>();
    controller->canPlayBallObj = &scene.create("CanPlayBall");
    controller->scoreText = &scene.create("Score").add_component<engine::Text>();
    controller->maxScoreText = &scene.create("MaxScore").add_component<engine::Text>();
    controller->tableTransform = &scene.create("Table");
    controller->winLeft = &scene.create("WinLeft");
    controller->winRight = &scene.create("WinRight");
    return *controller;
  }

  PlayController& playController() override { return controller ? *controller : makeController(); }

  /// A ball of `num` lying still on the table at `at`, listed and labelled as a restored ball is.
  Ball& placeBall(std::int64_t num, glm::vec3 at) {
    const BallTemplate& prefab =
        num == 0   ? controller->universalBallPrb
        : num == 1 ? controller->boomBallPrb
                   : controller->balls.at(static_cast<std::size_t>(controller->getCurrentNumIndex(num)));
    engine::GameObject& object = *scene.instantiate(prefab.name, &controller->parent->transform());
    object.transform().set_position(at);
    object.transform().set_local_scale(prefab.localScale);
    object.get_component<engine::Rigidbody>()->set_freeze(engine::Freeze::Position);
    Ball& ball = *object.get_component<Ball>();
    ball.num = num;
    ball.state = num == 0 ? BallState::UNIVERSAL : num == 1 ? BallState::BOOM : BallState::MOVE;
    controller->allBalls.push_back(&ball);
    if (num > 1) labels->generateText(num, object);
    return ball;
  }

  /// What the contact handler does when `absorbed` touches the equal `survivor`.
  void merge(Ball& absorbed, Ball& survivor) {
    absorbed.Merge();
    controller->updatePassiveObj(survivor.game_object(), survivor.num * 2);
  }

  template <class Calls>
  [[nodiscard]] int count(const Calls& calls, const std::string& call) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
  }
  /// The live copies of an effect ("merge", "complete", "fire", "win", "boom", "combo"), oldest first.
  [[nodiscard]] std::vector<engine::GameObject*> effectCopies(const std::string& effect) const {
    const std::map<std::string, std::string> templates{
        {"merge", effects->mergePart}, {"complete", effects->completePart}, {"fire", effects->firePart},
        {"win", effects->winPart},     {"boom", effects->boomPart},         {"combo", effects->comboPart}};
    return liveObjectsNamed(templates.at(effect));
  }
  [[nodiscard]] int effectCount(const std::string& effect) const {
    return static_cast<int>(effectCopies(effect).size());
  }
  [[nodiscard]] glm::vec3 lastEffectPosition(const std::string& effect) const {
    const auto copies = effectCopies(effect);
    return copies.empty() ? glm::vec3(-999.0f) : copies.back()->transform().position();
  }
  /// The combo number whose picture the banner shows (the fixture names picture n "n").
  [[nodiscard]] int comboPicture() const { return std::stoi(labels->comboNum->picture()); }
  /// The text on `ball`'s label; "" when it has none.
  [[nodiscard]] std::string labelText(const engine::GameObject& ball) const {
    const engine::Text* text = labels->labelTextOf(ball);
    return text ? text->text() : "";
  }
  /// The events named `name` that reached the outside analytics service, oldest first.
  [[nodiscard]] std::vector<KavoGames::Tracking::TrackedEvent> events(const std::string& name) const {
    return analytics->events(name);
  }
  /// Turns the milestone events on (they are off in the default configuration).
  static void openMilestones() {
    GameConfig config;
    config.OpenMLP = true;
    KavoGames::Config::ConfigManager<GameConfig>::Instance().SetConfig(config);
  }

  PlayController* controller = nullptr;
  engine::GameObject* birth = nullptr;
  TextManager* labels = nullptr;
  EffectController* effects = nullptr;
  AudioManager* audio = nullptr;
  UIManager* ui = nullptr;
  /// The play field's asks for a red packet so far.
  [[nodiscard]] int redPacketChecks() const {
    int asked = 0;
    for (const std::string& line : log.lines(engine::LogType::Message)) asked += line == kRedPacketCheckLine;
    return asked;
  }
  test_support::LogCapture log;

 private:
  void addBallTemplate(const std::string& name, bool body) {
    scene.templates().add(name, [name, body](engine::Scene& s) -> engine::GameObject& {
      engine::GameObject& object = s.create(name);
      object.set_tag("Player");
      if (body) {
        object.add_component<engine::Rigidbody>(1.0f);
        object.add_component<engine::SphereCollider>(0.5f);
      }
      object.add_component<engine::MeshRenderer>(nullptr,
                                                 std::vector<engine::Material>{material("a"), material("b")});
      object.add_component<Ball>();
      return object;
    });
  }
};

}  // namespace play_test
