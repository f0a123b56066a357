#include "engine/ui/Text.hpp"

#include <cmath>

#include "engine/core/Fields.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/Draw2D.hpp"
#include "engine/scene/ComponentRegistry.hpp"
#include "engine/ui/ElementPlacement.hpp"

namespace engine {

ENGINE_REGISTER_COMPONENT(Text);

namespace {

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
  if (pixelsPerUnit <= 0) pixelsPerUnit = 1;
  const float spacing = lineSpacing > 0 ? lineSpacing : 1.0f;
  if (fit_.text == text && fit_.fontSize == fontSize && fit_.minFontSize == minFontSize &&
      fit_.pixelsPerUnit == pixelsPerUnit && fit_.lineSpacing == spacing && fit_.box == box && fit_.wrap == wrap &&
      fit_.bold == bold && fit_.bestFit == bestFit)
    return fit_.result;
  fit_ = {text, fontSize, minFontSize, pixelsPerUnit, spacing, box, wrap, bold, bestFit, fontSize};
  if (!bestFit || text.empty() || fontSize <= 0) return fit_.result;

  // Measure in pixels, as drawn, so that hinting at small sizes is accounted for.
  const float boxW = box.x * pixelsPerUnit, boxH = box.y * pixelsPerUnit;
  // A hair of slack: measured widths are whole pixels.
  auto fits = [&](float units) {
    const float px = units * pixelsPerUnit;
    const Vec2 m = wrap ? Draw2D::MeasureText(text, px, boxW, bold) : Draw2D::MeasureText(text, px, bold);
    const float lineHeight = m.y;
    return m.x <= boxW + 0.5f && lineHeight * spacing <= boxH + 0.5f;
  };
  const float lowest = std::max(1.0f, std::min(minFontSize, fontSize));
  float size = fontSize;
  while (size > lowest && !fits(size)) size = std::max(lowest, std::floor(size - 1));
  if (!fits(size)) {
    const std::string key = text + "|" + std::to_string(box.x) + "x" + std::to_string(box.y);
    if (warnedFor_ != key) {
      warnedFor_ = key;
      Log::Warning("Text \"{}\": \"{}\" does not fit its {}x{} box even at font size {}", PathOf(*gameObject()), text,
                   box.x, box.y, size);
    }
  }
  fit_.result = size;
  return size;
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
  options.lineSpacing = lineSpacing > 0 ? lineSpacing : 1.0f;
  Draw2D::DrawText(screenRect, text, units * ppu, c, options);
}

}  // namespace engine
