/*
 * Plays music and effects through audio sources that the one live manager creates for itself. Init
 * instantiates the template, Awake claims the instance, loads the volumes and builds the players,
 * and OnEnable subscribes to the level's events. Event handlers and the static calls end in
 * PlaySound, which picks an effect player, or in Play, which tracks the current area and changes
 * the music. Entering the End area also starts a coroutine that later leads back to the area
 * before it.
 */
#include "game/meta/AudioManager.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Fields.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/scene/Resources.hpp"
#include "game/core/Vantor.hpp"
#include "game/meta/PlayerPrefUtil.hpp"
#include "game/paths/SpawnManager.hpp"

void AudioManager::Init() {
  // Without a current world there is nowhere to create the manager. If the template does not load
  // either, the game runs on without one, and PlaySound and PlayMusic do nothing.
  if (instance || !engine::World::current()) return;
  if (const engine::GameObject* source = engine::Resources::Load(kTemplate)) engine::Instantiate(*source);
}

void AudioManager::Awake() {
  if (instance && instance.get() != this) {
    // OnEnable tests this flag, so a second manager about to be destroyed does not subscribe and
    // play every event's sound twice.
    duplicate_ = true;
    engine::Destroy(gameObject());
    return;
  }
  instance = this;
  // The volumes must be loaded before MakePlayers, which applies the music volume to the new
  // source.
  musicVolume = PlayerPrefUtil::GetMusicVolume();
  sfxVolume = PlayerPrefUtil::GetSFXVolume();
  if (dontDestroyOnLoad) gameObject()->SetDontDestroyOnLoad(true);
  MakePlayers();
}

void AudioManager::MakePlayers() {
  engine::AudioSource* music = gameObject()->AddComponent<engine::AudioSource>();
  // A track repeats until Play changes it; an end piece is replaced by ReturnAfterEndPiece after
  // one pass.
  music->loop = true;
  music->SetVolume(musicVolume);
  // The music follows only its own volume, not the listener's overall one.
  music->ignoreListenerVolume = true;
  _musicSource = music;
  _sfxAudioSources.clear();
  for (int i = 1; i <= kEffectPlayers; ++i) {
    engine::GameObject* child = world()->CreateObject(std::to_string(i));
    child->SetParent(gameObject(), false);
    auto* player = child->AddComponent<engine::AudioSource>();
    player->playOnAwake = false;
    player->loop = false;
    _sfxAudioSources.push_back(player);
  }
}

void AudioManager::OnEnable() {
  if (duplicate_) return;
  using Hub = Vantor::Vantor;
  Hub::onLifeE.Subscribe(this, &AudioManager::OnLoseLife);
  Hub::onNewWaveE.Subscribe(this, &AudioManager::OnNewWave);
  Hub::onTowerSoldE.Subscribe(this, &AudioManager::OnTowerSold);
  Hub::onGameOverE.Subscribe(this, &AudioManager::OnGameOver);
}

void AudioManager::OnDisable() { Vantor::Vantor::UnsubscribeAll(*this); }

void AudioManager::OnDestroy() {
  // A duplicate being destroyed must not clear the reference to the live manager.
  if (instance.get() == this) instance.reset();
}

void AudioManager::PlaySound(std::string_view clip, bool loop) {
  AudioManager* manager = instance.get();
  if (!manager || clip.empty() || manager->_sfxAudioSources.empty()) return;
  engine::AudioSource* chosen = nullptr;
  // Takes the first idle player in list order: with the first two sounding, the third is chosen.
  // Empty references are passed over.
  for (const auto& source : manager->_sfxAudioSources) {
    engine::AudioSource* player = source.get();
    if (player && !player->isPlaying()) {
      chosen = player;
      break;
    }
  }
  if (!chosen) chosen = manager->_sfxAudioSources.front().get();  // all busy: cut the first one's sound
  if (!chosen) return;
  chosen->SetClip(clip);
  // Players are reused, so loop and volume are set for every sound instead of being left over from
  // the last one.
  chosen->loop = loop;
  chosen->SetVolume(sfxVolume);
  chosen->Play();
}

void AudioManager::PlayMusic(MusicArea area, bool isNewArea, int track) {
  if (AudioManager* manager = instance.get()) manager->Play(area, isNewArea, track);
}

