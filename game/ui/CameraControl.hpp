#pragma once
// The level camera. It sits on a rig whose child is the main camera: a one-finger drag, the arrow keys and the
// screen edges pan the rig (a drag glides on after the finger lifts, also while the game is paused), a pinch and
// the mouse wheel zoom, and the rig stays inside limits of which the z ones come from two markers of the map.
// The view is orthographic, so zooming sets the camera's orthographic size: the zoom "distance" is the size the
// camera would show on a 4:3 screen, and the screen's aspect scales it the same way at every zoom. In a level with
// a LevelViewFit the fit owns the size: the zoom then only narrows the fitted view (never widens it) and the rig is
// held so that the view stays on the ground, whatever the screen's aspect.
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace Vantor {

class CameraControl : public engine::Component {
  ENGINE_COMPONENT(CameraControl)
  static inline engine::Ref<CameraControl> instance;
  /// The 9999 triple of lastTouchPos: no drag in progress.
  static constexpr engine::Vec3 kNoTouch{9999, 9999, 9999};
  /// The pan step while the time scale is below 1 (paused included).
  static constexpr float kFrozenPanStep = 0.015f;
  /// The aspect the authored zoom is meant for (4:3).
  static constexpr float kAuthoredAspect = 1.3333334f;

  float panSpeed = 5;
  float zoomSpeed = 5;
  float rotationSpeed = 1;
  bool enableMouseZoom = true;
  bool enableMousePanning = false;
  bool enableKeyPanning = true;
  int mousePanningZoneWidth = 10;
  bool enableTouchPan = true;
  bool enableTouchZoom = true;
  float minPosX = -10, maxPosX = 10;
  float minPosZ = -10, maxPosZ = 10;
  /// Zoom limits as orthographic sizes on a 4:3 screen.
  float minZoomDistance = 8;
  float maxZoomDistance = 30;
  /// Markers of the map's top and bottom edge; the z limits are set from them at start.
  engine::Ref<engine::GameObject> TopPoint;
  engine::Ref<engine::GameObject> BottomPoint;
  /// The ground quad the view must stay on when the level fits its view; none: the position limits above hold.
  engine::Ref<engine::GameObject> groundObj;

  engine::Vec3 lastTouchPos = kNoTouch;
  engine::Vec3 moveDir{0, 0, 0};
  float moveMagnitude = 0;
  float touchZoomSpeed = 0;
  /// The pan step of this frame.
  float deltaT = 0;
  /// Target zoom: minus the 4:3 orthographic size.
  float currentZoom = -5;

  /// Registers as instance and takes the camera below it, or else adopts the main camera as its child.
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void Reflect(engine::Fields& f) override;

  /// Scales the camera's size to the screen's aspect (a 4:3 screen keeps it) and sets the z limits from the markers.
  void AdjustScale();
  /// The size factor of the screen's aspect: 1.3333334 / (width / height).
  static float AspectFactor(float width, float height);
  /// The camera's current zoom as a 4:3 orthographic size.
  float zoomDistance() const { return zoomDistance_; }
  /// How much the level camera narrows the fitted view: its zoom over the size it started at; 1 without one.
  static float ZoomFactor();

  static void Disable();
  static void Enable();
  static void SetPosition(const engine::Vec3& newPos);

 private:
  static float PanStep(float frameTime, float timeScale);
  void TouchPan(const engine::Quat& yaw);
  void TouchZoom();
  void KeyPan(const engine::Quat& yaw);
  void EdgePan(const engine::Quat& yaw);
  void MoveRig(const engine::Vec3& direction, float amount);
  void ApplyZoom();
  /// Whether drags must not pan or zoom this frame: a build drag, an ability's target or a rally point is chosen,
  /// or the current drag began on an interface element.
  bool DragBlocked(int pointer);
  /// Moves the rig so that the fitted, zoomed view shows no area beyond the ground.
  void KeepViewOnGround();
  engine::Camera* camera() const;

  engine::Ref<engine::Camera> cam_;
  float aspectFactor_ = 1;
  float zoomDistance_ = 5;
  float startDistance_ = 5;
  bool dragOnInterface_ = false;
};

}  // namespace Vantor
