// The whole game at scale, headless, on the generated stress scenes (StressScene.hpp): S1k (1,000 attackers alive,
// 100 towers) and S10k (10,000 attackers, 500 towers of which 100 barracks, 2,000 defenders, 10,000 running
// routines). Each case steps a fixed number of frames and reports ticks per second, the median and 99th-percentile
// tick, heap allocations per tick, damage events per tick and the final state hash. The breakdown cases run the same
// scene with parts switched off (ranged towers, barracks, pulses) so that the cost of each system shows as a
// difference from the attackers alone: movement (attackers only), range queries and attack cycles (ranged towers),
// melee (barracks and their defenders), routines (pulses); the range queries are also timed on their own.
//
// Each full case runs its scene twice, with the spatial index and with the brute-force scan: the two final hashes
// must agree, else the case stops with an error.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <numeric>
#include <string>
#include <vector>

#include "engine/RegisterEngineTypes.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "game/RegisterGameTypes.hpp"
#include "game/core/Vantor.hpp"

#include "AllocationCounter.hpp"
#include "StressScene.hpp"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 60.0f;

double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

double Percentile(std::vector<double> values, double fraction) {
  if (values.empty()) return 0;
  auto at = values.begin() + static_cast<std::ptrdiff_t>(fraction * static_cast<double>(values.size() - 1));
  std::nth_element(values.begin(), at, values.end());
  return *at;
}

struct Ticks {
  std::vector<double> seconds;
  long allocations = 0;
  long lateAllocations = 0;  // in the second half of the frames: what is left once pools and lists have grown
  long damageEvents = 0;
};

// Steps `frames` frames, each timed, counting allocations and the hub's damage events.
Ticks Step(stress::StressScene& scene, int frames) {
  Ticks ticks;
  ticks.seconds.reserve(static_cast<size_t>(frames));
  engine::Object owner;
  Vantor::Vantor::onUnitDamagedE.Subscribe(owner, [&ticks](Vantor::Unit*) { ++ticks.damageEvents; });
  for (int i = 0; i < frames; ++i) {
    const long before = g_allocations.load();
    const auto start = Clock::now();
    g_traceAllocations = true;
    scene.world().Step(kFrame);
    g_traceAllocations = false;
    ticks.seconds.push_back(Seconds(start));
    ticks.allocations += g_allocations.load() - before;
    if (2 * i >= frames) ticks.lateAllocations += g_allocations.load() - before;
  }
  Vantor::Vantor::onUnitDamagedE.Unsubscribe(owner);
  return ticks;
}

void Report(benchmark::State& state, const Ticks& ticks, int frames) {
  const double median = Percentile(ticks.seconds, 0.5);
  state.counters["ticks_per_s"] = 1.0 / median;
  state.counters["tick_ms_median"] = median * 1e3;
  state.counters["tick_ms_p99"] = Percentile(ticks.seconds, 0.99) * 1e3;
  state.counters["allocs_per_tick"] = static_cast<double>(ticks.allocations) / frames;
  state.counters["allocs_per_tick_2nd_half"] = static_cast<double>(ticks.lateAllocations) / (frames - frames / 2);
  state.counters["damage_events_per_tick"] = static_cast<double>(ticks.damageEvents) / frames;
}

// The smoke run (VANTOR_BENCH_SMOKE set, as scripts/bench-smoke.sh does) steps a few frames: it proves the scenes
// build, run and agree with the brute-force scan, and judges no timing.
bool Smoke() { return std::getenv("VANTOR_BENCH_SMOKE") != nullptr; }

int FramesOf(const stress::StressPlan& plan) {
  if (Smoke()) return 20;
  return plan.attackers >= 10000 ? 240 : 600;
}

// A case that does not run, and why. The breakdown of S10k is left out of the smoke run: building its scenes is most
// of the run's time.
void Skip(benchmark::State& state, const char* why) {
  for (auto _ : state) state.SetIterationTime(0);
  state.SetLabel(why);
}
constexpr const char* kNotInSmoke = "not in the smoke run";

