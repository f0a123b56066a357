/*
 * Turns data paths into shared clips kept in one process-wide map, where a null entry records a
 * load that failed. Load reads the file and either has SDL decode it or runs Synthesize on a JSON
 * descriptor. The slow half of that work can be done ahead: SynthesizeFile returns samples or an
 * error without touching the map, and Adopt later makes the clip from them. Mixer data exists only
 * with a real device; under the null backend a clip carries just its length, which is what
 * playback timing needs.
 */
#include "engine/audio/AudioClip.hpp"

#include <fmt/format.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/audio/Audio.hpp"
#include "engine/core/DataFolder.hpp"
#include "engine/core/Log.hpp"

namespace engine {
namespace {

// A null value means the path was tried and failed. The transparent std::less<> lets find take a
// string_view without building a string.
std::map<std::string, std::shared_ptr<AudioClip>, std::less<>>& Cache() {
  static std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> cache;
  return cache;
}

// Keeps the dot and lowers the case, so "a/Hit.OGG" gives ".ogg"; a path without a dot gives an
// empty string. The cast to unsigned char is needed because tolower is undefined for negative
// values.
std::string Extension(std::string_view path) {
  auto dot = path.rfind('.');
  std::string ext(dot == std::string_view::npos ? "" : path.substr(dot));
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext;
}

// A 16-bit mono WAV image of the samples, for the mixer to convert to the device format.
std::vector<Uint8> WavImage(const std::vector<int16_t>& samples, int rate) {
  // WAV numbers are little-endian; shifting the bytes out lowest first gives that order on any
  // host.
  auto put32 = [](std::vector<Uint8>& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<Uint8>(v >> (i * 8)));
  };
  auto put16 = [](std::vector<Uint8>& b, uint16_t v) {
    b.push_back(static_cast<Uint8>(v));
    b.push_back(static_cast<Uint8>(v >> 8));
  };
  uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  std::vector<Uint8> b;
  b.reserve(44 + dataBytes);
  b.insert(b.end(), {'R', 'I', 'F', 'F'});
  // The RIFF size leaves out its own first 8 bytes, so it is the 44-byte header less 8, plus the
  // data.
  put32(b, 36 + dataBytes);
  b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  put32(b, 16);
  put16(b, 1);  // PCM
  put16(b, 1);  // mono
  put32(b, static_cast<uint32_t>(rate));
  // Bytes per second: one channel of 2-byte samples, so 44100 Hz gives 88200. The next two fields
  // are bytes per frame and bits per sample.
  put32(b, static_cast<uint32_t>(rate * 2));
  put16(b, 2);
  put16(b, 16);
  b.insert(b.end(), {'d', 'a', 't', 'a'});
  put32(b, dataBytes);
  for (int16_t s : samples) put16(b, static_cast<uint16_t>(s));
  return b;
}

// Length of an Ogg Vorbis file from its header's sample rate and the last page's granule position.
bool OggLength(const std::string& bytes, float& seconds) {
  // The marker takes 7 bytes, the version 4 and the channel count 1, which puts the 4-byte sample
  // rate at offset 12; the check for 16 bytes covers reading it.
  size_t ident = bytes.find("\x01vorbis");
  if (ident == std::string::npos || ident + 16 > bytes.size()) return false;
  uint32_t rate = 0;
  for (int i = 0; i < 4; ++i) rate |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[ident + 12 + i])) << (8 * i);
  // In a page header the 8-byte granule position starts at offset 6, hence the 14 bytes required.
  // For Vorbis it counts samples from the start, so 88200 on the last page at 44100 Hz is 2
  // seconds.
  size_t last = bytes.rfind("OggS");
  if (rate == 0 || last == std::string::npos || last + 14 > bytes.size()) return false;
  uint64_t granule = 0;
  for (int i = 0; i < 8; ++i) granule |= static_cast<uint64_t>(static_cast<unsigned char>(bytes[last + 6 + i])) << (8 * i);
  seconds = static_cast<float>(static_cast<double>(granule) / rate);
  return true;
}

// The mixer converts a chunk to the device format when it loads it, so the device's format, not
// the file's, turns bytes into seconds: at 44100 Hz, 16-bit stereo, 352800 bytes last 2 seconds.
float ChunkLength(const Mix_Chunk* chunk) {
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  if (!chunk || !Mix_QuerySpec(&frequency, &format, &channels) || frequency <= 0 || channels <= 0) return 0;
  int bytesPerSample = SDL_AUDIO_BITSIZE(format) / 8;
  return static_cast<float>(chunk->alen) / static_cast<float>(frequency * channels * bytesPerSample);
}

}  // namespace