const std::vector<std::string>& AudioManager::TrackList(MusicArea area) const {
  switch (area) {
    case MusicArea::Title: return _musicTitle;
    case MusicArea::LevelSelect: return _musicLevelSelect;
    case MusicArea::Forest: return _musicForest;
    case MusicArea::Mudflats: return _musicMudflats;
    case MusicArea::Mountains: return _musicMountains;
    case MusicArea::End: return _musicLevelEnd;
  }
  // Reached only by a value outside the enum, since every named area returns above.
  return _musicTitle;
}

void AudioManager::Play(MusicArea area, bool isNewArea, int track) {
  // Read before the area is overwritten, because it decides whether an end piece starts here and
  // where the music goes afterwards.
  const MusicArea previous = _musicAreaCurrent;
  if (isNewArea) {
    _musicAreaCurrent = area;
    // A scene that sets its own area overrides the way back from an end piece still playing.
    StopCoroutine(returnRoutine_);
    returnRoutine_ = {};
  }
  const std::vector<std::string>& tracks = TrackList(_musicAreaCurrent);
  // Only a move into End from another area schedules the return, so the area returned to is never
  // End itself.
  if (_musicAreaCurrent == MusicArea::End && previous != MusicArea::End)
    returnRoutine_ = StartCoroutine(ReturnAfterEndPiece(previous));
  // The area has already changed at this point; an index outside its list just leaves the present
  // music playing.
  if (track < 0 || track >= static_cast<int>(tracks.size())) return;
  engine::AudioSource* music = _musicSource.get();
  if (!music) return;
  const std::string& clip = tracks[static_cast<size_t>(track)];
  if (music->clip == clip && music->isPlaying()) return;  // the same track goes on, not restarted
  music->SetClip(clip);
  music->Play();
}

engine::Routine AudioManager::ReturnAfterEndPiece(MusicArea previous) {
  // Play starts this routine before it sets the end piece's clip. Waiting for the end of the frame
  // makes clipLength below measure the end piece and not the track before it.
  co_await engine::WaitForEndOfFrame{};
  engine::AudioSource* music = _musicSource.get();
  // Sound runs in real time: the end piece plays out whatever the game's time scale.
  co_await engine::WaitForSecondsRealtime{music ? music->clipLength() : 0.0f};
  // Cleared before Play is called, as Play would otherwise stop the very coroutine it is being
  // called from.
  returnRoutine_ = {};
  // After a loss in Forest, for example, End track 1 plays once and then Forest track 0 starts.
  Play(previous, true, 0);
}

void AudioManager::OnLoseLife(int) { PlaySound(lostLifeSound, false); }

void AudioManager::OnNewWave(int) {
  PlaySound(newWaveSound, false);
  // With isNewArea false the Title argument is ignored: track 1 of the current area starts. Later
  // waves, with an ID above 0, leave the music alone.
  if (Vantor::SpawnManager::GetCurrentWaveID() <= 0) Play(MusicArea::Title, false, 1);
}

void AudioManager::OnTowerSold(Vantor::UnitTower*) { PlaySound(towerSoldSound, false); }

void AudioManager::OnGameOver(bool playerWon) { Play(MusicArea::End, true, playerWon ? 0 : 1); }

void AudioManager::SetSFXVolume(float val) {
  sfxVolume = val;
  PlayerPrefUtil::SetSFXVolume(val);
}

void AudioManager::SetMusicVolume(float val) {
  musicVolume = val;
  PlayerPrefUtil::SetMusicVolume(val);
  // Without a manager the value is only stored; the next manager's Awake reads it and applies it
  // to its music player.
  if (AudioManager* manager = instance.get())
    if (engine::AudioSource* music = manager->_musicSource.get()) music->SetVolume(val);
}

void AudioManager::Reflect(engine::Fields& f) {
  // The audio sources are not listed here because MakePlayers builds them at run time.
  f("dontDestroyOnLoad", dontDestroyOnLoad);
  f.Asset("lostLifeSound", lostLifeSound);
  f.Asset("newWaveSound", newWaveSound);
  f.Asset("towerSoldSound", towerSoldSound);
  f("_musicAreaCurrent", _musicAreaCurrent);
  f.Asset("_musicTitle", _musicTitle);
  f.Asset("_musicLevelSelect", _musicLevelSelect);
  f.Asset("_musicLevelEnd", _musicLevelEnd);
  f.Asset("_musicForest", _musicForest);
  f.Asset("_musicMudflats", _musicMudflats);
  f.Asset("_musicMountains", _musicMountains);
}
