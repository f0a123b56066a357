/*
 * Keeps a set of defender slots filled and moves the point they guard. Init and AddUnit create the
 * slots as parallel lists sharing one index; Update watches each slot, and SpawnSlot takes a creep
 * from the pool, binds it to the slot and sends it off through SetRallyPoint. In rally mode a
 * coroutine follows the mouse, tests each spot with RallyCandidate, and on release issues a player
 * command or, when no command fits, calls SetRallyPoint itself. The path made in Awake ties these
 * together: SetRallyPoint moves its waypoints and SpawnSlot reads the last one to place
 * replacements.
 */
#include "game/towers/Barracks.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/Fields.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/render/Camera.hpp"
#include "game/abilities/Hero_Manager.hpp"
#include "game/core/ObjectPoolManager.hpp"
#include "game/core/PlayerCommands.hpp"
#include "game/core/Vantor.hpp"
#include "game/creeps/UnitCreep.hpp"
#include "game/paths/PathTD.hpp"
#include "game/paths/Path_Manager.hpp"
#include "game/towers/UnitTower.hpp"
#include "game/units/Unit.hpp"

namespace {

constexpr int kDefendersInReserve = 1;

// The attacker-path point nearest `point`; (0,0,0) without attacker paths.
engine::Vec3 ClosestAttackerPathPoint(const engine::Vec3& point, engine::Vec3& lineVector) {
  // Cleared first so that callers get a zero direction, which SlotOffset accepts, when there is no
  // path manager.
  lineVector = engine::Vec3(0, 0, 0);
  const Vantor::Path_Manager* paths = Vantor::Path_Manager::Instance.get();
  return paths ? paths->GetClosestPointOnPath(point, lineVector) : engine::Vec3(0, 0, 0);
}

// The command that names this barracks: a tower's, or the hero's; none for a barracks of neither.
std::optional<Vantor::PlayerCommand> RallyCommand(const Barracks& barracks, const engine::Vec3& pointed) {
  if (const auto* tower = barracks.GetComponent<Vantor::UnitTower>())
    return Vantor::PlayerCommand::SetRallyPoint(tower->instanceID, pointed);
  // The hero is named through the first slot's creep, so while that slot is empty there is no hero
  // command.
  const Hero_Manager* heroes = Hero_Manager::Instance.get();
  if (heroes && heroes->_heroBarracks.get() == &barracks && !barracks._units.empty())
    if (const Vantor::UnitCreep* hero = barracks._units.front().get())
      return Vantor::PlayerCommand::SetHeroRallyPoint(hero->instanceID, pointed);
  return std::nullopt;
}

}  // namespace

void Barracks::Awake() {
  engine::Vec3 lineVector;
  engine::Vec3 onPath = ClosestAttackerPathPoint(transform().position(), lineVector);

  engine::GameObject* pathObject = world()->CreateObject("TowerPathObject");
  pathObject->SetParent(gameObject(), false);
  pathObject->transform().SetPosition(transform().position());
  std::vector<engine::Ref<engine::GameObject>> waypoints;
  for (int i = 1; i <= 2; ++i) {
    engine::GameObject* waypoint = world()->CreateObject("WayPoint" + std::to_string(i));
    waypoint->SetParent(pathObject, false);
    waypoint->transform().SetPosition(i == 1 ? transform().position() : onPath);
    waypoints.emplace_back(waypoint);
  }
  auto* own = pathObject->AddComponent<Vantor::PathTD>();
  own->dynamicOffset = 0;  // each defender stands at its own slot offset instead
  // Waypoint 0 starts at the barracks and waypoint 1 on the attacker path; the first SetRallyPoint
  // moves both to the same spot.
  own->SetPath(waypoints, true);
  path = own;
  RallyEndPoint = RallyStartPoint = onPath;
  RallyDirectionNormal = lineVector;
}

// Clearing the handles with the timers at 0 lets the next active Update try to refill every slot
// at once. A stale handle found by Update would start the full respawn delay instead.
void Barracks::OnEnable() {
  for (size_t i = 0; i < _units.size(); ++i) {
    _units[i].reset();
    _unitDeathTimers[i] = 0;
  }
}

void Barracks::OnDisable() { RemoveFromGame(); }

