#pragma once
// Switches another object off, for an animation event or a button.
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class GameObject;
}

class Deactivate_Object : public engine::Component {
  ENGINE_COMPONENT(Deactivate_Object)
  engine::Ref<engine::GameObject> _objectToDeactivate;

  /// Deactivates _objectToDeactivate (nothing when it is gone).
  void DeactivateObject();
  void Reflect(engine::Fields& f) override;
};
