#pragma once
// PhoneWheel::Thread::PhoneWheelMainThreadDispatcher: runs work handed over by the lucky wheel's
// network threads on the main thread.

#include "framework/core/main_thread_dispatcher_base.h"
#include "framework/core/phonewheel_singleton_component.h"

namespace PhoneWheel::Thread {

class PhoneWheelMainThreadDispatcher final
    : public framework::MainThreadDispatcherBase<PhoneWheelMainThreadDispatcher,
                                                 PhoneWheel::Singleton::SingletonComponent> {};

}  // namespace PhoneWheel::Thread
