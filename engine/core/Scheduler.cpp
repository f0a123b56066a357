/*
 * Keeps started coroutines in reusable slots and resumes them from queues and timers. A wait puts
 * the routine's handle in a queue, a timer wheel or another routine's waiter field; the matching
 * pass moves what is due into due_ and resumes it. Finish gives the slot a new generation, so
 * handles still queued for a stopped routine are simply skipped by Resume. BeginFrame must come
 * before the frame pass, since it is what makes next-frame waits due.
 */
#include "engine/core/Scheduler.hpp"

#include <algorithm>
#include <cassert>

#include "engine/core/GameObject.hpp"

namespace engine {

Scheduler::Scheduler() {
  slots_.emplace_back();  // slot 0 stands for "none" in the object lists
}

Scheduler::~Scheduler() {
  for (Slot& slot : slots_)
    if (slot.coroutine) slot.coroutine.destroy();
}

// Answers nullptr for a stale or empty handle. The pointer holds only until slots_ grows, so it
// must not be kept across anything that can start a routine.
Scheduler::Slot* Scheduler::Lookup(RoutineHandle handle) {
  if (!handle || handle.index >= slots_.size()) return nullptr;
  Slot& slot = slots_[handle.index];
  return slot.generation == handle.generation && slot.coroutine ? &slot : nullptr;
}

const Scheduler::Slot* Scheduler::Lookup(RoutineHandle handle) const {
  return const_cast<Scheduler*>(this)->Lookup(handle);
}

bool Scheduler::IsRunning(RoutineHandle handle) const {
  const Slot* slot = Lookup(handle);
  return slot && !slot->stopRequested;
}

RoutineHandle Scheduler::Start(Routine routine, Component* owner) {
  if (!routine.Valid()) return {};
  uint32_t index;
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& slot = slots_[index];
  slot.coroutine = routine.Release();
  slot.object = owner ? owner->gameObject() : nullptr;
  slot.component = owner;
  slot.waiter = {};
  slot.running = false;
  slot.stopRequested = false;
  RoutineHandle handle{index, slot.generation};
  // The first wait reads both fields from the promise, so they are set before Resume runs any of
  // the routine.
  slot.coroutine.promise().scheduler = this;
  slot.coroutine.promise().self = handle;
  LinkToObject(index);
  ++activeCount_;
  Resume(handle);
  return IsRunning(handle) ? handle : RoutineHandle{};
}

// Puts the routine at the head of its object's list, where index 0 ends the list. A routine
// without an object is in no list.
void Scheduler::LinkToObject(uint32_t index) {
  Slot& slot = slots_[index];
  slot.prevInObject = slot.nextInObject = 0;
  if (!slot.object) return;
  uint32_t head = slot.object->routineHead_;
  slot.nextInObject = head;
  if (head) slots_[head].prevInObject = index;
  slot.object->routineHead_ = index;
}

void Scheduler::UnlinkFromObject(uint32_t index) {
  Slot& slot = slots_[index];
  if (!slot.object) return;
  if (slot.prevInObject) {
    slots_[slot.prevInObject].nextInObject = slot.nextInObject;
  } else {
    slot.object->routineHead_ = slot.nextInObject;
  }
  if (slot.nextInObject) slots_[slot.nextInObject].prevInObject = slot.prevInObject;
  slot.prevInObject = slot.nextInObject = 0;
  slot.object = nullptr;
}

void Scheduler::Resume(RoutineHandle handle) {
  Slot* slot = Lookup(handle);
  // A routine already on the call stack must not be resumed again from within itself.
  if (!slot || slot->running) return;
  slot->running = true;
  compat::coroutine_handle<Routine::promise_type> coroutine = slot->coroutine;
  coroutine.resume();
  // The resumed code may have started routines, so slots_ may have moved: look the slot up again.
  Slot& after = slots_[handle.index];
  // The index still names this routine: Finish only marks a running one, so its slot cannot have
  // been freed and reused meanwhile.
  after.running = false;
  if (coroutine.done() || after.stopRequested) Finish(handle);
}

void Scheduler::Finish(RoutineHandle handle) {
  Slot* slot = Lookup(handle);
  if (!slot) return;
  if (slot->running) {
    // Destroying a coroutine from inside itself is not allowed: end it when it next suspends.
    slot->stopRequested = true;
    return;
  }
  compat::coroutine_handle<Routine::promise_type> coroutine = slot->coroutine;
  RoutineHandle waiter = slot->waiter;
  // The slot is unlinked, cleared and freed before the coroutine is destroyed, so destructors that
  // call back into the scheduler find this routine already gone. The waiter is copied out first
  // because the slot is wiped.
  UnlinkFromObject(handle.index);
  slot->coroutine = {};
  slot->component = nullptr;
  slot->waiter = {};
  if (++slot->generation == 0) slot->generation = 1;
  freeSlots_.push_back(handle.index);
  --activeCount_;
  coroutine.destroy();  // may run destructors of the routine's locals, which may touch the scheduler
  // The waiter is queued rather than resumed here, so ending a routine never runs another one
  // inside this call.
  if (waiter) frameQueue_.push_back(waiter);
}

void Scheduler::Stop(RoutineHandle handle) { Finish(handle); }

void Scheduler::StopAll(GameObject& object) {
  uint32_t index = object.routineHead_;
  while (index) {
    // Read before Finish, which sets the links of a removed slot to 0 and would end the walk
    // early.
    uint32_t next = slots_[index].nextInObject;
    Finish({index, slots_[index].generation});
    index = next;
  }
}

void Scheduler::StopAll(Component& component) {
  if (!component.gameObject()) return;
  uint32_t index = component.gameObject()->routineHead_;
  while (index) {
    uint32_t next = slots_[index].nextInObject;
    if (slots_[index].component == &component) Finish({index, slots_[index].generation});
    index = next;
  }
}

void Scheduler::WaitFrame(RoutineHandle self) { nextFrameQueue_.push_back(self); }
void Scheduler::WaitEndOfFrame(RoutineHandle self) { endOfFrameQueue_.push_back(self); }
void Scheduler::WaitFixedStep(RoutineHandle self) { fixedQueue_.push_back(self); }

void Scheduler::WaitGameSeconds(RoutineHandle self, float seconds) {
  // The wake time counts from the clock of the last SetClocks: at 10.0, a wait of 2.5 is due at
  // 12.5. The growing order number settles equal wake times.
  gameTimers_.Add({gameTime_ + static_cast<double>(seconds), nextOrder_++, self});
}

void Scheduler::WaitRealSeconds(RoutineHandle self, float seconds) {
  realTimers_.Add({realTime_ + static_cast<double>(seconds), nextOrder_++, self});
}

void Scheduler::WaitRoutine(RoutineHandle self, RoutineHandle other) {
  Slot* target = Lookup(other);
  // A target that is gone or already told to stop counts as ended, so the waiter goes straight to
  // the frame queue.
  if (!target || target->stopRequested) {
    frameQueue_.push_back(self);
    return;
  }
  assert(!target->waiter && "only one routine may wait for another");
  target->waiter = self;
}

void Scheduler::ResumeAll(std::vector<RoutineHandle>& due) {
  for (size_t i = 0; i < due.size(); ++i) Resume(due[i]);
  due.clear();
}

void Scheduler::BeginFrame(double gameTime, double realTime) {
  SetClocks(gameTime, realTime);
  // Swapping saves a copy in the usual case. If frameQueue_ already holds waiters of ended
  // routines, they stay ahead of the next-frame waits.
  if (frameQueue_.empty()) std::swap(frameQueue_, nextFrameQueue_);
  else frameQueue_.insert(frameQueue_.end(), nextFrameQueue_.begin(), nextFrameQueue_.end());
  nextFrameQueue_.clear();
}

void Scheduler::RunFramePass(double gameTime, double realTime) {
  SetClocks(gameTime, realTime);
  // Everything due is gathered first, so waits started during the pass are left for a later frame.
  due_.clear();
  std::swap(due_, frameQueue_);
  gameTimers_.PopDue(gameTime, due_);
  realTimers_.PopDue(realTime, due_);
  ResumeAll(due_);
}

void Scheduler::RunFixedStepPass() {
  due_.clear();
  // A routine that waits for another fixed step during this pass lands in the emptied fixedQueue_,
  // not in due_, so a loop on that wait advances once per pass.
  std::swap(due_, fixedQueue_);
  ResumeAll(due_);
}

void Scheduler::RunEndOfFramePass() {
  due_.clear();
  std::swap(due_, endOfFrameQueue_);
  ResumeAll(due_);
}

}  // namespace engine
