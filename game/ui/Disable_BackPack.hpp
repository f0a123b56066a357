#pragma once
// A level's tutorial gate on the backpack: hidden from the start, and shown again once a given wave starts (-1:
// never in this level).
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class GameObject;
}

namespace Vantor {

class Disable_BackPack : public engine::Component {
  ENGINE_COMPONENT(Disable_BackPack)
  engine::Ref<engine::GameObject> objectToDisable;
  bool disabledAtBeginning = false;
  int enableOnWave = -1;

  void Start() override;
  void Update() override;
  void Reflect(engine::Fields& f) override;
};

}  // namespace Vantor
