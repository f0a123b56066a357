#pragma once
// The process-wide audio device. Opened on first use; when no device can be opened (CI, no sound server) it falls
// back to the null backend with one information line: nothing is heard, but every sound player keeps the same state
// and timing, so tests can assert what plays.
#include <string_view>

namespace engine {
namespace Audio {
/// Opens the device if not yet tried; answers whether real sound is available.
bool Init();
/// Never opens a device (tests). Takes effect before Init, or closes an open device.
void UseNullBackend();
/// "sdl" or "null" (after Init).
std::string_view backendName();
bool isNull();
/// Closes the device and forgets the clips.
void Shutdown();
/// Master volume 0..1 applied to every player that does not ignore it.
float listenerVolume();
void SetListenerVolume(float volume);
/// Output sample rate used to synthesize clips.
int sampleRate();
}  // namespace Audio
}  // namespace engine
