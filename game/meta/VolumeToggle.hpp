#pragma once
// The two volume switches of the menus. They work in opposite senses: the effects toggle is on while effects play
// (volume 0.75), the music toggle is on while music is muted. Their toggles call "VolumeToggle.ToggleSFX" and
// "VolumeToggle.ToggleMusic"; UI_Cross is shown while effects are off.
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class GameObject;
class Toggle;
}  // namespace engine

class VolumeToggle : public engine::Component {
  ENGINE_COMPONENT(VolumeToggle)
  static constexpr float kSFXOn = 0.75f;

  engine::Ref<engine::Toggle> UI_SFX;
  engine::Ref<engine::Toggle> UI_Music;
  engine::Ref<engine::GameObject> UI_Cross;

  void ToggleSFX();
  void ToggleMusic();

  /// Sets both toggles from the volumes.
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Reflect(engine::Fields& f) override;

 private:
  void UpdateCross();
};
