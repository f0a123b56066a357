#include "engine/core/Event.hpp"

namespace engine {

SubscriptionId NextSubscriptionId() {
  static SubscriptionId next = 0;
  return ++next;
}

}  // namespace engine
