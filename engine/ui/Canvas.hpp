#pragma once
// The root of an interface tree: a screen-sized rectangle in interface units (screen pixels divided by the scale
// factor of its CanvasScaler, 1 without one). Elements are the descendants; they are drawn in tree order (later
// siblings on top) and canvases by sortingOrder (higher on top). A Canvas under another Canvas is an ordinary element.
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace engine {

class Canvas : public Component {
  ENGINE_COMPONENT(Canvas)
  int sortingOrder = 0;

  void Reflect(Fields& f) override;
  void OnEnable() override;
  void OnDisable() override;

  /// Screen pixels per interface unit for the current screen size.
  float scaleFactor() const;
  /// Width and height in interface units.
  Vec2 size() const;
  /// Whether this canvas is a root (no Canvas above it).
  bool isRootCanvas() const;
};

}  // namespace engine
