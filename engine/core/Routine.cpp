/*
 * Connects coroutines to the scheduler that resumes them. Each wait type takes the scheduler and
 * the routine's own handle from the promise and queues that handle, so both must be set before the
 * first resume, as Scheduler::Start does. A Routine destroys the coroutine it still owns.
 */
#include "engine/core/Routine.hpp"

#include <exception>

#include "engine/core/Log.hpp"
#include "engine/core/ObjectMemory.hpp"
#include "engine/core/Scheduler.hpp"

namespace engine {

void* Routine::promise_type::operator new(std::size_t size) { return ObjectMemory::Allocate(size); }

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
  ObjectMemory::Free(frame, size);
}

// Rethrows only to learn the exception's type. As it is caught again here, the coroutine reaches
// its final suspend and the scheduler finishes it like one that returned.
void Routine::promise_type::unhandled_exception() {
  // A throwing routine ends; the frame goes on.
  try {
    std::rethrow_exception(std::current_exception());
  } catch (const std::exception& e) {
    Log::Error("A routine ended with an exception: {}", e.what());
  } catch (...) {
    Log::Error("A routine ended with an unknown exception");
  }
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = other.handle_;
    other.handle_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
  h.promise().scheduler->WaitGameSeconds(h.promise().self, seconds);
}
void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
  h.promise().scheduler->WaitRealSeconds(h.promise().self, seconds);
}
void NextFrame::await_suspend(Routine::Handle h) const { h.promise().scheduler->WaitFrame(h.promise().self); }
void WaitForEndOfFrame::await_suspend(Routine::Handle h) const {
  h.promise().scheduler->WaitEndOfFrame(h.promise().self);
}
void WaitForFixedUpdate::await_suspend(Routine::Handle h) const {
  h.promise().scheduler->WaitFixedStep(h.promise().self);
}

// Start answers an empty handle for a routine that ended in its first run; waiting on that goes
// straight on without suspending.
bool WaitForRoutine::await_ready() const noexcept { return !other; }
void WaitForRoutine::await_suspend(Routine::Handle h) const {
  h.promise().scheduler->WaitRoutine(h.promise().self, other);
}

}  // namespace engine
