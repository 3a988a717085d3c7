#pragma once
// KavoGames::Thread::MainThreadDispatcher: runs ad and report callbacks from other threads on the
// main thread.

#include "framework/core/kavogames_singleton_component.h"
#include "framework/core/main_thread_dispatcher_base.h"

namespace KavoGames::Thread {

class MainThreadDispatcher final
    : public framework::MainThreadDispatcherBase<MainThreadDispatcher,
                                                 KavoGames::Singleton::SingletonComponent> {};

}  // namespace KavoGames::Thread
