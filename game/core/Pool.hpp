#pragma once
// The copies of one template: those waiting (inactive, under the pool manager) and those in play.
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"

namespace Vantor {

struct Pool {
  /// The object this pool copies; pools are told apart by it.
  engine::Ref<engine::GameObject> templateObject;
  /// Copies waiting, inactive, parented under the manager.
  std::vector<engine::Ref<engine::GameObject>> inactiveList;
  /// Copies in play.
  std::vector<engine::Ref<engine::GameObject>> activeList;
  /// Upper bound for pre-creating copies; taking is not limited by it.
  int cap = 1000;

  /// Copies that still exist, active and waiting together.
  int TotalCount() const;
  /// Forgets copies that were destroyed by someone else.
  void Prune();
  bool IsActive(const engine::GameObject* obj) const;
  bool IsWaiting(const engine::GameObject* obj) const;
};

}  // namespace Vantor
