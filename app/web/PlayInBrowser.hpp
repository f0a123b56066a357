#pragma once
// The game in a web page: built into the browser version only.
#include <string>

namespace app {

/// Opens the page's canvas, loads `scene` and plays it on the browser's animation frames. Returns at once (the
/// world lives on, driven by the page, until the page closes); answers 1 if the canvas or the scene cannot be had.
int PlayInBrowser(const std::string& scene);

}  // namespace app
