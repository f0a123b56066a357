/*
 * Checks sound players and clips without a sound device: how long a clip is, when a player counts
 * as playing, and what is logged for a clip that cannot be used. The fixture writes small clips
 * into a temporary data folder, a player loads them by relative path, and running the world in
 * fixed frames moves playback on. The backend, the data root, the clip cache and the time scale
 * are shared by the whole process. Tests therefore set them up before loading anything and put the
 * time scale back after changing it.
 */
#include <SDL2/SDL.h>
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
#include "engine/platform/PlatformServices.hpp"
#include "support/ProcessTag.hpp"

using namespace engine;

namespace {

// Sound players under the null backend, in a data folder of generated clips. Frames are 0.01 s.
class AudioSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Audio::UseNullBackend();
    // Clips are cached by the process, and each test writes the same relative paths in its folder,
    // so entries from an earlier test must go first.
    AudioClip::ClearCache();
    root = std::filesystem::temp_directory_path() / ("vantor_audio_" + testsupport::ProcessTag());
    std::filesystem::create_directories(root / "sounds");
    DataFolder::SetRoot(root);
    Write("sounds/beep.json", R"({"duration": 0.5, "layers": [{"wave": "sine", "frequency": 440}]})");
    source = world.CreateObject("Speaker")->AddComponent<AudioSource>();
  }
  void TearDown() override {
    AudioClip::ClearCache();
    // With an error code the clean-up does not throw when the folder cannot be removed.
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
  void Write(const std::string& rel, const std::string& text) { std::ofstream(root / rel, std::ios::binary) << text; }
  // Rounds to whole frames, 0.25 s giving 25, so that a product just under a whole number does not
  // lose a frame.
  void Run(float seconds) { world.Run(static_cast<int>(std::lround(seconds * 100)), 0.01f); }

  std::filesystem::path root;
  World world{PlatformServices()};
  // Points to a component of an object in `world`; the fixture does not delete it.
  AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, TheNullBackendIsInUse) {
  // Initialising after the null backend was chosen must not replace it with a real one.
  Audio::Init();
  EXPECT_EQ(Audio::backendName(), "null");
}

TEST_F(AudioSourceTest, PlaysForTheClipLengthThenStops) {
  source->SetClip("sounds/beep.json");
  EXPECT_FLOAT_EQ(source->clipLength(), 0.5f);
  EXPECT_FALSE(source->isPlaying());
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  Run(0.3f);
  EXPECT_TRUE(source->isPlaying());
  // The tolerance is just over one 0.01 s frame, so the position may be a frame off.
  EXPECT_NEAR(source->time(), 0.3f, 0.011f);
  // 0.3 + 0.25 = 0.55 s, past the 0.5 s clip.
  Run(0.25f);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->time(), 0);
}

TEST_F(AudioSourceTest, LoopingKeepsPlayingUntilStopped) {
  source->SetClip("sounds/beep.json");
  source->loop = true;
  source->Play();
  Run(1.2f);
  EXPECT_TRUE(source->isPlaying());
  // 1.2 s is two full passes of 0.5 s and 0.2 s of a third.
  EXPECT_NEAR(source->time(), 0.2f, 0.011f) << "wraps at the clip length";
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsAndStateFollowsRealTimeNotGameTime) {
  source->SetClip("sounds/beep.json");
  source->Play();
  Run(0.4f);
  source->Play();
  // 0.8 s have passed since the first `Play`, longer than the clip, so it can be playing only if
  // the second one started it over.
  Run(0.4f);
  EXPECT_TRUE(source->isPlaying()) << "restarted 0.4 s ago";
  Time::SetTimeScale(0);
  // 0.6 s since the restart: the sound ends although game time stands still.
  Run(0.2f);
  EXPECT_FALSE(source->isPlaying()) << "a paused game does not hold sounds";
  // The scale outlives this test, so later ones would run with stopped game time without this.
  Time::SetTimeScale(1);
}

TEST_F(AudioSourceTest, DisablingOrChangingTheClipStops) {
  source->SetClip("sounds/beep.json");
  source->Play();
  source->SetEnabled(false);
  EXPECT_FALSE(source->isPlaying());
  source->SetEnabled(true);
  source->Play();
  Write("sounds/long.json", R"({"duration": 2, "layers": [{"wave": "noise"}]})");
  source->SetClip("sounds/long.json");
  EXPECT_FALSE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->clipLength(), 2);
}

