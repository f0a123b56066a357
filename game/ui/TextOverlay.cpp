/*
 * Packs a text into a record and raises it through one static event; both Show overloads return
 * early without subscribers, before the message is copied.
 */
#include "game/ui/TextOverlay.hpp"

#include "engine/core/Random.hpp"

namespace Vantor {

void TextOverlay::Show(const engine::Vec3& pos, const std::string& msg, const engine::Color& color, float scale) {
  if (onTextOverlayE.Count() == 0) return;
  onTextOverlayE.Raise(TextOverlay{pos, msg, scale, color, true});
}

void TextOverlay::Show(const engine::Vec3& pos, const std::string& msg, float scale) {
  if (onTextOverlayE.Count() == 0) return;
  // White merely fills the field; useColor false marks it as not chosen by the caller.
  onTextOverlayE.Raise(TextOverlay{pos, msg, scale, engine::Color{1, 1, 1, 1}, false});
}

engine::Vec3 TextOverlay::GetScatterPos(engine::RandomGenerator& random) {
  constexpr float kScatter = 0.75f;
  const float x = random.Range(-kScatter, kScatter);
  const float y = random.Range(-kScatter, kScatter);
  const float z = random.Range(-kScatter, kScatter);
  return {x, y, z};
}

}  // namespace Vantor
