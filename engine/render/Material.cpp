/*
 * Stores colours by property name, with the main colour in its own field, and combines main colour
 * and tint into the one colour that renderers multiply by.
 */
#include "engine/render/Material.hpp"

#include "engine/core/Fields.hpp"

namespace engine {

void Material::SetColor(std::string_view property, const Color& value) {
  if (property == "_Color")
    color = value;
  else
    colors[std::string(property)] = value;
}

Color Material::GetColor(std::string_view property) const {
  if (property == "_Color") return color;
  auto it = colors.find(std::string(property));
  return it == colors.end() ? Color::White() : it->second;
}

bool Material::HasColor(std::string_view property) const {
  return property == "_Color" || colors.count(std::string(property)) > 0;
}

void Material::SetTextureOffset(std::string_view, const Vec2& offset) { textureOffset = offset; }
Vec2 Material::GetTextureOffset(std::string_view) const { return textureOffset; }

Color Material::EffectiveColor() const {
  auto it = colors.find("_TintColor");
  if (it == colors.end()) return color;
  // Main red 0.8 with tint red 0.25 gives 0.8 * 0.25 * 2 = 0.4. A bright tint can push a channel
  // past 1, which RenderContext::ToSdl clamps when drawing; alpha is doubled too.
  const Color& t = it->second;
  // A tint of 0.5 grey leaves the colour as it is.
  return {color.r * t.r * 2, color.g * t.g * 2, color.b * t.b * 2, color.a * t.a * 2};
}

void Material::Reflect(Fields& f) {
  f("name", name)("shader", shader).Asset("texture", texture)("color", color)("textureOffset", textureOffset)(
      "textureScale", textureScale)("colors", colors);
}

}  // namespace engine
