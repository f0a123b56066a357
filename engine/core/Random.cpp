/*
 * Produces a repeatable random sequence from 64 bits of state, which each draw advances, and
 * derives the ranged and fractional values from those 32-bit draws.
 */
#include "engine/core/Random.hpp"

namespace engine {

void RandomGenerator::Seed(uint64_t seed) {
  state_ = 0;
  increment_ = (seed << 1u) | 1u;
  NextU32();
  state_ += seed;
  NextU32();
}

uint32_t RandomGenerator::NextU32() {
  uint64_t old = state_;
  state_ = old * 6364136223846793005ULL + increment_;
  auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  auto rotation = static_cast<uint32_t>(old >> 59u);
  // Masking with 31 turns a rotation of 0 into a shift by 0; a shift by 32 would be undefined.
  return (xorshifted >> rotation) | (xorshifted << ((-rotation) & 31u));
}

int RandomGenerator::Range(int min, int max) {
  if (max <= min) return min;
  auto span = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
  // Rejection keeps every value equally likely.
  uint32_t limit = UINT32_MAX - UINT32_MAX % span;
  uint32_t draw;
  // For a span of 10, limit is 4294967290: the six draws from there up are thrown away, as they
  // would favour remainders 0 to 5.
  do {
    draw = NextU32();
  } while (draw >= limit);
  return static_cast<int>(static_cast<int64_t>(min) + draw % span);
}

float RandomGenerator::Value() {
  // 24 random bits over 2^24 - 1 reaches both 0 and 1 exactly.
  return static_cast<float>(NextU32() >> 8) / 16777215.0f;
}

float RandomGenerator::Range(float min, float max) { return min + (max - min) * Value(); }

namespace Random {
RandomGenerator& Shared() {
  static RandomGenerator generator;
  return generator;
}
}  // namespace Random

}  // namespace engine
