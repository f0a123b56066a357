/*
 * Writes the stored URL to the debug log when OpenLink is called.
 */
#include "game/fx/OpenURL.hpp"

#include "engine/core/Fields.hpp"
#include "engine/core/Log.hpp"

void OpenURL::OpenLink() { engine::Log::Debug("OpenURL: {}", URL); }

void OpenURL::Reflect(engine::Fields& f) {
  Component::Reflect(f);
  f("URL", URL);
}
