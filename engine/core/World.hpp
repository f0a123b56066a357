#pragma once
// The world: owns every live object, runs the frame, and holds the platform services it was built with. One world
// is current at a time (the app's or a test's); the static Time/Physics/... helpers act on it.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Scheduler.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/WorldService.hpp"

namespace engine {

class World {
 public:
  /// Becomes the current world (only one may exist at a time), then makes its services, in the order given; they
  /// keep that order for the world's life. No services: a bare world of objects, routines and clocks.
  /// The engine's own list is engine::PlatformServices() (engine/platform/PlatformServices.hpp).
  explicit World(const std::vector<ServiceFactory>& services = {});
  /// Destroys every object (OnDisable, OnDestroy), then the services (last made first), and stops being current.
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  /// The current world, or nullptr when none exists.
  static World* current();

  Clock& clock() { return clock_; }
  const Clock& clock() const { return clock_; }
  Scheduler& scheduler() { return scheduler_; }

  /// A new active root object. Owned by the world.
  GameObject* CreateObject(std::string name = "GameObject");
  /// A deep copy of `source` (typically a template) with children and components; references inside the copied
  /// tree point into the copy. Awake/OnEnable run inside this call when the copy is active.
  GameObject* Instantiate(const GameObject& source, GameObject* parent = nullptr);
  GameObject* Instantiate(const GameObject& source, const Vec3& position, const Quat& rotation,
                          GameObject* parent = nullptr);
  /// Copies several templates at once, each as a new root object, in order; references between any of them point
  /// into the copies. Every copy is in the world before the first Awake/OnEnable runs (scene loads).
  std::vector<GameObject*> InstantiateGroup(const std::vector<const GameObject*>& sources);
  /// Destroys the object and its subtree at the end of this frame, or after `delay` seconds of game time.
  void Destroy(GameObject* object, float delay = 0);
  /// Destroys one component at the end of this frame.
  void Destroy(Component* component);

  /// The first active object with this name, in creation order; nullptr if none.
  GameObject* Find(std::string_view name) const;
  /// Every root object, in creation order.
  std::vector<GameObject*> Roots() const;
  /// Every object of the world (depth first, roots in creation order), inactive ones included.
  std::vector<GameObject*> AllObjects() const;
  /// Every live component of type T on active objects, in creation order.
  template <class T>
  std::vector<T*> FindObjectsOfType() const {
    std::vector<T*> found;
    for (const TypedComponent& t : ComponentsOf<T>())
      if (!t.component->destroyed_ && t.component->gameObject()->activeInHierarchy())
        found.push_back(static_cast<T*>(t.typed));
    return found;
  }
  template <class T>
  T* FindObjectOfType() const {
    for (const TypedComponent& t : ComponentsOf<T>())
      if (!t.component->destroyed_ && t.component->gameObject()->activeInHierarchy()) return static_cast<T*>(t.typed);
    return nullptr;
  }

  /// Runs one frame of `realDeltaSeconds` real time. The order is written in docs/architecture.md.
  void Step(float realDeltaSeconds);
  /// True while Step runs: game code is being called, and objects must not be freed under it.
  bool inStep() const { return inStep_; }
  /// Benchmarks: each pass reads a component's started/enabled/destroyed flags and its object's active flag at
  /// every visit, as the frame once did, instead of the one flag kept from them. Same calls, slower.
  void UseScatteredPassChecks(bool value) { scatteredPassChecks_ = value; }
  /// Runs `frames` frames of `frameSeconds` each (headless runs and tests).
  void Run(int frames, float frameSeconds = 1.0f / 60.0f);
  /// Destroys every root object not marked to survive scene loads (done at once, with callbacks).
  void DestroySceneObjects();

  /// The service of exactly type T, or nullptr when the world was built without one. Owned by the world.
  template <class T>
  T* GetService() const {
    for (const auto& entry : services_)
      if (entry.type == std::type_index(typeid(T))) return static_cast<T*>(entry.service.get());
    return nullptr;
  }
  /// Every service, in the order the frame's steps visit them. Owned by the world.
  std::vector<WorldService*> Services() const;

