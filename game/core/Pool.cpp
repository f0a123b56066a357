/*
 * Tracks membership and counts for the copies of one template by scanning its two reference lists.
 * A copy destroyed elsewhere leaves an empty reference, which the count skips and Prune removes.
 */
#include "game/core/Pool.hpp"

#include <algorithm>

namespace Vantor {

namespace {
// Matches by object id, in linear time; a null obj is in no list.
bool Holds(const std::vector<engine::Ref<engine::GameObject>>& list, const engine::GameObject* obj) {
  return obj && std::any_of(list.begin(), list.end(), [obj](const auto& ref) { return ref.id() == obj->id(); });
}
}  // namespace

int Pool::TotalCount() const {
  auto live = [](const auto& ref) { return static_cast<bool>(ref); };
  return static_cast<int>(std::count_if(activeList.begin(), activeList.end(), live) +
                          std::count_if(inactiveList.begin(), inactiveList.end(), live));
}

void Pool::Prune() {
  auto gone = [](const auto& ref) { return !ref; };
  std::erase_if(activeList, gone);
  std::erase_if(inactiveList, gone);
}

bool Pool::IsActive(const engine::GameObject* obj) const { return Holds(activeList, obj); }
bool Pool::IsWaiting(const engine::GameObject* obj) const { return Holds(inactiveList, obj); }

}  // namespace Vantor
