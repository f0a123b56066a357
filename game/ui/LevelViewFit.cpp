/*
 * Start records the main camera's authored size once; LateUpdate then recomputes the camera's size
 * from that record, the current aspect and the zoom factor, so zoom never compounds from frame to
 * frame.
 */
#include "game/ui/LevelViewFit.hpp"

#include <algorithm>

#include "engine/core/Fields.hpp"
#include "engine/render/Camera.hpp"
#include "game/ui/CameraControl.hpp"

namespace Vantor {

namespace {
constexpr float kAuthoredAspect = 16.0f / 9.0f;
}

void LevelViewFit::Awake() { instance = this; }

void LevelViewFit::OnDestroy() {
  if (instance.get() == this) instance = nullptr;
}

void LevelViewFit::Start() {
  const engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  authoredSize_ = camera->orthographicSize;
  if (playfieldWidth <= 0) playfieldWidth = 2 * authoredSize_ * kAuthoredAspect;
}

void LevelViewFit::LateUpdate() {
  engine::Camera* camera = engine::Camera::main();
  // authoredSize_ stays 0 when Start found no camera.
  if (!camera || authoredSize_ <= 0) return;
  camera->orthographicSize = FittedSize(camera->aspect()) * CameraControl::ZoomFactor();
}

float LevelViewFit::FittedSize(float aspect) const {
  return OrthographicSizeFor(authoredSize_, playfieldWidth, aspect);
}

void LevelViewFit::Reflect(engine::Fields& f) { f("playfieldWidth", playfieldWidth); }

float LevelViewFit::OrthographicSizeFor(float authoredSize, float width, float aspect) {
  if (aspect <= 0) return authoredSize;
  // With size 5 and width 17.78, a 4:3 screen gives 6.67, while 21:9 gives 3.81 and so keeps 5.
  return std::max(authoredSize, width / (2 * aspect));
}

}  // namespace Vantor
