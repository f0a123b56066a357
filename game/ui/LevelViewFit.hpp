#pragma once
// Keeps the whole playfield in view on every landscape screen from 4:3 to 21:9: on a screen narrower than 16:9 the
// main camera draws further out so that the playfield's width still fits; on a wider one it keeps its authored size
// and the ground beyond the playfield fills the sides. It is the only writer of the camera's orthographic size in
// a level: the level camera's zoom scales the fitted size (see CameraControl::ZoomFactor).
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace Vantor {

class LevelViewFit : public engine::Component {
  ENGINE_COMPONENT(LevelViewFit)
  /// The playfield's width in world units that must stay visible; 0: what the camera shows at 16:9.
  float playfieldWidth = 0;

  static inline engine::Ref<LevelViewFit> instance;

  void Awake() override;
  void OnDestroy() override;
  void Start() override;
  void LateUpdate() override;
  void Reflect(engine::Fields& f) override;

  /// The camera's half height for a screen of `aspect` (width / height): the authored size, or more so that
  /// `width` fits.
  static float OrthographicSizeFor(float authoredSize, float width, float aspect);
  /// The size that shows the whole playfield on a screen of `aspect`, before any zoom.
  float FittedSize(float aspect) const;

 private:
  float authoredSize_ = 0;
};

}  // namespace Vantor
