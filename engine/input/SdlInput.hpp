#pragma once
// Turns SDL events into input events for the current world (the window delivers every polled event here).
// Engine-only: game code reads engine/input/Input.hpp.
#include "engine/render/SdlForward.hpp"

namespace engine {
namespace Input {

/// Applies one SDL event to the current world's input (ignored with no world, and for events that are not input).
/// Mouse events SDL makes up from touches are ignored: the fingers themselves are reported as touches.
void HandleSdlEvent(const SDL_Event& event);

}  // namespace Input
}  // namespace engine
