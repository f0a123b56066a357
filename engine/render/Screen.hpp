#pragma once
// Size of the drawing surface in pixels (the window's drawable area, or the off-screen surface headless).
namespace engine {
namespace Screen {
/// Pixels across; 1280 when nothing has been opened.
int width();
/// Pixels down; 720 when nothing has been opened.
int height();
/// Dots per inch of the display (96 headless).
float dpi();
/// Set by the renderer when its surface changes size.
void SetSize(int width, int height);
}  // namespace Screen
}  // namespace engine
