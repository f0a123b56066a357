#pragma once
// Holder of the perk table, loaded from "DB_Vantor/PerkDB".
#include <vector>

#include "engine/core/Component.hpp"
#include "game/abilities/Perk.hpp"

namespace Vantor {

class PerkDB : public engine::Component {
  ENGINE_COMPONENT(PerkDB)
  std::vector<Perk> perkList;

  static constexpr const char* kPath = "DB_Vantor/PerkDB";
  /// The holder on the loaded table template (cached for the process); nullptr, logged, when missing or bad.
  static const PerkDB* LoadDB();
  /// The table's own list; an empty list when the table failed to load.
  static const std::vector<Perk>& Load();
  /// A new list of clones of the table's entries, in order.
  static std::vector<Perk> LoadClone();

  void Reflect(engine::Fields& f) override;
};

}  // namespace Vantor
