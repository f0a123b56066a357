#pragma once
// The render module's component types (cameras, renderers, the animator, the blur), for loading from data.

namespace engine {

/// Registers them with the ComponentRegistry; harmless to call again.
void RegisterRenderTypes();

}  // namespace engine
