#pragma once
// Damage over time: `value` every `interval` seconds for `duration` seconds. `Count` is the ticks already dealt
// by the unit carrying it.
#include "engine/core/Fields.hpp"

namespace Vantor {

struct Dot {
  int Count = 0;       // run-time: ticks dealt so far
  int effectID = 0;    // carried along; nothing in combat reads it
  float duration = 0;  // seconds in all
  float interval = 0;  // seconds between ticks
  float value = 0;     // damage of one tick

  Dot() = default;
  Dot(float dur, float i, float val) : duration(dur), interval(i), value(val) {}

  /// duration / interval * value in floating point: NaN for 0/0 and infinite for a zero interval.
  float GetTotalDamage() const { return duration / interval * value; }
  /// An independent copy that has dealt no ticks yet.
  Dot Clone() const {
    Dot copy = *this;
    copy.Count = 0;
    return copy;
  }

  void Reflect(engine::Fields& f);
};

}  // namespace Vantor
