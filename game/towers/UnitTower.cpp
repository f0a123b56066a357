/*
 * Runs a tower's life from placement to removal. InitTower prepares a fresh clone and starts its
 * combat routines, and the Building coroutine then handles construction, upgrades and sales,
 * ending either in an active tower or in a refund and removal. Upgrade first steps through the
 * tower's own stats and then replaces the object with a next-level tower that inherits its
 * identifier, platform and value. Samples skip InitTower and serve for prices, previews and the
 * drag routine, which sends its drop through PlayerCommands.
 */
#include "game/ui/Disable_Towers.hpp"
#include "game/towers/UnitTower.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Fields.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Interface.hpp"
#include "engine/render/Renderer.hpp"
#include "game/abilities/PerkManager.hpp"
#include "game/core/GameControl.hpp"
#include "game/core/PlayerCommands.hpp"
#include "game/core/ObjectPoolManager.hpp"
#include "game/core/ResourceManager.hpp"
#include "game/core/Vantor.hpp"
#include "game/meta/PlayerPrefUtil.hpp"
#include "game/paths/PlatformTD.hpp"
#include "game/abilities/Unit_Ability.hpp"
#include "game/towers/Barracks.hpp"
#include "game/towers/BuildManager.hpp"
#include "game/units/AnimatedDefender.hpp"

