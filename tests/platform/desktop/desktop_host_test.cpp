/*
 * Drives the desktop host through the static AndroidBridge calls and checks its effects in the
 * recorded calls, the captured log, the commands it wants to launch and the files in a temporary
 * directory. Tests that go through the bridge install a host built from the fixture's options, and
 * the fixture's destructor uninstalls it. The identity tests construct DesktopHost directly,
 * because there only the data directory matters. The last test brings in a second thread: the host
 * calls the listener there, and the listener queues work that the scene's ticks carry out on the
 * test's own thread.
 */
#include "platform/desktop/desktop_host.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/log/bounded_record.h"
#include "engine/scene/scene.h"
#include "framework/core/kavogames_main_thread_dispatcher.h"
#include "platform/android/android_bridge.h"
#include "platform/android/application_state_listener.h"
#include "platform/android/host_classes.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace {

using platform::AndroidBridge;
using platform::HostArgs;
using platform::HostValue;
using platform::desktop::DesktopHost;
using platform::desktop::DesktopHostOptions;
namespace host = platform::host;

class DesktopHostTest : public ::testing::Test {
 protected:
  DesktopHostTest() {
    // Records the command line instead of starting a program, and returns true so that the host
    // takes the launch as done. It captures this, so it must not be called after the fixture is
    // gone.
    options_.launch = [this](const std::vector<std::string>& argv) {
      launched_.push_back(argv);
      return true;
    };
  }
  // The bridge is static and would otherwise carry the host into the next test. This body runs
  // before the members are destroyed, while the launch callback's fixture is still whole.
  ~DesktopHostTest() override { AndroidBridge::install(nullptr); }

  std::shared_ptr<DesktopHost> install() { return DesktopHost::install(options_); }

  test_support::LogCapture log_;
  test_support::TempDir dir_;
  // Must stay below dir_: members are initialised in declaration order, and this initialiser reads
  // dir_.path().
  DesktopHostOptions options_{.data_dir = dir_.path()};
  std::vector<std::vector<std::string>> launched_;
};

TEST_F(DesktopHostTest, AnalyticsClassesRecordTheirCallsInOrder) {
  const auto desktop = install();
  const platform::HostObject activity = AndroidBridge::current_activity();
  AndroidBridge::call_static(host::kThinkingDataPlugin, "init", {activity, "td-secret", "https://td.example", "user-1"});
  AndroidBridge::call_static(host::kFirebasePlugin, "logEvent", {"level_up", nullptr});
  AndroidBridge::call_static(host::kFirebasePlugin, "setUserProperty", {"B", "UserABTag"});
  AndroidBridge::call_static(host::kRangersAppLogPlugin, "Init", {"123", "default"});
  AndroidBridge::call_static(host::kRangersAppLogPlugin, "setEnableLog", {true});

  const auto firebase = desktop->calls_of(host::kFirebasePlugin);
  ASSERT_EQ(firebase.size(), 2u);
  EXPECT_EQ(firebase[0].method, "logEvent");
  // A null argument is recorded as an entry of its own, so the list has two elements, not one.
  EXPECT_EQ(firebase[0].args, (HostArgs{"level_up", nullptr}));
  EXPECT_EQ(firebase[1].args, (HostArgs{"B", "UserABTag"}));
  // The record keeps the real arguments, key included; only the log, checked below, has to leave
  // them out.
  EXPECT_EQ(desktop->calls_of(host::kThinkingDataPlugin).at(0).args,
            (HostArgs{activity, "td-secret", "https://td.example", "user-1"}));
  EXPECT_EQ(desktop->calls_of(host::kRangersAppLogPlugin).size(), 2u);
  EXPECT_TRUE(log_.has(engine::LogType::Message, "FirebasePlugin.logEvent"));
  EXPECT_FALSE(log_.has(engine::LogType::Message, "td-secret")) << "a service key never reaches the log";
  EXPECT_FALSE(log_.has(engine::LogType::Message, "user-1"));
}

