#pragma once
// Sleeping routines sorted by wake time. Wake times fall into buckets of 1/64 s on a wheel covering 32 s; later
// ones wait in an overflow heap until they come within reach. Adding is O(1); a frame touches only the buckets
// it passes, so a sleeper costs nothing until its time comes.
//
// The wheel's timers live in one pool of nodes, each bucket a linked list threaded through it, and a woken timer's
// node goes back to a free list. So once as many timers have slept at the same time as ever will, waiting costs
// no allocation, however the wake times spread over the buckets.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Routine.hpp"

namespace engine {

class TimerWheel {
 public:
  struct Timer {
    double wake;
    uint64_t order;  // ties at the same wake time keep the order the waits began
    RoutineHandle routine;
  };

  TimerWheel();
  void Add(const Timer& timer);
  /// Appends every timer due at `now` to `out`, earliest first (ties by order).
  void PopDue(double now, std::vector<RoutineHandle>& out);
  bool empty() const { return count_ == 0; }

 private:
  static constexpr double kBucketSeconds = 1.0 / 64.0;
  static constexpr int64_t kBuckets = 2048;
  static constexpr int32_t kNone = -1;
  struct Node {
    Timer timer;
    int32_t next;  // the next node of the same bucket, or of the free list
  };
  static int64_t BucketOf(double time);
  void Place(const Timer& timer);
  void TakeDue(int32_t& head, double now);
  int32_t NewNode(const Timer& timer);

  std::vector<Node> nodes_;
  std::vector<int32_t> heads_;   // per bucket: its first node, or kNone
  int32_t free_ = kNone;         // the first unused node
  std::vector<Timer> overflow_;  // min-heap by wake, then order
  std::vector<Timer> due_;       // scratch, reused
  int64_t cursor_ = 0;           // the bucket of the last pass; nothing earlier is left on the wheel
  size_t count_ = 0;
};

}  // namespace engine
