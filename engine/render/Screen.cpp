/*
 * Holds the surface size in two process-wide numbers; SetSize ignores a zero or negative side,
 * keeping its old value.
 */
#include "engine/render/Screen.hpp"

namespace engine::Screen {
namespace {
int gWidth = 1280;
int gHeight = 720;
}  // namespace

int width() { return gWidth; }
int height() { return gHeight; }
float dpi() { return 96.0f; }
void SetSize(int w, int h) {
  if (w > 0) gWidth = w;
  if (h > 0) gHeight = h;
}
}  // namespace engine::Screen
