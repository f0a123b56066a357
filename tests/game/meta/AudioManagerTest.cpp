// The audio manager: one per run, the effect players, the music by area and track, volumes, and the scene
// components that drive it.
#include <gtest/gtest.h>

#include "engine/audio/Audio.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/DataFolder.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/PlatformServices.hpp"
#include "engine/scene/Resources.hpp"
#include "engine/scene/SceneContents.hpp"
#include "engine/store/PlayerPrefs.hpp"
#include "engine/ui/Toggle.hpp"
#include "game/core/Vantor.hpp"
#include "game/meta/AudioManager.hpp"
#include "game/meta/PlayMusicOnAwake.hpp"
#include "game/meta/PlayerPrefUtil.hpp"
#include "game/meta/VolumeToggle.hpp"
#include "tests/support/HeadlessWorld.hpp"

using namespace engine;
using Area = AudioManager::MusicArea;

namespace {

// Drives the static AudioManager calls in a headless world and reads the manager's own
// AudioSources to see which clip, volume and position resulted. SetUp writes both volumes to an
// in-memory store before a manager exists, because a new manager takes its volumes from there.
// Make goes through AudioManager::Init, while Music and Track read AudioManager::instance
// unchecked, so a test needs a manager before using them. Hub events and static calls show their
// effect at once; removals, playback and start-up need the world stepped with Frames or
// RunSeconds.
struct AudioManagerTest : ::testing::Test {
  World world{PlatformServices()};
  void SetUp() override {
    // The tests read isPlaying(), time() and clipLength(), so this backend still has to keep a
    // play position although nothing is heard.
    Audio::UseNullBackend();
    PlayerPrefs::UseMemoryBackend();
    DataFolder::SetRoot(VANTOR_DATA_DIR);
    // Without these two writes both volumes would read 0, as AFreshStoreIsSilent shows.
    PlayerPrefUtil::SetMusicVolume(1);
    PlayerPrefUtil::SetSFXVolume(0.75f);
  }
  void TearDown() override { PlayerPrefs::UseMemoryBackend(); }
  AudioManager* Make() {
    AudioManager::Init();
    return AudioManager::instance.get();
  }
  static AudioSource* Music() { return AudioManager::instance->_musicSource.get(); }
  // The index is not checked, so n must lie inside the area's list; only PlayMusic itself is given
  // numbers beyond it.
  static std::string Track(Area area, int n) { return AudioManager::instance->TrackList(area)[static_cast<size_t>(n)]; }
};

TEST_F(AudioManagerTest, OneManagerPerRunWithTenEffectPlayers) {
  AudioManager* first = Make();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->_sfxAudioSources.size(), 10u);
  // Player names count from 1 while indexes count from 0, so index 0 is "1" and index 9 is "10".
  EXPECT_EQ(first->_sfxAudioSources[0]->gameObject()->name(), "1");
  EXPECT_EQ(first->_sfxAudioSources[9]->gameObject()->name(), "10");
  EXPECT_TRUE(first->gameObject()->dontDestroyOnLoad());
  EXPECT_TRUE(Music()->loop);
  // A level makes its own copy from the template: the copy removes itself.
  world.Instantiate(*Resources::Load(AudioManager::kTemplate));
  // The copy is gone only after a frame, so the count below would be too early without this step.
  testsupport::Frames(world, 1);
  EXPECT_EQ(AudioManager::instance.get(), first);
  EXPECT_EQ(world.FindObjectsOfType<AudioManager>().size(), 1u);
}

TEST_F(AudioManagerTest, AFreshStoreIsSilent) {
  // Empties what SetUp stored, and must come before Make so that the manager starts from a store
  // with no volumes.
  PlayerPrefs::UseMemoryBackend();
  Make();
  EXPECT_EQ(AudioManager::GetMusicVolume(), 0.0f);
  EXPECT_EQ(AudioManager::GetSFXVolume(), 0.0f);
  EXPECT_EQ(Music()->volume, 0.0f);
}

TEST_F(AudioManagerTest, TheEleventhEffectInOneFrameReplacesTheFirst) {
  AudioManager* manager = Make();
  // No frame is stepped between the calls, so all ten players are still busy when the eleventh
  // sound asks for one.
  for (int i = 0; i < 10; ++i) AudioManager::PlaySound("sounds/putatara.json", false);
  for (const auto& player : manager->_sfxAudioSources) {
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(player->clip, "sounds/putatara.json");
  }
  AudioManager::PlaySound("sounds/click.json", false);
  // The turn wraps from index 9 to index 0; index 1 keeping its old clip shows that just one
  // player was taken over.
  EXPECT_EQ(manager->_sfxAudioSources[0]->clip, "sounds/click.json");
  EXPECT_EQ(manager->_sfxAudioSources[1]->clip, "sounds/putatara.json");
  AudioManager::PlaySound("", false);  // no clip: nothing
  EXPECT_EQ(manager->_sfxAudioSources[0]->clip, "sounds/click.json");
}