// The full scene; then the same with the brute-force scan, whose hash must match.
void BM_Stress(benchmark::State& state, const stress::StressPlan& plan) {
  const int frames = FramesOf(plan);
  for (auto _ : state) {
    uint64_t hash = 0;
    {
      stress::StressScene scene(plan, false);
      state.counters["attackers"] = scene.attackersAlive();
      state.counters["defenders"] = scene.defendersAlive();
      state.counters["towers"] = scene.towersStanding();
      state.counters["routines"] = scene.routinesRunning();
      const Ticks ticks = Step(scene, frames);
      Report(state, ticks, frames);
      hash = scene.StateHash();
      state.SetIterationTime(std::accumulate(ticks.seconds.begin(), ticks.seconds.end(), 0.0));
    }
    stress::StressScene brute(plan, true);
    Step(brute, frames);
    const uint64_t bruteHash = brute.StateHash();
    state.counters["hash_low32"] = static_cast<double>(hash & 0xffffffffu);
    if (bruteHash != hash) {
      state.SkipWithError(("the brute-force scan ended in another state: " + std::to_string(hash) + " vs " +
                           std::to_string(bruteHash)).c_str());
      return;
    }
    state.SetLabel("hash " + std::to_string(hash) + " (index and brute force agree)");
  }
}

// The scene with parts switched off, the attackers always kept: 0 nothing else, 1 the ranged towers, 2 the barracks
// (a switched-off barracks takes its defenders back to the pool), 3 the pulses.
enum Part { kAttackersOnly, kRangedTowers, kBarracks, kRoutines };

void BM_StressPart(benchmark::State& state, const stress::StressPlan& plan) {
  const int frames = FramesOf(plan) / 2;
  if (Smoke() && plan.attackers > 1000) return Skip(state, kNotInSmoke);
  const int part = static_cast<int>(state.range(0));
  if (part == kBarracks && plan.barracks == 0) return Skip(state, "no barracks in this scene");
  for (auto _ : state) {
    stress::StressScene scene(plan, false);
    for (Vantor::UnitTower* tower : scene.world().FindObjectsOfType<Vantor::UnitTower>()) {
      if (tower->isSampleTower) continue;
      const bool isBarracks = static_cast<bool>(tower->unitTemplate);
      if (part != (isBarracks ? kBarracks : kRangedTowers)) tower->gameObject()->SetActive(false);
    }
    for (stress::Pulse* pulse : scene.world().FindObjectsOfType<stress::Pulse>())
      if (part != kRoutines) pulse->gameObject()->SetActive(false);
    scene.world().Step(kFrame);
    state.counters["routines"] = scene.routinesRunning();
    state.counters["defenders"] = scene.defendersAlive();
    const Ticks ticks = Step(scene, frames);
    Report(state, ticks, frames);
    state.SetIterationTime(std::accumulate(ticks.seconds.begin(), ticks.seconds.end(), 0.0));
  }
  static const char* const kParts[] = {"movement: attackers only", "attackers and ranged towers (range queries, "
                                       "attack cycles)", "attackers and barracks (melee)", "attackers and routines"};
  state.SetLabel(kParts[part]);
}

// The towers' range scans alone: each tower's query over the attacker layers, as its scan makes it every 0.1 s.
void BM_StressRangeQueries(benchmark::State& state, const stress::StressPlan& plan) {
  if (Smoke() && plan.attackers > 1000) return Skip(state, kNotInSmoke);
  stress::StressScene scene(plan, false);
  auto* physics = scene.world().GetService<engine::PhysicsWorld>();
  std::vector<engine::Vec3> at;
  for (Vantor::UnitTower* tower : scene.world().FindObjectsOfType<Vantor::UnitTower>())
    if (!tower->isSampleTower) at.push_back(tower->transform().position());
  std::vector<engine::Collider*> found;
  long hits = 0;
  for (auto _ : state) {
    for (const engine::Vec3& p : at) hits += physics->OverlapSphere(p, 4.5f, engine::Physics::AllLayers, found);
  }
  state.counters["queries_per_tick"] = static_cast<double>(at.size()) / 6;  // one scan per tower per 6 frames
  state.counters["ns_per_query"] = benchmark::Counter(static_cast<double>(state.iterations() * at.size()),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["found_per_query"] = static_cast<double>(hits) / static_cast<double>(state.iterations() * at.size());
}

BENCHMARK_CAPTURE(BM_Stress, S1k, stress::kS1k)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Stress, S10k, stress::kS10k)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StressPart, S1k, stress::kS1k)->DenseRange(0, 3)->UseManualTime()->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StressPart, S10k, stress::kS10k)->DenseRange(0, 3)->UseManualTime()->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StressRangeQueries, S1k, stress::kS1k)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_StressRangeQueries, S10k, stress::kS10k)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  // The scenes are loaded from data: every component type they name, first.
  engine::RegisterEngineTypes();
  Vantor::RegisterGameTypes();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
