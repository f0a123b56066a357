#include "engine/audio/Audio.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Log.hpp"

namespace engine::Audio {
namespace {
enum class State { Untried, Sdl, Null };
State gState = State::Untried;
bool gForceNull = false;
float gListenerVolume = 1;
int gSampleRate = 44100;
constexpr int kChannels = 32;
}  // namespace

bool Init() {
  if (gState != State::Untried) return gState == State::Sdl;
  gState = State::Null;
  if (gForceNull) return false;
  // Said once, in plain words; what the sound library said goes to the debug log.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Debug("Audio: {}", SDL_GetError());
    Log::Warning("no sound device was found, so the game plays silently");
    return false;
  }
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    Log::Debug("Audio: {}", Mix_GetError());
    Log::Warning("no sound device was found, so the game plays silently");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_Init(MIX_INIT_OGG);
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  if (Mix_QuerySpec(&frequency, &format, &channels) && frequency > 0) gSampleRate = frequency;
  Mix_AllocateChannels(kChannels);
  gState = State::Sdl;
  return true;
}

void UseNullBackend() {
  gForceNull = true;
  if (gState == State::Sdl) Shutdown();
  gState = State::Null;
}

std::string_view backendName() { return gState == State::Sdl ? "sdl" : "null"; }
bool isNull() { return gState != State::Sdl; }

void Shutdown() {
  AudioClip::ClearCache();
  if (gState == State::Sdl) {
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  gState = gForceNull ? State::Null : State::Untried;
}

float listenerVolume() { return gListenerVolume; }
void SetListenerVolume(float volume) { gListenerVolume = std::clamp(volume, 0.0f, 1.0f); }
int sampleRate() { return gSampleRate; }

}  // namespace engine::Audio