  /// Every object that may have moved since the last drain, as far as watched objects are concerned
  /// (Transform::WatchMoves; the physics index watches those with colliders): each moved object, then the objects
  /// under it whose subtrees hold a watched one, depth first. An object may come more than once.
  template <class F>
  void DrainMoved(F&& visit) {
    for (size_t i = 0; i < moved_.size(); ++i) {
      if (auto* object = static_cast<GameObject*>(Object::Find(moved_[i]))) {
        object->transform().inMovedList_ = false;
        VisitWatched(*object, visit);
      }
    }
    moved_.clear();
  }

 private:
  friend class GameObject;
  friend class Component;
  friend class Transform;
  struct ServiceEntry {
    std::type_index type;
    std::unique_ptr<WorldService> service;
  };
  struct DelayedDestroy {
    ObjectId object;
    double time;
  };

  void NoteMoved(GameObject& object) { moved_.push_back(object.id()); }
  template <class F>
  static void VisitWatched(GameObject& object, F& visit) {
    visit(object);
    for (int i = 0; i < object.childCount(); ++i)
      if (GameObject* child = object.GetChild(i); child->transform().watchedInSubtree() > 0) VisitWatched(*child, visit);
  }
  void RegisterComponent(Component& component);
  void QueueStart(Component& component);
  void AdvanceClocks(float realDeltaSeconds);
  void RunStarts();
  void RunFixedSteps();
  void ForEachService(void (WorldService::*step)());
  static void PrefetchAhead(const std::vector<Component*>& pass, size_t i, size_t count);
  template <class Hook>
  void ForEachLiveComponent(const std::vector<Component*>& pass, Hook hook);
  void DropDestroyedComponents();
  void FlushDestroyed();
  void CollectSubtree(GameObject& object, std::vector<GameObject*>& out);
  void CollectForFreeing(GameObject& object, std::vector<GameObject*>& out);
  GameObject* InstantiateAt(const GameObject& source, GameObject* parent, const Vec3* position, const Quat* rotation);
  void FreeObjects(std::vector<GameObject*>& objects);
  GameObject* AdoptRoot(std::unique_ptr<GameObject> object);
  std::unique_ptr<GameObject> ReleaseRoot(GameObject* object);
  std::unique_ptr<GameObject> CloneTree(const GameObject& source, std::vector<std::pair<ObjectId, ObjectId>>& map);

  struct TypedComponent {
    Component* component;
    void* typed;  // the component as the type searched for
  };
  struct TypedList {
    uint64_t version = 0;
    std::vector<TypedComponent> items;
  };
  // The components of one type, in creation order. Kept per type searched for, so that the searches made every
  // frame (the main camera, the renderers) do not cast every component of the world again; made afresh after
  // components_ changes.
  template <class T>
  const std::vector<TypedComponent>& ComponentsOf() const {
    TypedList& list = typedLists_[std::type_index(typeid(T))];
    if (list.version != componentsVersion_) {
      list.items.clear();
      for (Component* c : components_)
        if (auto* typed = dynamic_cast<T*>(c)) list.items.push_back({c, typed});
      list.version = componentsVersion_;
    }
    return list.items;
  }

  Clock clock_;
  Scheduler scheduler_;
  std::vector<std::unique_ptr<GameObject>> roots_;
  std::vector<Component*> components_;  // creation order; compacted at the end of each frame
  uint64_t componentsVersion_ = 1;       // changes with components_
  mutable std::unordered_map<std::type_index, TypedList> typedLists_;
  // The components of components_ whose type overrides Update, LateUpdate or FixedUpdate, in the same order
  // (a pass visits only these); compacted with it.
  std::vector<Component*> updates_;
  std::vector<Component*> lateUpdates_;
  std::vector<Component*> fixedUpdates_;
  std::vector<Component*> startQueue_;
  std::vector<ObjectId> destroyQueue_;
  std::vector<Component*> componentDestroyQueue_;
  std::vector<DelayedDestroy> delayedDestroys_;
  std::vector<ObjectId> moved_;
  std::vector<ServiceEntry> services_;
  double fixedAccumulator_ = 0;
  bool tearingDown_ = false;
  bool scatteredPassChecks_ = false;
  bool inStep_ = false;
};

/// Schedules destruction in the current world (see World::Destroy).
void Destroy(GameObject* object, float delay = 0);
void Destroy(Component* component);
/// Copies a template into the current world (see World::Instantiate).
GameObject* Instantiate(const GameObject& source, GameObject* parent = nullptr);
GameObject* Instantiate(const GameObject& source, const Vec3& position, const Quat& rotation,
                        GameObject* parent = nullptr);

}  // namespace engine
