#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/TimerWheel.hpp"

using engine::RoutineHandle;
using engine::TimerWheel;

namespace {

RoutineHandle H(uint32_t n) { return {n, 1}; }

TEST(TimerWheelTest, DueTimersComeEarliestFirstWithTiesInWaitOrder) {
  TimerWheel wheel;
  wheel.Add({0.30, 0, H(1)});
  wheel.Add({0.10, 1, H(2)});
  wheel.Add({0.10, 2, H(3)});
  wheel.Add({0.31, 3, H(4)});  // same bucket as 0.30 but not due yet
  std::vector<RoutineHandle> out;
  wheel.PopDue(0.305, out);
  EXPECT_EQ(out, (std::vector<RoutineHandle>{H(2), H(3), H(1)}));
  out.clear();
  wheel.PopDue(0.31, out);
  EXPECT_EQ(out, (std::vector<RoutineHandle>{H(4)}));
  EXPECT_TRUE(wheel.empty());
}

TEST(TimerWheelTest, FarTimersAndLongJumpsAreNeitherLostNorEarly) {
  TimerWheel wheel;
  wheel.Add({100.0, 0, H(1)});  // beyond the wheel: waits in the overflow
  wheel.Add({5.0, 1, H(2)});
  wheel.Add({3600.0, 2, H(3)});
  std::vector<RoutineHandle> out;
  wheel.PopDue(99.9, out);  // one long jump
  EXPECT_EQ(out, (std::vector<RoutineHandle>{H(2)}));
  out.clear();
  wheel.PopDue(100.0, out);
  EXPECT_EQ(out, (std::vector<RoutineHandle>{H(1)}));
  out.clear();
  for (double t = 100; t < 3599.9; t += 7.3) wheel.PopDue(t, out);
  EXPECT_TRUE(out.empty());
  wheel.PopDue(3600.0, out);
  EXPECT_EQ(out, (std::vector<RoutineHandle>{H(3)}));
}

// A delay from data may be absurd (3e38 s): the timer waits without overflowing its bucket number, and the
// timers before it still come in order.
TEST(TimerWheelTest, AnAbsurdlyFarTimerWaitsWithoutOverflow) {
  TimerWheel wheel;
  wheel.Add({3e38, 0, H(1)});
  wheel.Add({2.0, 1, H(2)});
  std::vector<RoutineHandle> out;
  wheel.PopDue(10.0, out);
  EXPECT_EQ(out, (std::vector<RoutineHandle>{H(2)}));
  out.clear();
  wheel.PopDue(1e30, out);
  EXPECT_TRUE(out.empty());
}

TEST(TimerWheelTest, TimerAddedForAPassedTimeIsDueAtTheNextPass) {
  TimerWheel wheel;
  std::vector<RoutineHandle> out;
  wheel.PopDue(10.0, out);
  wheel.Add({9.0, 0, H(1)});
  wheel.PopDue(10.0, out);
  EXPECT_EQ(out, (std::vector<RoutineHandle>{H(1)}));
}

// Routines that keep waiting again as they wake reuse the slots of woken timers; every one must still wake once,
// at its time, in wake-then-wait order, as a sorted list of all the waits would give.
TEST(TimerWheelTest, TimersWaitingAgainAsTheyWakeComeInTheSameOrderAsASortedList) {
  TimerWheel wheel;
  struct Wait {
    double wake;
    uint64_t order;
    uint32_t routine;
  };
  std::vector<Wait> expected;
  uint64_t order = 0;
  auto wait = [&](double wake, uint32_t routine) {
    wheel.Add({wake, order, H(routine)});
    expected.push_back({wake, order++, routine});
  };
  for (uint32_t r = 0; r < 40; ++r) wait(0.01 * (r % 7) + 0.003 * (r % 3), r);
  std::vector<RoutineHandle> woken;
  std::vector<RoutineHandle> frame;
  for (int f = 1; f <= 240; ++f) {
    const double now = f / 60.0;
    frame.clear();
    wheel.PopDue(now, frame);
    for (const RoutineHandle& h : frame) {
      woken.push_back(h);
      if (woken.size() < 400) wait(now + 0.02 * (h.index % 5) + 0.5 * (h.index % 2), h.index);
    }
  }
  std::stable_sort(expected.begin(), expected.end(),
                   [](const Wait& a, const Wait& b) { return a.wake != b.wake ? a.wake < b.wake : a.order < b.order; });
  ASSERT_EQ(woken.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(woken[i], H(expected[i].routine)) << "wake " << i;
  EXPECT_TRUE(wheel.empty());
}

}  // namespace
