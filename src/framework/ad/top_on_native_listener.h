#pragma once
// The host-side listener of native ad loads for a network adapter that loads them through the host:
// the host calls it on its own thread, so it only wakes the main-thread dispatcher.

class TopOnNativeListener {
 public:
  /// A native ad load has ended; safe from any thread.
  void onNativeLoadOver(bool isSuccessed);
};
