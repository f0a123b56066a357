/*
 * Answers overlap and ray queries by narrowing candidates through a spatial grid and then testing
 * the exact shapes. A registered collider has a proxy slot, mirrored under the same index by a
 * compact record for ball tests, and the proxies of one object are chained so that a move reaches
 * them all. Moves are pulled in by SyncTransforms at the start of a grid query, so shapes may be
 * stale between queries. Where order matters, results are settled by creation order, which hides
 * the order of the grid walk. A switch sends queries to a brute-force scan of the ordered list
 * instead.
 */
#include "engine/physics/PhysicsWorld.hpp"

#include <algorithm>
#include <cassert>
#include <climits>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/BruteForcePhysics.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Intersection.hpp"

namespace engine {
namespace {

// The range matches the 32 bits of a layer mask; it guards both the row index and the shift in the
// ignore table.
bool ValidLayer(int layer) { return layer >= 0 && layer < 32; }

}  // namespace

PhysicsWorld::PhysicsWorld(World& world) : world_(&world) {}

// Colliders still registered lose their back pointers, so none keeps pointing at a destroyed
// world. The loop reaches through proxy.object, so those objects must still be alive here.
PhysicsWorld::~PhysicsWorld() {
  for (Proxy& proxy : proxies_) {
    if (!proxy.collider) continue;
    proxy.object->transform().UnwatchMoves();
    proxy.collider->physics_ = nullptr;
    proxy.collider->proxy_ = kNone;
  }
}

// Registers a collider; a second call for the same world does nothing. One WatchMoves is made per
// collider, not per object, and Remove or the destructor gives each back with one UnwatchMoves.
void PhysicsWorld::Add(Collider& collider) {
  if (collider.physics_ == this) return;
  assert(!collider.physics_ && "a collider belongs to one physics world");
  GameObject* object = collider.gameObject();
  uint32_t id;
  if (!freeProxies_.empty()) {
    id = freeProxies_.back();
    freeProxies_.pop_back();
  } else {
    id = static_cast<uint32_t>(proxies_.size());
    proxies_.emplace_back();
    hot_.emplace_back();
  }
  // Taken only after the arrays have grown, since emplace_back may move their elements and leave
  // an earlier reference dangling.
  Proxy& proxy = proxies_[id];
  proxy.collider = &collider;
  proxy.object = object;
  // The instance ID is the sort key for creation order. It stays with the collider, so disabling
  // and enabling it again does not change its rank in results.
  proxy.order = collider.GetInstanceID();
  proxy.local = collider.localShape();
  hot_[id].object = object;
  hot_[id].collider = &collider;
  proxy.local.InWorld(object->transform(), proxy.shape);
  SyncHot(id);

  const ObjectId oid = object->id();
  if (oid.index >= objects_.size()) objects_.resize(oid.index + 1);
  ObjectSlot& slot = objects_[oid.index];
  // Object indices are reused, so a slot left by an earlier generation starts over with an empty
  // chain. With generation 2 stored and 3 arriving, the old firstProxy is dropped rather than
  // linked to the new object.
  if (slot.generation != oid.generation) slot = {oid.generation, kNone};
  proxy.nextOfObject = slot.firstProxy;
  slot.firstProxy = id;
  object->transform().WatchMoves();

  proxy.filed = FiledBounds(proxy.shape.bounds());
  // The order travels along with the entry, and OverlapShape reads it back as the tag to sort by
  // without touching the proxy.
  grid_.Insert(id, proxy.filed, proxy.order);
  // Colliders mostly arrive in creation order; a re-enabled one goes back to its place.
  const int order = proxy.order;
  if (orderedKeys_.empty() || orderedKeys_.back() < order) {
    ordered_.push_back(&collider);
    orderedKeys_.push_back(order);
  } else {
    // The two arrays must stay parallel, with keys ascending. Order 20 arriving among keys 10 and
    // 30 gets index 1 from upper_bound, and both inserts use that position.
    CompactOrdered();
    auto at = std::upper_bound(orderedKeys_.begin(), orderedKeys_.end(), order);
    ordered_.insert(ordered_.begin() + (at - orderedKeys_.begin()), &collider);
    orderedKeys_.insert(at, order);
  }
  // No overlap query finds more colliders than there are, so its scratch never grows during a query.
  if (scratch_.capacity() < ordered_.size()) scratch_.reserve(ordered_.capacity());
  collider.physics_ = this;
  collider.proxy_ = id;
}

// Undoes Add. The ordered list gets a hole instead of an erase, which would shift every later
// entry on each removal.
void PhysicsWorld::Remove(Collider& collider) {
  if (collider.physics_ != this) return;
  const uint32_t id = collider.proxy_;
  Proxy& proxy = proxies_[id];
  grid_.Remove(id);

  proxy.object->transform().UnwatchMoves();
  const ObjectId oid = proxy.object->id();
  ObjectSlot& slot = objects_[oid.index];
  // `link` points at the field that holds the current id, be it the slot's head or a neighbour's
  // nextOfObject, so the head needs no special case. Removing 4 from 7, 4, 2 writes 2 into the
  // link of 7.
  for (uint32_t* link = &slot.firstProxy; *link != kNone; link = &proxies_[*link].nextOfObject) {
    if (*link == id) {
      *link = proxy.nextOfObject;
      break;
    }
  }

  // A hole keeps its key, so the keys are still sorted and the binary search works before
  // compaction.
  auto key = std::lower_bound(orderedKeys_.begin(), orderedKeys_.end(), proxy.order);
  auto at = ordered_.begin() + (key - orderedKeys_.begin());
  while (at != ordered_.end() && *at != &collider) ++at;
  assert(at != ordered_.end());
  if (at != ordered_.end()) {
    *at = nullptr;
    ++orderedHoles_;
  }
  // Compacts once more than half the entries are holes: of 10 entries, 5 holes stay (10 > 10
  // fails) and the sixth triggers it. The cost of a pass is thus spread over many removals.
  if (orderedHoles_ * 2 > ordered_.size()) CompactOrdered();

  // Comes last because the steps above still read the proxy's object, link and order. The null
  // collider left here marks the slot as free for the destructor and SetCellSize.
  proxy = Proxy{};
  hot_[id] = HotProxy{};
  freeProxies_.push_back(id);
  collider.physics_ = nullptr;
  collider.proxy_ = kNone;
}

// Holes are closed first, so callers get no null entries. The reference is to the live list, which
// later calls to Add and Remove change.
const std::vector<Collider*>& PhysicsWorld::colliders() const {
  CompactOrdered();
  return ordered_;
}

// Slides live entries forward in place, keeping their order and moving each key with its collider:
// A, null, B with keys 1, 2, 3 becomes A, B with keys 1, 3.
void PhysicsWorld::CompactOrdered() const {
  if (orderedHoles_ == 0) return;
  size_t kept = 0;
  for (size_t i = 0; i < ordered_.size(); ++i) {
    if (!ordered_[i]) continue;
    ordered_[kept] = ordered_[i];
    orderedKeys_[kept] = orderedKeys_[i];
    ++kept;
  }
  ordered_.resize(kept);
  orderedKeys_.resize(kept);
  orderedHoles_ = 0;
}

// Needed when the collider's own shape changes, because the proxy holds a copy in local space and
// a move only transforms that copy again.
void PhysicsWorld::Refresh(Collider& collider) {
  if (collider.physics_ != this) return;
  Proxy& proxy = proxies_[collider.proxy_];
  proxy.local = collider.localShape();
  UpdateProxy(collider.proxy_, proxy.object->transform());
}

// The exact shape and its hot record are renewed on every call, even when the grid entry can stay,
// since the narrow tests read them directly.
void PhysicsWorld::UpdateProxy(uint32_t id, const Transform& transform) {
  Proxy& proxy = proxies_[id];
  proxy.local.InWorld(transform, proxy.shape);
  SyncHot(id);
  // The grid holds the volume with a margin, so that a small step within it leaves the grid alone.
  const Bounds bounds = proxy.shape.bounds();
  if (Within(bounds, proxy.filed)) return;
  proxy.filed = FiledBounds(bounds);
  grid_.Update(id, proxy.filed);
}

// With a margin of 0.5, an extent of 2..3 is filed as 1.5..3.5. A shift to 2.4..3.4 still fits,
// while 2.6..3.6 sticks out and is filed again. The margin scales with the cell size.
Bounds PhysicsWorld::FiledBounds(const Bounds& bounds) const {
  const Vec3 margin(grid_.cellSize() * kFiledMargin);
  return {bounds.min - margin, bounds.max + margin};
}

// A NaN in either box fails its comparison and gives false, so UpdateProxy then files the volume
// anew.
bool PhysicsWorld::Within(const Bounds& inner, const Bounds& outer) {
  return inner.min.x >= outer.min.x && inner.min.y >= outer.min.y && inner.min.z >= outer.min.z &&
         inner.max.x <= outer.max.x && inner.max.y <= outer.max.y && inner.max.z <= outer.max.z;
}

// Must follow each change of proxy.shape, or ball queries would answer from the old position. A
// radius of -1 marks a shape that needs the general overlap test.
void PhysicsWorld::SyncHot(uint32_t id) {
  const Shape& shape = proxies_[id].shape;
  HotProxy& hot = hot_[id];
  const bool ball = shape.kind == Shape::Kind::Sphere;
  hot.ballCenter = shape.p0;
  // A NaN radius is no ball either: it goes the general way, which finds nothing, as the brute-force scan does.
  hot.ballRadius = ball && shape.radius >= 0 ? shape.radius : -1.0f;
}

// Brings the proxies of moved objects up to date. A moved object may have no colliders here: its
// index can lie past the table or its slot can belong to another generation, and both cases are
// skipped.
void PhysicsWorld::SyncTransforms() {
  if (!world_) return;
  world_->DrainMoved([this](GameObject& object) {
    const ObjectId oid = object.id();
    if (oid.index >= objects_.size()) return;
    const ObjectSlot& slot = objects_[oid.index];
    if (slot.generation != oid.generation) return;
    for (uint32_t id = slot.firstProxy; id != kNone; id = proxies_[id].nextOfObject) UpdateProxy(id, object.transform());
  });
}

void PhysicsWorld::SetCellSize(float value) {
  // Written as a negated comparison so that NaN is refused along with zero and negative values.
  if (!(value > 0) || !std::isfinite(value)) {
    Log::Error("Physics cell size {} refused: it must be a positive number", value);
    return;
  }
  // Pending moves are applied first so that the new grid is filled from current shapes. Reset must
  // then precede FiledBounds, which reads the cell size from the grid.
  SyncTransforms();
  grid_.Reset(value);
  for (uint32_t id = 0; id < proxies_.size(); ++id)
    if (Proxy& proxy = proxies_[id]; proxy.collider) {
      proxy.filed = FiledBounds(proxy.shape.bounds());
      grid_.Insert(id, proxy.filed, proxy.order);
    }
}

// Remove advances firstProxy each time, so the loop rereads the head until the chain is empty.
void PhysicsWorld::OnObjectFreed(GameObject& object) {
  const ObjectId oid = object.id();
  if (oid.index >= objects_.size() || objects_[oid.index].generation != oid.generation) return;
  // Its colliders have left through OnDisable already; anything still here would dangle.
  while (objects_[oid.index].firstProxy != kNone) Remove(*proxies_[objects_[oid.index].firstProxy].collider);
  objects_[oid.index] = {};
}

// Mask 10 has bits 1 and 3 set: layer 3 gives 10 >> 3 = 1 and passes, layer 2 gives 10 >> 2 = 2,
// whose low bit is 0. Masking with 31 keeps the shift within the width of the type.
bool PhysicsWorld::Accepts(const GameObject& object, uint32_t layerMask) {
  return (layerMask >> (static_cast<uint32_t>(object.layer()) & 31u)) & 1u;
}

// Gathers touching candidates, drops those on unwanted layers, sorts the rest and only then writes
// `out`. The scratch list is shared with RaycastAll, so two such queries must not run at once on
// one world.
int PhysicsWorld::OverlapShape(const Shape& shape, uint32_t layerMask, std::vector<Collider*>& out) {
  if (bruteForce_) return BruteForcePhysics(ordered_).OverlapShape(shape, layerMask, out);
  SyncTransforms();
  out.clear();
  scratch_.clear();
  const bool ball = shape.kind == Shape::Kind::Sphere;
  grid_.ForEachTouching(shape.bounds(), [&](const SpatialGrid::Entry& e) {
    // Ball against ball is the range scan of every tower and creep: answered from the packed data alone.
    const HotProxy& hot = hot_[e.proxy];
    const bool touches = ball && hot.ballRadius >= 0
                             ? Intersection::SpheresTouch(hot.ballCenter, hot.ballRadius, shape.p0, shape.radius)
                             : Intersection::Overlap(proxies_[e.proxy].shape, shape);
    if (touches) scratch_.push_back({e.tag, e.proxy});
    return true;
  });
  // The layers are read in a pass of their own: the reads of the objects, each likely a cache miss, then overlap
  // instead of waiting one by one behind the branches of the walk.
  if (layerMask != Physics::AllLayers)
    std::erase_if(scratch_, [&](const Candidate& c) { return !Accepts(*hot_[c.proxy].object, layerMask); });
  std::sort(scratch_.begin(), scratch_.end(), [](const Candidate& a, const Candidate& b) { return a.order < b.order; });
  for (const Candidate& c : scratch_) out.push_back(hot_[c.proxy].collider);
  return static_cast<int>(out.size());
}

int PhysicsWorld::OverlapSphere(const Vec3& center, float radius, uint32_t layerMask, std::vector<Collider*>& out) {
  // Also true for NaN, so a radius that describes no ball gives an empty result.
  if (!(radius >= 0)) {
    out.clear();
    return 0;
  }
  return OverlapShape(Shape::Sphere(center, radius), layerMask, out);
}

int PhysicsWorld::OverlapBox(const Vec3& center, const Vec3& halfExtents, const Quat& rotation, uint32_t layerMask,
                             std::vector<Collider*>& out) {
  return OverlapShape(Shape::Box(center, halfExtents, rotation), layerMask, out);
}

int PhysicsWorld::OverlapCapsule(const Vec3& point0, const Vec3& point1, float radius, uint32_t layerMask,
                                 std::vector<Collider*>& out) {
  if (!(radius >= 0)) {
    out.clear();
    return 0;
  }
  return OverlapShape(Shape::Capsule(point0, point1, radius), layerMask, out);
}

bool PhysicsWorld::CheckSphere(const Vec3& center, float radius, uint32_t layerMask) {
  if (!(radius >= 0)) return false;
  if (bruteForce_) return BruteForcePhysics(ordered_).CheckSphere(center, radius, layerMask);
  SyncTransforms();
  const Shape shape = Shape::Sphere(center, radius);
  bool found = false;
  grid_.ForEachTouching(shape.bounds(), [&](const SpatialGrid::Entry& e) {
    const Proxy& proxy = proxies_[e.proxy];
    // `found` is overwritten for each candidate, so the walk has to stop at the first true or a
    // later miss would erase it.
    found = Intersection::Overlap(proxy.shape, shape) && Accepts(*proxy.object, layerMask);
    return !found;
  });
  return found;
}

// The layer is checked after the geometry, so the object is read only for real hits. Callers may
// use `distance` and `normal` only when this returns true.
bool PhysicsWorld::RayHit(uint32_t id, const Vec3& origin, const Vec3& direction, float maxDistance,
                          uint32_t layerMask, float& distance, Vec3& normal) const {
  const Proxy& proxy = proxies_[id];
  return Intersection::Raycast(proxy.shape, origin, direction, maxDistance, distance, normal) &&
         Accepts(*proxy.object, layerMask);
}

// `direction` must be unit length for the point to lie at `distance`: from (1, 0, 0) along (0, 0,
// 1), distance 4 gives (1, 0, 4).
void PhysicsWorld::FillHit(const Proxy& proxy, const Vec3& origin, const Vec3& direction, float distance,
                           const Vec3& normal, Physics::RaycastHit& hit) {
  hit.collider = proxy.collider;
  hit.distance = distance;
  hit.point = origin + direction * distance;
  hit.normal = normal;
}

bool PhysicsWorld::Raycast(const Ray& ray, Physics::RaycastHit& hit, float maxDistance, uint32_t layerMask) {
  if (bruteForce_) return BruteForcePhysics(ordered_).Raycast(ray, hit, maxDistance, layerMask);
  Vec3 direction;
  if (!Intersection::UsableRay(ray, maxDistance, direction)) return false;
  SyncTransforms();
  // Starting from the limit and INT_MAX lets a hit exactly at maxDistance win: with limit 10, t =
  // 10 ties and its order is below INT_MAX. Afterwards `best` also caps RayHit, so farther shapes
  // fail while equal ones still reach the tie-break.
  float best = maxDistance;
  int bestOrder = INT_MAX;
  uint32_t bestId = kNone;
  Vec3 bestNormal(0.0f);
  grid_.ForEachAlongRay(ray.origin, direction, best, [&](const SpatialGrid::Entry& e) {
    const uint32_t id = e.proxy;
    float t;
    Vec3 n;
    if (!RayHit(id, ray.origin, direction, best, layerMask, t, n)) return;
    const int order = proxies_[id].order;
    if (t < best || (t == best && order < bestOrder)) {
      best = t;
      bestOrder = order;
      bestId = id;
      bestNormal = n;
    }
  });
  if (bestId == kNone) return false;
  FillHit(proxies_[bestId], ray.origin, direction, best, bestNormal, hit);
  return true;
}

int PhysicsWorld::RaycastAll(const Ray& ray, std::vector<Physics::RaycastHit>& out, float maxDistance,
                             uint32_t layerMask) {
  if (bruteForce_) return BruteForcePhysics(ordered_).RaycastAll(ray, out, maxDistance, layerMask);
  out.clear();
  Vec3 direction;
  if (!Intersection::UsableRay(ray, maxDistance, direction)) return 0;
  SyncTransforms();
  scratch_.clear();
  hitScratch_.clear();
  grid_.ForEachAlongRay(ray.origin, direction, maxDistance, [&](const SpatialGrid::Entry& e) {
    const uint32_t id = e.proxy;
    float t;
    Vec3 n;
    if (!RayHit(id, ray.origin, direction, maxDistance, layerMask, t, n)) return;
    // Here the candidate's `proxy` field holds an index into hitScratch_, not a proxy id. Sorting
    // these small pairs avoids moving whole hits about.
    scratch_.push_back({proxies_[id].order, static_cast<uint32_t>(hitScratch_.size())});
    Physics::RaycastHit& hit = hitScratch_.emplace_back();
    FillHit(proxies_[id], ray.origin, direction, t, n, hit);
  });
  // Repeated hits on one collider share both distance and order, so they end up side by side and
  // the loop below need only compare with the last one written.
  std::sort(scratch_.begin(), scratch_.end(), [this](const Candidate& a, const Candidate& b) {
    float da = hitScratch_[a.proxy].distance, db = hitScratch_[b.proxy].distance;
    return da < db || (da == db && a.order < b.order);
  });
  for (size_t i = 0; i < scratch_.size(); ++i) {
    const Physics::RaycastHit& hit = hitScratch_[scratch_[i].proxy];
    if (!out.empty() && out.back().collider == hit.collider) continue;  // a collider met twice through wrapping
    out.push_back(hit);
  }
  return static_cast<int>(out.size());
}

bool PhysicsWorld::Linecast(const Vec3& from, const Vec3& to, Physics::RaycastHit& hit, uint32_t layerMask) {
  const Vec3 line = to - from;
  const float length = glm::length(line);
  // Raycast makes the direction unit length itself, so the raw difference will do: (0, 0, 0) to
  // (3, 4, 0) passes that vector with a limit of 5.
  if (length > 0) return Raycast(Ray(from, line), hit, length, layerMask);
  // A point: it hits whatever holds it.
  std::vector<Collider*>& found = pointScratch_;
  // The result is sorted by creation order, so front() is the earliest collider. A separate buffer
  // is needed because OverlapShape uses scratch_ while filling it.
  if (OverlapShape(Shape::Sphere(from, 0), layerMask, found) == 0) return false;
  hit = {found.front(), from, Vec3(0.0f), 0.0f};
  return true;
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (!ValidLayer(layerA) || !ValidLayer(layerB)) {
    Log::Error("IgnoreLayerCollision({}, {}): layers are 0..31", layerA, layerB);
    return;
  }
  const uint32_t a = static_cast<uint32_t>(layerA), b = static_cast<uint32_t>(layerB);
  // Both rows are written to keep the table symmetric, so the getter can read just one. Ignoring
  // layers 3 and 5 sets bit 5 in row 3 and bit 3 in row 5.
  if (ignore) {
    ignore_[a] |= 1u << b;
    ignore_[b] |= 1u << a;
  } else {
    ignore_[a] &= ~(1u << b);
    ignore_[b] &= ~(1u << a);
  }
}

// Layers out of range count as not ignored, and unlike the setter this logs nothing.
bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
  if (!ValidLayer(layerA) || !ValidLayer(layerB)) return false;
  return (ignore_[layerA] >> layerB) & 1u;
}

}  // namespace engine
