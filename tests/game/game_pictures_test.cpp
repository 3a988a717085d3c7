// Every picture the assembled game names (interface images, world sprites, ball and table skins,
// backgrounds, combo pictures and the sound switches' off icons) exists in the resources.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/game_scene_fixture.h"
#include "game/screens/text_manager.h"

namespace {

using game_test::GameSceneFixture;

// Gathers picture names into a set, so a picture used by many objects is looked up once.
class GamePicturesTest : public GameSceneFixture {
 protected:
  void addMaterials(const std::vector<engine::Material>& looks) {
    for (const engine::Material& look : looks) add(look.texture);
  }
  void add(const std::string& picture) {
    // An empty name means that no picture is set, so there is nothing to look up.
    if (!picture.empty()) named_.insert(picture);
  }
  // The pictures every object of the scene shows now, active or not.
  void collectScene() {
    for (const auto& object : scene.objects()) {
      if (const auto* image = object->get_component<engine::Image>()) add(image->picture());
      if (const auto* sprite = object->get_component<engine::SpriteRenderer>()) add(sprite->picture);
      if (const auto* mesh = object->get_component<engine::MeshRenderer>()) addMaterials(mesh->materials());
    }
  }
  std::set<std::string> named_;
};

TEST_F(GamePicturesTest, EveryPictureTheGameNamesIsInTheResources) {
  build();
  tick();
  PlayController& play = controller();
  // Copies are made so that the skins of the special balls are in the scene when it is collected.
  for (const char* special : {"UniversalBall", "BoomBall"}) ASSERT_NE(scene.instantiate(special), nullptr) << special;
  collectScene();
  // A click turns each switch to its off icon, which only the second collection can see. The set
  // keeps the icons gathered before.
  for (const char* button : {"Canvas/SoundBtn", "Canvas/MusicBtn"})
    named(button).get_component<engine::Button>()->click();
  collectScene();
  // These lists also name looks that no object wears at the moment, so the scene alone would not
  // give them.
  addMaterials(play.Materials);
  addMaterials(play.tableMaterials);
  for (const std::string& background : play.bgImages) add(background);
  if (TextManager* labels = TextManager::Instance.get())
    for (const std::string& combo : labels->Images) add(combo);

  // Guards the collecting itself: a picture that was never gathered would otherwise go unchecked
  // and the loop below would still pass.
  for (const char* expected : {"UI/Game/hand", "UI/Game/aim", "UI/Game/ball_universal", "UI/Game/ball_boom",
                               "UI/Game/sound_off", "UI/Game/music_off", "UI/Game/test_card", "UI/Game/video",
                               "UI/Game/star", "UI/Game/bomb"})
    EXPECT_TRUE(named_.contains(expected)) << expected << " is not named by the game any more";
  for (const std::string& picture : named_) EXPECT_TRUE(resources.find_picture(picture)) << picture;
}

}  // namespace
