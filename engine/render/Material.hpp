#pragma once
// What a renderer draws with: a texture (data-relative image path), a main colour, and named colour and
// texture-offset properties ("_Color", "_TintColor", "_MainTex") that effects animate.
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Fields.hpp"
#include "engine/core/Math.hpp"

namespace engine {

struct Material {
  std::string name;
  std::string shader;    // informational: "Additive" makes the tint colour count double, as particle shaders do
  std::string texture;   // data-relative image path; empty = untextured
  Color color = Color::White();
  Vec2 textureOffset{0, 0};
  Vec2 textureScale{1, 1};
  std::map<std::string, Color> colors;  // other named colours, e.g. "_TintColor"

  /// "_Color" is the main colour; any other name is kept in `colors`.
  void SetColor(std::string_view property, const Color& value);
  /// The colour set under that name; white when never set ("_Color" answers the main colour).
  Color GetColor(std::string_view property) const;
  bool HasColor(std::string_view property) const;
  /// Every texture property shares the one offset (only "_MainTex" exists).
  void SetTextureOffset(std::string_view property, const Vec2& offset);
  Vec2 GetTextureOffset(std::string_view property) const;
  /// The colour to multiply with: main colour times the tint (counted double, as tinted shaders do) when set.
  Color EffectiveColor() const;

  void Reflect(Fields& f);
};

}  // namespace engine
