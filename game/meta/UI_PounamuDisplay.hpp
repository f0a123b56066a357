#pragma once
// The Pounamu counter: shows the stored balance, or the Pounamu earned in the current level, every frame.
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class Text;
}

class UI_PounamuDisplay : public engine::Component {
  ENGINE_COMPONENT(UI_PounamuDisplay)
  /// The counter made last.
  static inline engine::Ref<UI_PounamuDisplay> Instance;

  /// Show the Pounamu earned in this level instead of the balance.
  bool levelEarnedPounamu = false;
  /// The counter's text; the Text on its own object when none is set.
  engine::Ref<engine::Text> _text;

  /// Sets the text from the store (or the level).
  void UpdatePounamu();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void Reflect(engine::Fields& f) override;
};
