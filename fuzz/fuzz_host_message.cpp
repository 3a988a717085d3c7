// The texts the host application sends: tracking events in both hosts' forms, and the ad network's
// impression callback they carry, which the trackers read.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/log/log.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/scene.h"
#include "engine/time/frame_clock.h"
#include "framework/config/app_config.h"
#include "framework/tracking/data_tracker.h"
#include "framework/tracking/data_tracking_manager.h"
#include "framework/tracking/desktop_analytics_client.h"
#include "framework/tracking/thinking_data_tracker.h"
#include "platform/android/android_bridge.h"
#include "platform/desktop/desktop_host.h"

namespace {

using KavoGames::Tracking::ThinkingDataTracker;
using KavoGames::Tracking::TrackParameters;

// Reads the impression callback of every event as the ThinkingData tracker does, without the host call.
class ImpressionReader final : public KavoGames::Tracking::DataTracker {
 public:
  void init(const std::string&) override {}
  void trackEvent(const std::string&, const std::string&, const std::optional<TrackParameters>&,
                  const std::optional<TrackParameters>& atadInfoParameters) override {
    read_impression(atadInfoParameters);
  }
  void trackLevel(const std::string&, const std::string&) override {}

  // The tracker's own guard: an unreadable callback is logged and the event still goes out.
  static void read_impression(const std::optional<TrackParameters>& atadInfoParameters) {
    try {
      static_cast<void>(ThinkingDataTracker::AdJson(atadInfoParameters));
    } catch (const std::exception& e) {
      engine::Log::error(std::string("ThinkingData Error:") + e.what());
    }
  }
};

// What the manager needs around it in the game: a scene, a preference store, the host behind the
// bridge and an analytics client. The scene goes first at exit: its manager still calls the client.
struct Host {
  engine::Prefs prefs;
  engine::FrameClock clock;
  std::shared_ptr<platform::desktop::DesktopHost> host = std::make_shared<platform::desktop::DesktopHost>();
  std::shared_ptr<KavoGames::Tracking::DesktopAnalyticsClient> analytics =
      std::make_shared<KavoGames::Tracking::DesktopAnalyticsClient>();
  std::optional<engine::Scene> scene;

  Host() {
    engine::Prefs::install(&prefs);
    platform::AndroidBridge::install(host);
    KavoGames::Tracking::AnalyticsClient::install(analytics);
    KavoGames::BuildTools::Config::AppConfig::SetResourceLoader([](std::string_view) {
      return std::optional<std::string>(R"({"applicationID": "com.example.fuzz", "thinkingdataAppcode": "app1"})");
    });
    scene.emplace(clock);
    KavoGames::Tracking::DataTrackingManager::Instance()->RegisterTracker(std::make_shared<ImpressionReader>());
  }
  ~Host() {
    scene.reset();
    KavoGames::Tracking::AnalyticsClient::install(nullptr);
    platform::AndroidBridge::install(nullptr);
    engine::Prefs::install(nullptr);
  }
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::set_console(false);
  engine::Log::set_main_thread();
  static Host host;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  KavoGames::Tracking::DataTrackingManager& manager = *KavoGames::Tracking::DataTrackingManager::Instance();
  manager.NativeTrackEvent(text);
  manager.IOSNativeTrackEvent(text);
  ImpressionReader::read_impression(TrackParameters{{ThinkingDataTracker::AtadInfoKey, text}});
  return 0;
}
