/*
 * Files entries in wrapped tables of cells and remembers for each proxy where its entry lies, so
 * that a move or removal needs no search. Choose derives the place from the bounds alone. Append
 * and Detach change the storage and the places together, and Insert, Update and Remove are built
 * from them. A level's extent and reach must cover what it holds, because the header's queries
 * limit their cell range by them.
 */
#include "engine/physics/SpatialGrid.hpp"

#include <cassert>

namespace engine {
namespace {
// Table sides per level: 128 cells of 16 cover 2 km before wrapping; the coarser levels hold few entries.
constexpr uint32_t kSideBits[] = {7, 6, 5};
// From an edge of 16 the cells are 16, 64 and 256 wide and take half widths up to 8, 32 and 128.
constexpr float kLevelScale = 4.0f;
// Beyond this many cells from the origin an entry goes to the large list, so cell numbers stay small.
constexpr float kFarCells = 1e8f;
}  // namespace

SpatialGrid::SpatialGrid(float cellSize) { Reset(cellSize); }

void SpatialGrid::Reset(float cellSize) {
  assert(cellSize > 0 && std::isfinite(cellSize));
  float cell = cellSize;
  for (int i = 0; i < kLevels; ++i) {
    Level& level = levels_[static_cast<size_t>(i)];
    level.cell = cell;
    level.inverse = 1.0f / cell;
    level.loose = cell * 0.5f;
    level.sideBits = kSideBits[i];
    level.buckets.clear();
    level.count = 0;
    cell *= kLevelScale;
  }
  large_.clear();
  places_.clear();
  count_ = 0;
}

Bounds SpatialGrid::Widen(const Bounds& b) {
  Vec3 slack(Slack(b.min.x, b.max.x), Slack(b.min.y, b.max.y), Slack(b.min.z, b.max.z));
  return {b.min - slack, b.max + slack};
}

// With 16-unit cells, bounds 20 wide (half 10) exceed the 8 of level 0 and go to level 1, which
// takes up to 32.
void SpatialGrid::Choose(const Bounds& b, uint8_t& level, uint32_t& bucket) const {
  float half = HalfWidth(b);
  float cx = b.min.x * 0.5f + b.max.x * 0.5f;
  float cz = b.min.z * 0.5f + b.max.z * 0.5f;
  for (int i = 0; i < kLevels; ++i) {
    const Level& l = levels_[static_cast<size_t>(i)];
    if (!(half <= l.loose)) continue;  // also refuses NaN
    float fx = cx * l.inverse, fz = cz * l.inverse;
    // A NaN z width can slip through std::max in HalfWidth; its NaN centre fails here and the
    // entry goes to the large list.
    if (!(std::fabs(fx) < kFarCells && std::fabs(fz) < kFarCells)) break;
    level = static_cast<uint8_t>(i);
    bucket = l.Bucket(Cell(cx, l.inverse), Cell(cz, l.inverse));
    return;
  }
  level = kLarge;
  bucket = 0;
}

std::vector<SpatialGrid::Entry>& SpatialGrid::Storage(uint8_t level, uint32_t bucket) {
  return level == kLarge ? large_ : levels_[level].buckets[bucket];
}

void SpatialGrid::Append(uint32_t proxy, const Bounds& bounds, int32_t tag, uint8_t level, uint32_t bucket) {
  if (level != kLarge) {
    Level& l = levels_[level];
    if (l.buckets.empty()) l.buckets.resize(static_cast<size_t>(l.side()) * l.side());
    // An emptied level starts afresh from this entry, dropping the ground that departed entries
    // had covered.
    if (l.count == 0) {
      l.extent = bounds;
      l.reach = HalfWidth(bounds);
    } else {
      l.extent.min = glm::min(l.extent.min, bounds.min);
      l.extent.max = glm::max(l.extent.max, bounds.max);
      l.reach = std::max(l.reach, HalfWidth(bounds));
    }
    ++l.count;
  }
  std::vector<Entry>& storage = Storage(level, bucket);
  // Taken before the push, the size is the new entry's slot.
  places_[proxy] = {level, bucket, static_cast<uint32_t>(storage.size())};
  storage.push_back({bounds, proxy, tag});
  ++count_;
}

void SpatialGrid::Detach(uint32_t proxy) {
  Place& place = places_[proxy];
  assert(place.level != kNowhere && "proxy is not in the grid");
  std::vector<Entry>& storage = Storage(place.level, place.bucket);
  // The last entry fills the gap, so its own place must be redirected to the new slot.
  if (place.slot + 1 != storage.size()) {
    storage[place.slot] = storage.back();
    places_[storage[place.slot].proxy].slot = place.slot;
  }
  storage.pop_back();
  if (place.level != kLarge) --levels_[place.level].count;
  place.level = kNowhere;
  --count_;
}

void SpatialGrid::Insert(uint32_t proxy, const Bounds& bounds, int32_t tag) {
  if (proxy >= places_.size()) places_.resize(proxy + 1);
  assert(places_[proxy].level == kNowhere && "proxy is in the grid already");
  uint8_t level;
  uint32_t bucket;
  Choose(bounds, level, bucket);
  Append(proxy, bounds, tag, level, bucket);
}

void SpatialGrid::Update(uint32_t proxy, const Bounds& bounds) {
  assert(proxy < places_.size());
  Place& place = places_[proxy];
  uint8_t level;
  uint32_t bucket;
  Choose(bounds, level, bucket);
  // Cells 0 and 128 of the finest level share a bucket; an entry moving between them is still
  // right, since its bounds are rewritten.
  if (level == place.level && bucket == place.bucket) {
    // The common case: a small step within the same cell.
    Storage(level, bucket)[place.slot].bounds = bounds;
    if (level != kLarge) {
      Level& l = levels_[level];
      l.extent.min = glm::min(l.extent.min, bounds.min);
      l.extent.max = glm::max(l.extent.max, bounds.max);
      l.reach = std::max(l.reach, HalfWidth(bounds));
    }
    return;
  }
  // Read before Detach, which overwrites or pops this slot.
  const int32_t tag = Storage(place.level, place.bucket)[place.slot].tag;
  Detach(proxy);
  Append(proxy, bounds, tag, level, bucket);
}

void SpatialGrid::Remove(uint32_t proxy) {
  assert(proxy < places_.size());
  Detach(proxy);
}

}  // namespace engine
