/*
 * Queues an empty main-thread task when a native ad load ends, whatever its result.
 */
#include "framework/ad/top_on_native_listener.h"

#include "framework/core/kavo_main_thread_dispatcher.h"

void TopOnNativeListener::onNativeLoadOver(bool) {
  kavo::MainThreadDispatcher::Enqueue([] {});
}