// Slots are appended, not replaced, so a second call adds to those already there while overwriting
// the radii and the marker scale.
void Barracks::Init(engine::Ref<Vantor::Unit> unitTemplate, int unitCount, float unitRespawnLength,
                    float unitRallyRadius, float unitOffSetRadius, engine::Ref<engine::GameObject> rallyIndicator,
                    float rallyIndicatorScale) {
  if (!CenterPosition) CenterPosition = gameObject();
  _unitRallyRadius = unitRallyRadius;
  _unitOffsetRadius = unitOffSetRadius;
  _rallyIndicatorScale = rallyIndicatorScale;
  if (const engine::GameObject* marker = rallyIndicator.get()) {
    engine::GameObject* copy = world()->Instantiate(*marker);
    copy->SetActive(false);
    copy->transform().SetLocalScale(engine::Vec3(rallyIndicatorScale, rallyIndicatorScale, rallyIndicatorScale));
    _rallyIndicator = copy;
  }
  AddUnit(std::move(unitTemplate), unitCount, unitRespawnLength);
}

// Can be called again later to add another kind; each slot keeps its own template and respawn
// delay.
void Barracks::AddUnit(engine::Ref<Vantor::Unit> unitTemplate, int unitCount, float unitRespawnLength) {
  if (unitCount <= 0) return;
  if (!unitTemplate) {
    engine::Log::Error("Barracks on {}: {} defender slot(s) name no template and are skipped", gameObject()->name(),
                       unitCount);
    return;
  }
  // The slots' copies come from a pool made with the slots, not on the first spawn.
  if (const auto* creepKind = unitTemplate->gameObject()->GetComponent<Vantor::UnitCreep>())
    Vantor::ObjectPoolManager::New(creepKind->gameObject(), kDefendersInReserve);
  // The count must grow in step with the lists, as the loops over slots index them up to it. It
  // also sets the spacing of the ring: going from 2 slots to 3 moves slot 1 from 180 to 120
  // degrees past slot 0, which a standing defender takes up at its next SetRallyPoint.
  _unitCount += unitCount;
  for (int i = 0; i < unitCount; ++i) {
    _unitTemplates.push_back(unitTemplate);
    _units.emplace_back();
    // A timer of 0 makes the new slot due at the first active Update, without a respawn delay.
    _unitDeathTimers.push_back(0);
    _unitRespawnLengths.push_back(unitRespawnLength);
    reportedMissing_.push_back(false);
  }
}

void Barracks::Update() {
  if (!IsActive) return;
  for (int i = 0; i < _unitCount; ++i) {
    const size_t slot = static_cast<size_t>(i);
    // The handle and the pointer are tested separately: a handle that is set but yields no creep
    // means a fallen defender, while an unset handle is a slot already waiting.
    Vantor::UnitCreep* unit = _units[slot].get();
    // A defender back in the pool (taken for another use) has fallen as surely as a destroyed one.
    if (_units[slot] && (!unit || unit->IsDestroyed() || unit->_parentBarracks.get() != this)) {
      // Dropping the handle makes the fall count once; otherwise the timer would be set anew on
      // every frame and never run out.
      _units[slot].reset();
      _unitDeathTimers[slot] = _unitRespawnLengths[slot];
      // Falls through to the timer below in the same frame, so a respawn length of 0 refills the
      // slot at once.
      unit = nullptr;
    }
    if (unit) {
      // A defender that arrives in one step stops before its walk can see it arrive: it would stay marching (and
      // never fight) for good.
      if (unit->moving && unit->GetDistanceFromPathEnd() < 0.1f) unit->StopMoving();
      continue;
    }
    // The frame that uses up the timer does not spawn yet: 0.01 left and a step of 0.02 give
    // -0.01, and the next Update refills the slot.
    if (_unitDeathTimers[slot] > 0) {
      _unitDeathTimers[slot] -= engine::Time::deltaTime();
      continue;
    }
    SpawnSlot(i);
  }
}

