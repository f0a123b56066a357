/*
 * Runs a game frame by frame and owns its services and its trees of objects. Step advances the
 * clock, then starts new components and runs the fixed, update and late update passes, with
 * service calls between them. The pass lists hold plain pointers to components owned by their
 * objects, so a component must leave the lists before it is freed. Destroy therefore only queues,
 * and FlushDestroyed makes the callbacks and frees the memory after the passes. Copies are built
 * outside the world, get their references remapped, and only then enter it and wake.
 */
#include "engine/core/World.hpp"

#include <algorithm>
#include <cassert>

#include "engine/core/Fields.hpp"
#include "engine/core/Log.hpp"

namespace engine {
namespace {
World* g_current = nullptr;
constexpr int kMaxFixedStepsPerFrame = 8;  // a slow frame must not snowball into ever more steps
}  // namespace

// The current world is set before any factory runs, so a service can reach it while being made.
// Services are stored in list order, each under its concrete type: typeid on the reference gives
// the class actually made, not WorldService.
World::World(const std::vector<ServiceFactory>& services) {
  assert(!g_current && "only one world may exist at a time");
  g_current = this;
  Object::ResetInstanceIds();
  for (ServiceFactory make : services) {
    std::unique_ptr<WorldService> service = make(*this);
    assert(service && "a service factory made no service");
    WorldService& made = *service;
    services_.push_back({std::type_index(typeid(made)), std::move(service)});
  }
}

// Objects go before services, because FreeObjects reports each freed object to every service. The
// current world is cleared last, so OnDestroy callbacks and service destructors can still find it.
World::~World() {
  tearingDown_ = true;
  std::vector<GameObject*> all;
  for (auto& root : roots_) CollectForFreeing(*root, all);
  FreeObjects(all);
  roots_.clear();
  while (!services_.empty()) services_.pop_back();  // last made first: a service may use those made before it
  if (g_current == this) g_current = nullptr;
}

World* World::current() { return g_current; }

std::vector<WorldService*> World::Services() const {
  std::vector<WorldService*> services;
  for (const auto& entry : services_) services.push_back(entry.service.get());
  return services;
}

// Calls one hook on the services in the order they were made, which is the order of the factory
// list.
void World::ForEachService(void (WorldService::*step)()) {
  for (auto& entry : services_) (entry.service.get()->*step)();
}

GameObject* World::AdoptRoot(std::unique_ptr<GameObject> object) {
  object->SetParentPointer(nullptr);
  GameObject* raw = object.get();
  roots_.push_back(std::move(object));
  return raw;
}

// Returns null when the object is not a root. Otherwise ownership passes to the caller, and the
// remaining roots keep their order.
std::unique_ptr<GameObject> World::ReleaseRoot(GameObject* object) {
  auto it = std::find_if(roots_.begin(), roots_.end(), [&](const auto& r) { return r.get() == object; });
  if (it == roots_.end()) return nullptr;
  std::unique_ptr<GameObject> owned = std::move(*it);
  roots_.erase(it);
  return owned;
}

GameObject* World::CreateObject(std::string name) {
  GameObject* object = AdoptRoot(std::unique_ptr<GameObject>(new GameObject(std::move(name))));
  object->EnterWorld(this);
  object->PropagateActive(true);
  return object;
}

// Copies depth first and records a pair of old and new id for each object and each component
// copied. The copy belongs to no world yet, and references in its components still name the
// source's parts until the caller remaps them. Destroyed components are skipped and get no pair.
std::unique_ptr<GameObject> World::CloneTree(const GameObject& source,
                                             std::vector<std::pair<ObjectId, ObjectId>>& map) {
  auto copy = std::unique_ptr<GameObject>(new GameObject(source.name_));
  map.emplace_back(source.id(), copy->id());
  copy->tag_ = source.tag_;
  copy->layer_ = source.layer_;
  copy->activeSelf_ = source.activeSelf_;
  copy->transform_.CopyLocalFrom(source.transform_);
  for (const auto& component : source.components_) {
    if (component->destroyed_) continue;
    std::unique_ptr<Component> clone = component->CloneComponent();
    map.emplace_back(component->id(), clone->id());
    clone->gameObject_ = copy.get();
    copy->components_.push_back(std::move(clone));
  }
  for (const auto& child : source.children_) {
    std::unique_ptr<GameObject> childCopy = CloneTree(*child, map);
    childCopy->SetParentPointer(copy.get());
    copy->children_.push_back(std::move(childCopy));
  }
  return copy;
}

GameObject* World::Instantiate(const GameObject& source, GameObject* parent) {
  return InstantiateAt(source, parent, nullptr, nullptr);
}

GameObject* World::Instantiate(const GameObject& source, const Vec3& position, const Quat& rotation,
                               GameObject* parent) {
  return InstantiateAt(source, parent, &position, &rotation);
}

// The steps depend on their order: clone, remap, attach to the parent, enter the world, place,
// wake. Attaching comes before placing because the position and rotation are in world space and
// are converted through the parent's pose.
GameObject* World::InstantiateAt(const GameObject& source, GameObject* parent, const Vec3* position,
                                 const Quat* rotation) {
  std::vector<std::pair<ObjectId, ObjectId>> map;
  std::unique_ptr<GameObject> copy = CloneTree(source, map);
  // References into the source tree now point at the matching parts of the copy.
  Fields remap = Fields::ForRemap([&map](ObjectId id) {
    for (const auto& [from, to] : map)
      if (from == id) return to;
    // An id that is not in the map refers to something outside the copied tree and is kept, so the
    // copy shares that target with the source.
    return id;
  });
  std::vector<GameObject*> objects;
  CollectSubtree(*copy, objects);
  for (GameObject* object : objects)
    for (auto& component : object->components_) component->Reflect(remap);

  GameObject* raw = copy.get();
  // A null parent, or one that is not in this world, makes the copy a root.
  if (parent && parent->world_ == this) {
    copy->SetParentPointer(parent);
    parent->children_.push_back(std::move(copy));
  } else {
    AdoptRoot(std::move(copy));
  }
  raw->EnterWorld(this);
  // Placed before it wakes, so that Awake and OnEnable see the final pose.
  if (position) raw->transform_.SetPosition(*position);
  if (rotation) raw->transform_.SetRotation(*rotation);
  // Under an inactive parent the copy starts inactive in the hierarchy, whatever its own flag
  // says. A root has nothing above it, hence true.
  raw->PropagateActive(raw->parent_ ? raw->parent_->activeInHierarchy_ : true);
  return raw;
}

// All sources are cloned into one map before any reference is remapped, so a reference from one
// source to another ends up between their copies. Remapping tree by tree would miss those not
// cloned yet.
std::vector<GameObject*> World::InstantiateGroup(const std::vector<const GameObject*>& sources) {
  std::vector<std::pair<ObjectId, ObjectId>> map;
  std::vector<std::unique_ptr<GameObject>> copies;
  for (const GameObject* source : sources) copies.push_back(CloneTree(*source, map));
  // Sorted by index, then generation, the same order the search below compares by, so that each
  // reference costs a binary search rather than a walk over the whole map.
  std::sort(map.begin(), map.end(), [](const auto& a, const auto& b) {
    return std::pair(a.first.index, a.first.generation) < std::pair(b.first.index, b.first.generation);
  });
  Fields remap = Fields::ForRemap([&map](ObjectId id) {
    auto it = std::lower_bound(map.begin(), map.end(), id, [](const auto& entry, ObjectId key) {
      return std::pair(entry.first.index, entry.first.generation) < std::pair(key.index, key.generation);
    });
    // The search stops at the first key not below the id, which may be a different one. With index
    // keys 3 and 8, a reference to 5 lands on 8, fails the equality test and stays 5.
    return it != map.end() && it->first == id ? it->second : id;
  });
  std::vector<GameObject*> objects;
  for (auto& copy : copies) CollectSubtree(*copy, objects);
  for (GameObject* object : objects)
    for (auto& component : object->components_) component->Reflect(remap);

  std::vector<GameObject*> roots;
  for (auto& copy : copies) {
    GameObject* raw = AdoptRoot(std::move(copy));
    raw->EnterWorld(this);
    roots.push_back(raw);
  }
  // Waking waits until every copy has entered the world, so an Awake can already reach the other
  // members of the group.
  for (GameObject* root : roots) root->PropagateActive(true);
  return roots;
}

// A component joins only the lists of the passes it overrides, so one without an Update costs the
// update pass nothing.
void World::RegisterComponent(Component& component) {
  components_.push_back(&component);
  ++componentsVersion_;
  uint8_t passes = component.OverriddenPasses();
  if (passes & ComponentPasses::Update) updates_.push_back(&component);
  if (passes & ComponentPasses::LateUpdate) lateUpdates_.push_back(&component);
  if (passes & ComponentPasses::FixedUpdate) fixedUpdates_.push_back(&component);
}

// Reads destroyed_ through each pointer, so it must run before the components' memory is freed. It
// must not run during a pass either, since a pass fixes its count at the start and would read
// beyond a shortened list.
void World::DropDestroyedComponents() {
  auto destroyed = [](Component* c) { return c->destroyed_; };
  if (std::erase_if(components_, destroyed) > 0) ++componentsVersion_;
  std::erase_if(updates_, destroyed);
  std::erase_if(lateUpdates_, destroyed);
  std::erase_if(fixedUpdates_, destroyed);
  std::erase_if(startQueue_, destroyed);
}

void World::QueueStart(Component& component) {
  component.startQueued_ = true;
  startQueue_.push_back(&component);
}

// The delay counts game time: 2 s asked for at game time 10 falls due in the first flush at 12 or
// later, and never while the time scale is 0. The id is kept instead of a pointer because the
// object may be gone by then. A delayed request does not set destroyRequested_, so an immediate
// one can still overtake it.
void World::Destroy(GameObject* object, float delay) {
  if (!object || object->world_ != this) return;
  if (delay > 0) {
    delayedDestroys_.push_back({object->id(), clock_.gameTime + delay});
    return;
  }
  if (object->destroyRequested_) return;
  object->destroyRequested_ = true;
  destroyQueue_.push_back(object->id());
}

void World::Destroy(Component* component) {
  if (!component || component->destroyRequested_ || !component->gameObject_ ||
      component->gameObject_->world_ != this)
    return;
  component->destroyRequested_ = true;
  componentDestroyQueue_.push_back(component);
}

// Gives the first match in depth-first order and skips inactive objects. Each call lists the whole
// world first, so its cost grows with the number of objects.
GameObject* World::Find(std::string_view name) const {
  for (GameObject* object : AllObjects())
    if (object->activeInHierarchy() && object->name() == name) return object;
  return nullptr;
}

std::vector<GameObject*> World::Roots() const {
  std::vector<GameObject*> roots;
  for (const auto& root : roots_) roots.push_back(root.get());
  return roots;
}

std::vector<GameObject*> World::AllObjects() const {
  std::vector<GameObject*> all;
  for (const auto& root : roots_) const_cast<World*>(this)->CollectSubtree(*root, all);
  return all;
}

void World::CollectSubtree(GameObject& object, std::vector<GameObject*>& out) {
  out.push_back(&object);
  for (auto& child : object.children_) CollectSubtree(*child, out);
}

// The freeing_ mark keeps an object from being collected twice, as when both it and its parent
// were queued. FreeObjects later uses the same mark to find the top of each subtree.
void World::CollectForFreeing(GameObject& object, std::vector<GameObject*>& out) {
  if (object.freeing_) return;
  object.freeing_ = true;
  out.push_back(&object);
  for (auto& child : object.children_) CollectForFreeing(*child, out);
}

namespace {

// A pass over ten thousand creeps calls each one once, and each call first waits for its component and then for
// its object (the transform) to come from memory. Asking for them a few components ahead overlaps those waits
// with the calls before: the component's first lines far ahead, its object's once the component has arrived.
constexpr size_t kComponentLead = 8;
constexpr size_t kObjectLead = 4;

void PrefetchLines(const void* at, int lines) {
  for (int k = 0; k < lines; ++k) __builtin_prefetch(static_cast<const char*>(at) + 64 * k);
}

}  // namespace

// Reading gameObject_ needs the component itself in the cache, so the object's lead must be the
// shorter one. At i = 10 this asks for component 18 and for the object of component 14, which was
// itself asked for at i = 6.
void World::PrefetchAhead(const std::vector<Component*>& pass, size_t i, size_t count) {
  if (i + kComponentLead < count) PrefetchLines(pass[i + kComponentLead], 2);
  if (i + kObjectLead < count)
    if (const GameObject* object = pass[i + kObjectLead]->gameObject_) PrefetchLines(&object->transform_, 2);
}

template <class Hook>
void World::ForEachLiveComponent(const std::vector<Component*>& pass, Hook hook) {
  // Components added during the pass wait for the next one; destroyed ones stay allocated until the flush. Index
  // loop: a hook may add components, which appends to (and may reallocate) the pass list.
  size_t count = pass.size();
  for (size_t i = 0; i < count; ++i) {
    PrefetchAhead(pass, i, count);
    Component* c = pass[i];
    // inPlay_ caches the answer that InPlayFromSources works out, so RefreshInPlay has to follow
    // every change to what it depends on. The test comes right before each call, so a component
    // switched off by an earlier hook in the same pass is skipped.
    assert(c->inPlay_ == c->InPlayFromSources());
    if (scatteredPassChecks_ ? c->InPlayFromSources() : c->inPlay_) hook(*c);
  }
}

void World::RunStarts() {
  // Index loop: a Start may create components whose Start then runs in this same pass.
  for (size_t i = 0; i < startQueue_.size(); ++i) {
    Component* c = startQueue_[i];
    // Cleared before the checks, so a component that is inactive now can be queued again later.
    c->startQueued_ = false;
    if (c->destroyed_ || c->started_ || !c->isActiveAndEnabled()) continue;
    // Set before Start is called, so Start cannot run twice. A component that does not override
    // Start is marked as well.
    c->started_ = true;
    c->RefreshInPlay();
    if (c->OverriddenPasses() & ComponentPasses::Start) c->Start();
  }
  startQueue_.clear();
}

// Pays out the frame's scaled time in whole fixed steps and carries the rest over. With a step of
// 0.02 s, a frame of 0.05 s runs two steps and leaves about 0.01 s for the next frame. The 1e-9
// lets a sum that rounding left just short of a step still count as one.
void World::RunFixedSteps() {
  fixedAccumulator_ += clock_.deltaTime;
  int steps = 0;
  while (fixedAccumulator_ + 1e-9 >= clock_.fixedDeltaTime && steps < kMaxFixedStepsPerFrame) {
    fixedAccumulator_ -= clock_.fixedDeltaTime;
    ++steps;
    clock_.fixedTime += clock_.fixedDeltaTime;
    // While this is set, Time::deltaTime and Time::time give the fixed values to the hooks, the
    // services and the routines run below.
    clock_.inFixedStep = true;
    ForEachLiveComponent(fixedUpdates_, [](Component& c) { c.FixedUpdate(); });
    ForEachService(&WorldService::AfterFixedStep);
    scheduler_.RunFixedStepPass();
    clock_.inFixedStep = false;
  }
  // At the limit the unpaid time is dropped. A frame of 1/3 s at 0.02 s per step runs 8 steps, or
  // 0.16 s, and gives up the other 0.173 s, so fixedTime falls behind gameTime.
  if (steps == kMaxFixedStepsPerFrame) fixedAccumulator_ = 0;
}

void World::AdvanceClocks(float realDeltaSeconds) {
  if (realDeltaSeconds < 0) realDeltaSeconds = 0;
  Clock& c = clock_;
  c.unscaledDeltaTime = realDeltaSeconds;
  c.realTime += realDeltaSeconds;
  // The cap applies to real time before scaling: a frame of 1 s at scale 0.5 with the default cap
  // advances game time by 1/6 s, while realTime gains the full second.
  c.deltaTime = std::min(realDeltaSeconds, c.maximumDeltaTime) * c.timeScale;
  c.gameTime += c.deltaTime;
  ++c.frameCount;
  scheduler_.BeginFrame(c.gameTime, c.realTime);
}

void World::Step(float realDeltaSeconds) {
  AdvanceClocks(realDeltaSeconds);
  inStep_ = true;
  ForEachService(&WorldService::PollInput);
  ForEachService(&WorldService::RoutePointers);
  RunStarts();
  RunFixedSteps();
  RunStarts();  // components made during fixed steps start before their first Update
  ForEachLiveComponent(updates_, [](Component& component) { component.Update(); });
  scheduler_.RunFramePass(clock_.gameTime, clock_.realTime);
  ForEachLiveComponent(lateUpdates_, [](Component& component) { component.LateUpdate(); });
  ForEachService(&WorldService::DrawInterface);
  ForEachService(&WorldService::Render);
  scheduler_.RunEndOfFramePass();
  // Flushing after the last routine pass keeps objects destroyed earlier in the frame allocated
  // through drawing and rendering. EndFrame then runs with them already gone.
  FlushDestroyed();
  ForEachService(&WorldService::EndFrame);
  inStep_ = false;
}

void World::Run(int frames, float frameSeconds) {
  for (int i = 0; i < frames; ++i) Step(frameSeconds);
}

// Expects whole subtrees marked by CollectForFreeing. Each phase finishes for all objects before
// the next begins: deactivation, OnDestroy, notice to the services, removal from the pass lists,
// release of memory.
void World::FreeObjects(std::vector<GameObject*>& objects) {
  // Callbacks first for every object (they may still look at each other), then free in one go.
  for (GameObject* object : objects) {
    if (object->activeInHierarchy_) {
      scheduler_.StopAll(*object);
      for (auto& component : object->components_) component->Deactivate();
    }
    // Catches routines started while the components were being deactivated, and is the only stop
    // for an object that was inactive.
    scheduler_.StopAll(*object);
  }
  for (GameObject* object : objects) {
    for (auto& component : object->components_) {
      // A component destroyed on its own earlier has had its callbacks already. Below, one that
      // never woke gets no OnDestroy.
      if (component->destroyed_) continue;
      component->destroyed_ = true;
      component->RefreshInPlay();
      if (component->awoken_) component->OnDestroy();
    }
  }
  for (GameObject* object : objects) {
    object->activeInHierarchy_ = false;
    for (auto& component : object->components_) component->RefreshInPlay();
    for (auto& entry : services_) entry.service->OnObjectFreed(*object);
  }
  DropDestroyedComponents();
  // Only the topmost of each destroyed subtree is released; its children go with it. Pick them all before
  // releasing any, since releasing frees the children.
  std::vector<GameObject*> tops;
  for (GameObject* object : objects)
    if (!object->parent_ || !object->parent_->freeing_) tops.push_back(object);
  // Roots leave roots_ in one pass (a search per root made closing a large world quadratic); each top is still
  // freed in the order collected.
  for (auto& root : roots_)
    if (root->freeing_) (void)root.release();  // owned by `tops` now, freed just below
  std::erase(roots_, nullptr);
  for (GameObject* object : tops) {
    // A root's owner has already let go of it, so the pointer is simply taken over. A child of a
    // surviving parent must be detached first, or that parent would keep owning it.
    std::unique_ptr<GameObject> owned(object->parent_ ? object->parent_->DetachChild(object).release() : object);
    owned.reset();
  }
}

void World::FlushDestroyed() {
  for (size_t i = 0; i < delayedDestroys_.size();) {
    // The object joins the queue emptied below, so it is freed in this same flush. The index stays
    // put after an erase because the next entry has moved into its place.
    if (delayedDestroys_[i].time <= clock_.gameTime) {
      if (auto* object = static_cast<GameObject*>(Object::Find(delayedDestroys_[i].object))) Destroy(object);
      delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<long>(i));
    } else {
      ++i;
    }
  }
  // OnDestroy may ask for more destruction: keep going until nothing is left.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    std::vector<Component*> components;
    // Swapped out so that requests made by the callbacks go to an empty queue for the next round,
    // not into the list being walked.
    components.swap(componentDestroyQueue_);
    for (Component* component : components) {
      if (component->destroyed_) continue;
      if (component->enableCalled_) component->Deactivate();
      scheduler_.StopAll(*component);
      component->destroyed_ = true;
      component->RefreshInPlay();
      if (component->awoken_) component->OnDestroy();
    }
    if (!components.empty()) {
      DropDestroyedComponents();
      for (Component* component : components) {
        auto& list = component->gameObject_->components_;
        // Erasing the owning pointer frees the component, which is why the pass lists were cleared
        // of it just before.
        std::erase_if(list, [component](const auto& owned) { return owned.get() == component; });
      }
    }

