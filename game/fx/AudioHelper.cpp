/*
 * Only loads and saves its clip list through Reflect.
 */
#include "game/fx/AudioHelper.hpp"

#include "engine/core/Fields.hpp"

void AudioHelper::Reflect(engine::Fields& f) {
  Component::Reflect(f);
  f("_clipsToPlayOnAwake", _clipsToPlayOnAwake);
}
