/*
 * Checks the splash shown when the application returns to the foreground. The host reports the
 * return, possibly on its own thread; the listener checks and stores the time there, and the
 * splash itself waits for the next frame of the main loop. The fixture's clock moves only when a
 * test advances it.
 */
#include "framework/ad/reenter_ad.h"

#include <atomic>
#include <thread>

#include "ad_fixture.h"
#include "platform/android/host_classes.h"

namespace {

using namespace ad_test;
using std::chrono::minutes;

class ReenterAdTest : public AdFixture {
 protected:
  void SetUp() override {
    AdFixture::SetUp();
    init({probeRecord("A", {.splash = true})}, GameConfig{});  // re-entry ads are on by default
    // InitAd has just shown its own splash, which must not be counted as one for a return.
    ProbeJournal::calls.clear();
  }
  /// The listener the host was given.
  static platform::ApplicationStateListener& listener() { return *KavoGames::ad::ReenterAd::Instance()->StateListener; }
  /// The host brings the application back; returns whether a splash was shown on the main thread.
  bool comeBack() {
    listener().onForeground();
    // Cleared after the report and before the frame, so a splash shown directly inside
    // onForeground would not count.
    ProbeJournal::calls.clear();
    scene.tick(0.01, 0.01);
    return count("A:showSplash") == 1;
  }
};

TEST_F(ReenterAdTest, TheListenerIsGivenToTheHost) {
  ASSERT_TRUE(KavoGames::ad::ReenterAd::IsInstantiated());
  const std::vector<platform::desktop::HostCall> calls = host->calls_of(platform::host::kMyApplication);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].method, "setStateListener");
  EXPECT_EQ(calls[0].args.at(0).as_proxy().get(), &listener());
}

TEST_F(ReenterAdTest, ASplashAtMostOncePerReenterAdTimeMinutes) {
  EXPECT_TRUE(comeBack()) << "the first return always shows the splash";
  const std::string first = prefs.get_string("Reenter_Ad_Time");
  // The fixture's clock stands at 09:00 UTC with an offset of 8 hours, hence 17:00.
  EXPECT_EQ(first, "2026-03-14 17:00:00") << "stored as local date and time";
  wall->advance(minutes(2));
  EXPECT_FALSE(comeBack()) << "2 minutes after the last splash";
  EXPECT_EQ(prefs.get_string("Reenter_Ad_Time"), first) << "a return without splash keeps the time";
  // The refused return at minute 2 did not restart the wait. Minute 3 therefore shows a splash,
  // and minute 5 is only 2 minutes after that one.
  wall->advance(minutes(1));
  EXPECT_TRUE(comeBack()) << "3 minutes after the last splash";
  wall->advance(minutes(2));
  EXPECT_FALSE(comeBack()) << "the 3 minutes restart from the splash";
}

TEST_F(ReenterAdTest, AReturnReportedOnAHostThreadShowsTheSplashOnTheMainThread) {
  std::thread hostThread([] { listener().onForeground(); });
  // Joined before the checks, because the journal has no lock.
  hostThread.join();
  EXPECT_FALSE(prefs.get_string("Reenter_Ad_Time").empty()) << "the time is stored on the host's thread";
  EXPECT_EQ(count("A:showSplash"), 0u) << "the splash waits for the main thread";
  scene.tick(0.01, 0.01);
  EXPECT_EQ(count("A:showSplash"), 1u);
}

// The host's own thread reports returns while frames run: the thread sanitizer build checks this.
TEST_F(ReenterAdTest, ReturnsReportedWhileTheMainLoopRunsShowOneSplash) {
  std::atomic<bool> switched{false};
  std::thread focus([this, &switched] {
    for (int i = 0; i < 40; ++i) {
      host->application_focus(false);
      host->application_focus(true);
    }
    switched = true;
  });
  // Runs until the host thread has finished and a splash was seen; the frame limit keeps a missing
  // splash from hanging the test.
  for (int frame = 0; frame < 200000 && (!switched || count("A:showSplash") == 0); ++frame) scene.tick(0.01, 0.01);
  focus.join();
  // The bridge shares ownership of the host, so it must let go first or the reset below would not
  // destroy it.
  platform::AndroidBridge::install(nullptr);
  host.reset();  // finishes the returns still queued on the host thread
  // Runs what the last returns may have queued, so a second splash would still be counted.
  scene.tick(0.01, 0.01);
  EXPECT_EQ(count("A:showSplash"), 1u) << "the clock stands still, so only the first return shows one";
}

TEST_F(ReenterAdTest, AnUnreadableStoredTimeCountsAsNone) {
  prefs.set_string("Reenter_Ad_Time", "yesterday-ish");
  EXPECT_TRUE(comeBack());
}

}  // namespace
