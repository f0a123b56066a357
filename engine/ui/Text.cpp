#include "engine/ui/Text.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Fields.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/Draw2D.hpp"
#include "engine/ui/ElementPlacement.hpp"

namespace engine {

namespace {

// Font sizes from data are kept to what can be drawn: a size that is not a positive number is the default, and
// sizes (and the pixels they become) have a ceiling, so that neither measuring nor drawing can run away.
constexpr float kDefaultFontSize = 14;
constexpr float kLargestFontSize = 1000;  // interface units
constexpr float kLargestPixels = 4096;

float FontSize(float units) {
  if (!(units > 0) || !std::isfinite(units)) return kDefaultFontSize;
  return std::min(units, kLargestFontSize);
}

float Pixels(float units, float pixelsPerUnit) {
  const float px = units * pixelsPerUnit;
  return px >= 1 ? std::min(px, kLargestPixels) : 1.0f;  // also for a size or a scale that is not a number
}

float LineSpacing(float spacing) { return spacing > 0 && spacing <= 10 ? spacing : 1.0f; }

std::string PathOf(const GameObject& object) {
  std::string path = object.name();
  for (const GameObject* o = object.parent(); o; o = o->parent()) path = o->name() + "/" + path;
  return path;
}

}  // namespace

void Text::Reflect(Fields& f) {
  Graphic::Reflect(f);
  f("text", text)("fontSize", fontSize)("alignment", alignment)("wrap", wrap)("bold", bold)("lineSpacing", lineSpacing)(
      "bestFit", bestFit)("minFontSize", minFontSize);
}

float Text::FittedFontSize() {
  const ElementPlacement p = ElementPlacement::Of(*gameObject());
  return FittedFontSize({p.local.width, p.local.height}, std::abs(p.scale.y));
}

float Text::FittedFontSize(Vec2 box, float pixelsPerUnit) {
  if (!(pixelsPerUnit > 0) || !std::isfinite(pixelsPerUnit)) pixelsPerUnit = 1;
  const float spacing = LineSpacing(lineSpacing);
  const float size = FontSize(fontSize);
  if (fit_.text == text && fit_.fontSize == size && fit_.minFontSize == minFontSize &&
      fit_.pixelsPerUnit == pixelsPerUnit && fit_.lineSpacing == spacing && fit_.box == box && fit_.wrap == wrap &&
      fit_.bold == bold && fit_.bestFit == bestFit)
    return fit_.result;
  fit_ = {text, size, minFontSize, pixelsPerUnit, spacing, box, wrap, bold, bestFit, size};
  if (!bestFit || text.empty()) return fit_.result;

  auto fits = [&](float units) { return FitsAt(units, box, pixelsPerUnit); };
  const float lowest = std::max(1.0f, std::min(FontSize(minFontSize), size));
  float fitted = size;
  if (!fits(size)) {
    // The largest whole size below the authored one that fits, found by halving (sizes are bounded, so this ends
    // after a few measurements whatever the data says); the minimum when none does.
    int lo = static_cast<int>(std::ceil(lowest)), hi = static_cast<int>(std::ceil(size)) - 1;
    fitted = lowest;
    if (lo <= hi && fits(static_cast<float>(lo))) {
      while (lo < hi) {
        const int mid = lo + (hi - lo + 1) / 2;
        if (fits(static_cast<float>(mid))) lo = mid;
        else hi = mid - 1;
      }
      fitted = static_cast<float>(lo);
    }
  }
  if (fitted == lowest && !fits(fitted)) {
    const std::string key = text + "|" + std::to_string(box.x) + "x" + std::to_string(box.y);
    if (warnedFor_ != key) {
      warnedFor_ = key;
      Log::Warning("Text \"{}\": \"{}\" does not fit its {}x{} box even at font size {}", PathOf(*gameObject()), text,
                   box.x, box.y, fitted);
    }
  }
  fit_.result = fitted;
  return fitted;
}

bool Text::FitsAt(float units, Vec2 box, float pixelsPerUnit) const {
  if (!(pixelsPerUnit > 0) || !std::isfinite(pixelsPerUnit)) pixelsPerUnit = 1;
  // Measure in pixels, as drawn, so that hinting at small sizes is accounted for.
  const float boxW = box.x * pixelsPerUnit, boxH = box.y * pixelsPerUnit;
  const float px = Pixels(units, pixelsPerUnit);
  const Vec2 m = wrap ? Draw2D::MeasureText(text, px, boxW, bold) : Draw2D::MeasureText(text, px, bold);
  // A hair of slack: measured widths are whole pixels.
  return m.x <= boxW + 0.5f && m.y * LineSpacing(lineSpacing) <= boxH + 0.5f;
}

void Text::Draw(const Rect& screenRect, Vec2 pixelScale, const Color& tint) {
  const Color c{color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
  if (c.a <= 0 || text.empty()) return;
  const float ppu = std::abs(pixelScale.y) > 0 ? std::abs(pixelScale.y) : 1.0f;
  const float ppx = std::abs(pixelScale.x) > 0 ? std::abs(pixelScale.x) : 1.0f;
  const float units = FittedFontSize({screenRect.width / ppx, screenRect.height / ppu}, ppu);
  Draw2D::TextOptions options;
  const float ax = AnchorX(alignment), ad = AnchorDown(alignment);
  options.hAlign = ax == 0 ? Draw2D::HAlign::Left : ax == 1 ? Draw2D::HAlign::Right : Draw2D::HAlign::Center;
  options.vAlign = ad == 0 ? Draw2D::VAlign::Top : ad == 1 ? Draw2D::VAlign::Bottom : Draw2D::VAlign::Middle;
  options.wrap = wrap;
  options.bold = bold;
  options.lineSpacing = LineSpacing(lineSpacing);
  Draw2D::DrawText(screenRect, text, Pixels(units, ppu), c, options);
}

}  // namespace engine
