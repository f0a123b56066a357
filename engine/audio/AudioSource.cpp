/*
 * Plays a clip through the mixer but keeps its state by the clock: Play notes the start time, and
 * isPlaying and time work from that and the clip's length, so they answer alike with or without a
 * device. The mixer reuses channels, so Stop and SetVolume first check that the remembered channel
 * still holds this clip's chunk. Disabling or destroying the component stops the main clip.
 */
#include "engine/audio/AudioSource.hpp"

#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/core/Fields.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"

namespace engine {

// Only the authored fields are copied: a copy starts silent and owns no mixer channel.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      clip(other.clip),
      volume(other.volume),
      loop(other.loop),
      playOnAwake(other.playOnAwake),
      mute(other.mute),
      ignoreListenerVolume(other.ignoreListenerVolume) {}

double AudioSource::Now() const { return World::current() ? Time::realtimeSinceStartup() : 0.0; }

// Remembers the path along with the result, so a failed clip is not asked for again and a changed
// `clip` is picked up at the next call. The members are mutable because const queries load through
// here.
std::shared_ptr<AudioClip> AudioSource::Loaded() const {
  if (clip.empty()) return nullptr;
  if (loadedPath_ != clip) {
    loaded_ = AudioClip::Load(clip);
    loadedPath_ = clip;
  }
  return loaded_;
}

// Clamped before the master volume applies: volume 0.8 at scale 2 becomes 1, and a listener volume
// of 0.5 then gives 0.5.
float AudioSource::EffectiveVolume(float scale) const {
  if (mute) return 0;
  float v = std::clamp(volume * scale, 0.0f, 1.0f);
  return ignoreListenerVolume ? v : v * Audio::listenerVolume();
}

void AudioSource::SetClip(std::string_view path) {
  if (path == clip) return;
  Stop();
  clip = std::string(path);
}

void AudioSource::SetVolume(float value) {
  volume = std::clamp(value, 0.0f, 1.0f);
  if (channel_ >= 0 && loaded_ && loaded_->chunk() && Mix_GetChunk(channel_) == loaded_->chunk())
    Mix_Volume(channel_, static_cast<int>(std::lround(EffectiveVolume(1) * MIX_MAX_VOLUME)));
}

void AudioSource::Play() {
  // Must come before Loaded, which may replace loaded_; Stop needs the old clip to recognise its
  // channel.
  Stop();
  auto loadedClip = Loaded();
  if (!loadedClip) {
    if (clip.empty()) Log::Warning("AudioSource on '{}': Play with no clip set", gameObject()->name());
    return;
  }
  playing_ = true;
  startedAt_ = Now();
  if (Mix_Chunk* chunk = loadedClip->chunk()) {
    // When no channel is free this gives -1, and the clip still counts as playing, unheard.
    channel_ = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel_ >= 0) Mix_Volume(channel_, static_cast<int>(std::lround(EffectiveVolume(1) * MIX_MAX_VOLUME)));
  }
}

void AudioSource::Stop() {
  // The channel may have been handed to another sound since this one ended.
  if (channel_ >= 0 && loaded_ && loaded_->chunk() && Mix_GetChunk(channel_) == loaded_->chunk() &&
      Mix_Playing(channel_))
    Mix_HaltChannel(channel_);
  channel_ = -1;
  playing_ = false;
}

bool AudioSource::isPlaying() const {
  if (!playing_) return false;
  if (loop) return true;
  return Now() - startedAt_ < clipLength();
}

float AudioSource::clipLength() const {
  auto c = Loaded();
  return c ? c->length() : 0.0f;
}

float AudioSource::time() const {
  if (!isPlaying()) return 0;
  float length = clipLength();
  float elapsed = static_cast<float>(Now() - startedAt_);
  // A looping clip 2 seconds long reads 1 after 5 seconds.
  return length > 0 ? std::fmod(elapsed, length) : 0.0f;
}

// The channel is not remembered, so later Stop and SetVolume calls do not reach the one-shot.
void AudioSource::PlayOneShot(std::string_view clipPath, float volumeScale) {
  auto shot = AudioClip::Load(clipPath);
  if (!shot || !shot->chunk()) return;
  int channel = Mix_PlayChannel(-1, shot->chunk(), 0);
  if (channel >= 0) Mix_Volume(channel, static_cast<int>(std::lround(EffectiveVolume(volumeScale) * MIX_MAX_VOLUME)));
}

void AudioSource::OnEnable() {
  // Runs at each enabling, so a source that is disabled and enabled again starts its clip over.
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

void AudioSource::Reflect(Fields& f) {
  Component::Reflect(f);
  f.Asset("clip", clip)("volume", volume)("loop", loop)("playOnAwake", playOnAwake)("mute", mute)(
      "ignoreListenerVolume", ignoreListenerVolume);
}

}  // namespace engine
