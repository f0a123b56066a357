#pragma once
// Placed on a few scene objects by the artists; it does nothing.
#include "engine/core/Component.hpp"

class SillySCript : public engine::Component {
  ENGINE_COMPONENT(SillySCript)
};
