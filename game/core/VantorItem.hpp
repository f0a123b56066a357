#pragma once
// The base record of catalogue entries (resources, abilities, perks, armour and damage types).
#include <string>

#include "engine/core/Fields.hpp"

namespace Vantor {

struct VantorItem {
  int ID = 0;
  std::string name;
  /// Display name shown when the selected language is Maori.
  std::string nameMaori;
  /// Data-relative path of the icon image; empty for none.
  std::string icon;

  virtual ~VantorItem() = default;
  virtual void Reflect(engine::Fields& f);
};

}  // namespace Vantor
