/*
 * Checks how kavo::GlobalComponent builds its instance from a scene template. Three empty
 * components stand for the three outcomes: LanguageTable has a working template, Unregistered has
 * none, and Hollow has one whose object lacks the component. The fixture registers the templates
 * on its scene before a test body first calls GetInstance, which looks them up by class name.
 */
#include "framework/core/kavo_global_component.h"

#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "support/log_capture.h"

namespace {

class LanguageTable : public kavo::GlobalComponent<LanguageTable> {};
class Unregistered : public kavo::GlobalComponent<Unregistered> {};
class Hollow : public kavo::GlobalComponent<Hollow> {};

class GlobalComponentTest : public ::testing::Test {
 protected:
  GlobalComponentTest() {
    scene_.templates().add("LanguageTable", [](engine::Scene& scene) -> engine::GameObject& {
      engine::GameObject& object = scene.create("LanguageTable");
      object.add_component<LanguageTable>();
      return object;
    });
    scene_.templates().add(
        "Hollow", [](engine::Scene& scene) -> engine::GameObject& { return scene.create("Hollow"); });
  }

  test_support::LogCapture log_;
  engine::FrameClock clock_;
  engine::Scene scene_{clock_};
};

TEST_F(GlobalComponentTest, InstantiatesTheTemplateUnderGameManagersOnce) {
  LanguageTable* table = LanguageTable::GetInstance();
  ASSERT_NE(table, nullptr);
  engine::Transform* parent = table->transform().parent();
  ASSERT_NE(parent, nullptr);
  EXPECT_EQ(parent->game_object().name(), "GameManagers");
  EXPECT_EQ(LanguageTable::GetInstance(), table);
  scene_.change_scene();
  scene_.tick(0.02, 0.02);
  EXPECT_EQ(LanguageTable::GetInstance(), table) << "GameManagers must survive a scene change";
  // The two objects are GameManagers and the table's own object; a third would mean that a later
  // GetInstance call instantiated the template again.
  EXPECT_EQ(scene_.objects().size(), 2u);
}

TEST_F(GlobalComponentTest, AMissingTemplateOrComponentIsLoggedAndGivesNull) {
  EXPECT_EQ(Unregistered::GetInstance(), nullptr);
  EXPECT_EQ(Hollow::GetInstance(), nullptr);
  const auto errors = log_.lines(engine::LogType::Error);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("'Unregistered'"), std::string::npos);
  EXPECT_NE(errors[1].find("'Hollow'"), std::string::npos);
  // Destruction may wait for the end of a frame, so one tick passes before the lookup.
  scene_.tick(0.02, 0.02);
  EXPECT_EQ(scene_.find("Hollow"), nullptr) << "the useless copy must be destroyed";
}

}  // namespace
