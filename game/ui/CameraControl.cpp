/*
 * Pans a camera rig over the level and zooms its orthographic camera from touch, keys, screen
 * edges and the mouse wheel. Awake finds the camera, Start records its size as the starting zoom,
 * and AdjustScale derives the aspect factor and the z limits. Each Update sets deltaT before the
 * pan methods use it, lets input move the rig and the wanted zoom, eases the real zoom, and only
 * then clamps the position. When a LevelViewFit exists, this code leaves the camera's size alone
 * and offers its zoom as ZoomFactor instead.
 */
#include "game/ui/CameraControl.hpp"

#include <algorithm>

#include "engine/core/Fields.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Screen.hpp"
#include "engine/ui/Interface.hpp"
#include "game/abilities/AbilityManager.hpp"
#include "game/towers/BuildManager.hpp"
#include "game/ui/IndicatorControl.hpp"
#include "game/ui/LevelViewFit.hpp"
#include "game/ui/UIMainControl.hpp"

namespace Vantor {

void CameraControl::Awake() {
  instance = this;
  cam_ = gameObject()->GetComponentInChildren<engine::Camera>(true);
  if (cam_) return;
  // A level may place the rig beside its camera: the rig then takes the main camera as its child where it stands.
  if (engine::Camera* main = engine::Camera::main()) {
    main->transform().SetParent(&transform(), true);
    cam_ = main;
  }
}

void CameraControl::OnDestroy() {
  // Another rig may have registered itself in the meantime, and its registration must survive this
  // one's end.
  if (instance.get() == this) instance = nullptr;
}

engine::Camera* CameraControl::camera() const { return cam_.get(); }

void CameraControl::Start() {
  minZoomDistance = std::max(1.0f, minZoomDistance);
  // The size must be read before AdjustScale multiplies it by the aspect factor, or that factor
  // would count twice. currentZoom holds the wanted distance negated, so raising it zooms in.
  if (engine::Camera* cam = camera()) zoomDistance_ = cam->orthographicSize;
  startDistance_ = zoomDistance_;
  currentZoom = -zoomDistance_;
  AdjustScale();
}

// A screen half as wide for its height as kAuthoredAspect gives 2: the orthographic size doubles
// and the same world width stays in view. A zero or negative size gives 1.
float CameraControl::AspectFactor(float width, float height) {
  if (width <= 0 || height <= 0) return 1;
  return 1 / ((width / height) / kAuthoredAspect);
}

void CameraControl::AdjustScale() {
  const float width = static_cast<float>(engine::Screen::width());
  aspectFactor_ = AspectFactor(width, static_cast<float>(engine::Screen::height()));
  engine::Camera* cam = camera();
  if (!cam) return;
  // zoomDistance_ stays free of the aspect factor, so repeated calls do not compound. The size is
  // set before the marker conversions below because they depend on it.
  if (!LevelViewFit::instance) cam->orthographicSize = zoomDistance_ * aspectFactor_;
  engine::GameObject* top = TopPoint.get();
  engine::GameObject* bottom = BottomPoint.get();
  if (!top || !bottom) return;
  // Detached with their world positions kept, the markers stay put in the level when the rig
  // moves.
  top->transform().SetParent(nullptr, true);
  bottom->transform().SetParent(nullptr, true);
  // Half a viewport inside each marker: the rig may go no further than a view whose edge is on the marker.
  const engine::Vec3 topView = cam->WorldToViewportPoint(top->transform().position());
  const engine::Vec3 bottomView = cam->WorldToViewportPoint(bottom->transform().position());
  const engine::Vec3 rig = transform().position();
  const engine::Vec3 topEdge = cam->ViewportToWorldPoint({topView.x, topView.y - 0.5f, topView.z});
  const engine::Vec3 bottomEdge = cam->ViewportToWorldPoint({bottomView.x, bottomView.y + 0.5f, bottomView.z});
  // The camera draws height as depth, so a viewport point's ground z is where its ray meets the rig's height.
  const engine::Vec3 view = engine::Camera::viewDirection();
  // With a view direction of (0, -1, 1), a point at height 10 and z 0 meets rig height 0 at z 10.
  // A level view never meets that height, so the point's own z is used.
  auto groundZ = [&](const engine::Vec3& p) { return view.y != 0 ? p.z + (rig.y - p.y) / view.y * view.z : p.z; };
  maxPosZ = groundZ(topEdge);
  minPosZ = groundZ(bottomEdge);
}

// Keeps panning speed independent of game speed: at time scale 2 a frame time of 0.04 becomes
// 0.02. Below 1 a fixed step is used, since dividing is impossible at 0.
float CameraControl::PanStep(float frameTime, float timeScale) {
  if (timeScale == 1) return frameTime;
  if (timeScale < 1) return kFrozenPanStep;
  return frameTime / timeScale;
}

void CameraControl::MoveRig(const engine::Vec3& direction, float amount) {
  transform().Translate(transform().TransformDirection(direction) * amount);
}

void CameraControl::TouchPan(const engine::Quat& yaw) {
  if (engine::Input::touchCount() == 1) {
    const engine::Touch touch = engine::Input::GetTouch(0);
    if (touch.phase == engine::TouchPhase::Moved) {
      const engine::Vec3 position(touch.position.x, touch.position.y, 0);
      // The first moving frame of a drag only records where the finger is, so the view does not jump.
      if (lastTouchPos != kNoTouch) {
        // Screen y becomes ground z, and the negated direction moves the rig against the finger,
        // so the ground appears to follow it.
        const engine::Vec3 d = position - lastTouchPos;
        const engine::Vec3 v(d.x, 0, d.y);
        moveMagnitude = glm::length(v) * 0.1f;
        moveDir = glm::length(v) > 0 ? -glm::normalize(v) : engine::Vec3(0);
      }
      lastTouchPos = position;
      // The magnitude is a tenth of the finger's travel, so only more than 100 pixels in one frame
      // drops the selected tower.
      if (moveMagnitude > 10) UIMainControl::ClearSelectedTower();
    }
  } else {
    lastTouchPos = kNoTouch;
  }
  // Runs without a moving finger too, so the view glides on after release; at a deltaT of 0.02
  // each frame keeps 80% of the magnitude.
  MoveRig(yaw * moveDir, moveMagnitude * panSpeed * deltaT);
  moveMagnitude *= 1 - 10 * deltaT;
}

void CameraControl::TouchZoom() {
  if (engine::Input::touchCount() == 2) {
    const engine::Touch a = engine::Input::GetTouch(0);
    const engine::Touch b = engine::Input::GetTouch(1);
    if (a.phase == engine::TouchPhase::Moved && b.phase == engine::TouchPhase::Moved) {
      // Taking each finger's delta off its position gives last frame's gap. Fingers going from 200
      // to 230 pixels apart yield a speed of 30, which zooms in and then fades below.
      const engine::Vec2 previous = (a.position - a.deltaPosition) - (b.position - b.deltaPosition);
      const engine::Vec2 current = a.position - b.position;
      const float lengths = glm::length(previous) * glm::length(current);
      // Fingers that slide side by side rather than apart or together are not a pinch.
      if (lengths > 0 && std::abs(glm::dot(previous, current) / lengths) > 0.7f)
        touchZoomSpeed = glm::length(current) - glm::length(previous);
    }
  }
  currentZoom += engine::Time::deltaTime() * zoomSpeed * touchZoomSpeed;
  touchZoomSpeed *= 1 - 15 * engine::Time::deltaTime();
}

void CameraControl::KeyPan(const engine::Quat& yaw) {
  const float horizontal = engine::Input::GetAxisRaw("Horizontal");
  const float vertical = engine::Input::GetAxisRaw("Vertical");
  if (horizontal != 0) MoveRig(yaw * engine::Vector::right, panSpeed * deltaT * horizontal);
  if (vertical != 0) MoveRig(yaw * engine::Vector::forward, panSpeed * deltaT * vertical);
}

void CameraControl::EdgePan(const engine::Quat& yaw) {
  const engine::Vec2 mouse = engine::Input::mousePosition();
  const float w = static_cast<float>(mousePanningZoneWidth);
  // With a zone of 10 on a 1920 wide screen, 0 gives -3, 10 gives -1, 1911 gives 1 and 1920 gives
  // 3: the outermost edge pans three times as fast.
  auto factor = [w](float p, float size) {
    if (p <= 0) return -3.0f;
    if (p <= w) return -1.0f;
    if (p >= size) return 3.0f;
    if (p > size - w) return 1.0f;
    return 0.0f;
  };
  const float sideways = factor(mouse.x, static_cast<float>(engine::Screen::width()));
  const float forwards = factor(mouse.y, static_cast<float>(engine::Screen::height()));
  if (sideways != 0) MoveRig(yaw * engine::Vector::right, panSpeed * deltaT * sideways);
  if (forwards != 0) MoveRig(yaw * engine::Vector::forward, panSpeed * deltaT * forwards);
}

void CameraControl::ApplyZoom() {
  // The fitted view already shows the whole playfield: zooming out past it would only show what lies beyond.
  const float farthest = LevelViewFit::instance ? std::min(maxZoomDistance, startDistance_) : maxZoomDistance;
  // The inner min keeps the bounds in order: with a start distance of 5 and a minimum of 8 in a
  // fitted view, both become -5. std::clamp is undefined when the lower bound exceeds the upper.
  currentZoom = std::clamp(currentZoom, -farthest, -std::min(minZoomDistance, farthest));
  // Closes part of the gap per frame, 8% at a frame time of 0.02, so the zoom glides to its
  // target.
  zoomDistance_ = engine::Mathf::Lerp(zoomDistance_, -currentZoom, engine::Time::deltaTime() * 4);
  if (LevelViewFit::instance) return;
  if (engine::Camera* cam = camera()) cam->orthographicSize = zoomDistance_ * aspectFactor_;
}

// The zoom as a share of the starting view: 0.5 when zoomed in to half the distance, never above
// 1, and 1 when there is no rig or no starting distance.
float CameraControl::ZoomFactor() {
  const CameraControl* control = instance.get();
  if (!control || control->startDistance_ <= 0) return 1;
  return std::min(1.0f, control->zoomDistance_ / control->startDistance_);
}

// The answer depends on earlier frames: the flag is set as the first finger lands and lasts until
// no finger is left.
bool CameraControl::DragBlocked(int pointer) {
  if (engine::Input::touchCount() == 0) dragOnInterface_ = false;
  // A drag that began on a button stays the button's, also once the finger slides off it.
  if (engine::Input::touchCount() > 0 && engine::Input::GetTouch(0).phase == engine::TouchPhase::Began)
    dragOnInterface_ = engine::Interface::IsPointerOverElement(pointer);
  if (dragOnInterface_ || engine::Interface::IsPointerOverElement(pointer)) return true;
  return BuildManager::InDragNDrop() || AbilityManager::IsSelectingTarget();
}

void CameraControl::KeepViewOnGround() {
  const LevelViewFit* fit = LevelViewFit::instance.get();
  const engine::GameObject* ground = groundObj.get();
  const engine::Camera* cam = camera();
  if (!fit || !ground || !cam) return;
  const float aspect = cam->aspect();
  const float halfHeight = fit->FittedSize(aspect) * ZoomFactor();
  const float halfWidth = halfHeight * aspect;
  // The ground is a quad laid flat: its x scale spans world x and its y scale world z.
  const engine::Vec3 centre = ground->transform().position();
  const engine::Vec3 scale = ground->transform().lossyScale();
  // The camera draws height as depth, so the ground point in the middle of the view is at z = camera y + z.
  const engine::Vec3 eye = cam->transform().position();
  const engine::Vec2 viewCentre(eye.x, eye.y + eye.z);
  auto hold = [](float at, float middle, float groundHalf, float viewHalf) {
    // A ground half of 20 and a view half of 8 leave 12 either side of the middle. A view larger
    // than the ground is centred on it.
    const float room = groundHalf - viewHalf;
    return room <= 0 ? middle : std::clamp(at, middle - room, middle + room);
  };
  const engine::Vec2 held(hold(viewCentre.x, centre.x, std::abs(scale.x) / 2, halfWidth),
                          hold(viewCentre.y, centre.z, std::abs(scale.y) / 2, halfHeight));
  // The camera is a child of the rig, so shifting the rig by the correction moves the view centre
  // by the same amount.
  transform().Translate(engine::Vec3(held.x - viewCentre.x, 0, held.y - viewCentre.y));
}

void CameraControl::Update() {
  // While a rally range is shown the whole step is skipped, zoom easing and clamping included.
  if (!IndicatorControl::instance || IndicatorControl::instance->ShowRallyRange) return;
  deltaT = PanStep(engine::Time::deltaTime(), engine::Time::timeScale());
  const engine::Quat yaw = engine::Quaternion::Euler(0, transform().eulerAngles().y, 0);

  const int pointer =
      engine::Input::touchCount() > 0 ? engine::Input::GetTouch(0).fingerId : engine::Input::MousePointerId;
  if (!DragBlocked(pointer)) {
    if (enableTouchPan) TouchPan(yaw);
    if (enableTouchZoom) TouchZoom();
  }
  if (enableKeyPanning) KeyPan(yaw);
  if (enableMousePanning) EdgePan(yaw);

  const float wheel = engine::Input::GetAxis("Mouse ScrollWheel");
  if (enableMouseZoom && wheel != 0)
    currentZoom = std::clamp(currentZoom + wheel * zoomSpeed, -maxZoomDistance, -minZoomDistance);
  ApplyZoom();

  engine::Vec3 p = transform().position();
  // The inner max guards against crossed limits, which AdjustScale can produce when the view is
  // taller than the span between the markers; the rig is then held at the minimum.
  p.x = std::clamp(p.x, minPosX, std::max(minPosX, maxPosX));
  p.z = std::clamp(p.z, minPosZ, std::max(minPosZ, maxPosZ));
  transform().SetPosition(p);
  // Comes last, so in a fitted view the ground's edges overrule the position limits.
  KeepViewOnGround();
}

void CameraControl::Disable() {
  if (CameraControl* control = instance.get()) control->SetEnabled(false);
}
void CameraControl::Enable() {
  if (CameraControl* control = instance.get()) control->SetEnabled(true);
}
// The position is taken unclamped; the next full Update brings it back within the limits.
void CameraControl::SetPosition(const engine::Vec3& newPos) {
  if (CameraControl* control = instance.get()) control->transform().SetPosition(newPos);
}

void CameraControl::Reflect(engine::Fields& f) {
  Component::Reflect(f);
  f("panSpeed", panSpeed)("zoomSpeed", zoomSpeed)("rotationSpeed", rotationSpeed);
  f("enableMouseZoom", enableMouseZoom)("enableMousePanning", enableMousePanning)("enableKeyPanning", enableKeyPanning);
  f("mousePanningZoneWidth", mousePanningZoneWidth)("enableTouchPan", enableTouchPan)("enableTouchZoom", enableTouchZoom);
  // AdjustScale overwrites the z pair when there is a camera and both markers are set; the x pair
  // stays as given.
  f("minPosX", minPosX)("maxPosX", maxPosX)("minPosZ", minPosZ)("maxPosZ", maxPosZ);
  f("minZoomDistance", minZoomDistance)("maxZoomDistance", maxZoomDistance);
  f("TopPoint", TopPoint)("BottomPoint", BottomPoint);
  f("groundObj", groundObj);
}

}  // namespace Vantor
