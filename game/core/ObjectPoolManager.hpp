#pragma once
// Reuses copies of often made objects (creeps, shoot objects, effects): one Pool per template. Taking a copy and
// handing it back are the only ways these objects enter and leave play. Lives on its own scene object named
// "ObjectPoolManager", made again by the level controller in each scene.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "game/core/Pool.hpp"

namespace Vantor {

class ObjectPoolManager : public engine::Component {
  ENGINE_COMPONENT(ObjectPoolManager)
  /// Pools in creation order.
  std::vector<Pool> poolList;

  /// The manager of the current scene; none before Init.
  static inline engine::Ref<ObjectPoolManager> instance;

  void Awake() override;
  void OnDestroy() override;

  /// Makes the manager's object when the scene has none.
  static void Init();

  /// A copy of `obj` at pos/rot, active, taken from its pool (made, with a warning, when `obj` has none). With
  /// activeDuration > 0 it is handed back after that many seconds of game time (-1: no timed return).
  /// numberOfPooledObjects sizes a new pool. nullptr (logged) when obj is nullptr. The pool owns the copy.
  static engine::GameObject* Spawn(const engine::GameObject* obj, const engine::Vec3& pos, const engine::Quat& rot,
                                   float activeDuration = -1, int numberOfPooledObjects = 2);
  /// The same at the origin without rotation.
  static engine::GameObject* Spawn(const engine::GameObject* obj, float activeDuration = -1,
                                   int numberOfPooledObjects = 2);
  static engine::Transform* Spawn(const engine::Transform* obj, const engine::Vec3& pos, const engine::Quat& rot,
                                  float activeDuration = -1, int numberOfPooledObjects = 2);
  static engine::Transform* Spawn(const engine::Transform* obj, float activeDuration = -1,
                                  int numberOfPooledObjects = 2);

  /// Hands a copy back: deactivated and parked under the manager. An object no pool made is destroyed; a copy
  /// already waiting is left as it is.
  static void Unspawn(engine::GameObject* obj);
  static void Unspawn(engine::Transform* obj);
  /// Unspawn(obj) after `delay` seconds of game time, unless the copy was handed back and taken again meanwhile.
  static void Unspawn(engine::GameObject* obj, float delay);
  static void Unspawn(engine::Transform* obj, float delay);

  /// Makes sure a pool for `obj` exists and, when count <= cap, holds at least `count` copies. Its index.
  static int New(const engine::GameObject* obj, int count);
  static int New(const engine::Transform* obj, int count);
  /// Index of the pool whose template is `obj`, or -1.
  static int GetPoolID(const engine::GameObject* obj);
  static int GetPoolID(const engine::Transform* obj);
  /// The manager's transform, parent of every waiting copy; nullptr without a manager.
  static engine::Transform* GetOPMTransform();

 private:
  engine::GameObject* SpawnCopy(const engine::GameObject& obj, const engine::Vec3& pos, const engine::Quat& rot,
                                float activeDuration, int numberOfPooledObjects);
  void UnspawnCopy(engine::GameObject& obj);
  int NewPool(const engine::GameObject& obj, int count);
  engine::GameObject* MakeWaitingCopy(const engine::GameObject& templateObject);
  engine::Routine UnspawnLater(engine::Ref<engine::GameObject> copy, uint64_t take, float delay);

  // Which take of a copy a timed return belongs to: a return scheduled for an earlier take is void.
  std::unordered_map<uint64_t, uint64_t> takeOf_;
  uint64_t takes_ = 0;
};

}  // namespace Vantor