// Leaves the slot empty on failure; with its timer run out, Update then tries again on each frame.
void Barracks::SpawnSlot(int slot) {
  const size_t index = static_cast<size_t>(slot);
  const Vantor::Unit* kind = _unitTemplates[index].get();
  const Vantor::UnitCreep* creepKind = kind ? kind->gameObject()->GetComponent<Vantor::UnitCreep>() : nullptr;
  if (!creepKind) {
    // Because of those repeated tries, the flag holds the error to one entry per slot.
    if (!reportedMissing_[index]) {
      reportedMissing_[index] = true;
      engine::Log::Error("Barracks on {}: the template of defender slot {} is missing or not a creep; skipped",
                         gameObject()->name(), slot);
    }
    return;
  }
  Vantor::PathTD* own = path.get();
  // The last waypoint is the current rally point, so replacements appear where the group stands.
  // Without rallying, waypoint 0 is used, which begins at the barracks itself.
  const int waypoint = canRally && own ? own->GetPathWPCount() - 1 : 0;
  const engine::Vec3 from = own ? own->GetWaypointPosition(waypoint) : transform().position();
  engine::Vec3 lineVector;
  // Looked up again mainly for the path direction, which the slot's offset needs.
  const engine::Vec3 position = ClosestAttackerPathPoint(from, lineVector);

  engine::GameObject* object = Vantor::ObjectPoolManager::Spawn(
      creepKind->gameObject(), position, engine::Quaternion::Euler(0, 90, 0), -1, kDefendersInReserve);
  auto* unit = object ? object->GetComponent<Vantor::UnitCreep>() : nullptr;
  if (!unit) return;
  unit->Init(own, 0, 0, nullptr);
  // Update takes a defender whose _parentBarracks is another barracks for a fallen one, so the
  // creep has to be bound to this one before the next frame.
  unit->SetBarrack(this);
  // Stored before SetRallyPoint, which finds the defender through this list; the other way round,
  // the new creep would get no offset and not be told to walk.
  _units[index] = unit;
  SetRallyPoint(position, lineVector, slot);
}

// Spreads the slots evenly round the ring, with slot 0 a quarter turn from the path direction.
// With a zero direction, radius 2 and two slots, the base angle is 90 degrees: slot 0 gets (2, 0,
// 0) and slot 1, at 270 degrees, gets (-2, 0, 0).
engine::Vec3 Barracks::SlotOffset(int slot, const engine::Vec3& lineVector) const {
  const engine::Vec3 direction = engine::Vector::Normalized(lineVector);
  // A zero direction (no attacker path) turns the ring as if the path ran along the forward axis.
  const float a = direction == engine::Vector::zero ? 0 : engine::Vector::Angle(engine::Vector::forward, direction);
  // The angle to the forward axis does not tell left from right, so the sign of x supplies the
  // side.
  const float s = lineVector.x < 0 ? -1.0f : 1.0f;
  const float base = s * (a + 90) * engine::Mathf::Deg2Rad;
  // At least 1, so that a barracks without slots does not divide by 0.
  const float count = static_cast<float>(std::max(_unitCount, 1));
  const float theta = base + static_cast<float>(slot) / count * engine::Mathf::PI * 2;
  return engine::Vec3(std::sin(theta) * _unitOffsetRadius, 0, std::cos(theta) * _unitOffsetRadius);
}

// Takes the point as given: the rally radius is checked in RallyCandidate, not here. The waypoints
// move even when only one slot's defender is sent.
void Barracks::SetRallyPoint(const engine::Vec3& newRallyPoint, const engine::Vec3& perpindicularVector,
                             int defenderIndex) {
  RallyStartPoint = RallyEndPoint = newRallyPoint;
  RallyDirectionNormal = perpindicularVector;
  if (Vantor::PathTD* own = path.get())
    for (const auto& waypoint : own->wpList)
      if (engine::GameObject* point = waypoint.get()) point->transform().SetPosition(newRallyPoint);
  // The tower panel leaves its rally mode here once it exists.

  for (int k = 0; k < _unitCount; ++k) {
    if (defenderIndex != -1 && k != defenderIndex) continue;
    Vantor::UnitCreep* unit = _units[static_cast<size_t>(k)].get();
    if (!unit || unit->IsDestroyed()) continue;
    // Set before the walk starts, so the defender sets out with its own place on the ring rather
    // than the shared point.
    unit->SetOffset(SlotOffset(k, perpindicularVector));
    unit->StartMoving();
  }
}

engine::Vec3 Barracks::CentrePoint() const {
  const engine::GameObject* centre = CenterPosition.get();
  return centre ? centre->transform().position() : transform().position();
}

// With the centre at the origin and a radius of 5, pointing at (12, 0, 0) is pulled in to (5, 0,
// 0). If the nearest path point is (4, 0, 0), it is accepted; if it is (6, 0, 2), about 6.3 away,
// it is refused.
bool Barracks::RallyCandidate(const engine::Vec3& pointed, engine::Vec3& rallyPoint, engine::Vec3& lineVector) const {
  const engine::Vec3 c = CentrePoint();
  const float reach = std::min(_unitRallyRadius, engine::Vector::Distance(pointed, c));
  const engine::Vec3 pulled = c + engine::Vector::Normalized(pointed - c) * reach;
  const engine::Vec3 onPath = ClosestAttackerPathPoint(pulled, lineVector);
  // The pulled-in spot is within reach, but the path point nearest to it need not be. On refusal
  // rallyPoint is untouched while lineVector has already been written, so callers should pass a
  // scratch variable for it.
  if (engine::Vector::Distance(onPath, c) > _unitRallyRadius) return false;
  rallyPoint = onPath;
  return true;
}