TEST_F(DesktopHostTest, DeviceIdentifiersSurviveARestartOfTheHost) {
  // Each host is a temporary that is destroyed before the next one is built, so the second takes
  // its identifiers from what the first left in data_dir.
  const platform::desktop::DeviceIds first = DesktopHost(options_).device_ids();
  const platform::desktop::DeviceIds again = DesktopHost(options_).device_ids();
  EXPECT_EQ(first.android_id.size(), 16u);
  EXPECT_EQ(first.oaid.size(), 36u);
  EXPECT_EQ(first.imei, "");
  EXPECT_EQ(again.android_id, first.android_id);
  EXPECT_EQ(again.oaid, first.oaid);
  test_support::TempDir other;
  // Another directory gives another identifier, which shows that it belongs to the directory and
  // is not derived from the machine.
  EXPECT_NE(DesktopHost(DesktopHostOptions{.data_dir = other.path()}).device_ids().android_id, first.android_id);
}

TEST_F(DesktopHostTest, AnUnreadableIdentityFileIsKeptAsideAndReplaced) {
  { std::ofstream(dir_ / platform::desktop::DeviceIdentity::kFileName) << "{not json"; }
  // The stream above is a temporary in its own block, so the broken text is flushed and the file
  // closed before the host reads it.
  const platform::desktop::DeviceIds ids = DesktopHost(options_).device_ids();
  EXPECT_EQ(ids.android_id.size(), 16u);
  EXPECT_TRUE(std::filesystem::exists(dir_ / (std::string(platform::desktop::DeviceIdentity::kFileName) + ".bad")));
  // A further host must read the same identifier. That proves the replacement was written to disk
  // and not merely used in memory by the host that made it.
  EXPECT_EQ(DesktopHost(options_).device_ids().android_id, ids.android_id);
  EXPECT_TRUE(log_.has_error("unreadable"));
}

TEST_F(DesktopHostTest, WebPagesOpenInTheBrowserOnlyForWebAddresses) {
  // Set before install(), which passes options_ on to the host.
  options_.comment_url = "https://store.example/app";
  install();
  const HostValue plugin = AndroidBridge::call_static(host::kWebViewPlugin, "getInstance");
  AndroidBridge::call(plugin.as_object(), "ShowComment");
  AndroidBridge::call(plugin.as_object(), "openWebView", {"http://example.com/a b", "bad"});
  AndroidBridge::call(plugin.as_object(), "openWebView", {"http://example.com/?q=1;$(id)&x=`id`", "Page"});
  // Each entry fails in its own way: two schemes that are not web addresses, a web scheme with no
  // host, text that starts with a dash and would read as an option to the launched program, and an
  // empty string.
  for (const char* refused : {"file:///etc/passwd", "javascript:alert(1)", "https://", "-o http://x.example", ""})
    AndroidBridge::call(plugin.as_object(), "openWebView", {refused, "refused"});

  const std::vector<std::vector<std::string>> expected = {{"xdg-open", "https://store.example/app"},
                                                          {"xdg-open", "http://example.com/?q=1;$(id)&x=`id`"}};
  // The address with a space is refused too; the one with shell characters goes as one argument.
  EXPECT_EQ(launched_, expected);
}

TEST_F(DesktopHostTest, TheCallRecordKeepsTheNewestCalls) {
  const auto desktop = install();
  const std::size_t kept = engine::BoundedRecord<platform::desktop::HostCall>::kDefaultCapacity;
  // Sends events 0 to kept + 2. The record holds kept entries, so 0, 1 and 2 drop out and "event
  // 3" becomes the oldest.
  for (std::size_t i = 0; i < kept + 3; ++i)
    AndroidBridge::call_static(host::kFirebasePlugin, "logEvent", {"event " + std::to_string(i), nullptr});
  const auto calls = desktop->calls();
  ASSERT_EQ(calls.size(), kept) << "a long run keeps a bounded record";
  EXPECT_EQ(calls.front().args.at(0).as_string(), "event 3");
  EXPECT_EQ(calls.back().args.at(0).as_string(), "event " + std::to_string(kept + 2));
}

