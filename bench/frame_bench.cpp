// The frame at scale: event subscriptions against the copy-on-write list they replaced, a level of creeps that only
// walk a long looping path (steady ticks: median, p99, cost per creep, allocations), spawning 100 creeps in a frame
// with many alive, and closing a world of creeps.
//
// The old event list is kept here as a twin (CopyOnWriteEvent, the list as it was: copied whole on every change);
// before anything is timed both must call the same handlers in the same order, else the benchmark stops with an
// error. The level benchmarks check that every creep walked.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "engine/core/DataFolder.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/PlatformServices.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/scene/Resources.hpp"
#include "engine/store/PlayerPrefs.hpp"
#include "game/core/GameControl.hpp"
#include "game/core/ObjectPoolManager.hpp"
#include "game/core/ResourceManager.hpp"
#include "game/creeps/UnitCreep.hpp"
#include "game/paths/PathTD.hpp"

#include "AllocationCounter.hpp"

using namespace engine;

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

// ---- Events ----

// The event list as it was: every Subscribe and Unsubscribe copies the whole list (one std::function per entry).
template <class... Args>
class CopyOnWriteEvent {
 public:
  using Handler = std::function<void(Args...)>;
  void Subscribe(const Object& subscriber, Handler handler) {
    auto next = std::make_shared<List>();
    if (list_) {
      next->reserve(list_->size() + 1);
      for (const Entry& e : *list_)
        if (Object::Find(e.owner)) next->push_back(e);
    }
    next->push_back({subscriber.id(), std::move(handler)});
    list_ = std::move(next);
  }
  template <class T>
  void Subscribe(T* subscriber, void (T::*method)(Args...)) {
    Ref<T> self(subscriber);
    Subscribe(*subscriber, [self, method](Args... args) {
      if (T* target = self.get()) (target->*method)(args...);
    });
  }
  void Unsubscribe(const Object& subscriber) {
    if (!list_) return;
    auto next = std::make_shared<List>();
    for (const Entry& e : *list_)
      if (e.owner != subscriber.id() && Object::Find(e.owner)) next->push_back(e);
    list_ = std::move(next);
  }
  void Raise(Args... args) const {
    std::shared_ptr<const List> snapshot = list_;
    if (!snapshot) return;
    for (const Entry& e : *snapshot)
      if (Object::Find(e.owner)) e.handler(args...);
  }

 private:
  struct Entry {
    ObjectId owner;
    Handler handler;
  };
  using List = std::vector<Entry>;
  std::shared_ptr<const List> list_;
};

// A subscriber that notes who it is in the order it is called.
struct Listener : Object {
  int index = 0;
  std::vector<int>* heard = nullptr;
  void OnEvent(int) { heard->push_back(index); }
};

struct Listeners {
  std::vector<std::unique_ptr<Listener>> all;
  std::vector<int> heard;
  explicit Listeners(int count) {
    for (int i = 0; i < count; ++i) {
      all.push_back(std::make_unique<Listener>());
      all.back()->index = i;
      all.back()->heard = &heard;
    }
    heard.reserve(static_cast<size_t>(count));
  }
};

// Subscribes every listener, removes every third, subscribes those again and raises: both lists must call the same
// listeners in the same order.
template <class AnyEvent>
std::vector<int> CallOrder(int count) {
  Listeners listeners(count);
  AnyEvent event;
  for (auto& l : listeners.all) event.Subscribe(l.get(), &Listener::OnEvent);
  for (size_t i = 0; i < listeners.all.size(); i += 3) event.Unsubscribe(*listeners.all[i]);
  for (size_t i = 0; i < listeners.all.size(); i += 3) event.Subscribe(listeners.all[i].get(), &Listener::OnEvent);
  event.Raise(1);
  return listeners.heard;
}