TEST_F(AudioSourceTest, PlayOnAwakeAndOneShots) {
  GameObject* o = world.CreateObject("Horn");
  // Inactive while the component is added, so that the clip and the flag are set before the object
  // wakes; activating it then starts the sound.
  o->SetActive(false);
  auto* horn = o->AddComponent<AudioSource>();
  horn->clip = "sounds/beep.json";
  horn->playOnAwake = true;
  o->SetActive(true);
  EXPECT_TRUE(horn->isPlaying());
  source->PlayOneShot("sounds/beep.json", 0.5f);
  EXPECT_FALSE(source->isPlaying()) << "one-shots do not count as the player's clip";
  EXPECT_EQ(source->clip, "");
}

TEST_F(AudioSourceTest, MissingClipIsAClearErrorAndNothingPlays) {
  LogCapture log;
  source->SetClip("sounds/nothing_here.wav");
  source->Play();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->clipLength(), 0);
  EXPECT_TRUE(log.Contains("sounds/nothing_here.wav", LogLevel::Error));
  EXPECT_TRUE(log.Contains("no such file", LogLevel::Error));
  source->Play();
  // `SetClip` and two calls to `Play` have all met the bad clip by now, yet one error is logged.
  EXPECT_EQ(log.Count(LogLevel::Error), 1) << "a bad clip is reported once";
  // No clip at all is a milder case than a bad one: a warning, not an error.
  source->SetClip("");
  source->Play();
  EXPECT_TRUE(log.Contains("no clip", LogLevel::Warning));
}

TEST_F(AudioSourceTest, BadDescriptorsAreErrorsNamingTheProblem) {
  struct Case {
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {"not json", "not a JSON object"},
      {R"({"layers": [{"wave": "sine"}]})", "duration"},
      {R"({"duration": -1, "layers": [{"wave": "sine"}]})", "duration"},
      {R"({"duration": 0.1, "layers": []})", "layers"},
      {R"({"duration": 0.1, "layers": [{"wave": "kazoo"}]})", "kazoo"},
      {R"({"duration": 0.1, "layers": [{"wave": "sine", "frequency": "high"}]})", "frequency"},
      {R"({"duration": 0.1, "envelope": {"sustain": 3}, "layers": [{"wave": "sine"}]})", "sustain"},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // A path of its own for each case, so no result cached for an earlier descriptor can answer
    // for this one.
    std::string path = "sounds/bad" + std::to_string(n++) + ".json";
    Write(path, c.text);
    // Made anew in each pass, so an error from an earlier case cannot satisfy the checks.
    LogCapture log;
    EXPECT_EQ(AudioClip::Load(path), nullptr);
    EXPECT_TRUE(log.Contains(path, LogLevel::Error));
    EXPECT_TRUE(log.Contains(c.expected, LogLevel::Error));
  }
}

TEST_F(AudioSourceTest, SynthesizedSamplesFollowTheEnvelope) {
  std::vector<int16_t> samples;
  std::string error;
  // At 1000 samples a second the index is the time in milliseconds. A square wave has the same
  // magnitude throughout, so the absolute value shows the envelope: 250 is half of the 500 ms
  // attack, 16000 of 32000. Release takes the last 100 ms; at 995 only 5 are left, about 1600.
  ASSERT_TRUE(AudioClip::Synthesize(
      R"({"duration": 1, "envelope": {"attack": 0.5, "sustain": 1, "release": 0.1},
          "layers": [{"wave": "square", "frequency": 10}]})",
      1000, samples, error))
      << error;
  ASSERT_EQ(samples.size(), 1000u);
  EXPECT_EQ(samples[0], 0) << "starts from silence";
  EXPECT_NEAR(std::abs(samples[250]), 16000, 200) << "half way up the attack";
  EXPECT_NEAR(std::abs(samples[700]), 32000, 10) << "full level";
  EXPECT_LT(std::abs(samples[995]), 2000) << "released";
}

