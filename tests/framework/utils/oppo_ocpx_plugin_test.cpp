/*
 * Checks the conversion report of the "oppo" channel against the desktop host's record of calls.
 * CheckConversions has the OAID encoded through the host, then sends verify calls carrying that
 * text, the application identifier and the current time. The fixture fixes the identifier and the
 * clock, so whole argument lists can be compared.
 */
#include "framework/utils/oppo_ocpx_plugin.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/prefs/prefs.h"
#include "engine/time/wall_clock.h"
#include "framework/config/app_config.h"
#include "platform/android/android_bridge.h"
#include "platform/android/host_classes.h"
#include "platform/desktop/desktop_host.h"
#include "support/log_capture.h"

namespace {

using KavoGames::BuildTools::Config::AppConfig;
using Plugins::Android::OppoOcpxPlugin;

class OppoOcpxPluginTest : public ::testing::Test {
 protected:
  static constexpr std::int64_t kNow = 1'710'084'600'000;

  OppoOcpxPluginTest() {
    // The configuration is an empty JSON object, so the identifier expected in the calls comes
    // from the source set on the next line.
    AppConfig::SetResourceLoader([](std::string_view) { return std::optional<std::string>("{}"); });
    AppConfig::SetApplicationIdentifierSource([] { return std::string("cn.kavo.test"); });
    AppConfig::SetPreferenceStore(
        [](std::string_view key, std::string_view fallback) { return engine::Prefs::current().get_string(key, fallback); },
        [](std::string_view key, std::string_view value) { engine::Prefs::current().set_string(key, value); });
    engine::WallClock::install(
        std::make_shared<engine::FixedWallClock>(engine::WallClock::TimePoint(std::chrono::milliseconds(kNow))));
  }
  ~OppoOcpxPluginTest() override {
    platform::AndroidBridge::install(nullptr);
    engine::WallClock::install(nullptr);
    AppConfig::SetApplicationIdentifierSource(nullptr);
  }

  test_support::LogCapture log_;
  // Initialized before the constructor's body, so each test starts with a fresh host and an empty
  // call record.
  std::shared_ptr<platform::desktop::DesktopHost> host_ = platform::desktop::DesktopHost::install();
};

TEST_F(OppoOcpxPluginTest, TheOppoChannelVerifiesDataTypesOneAndFour) {
  ASSERT_TRUE(OppoOcpxPlugin::CheckConversions("oppo"));
  const std::string oaid = host_->device_ids().oaid;
  // Encoding the same OAID again must give the same text as inside CheckConversions. This adds a
  // host call of its own, which is why the loop below keeps only the verify calls.
  const std::string encoded = OppoOcpxPlugin::encryptParam(oaid);
  ASSERT_FALSE(encoded.empty());

  std::vector<platform::HostArgs> verified;
  for (const auto& call : host_->calls_of(platform::host::kOppoOcpx))
    if (call.method == "verify") verified.push_back(call.args);
  // The third argument is the data type. The vectors are compared in order, so type 1 must be sent
  // before type 4.
  const platform::HostArgs first{encoded, "cn.kavo.test", 1, 1, kNow};
  const platform::HostArgs second{encoded, "cn.kavo.test", 4, 1, kNow};
  EXPECT_EQ(verified, (std::vector<platform::HostArgs>{first, second}));
  EXPECT_TRUE(log_.has(engine::LogType::Message, "OppoOcpxVerify: "));
  EXPECT_EQ(log_.error_count(), 0u);
}

TEST_F(OppoOcpxPluginTest, OtherChannelsSendNothing) {
  // The channel name is matched with its case, so "OPPO" is refused like an unknown or empty
  // channel.
  for (const char* channel : {"default", "OPPO", "vivo", ""}) EXPECT_FALSE(OppoOcpxPlugin::CheckConversions(channel));
  EXPECT_TRUE(host_->calls().empty());
}

TEST_F(OppoOcpxPluginTest, EncryptParamHandsTheHostTheUtf8Bytes) {
  (void)OppoOcpxPlugin::encryptParam("中");
  const auto calls = host_->calls_of(platform::host::kOppoOcpx);
  ASSERT_EQ(calls.size(), 1u);
  // The character is U+4E2D, which UTF-8 writes as these three bytes.
  EXPECT_EQ(calls[0].args.at(0).as_bytes(), (platform::HostBytes{0xE4, 0xB8, 0xAD}));
}

}  // namespace
