#pragma once
// Loose uniform grids over the ground plane (x-z), the broad phase of the physics index. Each entry is filed in the
// one cell holding the centre of its bounds, in the finest of three grids (cell edges s, 4s, 16s) whose half cell
// covers its half width; anything wider goes to a short list that every query scans. Filing by centre keeps a move
// O(1) (an update in place, or one swap-remove and one append); queries widen their cell range by the widest half
// width filed in the grid (at most half a cell), so a grid of small units is searched hardly beyond the query.
// Cells wrap around a fixed table per grid, so the plane is unbounded; entries from wrapped-in far cells fail the
// bounds test. Heights are kept in the entries but never decide a cell.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/physics/Shape.hpp"

namespace engine {

class SpatialGrid {
 public:
  struct Entry {
    Bounds bounds;
    uint32_t proxy = 0;
    /// The caller's value filed with the entry (the physics world keeps the creation order here for sorting).
    int32_t tag = 0;
  };

  explicit SpatialGrid(float cellSize = 16.0f);

  float cellSize() const { return levels_[0].cell; }
  /// Drops every entry and sets a new finest cell edge (world units, > 0).
  void Reset(float cellSize);
  /// Files a new entry for `proxy` (a small dense id chosen by the caller), carrying `tag`.
  void Insert(uint32_t proxy, const Bounds& bounds, int32_t tag = 0);
  /// Re-files the entry of `proxy` with new bounds (the tag stays).
  void Update(uint32_t proxy, const Bounds& bounds);
  void Remove(uint32_t proxy);
  size_t size() const { return count_; }

  /// Calls visit(entry) once for each entry whose bounds may touch `query` (a superset, never missing one);
  /// stops early when visit returns false. Nothing is visited for a query with NaN bounds.
  template <class Visit>
  void ForEachTouching(const Bounds& query, Visit&& visit) const;
  /// Calls visit(entry) once for each entry whose bounds may meet origin + t * direction for 0 <= t <= limit,
  /// roughly nearest first. `limit` may be infinite and may be lowered by visit (the nearest-hit cut-off): cells
  /// wholly beyond it are then skipped.
  template <class Visit>
  void ForEachAlongRay(const Vec3& origin, const Vec3& direction, const float& limit, Visit&& visit) const;

 private:
  static constexpr int kLevels = 3;
  static constexpr uint8_t kLarge = kLevels;  // place of entries in the large list
  static constexpr uint8_t kNowhere = 0xFF;
  struct Level {
    float cell = 16;
    float inverse = 1.0f / 16;
    float loose = 8;            // the widest half width that may be filed here
    float reach = 0;            // the widest half width filed since the level was last empty (<= loose)
    uint32_t sideBits = 7;      // the table is (1 << sideBits) cells square
    std::vector<std::vector<Entry>> buckets;
    size_t count = 0;
    Bounds extent;              // grows while the level holds entries; reset when it empties
    uint32_t side() const { return 1u << sideBits; }
    uint32_t Bucket(int64_t cx, int64_t cz) const {
      uint32_t mask = side() - 1;
      return (static_cast<uint32_t>(cz) & mask) * side() + (static_cast<uint32_t>(cx) & mask);
    }
  };
  struct Place {
    uint8_t level = kNowhere;
    uint32_t bucket = 0;
    uint32_t slot = 0;
  };