TEST_F(DesktopHostTest, TheVibratorServiceLogsEachVibration) {
  install();
  // The service comes back as a host object, and vibrate is then called on that object rather than
  // statically on a class.
  const HostValue vibrator =
      AndroidBridge::call(AndroidBridge::current_activity(), "getSystemService", {std::string(host::kVibratorService)});
  AndroidBridge::call(vibrator.as_object(), "vibrate", {std::int64_t{100}});
  EXPECT_TRUE(log_.has(engine::LogType::Message, "Vibrator.vibrate 100"));
}

TEST_F(DesktopHostTest, OnlyAnApplicationStateListenerCanBeRegistered) {
  install();
  // A valid host proxy, but for a different interface from the one setStateListener wants.
  struct NativeListener final : platform::TopOnNativeListener {
    void onNativeLoadOver(bool) override {}
  };
  // The cast to HostProxy hides the listener's real type from the compiler, so the mismatch has to
  // be found at run time and reported as a HostError.
  EXPECT_THROW(AndroidBridge::call_static(host::kMyApplication, "setStateListener",
                                          {std::shared_ptr<platform::HostProxy>(std::make_shared<NativeListener>())}),
               platform::HostError);
}

/// A listener that hands its work to the main thread, as the game's listeners do.
class HandOffListener final : public platform::ApplicationStateListener {
 public:
  // Called on the host's thread, so it leaves the counters alone and lets the queued task change
  // them.
  void onForeground() override {
    framework_listener_.onForeground();
    // The task holds a bare this, so the listener must outlive the queue's last run. The test
    // keeps its own shared_ptr until after the final tick.
    KavoGames::Thread::MainThreadDispatcher::Enqueue([this] {
      ++handled;
      handled_on = std::this_thread::get_id();
    });
  }

  int handled = 0;  // main thread only
  // Written in the same task as handled, so once handled has risen this holds the thread that ran
  // the latest task.
  std::thread::id handled_on;

 private:
  KavoGames::Android::ApplicationStateListener framework_listener_;
};

TEST_F(DesktopHostTest, EachRegainedFocusCallsTheListenerOnAHostThreadWhileTheSceneTicks) {
  engine::FrameClock clock;
  engine::Scene scene{clock};
  // Asks for the dispatcher while the scene exists and before a host is installed, so it is there
  // when the host's thread first enqueues.
  ASSERT_NE(KavoGames::Thread::MainThreadDispatcher::Instance(), nullptr);
  auto desktop = install();
  auto listener = std::make_shared<HandOffListener>();
  AndroidBridge::call_static(host::kMyApplication, "setStateListener",
                             {std::shared_ptr<platform::HostProxy>(listener)});

  desktop->application_focus(true);  // already focused: no return to the foreground
  // Each loss followed by a gain counts as one return to the foreground. The two pairs here give
  // two calls, and the leading true gives none.
  desktop->application_focus(false);
  desktop->application_focus(true);
  desktop->application_focus(false);
  desktop->application_focus(true);
  // Tasks run inside tick() on this thread, so handled can be read here without a lock. The frame
  // limit turns a lost call into a failed check instead of an endless loop.
  for (int frame = 0; frame < 1'000'000 && listener->handled < 2; ++frame) scene.tick(0.02, 0.02);
  // The order matters: the bridge lets go of the host first, so that the reset below drops the
  // last reference and joins the thread. The tick after that runs anything still queued, so a
  // surplus third call would show up in the count.
  AndroidBridge::install(nullptr);
  desktop.reset();  // joins the host thread: nothing further is on its way
  scene.tick(0.02, 0.02);

  EXPECT_EQ(listener->handled, 2);
  EXPECT_EQ(listener->handled_on, std::this_thread::get_id());
  const std::vector<std::string> messages = log_.lines(engine::LogType::Message);
  EXPECT_EQ(std::count(messages.begin(), messages.end(), "ApplicationStateListener onForeground"), 2);
}

}  // namespace
