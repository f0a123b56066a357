/*
 * Reflects a Dot with non-negative times; the run-time tick count is included as well.
 */
#include "game/units/Dot.hpp"

#include "engine/core/Fields.hpp"

namespace Vantor {

void Dot::Reflect(engine::Fields& f) {
  f("Count", Count)("effectID", effectID)("duration", duration, engine::Range::NonNegative())(
      "interval", interval, engine::Range::NonNegative())("value", value);
}

}  // namespace Vantor