  static float HalfWidth(const Bounds& b) { return std::max(b.max.x - b.min.x, b.max.z - b.min.z) * 0.5f; }
  void Choose(const Bounds& bounds, uint8_t& level, uint32_t& bucket) const;
  std::vector<Entry>& Storage(uint8_t level, uint32_t bucket);
  void Append(uint32_t proxy, const Bounds& bounds, int32_t tag, uint8_t level, uint32_t bucket);
  void Detach(uint32_t proxy);
  static bool Touches(const Bounds& a, const Bounds& b) {
    return a.min.x <= b.max.x && a.max.x >= b.min.x && a.min.z <= b.max.z && a.max.z >= b.min.z &&
           a.min.y <= b.max.y && a.max.y >= b.min.y;
  }
  /// Widens a query a little so that rounding in bounds can never hide an entry the exact test would accept.
  static Bounds Widen(const Bounds& b);
  static float Slack(float a, float b) { return 1e-4f + 1e-5f * std::max(std::fabs(a), std::fabs(b)); }
  /// Whether origin + t * direction for some t >= 0 may meet the bounds: a cheap test on the entry itself that
  /// spares the exact ray test (and the fetch of its shape) for entries beside the ray. Widened like queries are,
  /// also by the origin's size, and never refusing what it cannot compare (NaN).
  static bool RayMayMeet(const Vec3& origin, const Vec3& direction, const Bounds& b) {
    float t0 = 0, t1 = Mathf::Infinity;
    for (int i = 0; i < 3; ++i) {
      const float slack = Slack(b.min[i], b.max[i]) + 1e-5f * std::fabs(origin[i]);
      const float lo = b.min[i] - slack, hi = b.max[i] + slack;
      if (direction[i] == 0) {
        if (origin[i] < lo || origin[i] > hi) return false;
        continue;
      }
      float a = (lo - origin[i]) / direction[i], c = (hi - origin[i]) / direction[i];
      if (a > c) std::swap(a, c);
      if (a > t0) t0 = a;
      if (c < t1) t1 = c;
      if (t0 > t1) return false;
    }
    return true;
  }
  /// floor(coordinate * inverse) without a library call; callers keep the product well inside int64 range.
  static int64_t Cell(float coordinate, float inverse) {
    const float f = coordinate * inverse;
    const auto i = static_cast<int64_t>(f);
    return i - (f < static_cast<float>(i));
  }
  template <class Visit>
  void WalkRay(const Level& level, const Vec3& origin, const Vec3& direction, const float& limit,
               Visit& visit) const;