TEST_F(AudioManagerTest, MusicFollowsTheAreaAndTrack) {
  Make();
  // The bool says whether the area argument counts: true switches to that area, false keeps the
  // current one and takes only the track number.
  AudioManager::PlayMusic(Area::Mudflats, true, 0);
  EXPECT_EQ(Music()->clip, Track(Area::Mudflats, 0));
  AudioManager::PlayMusic(Area::Forest, false, 1);  // the area argument is ignored
  EXPECT_EQ(Music()->clip, Track(Area::Mudflats, 1));
  EXPECT_EQ(AudioManager::instance->_musicAreaCurrent, Area::Mudflats);

  // Moves the position off 0, so that a restart by the next call would show as a changed time.
  testsupport::RunSeconds(world, 0.5f);
  const float into = Music()->time();
  EXPECT_GT(into, 0.0f);
  AudioManager::PlayMusic(Area::Mudflats, true, 1);
  EXPECT_EQ(Music()->time(), into) << "the track already playing is not restarted";
  AudioManager::PlayMusic(Area::Mudflats, true, 9);  // beyond the list: ignored
  EXPECT_EQ(Music()->clip, Track(Area::Mudflats, 1));
}

TEST_F(AudioManagerTest, LevelEventsPlayTheirSoundsAndMusic) {
  AudioManager* manager = Make();
  AudioManager::PlayMusic(Area::Forest, true, 0);
  Vantor::Vantor::OnNewWave(1);  // no spawner: the current wave reads 0 or less, so the first wave's music starts
  // Effects take the players in turn: the wave sound is the first and lands on index 0, the life
  // sound below is the second and lands on index 1.
  EXPECT_EQ(manager->_sfxAudioSources[0]->clip, manager->newWaveSound);
  EXPECT_EQ(Music()->clip, Track(Area::Forest, 1));
  Vantor::Vantor::OnLife(+2);  // any change of life
  EXPECT_EQ(manager->_sfxAudioSources[1]->clip, manager->lostLifeSound);
}

TEST_F(AudioManagerTest, TheEndMusicReturnsToTheLevelsFirstTrack) {
  struct Case {
    bool won;
    // Index into the End area's list: a win plays track 0, a loss track 1.
    int endTrack;
  } cases[] = {{true, 0}, {false, 1}};
  for (const Case& c : cases) {
    Make();
    // Starts on track 2 so that coming back to track 0 shows a return to the first track of the
    // area, not to the one that was interrupted.
    AudioManager::PlayMusic(Area::Forest, true, 2);
    Vantor::Vantor::OnGameOver(c.won);
    EXPECT_EQ(Music()->clip, Track(Area::End, c.endTrack));
    const float length = Music()->clipLength();
    // With a length of 0 the run below would last only 0.2 seconds and prove nothing about the end
    // of the clip.
    ASSERT_GT(length, 0.0f);
    // Runs a little past the end of the clip, which leaves frames in which the manager can switch
    // back to the level's music.
    testsupport::RunSeconds(world, length + 0.2f);
    EXPECT_EQ(Music()->clip, Track(Area::Forest, 0)) << "won " << c.won;
    EXPECT_EQ(AudioManager::instance->_musicAreaCurrent, Area::Forest);
  }
}

TEST_F(AudioManagerTest, AScenesOwnAreaOverridesTheWayBackFromTheEnd) {
  Make();
  AudioManager::PlayMusic(Area::Forest, true, 0);
  // From here a return to Forest is due once the End clip runs out, as the test above shows. The
  // PlayMusic call with its own area must cancel that return, or the map would get the level's
  // music.
  Vantor::Vantor::OnGameOver(true);
  AudioManager::PlayMusic(Area::LevelSelect, true, 0);  // the player went back to the map at once
  testsupport::RunSeconds(world, 5);
  EXPECT_EQ(Music()->clip, Track(Area::LevelSelect, 0));
}

TEST_F(AudioManagerTest, VolumesAreStoredAndMusicChangesAtOnce) {
  Make();
  AudioManager::SetMusicVolume(0.25f);
  EXPECT_EQ(PlayerPrefUtil::GetMusicVolume(), 0.25f);
  EXPECT_EQ(Music()->volume, 0.25f);
  AudioManager::SetSFXVolume(0.5f);
  EXPECT_EQ(PlayerPrefUtil::GetSFXVolume(), 0.5f);
  // The music source is checked right after its setter, but an effect player is checked only once
  // a new sound has started on it.
  AudioManager::PlaySound("sounds/click.json", false);
  EXPECT_EQ(AudioManager::instance->_sfxAudioSources[0]->volume, 0.5f);
}