AudioClip::~AudioClip() {
  if (chunk_) Mix_FreeChunk(chunk_);
}

void AudioClip::ClearCache() {
  // Channels read chunk memory while they play, so they are halted before the clips are dropped.
  // Under the null backend there is no open mixer to ask.
  if (!Audio::isNull()) Mix_HaltChannel(-1);
  Cache().clear();
}

bool AudioClip::IsClipPath(std::string_view path) {
  const std::string ext = Extension(path);
  return ext == ".wav" || ext == ".ogg" || ext == ".json";
}

// A path whose load failed counts as cached too.
bool AudioClip::IsCached(std::string_view path) { return Cache().find(path) != Cache().end(); }

std::vector<std::string> AudioClip::CachedPaths() {
  std::vector<std::string> paths;
  for (const auto& [path, clip] : Cache()) paths.push_back(path);
  return paths;
}

size_t AudioClip::ReleaseExcept(const std::set<std::string, std::less<>>& keep) {
  // A channel still reports its last chunk after the sound ends, so both the chunk and Mix_Playing
  // are checked. Mix_AllocateChannels(-1) only reports the number of channels. A failed entry is
  // never playing, so unless it is in `keep` it is forgotten and the next Load tries the file
  // again.
  auto playing = [](const AudioClip* clip) {
    if (!clip || !clip->chunk_ || Audio::isNull()) return false;
    const int channels = Mix_AllocateChannels(-1);
    for (int channel = 0; channel < channels; ++channel)
      if (Mix_Playing(channel) && Mix_GetChunk(channel) == clip->chunk_) return true;
    return false;
  };
  size_t freed = 0;
  auto& cache = Cache();
  for (auto it = cache.begin(); it != cache.end();) {
    if (keep.contains(it->first) || playing(it->second.get())) {
      ++it;
      continue;
    }
    ++freed;
    // erase returns the next entry, so only the branch that keeps an entry advances the iterator
    // itself.
    it = cache.erase(it);
  }
  return freed;
}

// Problems go into result.error instead of the log, and the rate is stored with the samples, so
// that Adopt can report the one and check the other.
AudioClip::Samples AudioClip::SynthesizeFile(std::string_view path, int rate) {
  Samples result;
  result.path = std::string(path);
  result.rate = rate;
  std::string error;
  auto file = DataFolder::Resolve(path, &error);
  if (!file) {
    result.error = fmt::format("Sound '{}': {}", path, error);
    return result;
  }
  std::ifstream in(*file, std::ios::binary);
  if (!in) {
    result.error = fmt::format("Sound '{}': no such file ({})", path, file->string());
    return result;
  }
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!Synthesize(bytes, rate, result.samples, error))
    result.error = fmt::format("Sound '{}': bad sound descriptor: {}", path, error);
  return result;
}

