#pragma once
// The process-wide owner of sound: one looping music player that plays a track of the current music area, and ten
// effect players shared by everything else. Volumes live in the saved progress. It hears the level's life, wave,
// tower-sold and game-over events. Clips are data-relative paths (synthesized descriptors under sounds/).
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/EnumNames.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"

namespace engine {
class AudioSource;
}
namespace Vantor {
class UnitTower;
}

class AudioManager : public engine::Component {
  ENGINE_COMPONENT(AudioManager)
  /// Areas with their own track lists. In a level area track 0 plays at the start, 1 from the first wave and 2 while
  /// a boss is in play; End plays 0 after a win and 1 after a loss.
  enum class MusicArea { Title = 0, LevelSelect = 1, Forest = 2, Mudflats = 3, Mountains = 4, End = 5 };
  /// Carried for the heroes' own sounds; nothing uses it yet.
  enum class Hero { Tane = 0, Hine = 1, Tawhirimatea = 2, Mahuika = 3 };
  /// Number of effect players.
  static constexpr int kEffectPlayers = 10;
  /// Template a level or menu creates the manager from.
  static constexpr std::string_view kTemplate = "AudioManager";

  /// Volumes, 0..1; loaded from the store by the first manager.
  static inline float musicVolume = 1;
  static inline float sfxVolume = 0.75f;
  /// The manager; none while there is none.
  static inline engine::Ref<AudioManager> instance;

  bool dontDestroyOnLoad = true;
  std::vector<engine::Ref<engine::AudioSource>> _sfxAudioSources;
  std::string lostLifeSound;
  std::string newWaveSound;
  std::string towerSoldSound;
  MusicArea _musicAreaCurrent = MusicArea::Title;
  engine::Ref<engine::AudioSource> _musicSource;
  std::vector<std::string> _musicTitle;
  std::vector<std::string> _musicLevelSelect;
  std::vector<std::string> _musicLevelEnd;
  std::vector<std::string> _musicForest;
  std::vector<std::string> _musicMudflats;
  std::vector<std::string> _musicMountains;

  /// Plays `clip` on the first idle effect player (the first player when all ten are busy). Nothing without a
  /// manager or a clip.
  static void PlaySound(std::string_view clip, bool loop);
  /// Plays track `track` of `area` when `isNewArea`, else of the current area. A track already playing goes on; a
  /// track beyond the area's list is ignored. End returns to track 0 of the area before it when its piece ends.
  static void PlayMusic(MusicArea area, bool isNewArea, int track);
  static float GetSFXVolume() { return sfxVolume; }
  /// Stores the volume; sounds already playing keep theirs.
  static void SetSFXVolume(float val);
  static float GetMusicVolume() { return musicVolume; }
  /// Stores the volume and applies it to the music at once.
  static void SetMusicVolume(float val);
  /// Creates the manager from its template when there is none.
  static void Init();

  /// The track list of `area`.
  const std::vector<std::string>& TrackList(MusicArea area) const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Reflect(engine::Fields& f) override;

 private:
  void OnLoseLife(int lostLife);
  void OnNewWave(int waveID);
  void OnTowerSold(Vantor::UnitTower* tower);
  void OnGameOver(bool playerWon);
  void Play(MusicArea area, bool isNewArea, int track);
  engine::Routine ReturnAfterEndPiece(MusicArea previous);
  void MakePlayers();

  engine::RoutineHandle returnRoutine_{};
  bool duplicate_ = false;
};

ENGINE_ENUM_NAMES(AudioManager::MusicArea, {{AudioManager::MusicArea::Title, "Title"},
                                            {AudioManager::MusicArea::LevelSelect, "LevelSelect"},
                                            {AudioManager::MusicArea::Forest, "Forest"},
                                            {AudioManager::MusicArea::Mudflats, "Mudflats"},
                                            {AudioManager::MusicArea::Mountains, "Mountains"},
                                            {AudioManager::MusicArea::End, "End"}})
