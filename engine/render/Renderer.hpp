#pragma once
// Base of everything the world draws. Visible while enabled on an active object; drawn in ascending sortingOrder
// (ties in creation order). Renderers keep all their state without a window; only drawing needs one.
#include "engine/core/Component.hpp"
#include "engine/core/Fields.hpp"
#include "engine/render/Material.hpp"

namespace engine {

class RenderContext;
struct GeometryBatch;

class Renderer : public Component {
 public:
  /// Larger draws later (on top). The game sorts by -z * 100 plus modifiers.
  int sortingOrder = 0;
  /// The first (and only) material.
  Material material;

  /// Same as enabled: shown or hidden.
  bool isVisible() const { return enabled(); }
  Material& sharedMaterial() { return material; }
  /// Draws into the context's target. Called only while visible.
  virtual void Draw(RenderContext& context) = 0;
  /// For renderers whose whole drawing is one batch of triangles: fills `batch` with what Draw would draw now (an
  /// empty batch when it would draw nothing) and answers true; the frame may then keep the picture of it.
  /// The others answer false, as this does.
  virtual bool BuildGeometry(RenderContext& context, GeometryBatch& batch);
  /// For renderers that can join the renderers drawn just before them in one call of triangles: adds to `batch`
  /// what Draw would draw now and answers true, when it can be drawn that way with `batch`'s texture (set it when
  /// the batch is still empty). Answers false, adding nothing, when it must draw alone (the default).
  virtual bool AppendToBatch(RenderContext& context, GeometryBatch& batch);

  void Reflect(Fields& f) override;
};

}  // namespace engine
