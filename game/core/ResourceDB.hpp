#pragma once
// Holder of the resource table, loaded from "DB_Vantor/ResourceDB". Its order defines the resource type indices.
#include <vector>

#include "game/core/Rsc.hpp"
#include "game/core/TableDB.hpp"

namespace Vantor {

class ResourceDB : public TableDB<ResourceDB, Rsc> {
  ENGINE_COMPONENT(ResourceDB)
  std::vector<Rsc> rscList;

  static constexpr const char* kPath = "DB_Vantor/ResourceDB";
  /// The list the table answers (TableDB).
  const std::vector<Rsc>& Entries() const { return rscList; }

  void Reflect(engine::Fields& f) override;
};

}  // namespace Vantor