TEST_F(AudioManagerTest, TheVolumeTogglesWorkInOppositeSenses) {
  struct Case {
    float sfx, music;
    // The effects toggle is on when sound is on, the music toggle when music is muted. A stored
    // effects volume of 0.5 shows as off just like 0, and the cross is shown whenever the effects
    // toggle is off.
    bool sfxOn, crossShown, musicOn;
  } cases[] = {{0.75f, 1, true, false, false}, {0.5f, 1, false, true, false}, {0, 0, false, true, true}};
  for (const Case& c : cases) {
    PlayerPrefUtil::SetSFXVolume(c.sfx);
    PlayerPrefUtil::SetMusicVolume(c.music);
    AudioManager* manager = Make();
    GameObject* panel = world.CreateObject("Options");
    // The panel stays inactive while its fields are filled, so that VolumeToggle finds its toggles
    // and cross when it wakes.
    panel->SetActive(false);
    auto* sfx = world.CreateObject("SFX")->AddComponent<Toggle>();
    auto* music = world.CreateObject("Music")->AddComponent<Toggle>();
    GameObject* cross = world.CreateObject("Cross");
    auto* toggles = panel->AddComponent<VolumeToggle>();
    toggles->UI_SFX = sfx;
    toggles->UI_Music = music;
    toggles->UI_Cross = cross;
    panel->SetActive(true);
    testsupport::Frames(world, 1);
    EXPECT_EQ(sfx->isOn(), c.sfxOn) << c.sfx;
    EXPECT_EQ(cross->activeSelf(), c.crossShown) << c.sfx;
    EXPECT_EQ(music->isOn(), c.musicOn) << c.music;

    // Flipped without notice so that the direct call to ToggleSFX is the one reaction being
    // tested.
    sfx->SetIsOnWithoutNotify(!sfx->isOn());
    toggles->ToggleSFX();
    // Switching on stores 0.75 whatever was there before: the second case goes from 0.5 to 0.75,
    // while the first goes from 0.75 to 0.
    EXPECT_EQ(AudioManager::GetSFXVolume(), sfx->isOn() ? 0.75f : 0.0f);
    EXPECT_EQ(cross->activeSelf(), !sfx->isOn());
    music->SetIsOnWithoutNotify(true);
    toggles->ToggleMusic();
    EXPECT_EQ(AudioManager::GetMusicVolume(), 0.0f) << "music toggle on: muted";
    world.Destroy(panel);
    // The manager must be gone before the next case, so that Make builds a new one from that
    // case's volumes; the frame below carries the removal out.
    world.Destroy(manager->gameObject());
    testsupport::Frames(world, 1);
  }
}

TEST_F(AudioManagerTest, PlayMusicOnAwakeMakesTheManagerAndSetsTheArea) {
  // Make is not called here: the component has to create the manager itself when its object is
  // switched on.
  GameObject* object = world.CreateObject("Music");
  object->SetActive(false);
  auto* music = object->AddComponent<PlayMusicOnAwake>();
  music->MusicArea = Area::LevelSelect;
  music->TrackNumber = 2;
  object->SetActive(true);
  testsupport::Frames(world, 1);
  ASSERT_TRUE(AudioManager::instance);
  EXPECT_EQ(AudioManager::instance->_musicAreaCurrent, Area::LevelSelect);
  EXPECT_EQ(Music()->clip, Track(Area::LevelSelect, 2));
}

TEST_F(AudioManagerTest, PlayMusicOnAwakeNamesTheTrackItWillPlayForThePreload) {
  // The track is picked from the manager's lists, which no field of the component names: a scene's contents must
  // still hold the very clip its first frame plays, whether the manager is already running or not yet made.
  struct Case {
    Area area;
    int track;
    bool managerRunning;
  };
  // The cases are a valid track without a manager, a valid track with one running, and track 7,
  // which lies beyond Forest's list.
  for (const Case& c : {Case{Area::Forest, 0, false}, Case{Area::Mountains, 2, true}, Case{Area::Forest, 7, false}}) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.area)) + "/" + std::to_string(c.track));
    if (c.managerRunning) Make();
    GameObject* object = world.CreateObject("Music");
    object->SetActive(false);
    auto* music = object->AddComponent<PlayMusicOnAwake>();
    music->MusicArea = c.area;
    music->TrackNumber = c.track;
    SceneContents contents;
    contents.Add(*object);
    // Copied while the object is still inactive, so the names cannot come from a clip that has
    // already been played.
    const std::set<std::string, std::less<>> named = contents.assets;
    object->SetActive(true);
    testsupport::Frames(world, 1);
    ASSERT_TRUE(AudioManager::instance);
    // By now a manager exists in every case, so its list can tell whether the track number was
    // valid. A valid one must have named exactly the clip now playing, an invalid one nothing.
    if (c.track < static_cast<int>(AudioManager::instance->TrackList(c.area).size())) {
      EXPECT_EQ(named, (std::set<std::string, std::less<>>{Music()->clip}));
    } else {
      EXPECT_TRUE(named.empty());
    }
    // Removes the manager so that managerRunning alone decides whether the next case starts with
    // one.
    Destroy(AudioManager::instance->gameObject());
    Destroy(object);
    testsupport::Frames(world, 1);
  }
}

}  // namespace
