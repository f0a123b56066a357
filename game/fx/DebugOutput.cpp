#include "game/fx/DebugOutput.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"

void DebugOutput::Start() {
  engine::Log::Debug("DebugOutput Destroyed - Forwarding");
  engine::Destroy(gameObject());
}

// The message is passed as an argument, so braces in it are not read as format fields.
void DebugOutput::Log(std::string_view message) { engine::Log::Warning("{}", message); }
