#pragma once
// The audio module's component types (sound players), for loading from data.

namespace engine {

/// Registers them with the ComponentRegistry; harmless to call again.
void RegisterAudioTypes();

}  // namespace engine
