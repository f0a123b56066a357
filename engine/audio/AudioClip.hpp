#pragma once
// A sound loaded once per data path and shared: a WAV or OGG file, or a clip synthesized at load time from a JSON
// descriptor (see data/sounds/README.md): tones and noise with an envelope and a pitch glide.
#include <memory>
#include <set>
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
  /// Whether a path names a clip by its extension (".wav", ".ogg", or a ".json" descriptor).
  static bool IsClipPath(std::string_view path);
  /// Whether the cache holds the path (loaded or failed), without loading it.
  static bool IsCached(std::string_view path);
  /// The paths the cache holds, sorted.
  static std::vector<std::string> CachedPaths();
  /// Forgets the cached clips of every path `keep` lacks, except clips a channel is playing; holders of a clip
  /// keep theirs. Answers how many were forgotten.
  static size_t ReleaseExcept(const std::set<std::string, std::less<>>& keep);

  const std::string& path() const { return path_; }
  /// Seconds.
  float length() const { return length_; }
  /// Mixer data; nullptr under the null backend.
  Mix_Chunk* chunk() const { return chunk_; }

  /// The samples of a ".json" descriptor synthesized ahead of its load, or the problem that stopped it.
  struct Samples {
    std::string path;
    int rate = 0;
    std::vector<int16_t> samples;
    std::string error;  // empty on success
  };
  /// Reads and synthesizes the descriptor at `path` at `rate` (Audio::sampleRate() once Audio::Init ran) without
  /// touching the cache, the mixer or the log: safe on any thread (the scene preload's worker).
  static Samples SynthesizeFile(std::string_view path, int rate);
  /// Main thread: caches the clip made from samples synthesized ahead, unless the path is cached already; a
  /// failure is logged and remembered as Load would.
  static void Adopt(Samples samples);

  /// Synthesizes 16-bit mono samples at `sampleRate` from a descriptor; false with `error` set when it is malformed.
  static bool Synthesize(const std::string& json, int sampleRate, std::vector<int16_t>& samples, std::string& error);

 private:
  AudioClip() = default;
  std::string path_;
  float length_ = 0;
  Mix_Chunk* chunk_ = nullptr;
};

}  // namespace engine
