/*
 * Keeps copies of template objects for reuse. Spawn takes the copy at the front of its template's
 * inactive list, or instantiates one when none is left, and Unspawn switches it off and appends it
 * to that list again. The static entry points work on the one current manager, which Spawn, New
 * and the delayed Unspawn create when it is absent. Each take gets a fresh number; a timed return
 * remembers it and compares on waking, so it cannot cut short a later use of the same copy.
 */
#include "game/core/ObjectPoolManager.hpp"

#include <algorithm>
#include <cassert>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"

namespace Vantor {

using engine::GameObject;

namespace {
// Index in the upper 32 bits, generation in the lower: index 3, generation 2 gives 0x300000002. An
// object that reuses an index under another generation thus gets its own entry in takeOf_.
uint64_t Key(const engine::Object& object) {
  return (static_cast<uint64_t>(object.id().index) << 32) | object.id().generation;
}

ObjectPoolManager* Manager() {
  // Init does not set instance itself; the new component's Awake does, so this counts on Awake
  // having run when Init returns.
  if (!ObjectPoolManager::instance) ObjectPoolManager::Init();
  return ObjectPoolManager::instance.get();
}
}  // namespace

void ObjectPoolManager::Awake() {
  // The first manager to wake keeps the role; a second one leaves instance as it is.
  if (!instance) instance = this;
}

void ObjectPoolManager::OnDestroy() {
  // Only the current manager clears the reference, so destroying a surplus one does not unhook the
  // one in use.
  if (instance.get() == this) instance.reset();
}

void ObjectPoolManager::Init() {
  if (instance) return;
  engine::World* world = engine::World::current();
  assert(world && "the object pool needs a world");
  world->CreateObject("ObjectPoolManager")->AddComponent<ObjectPoolManager>();
}

GameObject* ObjectPoolManager::Spawn(const GameObject* obj, const engine::Vec3& pos, const engine::Quat& rot,
                                     float activeDuration, int numberOfPooledObjects) {
  if (!obj) {
    engine::Log::Debug("NullReferenceException: obj unspecified");
    return nullptr;
  }
  return Manager()->SpawnCopy(*obj, pos, rot, activeDuration, numberOfPooledObjects);
}

GameObject* ObjectPoolManager::Spawn(const GameObject* obj, float activeDuration, int numberOfPooledObjects) {
  return Spawn(obj, engine::Vector::zero, engine::Quaternion::identity, activeDuration, numberOfPooledObjects);
}

engine::Transform* ObjectPoolManager::Spawn(const engine::Transform* obj, const engine::Vec3& pos,
                                            const engine::Quat& rot, float activeDuration,
                                            int numberOfPooledObjects) {
  GameObject* copy = Spawn(obj ? obj->gameObject() : nullptr, pos, rot, activeDuration, numberOfPooledObjects);
  return copy ? &copy->transform() : nullptr;
}

engine::Transform* ObjectPoolManager::Spawn(const engine::Transform* obj, float activeDuration,
                                            int numberOfPooledObjects) {
  return Spawn(obj, engine::Vector::zero, engine::Quaternion::identity, activeDuration, numberOfPooledObjects);
}

GameObject* ObjectPoolManager::SpawnCopy(const GameObject& obj, const engine::Vec3& pos, const engine::Quat& rot,
                                         float activeDuration, int numberOfPooledObjects) {
  int id = GetPoolID(&obj);
  // numberOfPooledObjects matters only here: a template that already has a pool ignores it.
  if (id < 0) {
    engine::Log::Warning("ObjectPoolManager: trying to spawn uninitiated object ({}), creating new pool", obj.name());
    id = NewPool(obj, numberOfPooledObjects);
  }

  GameObject* copy = nullptr;
  auto& waiting = poolList[id].inactiveList;
  while (!copy && !waiting.empty()) {
    GameObject* candidate = waiting.front().get();
    // The entry leaves the list before it is judged, so dead references are dropped for good and
    // the loop ends at the latest when the list is empty.
    waiting.erase(waiting.begin());
    if (candidate && !candidate->destroyRequested()) copy = candidate;  // skip copies someone else destroyed
  }
  // Activation and instantiation run the copy's callbacks, which may take from pools and grow poolList: index
  // poolList again afterwards instead of holding a reference into it.
  if (copy) {
    // Listed as active before SetActive runs callbacks, so the copy can already be found there if
    // one of them hands it back. It is also placed first, so that they see its new position.
    poolList[id].activeList.emplace_back(copy);
    copy->SetParent(nullptr);
    copy->transform().SetPositionAndRotation(pos, rot);
    copy->SetActive(true);
  } else {
    copy = engine::Instantiate(obj, pos, rot);
    poolList[id].activeList.emplace_back(copy);
  }

  // Numbers start at 1, which leaves 0 free to mean "no take".
  uint64_t take = ++takes_;
  takeOf_[Key(*copy)] = take;
  if (activeDuration > 0) StartCoroutine(UnspawnLater(engine::Ref<GameObject>(copy), take, activeDuration));
  return copy;
}

void ObjectPoolManager::Unspawn(GameObject* obj) {
  if (!obj) {
    engine::Log::Debug("ObjectPoolManager: nothing to hand back");
    return;
  }
  // Reads instance directly instead of calling Manager(), so handing something back never creates
  // a manager.
  if (ObjectPoolManager* manager = instance.get()) {
    manager->UnspawnCopy(*obj);
  } else {
    engine::Destroy(obj);  // no manager, so no pool made it
  }
}

void ObjectPoolManager::Unspawn(engine::Transform* obj) { Unspawn(obj ? obj->gameObject() : nullptr); }

void ObjectPoolManager::Unspawn(GameObject* obj, float delay) {
  if (!obj) {
    engine::Log::Debug("ObjectPoolManager: nothing to hand back");
    return;
  }
  ObjectPoolManager* manager = Manager();
  auto found = manager->takeOf_.find(Key(*obj));
  // An object with no recorded take gets 0, for which UnspawnLater skips the comparison and
  // returns it after the delay.
  uint64_t take = found == manager->takeOf_.end() ? 0 : found->second;
  manager->StartCoroutine(manager->UnspawnLater(engine::Ref<GameObject>(obj), take, delay));
}

void ObjectPoolManager::Unspawn(engine::Transform* obj, float delay) {
  Unspawn(obj ? obj->gameObject() : nullptr, delay);
}

void ObjectPoolManager::UnspawnCopy(GameObject& obj) {
  for (size_t i = 0; i < poolList.size(); ++i) {
    auto& active = poolList[i].activeList;
    auto it = std::find_if(active.begin(), active.end(), [&](const auto& ref) { return ref.id() == obj.id(); });
    if (it == active.end()) continue;
    active.erase(it);
    // Zero ("no take") rather than erased: the copy keeps its node, so a steady round of shots allocates nothing.
    takeOf_[Key(obj)] = 0;
    obj.SetActive(false);  // OnDisable may reach the pools: index poolList again below
    obj.SetParent(gameObject());
    poolList[i].inactiveList.emplace_back(&obj);
    return;
  }
  // A copy handed back twice is already waiting: destroying it would leave a dead copy in the waiting list.
  for (const Pool& pool : poolList)
    if (pool.IsWaiting(&obj)) return;
  engine::Destroy(&obj);
}

engine::Routine ObjectPoolManager::UnspawnLater(engine::Ref<GameObject> copy, uint64_t take, float delay) {
  co_await engine::WaitForSeconds{delay};
  // The reference is resolved only after the wait, because the copy may have been destroyed
  // meanwhile.
  GameObject* obj = copy.get();
  if (!obj) co_return;
  if (take != 0) {
    // Handed back (and perhaps taken again for another use) since this return was asked for: not ours to return.
    auto found = takeOf_.find(Key(*obj));
    // For example, take 5 is due back after 2 s, but the copy is handed back after 1 s and taken
    // again as 6: on waking, 6 differs from 5 and the copy stays in play.
    if (found == takeOf_.end() || found->second != take) co_return;
  }
  UnspawnCopy(*obj);
}

int ObjectPoolManager::New(const GameObject* obj, int count) {
  assert(obj && "New needs a template");
  return Manager()->NewPool(*obj, count);
}

int ObjectPoolManager::New(const engine::Transform* obj, int count) {
  assert(obj && "New needs a template");
  return New(obj->gameObject(), count);
}

int ObjectPoolManager::NewPool(const GameObject& obj, int count) {
  int id = GetPoolID(&obj);
  if (id < 0) {
    Pool pool;
    pool.templateObject = engine::Ref<GameObject>(const_cast<GameObject*>(&obj));
    poolList.push_back(std::move(pool));
    id = static_cast<int>(poolList.size()) - 1;
  }
  poolList[id].Prune();
  // Tops the pool up instead of adding `count` each time: with 4 copies, a count of 10 makes 6
  // more and repeating the call makes none. A count above cap makes none at all, not even up to
  // cap.
  if (count <= poolList[id].cap) {
    for (int missing = count - poolList[id].TotalCount(); missing > 0; --missing) {
      GameObject* copy = MakeWaitingCopy(obj);
      poolList[id].inactiveList.emplace_back(copy);
    }
  }
  return id;
}

GameObject* ObjectPoolManager::MakeWaitingCopy(const GameObject& templateObject) {
  // Made under an inactive staging object and switched off there, so a waiting copy has run none of its
  // callbacks; its Awake and OnEnable come with its first take.
  GameObject* staging = nullptr;
  // One staging object serves all pools. The name must be tested as well as the inactive state,
  // since waiting copies are inactive children of the manager too.
  for (int i = 0; i < gameObject()->childCount(); ++i)
    if (GameObject* child = gameObject()->GetChild(i); child->name() == "Staging" && !child->activeSelf())
      staging = child;
  if (!staging) {
    staging = world()->CreateObject("Staging");
    staging->SetActive(false);
    staging->SetParent(gameObject(), false);
  }
  GameObject* copy = engine::Instantiate(templateObject, staging);
  // The copy needs its own switch off before it leaves the inactive parent; otherwise moving it
  // under the manager would activate it.
  copy->SetActive(false);
  copy->SetParent(gameObject(), false);
  return copy;
}

// Answers -1 without a manager too and does not create one. Templates are matched by object id, so
// a copy of a template does not find its pool.
int ObjectPoolManager::GetPoolID(const GameObject* obj) {
  ObjectPoolManager* manager = instance.get();
  if (!manager || !obj) return -1;
  for (size_t i = 0; i < manager->poolList.size(); ++i)
    if (manager->poolList[i].templateObject.id() == obj->id()) return static_cast<int>(i);
  return -1;
}

int ObjectPoolManager::GetPoolID(const engine::Transform* obj) { return GetPoolID(obj ? obj->gameObject() : nullptr); }

engine::Transform* ObjectPoolManager::GetOPMTransform() {
  ObjectPoolManager* manager = instance.get();
  return manager ? &manager->transform() : nullptr;
}

}  // namespace Vantor
