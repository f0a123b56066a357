#pragma once
// An encyclopedia button that stays locked (tinted, unusable) until a given level has at least one star.
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class Button;
class Image;
}  // namespace engine

class UI_EncyclopediaEntry : public engine::Component {
  ENGINE_COMPONENT(UI_EncyclopediaEntry)
  /// Number (from 1) of the level that unlocks the entry; 0 or less: always open.
  int _minLevelCompleted = 0;
  engine::Color _buttonDisabledColor{0.4f, 0.4f, 0.4f, 1};
  engine::Ref<engine::Image> _buttonImage;
  engine::Ref<engine::Button> _button;

  /// Whether the entry is open with the stored progress.
  bool IsUnlocked() const;

  /// Takes its button, and the picture of its last child (the first one found in that child or below).
  void Awake() override;
  /// Locks the button when the level is not completed.
  void Start() override;
  void Reflect(engine::Fields& f) override;
};
