#pragma once
// The one implementation of the main-thread dispatchers: a single-instance component that drains
// its type's queue of work, in order, at the scene's dispatcher stage of every frame (after the
// tweens, as the frame order requires).

#include <functional>
#include <utility>

#include "engine/scene/scene.h"
#include "engine/time/sequence.h"
#include "framework/core/dispatch_queue.h"

namespace framework {

/// `Self` is the dispatcher class, `SingletonBase` the single-instance base of its namespace. The
/// queue belongs to the class, so any thread can enqueue without touching the scene; work waits
/// until a dispatcher exists and is active and enabled.
template <class Self, template <class> class SingletonBase>
class MainThreadDispatcherBase : public SingletonBase<Self> {
 public:
  /// Queues `action` to run on the main thread in the next frame; safe from any thread.
  static void Enqueue(std::function<void()> action) { queue().push(std::move(action)); }
  /// Queues the start of `sequence` on the dispatcher in the next frame; safe from any thread.
  static void Enqueue(engine::Sequence sequence) { queue().push(std::move(sequence)); }

 protected:
  void on_instance_awake() override {
    hook_ = this->scene().add_hook(engine::FrameStage::Dispatchers, [this] { drain(); });
  }
  void on_instance_destroy() override { this->scene().remove_hook(hook_); }

 private:
  static DispatchQueue& queue() {
    // Never destroyed: the HTTP client's and the pool's threads may still enqueue while the
    // statics made after them are torn down at exit.
    static DispatchQueue& instance = *new DispatchQueue;
    return instance;
  }

  void drain() {
    if (!this->is_active_and_enabled()) return;
    for (DispatchWork& work : queue().take_all()) run_dispatch_work(work, *this);
  }

  engine::HookId hook_ = 0;
};

}  // namespace framework
