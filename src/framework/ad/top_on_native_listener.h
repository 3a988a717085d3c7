#pragma once
// The host-side listener of native ad loads for a network adapter that loads them through the host:
// handed to the host through the bridge, it is called on the host's own thread, so it only wakes
// the main-thread dispatcher.

#include "platform/android/host_proxy.h"

class TopOnNativeListener final : public platform::TopOnNativeListener {
 public:
  /// A native ad load has ended; safe from any thread.
  void onNativeLoadOver(bool isSuccessed) override;
};
