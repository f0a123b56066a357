/*
 * Plays one unlooped clip from the disable hook, so switching the object off again repeats it.
 */
#include "game/meta/PlaySFXOnDestroy.hpp"

#include "engine/core/Fields.hpp"
#include "game/meta/AudioManager.hpp"

void PlaySFXOnDestroy::OnDisable() { AudioManager::PlaySound(_clipToPlayOnDestroy, false); }

void PlaySFXOnDestroy::Reflect(engine::Fields& f) { f.Asset("_clipToPlayOnDestroy", _clipToPlayOnDestroy); }
