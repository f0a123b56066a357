/*
 * Draws an element as a plain rectangle or a picture, in its colour multiplied by the given tint.
 * Draw stops early when the result would be invisible, then handles a missing sprite by cutting
 * the rectangle itself, unless a partial radial fill needs a picture; all other cases pass the
 * fill settings on to Draw2D.
 */
#include "engine/ui/Image.hpp"

#include "engine/core/Fields.hpp"

namespace engine {

namespace {
const std::string kPlainPicture = "ui/white.svg";
}  // namespace

void Image::Reflect(Fields& f) {
  Graphic::Reflect(f);
  f.Asset("sprite", sprite)("imageType", type)("fillMethod", fillMethod)("fillAmount", fillAmount)(
      "fillOrigin", fillOrigin)("fillClockwise", fillClockwise)("preserveAspect", preserveAspect);
}

// Code and data can also set the field directly, which is why Draw clamps it again.
void Image::SetFillAmount(float amount) { fillAmount = Mathf::Clamp01(amount); }

void Image::Draw(const Rect& screenRect, Vec2, const Color& tint) {
  const Color c{color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
  if (c.a <= 0) return;
  const bool filled = type == ImageType::Filled;
  // A Simple image ignores fillAmount and is drawn whole.
  const float amount = filled ? Mathf::Clamp01(fillAmount) : 1.0f;
  if (filled && amount <= 0) return;
  // A full radial fill covers the whole rectangle, so only a partial one has to take the picture
  // path.
  if (sprite.empty() && !(filled && fillMethod == FillMethod::Radial360 && amount < 1)) {
    // A plain rectangle; linear fills shrink it from the origin side.
    Rect r = screenRect;
    if (filled && fillMethod == FillMethod::Horizontal) {
      const float w = r.width * amount;
      // Origin 1 keeps the far edge in place: x 10, width 200 and amount 0.25 give a width of 50
      // starting at 160.
      if (fillOrigin == 1) r.x += r.width - w;
      r.width = w;
    } else if (filled && fillMethod == FillMethod::Vertical) {
      const float h = r.height * amount;
      if (fillOrigin == 1) r.y += r.height - h;
      r.height = h;
    }
    Draw2D::DrawRect(r, c);
    return;
  }
  // A plain rectangle with a radial fill (a cool-down dial) is cut from a white picture, tinted like the rest.
  const std::string& picture = sprite.empty() ? kPlainPicture : sprite;
  Draw2D::ImageOptions options;
  options.preserveAspect = preserveAspect;
  if (filled) {
    options.fillAmount = amount;
    options.clockwise = fillClockwise;
    options.fillOrigin = fillOrigin == 1 ? Draw2D::FillOrigin::Right : Draw2D::FillOrigin::Left;
    switch (fillMethod) {
      case FillMethod::Horizontal: options.fillMethod = Draw2D::FillMethod::Horizontal; break;
      case FillMethod::Vertical: options.fillMethod = Draw2D::FillMethod::Vertical; break;
      case FillMethod::Radial360: options.fillMethod = Draw2D::FillMethod::Radial360; break;
    }
  }
  Draw2D::DrawImage(screenRect, picture, c, options);
}

}  // namespace engine
