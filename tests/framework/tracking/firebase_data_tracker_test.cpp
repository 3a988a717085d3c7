/*
 * Checks the calls the Firebase tracker makes on its host plugin: an init, a user property when a
 * user label is stored, and one call for each event, with the parameters passed as JSON text.
 */
#include "framework/tracking/firebase_data_tracker.h"

#include <gtest/gtest.h>

#include "platform/android/host_classes.h"
#include "tracking_fixture.h"

namespace {

using namespace tracking_test;
using KavoGames::Tracking::FirebaseDataTracker;

class FirebaseDataTrackerTest : public TrackingFixture {};

TEST_F(FirebaseDataTrackerTest, InitTellsTheLabelAndEventsCarryTheirParametersAsJson) {
  prefs.set_string("userLabel", "B");
  FirebaseDataTracker tracker;
  tracker.init("");
  tracker.trackEvent("x", "B", TrackParameters{{"a", "1"}}, std::nullopt);
  tracker.trackEvent("bare", "B", std::nullopt, std::nullopt);
  const auto calls = host->calls_of(platform::host::kFirebasePlugin);
  // init makes the first two calls, so the events sit at indexes 2 and 3. An event without
  // parameters passes a null, not an empty object.
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[0].method, "init");
  EXPECT_EQ(calls[1].method, "setUserProperty");
  EXPECT_EQ(calls[1].args, (platform::HostArgs{"B", "UserABTag"}));
  EXPECT_EQ(calls[2].args, (platform::HostArgs{"x", R"({"a": "1"})"}));
  EXPECT_EQ(calls[3].args, (platform::HostArgs{"bare", nullptr}));
}

TEST_F(FirebaseDataTrackerTest, NoLabelNoUserProperty) {
  FirebaseDataTracker tracker;
  tracker.init("");
  const auto calls = host->calls_of(platform::host::kFirebasePlugin);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].method, "init");
}

}  // namespace