void Barracks::BeginSettingRallyPoint() {
  if (settingRallyPoint || !canRally) return;
  // Raised before the coroutine starts, so a second call cannot start another one alongside it.
  settingRallyPoint = true;
  // The indicators show the rally range here once they exist.
  StartCoroutine(RallyRoutine());
}

engine::Routine Barracks::RallyRoutine() {
  // Waits a frame so that a button release in the frame that opened the mode is not taken as the
  // confirmation.
  co_await engine::NextFrame{};
  // A mask with one bit set, so the ray tests the terrain layer alone; layer 8, for example, would
  // give 256.
  const uint32_t terrain = 1u << Vantor::Vantor::GetLayerTerrain();
  RallyEndPoint = UnitAveragePosition();
  engine::Vec3 lineVector = RallyDirectionNormal;
  // Clearing settingRallyPoint from elsewhere ends the loop at its next turn without placing
  // anything.
  while (settingRallyPoint) {
    RallyStartPoint = UnitAveragePosition();
    engine::Physics::RaycastHit hit;
    engine::Camera* camera = engine::Camera::main();
    if (camera && engine::Physics::Raycast(camera->ScreenPointToRay(engine::Input::mousePosition()), hit,
                                           engine::Mathf::Infinity, terrain)) {
      engine::Vec3 candidate;
      engine::Vec3 candidateLine;
      // A spot out of reach keeps the last good candidate, so a release there confirms that one,
      // or the defenders' average position if there has been none.
      if (RallyCandidate(hit.point, candidate, candidateLine)) {
        RallyEndPoint = candidate;
        lineVector = candidateLine;
      }
      // Checked only when the ray hits terrain; a release anywhere else leaves the mode running.
      if (engine::Input::GetMouseButtonUp(0)) {
        // The rally point is the player's action and goes through the command layer like every other.
        if (const std::optional<Vantor::PlayerCommand> command = RallyCommand(*this, RallyEndPoint))
          Vantor::PlayerCommands::Execute(*command);
        else
          SetRallyPoint(RallyEndPoint, lineVector, -1);
        if (engine::GameObject* marker = _rallyIndicator.get()) marker->SetActive(false);
        settingRallyPoint = false;
        UnselectUnits();
        co_return;
      }
    }
    co_await engine::NextFrame{};
  }
}

engine::Vec3 Barracks::UnitAveragePosition() const {
  engine::Vec3 sum(0, 0, 0);
  int count = 0;
  for (const auto& slot : _units)
    if (const Vantor::UnitCreep* unit = slot.get()) {
      sum += unit->transform().position();
      ++count;
    }
  // The check avoids dividing by 0 when no defender is present; defenders at x = 2 and x = 4 give
  // x = 3.
  return count > 0 ? sum / static_cast<float>(count) : sum;
}

void Barracks::UnselectUnits() {
  for (const auto& slot : _units)
    if (Vantor::UnitCreep* unit = slot.get()) unit->UnSelect();
}

void Barracks::RemoveFromGame() {
  // OnDisable can also run while a level is torn down, when the pool may already be gone.
  if (!Vantor::ObjectPoolManager::instance) return;
  // Inactive defenders are passed over, so one that is already switched off is not handed back
  // again.
  for (const auto& slot : _units)
    if (Vantor::UnitCreep* unit = slot.get())
      if (unit->gameObject()->activeSelf()) Vantor::ObjectPoolManager::Unspawn(unit->gameObject());
}

void Barracks::Reflect(engine::Fields& f) {
  Component::Reflect(f);
  // The slot lists are made by Init and AddUnit, never authored: they must stay parallel.
  f("CenterPosition", CenterPosition)("_unitRallyRadius", _unitRallyRadius)(
      "_unitOffsetRadius", _unitOffsetRadius)("RallyEndPoint", RallyEndPoint)(
      "RallyDirectionNormal", RallyDirectionNormal)("_rallyIndicatorScale", _rallyIndicatorScale)(
      "IsActive", IsActive)("canRally", canRally)("ShowRallyRange", ShowRallyRange);
}
