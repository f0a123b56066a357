#pragma once
// The browser's frame clock. A page must not loop: it hands control back to the browser after every frame, and the
// browser calls again when it is about to paint (requestAnimationFrame), at the display's rate, and not at all
// while the tab is hidden. Built into the browser version only.
#include <functional>

namespace engine::AnimationFrames {

/// Calls `frame` on each animation frame from the next one on, with the real seconds since the previous call
/// (0 on the first), until it answers false; the function is released then. Returns at once.
void Run(std::function<bool(float seconds)> frame);

}  // namespace engine::AnimationFrames
