#pragma once
// Holder of the resource table, loaded from "DB_Vantor/ResourceDB". Its order defines the resource type indices.
#include <vector>

#include "engine/core/Component.hpp"
#include "game/core/Rsc.hpp"

namespace Vantor {

class ResourceDB : public engine::Component {
  ENGINE_COMPONENT(ResourceDB)
  std::vector<Rsc> rscList;

  static constexpr const char* kPath = "DB_Vantor/ResourceDB";
  /// The holder on the loaded table template (cached for the process); nullptr, logged, when missing or bad.
  static const ResourceDB* LoadDB();
  /// The table's own list; an empty list when the table failed to load.
  static const std::vector<Rsc>& Load();
  /// A new list of clones of the table's entries, in order.
  static std::vector<Rsc> LoadClone();

  void Reflect(engine::Fields& f) override;
};

}  // namespace Vantor
