#include "engine/audio/Audio.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#if defined(__linux__)
#include <dlfcn.h>
#endif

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

#if defined(__linux__)
// ALSA prints its own diagnostics straight to stderr (eight lines when there is no sound card). Its library is
// loaded here, as SDL will load it, to hand those lines to the debug log instead; without ALSA there is nothing to
// route. The handle is kept so that the library, and the handler set in it, stay for the whole process.
void LogAlsaLine(const char* file, int line, const char* function, int err, const char* format, ...) {
  char text[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  Log::Debug("ALSA {}:{} ({}): {}{}", file ? file : "?", line, function ? function : "?", text,
             err ? fmt::format(" (error {})", err) : std::string());
}

void RouteAlsaMessagesToLog() {
  static bool routed = false;
  if (routed) return;
  routed = true;
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (!alsa) return;
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&LogAlsaLine);
}
#else
void RouteAlsaMessagesToLog() {}
#endif
}  // namespace

bool Init() {
  if (gState != State::Untried) return gState == State::Sdl;
  gState = State::Null;
  if (gForceNull) return false;
  // Said once, in plain words; what the sound library said goes to the debug log.
  RouteAlsaMessagesToLog();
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
