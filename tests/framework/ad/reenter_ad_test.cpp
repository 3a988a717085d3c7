#include "framework/ad/reenter_ad.h"

#include <thread>

#include "ad_fixture.h"

namespace {

using namespace ad_test;
using std::chrono::minutes;

class ReenterAdTest : public AdFixture {
 protected:
  void SetUp() override {
    AdFixture::SetUp();
    init({probeRecord("A", {.splash = true})}, GameConfig{});  // re-entry ads are on by default
    ProbeJournal::calls.clear();
  }
  /// The host brings the application back; returns whether a splash was shown on the main thread.
  bool comeBack() {
    host->foreground();
    ProbeJournal::calls.clear();
    scene.tick(0.01, 0.01);
    return count("A:showSplash") == 1;
  }
};

TEST_F(ReenterAdTest, ASplashAtMostOncePerReenterAdTimeMinutes) {
  ASSERT_TRUE(KavoGames::ad::ReenterAd::IsInstantiated());
  EXPECT_TRUE(comeBack()) << "the first return always shows the splash";
  const std::string first = prefs.get_string("Reenter_Ad_Time");
  EXPECT_EQ(first, "2026-03-14 17:00:00") << "stored as local date and time";
  wall->advance(minutes(2));
  EXPECT_FALSE(comeBack()) << "2 minutes after the last splash";
  EXPECT_EQ(prefs.get_string("Reenter_Ad_Time"), first) << "a return without splash keeps the time";
  wall->advance(minutes(1));
  EXPECT_TRUE(comeBack()) << "3 minutes after the last splash";
  wall->advance(minutes(2));
  EXPECT_FALSE(comeBack()) << "the 3 minutes restart from the splash";
}

TEST_F(ReenterAdTest, AReturnReportedOnAHostThreadShowsTheSplashOnTheMainThread) {
  std::thread hostThread([this] { host->foreground(); });
  hostThread.join();
  EXPECT_FALSE(prefs.get_string("Reenter_Ad_Time").empty()) << "the time is stored on the host's thread";
  EXPECT_EQ(count("A:showSplash"), 0u) << "the splash waits for the main thread";
  scene.tick(0.01, 0.01);
  EXPECT_EQ(count("A:showSplash"), 1u);
}

TEST_F(ReenterAdTest, AnUnreadableStoredTimeCountsAsNone) {
  prefs.set_string("Reenter_Ad_Time", "yesterday-ish");
  EXPECT_TRUE(comeBack());
}

}  // namespace
