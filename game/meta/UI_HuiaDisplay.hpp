#pragma once
// The star (huia) counter of the map: the stars earned over all levels out of 45, e.g. "7/45".
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class Text;
}

class UI_HuiaDisplay : public engine::Component {
  ENGINE_COMPONENT(UI_HuiaDisplay)
  /// The counter's text; the Text on its own object when none is set.
  engine::Ref<engine::Text> _huiaCount;

  void DisplayHuia();
  void Awake() override;
  void Reflect(engine::Fields& f) override;
};