namespace Vantor {

namespace {
constexpr int kEffectsPooled = 2;
// Number of target priorities that IterateTargetPriority cycles through, values 0 to 4.
constexpr int kPriorityCount = 5;
// Keeps an unused sample far above the level.
const engine::Vec3 kSampleParking{0, 99999, 0};
}  // namespace

// Runs for templates' clones before InitTower and puts the authored lists into a usable state.
void UnitTower::Awake() {
  isTower = true;
  gameObject()->SetLayer(Vantor::GetLayerTower());
  Unit::Awake();
  // Removing empty entries moves later ones up: a list of {none, B} becomes {B}, so B is then
  // upgrade path 0.
  std::erase_if(nextLevelTowerList, [](const engine::Ref<UnitTower>& next) { return !next; });
  // Guarantees one stat entry, so the last stat index computed elsewhere is at least 0.
  if (stats.empty()) stats.emplace_back();
}

void UnitTower::Update() {
  // The base update goes first, so the shooters turn according to the state it leaves.
  Unit::Update();
  TurnShootersToTarget();
}

// The field type is stored under the name towerType; the text keys, not the C++ names, tie
// authored data to the fields. Negative respawn times and unit counts are outside the declared
// ranges.
void UnitTower::Reflect(engine::Fields& f) {
  Unit::Reflect(f);
  f("nameMaori", nameMaori)("despMaori", despMaori)("towerType", type)("targetMode", targetMode)("disableInBuildManager", disableInBuildManager)("canBeSold", canBeSold)(
      "FPSWeaponID", FPSWeaponID)("nextLevelTowerList", nextLevelTowerList)("prevLevelTower", prevLevelTower)(
      "value", value)("hideWhenBuilding", hideWhenBuilding)("buildingEffect", buildingEffect)(
      "destroyBuildingEffect", destroyBuildingEffect)("destroyBuildingDuration", destroyBuildingDuration)(
      "builtEffect", builtEffect)("destroyBuiltEffect", destroyBuiltEffect)(
      "destroyBuiltDuration", destroyBuiltDuration)("construction", construction)(
      "centerPosition", centerPosition)("RallyIndicator", RallyIndicator)("ReticleScale", ReticleScale)(
      "unitTemplate", unitTemplate)("defenderRespawnTime", defenderRespawnTime, engine::Range::NonNegative())(
      "defenderCount", defenderCount, engine::Range::NonNegative())(
      "defenderOffsetRadius", defenderOffsetRadius)("defenderRallyRadius", defenderRallyRadius)(
      "secondUnit", secondUnit)("secondUnitTimer", secondUnitTimer, engine::Range::NonNegative())(
      "secondUnitCount", secondUnitCount, engine::Range::NonNegative())(
      "occupiedPlatform", occupiedPlatform)("occupiedNode", occupiedNode)("buildProgress", buildProgress)(
      "isSampleTower", isSampleTower)("srcTower", srcTower)("level", level)("UpgradeLevel", UpgradeLevel);
}

// Gives a price list one entry per resource type, padding with zeros or cutting the tail. With two
// types, {50} becomes {50, 0} and {50, 0, 10} becomes {50, 0}.
void UnitTower::FitToResourceCount(std::vector<int>& list) {
  list.resize(static_cast<size_t>(ResourceManager::GetResourceCount()), 0);
}

// Putting a tower into play.

void UnitTower::InitTower(int ID) {
  // Base initialisation comes first; the abilities and routines started below build on it.
  Init();

  // Each tower gets a barracks, even one without units, so the rally and removal code needs no
  // special case by tower type.
  Barracks* controller = gameObject()->AddComponent<Barracks>();
  controller->CenterPosition = centerPosition;
  // Most towers field nobody: their barracks gets no slots rather than slots without a template.
  controller->Init(unitTemplate, unitTemplate ? defenderCount : 0, defenderRespawnTime, defenderRallyRadius,
                   defenderOffsetRadius, RallyIndicator, ReticleScale);
  if (secondUnit) controller->AddUnit(secondUnit, secondUnitCount, secondUnitTimer);
  _unitController = controller;

  instanceID = ID;
  // The value begins as the cost of the current stat, before perk reductions, and grows with each
  // upgrade; the sale refund is computed from it.
  value = CurrentStat().cost;
  FitToResourceCount(value);
  // Marks the slow and dot effects of all stats with the tower's identifier. A next-level tower is
  // initialised with the same identifier, so its effects carry the same mark as its predecessor's.
  for (UnitStat& stat : stats) {
    stat.slow.effectID = ID;
    stat.dot.effectID = ID;
    FitToResourceCount(stat.rscGain);
    FitToResourceCount(stat.cost);
    stat.meleeTargetingRange = 0;  // towers never fight in melee
  }
  // The tower's own special abilities of its level. The Continuous ones started with Init, and a tower never
  // strikes, so an attack-replacing one would only leave an idle instance behind.
  for (const engine::Ref<Unit_Ability>& entry : GetBaseStats().unitAbilities) {
    // An entry without a usable ability gives nullptr and is skipped.
    const Unit_Ability* ability = AbilityOf(entry);
    // The level must match exactly: an ability for stat 1 does not start on a tower initialised at
    // stat 0.
    if (ability && ability->EffectTiming != Unit_Ability::Timing::Continuous &&
        ability->EffectTiming != Unit_Ability::Timing::AttackReplacement &&
        ability->minimumStatLevel == currentActiveStat)
      StartCoroutine(AOEAbilityRoutine(ability->EffectCoolDown, ability->gameObject()));
  }

  // The mask is set before the routines that search with it start. Types other than Turret and AOE
  // start no attack routine here.
  if (type == _TowerType::Turret) {
    SetupTargetLayerMask();
    StartCoroutine(ScanForTargetRoutine());
    StartCoroutine(TurretRoutine());
  } else if (type == _TowerType::AOE) {
    SetupTargetLayerMask();
    StartCoroutine(AOETowerRoutine());
  }
}

void UnitTower::SetPlatform(PlatformTD* platform, int node) {
  occupiedPlatform = platform;
  occupiedNode = node;
}

// Builds the mask of layers to search from targetMode. If ground creeps were on layer 8 and flying
// ones on 9, Hybrid would give 256 | 512 = 768.
void UnitTower::SetupTargetLayerMask() {
  const uint32_t ground = 1u << Vantor::GetLayerCreep();
  const uint32_t air = 1u << Vantor::GetLayerCreepF();
  switch (targetMode) {
    case _TargetMode::Hybrid: maskTarget = ground | air; break;
    case _TargetMode::Air: maskTarget = air; break;
    case _TargetMode::Ground: maskTarget = ground; break;
  }
}

// Decides whether GetDespStats lists combat figures; a Mine counts although InitTower starts no
// attack routine for it.
bool UnitTower::DealDamage() const {
  return type == _TowerType::Turret || type == _TowerType::AOE || type == _TowerType::Mine;
}

// Construction and deconstruction.

void UnitTower::Build(bool isUpgrade) { StartBuilding(isUpgrade, CurrentStat().buildDuration, false); }

// Deconstruction is the construction routine run in reverse, and the refund is paid when it ends,
// not here. This does not look at canBeSold; Sell does.
void UnitTower::UnBuild() { StartBuilding(false, CurrentStat().unBuildDuration, true); }

// A tower that cannot be sold ignores the call without a message.
void UnitTower::Sell() {
  if (canBeSold) UnBuild();
}

void UnitTower::StartBuilding(bool isUpgrade, float duration, bool reverse) {
  // Two constructions at once would both finish and pay; the later one replaces the earlier.
  if (world() && world()->scheduler().IsRunning(buildingRoutine_)) StopCoroutine(buildingRoutine_);
  // The handle is kept so that the next call can find and stop a routine still running.
  buildingRoutine_ = StartCoroutine(Building(isUpgrade, duration, reverse));
}

// Outside construction this reports 0, although the routine leaves buildProgress at 1 when it
// finishes.
float UnitTower::GetBuildProgress() const { return IsInConstruction() ? buildProgress : 0; }

void UnitTower::SetRenderersVisible(bool visible) {
  for (engine::Renderer* renderer : gameObject()->GetComponentsInChildren<engine::Renderer>(true))
    renderer->SetEnabled(visible);
}

// One routine serves three cases: a new build, an upgrade (isUpgrade) and a sale (reverse). It
// announces the start, waits two frames around the animation call, runs the timer and then either
// puts the tower into service or refunds and removes it.
engine::Routine UnitTower::Building(bool isUpgrade, float duration, bool reverse) {
  construction = reverse ? _Construction::Deconstructing : _Construction::Constructing;
  float builtTime = 0;
  buildProgress = 0;
  // After a sale the renderers are not switched back on, since the tower is about to leave the
  // game.
  if (hideWhenBuilding) SetRenderersVisible(false);

  if (isUpgrade) {
    Vantor::OnTowerUpgrading(this);
    PlayAudioUpgrade();
  } else {
    Vantor::OnTowerConstructing(this);  // a sale too
    if (!reverse) PlayAudioBuild();
  }
  // A duration of -1 is passed when the effect is not to be removed after a set time.
  if (const engine::GameObject* effect = buildingEffect.get())
    ObjectPoolManager::Spawn(effect, transform().position(), transform().rotation(),
                             destroyBuildingEffect ? destroyBuildingDuration : -1, kEffectsPooled);

  co_await engine::NextFrame{};
  if (reverse)
    PlayAnimDesconstruct();
  else
    PlayAnimConstruct();
  co_await engine::NextFrame{};

  while (true) {
    builtTime += engine::Time::deltaTime();
    // Progress rises while building and falls during a sale. With a duration of 2 and 0.5 s
    // elapsed, it is 0.25 when building and 0.75 when selling.
    buildProgress = reverse ? (duration - builtTime) / duration : builtTime / duration;
    // The comparison is strict, so one more frame passes when the time exactly equals the
    // duration: with 0.5 s frames and a duration of 2, the loop ends at 2.5.
    if (builtTime > duration) break;
    co_await engine::NextFrame{};
  }
  // Cleared before the events below, so listeners no longer see the tower as under construction.
  construction = _Construction::None;
  // Corrects the overshoot of the last frame, 1.25 in the example of 2.5 over 2.
  buildProgress = 1;

  if (!reverse) {
    SetRenderersVisible(true);
    if (isUpgrade)
      Vantor::OnTowerUpgraded(this);
    else
      Vantor::OnTowerConstructed(this);
    if (const engine::GameObject* effect = builtEffect.get())
      ObjectPoolManager::Spawn(effect, transform().position(), transform().rotation(),
                               destroyBuiltEffect ? destroyBuiltDuration : -1, kEffectsPooled);
    // The barracks is switched on only once construction has finished.
    if (Barracks* controller = _unitController.get()) controller->IsActive = true;
    co_return;
  }

  // Paid at the very end, so a sale replaced by another construction before this point refunds
  // nothing.
  ResourceManager::GainResource(GetValue(), {}, true);
  // Listeners are told while the tower still knows its platform; RemoveFromGame clears that link.
  Vantor::OnTowerSold(this);
  RemoveFromGame();
  if (Barracks* controller = _unitController.get()) controller->IsActive = false;
}

// Upgrades and money.

bool UnitTower::IsNextTowerOffered(int ID) const {
  if (ID < 0 || ID >= static_cast<int>(nextLevelTowerList.size())) return false;
  const UnitTower* next = nextLevelTowerList[static_cast<size_t>(ID)].get();
  // A level's tutorial may hold an upgrade back.
  return next && !Disable_Towers::GetTowerUpgradeUnavailable(next->gameObject()->name());
}

// Encodes the first two upgrade paths as bits: 1 for path 0, 2 for path 1, 3 for both, 0 for
// neither. Stat steps within the tower are not counted, nor are further paths.
int UnitTower::ReadyToBeUpgrade() const {
  if (nextLevelTowerList.empty()) return 0;
  bool a = IsNextTowerOffered(0);
  bool b = IsNextTowerOffered(1);
  if (a && b) return 3;
  if (a) return 1;
  if (b) return 2;
  return 0;
}

// Stats come before towers: with three stats and currentActiveStat 1, this call moves to stat 2,
// and the next one needs a path in nextLevelTowerList. While stats remain, ID has no influence.
// Checks come first, then payment, then the change, so a refusal costs nothing.
std::string UnitTower::Upgrade(int ID) {
  const int lastStat = static_cast<int>(stats.size()) - 1;
  // Both ways up are exhausted: no further stat and no next tower.
  if (nextLevelTowerList.empty() && currentActiveStat >= lastStat) return "Tower is at maximum level!";
  // A path without a next tower has no price; going on would upgrade along the nearest path for nothing.
  const bool pathExists = ID >= 0 && ID < static_cast<int>(nextLevelTowerList.size()) &&
                          nextLevelTowerList[static_cast<size_t>(ID)];
  if (currentActiveStat >= lastStat && (!pathExists || !IsNextTowerOffered(ID))) return NoSuchUpgradeMessage();
  // Must be read before the stat advances, because GetCost prices the stat after the current one.
  std::vector<int> cost = GetCost(ID);
  // A result of 0 or more means that a resource falls short.
  if (ResourceManager::HasSufficientResource(cost) >= 0) return "More Kura required!";
  ResourceManager::SpendResource(cost);
  if (currentActiveStat < lastStat) return UpgradeToNextStat();
  if (!nextLevelTowerList.empty()) return UpgradeToNextTower(ID);
  return "";
}

std::string UnitTower::NoSuchUpgradeMessage() {
  if (PlayerPrefUtil::GetLanguage() == Languages::Language::Maori)
    return "Kāore he whakapikinga pērā mō tēnei pourewa";
  return "This tower has no such upgrade";
}

// Keeps the same object, so platform, barracks and identifier stay as they are.
std::string UnitTower::UpgradeToNextStat() {
  level += 1;
  currentActiveStat += 1;
  // Raises the refund base by the new stat's cost: a tower worth 100 that moves to a stat costing
  // 60 is then worth 160.
  AddValue(stats[static_cast<size_t>(currentActiveStat)].cost);
  Build(true);
  return "";
}

// Replaces this object with a clone of the next tower at the same spot. The clone is fully
// initialised before state is copied over, because InitTower would overwrite the value.
std::string UnitTower::UpgradeToNextTower(int ID) {
  Barracks* oldController = _unitController.get();
  // The old units leave before the new barracks is created, so the two sets do not stand side by
  // side. The old controller is still read below for its rally point.
  if (oldController) oldController->RemoveFromGame();
  // Needs a non-empty list, which Upgrade has checked: std::clamp is undefined when its upper
  // bound, here -1 for an empty list, is below the lower one.
  ID = std::clamp(ID, 0, static_cast<int>(nextLevelTowerList.size()) - 1);
  const UnitTower* next = nextLevelTowerList[static_cast<size_t>(ID)].get();
  if (!next) return "";  // dropped at creation; a path named by a missing template was refused at load

  engine::GameObject* copy = world()->Instantiate(*next->gameObject(), transform().position(), transform().rotation());
  auto* newTower = copy->GetComponent<UnitTower>();
  // Reusing the identifier keeps the tower addressable under the same number, and the manager's
  // towerCount does not rise.
  newTower->InitTower(instanceID);
  if (oldController)
    if (Barracks* newController = newTower->_unitController.get())
      newController->SetRallyPoint(oldController->RallyEndPoint, oldController->RallyDirectionNormal, -1);
  // The node goes along with the platform, so a later removal frees the right one.
  newTower->SetPlatform(occupiedPlatform.get(), occupiedNode);
  if (PlatformTD* platform = occupiedPlatform.get()) platform->PlatformOccupied(newTower);
  // InitTower set the new tower's value to its own cost; the old value is added to it. A tower
  // worth 160 replaced by one costing 200 gives 360.
  newTower->AddValue(value);
  newTower->level = level + 1;
  newTower->Build(true);

  // Moves the selection to the new tower before the old object is destroyed.
  GameControl::SelectTower(newTower);
  // Not RemoveFromGame: the platform stays occupied, now by the new tower. This object lives to the frame's end.
  destroyed = true;
  engine::Destroy(gameObject());
  return "";
}

// The perk value is a fraction taken off the price: 0.15 leaves a factor of 0.85.
float UnitTower::GetBuildCostMultiplier() const { return 1 - PerkManager::GetTowerBuildCost(templateID); }
float UnitTower::GetUpgradeCostMultiplier() const { return 1 - PerkManager::GetTowerUpgradeCost(templateID); }

// Prices one of three things: a sample's build, the next stat of a live tower or, once the stats
// are used up, the next tower on path ID. Samples use the build reduction and live towers the
// upgrade reduction.
std::vector<int> UnitTower::GetCost(int ID) const {
  float f = 1;
  const std::vector<int>* base = nullptr;
  if (isSampleTower) {
    f = GetBuildCostMultiplier();
    base = &CurrentStat().cost;
  } else {
    f = GetUpgradeCostMultiplier();
    const int lastStat = static_cast<int>(stats.size()) - 1;
    if (currentActiveStat < lastStat) {
      // ID is ignored in this case, as in Upgrade.
      base = &stats[static_cast<size_t>(currentActiveStat + 1)].cost;
    } else if (ID >= 0 && ID < static_cast<int>(nextLevelTowerList.size()) && nextLevelTowerList[ID]) {
      base = &nextLevelTowerList[static_cast<size_t>(ID)]->GetBaseStats().cost;
    } else {
      engine::Log::Debug("no next level tower? Count:{} ID:{}", nextLevelTowerList.size(), ID);
      // An empty list means there is nothing to price, not that the upgrade is free; Upgrade
      // refuses such a path before asking.
      return {};
    }
  }
  std::vector<int> cost;
  cost.reserve(base->size());
  // Rounds to the nearest whole amount: 45 with a factor of 0.85 is 38.25 and costs 38.
  for (int b : *base) cost.push_back(engine::Mathf::RoundToInt(static_cast<float>(b) * f));
  // A next tower's template has not been fitted yet; a build or upgrade price is always one amount per type.
  FitToResourceCount(cost);
  return cost;
}

// The refund for a sale, rounded down for positive amounts: a value of 75 at a ratio of 0.5 is
// 37.5 and pays 37.
std::vector<int> UnitTower::GetValue() const {
  const float ratio = GameControl::GetSellTowerRefundRatio();
  std::vector<int> refund;
  refund.reserve(value.size());
  for (int v : value) refund.push_back(static_cast<int>(std::trunc(static_cast<float>(v) * ratio)));
  return refund;
}

void UnitTower::AddValue(const std::vector<int>& list) {
  // Stops at the shorter list, so an unfitted cost is accepted: {100, 0} plus {60} gives {160, 0}.
  for (size_t i = 0; i < value.size() && i < list.size(); ++i) value[i] += list[i];
}

// Targeting, rally point and removal.

void UnitTower::IterateTargetPriority(int i) {
  int v = static_cast<int>(targetPriority) + i;
  if (v >= kPriorityCount) v = 0;
  if (v < 0) v = kPriorityCount - 1;
  targetPriority = static_cast<_TargetPriority>(v);
}

void UnitTower::ChangeScanAngle(int angle) {
  Unit::ChangeScanAngle(angle);
  // Sent after the base class has taken the new angle, so listeners read the current one.
  GameControl::TowerScanAngleChanged(this);
}

void UnitTower::BeginSettingRallyPoint() {
  if (Barracks* controller = _unitController.get()) controller->BeginSettingRallyPoint();
}

// Loss of the tower without a refund, in contrast to a sale. The delay argument is ignored;
// RemoveFromGame takes its own from StartDestroyed.
void UnitTower::Destroyed(float /*delay*/) {
  Vantor::OnUnitTowerDestroyed(this);
  RemoveFromGame();
}

// Shared end of a sale and a destruction: the barracks is withdrawn and the platform freed before
// the base class finishes the removal. An upgrade avoids this path because the platform must stay
// occupied.
void UnitTower::RemoveFromGame() {
  if (Barracks* controller = _unitController.get()) controller->RemoveFromGame();
  destroyed = true;
  if (PlatformTD* platform = occupiedPlatform.get()) platform->UnbuildTower(occupiedNode);
  // Dropped after the node is freed, so a second call would not free a spot that another tower may
  // have taken since.
  occupiedPlatform.reset();
  float d = StartDestroyed();
  // Calls the base version explicitly; the override above would lead back into this method.
  Unit::Destroyed(d);
}

void UnitTower::SetAsSampleTower(UnitTower* tower) {
  // From here on GetCost returns the build price instead of an upgrade price.
  isSampleTower = true;
  srcTower = tower;
  transform().SetPosition(kSampleParking);
  // CreateSampleTower does not run InitTower, which does this fitting for live towers.
  for (UnitStat& stat : stats) FitToResourceCount(stat.cost);
}

// Drag-and-drop placement.

namespace {
// A negative pointerID stands for the mouse, any other for a touch.
engine::Vec3 PointerPosition(int pointerID) {
  if (pointerID >= 0) return Vantor::GetTouchPosition(pointerID);
  engine::Vec2 mouse = engine::Input::mousePosition();
  return {mouse.x, mouse.y, 0};
}
}  // namespace

// Runs on the sample: it follows the pointer until a drop, a cancel, Escape or the clearing of
// inDragNDropRoutine, and then hides itself. The check is repeated in each pass, so the sample
// follows changes in what may be built under the pointer.
engine::Routine UnitTower::DragNDropRoutine(int pointerID) {
  GameControl::SelectTower(this);
  // Input is first read a frame later, so the press that began the drag is not taken for the drop.
  co_await engine::NextFrame{};
  Vantor::OnDragNDrop(true);
  inDragNDropRoutine = true;

  while (inDragNDropRoutine && !engine::Input::GetKeyDown(engine::Key::Escape)) {
    engine::Vec3 cursor = PointerPosition(pointerID);
    BuildInfo info = BuildManager::CheckBuildPoint(cursor, BuildManager::GetTowerIndex(templateID));
    if (info.status != _TileStatus::NoPlatform) {
      transform().SetPosition(info.position);
      if (PlatformTD* platform = info.platform.get()) transform().SetRotation(platform->transform().rotation());
    } else if (engine::Camera* camera = engine::Camera::main()) {
      engine::Ray ray = camera->ScreenPointToRay({cursor.x, cursor.y});
      engine::Physics::RaycastHit hit;
      // With no platform under the pointer the sample follows whatever the ray hits, or floats 30
      // units along the ray when it hits nothing.
      transform().SetPosition(engine::Physics::Raycast(ray, hit) ? hit.point : ray.GetPoint(30));
    }
    const bool onUI = engine::Interface::IsPointerOverElement(pointerID);
    bool release = false;
    bool cancel = false;
    if (pointerID >= 0) {
      release = Vantor::IsTouchEnding(pointerID);
    } else {
      // With the mouse, a press of the left button drops the tower, so it need not be held during
      // the drag; the right button cancels. A touch drops when the finger lifts.
      release = engine::Input::GetMouseButtonDown(0);
      cancel = !release && engine::Input::GetMouseButtonDown(1);
    }
    // Ending over the interface builds nothing, yet the drag still finishes at the break below.
    if (release && !onUI) {
      // The drop goes through the command layer like every other build.
      std::string message = PlayerCommands::Execute(PlayerCommand::BuildOnCell(
          BuildManager::GetTowerIndex(templateID), BuildManager::GetPlatformIndex(info.platform.get()), info.cell));
      // A refused build reports its reason here, because the player gets no other return value
      // from a drag.
      if (!message.empty()) Vantor::OnGameMessage(message);
    }
    if (release || cancel) break;
    co_await engine::NextFrame{};
  }
  // Reached from each way out of the loop, so the flag, the listeners and the sample are reset
  // alike after a build and after a cancel.
  inDragNDropRoutine = false;
  Vantor::OnDragNDrop(false);
  gameObject()->SetActive(false);
}

// The area pulse.

engine::Vec3 UnitTower::CenterPoint() const {
  // Without an authored centre the tower's own position is used.
  const engine::GameObject* center = centerPosition.get();
  return center ? center->transform().position() : transform().position();
}

// Waits one cooldown, holds while the tower is stunned or in construction, then hits the units in
// range. The hold comes after the cooldown, so a tower freed from a long stun pulses at once.
engine::Routine UnitTower::AOETowerRoutine() {
  co_await engine::WaitForSeconds{GetMeleeCoolDown()};
  while (true) {
    while (stunned || IsInConstruction()) co_await engine::NextFrame{};
    // The pulse may destroy units; each is handled through its own handle, looked up again after every hit.
    std::vector<engine::Ref<Unit>> hit;
    // The handles are collected before the first hit, so units that vanish during the pulse are
    // noticed as empty instead of leaving dangling pointers.
    for (Unit* unit : Vantor::GetUnitInRange(CenterPoint(), GetProjectileRange(), maskTarget)) hit.emplace_back(unit);
    for (const engine::Ref<Unit>& ref : hit) {
      Unit* unit = ref.get();
      if (!unit) continue;
      // Each unit gets an attack of its own, processed before its effects are applied.
      AttackInstance attack(this, unit);
      attack.Process();
      unit->ApplyEffect(attack);
    }
    // The cooldown is read again for each pulse, so a change takes effect from the next wait on.
    co_await engine::WaitForSeconds{GetMeleeCoolDown()};
  }
}

// The stat description.

std::string UnitTower::GetDespStats() const {
  const UnitStat& stat = CurrentStat();
  if (stat.useCustomDesp) return stat.desp;
  if (type == _TowerType::Resource) return "Regenerate resource overtime";
  if (!DealDamage()) return "";

  std::string text;
  const float min = GetMeleeDamageMin();
  const float max = GetMeleeDamageMax();
  // A range is printed only when the ends differ: 20 and 20 give 20, while 15 and 20 give 15-20.
  if (max > 0) text += min == max ? fmt::format("Damage:\t\t {:.0f}", max) : fmt::format("Damage:\t\t {:.0f}-{:.0f}", min, max);
  if (GetAOERadius() > 0) text += " (AOE)";
  if (type != _TowerType::Mine && GetMeleeCoolDown() > 0) text += fmt::format("\nCooldown:\t {:.1f}s", GetMeleeCoolDown());
  // Each effect line begins with its own line break, so this one leaves a blank line between the
  // basic figures and the effects.
  if (!text.empty()) text += "\n";

  // Chances are stored as fractions and shown as percentages: 0.25 prints as 25%.
  if (float c = GetCritChance(); c > 0) text += fmt::format("\n{:.0f}% Chance to score critical hit", c * 100);
  if (Stun stun = GetStun(); stun.IsValid()) text += fmt::format("\n{:.0f}% Chance to stuns target", stun.chance * 100);
  if (Slow slow = GetSlow(); slow.IsValid()) text += fmt::format("\nSlows target for {:.1f} seconds", slow.duration);
  // Shows the damage summed over the whole duration, not the amount per tick.
  if (Dot dot = GetDot(); dot.GetTotalDamage() > 0)
    text += fmt::format("\nDamage target by {:.0f} over {:.0f}s", dot.GetTotalDamage(), dot.duration);
  if (DamageShieldOnly()) text += "\nDamage target's shield only";
  if (float b = GetShieldBreak(); b > 0) text += fmt::format("\n{:.0f}% Chance to break shield", b * 100);
  if (float p = GetShieldPierce(); p > 0) text += fmt::format("\n{:.0f}% Chance to pierce shield", p * 100);
  if (InstantKill kill = GetInstantKill(); kill.IsValid())
    text += fmt::format("\n{:.0f}% Chance to kill target instantly", kill.chance * 100);
  return text;
}

}  // namespace Vantor
