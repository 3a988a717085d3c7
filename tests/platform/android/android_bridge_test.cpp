/*
 * Checks that calls made through the static bridge reach whichever host is installed, and that
 * failures come back as HostError. A desktop host stands in for the Android side: it answers the
 * calls and records their class, method and arguments, which the routing test then reads back. The
 * installed host is shared by the whole process, so the fixture removes it after each test. The
 * last test needs no host and checks how a HostValue converts to C++ types and to text.
 */
#include "platform/android/android_bridge.h"

#include <gtest/gtest.h>

#include "platform/android/host_classes.h"
#include "platform/desktop/desktop_host.h"

namespace {

using platform::AndroidBridge;
using platform::HostError;
using platform::HostValue;
using platform::desktop::DesktopHost;

class AndroidBridgeTest : public ::testing::Test {
 protected:
  // Without this a host installed by one test would still answer in the next, and results would
  // depend on the order of the tests.
  void TearDown() override { AndroidBridge::install(nullptr); }
};

// With no host there is nothing to ask, and static calls, the current activity and calls on an
// object must all throw instead of returning an empty value.
TEST_F(AndroidBridgeTest, WithoutAHostEveryCallThrowsAHostError) {
  AndroidBridge::install(nullptr);
  EXPECT_THROW(AndroidBridge::call_static(platform::host::kWebViewPlugin, "getInstance"), HostError);
  EXPECT_THROW((void)AndroidBridge::current_activity(), HostError);
  EXPECT_THROW(AndroidBridge::call(platform::HostObject{"x", 1}, "m"), HostError);
}

TEST_F(AndroidBridgeTest, RoutesClassMethodAndArgumentsToTheInstalledHost) {
  const auto host = DesktopHost::install();
  AndroidBridge::call_static(platform::host::kThinkingDataPlugin, "track", {"level_start", R"({"level":"3"})"});
  const platform::HostObject activity = AndroidBridge::current_activity();
  const HostValue resolver = AndroidBridge::call(activity, "getContentResolver");
  // The resolver returned by the host goes back in as an argument, so object references have to
  // survive the round trip.
  const HostValue android_id =
      AndroidBridge::call_static(platform::host::kSettingsSecure, "getString", {resolver, "android_id"});

  EXPECT_EQ(android_id.as_string(), host->device_ids().android_id);
  const std::vector<platform::desktop::HostCall> calls = host->calls();
  // Fetching the current activity leaves no record, so the three entries are track,
  // getContentResolver and getString, in that order.
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].class_name, platform::host::kThinkingDataPlugin);
  EXPECT_EQ(calls[0].method, "track");
  EXPECT_EQ(calls[0].args, (platform::HostArgs{"level_start", R"({"level":"3"})"}));
  // A call on an object is recorded under the class name the object carries.
  EXPECT_EQ(calls[1].class_name, activity.class_name);
  EXPECT_EQ(calls[1].method, "getContentResolver");
  EXPECT_EQ(calls[2].args, (platform::HostArgs{resolver, "android_id"}));
}

TEST_F(AndroidBridgeTest, HostErrorsReachTheCaller) {
  DesktopHost::install();
  // The cases are, in turn, an unknown method, an unknown class, an argument of the wrong kind,
  // too few arguments, an Activity reference the host did not hand out here, and an unknown field.
  EXPECT_THROW(AndroidBridge::call_static(platform::host::kOppoOcpx, "noSuchMethod"), HostError);
  EXPECT_THROW(AndroidBridge::call_static("no.such.Class", "encode"), HostError);
  EXPECT_THROW(AndroidBridge::call_static(platform::host::kOppoOcpx, "encode", {"text, not bytes"}), HostError);
  EXPECT_THROW(AndroidBridge::call_static(platform::host::kOppoOcpx, "verify", {"too few"}), HostError);
  EXPECT_THROW(AndroidBridge::call(platform::HostObject{"android.app.Activity", 99}, "GetOAID"), HostError);
  EXPECT_THROW((void)AndroidBridge::get_static(platform::host::kPlayer, "noSuchField"), HostError);
}

TEST(HostValueTest, ReadsOnlyItsOwnKind) {
  // An empty value reads as an empty string but not as an object, which throws further down.
  EXPECT_EQ(HostValue().as_string(), "");
  EXPECT_EQ(HostValue("abc").as_string(), "abc");
  // A 32-bit number widens to a long without loss. The next value, 2 to the power of 40, would not
  // fit in 32 bits and must come back whole.
  EXPECT_EQ(HostValue(std::int32_t{7}).as_long(), 7);
  EXPECT_EQ(HostValue(std::int64_t{1} << 40).as_long(), std::int64_t{1} << 40);
  EXPECT_TRUE(HostValue(true).as_bool());
  EXPECT_THROW((void)HostValue(std::int32_t{1}).as_string(), HostError);
  EXPECT_THROW((void)HostValue("abc").as_object(), HostError);
  EXPECT_THROW((void)HostValue().as_object(), HostError);
  EXPECT_EQ(HostValue("a").to_text(), "\"a\"");
  // The text form keeps kinds apart: strings are quoted, 64-bit numbers end in L, and objects show
  // their class and number.
  EXPECT_EQ(HostValue(std::int64_t{5}).to_text(), "5L");
  EXPECT_EQ(HostValue(nullptr).to_text(), "null");
  EXPECT_EQ(HostValue(platform::HostObject{"C", 2}).to_text(), "C#2");
}

}  // namespace
