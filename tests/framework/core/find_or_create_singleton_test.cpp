/*
 * Checks how the two singleton bases find, create and drop their one instance in a scene.
 * Instance() gives the recorded component, or else creates an object named after the type; a
 * duplicate destroys itself, and a failure gives null with a warning and an error in the log. The
 * scene is ticked before the results of a destruction or a scene change are checked.
 */
#include "framework/core/find_or_create_singleton.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/scene/scene.h"
#include "framework/core/kavogames_singleton_component.h"
#include "framework/core/phonewheel_singleton_component.h"
#include "support/log_capture.h"

namespace {

// Counts the hook calls, so that a test can tell whether a duplicate set off a hook meant for the
// recorded instance.
class Ads : public KavoGames::Singleton::SingletonComponent<Ads> {
 public:
  int awakenings = 0;
  int destructions = 0;

 protected:
  void on_instance_awake() override { ++awakenings; }
  void on_instance_destroy() override { ++destructions; }
};

class Wheel : public PhoneWheel::Singleton::SingletonComponent<Wheel> {};

class Broken : public KavoGames::Singleton::SingletonComponent<Broken> {
 public:
  Broken() { throw std::runtime_error("cannot make Broken"); }
};

class FindOrCreateSingletonTest : public ::testing::Test {
 protected:
  // Members are built in this order and destroyed in reverse: the log capture spans the life of
  // the scene, and the clock outlives the scene that was given it.
  test_support::LogCapture log_;
  engine::FrameClock clock_;
  engine::Scene scene_{clock_};
};

TEST_F(FindOrCreateSingletonTest, CreatesAnObjectNamedAfterTheTypeWithTheLogLine) {
  Ads* ads = Ads::Instance();
  ASSERT_NE(ads, nullptr);
  EXPECT_EQ(ads->game_object().name(), "Ads");
  EXPECT_EQ(log_.lines(engine::LogType::Message), std::vector<std::string>{"Create singleton object: Ads"});
  EXPECT_EQ(Ads::Instance(), ads);
  EXPECT_EQ(log_.lines(engine::LogType::Message).size(), 1u) << "a recorded instance is not created again";
  scene_.change_scene();
  scene_.tick(0.02, 0.02);
  EXPECT_EQ(Ads::Instance(), ads) << "the object must survive a scene change";
}

TEST_F(FindOrCreateSingletonTest, APlacedOneRecordsItselfAndASecondDestroysItself) {
  Ads& placed = scene_.create("Managers").add_component<Ads>();
  engine::GameObject& other = scene_.create("Other");
  Ads& second = other.add_component<Ads>();
  // `second` is read before the tick, since the tick removes the duplicate and the reference must
  // not be used afterwards.
  EXPECT_EQ(second.awakenings, 0) << "a duplicate must not get the instance hook";
  EXPECT_EQ(Ads::Instance(), &placed);
  EXPECT_TRUE(log_.lines(engine::LogType::Message).empty());
  scene_.tick(0.02, 0.02);
  EXPECT_EQ(other.get_component<Ads>(), nullptr);
  EXPECT_EQ(placed.awakenings, 1);
  EXPECT_EQ(placed.destructions, 0) << "the duplicate's destruction must not run the instance's hook";
  EXPECT_EQ(Ads::Instance(), &placed);
}

TEST_F(FindOrCreateSingletonTest, PhoneWheelVariantReportsWhetherItIsInstantiated) {
  EXPECT_FALSE(Wheel::IsInstantiated());
  Wheel* wheel = Wheel::CreateInstance();
  ASSERT_NE(wheel, nullptr);
  EXPECT_EQ(wheel->game_object().name(), "Wheel");
  EXPECT_TRUE(Wheel::IsInstantiated());
  EXPECT_EQ(Wheel::Instance(), wheel);
  // Destroying the component must clear the recorded instance too, or IsInstantiated() would stay
  // true for a component that is gone.
  scene_.destroy(*wheel);
  scene_.tick(0.02, 0.02);
  EXPECT_FALSE(Wheel::IsInstantiated());
}

TEST_F(FindOrCreateSingletonTest, ATypeThatCannotBeMadeLogsBothLinesAndLeavesNoObject) {
  // The constructor's exception must not reach the caller: it is logged once, Instance() gives
  // null, and after a tick no object made for the component is left in the scene.
  EXPECT_EQ(Broken::Instance(), nullptr);
  EXPECT_EQ(log_.lines(engine::LogType::Warning),
            std::vector<std::string>{"Can't find singleton object: Broken"});
  EXPECT_EQ(log_.lines(engine::LogType::Error),
            std::vector<std::string>{"Can't create singleton object: Broken"});
  EXPECT_EQ(log_.lines(engine::LogType::Exception).size(), 1u);
  scene_.tick(0.02, 0.02);
  EXPECT_TRUE(scene_.objects().empty());
}

// A plain TEST without the fixture, so this test makes no scene in which the object could be
// created.
TEST(FindOrCreateSingletonNoSceneTest, WithoutASceneLogsBothLines) {
  test_support::LogCapture log;
  EXPECT_EQ(Wheel::Instance(), nullptr);
  EXPECT_EQ(log.lines(engine::LogType::Warning),
            std::vector<std::string>{"Can't find singleton object: Wheel"});
  EXPECT_EQ(log.lines(engine::LogType::Error),
            std::vector<std::string>{"Can't create singleton object: Wheel"});
}

}  // namespace
