// A key plays the sound player on its object, through the current world's input.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/audio/Audio.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/DataFolder.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/input/HeadlessInput.hpp"
#include "engine/platform/PlatformServices.hpp"
#include "engine/scene/ObjectLoader.hpp"
#include "examples/SoundOnKey.hpp"
#include "support/ProcessTag.hpp"

using namespace engine;
using examples::SoundOnKey;

namespace {

// Each test gets a fresh world with one object, "Horn", that carries both the player and the
// trigger, and a data folder of its own with one small sound in it. The trigger's key is left at
// its default, which the tests rely on being Space.
class SoundOnKeyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Audio::UseNullBackend();
    // Every test uses the same relative clip path under a folder that is deleted afterwards, so a
    // clip cached under that path must not carry over.
    AudioClip::ClearCache();
    root = std::filesystem::temp_directory_path() / ("vantor_keysound_" + testsupport::ProcessTag());
    std::filesystem::create_directories(root / "sounds");
    DataFolder::SetRoot(root);
    // The unnamed stream is closed at the end of this statement, so the file is complete before a
    // step can load it. Two seconds of sound far outlast the 0.02 s of a Tap, so the player is
    // still busy when a test looks at it.
    std::ofstream(root / "sounds/beep.json") << R"({"duration": 2, "layers": [{"wave": "sine"}]})";
    GameObject* o = world.CreateObject("Horn");
    source = o->AddComponent<AudioSource>();
    source->clip = "sounds/beep.json";
    trigger = o->AddComponent<SoundOnKey>();
  }
  void TearDown() override {
    AudioClip::ClearCache();
    std::error_code ec;
    // With the error code a failed removal is ignored instead of throwing out of the teardown.
    std::filesystem::remove_all(root, ec);
  }
  // Presses for one step and releases for another; without the second step the next tap of the
  // same key would not be seen as a new press.
  void Tap(Key key) {
    input.KeyDown(key);
    world.Step(0.01f);
    input.KeyUp(key);
    world.Step(0.01f);
  }

  std::filesystem::path root;
  World world{PlatformServices()};
  // Declared after the world, so it is built after it and destroyed before it.
  HeadlessInput input;
  AudioSource* source = nullptr;
  SoundOnKey* trigger = nullptr;
};

TEST_F(SoundOnKeyTest, ItsKeyPlaysTheSoundOtherKeysDoNot) {
  world.Step(0.01f);
  Tap(Key::A);
  EXPECT_FALSE(source->isPlaying());
  Tap(Key::Space);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(trigger->timesPlayed(), 1);
  input.KeyDown(Key::Space);
  // One play from the tap and one from this press make 2; a trigger that looked at the held state
  // would count 1 + 5 = 6.
  for (int i = 0; i < 5; ++i) world.Step(0.01f);
  EXPECT_EQ(trigger->timesPlayed(), 2) << "holding the key plays once, not every frame";
}

TEST_F(SoundOnKeyTest, KeysByName) {
  struct Case {
    const char* name;
    Key key;
  };
  // Names are matched with their case, so "space" is no key, and a digit goes by its bare form as
  // well as by its Alpha name. An unknown name such as "F13" gives Key::None instead of failing.
  const Case cases[] = {{"Space", Key::Space}, {"A", Key::A},        {"Z", Key::Z},
                        {"1", Key::Alpha1},    {"Alpha9", Key::Alpha9}, {"F12", Key::F12},
                        {"UpArrow", Key::UpArrow}, {"Backquote", Key::Backquote}, {"space", Key::None},
                        {"", Key::None},        {"None", Key::None},   {"F13", Key::None}};
  for (const auto& c : cases) EXPECT_EQ(SoundOnKey::KeyNamed(c.name), c.key) << "'" << c.name << "'";
}

TEST_F(SoundOnKeyTest, UnknownKeyOrNoPlayerIsReported) {
  LogCapture log;
  // Set before the first step, which is where the name is reported.
  trigger->key = "Spcae";
  world.Step(0.01f);
  EXPECT_TRUE(log.Contains("no key named 'Spcae'", LogLevel::Warning));
  // Space does nothing now: a bad name does not fall back to the default key.
  Tap(Key::Space);
  EXPECT_FALSE(source->isPlaying());
  GameObject* lonely = world.CreateObject("Lonely");
  // This trigger keeps the default key, so the same tap reaches it and it finds no player beside
  // it.
  lonely->AddComponent<SoundOnKey>();
  Tap(Key::Space);
  EXPECT_TRUE(log.Contains("no AudioSource", LogLevel::Warning));
}

// A wrong key set from code is a warning at run time, but the same mistake in scene data makes the
// load fail.
TEST_F(SoundOnKeyTest, UnknownKeyInDataIsALoadErrorNamingTheField) {
  ObjectLoader loader("scenes/Bad.json", ObjectLoader::Kind::Scene);
  EXPECT_FALSE(loader.LoadAll(R"({"objects": [{"name": "Horn", "components": [
      {"type": "AudioSource", "clip": "sounds/beep.json"}, {"type": "SoundOnKey", "key": "Enter"}]}]})"));
  // Exactly one error, so the rest of the scene is accepted; it is an ASSERT because the lines
  // below read the first entry.
  ASSERT_EQ(loader.errors().size(), 1u);
  EXPECT_NE(loader.errors()[0].pointer.find("/key"), std::string::npos) << loader.errors()[0].pointer;
  EXPECT_NE(loader.errors()[0].message.find("'Enter'"), std::string::npos) << loader.errors()[0].message;
}

}  // namespace
