#pragma once
// A first-person weapon template. The game has no first-person mode; the table exists so that its data loads.
#include "engine/core/Component.hpp"
#include "engine/core/Fields.hpp"

namespace Vantor {

class FPSWeapon : public engine::Component {
  ENGINE_COMPONENT(FPSWeapon)
  /// Identifier of the template this weapon was made from.
  int templateID = -1;

  void Reflect(engine::Fields& f) override;
};

}  // namespace Vantor
