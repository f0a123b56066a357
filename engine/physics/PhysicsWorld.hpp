#pragma once
// The physics service of a world: knows every enabled collider and keeps a spatial index of them over the ground
// plane (x-z), so that a query visits only the colliders near it. The index follows moves incrementally: the world
// records each moved object once, and the next query (or SyncTransforms) re-files just those, O(1) per collider.
// The grid holds each volume widened by a small margin, so most steps rewrite only the collider's own data.
// Heights are not indexed; y is tested exactly per candidate, so tall and huge colliders are found like any other.
//
// Result order: collider creation order (see Physics.hpp), identical to BruteForcePhysics. No query allocates once
// the caller's buffer and the internal scratch have grown to the largest result seen.
#include <cstdint>
#include <vector>

#include "engine/core/WorldService.hpp"
#include "engine/physics/ColliderShape.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/physics/Shape.hpp"
#include "engine/physics/SpatialGrid.hpp"

namespace engine {

class Collider;
class World;

class PhysicsWorld : public WorldService {
 public:
  /// The physics of `world`, made with the world (before any of its objects): colliders join as they are enabled.
  explicit PhysicsWorld(World& world);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The queries; contracts as in Physics.hpp.
  int OverlapSphere(const Vec3& center, float radius, uint32_t layerMask, std::vector<Collider*>& out);
  int OverlapBox(const Vec3& center, const Vec3& halfExtents, const Quat& rotation, uint32_t layerMask,
                 std::vector<Collider*>& out);
  int OverlapCapsule(const Vec3& point0, const Vec3& point1, float radius, uint32_t layerMask,
                     std::vector<Collider*>& out);
  /// Colliders touching any shape (the three above are this with a built shape).
  int OverlapShape(const Shape& shape, uint32_t layerMask, std::vector<Collider*>& out);
  bool CheckSphere(const Vec3& center, float radius, uint32_t layerMask = Physics::AllLayers);
  bool Raycast(const Ray& ray, Physics::RaycastHit& hit, float maxDistance = Mathf::Infinity,
               uint32_t layerMask = Physics::AllLayers);
  int RaycastAll(const Ray& ray, std::vector<Physics::RaycastHit>& out, float maxDistance = Mathf::Infinity,
                 uint32_t layerMask = Physics::AllLayers);
  bool Linecast(const Vec3& from, const Vec3& to, Physics::RaycastHit& hit, uint32_t layerMask = Physics::AllLayers);

  void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  bool GetIgnoreLayerCollision(int layerA, int layerB) const;

  /// With true, every overlap and ray query tests every collider (BruteForcePhysics) instead of the index: the
  /// baseline a benchmark compares a whole game against. Results and their order are the same either way.
  void UseBruteForce(bool on) { bruteForce_ = on; }
  /// Re-files every collider whose object moved since the last query. Queries do this first by themselves.
  void SyncTransforms();
  /// Every registered collider (enabled, object active in this world), in creation order. Valid until the next
  /// enable/disable.
  const std::vector<Collider*>& colliders() const;
  /// Edge of the finest grid cell in world units (default 16). Changing it re-files every collider.
  float cellSize() const { return grid_.cellSize(); }
  void SetCellSize(float value);

  void OnObjectFreed(GameObject& object) override;

 private:
  friend class Collider;
  static constexpr uint32_t kNone = 0xFFFFFFFFu;
  struct Proxy {
    Shape shape;                    // in the world, as of the last move seen
    GameObject* object = nullptr;   // its object, for the live layer
    Collider* collider = nullptr;   // raw: a collider leaves (OnDisable) before it can be freed
    int order = 0;                  // creation order key (instance id)
    uint32_t nextOfObject = kNone;  // the object's other colliders
    ColliderShape local;            // the collider's own shape, so that a move needs only the transform
    Bounds filed;                   // what the grid holds: the bounds of `shape` when last filed, plus a margin
  };
  // What a range query reads of each collider, packed apart from the rest so that it touches few cache lines.
  struct HotProxy {
    Vec3 ballCenter{0, 0, 0};
    float ballRadius = -1;         // the world ball of a sphere collider; negative for the other shapes
    GameObject* object = nullptr;  // as Proxy::object
    Collider* collider = nullptr;  // as Proxy::collider
  };
  struct ObjectSlot {
    uint32_t generation = 0;
    uint32_t firstProxy = kNone;
  };
  struct Candidate {
    int order;
    uint32_t proxy;
  };

  void Add(Collider& collider);
  void Remove(Collider& collider);
  void Refresh(Collider& collider);
  void UpdateProxy(uint32_t proxy, const Transform& transform);
  void SyncHot(uint32_t proxy);  // after the proxy's shape changed
  /// Bounds widened by the filing margin (a share of the cell edge: a unit walking a few steps stays inside).
  Bounds FiledBounds(const Bounds& bounds) const;
  static bool Within(const Bounds& inner, const Bounds& outer);
  static constexpr float kFiledMargin = 1.0f / 16;
  static bool Accepts(const GameObject& object, uint32_t layerMask);
  bool RayHit(uint32_t proxy, const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t layerMask,
              float& distance, Vec3& normal) const;
  static void FillHit(const Proxy& proxy, const Vec3& origin, const Vec3& direction, float distance,
                      const Vec3& normal, Physics::RaycastHit& hit);

  World* world_ = nullptr;
  SpatialGrid grid_;
  std::vector<Proxy> proxies_;
  std::vector<HotProxy> hot_;  // by proxy, like proxies_
  std::vector<uint32_t> freeProxies_;
  std::vector<ObjectSlot> objects_;  // by ObjectId index
  // Creation order, with its keys beside it so that a search reads no collider. A leaving collider leaves a hole
  // (nullptr, key kept) that a later compaction closes: a world closing removes them front to back, and erasing
  // each at once would shift the whole list every time.
  mutable std::vector<Collider*> ordered_;
  mutable std::vector<int> orderedKeys_;
  mutable size_t orderedHoles_ = 0;
  void CompactOrdered() const;
  std::vector<Candidate> scratch_;
  bool bruteForce_ = false;
  std::vector<Physics::RaycastHit> hitScratch_;
  std::vector<Collider*> pointScratch_;
  uint32_t ignore_[32] = {};
};

}  // namespace engine
