#pragma once
// A label: UTF-8 text in DejaVu Sans laid out inside the element's rectangle. With bestFit (the default) a text that
// would not fit at fontSize is drawn at the largest whole size down to minFontSize that fits; when even that does
// not fit, it is drawn at minFontSize and a warning naming the element is logged (once per text and box). A font size
// that is not a positive number counts as 14; sizes stop at 1000 units, line spacing outside 0..10 counts as 1.
#include <string>

#include "engine/ui/Graphic.hpp"
#include "engine/ui/TextAnchor.hpp"

namespace engine {

class Text : public Graphic {
  ENGINE_COMPONENT(Text)
  Text() { raycastTarget = false; }
  std::string text;
  float fontSize = 14;            // interface units
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;               // break lines at spaces to fit the width
  bool bold = false;
  float lineSpacing = 1;
  bool bestFit = true;
  float minFontSize = 10;

  void Reflect(Fields& f) override;
  void Draw(const Rect& screenRect, Vec2 pixelScale, const Color& tint) override;
  void SetText(std::string value) { text = std::move(value); }

  /// The size (interface units) the text is drawn at in a box of `boxUnits`, after fitting; logs when it cannot fit.
  float FittedFontSize(Vec2 boxUnits, float pixelsPerUnit);
  /// The same for the element's current rectangle.
  float FittedFontSize();
  /// Whether the text drawn at `units` fits a box of `boxUnits` (measured in pixels, as drawn).
  bool FitsAt(float units, Vec2 boxUnits, float pixelsPerUnit) const;

 private:
  struct FitCache {
    std::string text;
    float fontSize = -1, minFontSize = -1, pixelsPerUnit = -1, lineSpacing = -1;
    Vec2 box{-1, -1};
    bool wrap = false, bold = false, bestFit = false;
    float result = 0;
  };
  FitCache fit_;
  std::string warnedFor_;
};

}  // namespace engine
