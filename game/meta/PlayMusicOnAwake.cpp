#include "game/meta/PlayMusicOnAwake.hpp"

#include "engine/core/Fields.hpp"

void PlayMusicOnAwake::Start() {
  AudioManager::Init();
  AudioManager::PlayMusic(MusicArea, true, TrackNumber);
}

void PlayMusicOnAwake::Reflect(engine::Fields& f) { f("MusicArea", MusicArea)("TrackNumber", TrackNumber); }
