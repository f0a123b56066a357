#pragma once
// Puts the level's overlays (health and construction bars, floating texts, wave timers and banner) into a level
// scene from one template, and hands the banner the level's final and boss waves.
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class GameObject;
}

namespace Vantor {

class UILevelOverlays : public engine::Component {
  ENGINE_COMPONENT(UILevelOverlays)
  /// The overlays' template, copied below this object when created.
  engine::Ref<engine::GameObject> overlays;
  /// The banner's final and boss wave numbers (as the hub announces them, from 1); -1 for none.
  int finalWave = -1;
  int bossWave = -1;

  void Awake() override;
  void Reflect(engine::Fields& f) override;
};

}  // namespace Vantor
