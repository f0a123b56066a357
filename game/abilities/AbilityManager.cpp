/*
 * Runs a level's abilities from selection to effect. SelectAbility checks the record and either
 * fires at once or starts a routine that follows the pointer until a pick or a cancel; what fires
 * goes through FirePick to the command layer. ActivateAbility pays the price and starts two more
 * routines, one for the cooldown and one for the delayed effect. Those routines hold an index into
 * abilityList, not a pointer, because AddNewAbility may move the records while they wait. Init
 * must run first, as it sets the shared `instance` and builds the list.
 */
#include "game/abilities/AbilityManager.hpp"

#include <algorithm>

#include "engine/core/Fields.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/render/Camera.hpp"
#include "engine/store/PlayerPrefs.hpp"
#include "engine/ui/Interface.hpp"
#include "game/abilities/PerkManager.hpp"
#include "game/core/GameControl.hpp"
#include "game/core/PlayerCommands.hpp"
#include "game/core/ResourceManager.hpp"
#include "game/core/Vantor.hpp"
#include "game/creeps/UnitCreep.hpp"
#include "game/meta/PlayerPrefUtil.hpp"
#include "game/towers/BuildManager.hpp"
#include "game/towers/UnitTower.hpp"

namespace Vantor {

namespace {

constexpr uint32_t Bit(int layer) { return 1u << layer; }

bool Contains(const std::vector<int>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// A finger on the screen: the mouse's own touch (finger -1) does not count, or a mouse click would wait for a
// finger that never comes.
bool FingerDown() {
  for (int i = 0; i < engine::Input::touchCount(); ++i)
    if (engine::Input::GetTouch(i).fingerId >= 0) return true;
  return false;
}

}  // namespace

// `instance` is set first because Ability::Init puts its marker copies under that manager. Init
// runs on the clones, once the list is complete, so the table's templates keep their own values.
void AbilityManager::Init() {
  instance = this;
  if (startWithFullEnergy) energy = fullEnergy;

  availableIDList.clear();
  abilityList.clear();
  for (const Ability* ability : Vantor::GetAbilityDBList()) {
    if (ability->disableInAbilityManager || Contains(unavailableIDList, ability->ID)) continue;
    abilityList.push_back(ability->Clone());
    availableIDList.push_back(ability->ID);
  }
  for (const Ability& unlocked : PerkManager::GetUnlockedAbilityList()) abilityList.push_back(unlocked.Clone());
  for (Ability& ability : abilityList) ability.Init();

  if (const engine::GameObject* marker = defaultIndicator.get()) {
    engine::GameObject* copy = engine::Instantiate(*marker, gameObject());
    copy->SetActive(false);
    defaultIndicator = copy;
  }
  maskAOE = Bit(Vantor::GetLayerPlatform());
  // A negative terrain layer is left out, as shifting by it would be undefined. Layers 8 and 9
  // would give 256 + 512 = 768.
  if (Vantor::GetLayerTerrain() >= 0) maskAOE |= Bit(Vantor::GetLayerTerrain());
}

void AbilityManager::OnDestroy() {
  // Another manager may have taken over `instance` by now, so only its own entry is cleared.
  if (instance.get() == this) instance.reset();
}

std::vector<Ability>& AbilityManager::GetAbilityList() {
  static std::vector<Ability> none;
  AbilityManager* manager = instance.get();
  if (manager) return manager->abilityList;
  none.clear();
  return none;
}

int AbilityManager::GetAbilityCount() { return static_cast<int>(GetAbilityList().size()); }

bool AbilityManager::IsSelectingTarget() {
  const AbilityManager* manager = instance.get();
  return manager && manager->isSelectingTarget;
}

std::string AbilityManager::SelectAbility(int index, int /*pointerID*/) {
  AbilityManager* manager = instance.get();
  if (!manager || index < 0 || index >= GetAbilityCount()) {
    engine::Log::Warning("AbilityManager: no ability at index {}", index);
    return "";
  }
  Ability& ability = manager->abilityList[static_cast<size_t>(index)];
  // IsAvailable goes first, so a lack of energy is reported before a lack of items.
  std::string refusal = ability.IsAvailable();
  if (!refusal.empty()) return refusal;
  if (ability.backPackAbility && GetStoredItemCount(ability.itemKey) <= 0) return PlayerCommands::NoItemsMessage();
  // A map-wide effect reaches units at an infinite radius, so the origin serves as its position.
  if (!ability.requireTargetSelection) return manager->FirePick(index, engine::Vec3{0, 0, 0}, nullptr);
  manager->StartCoroutine(manager->SelectAbilityTargetRoutine(index, FingerDown() ? 0 : -1));
  return "";
}

void AbilityManager::ExitSelectingTargetMode() {
  // Only the flag changes here; the waiting routine sees it on its next pass, hides the marker and
  // raises the event.
  if (AbilityManager* manager = instance.get()) manager->isSelectingTarget = false;
}

void AbilityManager::GainEnergy(int value) {
  AbilityManager* manager = instance.get();
  if (!manager) return;
  manager->energy = std::min(manager->energy + static_cast<float>(value), GetEnergyFull());
}

float AbilityManager::GetEnergy() {
  const AbilityManager* manager = instance.get();
  return manager ? manager->energy : 0.0f;
}

float AbilityManager::GetEnergyFull() {
  const AbilityManager* manager = instance.get();
  return manager ? manager->fullEnergy + PerkManager::GetEnergyCapModifier() : 0.0f;
}

float AbilityManager::GetAbilityCurrentCD(int index) {
  const std::vector<Ability>& list = GetAbilityList();
  return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<size_t>(index)].currentCD : 0.0f;
}

int AbilityManager::GetAbilityIndex(const Ability& ability) {
  const std::vector<Ability>& list = GetAbilityList();
  // Compared by address, not by ID: a clone of a listed ability gives -1.
  for (size_t i = 0; i < list.size(); ++i)
    if (&list[i] == &ability) return static_cast<int>(i);
  return -1;
}

void AbilityManager::AddNewAbility(const Ability& ability) {
  AbilityManager* manager = instance.get();
  if (!manager) return;
  for (const Ability& known : manager->abilityList)
    if (known.ID == ability.ID) return;
  manager->abilityList.push_back(ability.Clone());
  // Taken after push_back, which may move the records; earlier pointers into the list may no
  // longer be valid.
  Ability& added = manager->abilityList.back();
  added.Init();
  Vantor::OnNewAbility(&added);
}

int AbilityManager::GetStoredItemCount(const std::string& itemKey) {
  // The key is PlayerPrefUtil's "<item>ItemCount"; only its type is asked here, to tell a damaged entry.
  const std::string key = itemKey + "ItemCount";
  const engine::PlayerPrefs::PrefType type = engine::PlayerPrefs::TypeOf(key);
  if (type != engine::PlayerPrefs::PrefType::None && type != engine::PlayerPrefs::PrefType::Int) {
    engine::Log::Warning("saved progress: \"{}\" holds no whole number; read as 0", key);
    return 0;
  }
  const int count = PlayerPrefUtil::GetItemCount(itemKey);
  if (count < 0) {
    engine::Log::Warning("saved progress: \"{}\" holds {}; read as 0", key, count);
    return 0;
  }
  return count;
}

// Nothing is checked here: energy would go below 0 if the caller skipped IsAvailable. `ab` must be
// an element of abilityList, since a record not found there gets neither cooldown nor effect.
void AbilityManager::ActivateAbility(Ability& ab, const engine::Vec3& pos, Unit* unit) {
  // The same sum as GetCost: 10 with a reduction of 0.2 takes 8.
  energy -= (1 - PerkManager::GetAbilityCost(ab.ID)) * static_cast<float>(ab.cost);
  const int index = GetAbilityIndex(ab);
  ab.Activate(pos);
  if (ab.lifeGain >= 1)
    if (GameControl* control = GameControl::instance.get()) control->_GainLife(ab.lifeGain);
  if (ab.resourceGain >= 1) ResourceManager::GainResource(0, ab.resourceGain);
  // One write, never below 0: the item is spent the moment it fires, so a cancelled pick costs nothing.
  if (ab.backPackAbility)
    PlayerPrefUtil::SetItemCount(ab.itemKey, std::max(GetStoredItemCount(ab.itemKey) - 1, 0));
  if (ab.useDefaultEffect && index >= 0) StartCoroutine(ApplyAbilityEffect(index, pos, engine::Ref<Unit>(unit)));
  Vantor::OnAbilityActivated(&ab);
}

void AbilityManager::StartCooldown(Ability& ab) {
  const int index = GetAbilityIndex(ab);
  if (index >= 0) StartCoroutine(CooldownRoutine(index));
}

std::string AbilityManager::FirePick(int index, const engine::Vec3& pos, Unit* unit) {
  const int unitID = unit ? unit->instanceID : -1;
  // A backpack ability is the use of an item: it goes as one, so that records show which item was spent.
  const Ability& ability = abilityList[static_cast<size_t>(index)];
  if (ability.backPackAbility)
    for (size_t item = 0; item < PlayerPrefUtil::ItemIDs.size(); ++item)
      if (PlayerPrefUtil::ItemIDs[item] == ability.itemKey)
        return PlayerCommands::Execute(PlayerCommand::UseItem(static_cast<int>(item), pos, unitID));
  // An itemKey that matches none of ItemIDs also ends up here and goes as a plain cast.
  return PlayerCommands::Execute(PlayerCommand::CastAbility(index, pos, unitID));
}

engine::GameObject* AbilityManager::MarkerFor(const Ability& ability) {
  if (engine::GameObject* own = ability.indicator.get()) return own;
  engine::GameObject* marker = defaultIndicator.get();
  if (!marker) return nullptr;
  // For an area the size is the diameter: a radius of 2 gives 4. It is set for each pick, since
  // abilities share this marker; an ability's own marker is returned above without scaling.
  const float size = ability.singleUnitTargeting ? BuildManager::GetGridSize() : 2 * ability.GetAOERadius();
  marker->transform().SetLocalScale(engine::Vec3{size, size, size});
  return marker;
}

engine::Routine AbilityManager::SelectAbilityTargetRoutine(int index, int pointerID) {
  // Two frames, so that the press that chose the ability is not taken for the pick.
  co_await engine::NextFrame{};
  co_await engine::NextFrame{};

  // Used only before the next wait: a new ability may move the list, so later steps rely on
  // `singleUnit` and the index.
  const Ability& chosenAbility = abilityList[static_cast<size_t>(index)];
  const bool singleUnit = chosenAbility.singleUnitTargeting;
  // The ground layers stay in for a unit pick, so pointing at bare ground gives a hit without a
  // Unit, which marks the pick invalid.
  uint32_t mask = maskAOE;
  if (singleUnit) {
    switch (chosenAbility.targetType) {
      case _TargetType::Hybrid: mask |= Bit(Vantor::GetLayerTower()) | Bit(Vantor::GetLayerCreep()); break;
      case _TargetType::Friendly: mask |= Bit(Vantor::GetLayerTower()); break;
      case _TargetType::Hostile: mask |= Bit(Vantor::GetLayerCreep()); break;
    }
  }
  engine::Ref<engine::GameObject> marker(MarkerFor(chosenAbility));
  engine::Ref<Unit> chosenUnit;
  engine::Vec3 point{0, 0, 0};

  isSelectingTarget = true;
  Vantor::OnAbilityTargetSelectModeE(true);

  // A finger must be lifted and put down again; a cancel meanwhile ends the wait too.
  if (pointerID >= 0)
    while (isSelectingTarget && !Vantor::IsTouchStarting(pointerID)) co_await engine::NextFrame{};

  // True until the interface has been asked at the end of a pass, so the first pass casts no ray,
  // and a pick seen in it cancels. Later passes use the answer of the pass before.
  bool cursorOnUI = true;
  while (isSelectingTarget && !engine::Input::GetKeyDown(engine::Key::Escape)) {
    const engine::Vec3 touch = Vantor::GetTouchPosition(pointerID);
    const engine::Vec2 cursor = pointerID >= 0 ? engine::Vec2{touch.x, touch.y} : engine::Input::mousePosition();
    bool invalid = false;
    const engine::Camera* camera = engine::Camera::main();
    engine::Physics::RaycastHit hit;
    if (!cursorOnUI && camera &&
        engine::Physics::Raycast(camera->ScreenPointToRay(cursor), hit, engine::Mathf::Infinity, mask)) {
      point = hit.point;
      chosenUnit.reset();
      if (singleUnit) {
        Unit* unit = hit.gameObject()->GetComponentInParent<Unit>();
        chosenUnit = unit;
        // The point snaps to the unit, so marker and effect sit on its position and not where the
        // ray met its collider.
        if (unit) point = unit->transform().position();
        else invalid = true;
      }
    }
    if (engine::GameObject* shown = marker.get()) {
      shown->transform().SetPosition(point);
      shown->SetActive(true);
    }

    bool pick = false;
    if (pointerID >= 0) {
      // A finger picks when it lifts, the mouse when its button goes down.
      pick = Vantor::IsTouchEnding(pointerID);
    } else if (engine::Input::GetMouseButtonDown(engine::Input::LeftButton)) {
      pick = true;
    } else if (engine::Input::GetMouseButtonDown(engine::Input::RightButton)) {
      break;
    }
    if (pick) {
      // A release over the interface cancels.
      if (cursorOnUI) break;
      if (invalid) {
        Vantor::OnGameMessage("Invalid target for ability");
        break;
      }
      std::string refusal = FirePick(index, point, chosenUnit.get());
      if (!refusal.empty()) Vantor::OnGameMessage(refusal);
      break;
    }
    cursorOnUI = engine::Interface::IsPointerOverElement(pointerID);
    co_await engine::NextFrame{};
  }

  // After a pick the flag stays set for one more frame, so that code asking IsSelectingTarget
  // during that frame does not take the same press for its own.
  co_await engine::NextFrame{};
  if (engine::GameObject* shown = marker.get()) shown->SetActive(false);
  isSelectingTarget = false;
  Vantor::OnAbilityTargetSelectModeE(false);
}

// `pos` and the unit reference are taken by value, because the caller's variables may be gone by
// the time the delay ends.
engine::Routine AbilityManager::ApplyAbilityEffect(int index, engine::Vec3 pos, engine::Ref<Unit> tgtUnit) {
  // Settled before the wait: if the unit goes away meanwhile, the effect must not turn into one on
  // an area.
  const bool singleUnit = static_cast<bool>(tgtUnit);
  co_await engine::WaitForSeconds{abilityList[static_cast<size_t>(index)].effectDelay};
  const Ability& ab = abilityList[static_cast<size_t>(index)];

  // Units gone, or dead, since the pick are simply not in the lists.
  std::vector<Unit*> hostile;
  std::vector<Unit*> friendly;
  if (singleUnit) {
    if (Unit* unit = tgtUnit.get(); unit && !unit->IsDestroyed()) {
      // The picked unit goes in both lists, so the effect's own values, not the unit's side,
      // decide what it receives.
      hostile.push_back(unit);
      friendly.push_back(unit);
    }
  } else {
    // Infinity makes the sphere cover the map for abilities that pick no target.
    const float radius = ab.requireTargetSelection ? ab.GetAOERadius() : engine::Mathf::Infinity;
    const uint32_t mask =
        Bit(Vantor::GetLayerTower()) | Bit(Vantor::GetLayerCreep()) | Bit(Vantor::GetLayerCreepF());
    std::vector<engine::Collider*> colliders;
    engine::Physics::OverlapSphere(pos, radius, mask, colliders);
    for (engine::Collider* collider : colliders) {
      engine::GameObject* object = collider->gameObject();
      const int layer = object->layer();
      if (layer == Vantor::GetLayerCreep() || layer == Vantor::GetLayerCreepF()) {
        if (UnitCreep* creep = object->GetComponent<UnitCreep>(); creep && !creep->IsDestroyed()) hostile.push_back(creep);
      } else if (layer == Vantor::GetLayerTower()) {
        if (UnitTower* tower = object->GetComponent<UnitTower>(); tower && !tower->IsDestroyed())
          friendly.push_back(tower);
      }
    }
  }

  // Perk bonuses are read once here, after the delay; the random draws below are made for each
  // unit.
  const AbilityEffect eff = ab.GetActiveEffect();
  for (Unit* unit : hostile) {
    if (eff.damageMax > 0) unit->ApplyDamage(engine::Random::Range(eff.damageMin, eff.damageMax));
    if (eff.stunChance > 0 && eff.duration > 0 && engine::Random::Value() < eff.stunChance)
      unit->ApplyStun(eff.duration);
    if (eff.slow.IsValid()) unit->ApplySlow(eff.slow);
    if (eff.dot.GetTotalDamage() > 0) unit->ApplyDot(eff.dot);
  }
  for (Unit* unit : friendly) {
    if (eff.duration > 0) {
      if (eff.damageBuff > 0) unit->ABBuffDamage(eff.damageBuff, eff.duration);
      if (eff.rangeBuff > 0) unit->ABBuffRange(eff.rangeBuff, eff.duration);
      if (eff.cooldownBuff > 0) unit->ABBuffCooldown(eff.cooldownBuff, eff.duration);
    }
    // Healing is immediate, so unlike the bonuses above it does not need a duration.
    if (eff.HPGainMax > 0) unit->RestoreHP(engine::Random::Range(eff.HPGainMin, eff.HPGainMax));
  }
}

// With a cooldown of 1 and frames of 0.4 seconds, currentCD goes 1, 0.6, 0.2, -0.2, and the fourth
// pass raises OnAbilityReady. It may end below 0, so readiness means 0 or less, not exactly 0.
engine::Routine AbilityManager::CooldownRoutine(int index) {
  abilityList[static_cast<size_t>(index)].currentCD = abilityList[static_cast<size_t>(index)].GetCooldown();
  while (true) {
    // Looked up again each frame: a new ability may have moved the list.
    Ability& ability = abilityList[static_cast<size_t>(index)];
    if (ability.currentCD <= 0) {
      Vantor::OnAbilityReady(&ability);
      co_return;
    }
    ability.currentCD -= engine::Time::deltaTime();
    co_await engine::NextFrame{};
  }
}

// The ability list, the mask and the selection state are left out, as Init and the routines build
// them.
void AbilityManager::Reflect(engine::Fields& f) {
  f("unavailableIDList", unavailableIDList)("defaultIndicator", defaultIndicator)(
      "startWithFullEnergy", startWithFullEnergy)("onlyChargeOnSpawn", onlyChargeOnSpawn)("energyRate", energyRate)(
      "fullEnergy", fullEnergy)("energy", energy);
}

}  // namespace Vantor
