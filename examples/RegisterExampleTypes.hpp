#pragma once
// The component types of the sample scenes (data/scenes/Sample.json, SampleMenu.json): small working examples of the
// engine's widgets and sound players, not part of the engine or the game.

namespace examples {

/// Registers them with the ComponentRegistry; harmless to call again.
void RegisterExampleTypes();

}  // namespace examples