void AudioClip::Adopt(Samples samples) {
  auto& cache = Cache();
  if (cache.find(samples.path) != cache.end()) return;
  // Opening the device can change the sample rate, so this must come before the rates are
  // compared.
  Audio::Init();
  // A failure is logged and stored as null here, while good samples at another rate are dropped
  // and Load synthesizes them again.
  if (!samples.error.empty() || samples.rate != Audio::sampleRate()) {
    if (!samples.error.empty()) Log::Error("{}", samples.error);
    // Made for another rate (the device changed meanwhile), or failed: Load decides and reports as usual.
    if (samples.error.empty()) Load(samples.path);
    else cache.emplace(samples.path, nullptr);
    return;
  }
  std::shared_ptr<AudioClip> clip(new AudioClip());
  clip->path_ = samples.path;
  clip->length_ = static_cast<float>(samples.samples.size()) / static_cast<float>(samples.rate);
  if (!Audio::isNull()) {
    std::vector<Uint8> wav = WavImage(samples.samples, samples.rate);
    // The mixer makes its own converted copy, so `wav` may go out of scope afterwards; the final 1
    // has it close the stream. If it refuses, the clip is still cached with its length and plays
    // silently.
    clip->chunk_ = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    if (!clip->chunk_)
      Log::Error("Sound '{}': the mixer refused the synthesized clip: {}", samples.path, Mix_GetError());
  }
  cache.emplace(samples.path, std::move(clip));
}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view path) {
  auto& cache = Cache();
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  // Each return after the cache lookup goes through here, so a failed path is stored as null and
  // is neither read nor logged again.
  auto remember = [&](std::shared_ptr<AudioClip> clip) {
    cache.emplace(std::string(path), clip);
    return clip;
  };
  // Settles the backend and the sample rate, which the branches below depend on.
  Audio::Init();
  std::string error;
  auto file = DataFolder::Resolve(path, &error);
  if (!file) {
    Log::Error("Sound '{}': {}", path, error);
    return remember(nullptr);
  }
  std::ifstream in(*file, std::ios::binary);
  if (!in) {
    Log::Error("Sound '{}': no such file ({})", path, file->string());
    return remember(nullptr);
  }
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::shared_ptr<AudioClip> clip(new AudioClip());
  clip->path_ = std::string(path);
  std::string ext = Extension(path);
  if (ext == ".json") {
    std::vector<int16_t> samples;
    int rate = Audio::sampleRate();
    if (!Synthesize(bytes, rate, samples, error)) {
      Log::Error("Sound '{}': bad sound descriptor: {}", path, error);
      return remember(nullptr);
    }
    clip->length_ = static_cast<float>(samples.size()) / static_cast<float>(rate);
    if (!Audio::isNull()) {
      std::vector<Uint8> wav = WavImage(samples, rate);
      clip->chunk_ = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
      if (!clip->chunk_) Log::Error("Sound '{}': the mixer refused the synthesized clip: {}", path, Mix_GetError());
    }
  } else if (ext == ".wav" || ext == ".ogg") {
    if (!Audio::isNull()) {
      clip->chunk_ = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
      if (!clip->chunk_) {
        Log::Error("Sound '{}': cannot decode {}: {}", path, file->string(), Mix_GetError());
        return remember(nullptr);
      }
      clip->length_ = ChunkLength(clip->chunk_);
    } else if (ext == ".wav") {
      // Without a mixer the WAV is decoded only to measure it. A 16-bit stereo frame is 4 bytes,
      // so 176400 bytes at 44100 Hz last 1 second.
      SDL_AudioSpec audioFormat;
      Uint8* buffer = nullptr;
      Uint32 length = 0;
      if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, &audioFormat, &buffer,
                          &length)) {
        Log::Error("Sound '{}': cannot decode {}: {}", path, file->string(), SDL_GetError());
        return remember(nullptr);
      }
      int frame = SDL_AUDIO_BITSIZE(audioFormat.format) / 8 * audioFormat.channels;
      clip->length_ = frame > 0 && audioFormat.freq > 0 ? static_cast<float>(length) / static_cast<float>(frame * audioFormat.freq) : 0;
      SDL_FreeWAV(buffer);
    } else if (!OggLength(bytes, clip->length_)) {
      Log::Error("Sound '{}': {} is not an Ogg Vorbis file", path, file->string());
      return remember(nullptr);
    }
  } else {
    Log::Error("Sound '{}': unsupported kind of file (expected .wav, .ogg or .json)", path);
    return remember(nullptr);
  }
  return remember(clip);
}

