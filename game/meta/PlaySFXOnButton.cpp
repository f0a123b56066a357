/*
 * Lets buttons play one unlooped clip through a named action that is registered only while the
 * component is enabled.
 */
#include "game/meta/PlaySFXOnButton.hpp"

#include "engine/core/Fields.hpp"
#include "engine/ui/UIActions.hpp"
#include "game/meta/AudioManager.hpp"

void PlaySFXOnButton::PlaySFX() { AudioManager::PlaySound(_clipToPlay, false); }

void PlaySFXOnButton::OnEnable() {
  engine::UIActions::Register("PlaySFXOnButton.PlaySFX", *this, [this](const engine::UIActionCall&) { PlaySFX(); });
}

// The registered handler captures this and must not outlive it.
void PlaySFXOnButton::OnDisable() { engine::UIActions::Unregister(*this); }

void PlaySFXOnButton::Reflect(engine::Fields& f) { f.Asset("_clipToPlay", _clipToPlay); }
