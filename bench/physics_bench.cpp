// The physics index against the brute-force scan: range queries among moving colliders, a ray down onto a
// platform, camera rays over a field, and the cost of moving colliders. Both answer every checked query the same
// before anything is timed; allocations during timed queries are counted.
//
// Query benchmarks time batches of queries with the manual clock; between batches (untimed) every collider takes
// a small step and the index catches up, so the index queried is always one that has just followed moves. The
// cost of those moves is its own benchmark (BM_MoveColliders).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/BruteForcePhysics.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/PhysicsWorld.hpp"

#include "AllocationCounter.hpp"

using namespace engine;

namespace {

constexpr int kBatch = 64;         // queries per timed batch
constexpr int kQueryPoints = 4096;
constexpr float kRange = 10.0f;    // a tower's range
constexpr float kStep = 0.2f;      // how far a unit walks between two scans
constexpr int kCreepLayer = 31;
constexpr uint32_t kCreepMask = 1u << kCreepLayer;  // a tower's scan looks for creeps only
constexpr int kPlatformLayer = 27;
constexpr int kTerrainLayer = 26;

using Clock = std::chrono::steady_clock;

// The benchmarks time the physics alone: their worlds have no other service.
const std::vector<ServiceFactory> kPhysicsOnly{&MakeService<PhysicsWorld>};

double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

// N unit spheres (radius 0.5, as creeps) spread over a square field, each walking a small random step per round.
struct Field {
  std::unique_ptr<World> world = std::make_unique<World>(kPhysicsOnly);
  std::mt19937 random{7};
  std::vector<GameObject*> units;
  std::vector<Vec3> queries;
  float side;

  Field(int count, float fieldSide) : side(fieldSide) {
    std::uniform_real_distribution<float> place(0, side);
    for (int i = 0; i < count; ++i) {
      GameObject* unit = world->CreateObject("creep");
      unit->SetLayer(kCreepLayer);
      unit->transform().SetPosition({place(random), 0, place(random)});
      unit->AddComponent<SphereCollider>(0.5f);
      units.push_back(unit);
    }
    for (int i = 0; i < kQueryPoints; ++i) queries.push_back({place(random), 0, place(random)});
    physics().SyncTransforms();
  }
  PhysicsWorld& physics() { return *world->GetService<PhysicsWorld>(); }
  BruteForcePhysics brute() { return BruteForcePhysics(physics().colliders()); }

  void Walk() {
    std::uniform_real_distribution<float> step(-kStep, kStep);
    for (GameObject* unit : units) {
      Transform& t = unit->transform();
      Vec3 p = t.position() + Vec3(step(random), 0, step(random));
      p.x = std::clamp(p.x, 0.0f, side);
      p.z = std::clamp(p.z, 0.0f, side);
      t.SetPosition(p);
    }
    physics().SyncTransforms();  // also leaves every transform clean for the brute-force scan
  }
};

bool SameOverlaps(Field& field, int rounds) {
  BruteForcePhysics brute = field.brute();
  std::vector<Collider*> a, b;
  for (int round = 0; round < rounds; ++round) {
    field.Walk();
    for (int q = 0; q < 50; ++q) {
      const Vec3& at = field.queries[static_cast<size_t>((round * 50 + q) % kQueryPoints)];
      field.physics().OverlapSphere(at, kRange, kCreepMask, a);
      brute.OverlapSphere(at, kRange, kCreepMask, b);
      if (a != b) return false;
    }
  }
  return true;
}

// Times of the timed batches of one benchmark. Google Benchmark reports their mean; the median is printed as well
// because it holds steady on a shared machine, where now and then a batch loses the core to another process.
class Batches {
 public:
  Batches() { seconds_.reserve(1 << 16); }
  void Add(double seconds, int queries, long allocations) {
    seconds_.push_back(seconds / queries);
    total_ += seconds;
    queries_ += queries;
    allocations_ += allocations;
  }
  double MeanSecondsPerQuery() const { return total_ / static_cast<double>(queries_); }
  double MedianSecondsPerQuery() {
    auto middle = seconds_.begin() + static_cast<std::ptrdiff_t>(seconds_.size() / 2);
    std::nth_element(seconds_.begin(), middle, seconds_.end());
    return seconds_.empty() ? 0 : *middle;
  }
  double AllocationsPerQuery() const { return static_cast<double>(allocations_) / static_cast<double>(queries_); }
  /// Writes <unit>_ns (mean), <unit>_ns_median and allocs_per_<unit>.
  void Report(benchmark::State& state, const std::string& unit) {
    state.counters[unit + "_ns"] = MeanSecondsPerQuery() * 1e9;
    state.counters[unit + "_ns_median"] = MedianSecondsPerQuery() * 1e9;
    state.counters["allocs_per_" + unit] = AllocationsPerQuery();
  }