    std::vector<ObjectId> ids;
    ids.swap(destroyQueue_);
    std::vector<GameObject*> objects;
    for (ObjectId id : ids) {
      // The lookup by id yields null for an object already freed, and such a request is dropped.
      auto* object = static_cast<GameObject*>(Object::Find(id));
      if (object) CollectForFreeing(*object, objects);
    }
    if (!objects.empty()) FreeObjects(objects);
  }
}

// Roots marked dontDestroyOnLoad_ stay, along with their subtrees. Destroy only queues, so roots_
// does not change under the loop, and the flush then frees everything before this returns.
void World::DestroySceneObjects() {
  for (const auto& root : roots_)
    if (!root->dontDestroyOnLoad_) Destroy(root.get());
  FlushDestroyed();
}

// Without a world this does nothing, unlike Instantiate below, which needs one to hold the copy.
void Destroy(GameObject* object, float delay) {
  if (World* w = World::current()) w->Destroy(object, delay);
}
void Destroy(Component* component) {
  if (World* w = World::current()) w->Destroy(component);
}
GameObject* Instantiate(const GameObject& source, GameObject* parent) {
  assert(World::current());
  return World::current()->Instantiate(source, parent);
}
GameObject* Instantiate(const GameObject& source, const Vec3& position, const Quat& rotation, GameObject* parent) {
  assert(World::current());
  return World::current()->Instantiate(source, position, rotation, parent);
}

}  // namespace engine