  std::array<Level, kLevels> levels_;
  std::vector<Entry> large_;
  std::vector<Place> places_;  // by proxy
  size_t count_ = 0;
};

template <class Visit>
void SpatialGrid::ForEachTouching(const Bounds& query, Visit&& visit) const {
  if (!(query.min.x <= query.max.x && query.min.y <= query.max.y && query.min.z <= query.max.z)) return;
  const Bounds q = Widen(query);
  for (const Entry& e : large_)
    if (Touches(e.bounds, q) && !visit(e)) return;
  for (const Level& level : levels_) {
    if (level.count == 0) continue;
    // Only the part of the query over ground that entries have covered can find anything; this also keeps the
    // cell numbers finite for huge queries.
    float margin = level.reach + Slack(level.extent.min.x, level.extent.max.x);
    float marginZ = level.reach + Slack(level.extent.min.z, level.extent.max.z);
    float x0 = std::max(q.min.x - margin, level.extent.min.x), x1 = std::min(q.max.x + margin, level.extent.max.x);
    float z0 = std::max(q.min.z - marginZ, level.extent.min.z), z1 = std::min(q.max.z + marginZ, level.extent.max.z);
    if (!(x0 <= x1 && z0 <= z1)) continue;
    int64_t cx0 = Cell(x0, level.inverse), cx1 = Cell(x1, level.inverse);
    int64_t cz0 = Cell(z0, level.inverse), cz1 = Cell(z1, level.inverse);
    // Wider than the table: every bucket once is every entry once.
    const int64_t side = level.side();
    if (cx1 - cx0 >= side) cx1 = cx0 + side - 1;
    if (cz1 - cz0 >= side) cz1 = cz0 + side - 1;
    for (int64_t cz = cz0; cz <= cz1; ++cz) {
      for (int64_t cx = cx0; cx <= cx1; ++cx) {
        for (const Entry& e : level.buckets[level.Bucket(cx, cz)])
          if (Touches(e.bounds, q) && !visit(e)) return;
      }
    }
  }
}

template <class Visit>
void SpatialGrid::ForEachAlongRay(const Vec3& origin, const Vec3& direction, const float& limit, Visit&& visit) const {
  // The wide colliders first: terrain is usually among them, and its hit then cuts the walk short.
  for (const Entry& e : large_)
    if (RayMayMeet(origin, direction, e.bounds)) visit(e);
  for (const Level& level : levels_)
    if (level.count > 0) WalkRay(level, origin, direction, limit, visit);
}

template <class Visit>
void SpatialGrid::WalkRay(const Level& level, const Vec3& origin, const Vec3& direction, const float& limit,
                          Visit& visit) const {
  // Walk the ray's shadow on the ground one column of cells at a time along its major ground axis (u), visiting
  // in each column the cells (along v) that entries filed there could reach into. Columns come in ray order, so
  // once the nearest hit lies before a column's start the rest can be skipped.
  const bool alongX = std::fabs(direction.x) >= std::fabs(direction.z);
  const float ou = alongX ? origin.x : origin.z, ov = alongX ? origin.z : origin.x;
  const float du = alongX ? direction.x : direction.z, dv = alongX ? direction.z : direction.x;
  const float uLo = alongX ? level.extent.min.x : level.extent.min.z, uHi = alongX ? level.extent.max.x : level.extent.max.z;
  const float vLo = alongX ? level.extent.min.z : level.extent.min.x, vHi = alongX ? level.extent.max.z : level.extent.max.x;
  const float slackU = Slack(uLo, uHi), slackV = Slack(vLo, vHi);
  const float marginU = level.reach + slackU, marginV = level.reach + slackV;

  // Clip the ray to the ground the level's entries cover.
  float t0 = 0, t1 = limit;
  auto clip = [&](float o, float d, float lo, float hi) {
    if (d == 0) return o >= lo && o <= hi;
    float a = (lo - o) / d, b = (hi - o) / d;
    if (a > b) std::swap(a, b);
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
    return t0 <= t1;
  };
  if (!clip(ou, du, uLo - slackU, uHi + slackU) || !clip(ov, dv, vLo - slackV, vHi + slackV)) return;
  auto u = [&](float t) { return du == 0 ? ou : ou + du * t; };
  auto v = [&](float t) { return dv == 0 ? ov : ov + dv * t; };

  const int64_t side = level.side();
  float uMin = std::min(u(t0), u(t1)), uMax = std::max(u(t0), u(t1));
  int64_t c0 = Cell(uMin - marginU, level.inverse), c1 = Cell(uMax + marginU, level.inverse);
  if (c1 - c0 >= side) {
    // Longer than the table wraps: visit every entry once instead.
    for (const auto& bucket : level.buckets)
      for (const Entry& e : bucket)
        if (RayMayMeet(origin, direction, e.bounds)) visit(e);
    return;
  }
  const int64_t step = du >= 0 ? 1 : -1;
  for (int64_t c = du >= 0 ? c0 : c1; c >= c0 && c <= c1; c += step) {
    float slabLo = static_cast<float>(c) * level.cell - marginU;
    float slabHi = static_cast<float>(c + 1) * level.cell + marginU;
    float ta = t0, tb = std::min(t1, limit);
    if (du != 0) {
      float a = (slabLo - ou) / du, b = (slabHi - ou) / du;
      if (a > b) std::swap(a, b);
      ta = std::max(ta, a);
      tb = std::min(tb, b);
    }
    if (ta > limit) break;
    if (ta > tb) continue;
    float va = v(ta), vb = v(tb);
    int64_t r0 = Cell(std::min(va, vb) - marginV, level.inverse);
    int64_t r1 = Cell(std::max(va, vb) + marginV, level.inverse);
    if (r1 - r0 >= side) r1 = r0 + side - 1;
    for (int64_t r = r0; r <= r1; ++r) {
      uint32_t bucket = alongX ? level.Bucket(c, r) : level.Bucket(r, c);
      for (const Entry& e : level.buckets[bucket])
        if (RayMayMeet(origin, direction, e.bounds)) visit(e);
    }
  }
}

}  // namespace engine
