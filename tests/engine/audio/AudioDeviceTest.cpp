// Opening sound on a machine without a sound card: the game says once that it plays silently, and what the sound
// library said goes to the debug log, not to the player's terminal.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/audio/Audio.hpp"
#include "engine/core/Log.hpp"

namespace {

TEST(AudioDevice, WithoutASoundCardTheLibrarysLinesGoToTheLog) {
  // ALSA is the library that writes to stderr by itself; ask for it so a machine with PulseAudio tries it too.
  setenv("SDL_AUDIODRIVER", "alsa", 1);
  engine::LogCapture log;
  ::testing::internal::CaptureStderr();
  const bool opened = engine::Audio::Init();
  const std::string err = ::testing::internal::GetCapturedStderr();
  engine::Audio::Shutdown();
  unsetenv("SDL_AUDIODRIVER");
  if (opened) GTEST_SKIP() << "this machine has a sound card";
  EXPECT_EQ(err.find("ALSA lib"), std::string::npos) << err;
  EXPECT_TRUE(log.Contains("plays silently", engine::LogLevel::Warning));
}

}  // namespace
