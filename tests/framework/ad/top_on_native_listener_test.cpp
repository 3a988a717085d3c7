/*
 * Checks that a listener handed to the host through the Android bridge can be called back from a
 * thread the host owns while the main thread keeps ticking a scene. The test installs its host on
 * the bridge and asks for two loads, and the host posts one callback per load to its own thread.
 * Frames run until an atomic counter shows both callbacks done, then the bridge is emptied and the
 * host destroyed.
 */
#include "framework/ad/top_on_native_listener.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "engine/time/frame_clock.h"
#include "framework/core/kavo_main_thread_dispatcher.h"
#include "platform/android/android_bridge.h"
#include "platform/desktop/host_thread.h"

namespace {

using platform::HostArgs;
using platform::HostError;
using platform::HostValue;

/// The host side of a network adapter that loads native ads through the host: it takes the
/// listener as its interface and reports each load on a thread of its own.
class NativeAdHost final : public platform::HostRuntime {
 public:
  static constexpr std::string_view kPlugin = "test.NativeAdPlugin";

  HostValue call_static(std::string_view class_name, std::string_view method, const HostArgs& args) override {
    if (class_name != kPlugin || method != "loadNative" || args.size() != 1)
      throw HostError("no such method");
    // The cast gives null for a proxy of another type, so the mistake surfaces as a HostError in
    // the caller and not on the host thread.
    auto listener = std::dynamic_pointer_cast<platform::TopOnNativeListener>(args[0].as_proxy());
    if (!listener) throw HostError("loadNative: not a TopOnNativeListener");
    interfaces.emplace_back(listener->interface_name());
    // The task holds its own reference to the listener, so the listener lives until the callback
    // has run even if the caller drops it.
    thread_.post([this, listener] {
      listener->onNativeLoadOver(true);
      // Counted after the callback returns, so a count of 2 means both callbacks have finished.
      ++reported;
    });
    return {};
  }
  HostValue get_static(std::string_view, std::string_view) override { throw HostError("no fields"); }
  HostValue call(const platform::HostObject&, std::string_view, const HostArgs&) override {
    throw HostError("no objects");
  }

  std::vector<std::string> interfaces;  // main thread only
  std::atomic<int> reported{0};

 private:
  // Declared last and so destroyed first, while the counter that posted tasks write to still
  // exists.
  platform::desktop::HostThread thread_;
};

TEST(TopOnNativeListenerTest, TheHostReportsLoadsThroughTheBridgeFromItsOwnThreadWhileFramesRun) {
  engine::FrameClock clock;
  engine::Scene scene{clock};
  ASSERT_NE(kavo::MainThreadDispatcher::Instance(), nullptr);
  auto host = std::make_shared<NativeAdHost>();
  platform::AndroidBridge::install(host);
  const auto listener = std::make_shared<TopOnNativeListener>();
  for (int load = 0; load < 2; ++load)
    platform::AndroidBridge::call_static(NativeAdHost::kPlugin, "loadNative",
                                         {std::shared_ptr<platform::HostProxy>(listener)});
  // The frame cap turns a lost callback into a failed expectation below instead of an endless
  // loop.
  for (int frame = 0; frame < 1'000'000 && host->reported < 2; ++frame) scene.tick(0.02, 0.02);
  platform::AndroidBridge::install(nullptr);
  EXPECT_EQ(host->reported, 2);
  EXPECT_EQ(host->interfaces, (std::vector<std::string>(2, "cn.kavo.plugin.TopOnNativeListener")));
  host.reset();  // joins the host thread
  // The loop can stop right after the second count without another tick, so this gives the scene
  // one frame after the last callback.
  scene.tick(0.02, 0.02);
}

}  // namespace