// One round: every listener subscribes (as creeps do in OnEnable), then each unsubscribes in the same order (as at
// a world's close). Reports ns per subscription (subscribe plus unsubscribe) and allocations per subscription in
// the rounds after the first.
template <class AnyEvent>
void SubscribeRounds(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  if (CallOrder<Event<int>>(97) != CallOrder<CopyOnWriteEvent<int>>(97)) {
    state.SkipWithError("the event lists call different handlers");
    return;
  }
  Listeners listeners(count);
  AnyEvent event;
  auto round = [&] {
    for (auto& l : listeners.all) event.Subscribe(l.get(), &Listener::OnEvent);
    for (auto& l : listeners.all) event.Unsubscribe(*l);
  };
  round();  // warm-up: the list reaches its size once
  long allocations = 0;
  for (auto _ : state) {
    long before = g_allocations.load();
    auto start = Clock::now();
    round();
    state.SetIterationTime(Seconds(start));
    allocations += g_allocations.load() - before;
  }
  const double subscriptions = static_cast<double>(state.iterations()) * count;
  state.counters["ns_per_subscription"] =
      benchmark::Counter(subscriptions, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["allocs_per_subscription"] = static_cast<double>(allocations) / subscriptions;
}
void BM_EventSubscribe(benchmark::State& state) { SubscribeRounds<Event<int>>(state); }
void BM_EventSubscribe_CopyOnWrite(benchmark::State& state) { SubscribeRounds<CopyOnWriteEvent<int>>(state); }
BENCHMARK(BM_EventSubscribe)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMicrosecond);
// Quadratic: 10,000 would take seconds a round.
BENCHMARK(BM_EventSubscribe_CopyOnWrite)->Arg(1000)->Arg(3000)->UseManualTime()->Unit(benchmark::kMicrosecond);

// ---- A level of walking creeps ----

// Resources, the level controller, the pool, a long looping path and a creep kind with a sprite child, on the
// headless platform; creeps are put on the path as the spawner would.
class WalkingLevel {
 public:
  WalkingLevel() {
    Random::Seed(20261222);
    PlayerPrefs::UseMemoryBackend();
    DataFolder::SetRoot(std::string(VANTOR_TEST_DATA_DIR) + "/waves");
    Resources::Clear();
    Vantor::ResourceManager::lastLevelValueList.clear();
    world_ = std::make_unique<World>(PlatformServices());
    world_->CreateObject("ResourceManager")->AddComponent<Vantor::ResourceManager>()->startingValueList = {100, 0};
    GameObject* control = world_->CreateObject("GameControl");
    control->SetActive(false);
    auto* gameControl = control->AddComponent<Vantor::GameControl>();
    gameControl->loadAudioManager = false;
    gameControl->playerLife = 1 << 30;  // a looping creep costs life at each round
    control->SetActive(true);
    MakePath();
    MakeKind();
    Vantor::ObjectPoolManager::New(kind_.get(), 2);
    world_->Run(2, kFrame);
  }
  ~WalkingLevel() {
    world_.reset();
    Resources::Clear();
  }

  World& world() { return *world_; }
  /// Puts `count` creeps on the path (from the pool, made when it has none waiting).
  std::vector<Vantor::UnitCreep*> Spawn(int count) {
    std::vector<Vantor::UnitCreep*> spawned;
    spawned.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) spawned.push_back(SpawnOne());
    return spawned;
  }
  Vantor::UnitCreep* SpawnOne() {
    GameObject* object = Vantor::ObjectPoolManager::Spawn(kind_.get(), start_, Quaternion::identity, -1, 2);
    auto* creep = object->GetComponent<Vantor::UnitCreep>();
    creep->Init(path_, nextId_++, 0, nullptr);
    return creep;
  }
  /// Ends the destruction of the world, timed by the caller.
  void Close() { world_.reset(); }

 private:
  void MakePath() {
    GameObject* object = world_->CreateObject("Path");
    path_ = object->AddComponent<Vantor::PathTD>();
    path_->dynamicOffset = 1.0f;
    path_->loop = true;
    path_->loopPoint = 0;
    // A long square loop: creeps take about a minute a round and never bunch up at the ends.
    const std::vector<Vec3> corners{{0, 0, 0}, {60, 0, 0}, {60, 0, 60}, {0, 0, 60}};
    int i = 0;
    for (const Vec3& p : corners) {
      GameObject* wp = world_->CreateObject("WP" + std::to_string(i++));
      wp->transform().SetPosition(p);
      path_->wpList.emplace_back(wp);
    }
    path_->Init();
    start_ = corners[0];
  }
  void MakeKind() {
    kind_ = GameObject::CreateTemplate("Walker");
    auto* creep = kind_->AddComponent<Vantor::UnitCreep>();
    creep->unitName = "Walker";
    creep->stats.push_back(Vantor::UnitStat{});
    creep->moveSpeed = 2;
    creep->defaultHP = creep->HP = 10;
    auto sprite = GameObject::CreateTemplate("Sprite");
    sprite->AddComponent<SpriteRenderer>();
    kind_->AdoptTemplateChild(std::move(sprite));
  }

  std::unique_ptr<World> world_;
  std::unique_ptr<GameObject> kind_;
  Vantor::PathTD* path_ = nullptr;
  Vec3 start_{0, 0, 0};
  int nextId_ = 0;
};

