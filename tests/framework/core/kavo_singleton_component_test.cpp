/*
 * Follows a scene-bound singleton from creation to quit: Bank::Instance() finds a Bank already in
 * the scene or creates a named object for it, then keeps returning the recorded one. The fixture
 * gives each test a new clock and scene, while the quit mark is state shared by the process and
 * has to be cleared between tests. The last test leaves the fixture out, so that no scene exists.
 */
#include "framework/core/kavo_singleton_component.h"

#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "framework/core/application_quit.h"
#include "support/log_capture.h"

namespace {

class Bank : public kavo::SingletonComponent<Bank> {
 public:
  int awakenings = 0;

 protected:
  void on_instance_awake() override { ++awakenings; }
};

const std::string kTooMany =
    "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopening the "
    "scene might fix it.";

class KavoSingletonComponentTest : public ::testing::Test {
 protected:
  // Without this, the mark set by the quit test would make Bank::Instance() return null in the
  // tests after it.
  void TearDown() override { kavo::clear_application_quit(); }

  test_support::LogCapture log_;
  engine::FrameClock clock_;
  // Built on clock_, which therefore has to be declared first and is destroyed after the scene.
  engine::Scene scene_{clock_};
};

TEST_F(KavoSingletonComponentTest, CreatesANamedObjectThatSurvivesSceneChanges) {
  Bank* bank = Bank::Instance();
  ASSERT_NE(bank, nullptr);
  EXPECT_EQ(bank->game_object().name(), "(singleton) Bank");
  EXPECT_EQ(Bank::Instance(), bank) << "the second call must return the recorded instance";
  scene_.change_scene();
  scene_.tick(0.02, 0.02);
  EXPECT_EQ(scene_.find("(singleton) Bank"), &bank->game_object());
  EXPECT_EQ(Bank::Instance(), bank);
  EXPECT_TRUE(log_.lines(engine::LogType::Error).empty());
  EXPECT_TRUE(log_.lines(engine::LogType::Warning).empty());
}

TEST_F(KavoSingletonComponentTest, FindsTheOneAlreadyInTheScene) {
  Bank& placed = scene_.create("Vault").add_component<Bank>();
  EXPECT_EQ(Bank::Instance(), &placed);
  EXPECT_EQ(scene_.objects().size(), 1u) << "no object may be created when one is found";
}

TEST_F(KavoSingletonComponentTest, MoreThanOneFoundLogsTheErrorAndReturnsTheFirst) {
  Bank& first = scene_.create("A").add_component<Bank>();
  scene_.create("B").add_component<Bank>();
  // Nothing is recorded until this call, which is why neither Bank destroyed itself when it was
  // added.
  EXPECT_EQ(Bank::Instance(), &first);
  EXPECT_EQ(log_.lines(engine::LogType::Error), std::vector<std::string>{kTooMany});
}

TEST_F(KavoSingletonComponentTest, ASecondOneDestroysItselfOnceOneIsRecorded) {
  Bank* bank = Bank::Instance();
  engine::GameObject& other = scene_.create("Other");
  other.add_component<Bank>();
  scene_.tick(0.02, 0.02);
  EXPECT_EQ(other.get_component<Bank>(), nullptr);
  EXPECT_EQ(Bank::Instance(), bank);
  // awakenings belongs to one object, so 1 means the recorded Bank ran its hook once and the
  // duplicate's arrival did not run it again.
  EXPECT_EQ(bank->awakenings, 1);
}

TEST_F(KavoSingletonComponentTest, AfterApplicationQuitReturnsNullWithTheWarning) {
  kavo::mark_application_quit();
  EXPECT_EQ(Bank::Instance(), nullptr);
  EXPECT_TRUE(scene_.objects().empty()) << "nothing may be created after quit";
  EXPECT_EQ(log_.lines(engine::LogType::Warning),
            std::vector<std::string>{"[Singleton] Instance 'Bank' already destroyed on application quit. "
                                     "Won't create again - returning null."});
}

TEST_F(KavoSingletonComponentTest, DestroyingTheInstanceLetsTheNextCallMakeAFreshOne) {
  Bank* bank = Bank::Instance();
  scene_.destroy(bank->game_object());
  scene_.tick(0.02, 0.02);
  Bank* fresh = Bank::Instance();
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->game_object().name(), "(singleton) Bank");
  // One object, not two: the old one is gone by the time the fresh one is counted.
  EXPECT_EQ(scene_.objects().size(), 1u);
}

TEST(KavoSingletonComponentNoSceneTest, WithoutASceneReturnsNullWithAnError) {
  test_support::LogCapture log;
  EXPECT_EQ(Bank::Instance(), nullptr);
  EXPECT_EQ(log.lines(engine::LogType::Error).size(), 1u);
}

}  // namespace