// Checks the whole descriptor before writing to `samples`, then renders sample by sample: the
// layers are summed, shaped by the envelope and scaled by the volume.
bool AudioClip::Synthesize(const std::string& text, int sampleRate, std::vector<int16_t>& samples,
                           std::string& error) {
  // With exceptions turned off for the parse, malformed text comes back as a discarded value.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    error = "not a JSON object";
    return false;
  }
  // A missing key takes the fallback without a range check; a present one must be a number within
  // lo and hi, both included.
  auto number = [&](const nlohmann::json& o, const char* key, double fallback, double lo, double hi, double& out) {
    if (!o.contains(key)) {
      out = fallback;
      return true;
    }
    if (!o[key].is_number()) {
      error = std::string("'") + key + "' must be a number";
      return false;
    }
    out = o[key].get<double>();
    if (!(out >= lo && out <= hi)) {
      error = fmt::format("'{}' must be between {:g} and {:g}", key, lo, hi);
      return false;
    }
    return true;
  };
  double duration = 0, volume = 1;
  if (!j.contains("duration")) {
    error = "'duration' (seconds) is missing";
    return false;
  }
  if (!number(j, "duration", 0, 0.001, 30, duration) || !number(j, "volume", 1, 0, 1, volume)) return false;
  double attack = 0.005, decay = 0, sustain = 1, release = 0.02;
  if (j.contains("envelope")) {
    const auto& e = j["envelope"];
    if (!e.is_object()) {
      error = "'envelope' must be an object";
      return false;
    }
    if (!number(e, "attack", attack, 0, 30, attack) || !number(e, "decay", decay, 0, 30, decay) ||
        !number(e, "sustain", sustain, 0, 1, sustain) || !number(e, "release", release, 0, 30, release))
      return false;
  }
  if (!j.contains("layers") || !j["layers"].is_array() || j["layers"].empty()) {
    error = "'layers' must be a non-empty array of {\"wave\", \"frequency\", ...}";
    return false;
  }
  struct Layer {
    int wave;  // 0 sine, 1 square, 2 triangle, 3 saw, 4 noise
    double f0, f1, volume, start, end;
  };
  std::vector<Layer> layers;
  for (const auto& l : j["layers"]) {
    if (!l.is_object()) {
      error = "each layer must be an object";
      return false;
    }
    std::string wave = l.value("wave", std::string("sine"));
    static const char* kWaves[] = {"sine", "square", "triangle", "saw", "noise"};
    int kind = -1;
    for (int i = 0; i < 5; ++i)
      if (wave == kWaves[i]) kind = i;
    if (kind < 0) {
      error = "unknown wave '" + wave + "' (sine, square, triangle, saw or noise)";
      return false;
    }
    Layer layer{kind, 0, 0, 1, 0, duration};
    // The order matters: frequencyEnd falls back to the frequency just read, which makes a steady
    // tone. A layer whose end is not after its start is accepted and stays silent.
    if (!number(l, "frequency", 440, 1, 20000, layer.f0) || !number(l, "frequencyEnd", layer.f0, 1, 20000, layer.f1) ||
        !number(l, "volume", 1, 0, 1, layer.volume) || !number(l, "start", 0, 0, duration, layer.start) ||
        !number(l, "end", duration, 0, duration, layer.end))
      return false;
    layers.push_back(layer);
  }
  // Rounds up, so the shortest duration, 0.001 s at 44100 Hz, gives 45 samples rather than 44.
  size_t count = static_cast<size_t>(std::ceil(duration * sampleRate));
  samples.assign(count, 0);
  // The fixed seed makes a descriptor produce the same noise on each run.
  uint32_t noise = 0x12345678u;
  // Position within the wave's cycle, 0 to 1, for each layer. Adding it up step by step, instead
  // of computing it from the time, keeps the wave unbroken while the pitch glides.
  std::vector<double> phase(layers.size(), 0.0);
  for (size_t i = 0; i < count; ++i) {
    double t = static_cast<double>(i) / sampleRate;
    double env;
    // An attack or decay of 0 fails its test, so neither division sees a zero. With attack 0.1,
    // decay 0.2 and sustain 0.5, the level at 0.2 s is 1 - 0.5 * 0.1 / 0.2 = 0.75.
    if (t < attack)
      env = t / attack;
    else if (t < attack + decay)
      env = 1 - (1 - sustain) * (t - attack) / decay;
    else
      env = sustain;
    double untilEnd = duration - t;
    // The release scales whatever level the envelope has reached: with a release of 0.02, it is
    // down to a quarter when 0.005 s remain.
    if (release > 0 && untilEnd < release) env *= untilEnd / release;
    double value = 0;
    // Advances once per sample whether or not a noise layer sounds, so noise layers sounding
    // together share one value. The top 24 bits are mapped to -1 up to just below 1.
    noise = noise * 1664525u + 1013904223u;
    double white = static_cast<double>(noise >> 8) / static_cast<double>(1u << 24) * 2 - 1;
    for (size_t k = 0; k < layers.size(); ++k) {
      const Layer& l = layers[k];
      if (t < l.start || t >= l.end) continue;
      double span = std::max(1e-9, l.end - l.start);
      // Exponential glide sounds even to the ear. A steady tone skips the power (the same value, far cheaper: music
      // descriptors hold many steady notes).
      double f = l.f1 == l.f0 ? l.f0 : l.f0 * std::pow(l.f1 / l.f0, (t - l.start) / span);
      // Below 2 the wrap is an exact subtraction, the same value fmod gives, without its cost.
      const double next = phase[k] + f / sampleRate;
      phase[k] = next < 1 ? next : next < 2 ? next - 1 : std::fmod(next, 1.0);
      double p = phase[k], s = 0;
      switch (l.wave) {
        case 0: s = std::sin(2 * 3.14159265358979 * p); break;
        case 1: s = p < 0.5 ? 1 : -1; break;
        // Starts at 1, falls to -1 at half the cycle and climbs back.
        case 2: s = 4 * std::fabs(p - 0.5) - 1; break;
        case 3: s = 2 * p - 1; break;
        default: s = white; break;
      }
      value += s * l.volume;
    }
    // Layers add up, so two at full volume can reach 2 and are cut to 1 here. Full scale is 32000,
    // which leaves a little room below the 16-bit limit.
    value = std::clamp(value * env * volume, -1.0, 1.0);
    samples[i] = static_cast<int16_t>(std::lround(value * 32000));
  }
  return true;
}

}  // namespace engine