// True when every creep has left the start.
bool AllWalked(const std::vector<Vantor::UnitCreep*>& creeps) {
  for (Vantor::UnitCreep* creep : creeps)
    if (Vector::Distance(creep->transform().position(), Vec3(0, 0, 0)) < 0.01f) return false;
  return true;
}

// Steady ticks of `count` walking creeps: each iteration is one frame. Reports the median and p99 tick, ticks per
// second (from the median), ns per creep and allocations per tick.
void WalkingCreeps(benchmark::State& state, bool scatteredPassChecks) {
  const int count = static_cast<int>(state.range(0));
  WalkingLevel level;
  level.world().UseScatteredPassChecks(scatteredPassChecks);
  std::vector<Vantor::UnitCreep*> creeps = level.Spawn(count);
  level.world().Run(30, kFrame);  // warm-up: routines, pools and lists reach their size
  if (!AllWalked(creeps)) {
    state.SkipWithError("a creep did not walk");
    return;
  }
  std::vector<double> ticks;
  ticks.reserve(1 << 16);
  long allocations = 0;
  for (auto _ : state) {
    long before = g_allocations.load();
    auto start = Clock::now();
    level.world().Step(kFrame);
    double seconds = Seconds(start);
    allocations += g_allocations.load() - before;
    if (ticks.size() < ticks.capacity()) ticks.push_back(seconds);
    state.SetIterationTime(seconds);
  }
  double median = Percentile(ticks, 0.5);
  state.counters["tick_ms_median"] = median * 1e3;
  state.counters["tick_ms_p99"] = Percentile(ticks, 0.99) * 1e3;
  state.counters["ticks_per_s"] = 1.0 / median;
  state.counters["ns_per_creep"] = median * 1e9 / count;
  state.counters["allocs_per_tick"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
void BM_WalkingCreeps(benchmark::State& state) { WalkingCreeps(state, false); }
// The twin: every pass reads the four flags of each component and its object, as the frame did before.
void BM_WalkingCreeps_ScatteredChecks(benchmark::State& state) { WalkingCreeps(state, true); }
BENCHMARK(BM_WalkingCreeps)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WalkingCreeps_ScatteredChecks)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);

// 100 creeps put into play in one frame with `alive` creeps walking: the spawns are timed, then (untimed) the
// frame runs and they go back to the pool, so the number alive stays the same.
void BM_Spawn100(benchmark::State& state) {
  const int alive = static_cast<int>(state.range(0));
  WalkingLevel level;
  level.Spawn(alive);
  for (int i = 0; i < 2; ++i) {  // warm-up: the pool holds 100 waiting copies
    for (Vantor::UnitCreep* creep : level.Spawn(100)) Vantor::ObjectPoolManager::Unspawn(creep->gameObject());
    level.world().Step(kFrame);
  }
  std::vector<Vantor::UnitCreep*> spawned;
  spawned.reserve(100);
  bool walked = true;
  for (auto _ : state) {
    spawned.clear();
    auto start = Clock::now();
    for (int i = 0; i < 100; ++i) spawned.push_back(level.SpawnOne());
    state.SetIterationTime(Seconds(start));
    level.world().Step(kFrame);
    walked = walked && AllWalked(spawned);
    for (Vantor::UnitCreep* creep : spawned) Vantor::ObjectPoolManager::Unspawn(creep->gameObject());
  }
  if (!walked) state.SkipWithError("a spawned creep did not walk");
}
BENCHMARK(BM_Spawn100)->Arg(0)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);

// Closing a world with `count` walking creeps (every OnDisable, OnDestroy and free).
void BM_CloseWorld(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    WalkingLevel level;
    level.Spawn(count);
    level.world().Run(2, kFrame);
    auto start = Clock::now();
    level.Close();
    state.SetIterationTime(Seconds(start));
  }
}
BENCHMARK(BM_CloseWorld)->Arg(1000)->Arg(10000)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
