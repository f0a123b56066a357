#pragma once
// The process-wide owner of sound: the music of the current area and the shared effect players. Only what a boss
// entering play calls so far; no scene holds one until the sound comes.
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

class AudioManager : public engine::Component {
  ENGINE_COMPONENT(AudioManager)
  /// Areas with their own track lists.
  enum class MusicArea { Title = 0, LevelSelect = 1, Forest = 2, Mudflats = 3, Mountains = 4, End = 5 };

  /// The manager; none while there is none.
  static inline engine::Ref<AudioManager> instance;

  /// Plays track `track` of `area` (switching the current area when `isNewArea`). Nothing yet.
  static void PlayMusic(MusicArea /*area*/, bool /*isNewArea*/, int /*track*/) {}
};
