#include "engine/core/Event.hpp"

namespace engine {

uint32_t NextSubscriptionSerial() {
  static uint32_t next = 0;
  if (++next == 0) next = 1;  // with the slot in the low half, an id is never 0
  return next;
}

}  // namespace engine
