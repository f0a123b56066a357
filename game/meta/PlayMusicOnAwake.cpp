/*
 * Starts a scene's track through the audio manager and can report that track's path from the same
 * two fields.
 */
#include "game/meta/PlayMusicOnAwake.hpp"

#include "engine/core/Fields.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/scene/Resources.hpp"

void PlayMusicOnAwake::Start() {
  AudioManager::Init();
  AudioManager::PlayMusic(MusicArea, true, TrackNumber);
}

void PlayMusicOnAwake::Reflect(engine::Fields& f) { f("MusicArea", MusicArea)("TrackNumber", TrackNumber); }

void PlayMusicOnAwake::AssetsAtStart(std::vector<std::string>& paths) const {
  const AudioManager* manager = AudioManager::instance.get();
  if (!manager)
    if (const engine::GameObject* source = engine::Resources::Load(AudioManager::kTemplate))
      manager = source->GetComponent<AudioManager>();
  if (!manager) return;
  const std::vector<std::string>& tracks = manager->TrackList(MusicArea);
  // An out-of-range number reports nothing: with 3 tracks, 0 to 2 pass. The sign test keeps a
  // negative from becoming a huge index.
  if (TrackNumber >= 0 && TrackNumber < static_cast<int>(tracks.size()))
    paths.push_back(tracks[static_cast<size_t>(TrackNumber)]);
}
