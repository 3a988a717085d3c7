#include "phonewheel/phone_wheel_manager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "engine/prefs/prefs.h"
#include "engine/scene/scene.h"
#include "engine/time/frame_clock.h"
#include "engine/time/wall_clock.h"

namespace {

using PhoneWheel::PhoneWheelManager;
using std::chrono::hours;

class PhoneWheelTaskTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Prefs::install(&prefs);
    engine::WallClock::install(wall);
    PhoneWheelManager::AdTaskCount = 0;
    PhoneWheelManager::RedTaskCount = 0;
  }
  void TearDown() override {
    engine::WallClock::install(nullptr);
    engine::Prefs::install(nullptr);
  }

  engine::Prefs prefs;
  std::shared_ptr<engine::FixedWallClock> wall = std::make_shared<engine::FixedWallClock>(
      std::chrono::sys_days{std::chrono::year{2026} / 3 / 14} + hours{2}, 8 * 3600);
};

TEST_F(PhoneWheelTaskTest, EachCountIsStoredWithItsTime) {
  PhoneWheelManager::ADTask();
  wall->advance(hours(1));
  PhoneWheelManager::RedTask();
  PhoneWheelManager::RedTask();
  EXPECT_EQ(prefs.get_int("AdTaskCount"), 1);
  EXPECT_EQ(prefs.get_string("AdTaskTime"), "2026-03-14 10:00:00");
  EXPECT_EQ(prefs.get_int("RedTaskCount"), 2);
  EXPECT_EQ(prefs.get_string("RedTaskTime"), "2026-03-14 11:00:00");
}

TEST_F(PhoneWheelTaskTest, CountsSurviveTheSameLocalDayOnly) {
  struct Case {
    const char* storedTime;
    int expected;
  };
  for (const Case c : {Case{"2026-03-14 00:00:01", 2}, Case{"2026-03-13 23:59:59", 0}, Case{"garbage", 0}}) {
    prefs.set_int("AdTaskCount", 2);
    prefs.set_string("AdTaskTime", c.storedTime);
    PhoneWheelManager::InitTaskTime();
    EXPECT_EQ(PhoneWheelManager::AdTaskCount, c.expected) << c.storedTime;
    EXPECT_EQ(prefs.get_int("AdTaskCount"), c.expected) << c.storedTime;
  }
}

TEST_F(PhoneWheelTaskTest, NoStoredTimeMeansToday) {
  prefs.set_int("RedTaskCount", 4);
  PhoneWheelManager::InitTaskTime();
  EXPECT_EQ(PhoneWheelManager::RedTaskCount, 4);
  EXPECT_EQ(PhoneWheelManager::RedTaskTime, "2026-03-14 10:00:00");
}

TEST_F(PhoneWheelTaskTest, InitRecordsThePlayerAndTheServer) {
  engine::FrameClock clock;
  engine::Scene scene(clock);
  auto& wheel = scene.create("PhoneWheelManager").add_component<PhoneWheelManager>();
  const std::int64_t beyond32Bits = std::int64_t{1} << 40;
  wheel.Init(beyond32Bits, "http://127.0.0.1:18620/rp");
  EXPECT_EQ(wheel.userID, beyond32Bits);
  EXPECT_EQ(wheel.url, "http://127.0.0.1:18620/rp");
}

}  // namespace
