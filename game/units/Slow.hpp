#pragma once
// A slow that attacks may carry: the movement factor (1 unchanged, 0.4 moves at 40 %) and for how long.
#include "engine/core/Fields.hpp"

namespace Vantor {

struct Slow {
  int effectID = 0;          // carried along; nothing in combat reads it
  float duration = 0;        // seconds
  float slowMultiplier = 0;  // factor on movement speed while the slow lasts

  Slow() = default;
  Slow(float s, float dur) : duration(dur), slowMultiplier(s) {}

  /// A slow that does something: a duration and a factor above 0.
  bool IsValid() const { return duration > 0 && slowMultiplier > 0; }
  /// An independent copy.
  Slow Clone() const { return *this; }

  void Reflect(engine::Fields& f);
};

}  // namespace Vantor