TEST_F(AudioSourceTest, WavLengthIsKnownWithoutADevice) {
  // 0.25 s of 16-bit mono silence at 8000 Hz.
  std::string wav = "RIFF";
  // Writes the low byte first, as WAV requires, whatever the byte order of the machine.
  auto put32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) wav.push_back(static_cast<char>(v >> (8 * i)));
  };
  auto put16 = [&](uint16_t v) {
    wav.push_back(static_cast<char>(v));
    wav.push_back(static_cast<char>(v >> 8));
  };
  // A quarter of 8000 samples at 2 bytes each: 4000 bytes.
  uint32_t bytes = 8000 / 4 * 2;
  // The RIFF size counts what follows it: 4 bytes for "WAVE", 24 for the format chunk, 8 for the
  // data chunk's header, then the samples.
  put32(36 + bytes);
  wav += "WAVEfmt ";
  put32(16);
  // Format 1 is plain PCM, then one channel, the sample rate, 8000 x 2 = 16000 bytes a second, 2
  // bytes a frame and 16 bits a sample.
  put16(1);
  put16(1);
  put32(8000);
  put32(16000);
  put16(2);
  put16(16);
  wav += "data";
  put32(bytes);
  wav += std::string(bytes, '\0');
  Write("sounds/silence.wav", wav);
  source->SetClip("sounds/silence.wav");
  EXPECT_NEAR(source->clipLength(), 0.25f, 1e-4f);
  // The right first four bytes are not enough to pass as an Ogg file.
  Write("sounds/fake.ogg", "OggS but not really");
  LogCapture log;
  EXPECT_EQ(AudioClip::Load("sounds/fake.ogg"), nullptr);
  EXPECT_TRUE(log.Contains("sounds/fake.ogg", LogLevel::Error));
}

TEST_F(AudioSourceTest, OggLengthComesFromItsHeadersWithoutADevice) {
  // An identification header saying 22050 Hz, and a last page whose granule position is 33075 samples: 1.5 s.
  auto le = [](uint64_t v, int bytes) {
    std::string s;
    for (int i = 0; i < bytes; ++i) s.push_back(static_cast<char>(v >> (8 * i)));
    return s;
  };
  // The page header after the "OggS" mark: version 0, flag 2 for the first page, an eight-byte
  // granule position, and 13 zero bytes in place of serial, sequence number, checksum and segment
  // count.
  std::string ogg = "OggS" + std::string(1, '\0') + std::string(1, '\2') + le(0, 8) + std::string(13, '\0');
  ogg += std::string("\x01vorbis") + le(0, 4) + std::string(1, '\1') + le(22050, 4) + std::string(16, '\0');
  // Flag 4 marks the last page. Its position over the rate gives the length: 33075 / 22050 = 1.5.
  ogg += "OggS" + std::string(1, '\0') + std::string(1, '\4') + le(33075, 8) + std::string(13, '\0');
  Write("sounds/short.ogg", ogg);
  source->SetClip("sounds/short.ogg");
  EXPECT_NEAR(source->clipLength(), 1.5f, 1e-4f);
  source->Play();
  Run(1.4f);
  EXPECT_TRUE(source->isPlaying());
  Run(0.2f);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, CopiesStartSilent) {
  source->SetClip("sounds/beep.json");
  source->Play();
  // The original is playing when it is copied: the clip's path is carried over, the playback is
  // not.
  GameObject* copy = world.Instantiate(*source->gameObject());
  auto* other = copy->GetComponent<AudioSource>();
  EXPECT_EQ(other->clip, "sounds/beep.json");
  EXPECT_FALSE(other->isPlaying());
  EXPECT_TRUE(source->isPlaying());
}

// Stands outside the fixture because it reads the shipped data, so it sets the backend, root and
// cache itself and empties the cache again at the end.
TEST(AudioData, ShippedSoundDescriptorsSynthesize) {
  Audio::UseNullBackend();
  DataFolder::SetRoot(std::filesystem::path(VANTOR_SOURCE_DIR) / "data");
  AudioClip::ClearCache();
  LogCapture log;
  for (const auto& entry : std::filesystem::directory_iterator(DataFolder::Root() / "sounds")) {
    if (entry.path().extension() != ".json") continue;
    std::string rel = "sounds/" + entry.path().filename().string();
    auto clip = AudioClip::Load(rel);
    // An assertion, since the clip is dereferenced on the next line.
    ASSERT_NE(clip, nullptr) << rel;
    EXPECT_GT(clip->length(), 0) << rel;
  }
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  AudioClip::ClearCache();
}

}  // namespace
