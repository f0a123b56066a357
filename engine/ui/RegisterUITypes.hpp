#pragma once
// The interface module's component types (canvases, placement, widgets, layout groups), for loading from data.

namespace engine {

/// Registers them with the ComponentRegistry; harmless to call again.
void RegisterUITypes();

}  // namespace engine
