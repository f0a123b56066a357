/*
 * Hands out increasing subscription ids from one shared counter, starting at 1.
 */
#include "game/core/Event.hpp"

namespace Vantor {

SubscriptionId NextSubscriptionId() {
  static SubscriptionId next = 0;
  return ++next;
}

}  // namespace Vantor
