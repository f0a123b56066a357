#pragma once
// Runs routines. Each frame's pass resumes, in this order: routines waiting for the next frame (those that began to
// wait in an earlier frame, in the order they began), then game-time sleepers whose time has come (earliest wake first, ties by the order they began to
// wait), then real-time sleepers likewise. A routine is resumed at most once per pass; one that becomes due during
// the pass waits for the next. Sleepers sit on timer wheels, so a sleeping routine costs nothing per frame.
#include <cstdint>
#include <vector>

#include "engine/core/Compat.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/TimerWheel.hpp"

namespace engine {

class Component;
class GameObject;

class Scheduler {
 public:
  Scheduler();
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  /// Takes the routine, runs it up to its first wait inside this call, and answers its handle ("none" if it
  /// finished already). The routine belongs to `owner`'s object and stops with it.
  RoutineHandle Start(Routine routine, Component* owner);
  /// Stops a routine; a routine that stops itself ends at its next wait. Unknown handles are ignored.
  void Stop(RoutineHandle handle);
  /// Stops every routine of the object (deactivation, destruction).
  void StopAll(GameObject& object);
  /// Stops every routine started by this component.
  void StopAll(Component& component);
  bool IsRunning(RoutineHandle handle) const;
  int ActiveCount() const { return activeCount_; }

  // Frame phases, called by the world.
  void RunFramePass(double gameTime, double realTime);
  void RunFixedStepPass();
  void RunEndOfFramePass();

  // Used by the wait types.
  void WaitFrame(RoutineHandle self);
  void WaitEndOfFrame(RoutineHandle self);
  void WaitFixedStep(RoutineHandle self);
  void WaitGameSeconds(RoutineHandle self, float seconds);
  void WaitRealSeconds(RoutineHandle self, float seconds);
  void WaitRoutine(RoutineHandle self, RoutineHandle other);

  /// Starts a frame: waits for the next frame begun until now become due in this frame's pass, while waits begun
  /// from here on (in this frame's callbacks or its pass) are for the frame after.
  void BeginFrame(double gameTime, double realTime);

  /// The game time and real time the wait types measure from (set by the world each frame).
  void SetClocks(double gameTime, double realTime) {
    gameTime_ = gameTime;
    realTime_ = realTime;
  }

 private:
  struct Slot {
    compat::coroutine_handle<Routine::promise_type> coroutine;
    uint32_t generation = 1;
    GameObject* object = nullptr;
    Component* component = nullptr;
    uint32_t prevInObject = 0, nextInObject = 0;  // intrusive list of the object's routines
    RoutineHandle waiter;                          // a routine waiting for this one to end
    bool running = false;
    bool stopRequested = false;
  };

  Slot* Lookup(RoutineHandle handle);
  const Slot* Lookup(RoutineHandle handle) const;
  void Resume(RoutineHandle handle);
  void Finish(RoutineHandle handle);
  void LinkToObject(uint32_t index);
  void UnlinkFromObject(uint32_t index);
  void ResumeAll(std::vector<RoutineHandle>& due);

  std::vector<Slot> slots_;
  std::vector<uint32_t> freeSlots_;
  std::vector<RoutineHandle> frameQueue_;      // due in this frame's pass
  std::vector<RoutineHandle> nextFrameQueue_;  // waits begun this frame, due in the next one's pass
  std::vector<RoutineHandle> endOfFrameQueue_, fixedQueue_;
  std::vector<RoutineHandle> due_;  // scratch, reused every pass
  TimerWheel gameTimers_, realTimers_;
  uint64_t nextOrder_ = 0;
  double gameTime_ = 0, realTime_ = 0;
  int activeCount_ = 0;
};

}  // namespace engine
