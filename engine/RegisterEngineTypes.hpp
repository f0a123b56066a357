#pragma once
// Every engine component type, for loading from data. Start-up (the app, test mains, fuzz targets) calls this once
// before loading anything; the game adds its own with Vantor::RegisterGameTypes.

namespace engine {

/// Registers the types of every engine module; harmless to call again.
void RegisterEngineTypes();

}  // namespace engine
