#pragma once
// A leftover of scene debugging: it removes its object before the first frame; Log writes a warning.
#include <string_view>

#include "engine/core/Component.hpp"

class DebugOutput : public engine::Component {
  ENGINE_COMPONENT(DebugOutput)
  /// Logs "DebugOutput Destroyed - Forwarding" and removes its object (at the end of the frame).
  void Start() override;
  /// Writes `message` as a warning.
  static void Log(std::string_view message);
};
