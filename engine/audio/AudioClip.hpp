#pragma once
// A sound loaded once per data path and shared: a WAV or OGG file, or a clip synthesized at load time from a JSON
// descriptor (see data/sounds/README.md): tones and noise with an envelope and a pitch glide.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct Mix_Chunk;

namespace engine {

class AudioClip {
 public:
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  /// The clip for a data-relative path (".wav", ".ogg" or ".json"), loaded on first use and cached; nullptr with a
  /// logged error naming the file and the problem when it is missing or bad (asked again, it is not reloaded).
  static std::shared_ptr<AudioClip> Load(std::string_view path);
  /// Forgets every cached clip (tests; before the audio device closes).
  static void ClearCache();

  const std::string& path() const { return path_; }
  /// Seconds.
  float length() const { return length_; }
  /// Mixer data; nullptr under the null backend.
  Mix_Chunk* chunk() const { return chunk_; }

  /// Synthesizes 16-bit mono samples at `sampleRate` from a descriptor; false with `error` set when it is malformed.
  static bool Synthesize(const std::string& json, int sampleRate, std::vector<int16_t>& samples, std::string& error);

 private:
  AudioClip() = default;
  std::string path_;
  float length_ = 0;
  Mix_Chunk* chunk_ = nullptr;
};

}  // namespace engine
