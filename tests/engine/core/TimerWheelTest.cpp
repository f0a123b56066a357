#include <gtest/gtest.h>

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

}  // namespace
