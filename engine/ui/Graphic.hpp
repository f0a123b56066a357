#pragma once
// Base of what an element shows (Image, Text): a colour and whether the pointer can hit it.
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/render/Draw2D.hpp"

namespace engine {

class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;  // the element can be hit by the pointer where this graphic is

  void Reflect(Fields& f) override;
  /// Queues the drawing into `screenRect` (pixels) with `pixelScale` pixels per unit and the groups' alpha.
  virtual void Draw(const Rect& screenRect, Vec2 pixelScale, const Color& tint) = 0;
};

}  // namespace engine
