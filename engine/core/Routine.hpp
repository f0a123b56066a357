#pragma once
// Resumable routines (C++20 coroutines). A routine is a member function returning Routine; it is started with
// Component::StartCoroutine and waits with co_await on one of the wait types below. Take coroutine parameters by
// value: a routine may outlive the caller's locals, and it never outlives its object.
#include <cstddef>
#include <cstdint>

#include "engine/core/Compat.hpp"

namespace engine {

class Scheduler;

/// Identity of a started routine: slot index plus generation, "none" once it has finished or been stopped.
struct RoutineHandle {
  uint32_t index = 0;
  uint32_t generation = 0;
  explicit operator bool() const { return generation != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

/// The value a routine function returns. It owns the suspended coroutine until StartCoroutine takes it over.
class Routine {
 public:
  struct promise_type {
    Scheduler* scheduler = nullptr;
    RoutineHandle self;
    Routine get_return_object() { return Routine(compat::coroutine_handle<promise_type>::from_promise(*this)); }
    compat::suspend_always initial_suspend() noexcept { return {}; }
    compat::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
    // Routine frames come from the object slabs too: a unit starting a routine each time it stops would otherwise
    // allocate in a steady frame.
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;
  };
  using Handle = compat::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  /// Gives up ownership of the coroutine (the scheduler takes it).
  Handle Release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }
  bool Valid() const { return static_cast<bool>(handle_); }

 private:
  explicit Routine(Handle handle) : handle_(handle) {}
  Handle handle_;
};

/// Waits this many seconds of game time: stands still at time scale 0, runs faster under a larger scale.
struct WaitForSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

/// Waits this many seconds of real time, whatever the time scale.
struct WaitForSecondsRealtime {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

/// Waits until the routine pass of the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

/// Waits until the end of this frame (after drawing, before deferred destruction).
struct WaitForEndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

/// Waits until just after the next fixed physics step.
struct WaitForFixedUpdate {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

/// Waits until another routine has finished or been stopped; resumes in the routine pass after that.
struct WaitForRoutine {
  RoutineHandle other;
  bool await_ready() const noexcept;
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

}  // namespace engine
