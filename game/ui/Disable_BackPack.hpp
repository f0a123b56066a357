#pragma once
// A level's tutorial gate on the backpack: hidden from the start, and shown again once a given wave starts (-1:
// never in this level). Without an object named, it hides the level interface's backpack button.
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

  static inline engine::Ref<Disable_BackPack> Instance;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void Reflect(engine::Fields& f) override;

  /// Whether the level still holds the backpack back at the current wave: the command layer refuses its items.
  static bool IsWithheld();
};

}  // namespace Vantor
