#pragma once
// kavo::MainThreadDispatcher: runs work handed over by the red-packet transport's threads on the
// main thread.

#include "framework/core/kavo_singleton_component.h"
#include "framework/core/main_thread_dispatcher_base.h"

namespace kavo {

class MainThreadDispatcher final
    : public framework::MainThreadDispatcherBase<MainThreadDispatcher, SingletonComponent> {};

}  // namespace kavo