 private:
  std::vector<double> seconds_;
  double total_ = 0;
  long queries_ = 0;
  long allocations_ = 0;
};

// The timed loop every query benchmark shares: between batches (untimed) every collider of `field` takes a step;
// each timed batch runs `query` kBatch times and is added to `batches` with the allocations it made.
template <class AnyField, class Query>
void TimeBatches(benchmark::State& state, Batches& batches, AnyField& field, Query query) {
  for (auto _ : state) {
    field.Walk();
    long before = g_allocations.load();
    auto start = Clock::now();
    for (int q = 0; q < kBatch; ++q) query();
    double seconds = Seconds(start);
    batches.Add(seconds, kBatch, g_allocations.load() - before);
    state.SetIterationTime(seconds);
  }
}

// Median per-query seconds of the brute-force scan on this field, in small batches over a tenth of a second (for
// the ratio printed next to the index).
double BruteSecondsPerQuery(Field& field) {
  BruteForcePhysics brute = field.brute();
  std::vector<Collider*> out;
  out.reserve(4096);
  Batches batches;
  size_t next = 0;
  auto begin = Clock::now();
  while (Seconds(begin) < 0.1) {
    auto start = Clock::now();
    for (int q = 0; q < 4; ++q) brute.OverlapSphere(field.queries[next++ % kQueryPoints], kRange, kCreepMask, out);
    batches.Add(Seconds(start), 4, 0);
  }
  return batches.MedianSecondsPerQuery();
}

template <bool kIndex>
void OverlapAmongMoving(benchmark::State& state, float fieldSide) {
  Field field(static_cast<int>(state.range(0)), fieldSide);
  if (!SameOverlaps(field, 20)) {
    state.SkipWithError("index and brute force disagree");
    return;
  }
  BruteForcePhysics brute = field.brute();
  std::vector<Collider*> out;
  out.reserve(4096);
  size_t next = 0;
  long found = 0;
  Batches batches;
  TimeBatches(state, batches, field, [&] {
    const Vec3& at = field.queries[next++ % kQueryPoints];
    found += kIndex ? field.physics().OverlapSphere(at, kRange, kCreepMask, out)
                    : brute.OverlapSphere(at, kRange, kCreepMask, out);
  });
  batches.Report(state, "query");
  state.counters["found_per_query"] = static_cast<double>(found) / static_cast<double>(kBatch * state.iterations());
  if (kIndex) {
    double brute = BruteSecondsPerQuery(field);
    state.counters["brute_query_ns_median"] = brute * 1e9;
    state.counters["brute_over_index"] = brute / batches.MedianSecondsPerQuery();
  }
}

// The scenario of the goals: radius-10 scans over a 500 x 500 field.
void BM_OverlapSphere_Index(benchmark::State& state) { OverlapAmongMoving<true>(state, 500); }
void BM_OverlapSphere_Brute(benchmark::State& state) { OverlapAmongMoving<false>(state, 500); }
// A small level at the same density (100 units on 50 x 50 give about the same dozen per scan).
void BM_OverlapSphereSmall_Index(benchmark::State& state) { OverlapAmongMoving<true>(state, 50); }
void BM_OverlapSphereSmall_Brute(benchmark::State& state) { OverlapAmongMoving<false>(state, 50); }

BENCHMARK(BM_OverlapSphere_Brute)->Arg(100)->Arg(1000)->Arg(10000)->Arg(50000)->UseManualTime()->MinTime(0.2);
BENCHMARK(BM_OverlapSphere_Index)->Arg(100)->Arg(1000)->Arg(10000)->Arg(50000)->UseManualTime()->MinTime(0.2);
BENCHMARK(BM_OverlapSphereSmall_Brute)->Arg(100)->UseManualTime()->MinTime(0.2);
BENCHMARK(BM_OverlapSphereSmall_Index)->Arg(100)->UseManualTime()->MinTime(0.2);

// Rays straight down onto build platforms among 10,000 units, against the platform layer only (build picks).
struct PlatformField : Field {
  std::vector<Vec3> platformSpots;
  PlatformField() : Field(10000, 500) {
    std::uniform_real_distribution<float> place(20, side - 20), within(-5.5f, 5.5f);
    for (int i = 0; i < 24; ++i) {
      GameObject* platform = world->CreateObject("platform");
      platform->SetLayer(kPlatformLayer);
      Vec3 at(place(random), -0.5f, place(random));
      platform->transform().SetPosition(at);
      platform->AddComponent<BoxCollider>(Vec3(12, 1, 12));
      for (int k = 0; k < 64; ++k) platformSpots.push_back(at + Vec3(within(random), 0, within(random)));
    }
    physics().SyncTransforms();
  }
};

template <bool kIndex>
void RayDownOntoPlatform(benchmark::State& state) {
  PlatformField field;
  BruteForcePhysics brute = field.brute();
  const uint32_t mask = 1u << kPlatformLayer;
  auto ray = [&](size_t i) { return Ray(field.platformSpots[i % field.platformSpots.size()] + Vec3(0, 100, 0), Vector::down); };
  Physics::RaycastHit a, b;
  for (size_t i = 0; i < field.platformSpots.size(); ++i) {
    bool gotA = field.physics().Raycast(ray(i), a, Mathf::Infinity, mask);
    bool gotB = brute.Raycast(ray(i), b, Mathf::Infinity, mask);
    if (!gotA || !gotB || a.collider != b.collider || a.distance != b.distance) {
      state.SkipWithError("index and brute force disagree (or missed the platform)");
      return;
    }
  }
  size_t next = 0;
  Batches batches;
  TimeBatches(state, batches, field, [&] {
    bool got = kIndex ? field.physics().Raycast(ray(next), a, Mathf::Infinity, mask)
                      : brute.Raycast(ray(next), a, Mathf::Infinity, mask);
    benchmark::DoNotOptimize(got);
    ++next;
  });
  batches.Report(state, "ray");
}
void BM_RayDownOntoPlatform_Index(benchmark::State& state) { RayDownOntoPlatform<true>(state); }
void BM_RayDownOntoPlatform_Brute(benchmark::State& state) { RayDownOntoPlatform<false>(state); }
BENCHMARK(BM_RayDownOntoPlatform_Brute)->UseManualTime()->MinTime(0.2);
BENCHMARK(BM_RayDownOntoPlatform_Index)->UseManualTime()->MinTime(0.2);

// Camera rays: slanted, unlimited, over a field with terrain under 10,000 units (selection picks on the tower
// layer, which none of them is on, so every ray walks its whole way across the field).
struct CameraField : Field {
  std::vector<Ray> rays;
  CameraField() : Field(10000, 500) {
    GameObject* terrain = world->CreateObject("terrain");
    terrain->SetLayer(kTerrainLayer);
    terrain->transform().SetPosition({side / 2, -1, side / 2});
    terrain->AddComponent<BoxCollider>(Vec3(side, 1, side));
    std::uniform_real_distribution<float> place(0, side);
    const Vec3 eye(side / 2, 120, -80);
    for (int i = 0; i < 1024; ++i) rays.emplace_back(eye, Vec3(place(random), 0, place(random)) - eye);
    physics().SyncTransforms();
  }
};

template <bool kIndex>
void CameraRays(benchmark::State& state) {
  CameraField field;
  BruteForcePhysics brute = field.brute();
  const uint32_t mask = state.range(0) ? Physics::AllLayers : (1u << 29);
  Physics::RaycastHit a, b;
  for (const Ray& ray : field.rays) {
    bool gotA = field.physics().Raycast(ray, a, Mathf::Infinity, mask);
    bool gotB = brute.Raycast(ray, b, Mathf::Infinity, mask);
    if (gotA != gotB || (gotA && (a.collider != b.collider || a.distance != b.distance))) {
      state.SkipWithError("index and brute force disagree");
      return;
    }
  }
  size_t next = 0;
  Batches batches;
  TimeBatches(state, batches, field, [&] {
    const Ray& ray = field.rays[next++ % field.rays.size()];
    bool got = kIndex ? field.physics().Raycast(ray, a, Mathf::Infinity, mask)
                      : brute.Raycast(ray, a, Mathf::Infinity, mask);
    benchmark::DoNotOptimize(got);
  });
  batches.Report(state, "ray");
}
void BM_CameraRay_Index(benchmark::State& state) { CameraRays<true>(state); }
void BM_CameraRay_Brute(benchmark::State& state) { CameraRays<false>(state); }
// Arg 1: every layer (the terrain or a unit stops the ray); arg 0: the tower layer, which nothing is on.
BENCHMARK(BM_CameraRay_Brute)->Arg(1)->Arg(0)->UseManualTime()->MinTime(0.2);
BENCHMARK(BM_CameraRay_Index)->Arg(1)->Arg(0)->UseManualTime()->MinTime(0.2);

// Moving 10,000 colliders one small step each and bringing the index up to date. The two parts are timed apart:
// the transforms (setting the position, which also notes the object as moved) and the index following them
// (SyncTransforms: each moved collider's world volume and its grid cell). The benchmark's time is both together.
void BM_MoveColliders(benchmark::State& state) {
  constexpr int kCount = 10000;
  World world{kPhysicsOnly};
  std::mt19937 random(11);
  std::uniform_real_distribution<float> place(0, 500), step(-kStep, kStep);
  std::vector<GameObject*> units;
  for (int i = 0; i < kCount; ++i) {
    GameObject* unit = world.CreateObject("creep");
    unit->transform().SetPosition({place(random), 0, place(random)});
    unit->AddComponent<SphereCollider>(0.5f);
    units.push_back(unit);
  }
  std::vector<Vec3> steps;
  for (int i = 0; i < 1024; ++i) steps.push_back({step(random), 0, step(random)});
  PhysicsWorld& physics = *world.GetService<PhysicsWorld>();
  physics.SyncTransforms();
  long allocations = 0;
  std::vector<double> moving, following;  // seconds per round
  moving.reserve(1 << 16);
  following.reserve(1 << 16);
  size_t k = 0;
  for (auto _ : state) {
    long before = g_allocations.load();
    auto start = Clock::now();
    for (GameObject* unit : units) {
      Transform& t = unit->transform();
      t.SetPosition(t.localPosition() + steps[k++ & 1023]);
    }
    auto moved = Clock::now();
    physics.SyncTransforms();
    auto end = Clock::now();
    allocations += g_allocations.load() - before;
    moving.push_back(std::chrono::duration<double>(moved - start).count());
    following.push_back(std::chrono::duration<double>(end - moved).count());
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
  }
  auto median = [](std::vector<double>& v) {
    auto middle = v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2);
    std::nth_element(v.begin(), middle, v.end());
    return *middle;
  };
  auto mean = [](const std::vector<double>& v) { return std::accumulate(v.begin(), v.end(), 0.0) / v.size(); };
  const double perMove = 1e9 / kCount;
  state.counters["move_ns"] = (mean(moving) + mean(following)) * perMove;
  state.counters["move_transform_ns_median"] = median(moving) * perMove;
  state.counters["move_index_ns_median"] = median(following) * perMove;
  state.counters["allocs_per_move"] = static_cast<double>(allocations) / (static_cast<double>(state.iterations()) * kCount);
}
BENCHMARK(BM_MoveColliders)->UseManualTime()->MinTime(0.5);

}  // namespace

BENCHMARK_MAIN();
