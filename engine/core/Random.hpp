#pragma once
// The shared uniform random generator. Only the platform seeds it (tests, replays, `--seed`); game code never does.
#include <cstdint>

namespace engine {

/// A small deterministic generator (PCG32): the same seed gives the same sequence on every machine.
class RandomGenerator {
 public:
  explicit RandomGenerator(uint64_t seed = 0x853c49e6748fea9bULL) { Seed(seed); }
  void Seed(uint64_t seed);
  uint32_t NextU32();
  /// Whole number in [min, max); answers min when max <= min.
  int Range(int min, int max);
  /// Real number in [min, max], both ends included.
  float Range(float min, float max);
  /// Real number in [0, 1], both ends included.
  float Value();

 private:
  uint64_t state_ = 0;
  uint64_t increment_ = 0;
};

/// The process-wide generator the game draws from.
namespace Random {
RandomGenerator& Shared();
inline int Range(int min, int max) { return Shared().Range(min, max); }
inline float Range(float min, float max) { return Shared().Range(min, max); }
inline float Value() { return Shared().Value(); }
/// Platform only: restart the shared sequence.
inline void Seed(uint64_t seed) { Shared().Seed(seed); }
}  // namespace Random

}  // namespace engine
