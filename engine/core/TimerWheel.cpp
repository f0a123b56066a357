#include "engine/core/TimerWheel.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
bool Earlier(const TimerWheel::Timer& a, const TimerWheel::Timer& b) {
  return a.wake != b.wake ? a.wake < b.wake : a.order < b.order;
}
bool Later(const TimerWheel::Timer& a, const TimerWheel::Timer& b) { return Earlier(b, a); }
}  // namespace

TimerWheel::TimerWheel() : heads_(static_cast<size_t>(kBuckets), kNone) {}

int64_t TimerWheel::BucketOf(double time) {
  // A wait of 3e38 s (a delay from data) would overflow the conversion: such a timer waits "for ever", in the
  // last bucket, and still wakes in order if its time ever comes.
  constexpr double kLastBucket = 4.0e18;
  const double bucket = std::floor(time / kBucketSeconds);
  if (!(bucket < kLastBucket)) return static_cast<int64_t>(kLastBucket);
  if (bucket < -kLastBucket) return -static_cast<int64_t>(kLastBucket);
  return static_cast<int64_t>(bucket);
}

void TimerWheel::Place(const Timer& timer) {
  int64_t bucket = std::max(BucketOf(timer.wake), cursor_);
  if (bucket - cursor_ < kBuckets) {
    int32_t& head = heads_[static_cast<size_t>(bucket % kBuckets)];
    const int32_t node = NewNode(timer);
    nodes_[static_cast<size_t>(node)].next = head;
    head = node;
  } else {
    overflow_.push_back(timer);
    std::push_heap(overflow_.begin(), overflow_.end(), Later);
  }
}

void TimerWheel::Add(const Timer& timer) {
  Place(timer);
  ++count_;
}

int32_t TimerWheel::NewNode(const Timer& timer) {
  if (free_ == kNone) {
    nodes_.push_back({timer, kNone});
    return static_cast<int32_t>(nodes_.size() - 1);
  }
  const int32_t node = free_;
  free_ = nodes_[static_cast<size_t>(node)].next;
  nodes_[static_cast<size_t>(node)].timer = timer;
  return node;
}

// A bucket's list is in no particular order: PopDue sorts what falls due.
void TimerWheel::TakeDue(int32_t& head, double now) {
  int32_t* link = &head;
  while (*link != kNone) {
    const int32_t node = *link;
    Node& entry = nodes_[static_cast<size_t>(node)];
    if (entry.timer.wake <= now) {
      due_.push_back(entry.timer);
      *link = entry.next;
      entry.next = free_;
      free_ = node;
    } else {
      link = &entry.next;
    }
  }
}

void TimerWheel::PopDue(double now, std::vector<RoutineHandle>& out) {
  if (count_ == 0) {
    cursor_ = std::max(cursor_, BucketOf(now));
    return;
  }
  due_.clear();
  int64_t target = BucketOf(now);
  // A long jump sweeps each bucket once rather than walking every bucket in between.
  int64_t last = std::min(target, cursor_ + kBuckets - 1);
  for (int64_t b = cursor_; b <= last; ++b) TakeDue(heads_[static_cast<size_t>(b % kBuckets)], now);
  cursor_ = std::max(cursor_, target);
  // Bring overflow timers that are now within the wheel's reach (or already due) onto it.
  while (!overflow_.empty() && BucketOf(overflow_.front().wake) - cursor_ < kBuckets) {
    std::pop_heap(overflow_.begin(), overflow_.end(), Later);
    Timer timer = overflow_.back();
    overflow_.pop_back();
    if (timer.wake <= now) {
      due_.push_back(timer);
    } else {
      Place(timer);
    }
  }
  std::sort(due_.begin(), due_.end(), Earlier);
  for (const Timer& timer : due_) out.push_back(timer.routine);
  count_ -= due_.size();
}

}  // namespace engine
