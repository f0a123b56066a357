/*
 * Carries the state of two toggles to the audio volumes and back. Start reads the volumes into the
 * toggles; after that the registered actions write toggle changes to the AudioManager, until
 * disabling unregisters them.
 */
#include "game/meta/VolumeToggle.hpp"

#include "engine/core/Fields.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Toggle.hpp"
#include "engine/ui/UIActions.hpp"
#include "game/meta/AudioManager.hpp"

void VolumeToggle::Start() {
  // Setting without notify keeps this start-up sync from being taken for a user's change. The
  // match is exact, so a volume of 0.5 shows effects as off.
  if (engine::Toggle* sfx = UI_SFX.get()) sfx->SetIsOnWithoutNotify(AudioManager::GetSFXVolume() == kSFXOn);
  if (engine::Toggle* music = UI_Music.get()) music->SetIsOnWithoutNotify(AudioManager::GetMusicVolume() != 1);
  UpdateCross();
}

void VolumeToggle::ToggleSFX() {
  const engine::Toggle* sfx = UI_SFX.get();
  // A missing toggle counts as off and writes 0.
  AudioManager::SetSFXVolume(sfx && sfx->isOn() ? kSFXOn : 0);
  UpdateCross();
}

void VolumeToggle::ToggleMusic() {
  const engine::Toggle* music = UI_Music.get();
  AudioManager::SetMusicVolume(music && music->isOn() ? 0 : 1);
}

void VolumeToggle::UpdateCross() {
  engine::GameObject* cross = UI_Cross.get();
  const engine::Toggle* sfx = UI_SFX.get();
  // Without an effects toggle the cross keeps its state.
  if (cross && sfx) cross->SetActive(!sfx->isOn());
}

void VolumeToggle::OnEnable() {
  engine::UIActions::Register("VolumeToggle.ToggleSFX", *this, [this](const engine::UIActionCall&) { ToggleSFX(); });
  engine::UIActions::Register("VolumeToggle.ToggleMusic", *this,
                              [this](const engine::UIActionCall&) { ToggleMusic(); });
}

void VolumeToggle::OnDisable() { engine::UIActions::Unregister(*this); }

void VolumeToggle::Reflect(engine::Fields& f) { f("UI_SFX", UI_SFX)("UI_Music", UI_Music)("UI_Cross", UI_Cross); }
