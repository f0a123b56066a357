/*
 * Makes one set of hidden markers at start-up and reuses them for whichever tower or barracks is
 * chosen. Showing a range first clears the previous one, then places, sizes and switches on the
 * circle or cone. The rally marker is driven by two coroutines: one copies the rally point each
 * frame while a flag is set, the other hides the marker after a delay unless a serial number has
 * moved on. The static calls do nothing until Init has registered the control.
 */
#include "game/ui/IndicatorControl.hpp"

#include "engine/core/Fields.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/core/SceneQuery.hpp"
#include "game/paths/PathTD.hpp"
#include "game/towers/Barracks.hpp"
#include "game/ui/PathIndicator.hpp"
#include "game/towers/BuildManager.hpp"
#include "game/towers/UnitTower.hpp"

namespace Vantor {

void IndicatorControl::Init() {
  // Registration comes first because ClearRangeIndicator below reaches the markers through
  // instance.
  instance = this;
  const float g = BuildManager::GetGridSize();
  indicatorSelectedObj = MakeMarker("TileIndicator_Selected", tileSprite, {g, g, g});
  indicatorCursorObj = MakeMarker("TileIndicator_Cursor", tileSprite, {2 * g, 2 * g, 2 * g});
  rangeIndicatorObj = MakeMarker("RangeIndicator", rangeSprite, {1, 1, 1});
  rangeIndicatorConeObj = MakeMarker("RangeIndicatorCone", rangeConeSprite, {1, 1, 1});
  _rallyIndicator = MakeMarker("Rally Indicator", rallySprite, {5, 5, 5});
  ClearRangeIndicator();
  if (pathTrails) MakePathTrails();
}

void IndicatorControl::MakePathTrails() {
  engine::World* world = gameObject()->world();
  if (!world) return;
  // Paths are looked up once, so a path added to the scene after Init gets no trail from here.
  for (PathTD* path : FindAllInScene<PathTD>()) {
    engine::GameObject* trail = world->CreateObject("PathTrail_" + path->gameObject()->name());
    trail->transform().SetParent(&transform(), false);
    trail->AddComponent<PathIndicator>()->path = path;
  }
}

void IndicatorControl::OnDestroy() {
  if (instance.get() == this) instance.reset();
}

void IndicatorControl::Reflect(engine::Fields& f) {
  f("rangeSprite", rangeSprite)("rangeConeSprite", rangeConeSprite)("rallySprite", rallySprite);
  f("tileSprite", tileSprite)("rallyFadeDelay", rallyFadeDelay)("pathTrails", pathTrails);
}

// The marker starts inactive, so nothing is drawn until a show call. Without a world the result is
// null, which SetMarkerShown accepts.
engine::GameObject* IndicatorControl::MakeMarker(const std::string& name, const std::string& sprite,
                                                 const engine::Vec3& scale) {
  engine::World* world = gameObject()->world();
  if (!world) return nullptr;
  engine::GameObject* marker = world->CreateObject(name);
  marker->transform().SetParent(&transform(), false);
  marker->transform().SetLocalScale(scale);
  auto* renderer = marker->AddComponent<engine::SpriteRenderer>();
  renderer->sprite = sprite;
  marker->SetActive(false);
  return marker;
}

void IndicatorControl::SetMarkerShown(const engine::Ref<engine::GameObject>& marker, bool shown) {
  if (engine::GameObject* object = marker.get()) object->SetActive(shown);
}

// Hides the selection tile, circle and cone and forgets the tower. The rally marker itself is left
// to HideRallyLater.
void IndicatorControl::ClearRangeIndicator() {
  IndicatorControl* control = instance.get();
  if (!control) return;
  control->currentTower.reset();
  control->SetMarkerShown(control->indicatorSelectedObj, false);
  for (const auto* marker : {&control->rangeIndicatorObj, &control->rangeIndicatorConeObj}) {
    control->SetMarkerShown(*marker, false);
    // A shown range marker hangs under the tower's centre; taking it back keeps it from staying
    // attached to a tower that may leave the game.
    if (engine::GameObject* object = marker->get()) object->transform().SetParent(&control->transform(), false);
  }
  // Ends the loop of FollowRallyPoint at its next check.
  control->ShowRallyRange = false;
}

void IndicatorControl::ShowTowerRangeIndicator(UnitTower* tower) {
  IndicatorControl* control = instance.get();
  if (!control || !tower) return;
  ClearRangeIndicator();
  // Set after the clearing, which resets this reference; TowerRemoved compares against it.
  control->currentTower = tower;
  const float r = tower->GetProjectileRange();
  const engine::Ref<engine::GameObject>& marker =
      tower->directionalTargeting ? control->rangeIndicatorConeObj : control->rangeIndicatorObj;
  engine::GameObject* object = marker.get();
  if (!object) return;
  engine::GameObject* center = tower->centerPosition.get() ? tower->centerPosition.get() : tower->gameObject();
  object->transform().SetParent(&center->transform(), false);
  // Position and rotation are set in world terms after the change of parent, which replaces
  // whatever offset the marker kept from its last use.
  object->transform().SetPosition(center->transform().position());
  object->transform().SetRotation(center->transform().rotation());
  // The scale is the world size: the centre's own scale must not shrink the marker.
  const engine::Vec3 parentScale = center->transform().lossyScale();
  const float across = 2 * r;
  // Range 4 gives 8 across; under a centre scaled by 2 the local scale is 4, which comes out as 8
  // in the world. No axis of the centre's scale may be zero.
  object->transform().SetLocalScale({across / parentScale.x, across / parentScale.y, across / parentScale.z});
  object->SetActive(true);
  // The cone follows the tower's own rotation and scan angle, so this replaces the centre's
  // rotation set above.
  if (tower->directionalTargeting) TowerScanAngleChanged(tower);
}

void IndicatorControl::TowerScanAngleChanged(UnitTower* tower) {
  IndicatorControl* control = instance.get();
  engine::GameObject* cone = control ? control->rangeIndicatorConeObj.get() : nullptr;
  if (!cone || !tower) return;
  // The angle is a turn about the y axis: an upright tower facing 90 degrees with a scan angle of
  // 30 points the cone at 120.
  const engine::Quat turn = engine::Quaternion::Euler({0, tower->dirScanAngle, 0});
  cone->transform().SetRotation(tower->transform().rotation() * turn);
}

void IndicatorControl::TowerRemoved(UnitTower* tower) {
  IndicatorControl* control = instance.get();
  // Removing a tower that is not the one shown must leave the other tower's range in place.
  if (control && tower && control->currentTower.get() == tower) ClearRangeIndicator();
}

void IndicatorControl::ShowTowerRallyRangeIndicator(Barracks* barrack) {
  IndicatorControl* control = instance.get();
  if (!control || !barrack) return;
  ClearRangeIndicator();
  // Must be set after the clearing, which resets it, and before the coroutine starts, whose loop
  // would otherwise end at once.
  control->ShowRallyRange = true;
  control->_currentBarracks = barrack;
  // Makes any pending HideRallyLater out of date, so an earlier hide cannot switch off the marker
  // shown now.
  ++control->rallySerial_;
  control->SetMarkerShown(control->_rallyIndicator, true);
  control->StartCoroutine(control->FollowRallyPoint());
  if (engine::GameObject* circle = control->rangeIndicatorObj.get()) {
    const engine::GameObject* center = barrack->CenterPosition.get();
    circle->transform().SetPosition(center ? center->transform().position() : barrack->transform().position());
    // The circle is back under the control after the clearing, so the diameter goes in undivided:
    // radius 3 gives 6, which is the world size while the control itself is unscaled.
    const float across = 2 * barrack->_unitRallyRadius;
    circle->transform().SetLocalScale({across, across, across});
    circle->SetActive(true);
  }
}

engine::Routine IndicatorControl::FollowRallyPoint() {
  while (ShowRallyRange) {
    // Both references are looked up anew each frame; if either is gone the frame is skipped, but
    // the loop runs on until the flag drops.
    engine::GameObject* marker = _rallyIndicator.get();
    const Barracks* barracks = _currentBarracks.get();
    if (marker && barracks) marker->transform().SetPosition(barracks->RallyEndPoint);
    co_await engine::NextFrame{};
  }
}

// The circle goes at once, while the rally marker stays at its last point until the delay has
// passed.
void IndicatorControl::HideTowerRallyRangeIndicator() {
  IndicatorControl* control = instance.get();
  if (!control) return;
  control->_currentBarracks.reset();
  control->ShowRallyRange = false;
  control->SetMarkerShown(control->rangeIndicatorObj, false);
  // If showing made the serial 1, hiding makes it 2 and passes 2 on. Showing again within the
  // delay makes it 3, so the waiting coroutine finds 2 against 3 and leaves the marker alone.
  control->StartCoroutine(control->HideRallyLater(++control->rallySerial_));
}

engine::Routine IndicatorControl::HideRallyLater(int serial) {
  co_await engine::WaitForSeconds{rallyFadeDelay};
  // Setting began again meanwhile.
  if (serial == rallySerial_) SetMarkerShown(_rallyIndicator, false);
}

void IndicatorControl::SetBuildTileIndicator(const BuildInfo& buildInfo) {
  IndicatorControl* control = instance.get();
  engine::GameObject* tile = control ? control->indicatorSelectedObj.get() : nullptr;
  if (!tile) return;
  if (buildInfo.status == _TileStatus::NoPlatform) {
    tile->SetActive(false);
    return;
  }
  // Moves and tints the tile, green when available and red for any other status, without switching
  // it on.
  tile->transform().SetPosition(buildInfo.position);
  if (auto* renderer = tile->GetComponent<engine::SpriteRenderer>())
    renderer->color = buildInfo.status == _TileStatus::Available ? engine::Color{0, 1, 0, 0.6f}
                                                                 : engine::Color{1, 0, 0, 0.6f};
}

void IndicatorControl::ClearBuildTileIndicator() {
  if (IndicatorControl* control = instance.get()) control->SetMarkerShown(control->indicatorSelectedObj, false);
}
// Does nothing with the position, so the cursor marker stays hidden as MakeMarker left it.
void IndicatorControl::SetIndicatorCursor(const engine::Vec3&, const engine::Quat&) {}
void IndicatorControl::ClearIndicatorCursor() {
  if (IndicatorControl* control = instance.get()) control->SetMarkerShown(control->indicatorCursorObj, false);
}
// The start and the end of a drag are treated alike: both hide the cursor marker.
void IndicatorControl::SetDragNDropPhase(bool) { ClearIndicatorCursor(); }

}  // namespace Vantor
