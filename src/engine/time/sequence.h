#pragma once
// Timed sequences: C++20 coroutines owned by a scene component that wait for game seconds, real
// seconds, the next frame, the next physics step or another sequence.
//
//   engine::Sequence blink(Lamp& lamp) {
//     co_await engine::wait(0.7f);
//     lamp.toggle();
//   }

#include <coroutine>
#include <cstdint>
#include <exception>

namespace engine {

class SequenceScheduler;
using SequenceId = std::uint64_t;

enum class WaitKind { None, GameTime, RealTime, NextFrame, NextPhysicsStep, Sequence };

/// What a suspended sequence waits for.
struct WaitState {
  WaitKind kind = WaitKind::None;
  double until = 0.0;          // game or real seconds, for the timed waits
  std::int64_t since = 0;      // frame or physics step in which the wait began
  SequenceId awaited = 0;      // for WaitKind::Sequence
};

/// The coroutine type of a timed sequence; hand it to a component's start_sequence.
class [[nodiscard]] Sequence {
 public:
  struct promise_type {
    WaitState wait;
    std::exception_ptr error;
    SequenceScheduler* scheduler = nullptr;
    SequenceId id = 0;

    Sequence get_return_object() noexcept { return Sequence(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence(Sequence&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
  Sequence& operator=(Sequence&& other) noexcept;
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence();

  /// Gives up ownership of the coroutine frame (the scheduler takes it).
  [[nodiscard]] Handle release() noexcept;

  /// `co_await child()` starts the child under the same owner and waits for its end.
  struct ChildAwaiter {
    Handle child;
    SequenceId child_id = 0;
    bool await_ready() noexcept { return false; }
    bool await_suspend(Handle parent);
    void await_resume() noexcept {}
  };
  ChildAwaiter operator co_await() && noexcept { return ChildAwaiter{release()}; }

 private:
  explicit Sequence(Handle handle) noexcept : handle_(handle) {}
  Handle handle_;
};

/// Awaitable that suspends a sequence until its WaitState is met.
struct WaitAwaiter {
  WaitState wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle handle) noexcept;
  void await_resume() const noexcept {}
};

/// Waits `seconds` of game time; resumes in the first frame whose time reached start + seconds.
[[nodiscard]] WaitAwaiter wait(float seconds) noexcept;
/// Waits `seconds` of real time, unaffected by the time scale.
[[nodiscard]] WaitAwaiter wait_realtime(float seconds) noexcept;
/// Resumes in the next frame.
[[nodiscard]] WaitAwaiter next_frame() noexcept;
/// Resumes after the next physics step.
[[nodiscard]] WaitAwaiter next_physics_step() noexcept;
/// Resumes once the sequence `id` has ended (at once when it is not running).
[[nodiscard]] WaitAwaiter wait_for(SequenceId id) noexcept;

}  // namespace engine
