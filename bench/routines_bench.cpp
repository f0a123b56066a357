// Routines against a hand-written state machine doing the same waits.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/core/Scheduler.hpp"
#include "engine/core/World.hpp"

#include "AllocationCounter.hpp"

using namespace engine;

namespace {

// Shared by the routines and the state machines, so that the per-resume figures of both sides
// divide by the same amount of work.
constexpr int kRoutines = 100000;
// Running total that is never reset between benchmarks; a count for one stretch has to be the
// difference of two readings.
long g_work = 0;

Routine EveryFrame() {
  for (;;) {
    ++g_work;
    co_await NextFrame{};
  }
}

// The wait is taken by value, so it lives in the coroutine's own frame and stays valid across
// suspensions.
Routine Sleeper(float seconds) {
  for (;;) {
    ++g_work;
    co_await WaitForSeconds{seconds};
  }
}

Routine StartOnly() {
  ++g_work;
  co_return;
}

// Baseline: the same waits as plain structs the frame loop checks one by one.
struct FrameMachine {
  int state = 0;
  void Step() {
    ++g_work;
    state ^= 1;
  }
};
struct SleepMachine {
  // Zero makes the first step at any non-negative time do its work at once; only later steps wait.
  double wake = 0;
  float seconds = 1;
  void Step(double now) {
    if (now < wake) return;
    ++g_work;
    // Counts from the frame that ran, not from the missed wake time, so lateness is not caught up:
    // at 60 frames per second a wait of 0.105 s takes 7 frames (0.117 s).
    wake = now + seconds;
  }
};

void BM_Routine_WaitOneFrame(benchmark::State& state) {
  World world;
  Scheduler& scheduler = world.scheduler();
  for (int i = 0; i < kRoutines; ++i) scheduler.Start(EveryFrame(), nullptr);
  double t = 0;
  scheduler.BeginFrame(t, t);
  scheduler.RunFramePass(t, t);  // warm the queues
  // Read after the starts and the warm-up frame, so that setting up the routines is not charged to
  // the resumes.
  long before = g_allocations.load();
  for (auto _ : state) {
    t += 1.0 / 60.0;
    scheduler.BeginFrame(t, t);
    scheduler.RunFramePass(t, t);
  }
  state.SetItemsProcessed(state.iterations() * kRoutines);
  state.counters["allocs_per_resume"] =
      static_cast<double>(g_allocations.load() - before) / (static_cast<double>(state.iterations()) * kRoutines);
  // Rate inverted gives seconds per resume: 5 ms for one frame of 100,000 resumes comes out as 50
  // ns.
  state.counters["ns_per_resume"] = benchmark::Counter(static_cast<double>(state.iterations()) * kRoutines,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Routine_WaitOneFrame)->Unit(benchmark::kMillisecond);

void BM_StateMachine_WaitOneFrame(benchmark::State& state) {
  std::vector<FrameMachine> machines(kRoutines);
  for (auto _ : state)
    for (auto& m : machines) m.Step();
  state.SetItemsProcessed(state.iterations() * kRoutines);
  state.counters["ns_per_resume"] = benchmark::Counter(static_cast<double>(state.iterations()) * kRoutines,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_StateMachine_WaitOneFrame)->Unit(benchmark::kMillisecond);

// 100,000 sleepers spread over ten seconds: a frame only touches the ones that are due.
void BM_Routine_WaitSeconds(benchmark::State& state) {
  World world;
  Scheduler& scheduler = world.scheduler();
  double t = 0;
  scheduler.SetClocks(t, t);
  // Routine 0 waits 0.1 s, routine 50,000 waits 5.05 s and the last just under 10 s.
  for (int i = 0; i < kRoutines; ++i) scheduler.Start(Sleeper(0.1f + 9.9f * static_cast<float>(i) / kRoutines), nullptr);
  // 1,800 frames are 30 s of scheduler time, three times the longest wait.
  for (int i = 0; i < 1800; ++i) {
    t += 1.0 / 60.0;
    scheduler.BeginFrame(t, t);
    scheduler.RunFramePass(t, t);
  }  // reach a steady state
  long before = g_allocations.load();
  long workBefore = g_work;
  for (auto _ : state) {
    t += 1.0 / 60.0;
    scheduler.BeginFrame(t, t);
    scheduler.RunFramePass(t, t);
  }
  // For scale, these waits ideally give about 775 resumes per frame; rounding waits up to whole
  // frames lowers that a little.
  state.counters["resumes_per_frame"] = static_cast<double>(g_work - workBefore) / static_cast<double>(state.iterations());
  state.counters["allocs_per_frame"] = static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Routine_WaitSeconds)->Unit(benchmark::kMicrosecond);

void BM_StateMachine_WaitSeconds(benchmark::State& state) {
  std::vector<SleepMachine> machines(kRoutines);
  for (int i = 0; i < kRoutines; ++i) machines[i].seconds = 0.1f + 9.9f * static_cast<float>(i) / kRoutines;
  double t = 0;
  for (auto _ : state) {
    t += 1.0 / 60.0;
    // Every machine is checked on every frame, due or not. The first iteration also does the work
    // of all of them, since each wake time starts at zero.
    for (auto& m : machines) m.Step(t);
  }
}
BENCHMARK(BM_StateMachine_WaitSeconds)->Unit(benchmark::kMicrosecond);

void BM_Routine_Start(benchmark::State& state) {
  World world;
  Scheduler& scheduler = world.scheduler();
  long before = g_allocations.load();
  // No frame is run in this loop, so the figures cover starting a routine that finishes without
  // ever waiting.
  for (auto _ : state) scheduler.Start(StartOnly(), nullptr);
  state.counters["allocs_per_start"] =
      static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
  state.counters["ns_per_start"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Routine_Start);

}  // namespace

BENCHMARK_MAIN();
