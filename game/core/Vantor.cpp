#include "game/core/Vantor.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Physics.hpp"
#include "game/abilities/Ability.hpp"
#include "game/abilities/Perk.hpp"
#include "game/core/AbilityDB.hpp"
#include "game/core/FPSWeaponDB.hpp"
#include "game/core/PerkDB.hpp"
#include "game/core/TowerDB.hpp"
#include "game/units/Unit.hpp"

namespace Vantor {

namespace {
// The loaded tables, held by weak handles to their holders: the resource cache owns them, and a cleared cache
// leaves these reading as empty tables instead of dangling.
struct Tables {
  bool init = false;
  engine::Ref<TowerDB> towers;
  engine::Ref<AbilityDB> abilities;
  engine::Ref<PerkDB> perks;
  engine::Ref<FPSWeaponDB> weapons;
};
Tables& tables() {
  static Tables t;
  return t;
}

template <class Holder>
engine::Ref<Holder> Hold(const Holder* holder) {
  return engine::Ref<Holder>(const_cast<Holder*>(holder));
}

// The touch with this finger id, read afresh each step as the count may be read again.
bool FindTouch(int pointerID, engine::Touch& found) {
  for (int i = 0; i < engine::Input::touchCount(); ++i) {
    engine::Touch touch = engine::Input::GetTouch(i);
    if (touch.fingerId == pointerID) {
      found = touch;
      return true;
    }
  }
  return false;
}
}  // namespace

void Vantor::UnsubscribeAll(const engine::Object& subscriber) {
#define VANTOR_UNSUBSCRIBE(raise, event, ...) event.Unsubscribe(subscriber);
  VANTOR_HUB_EVENTS(VANTOR_UNSUBSCRIBE)
#undef VANTOR_UNSUBSCRIBE
}

void Vantor::ClearAllEvents() {
#define VANTOR_CLEAR(raise, event, ...) event.Clear();
  VANTOR_HUB_EVENTS(VANTOR_CLEAR)
#undef VANTOR_CLEAR
}

std::vector<Unit*> Vantor::GetUnitInRange(const engine::Vec3& pos, float range, float minRange, uint32_t mask) {
  std::vector<Unit*> units;
  GetUnitInRange(pos, range, minRange, mask, units);
  return units;
}

void Vantor::GetUnitInRange(const engine::Vec3& pos, float range, float minRange, uint32_t mask,
                            std::vector<Unit*>& units) {
  units.clear();
  // Every tower and fighting creep scans several times a second: the overlap's scratch list is kept, not rebuilt.
  // The overlap calls no game code, so one list per thread is never in use twice.
  static thread_local std::vector<engine::Collider*> colliders;
  engine::Physics::OverlapSphere(pos, range, mask, colliders);
  for (engine::Collider* collider : colliders) {
    Unit* unit = collider->GetComponent<Unit>();
    if (!unit || unit->IsDestroyed()) continue;
    // The collider may reach into the ball while the unit itself stands outside it.
    if (engine::Vector::Distance(pos, unit->transform().position()) <= range) units.push_back(unit);
  }
  if (minRange > 0) {
    std::erase_if(units, [&](Unit* unit) {
      return engine::Vector::Distance(pos, unit->transform().position()) <= minRange;
    });
  }
}

engine::Vec3 Vantor::GetTouchPosition(int pointerID) {
  engine::Touch touch;
  if (!FindTouch(pointerID, touch)) return {0, -50, 0};
  return {touch.position.x, touch.position.y, 0};
}

bool Vantor::IsTouchStarting(int pointerID) {
  engine::Touch touch;
  return FindTouch(pointerID, touch) && touch.phase == engine::TouchPhase::Began;
}

bool Vantor::IsTouchEnding(int pointerID) {
  engine::Touch touch;
  return FindTouch(pointerID, touch) && touch.phase == engine::TouchPhase::Ended;
}

void Vantor::InitDB() {
  Tables& t = tables();
  if (t.init) return;
  t.init = true;
  t.towers = Hold(TowerDB::LoadDB());
  t.abilities = Hold(AbilityDB::LoadDB());
  t.perks = Hold(PerkDB::LoadDB());
  t.weapons = Hold(FPSWeaponDB::LoadDB());
}

bool Vantor::IsDBInitialised() { return tables().init; }

void Vantor::ResetDB() { tables() = Tables{}; }

std::vector<engine::Ref<Unit>> Vantor::GetTowerDBList() {
  const TowerDB* db = tables().towers.get();
  return db ? db->towerList : std::vector<engine::Ref<Unit>>{};
}

std::vector<const Ability*> Vantor::GetAbilityDBList() {
  std::vector<const Ability*> list;
  if (const AbilityDB* db = tables().abilities.get())
    for (const Ability& ability : db->abilityList) list.push_back(&ability);
  return list;
}

std::vector<const Perk*> Vantor::GetPerkDBList() {
  std::vector<const Perk*> list;
  if (const PerkDB* db = tables().perks.get())
    for (const Perk& perk : db->perkList) list.push_back(&perk);
  return list;
}

std::vector<engine::Ref<FPSWeapon>> Vantor::GetFpsWeaponDBList() {
  const FPSWeaponDB* db = tables().weapons.get();
  return db ? db->weaponList : std::vector<engine::Ref<FPSWeapon>>{};
}

engine::Ref<Unit> Vantor::GetDBTower(int id) {
  for (const engine::Ref<Unit>& tower : GetTowerDBList())
    if (const Unit* unit = tower.get(); unit && unit->templateID == id) return tower;
  return {};
}

const Ability* Vantor::GetDBAbility(int id) {
  for (const Ability* ability : GetAbilityDBList())
    if (ability->ID == id) return ability;
  return nullptr;
}

const Perk* Vantor::GetDBPerk(int id) {
  for (const Perk* perk : GetPerkDBList())
    if (perk->ID == id) return perk;
  return nullptr;
}

engine::Ref<FPSWeapon> Vantor::GetDBFpsWeapon(int id) {
  for (const engine::Ref<FPSWeapon>& weapon : GetFpsWeaponDBList())
    if (const FPSWeapon* w = weapon.get(); w && w->templateID == id) return weapon;
  return {};
}

}  // namespace Vantor
