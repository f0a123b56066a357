#pragma once
// How a Canvas maps interface units to screen pixels. ConstantPixelSize: `scaleFactor` pixels per unit whatever the
// screen. ScaleWithScreenSize: the layout is authored for `referenceResolution`; the factor follows the screen's width
// (matchWidthOrHeight 0), its height (1) or a blend in between (geometric), or the smaller (Expand: everything stays
// visible) or larger (Shrink) of the two ratios.
#include "engine/core/Component.hpp"
#include "engine/core/EnumNames.hpp"
#include "engine/core/Math.hpp"

namespace engine {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
ENGINE_ENUM_NAMES(ScaleMode, {{ScaleMode::ConstantPixelSize, "ConstantPixelSize"},
                              {ScaleMode::ScaleWithScreenSize, "ScaleWithScreenSize"}})
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };
ENGINE_ENUM_NAMES(ScreenMatchMode, {{ScreenMatchMode::MatchWidthOrHeight, "MatchWidthOrHeight"},
                                    {ScreenMatchMode::Expand, "Expand"},
                                    {ScreenMatchMode::Shrink, "Shrink"}})

class CanvasScaler : public Component {
  ENGINE_COMPONENT(CanvasScaler)
  ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
  float scaleFactor = 1;                   // ConstantPixelSize: pixels per unit (> 0)
  Vec2 referenceResolution{800, 600};      // ScaleWithScreenSize: the authored layout size in units
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 0;            // 0 width .. 1 height

  void Reflect(Fields& f) override;

  /// Pixels per interface unit on a screen of this many pixels; bad settings (zero, negative or not-a-number sizes
  /// or factor) give 1.
  float ScaleFor(Vec2 screenPixels) const;

 private:
  float Factor(Vec2 screenPixels) const;
};

}  // namespace engine
