#pragma once
// An element's picture: a sprite (data-relative path; none draws a plain rectangle of the colour, cut from the
// data folder's ui/white.svg for a radial fill) tinted by the colour, optionally partly filled (bars and dials) and
// optionally keeping the sprite's proportions. In data the kind of image is written "imageType".
#include <string>

#include "engine/core/EnumNames.hpp"
#include "engine/ui/Graphic.hpp"

namespace engine {

enum class ImageType { Simple, Filled };
ENGINE_ENUM_NAMES(ImageType, {{ImageType::Simple, "Simple"}, {ImageType::Filled, "Filled"}})
enum class FillMethod { Horizontal, Vertical, Radial360 };
ENGINE_ENUM_NAMES(FillMethod, {{FillMethod::Horizontal, "Horizontal"},
                               {FillMethod::Vertical, "Vertical"},
                               {FillMethod::Radial360, "Radial360"}})

class Image : public Graphic {
  ENGINE_COMPONENT(Image)
  std::string sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  float fillAmount = 1;        // 0..1 of a Filled image shown
  int fillOrigin = 0;          // Horizontal: 0 left, 1 right; Vertical: 0 bottom, 1 top; radial fills start at the top
  bool fillClockwise = true;
  bool preserveAspect = false;

  void Reflect(Fields& f) override;
  void Draw(const Rect& screenRect, Vec2 pixelScale, const Color& tint) override;
  /// Sets fillAmount clamped to 0..1.
  void SetFillAmount(float amount);
};

}  // namespace engine
