/*
 * Checks the device identifiers, prompts, pages and screen size that GamePlugin and DeviceUtils
 * give out. A test that needs a host calls the fixture's install(), which puts a desktop host
 * behind the Android bridge; the no-host test skips that call and looks at the failure paths
 * instead. The host records the calls made to it, so tests can compare both returned values and
 * recorded calls.
 */
#include "framework/utils/game_plugin.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/screen.h"
#include "framework/utils/device_utils.h"
#include "framework/utils/game_utils.h"
#include "platform/android/android_bridge.h"
#include "platform/android/host_classes.h"
#include "platform/desktop/desktop_host.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace {

using KavoGames::Utils::DeviceUtils;
using KavoGames::Utils::GamePlugin;

class GamePluginTest : public ::testing::Test {
 protected:
  // The bridge is global and the host's launcher captures this fixture, so the host must be taken
  // out before the fixture's members are gone.
  ~GamePluginTest() override { platform::AndroidBridge::install(nullptr); }

  std::shared_ptr<platform::desktop::DesktopHost> install() {
    return platform::desktop::DesktopHost::install(
        {.data_dir = dir_.path(), .comment_url = "https://store.example/review",
         .launch = [this](const std::vector<std::string>& argv) {
           // The address is the second element of the command; nothing is started, and returning
           // true reports a successful launch.
           opened_.push_back(argv.at(1));
           return true;
         }});
  }

  test_support::LogCapture log_;
  test_support::TempDir dir_;
  std::vector<std::string> opened_;
};

TEST_F(GamePluginTest, IdentifiersComeFromTheHost) {
  const auto host = install();
  EXPECT_EQ(GamePlugin::GetAndroidID(), host->device_ids().android_id);
  EXPECT_EQ(GamePlugin::GetOAID(), host->device_ids().oaid);
  EXPECT_EQ(GamePlugin::GetIMEI(), "");
  EXPECT_EQ(GamePlugin::GetIdfv(), "");
  EXPECT_EQ(DeviceUtils::getDeviceIdfa(), host->device_ids().android_id);
  // The UDID is derived from the Android ID by MD5, so it stays the same as long as that ID does.
  EXPECT_EQ(DeviceUtils::getDeviceUDID(), KavoGames::Utils::GameUtils::MD5Encrypt(host->device_ids().android_id));
  EXPECT_TRUE(log_.has(engine::LogType::Message, "GetOAID: " + host->device_ids().oaid));
  EXPECT_EQ(log_.error_count(), 0u);
}

TEST_F(GamePluginTest, WithoutAHostLookupsGiveEmptyTextsAndDirectCallsThrow) {
  EXPECT_EQ(GamePlugin::GetAndroidID(), "");
  EXPECT_EQ(GamePlugin::GetOAID(), "");
  EXPECT_EQ(GamePlugin::GetIMEI(), "");
  // Each of the three failed lookups logs one error. The exact count has to be taken before the
  // calls below, which may log more.
  EXPECT_EQ(log_.error_count(), 3u);
  EXPECT_THROW((void)DeviceUtils::getDeviceIdfa(), platform::HostError);
  EXPECT_THROW((void)GamePlugin::getApplicationContext(), platform::HostError);
  // Unlike the two calls above, this one keeps the failure to itself and only logs it.
  GamePlugin::openWebView("https://example.com", "t");
  EXPECT_TRUE(log_.has_error("GamePlugin openWebView failed"));
}

TEST_F(GamePluginTest, PromptsAndPagesGoThroughTheWebViewPlugin) {
  const auto host = install();
  GamePlugin::showCommentPrompt();
  GamePlugin::openWebView("https://example.com/privacy", "Privacy");
  GamePlugin::showUpdatePrompt(true, "New version", "Please update", "https://example.com/update");
  const auto calls = host->calls_of(platform::host::kWebViewPlugin);
  // The three requests leave six recorded calls. The comment call is expected at index 1 and the
  // page at index 3, so an added or dropped host call shifts these positions.
  ASSERT_EQ(calls.size(), 6u);
  EXPECT_EQ(calls[1].method, "ShowComment");
  EXPECT_EQ(calls[3].args, (platform::HostArgs{"https://example.com/privacy", "Privacy"}));
  EXPECT_EQ(opened_, (std::vector<std::string>{"https://store.example/review", "https://example.com/privacy",
                                               "https://example.com/update"}));
}

TEST_F(GamePluginTest, ScreenBoundsAreTheScreenSize) {
  engine::Screen::set_size({720, 1280});
  EXPECT_EQ(GamePlugin::screenBoundsWidth(), 720.0f);
  EXPECT_EQ(GamePlugin::screenBoundsHeight(), 1280.0f);
  // The screen size is shared by the whole process, so later tests get 1080 by 1920 and not this
  // test's values.
  engine::Screen::set_size({1080, 1920});
}

}  // namespace
