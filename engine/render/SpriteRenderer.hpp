#pragma once
// Draws one image (SVG or PNG under data/) standing upright at its object's position, facing the camera.
// Mirrored left-right when flipX is set or the object's world x scale is negative (both: not mirrored).
#include <string>

#include "engine/render/Renderer.hpp"

namespace engine {

class SpriteRenderer : public Renderer {
  ENGINE_COMPONENT(SpriteRenderer)
 public:
  /// Data-relative image path, e.g. "art/units/warrior.svg". Empty draws nothing; a missing file draws a placeholder.
  std::string sprite;
  /// Tint and transparency, multiplied with the image.
  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;
  /// Image pixels per world unit: an image 100 pixels high is one unit high at scale 1.
  float pixelsPerUnit = 100;
  /// Point of the image placed at the object's position, 0..1 from the bottom-left (0.5, 0.5 = centre).
  Vec2 pivot{0.5f, 0.5f};

  /// Whether the drawn image comes out mirrored (flipX against the sign of the world x scale).
  bool mirrored() const;
  /// Size in world units at the object's scale; (0, 0) until the image has been loaded (by a draw or Preload).
  Vec2 worldSize() const;
  void Draw(RenderContext& context) override;
  /// An upright (unturned) sprite joins a batch of its own texture as two triangles, tinted by vertex colour.
  bool AppendToBatch(RenderContext& context, GeometryBatch& batch) override;

  void Reflect(Fields& f) override;

 private:
  struct Placement;
  /// Where and how the picture lands this frame; false when it draws nothing.
  bool Place(RenderContext& context, Placement& out);

  Vec2 imageSize_{0, 0};
};

}  // namespace engine
