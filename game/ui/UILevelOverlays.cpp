/*
 * Awake copies the template below this object, then writes finalWave and bossWave into a
 * UI_WaveText found in the copy. Without a template it logs an error and creates nothing.
 */
#include "game/ui/UILevelOverlays.hpp"

#include "engine/core/Fields.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "game/ui/UI_WaveText.hpp"

namespace Vantor {

void UILevelOverlays::Awake() {
  const engine::GameObject* source = overlays.get();
  if (!source) {
    engine::Log::Error("UILevelOverlays on '{}' has no overlays template", gameObject()->name());
    return;
  }
  engine::GameObject* copy = world()->Instantiate(*source, gameObject());
  // A template without a banner is accepted; the wave numbers then go unused.
  if (auto* banner = copy->GetComponentInChildren<UI_WaveText>(true)) {
    banner->_finalWave = finalWave;
    banner->_bossWave = bossWave;
  }
}

void UILevelOverlays::Reflect(engine::Fields& f) {
  Component::Reflect(f);
  f("overlays", overlays)("finalWave", finalWave)("bossWave", bossWave);
}

}  // namespace Vantor
