#pragma once
// Sets a scene's music: before its first frame, plays track TrackNumber of MusicArea as the new area (creating the
// audio manager from its template when there is none yet).
#include "engine/core/Component.hpp"
#include "game/meta/AudioManager.hpp"

class PlayMusicOnAwake : public engine::Component {
  ENGINE_COMPONENT(PlayMusicOnAwake)
  AudioManager::MusicArea MusicArea = AudioManager::MusicArea::Title;
  int TrackNumber = 0;

  void Start() override;
  void Reflect(engine::Fields& f) override;
  /// The track it will play, read from the running audio manager or else from the manager's template.
  void AssetsAtStart(std::vector<std::string>& paths) const override;
};
