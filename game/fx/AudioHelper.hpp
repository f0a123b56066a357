#pragma once
// Holds a group of clips meant to play when its object wakes; nothing plays them.
#include <string>
#include <vector>

#include "engine/core/Component.hpp"

class AudioHelper : public engine::Component {
  ENGINE_COMPONENT(AudioHelper)
  /// Sound descriptor paths (data-relative); kept for the scenes that list them, never used.
  std::vector<std::string> _clipsToPlayOnAwake;

  void Reflect(engine::Fields& f) override;
};
