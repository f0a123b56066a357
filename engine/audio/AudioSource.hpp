#pragma once
// A sound player on an object: plays its clip at a volume, once or looping. Its state follows real time (audio is
// not slowed by the time scale): a non-looping clip stops playing clipLength() seconds after Play.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.hpp"
#include "engine/core/Fields.hpp"

namespace engine {

class AudioClip;

class AudioSource : public Component {
  ENGINE_COMPONENT(AudioSource)
 public:
  AudioSource() = default;
  AudioSource(const AudioSource& other);

  /// Data-relative clip path (".wav", ".ogg", or a ".json" synth descriptor). Change it with SetClip.
  std::string clip;
  /// 0..1.
  float volume = 1;
  bool loop = false;
  bool playOnAwake = false;
  bool mute = false;
  /// Not scaled by the listener (master) volume.
  bool ignoreListenerVolume = false;

  /// Sets the clip (stops a playing one when it changes).
  void SetClip(std::string_view path);
  void SetVolume(float value);
  /// Plays the clip from its start (restarts it). Without a loadable clip nothing plays (the load error is logged).
  void Play();
  void Stop();
  /// Playing the main clip (one-shots not counted).
  bool isPlaying() const;
  /// Plays another clip once on top, at volume times this player's volume; does not change clip or isPlaying.
  void PlayOneShot(std::string_view clipPath, float volumeScale = 1);
  /// Seconds of the clip; 0 when none is set or it cannot be loaded.
  float clipLength() const;
  /// Seconds into the playing clip (wrapping when looping); 0 when stopped.
  float time() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  void Reflect(Fields& f) override;

 private:
  std::shared_ptr<AudioClip> Loaded() const;
  float EffectiveVolume(float scale) const;
  double Now() const;

  mutable std::shared_ptr<AudioClip> loaded_;
  mutable std::string loadedPath_;
  bool playing_ = false;
  double startedAt_ = 0;  // real seconds
  int channel_ = -1;      // mixer channel, -1 = none
};

}  // namespace engine
