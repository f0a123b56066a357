/*
 * Runs one cast of an area ability: finds units by physics overlap, buffs them, shows effects and
 * returns everything to the object pool. Awake repairs the settings, then StartAOE, called by
 * OnEnable or from outside for character-activated abilities, starts the routines that suit
 * EffectTiming. Those routines share _targetList, the units now affected, and _targetEffectList,
 * whose first entry is the area effect. Each area query overwrites _targetList, so
 * UpdateTargetList saves the former list first and returns just the newcomers. EndAOE stops the
 * routines, empties both lists and gives the object back.
 */
#include "game/abilities/Unit_Ability.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Fields.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Physics.hpp"
#include "game/abilities/Unit_Ability_MoveOnPath.hpp"
#include "game/core/ObjectPoolManager.hpp"
#include "game/core/Vantor.hpp"
#include "game/creeps/UnitCreep.hpp"
#include "game/paths/Path_Manager.hpp"
#include "game/paths/SpawnManager.hpp"
#include "game/units/Unit.hpp"

namespace {

using Vantor::Unit;

// Seconds between two target queries of a running cast; a unit may stay unnoticed for that long
// after it enters.
constexpr float kRefreshInterval = 0.25f;
// Seconds, either way; must stay below kLeastCoolDown so that the wait between two applications
// stays positive.
constexpr float kApplicationJitter = 0.1f;
constexpr float kDrawnEffectSpeed = 5;   // units per second
constexpr float kDrawnEffectArrival = 0.1f;
constexpr int kEffectsInReserve = 2;
// The shortest interval a periodic ability may repeat at: a creep's combat tick.
constexpr float kLeastCoolDown = 0.25f;

// Turns a layer number into its mask bit: layer 3 gives 8. Masks for several layers are these bits
// combined with |.
constexpr uint32_t LayerBit(int layer) { return 1u << static_cast<uint32_t>(layer); }

bool Repeats(Unit_Ability::Timing timing) { return timing != Unit_Ability::Timing::Continuous; }

bool HasArea(Unit_Ability::Timing timing) { return timing != Unit_Ability::Timing::AttackReplacement; }

// The timings whose cast starts its timed end unconditionally. Continuous is left out because
// there a duration of 0 means no timed end.
bool EndsByDuration(Unit_Ability::Timing timing) {
  return timing == Unit_Ability::Timing::PeriodicAOE || timing == Unit_Ability::Timing::PeriodicAndPerUnit;
}

// Every instance of an ability is a copy of one authored template: a bad setting is reported once per name for
// the process, not once per copy the pool makes.
bool FirstReport(const std::string& name) {
  static std::set<std::string> reported;
  return reported.insert(name).second;
}

// The walk starts at the object itself, so an object counts as its own descendant. A null object
// gives false.
bool IsDescendantOf(const engine::GameObject* object, const engine::GameObject* ancestor) {
  for (const engine::Transform* t = object ? &object->transform() : nullptr; t; t = t->parent())
    if (t->gameObject() == ancestor) return true;
  return false;
}

// Depth first, children in order.
engine::Transform* FindNestedChild(const engine::Transform& parent, const std::string& name) {
  for (int i = 0; i < parent.childCount(); ++i) {
    engine::Transform* child = parent.GetChild(i);
    // A child is tested before its own subtree, but that whole subtree is searched before the next
    // sibling. The parent itself is not tested.
    if (child->gameObject()->name() == name) return child;
    if (engine::Transform* found = FindNestedChild(*child, name)) return found;
  }
  return nullptr;
}

}  // namespace

void Unit_Ability::Awake() {
  // IncludeFlyingUnits matters just for creep targets; an ability aimed at defenders searches the
  // defender layer alone.
  _effectLayerMask = EffectTargetType == TargetType::Defender
                         ? LayerBit(Vantor::Vantor::GetLayerDefender())
                         : LayerBit(Vantor::Vantor::GetLayerCreep()) |
                               (IncludeFlyingUnits ? LayerBit(Vantor::Vantor::GetLayerCreepF()) : 0u);
  IsAvailable = true;

  // Settings under which a routine would repeat every frame without end, or an area that holds nobody.
  std::string clamped;
  // Raises a value below its minimum and adds the change to the text logged at the end. A value
  // equal to the minimum stays as authored.
  auto clamp = [&clamped](float& value, float least, const char* name) {
    if (value >= least) return;
    clamped += fmt::format(" {} {} -> {};", name, value, least);
    value = least;
  };
  if (Repeats(EffectTiming)) clamp(EffectCoolDown, kLeastCoolDown, "EffectCoolDown");
  if (EndsByDuration(EffectTiming)) clamp(EffectAreaDuration, kLeastCoolDown, "EffectAreaDuration");
  // Only negative durations are raised here; 0 stays, since StartAOE reads it as a cast without a
  // timed end.
  if (EffectTiming == Timing::Continuous) clamp(EffectAreaDuration, 0, "EffectAreaDuration");
  clamp(EffectUnitDuration, 0, "EffectUnitDuration");
  clamp(SpawnDuration, 0, "SpawnDuration");
  if (HasArea(EffectTiming)) {
    // An empty area takes the target check's radius (or one unit).
    const float fallback = TargetRange > 0 ? TargetRange : 1;
    auto fill = [&clamped, fallback](float& extent, const char* name) {
      if (extent > 0) return;
      clamped += fmt::format(" {} {} -> {};", name, extent, fallback);
      extent = fallback;
    };
    // Only the extents that the query for each shape cannot do without are filled. A capsule's x
    // may stay 0: its two end points then coincide and the area is a sphere of radius z.
    switch (EffectAreaType) {
      case TargetAreaType::Sphere: fill(EffectSizeAsRadius.x, "EffectSizeAsRadius.x"); break;
      case TargetAreaType::Box:
        fill(EffectSizeAsRadius.x, "EffectSizeAsRadius.x");
        fill(EffectSizeAsRadius.y, "EffectSizeAsRadius.y");
        fill(EffectSizeAsRadius.z, "EffectSizeAsRadius.z");
        break;
      case TargetAreaType::Capsule: fill(EffectSizeAsRadius.z, "EffectSizeAsRadius.z"); break;
    }
  }
  // Every copy clamps its own settings, but just the first with that name logs. The empty test
  // comes first so that a copy with nothing to report does not use up the name.
  if (!clamped.empty() && FirstReport(gameObject()->name()))
    engine::Log::Warning("Ability {}: settings clamped:{}", gameObject()->name(), clamped);
}

void Unit_Ability::OnEnable() {
  if (!AbilityPositionTransform) AbilityPositionTransform = gameObject();
  IsAvailable = true;
  // An ability activated by a character waits for an explicit StartAOE; the others begin as soon
  // as the object is enabled.
  if (!ActivatedByCharacter) StartAOE();
}

void Unit_Ability::OnDisable() {
  IsAvailable = true;
  // Without this, an object disabled in mid-cast would be refused by the guard in StartAOE when it
  // is enabled again.
  _started = false;
}

void Unit_Ability::Init(Unit* unitCasting) {
  // Stored even when null: IsTargetValid compares candidates with it to leave out the caster.
  _UnitCastingAbility = unitCasting;
  if (unitCasting && UseAbilityPoint)
    if (engine::Transform* point = FindNestedChild(unitCasting->transform(), "AbilityPoint"))
      AbilityPositionTransform = point->gameObject();
  if (!AbilityPositionTransform) AbilityPositionTransform = gameObject();
}

// Area queries, spawned units and sub-abilities are placed from the ability's own object, not from
// AbilityPositionTransform.
engine::Vec3 Unit_Ability::Position() const { return transform().position(); }

// The area.

const std::vector<Unit*>& Unit_Ability::GetTargetsInRange(const engine::Vec3& effectPosition,
                                                          const engine::Vec3& effectSize, uint32_t targetLayer) {
  // One buffer per thread, shared by all abilities to save allocations; its content matters only
  // until the loop below has read it.
  static thread_local std::vector<engine::Collider*> colliders;
  switch (EffectAreaType) {
    case TargetAreaType::Sphere: engine::Physics::OverlapSphere(effectPosition, effectSize.x, targetLayer, colliders); break;
    case TargetAreaType::Box:
      engine::Physics::OverlapBox(effectPosition, effectSize, transform().rotation(), targetLayer, colliders);
      break;
    case TargetAreaType::Capsule: {
      // The capsule lies along the world x axis and, unlike the box, ignores the object's
      // rotation. Size (3, 0, 1) runs from -3 to +3 with radius 1, so it reaches 4 units from the
      // centre along x.
      const engine::Vec3 half(effectSize.x, 0, 0);
      engine::Physics::OverlapCapsule(effectPosition + half, effectPosition - half, effectSize.z, targetLayer,
                                      colliders);
      break;
    }
  }
  found_.clear();
  for (engine::Collider* collider : colliders) {
    Unit* unit = collider->GetComponent<Unit>();
    // A unit with several colliders in the area is taken once. Colliders without a Unit give null,
    // which IsTargetValid rejects.
    if (IsTargetValid(unit) && std::find(found_.begin(), found_.end(), unit) == found_.end()) found_.push_back(unit);
  }
  // Every query replaces the target list, also one made just to count or aim. The returned
  // reference points to found_ and holds its content only until the next query.
  _targetList.clear();
  for (Unit* unit : found_) _targetList.emplace_back(unit);
  return found_;
}

const std::vector<Unit*>& Unit_Ability::GetTargetsInRange() {
  return GetTargetsInRange(Position() + EffectCenter, EffectSizeAsRadius, _effectLayerMask);
}

const std::vector<Unit*>& Unit_Ability::GetTargetsInRadius(float radius) {
  // The radius is always a sphere, whatever the authored shape.
  const TargetAreaType shape = EffectAreaType;
  // GetTargetsInRange picks the shape from this member, so it is swapped for the call and put back
  // afterwards. EffectCenter plays no part in this query.
  EffectAreaType = TargetAreaType::Sphere;
  const std::vector<Unit*>& found = GetTargetsInRange(Position(), engine::Vec3(radius, 0, 0), _effectLayerMask);
  EffectAreaType = shape;
  return found;
}

int Unit_Ability::FindInitialTargets(Unit* unitCasting) {
  // Set before the query, because the validity check needs the caster to apply IncludeSelf.
  _UnitCastingAbility = unitCasting;
  return static_cast<int>(GetTargetsInRadius(TargetRange).size());
}

bool Unit_Ability::IsTargetValid(const Unit* unitToValidate) const {
  if (!unitToValidate) return false;
  if (!IncludeSelf && unitToValidate == _UnitCastingAbility.get()) return false;
  // The flag selects one side, not both: when set, only dead units are valid; when clear, only
  // living ones.
  return unitToValidate->IsDestroyed() == TargetDeadUnits && UnitLostEnoughHealth(*unitToValidate, MinimumHealthLost);
}

bool Unit_Ability::UnitLostEnoughHealth(const Unit& unitToCheck, int minHealthLost) {
  // With full HP 100 and a minimum of 20, a unit at 85 HP has lost 15 and fails, while one at 80
  // passes. A minimum of 0 lets a unit at full health through.
  return unitToCheck.GetFullHP() - unitToCheck.HP >= static_cast<float>(minHealthLost);
}

bool Unit_Ability::UnitInTargetList(const Unit* unitToCheck) const {
  return std::any_of(_targetList.begin(), _targetList.end(),
                     [unitToCheck](const engine::Ref<Unit>& u) { return u.get() == unitToCheck; });
}

const std::vector<Unit*>& Unit_Ability::UpdateTargetList() {
  // Example: with A and B affected before and B and C in the area now, A loses its effect,
  // _targetList becomes B and C, and only C is returned. The former list must be copied first,
  // because the query below overwrites it.
  previous_.clear();
  for (const engine::Ref<Unit>& ref : _targetList)
    if (Unit* unit = ref.get()) previous_.push_back(unit);
  // The cast allows erasing from found_ in place; after this call found_ holds the newcomers, not
  // everyone in the area.
  std::vector<Unit*>& now = const_cast<std::vector<Unit*>&>(GetTargetsInRange());
  for (Unit* unit : previous_) {
    auto held = std::find(now.begin(), now.end(), unit);
    if (held != now.end() && IsTargetValid(unit)) now.erase(held);  // already affected
    else RemoveUnitEffect(*unit);
  }
  previous_.clear();
  return now;
}

// Effects.

engine::GameObject* Unit_Ability::AddEffect(const engine::GameObject* effectTemplate, engine::GameObject* affectedObject,
                                            const engine::Vec3& positionOffset, bool targetDeadUnits) {
  if (!effectTemplate) return nullptr;
  engine::GameObject* effect = Vantor::ObjectPoolManager::Spawn(effectTemplate, -1, kEffectsInReserve);
  if (!effect) return nullptr;
  // A pooled effect may come back with the mirrored scale that Update gave it, so the template's
  // scale is restored on each use.
  effect->transform().SetLocalScale(effectTemplate->transform().localScale());
  if (affectedObject && !targetDeadUnits) effect->SetParent(affectedObject);
  const engine::Vec3 base = affectedObject ? affectedObject->transform().position() : engine::Vec3(0, 0, 0);
  // Set after parenting, as a world position, so the offset is not turned with the affected
  // object.
  effect->transform().SetPosition(base + positionOffset);
  return effect;
}

void Unit_Ability::PreparePools() const {
  for (const engine::Ref<engine::GameObject>* art : {&EffectAreaTemplate, &EffectUnitTemplate, &AttackObject})
    if (const engine::GameObject* object = art->get()) Vantor::ObjectPoolManager::New(object, kEffectsInReserve);
  if (const Vantor::UnitCreep* kind = UnitTemplate.get())
    Vantor::ObjectPoolManager::New(kind->gameObject(), kEffectsInReserve);
}

void Unit_Ability::RemoveEffect(engine::GameObject* effectToRemove) {
  // The effect lingers for EffectUnitDuration before it goes back to the pool; this holds for the
  // area effect too.
  if (effectToRemove) Vantor::ObjectPoolManager::Unspawn(effectToRemove, EffectUnitDuration);
}

void Unit_Ability::RemoveUnitEffect(Unit& unitToRemove) {
  if (!EffectUnitTemplate) return;
  for (size_t i = 0; i < _targetEffectList.size(); ++i) {
    engine::GameObject* effect = _targetEffectList[i].get();
    // Effects are matched to a unit by parentage, as the list does not record whose they are. One
    // match is removed per call, and the loop returns because the erase shifts the later entries.
    if (!effect || !IsDescendantOf(effect, unitToRemove.gameObject())) continue;
    auto held = std::find_if(_targetList.begin(), _targetList.end(),
                             [&unitToRemove](const engine::Ref<Unit>& u) { return u.get() == &unitToRemove; });
    if (held != _targetList.end()) _targetList.erase(held);
    _targetEffectList.erase(_targetEffectList.begin() + static_cast<std::ptrdiff_t>(i));
    RemoveEffect(effect);
    return;
  }
}

void Unit_Ability::AddAffectedUnit(Unit& unitToAdd) {
  // AddEffect may return null, and the null entry is stored; the code that walks this list skips
  // such entries.
  if (const engine::GameObject* art = EffectUnitTemplate.get())
    _targetEffectList.emplace_back(AddEffect(art, unitToAdd.gameObject(), engine::Vec3(0, 0, 0), TargetDeadUnits));
  unitToAdd.Buff(AbilityBuff);
}

void Unit_Ability::PlayAudio() {
  if (EffectAudio.empty()) return;
  auto* source = GetComponent<engine::AudioSource>();
  // Added on first need and found again by GetComponent on later casts of the same object.
  if (!source) source = gameObject()->AddComponent<engine::AudioSource>();
  if (EffectTiming == Timing::Continuous) {
    source->SetClip(EffectAudio);
    source->loop = true;
    source->Play();
  } else {
    source->PlayOneShot(EffectAudio);
  }
}

// The cast.

void Unit_Ability::StartAOE() {
  // A second start during a cast does nothing, and neither does a start on an inactive object.
  if (_started || !gameObject()->activeInHierarchy()) return;
  PlayAudio();
  _targetList.clear();
  _started = true;
  _aoeEffect = AddEffect(EffectAreaTemplate.get(), gameObject(), EffectCenter, TargetDeadUnits);
  // Stored even when null, so that unit effects follow from index 1, where Update begins.
  _targetEffectList.emplace_back(_aoeEffect);

  switch (EffectTiming) {
    case Timing::Continuous:
      if (EffectAreaDuration != 0) StartCoroutine(DelayedEnd(EffectAreaDuration));
      StartCoroutine(ContinuousRoutine());
      break;
    case Timing::PeriodicAOE: {
      // Copied: a buff that kills may reach code that queries this area again.
      const std::vector<Unit*>& found = UpdateTargetList();
      newcomers_.assign(found.begin(), found.end());
      for (size_t i = 0; i < newcomers_.size(); ++i)
        if (Unit* unit = newcomers_[i].get()) AddAffectedUnit(*unit);
      // Spawning shares the cast's lifetime: EndAOE stops this routine, so units due after
      // EffectAreaDuration do not appear.
      if (UnitTemplate) StartCoroutine(SpawnRoutine(UnitCount, UnitTemplate, SpawnDuration));
      StartCoroutine(DelayedEnd(EffectAreaDuration));
      break;
    }
    // No timed end is started for this timing; the cast runs until something else ends it.
    case Timing::PeriodicPerUnit: StartCoroutine(PerUnitRoutine()); break;
    case Timing::AttackReplacement: break;
    case Timing::PeriodicAndPerUnit: {
      const std::vector<Unit*>& found = GetTargetsInRadius(TargetRange);
      if (!found.empty()) {
        // The heading goes to the first unit the overlap query returned, which need not be the
        // nearest.
        const engine::Vec3 direction = engine::Vector::Normalized(found.front()->transform().position() - Position());
        // The query above put these units on the target list. Left there, UpdateTargetList would
        // take them for already affected, and PerUnitRoutine would start no application for them.
        _targetList.clear();
        if (auto* mover = GetComponent<Unit_Ability_MoveOnPath>()) mover->Begin(direction);
      }
      StartCoroutine(PerUnitRoutine());
      StartCoroutine(DelayedEnd(EffectAreaDuration));
      break;
    }
  }
  // A negative time means that the cast itself starts no sub-ability.
  if (SubAbility && spawnSubAbilityTime >= 0) StartCoroutine(SubAbilityRoutine(spawnSubAbilityTime));
}

void Unit_Ability::EndAOE() {
  // First, so that no routine of this cast goes on working once the object is back in the pool.
  StopAllCoroutines();
  RemoveEffect(_aoeEffect.get());
  for (const engine::Ref<engine::GameObject>& effect : _targetEffectList)
    if (effect != _aoeEffect) RemoveEffect(effect.get());  // entry 0 is the area effect, already handed back
  _aoeEffect.reset();
  _targetEffectList.clear();
  _targetList.clear();
  _started = false;
  // Last, after the lists are empty and _started is clear: from here on the pool may hand the
  // object out for another cast.
  Vantor::ObjectPoolManager::Unspawn(gameObject());
}

engine::Routine Unit_Ability::DelayedEnd(float delay) {
  co_await engine::WaitForSeconds{delay};
  EndAOE();
}

engine::Routine Unit_Ability::ContinuousRoutine() {
  // Two rates run side by side: the refresher renews the list every 0.25 s, while the loop below
  // applies the buff to it every frame. Until the first refresh the list is empty.
  StartCoroutine(TargetRefresher());
  co_await engine::NextFrame{};
  while (true) {
    // By index: a buff that kills may change what the list holds.
    for (size_t i = 0; i < _targetList.size(); ++i)
      if (Unit* unit = _targetList[i].get()) unit->BuffImapct(AbilityBuff, true);
    co_await engine::NextFrame{};
  }
}

engine::Routine Unit_Ability::TargetRefresher() {
  while (true) {
    co_await engine::WaitForSeconds{kRefreshInterval};
    // Must run even without a unit effect, since it also renews the _targetList that
    // ContinuousRoutine walks.
    const std::vector<Unit*>& found = UpdateTargetList();
    if (!EffectUnitTemplate) continue;
    newcomers_.assign(found.begin(), found.end());
    for (size_t i = 0; i < newcomers_.size(); ++i)
      if (Unit* unit = newcomers_[i].get()) {
        _targetEffectList.emplace_back(
            AddEffect(EffectUnitTemplate.get(), unit->gameObject(), engine::Vec3(0, 0, 0), TargetDeadUnits));
        unit->BuffImapct(AbilityBuff, false);
      }
  }
}

engine::Routine Unit_Ability::PerUnitRoutine() {
  while (true) {
    const std::vector<Unit*>& newcomers = UpdateTargetList();
    // Only newcomers get a routine; units that stayed in the area already have theirs.
    for (Unit* unit : newcomers) StartCoroutine(PerUnitApplication(unit, EffectCoolDown));
    co_await engine::WaitForSeconds{kRefreshInterval};
  }
}

engine::Routine Unit_Ability::PerUnitApplication(engine::Ref<Unit> unit, float delay) {
  // A random offset, so that units that entered together are not all affected at the same moment.
  co_await engine::WaitForSeconds{engine::Random::Range(-kApplicationJitter, kApplicationJitter)};
  while (true) {
    // Resolved anew after each wait, because the unit may be gone by then. A unit that left the
    // target list ends its routine here.
    Unit* affected = unit.get();
    if (!affected || !UnitInTargetList(affected)) co_return;
    // At 0.25 about one application in four takes effect; a miss still waits the full cooldown.
    // From 1 up no random number is drawn.
    if (ChanceToHit >= 1 || engine::Random::Value() < ChanceToHit) {
      affected->BuffImapct(AbilityBuff, false);
      // Timed effects return to the pool on their own; they stay off the cast's list, which a long-lived cast
      // would otherwise grow without end (and hand back objects already reused).
      if (engine::GameObject* shown = AddEffect(EffectUnitTemplate.get(), affected->gameObject(),
                                                engine::Vec3(0, 0, 0), TargetDeadUnits))
        Vantor::ObjectPoolManager::Unspawn(shown, EffectUnitDuration);
    }
    // A cooldown of 2 gives waits between 1.9 and 2.1 s. The minimum set in Awake keeps even the
    // shortest wait at 0.15 s or more.
    co_await engine::WaitForSeconds{delay + engine::Random::Range(-kApplicationJitter, kApplicationJitter)};
  }
}

engine::Routine Unit_Ability::SpawnRoutine(int count, engine::Ref<Vantor::UnitCreep> kind, float duration) {
  // Also keeps the division below from dividing by zero.
  if (count <= 0) co_return;
  // Four units over 2 s appear at 0.5, 1, 1.5 and 2 s: the wait comes before each spawn, so none
  // appears at once.
  const float interval = duration / static_cast<float>(count);
  for (int i = 0; i < count; ++i) {
    co_await engine::WaitForSeconds{interval};
    const Vantor::UnitCreep* source = kind.get();
    if (!source) co_return;
    // The x extent serves for every area shape, and the spot is drawn from a square, so a corner
    // lies farther out than x.
    const float spread = EffectSizeAsRadius.x;
    const engine::Vec3 at = Position() + engine::Vec3(engine::Random::Range(-spread, spread), 0,
                                                      engine::Random::Range(-spread, spread));
    engine::GameObject* object = Vantor::ObjectPoolManager::Spawn(source->gameObject(), at,
                                                                  engine::Quaternion::Euler(0, 90, 0), -1,
                                                                  kEffectsInReserve);
    auto* spawned = object ? object->GetComponent<Vantor::UnitCreep>() : nullptr;
    if (!spawned) continue;
    int wave = Vantor::SpawnManager::GetCurrentWaveID();
    // Once the current wave ID has reached the total, it is stepped back by one: with 10 waves, 10
    // becomes 9.
    if (wave >= Vantor::SpawnManager::GetTotalWaveCount()) wave -= 1;
    spawned->waveID = wave;
    // Registered before Init, which needs the returned ID. Without a path manager the unit is
    // initialised with a null path.
    const int id = Vantor::SpawnManager::AddDestroyedSpawn(spawned);
    const Vantor::Path_Manager* paths = Vantor::Path_Manager::Instance.get();
    spawned->Init(paths ? paths->GetClosestPath(at) : nullptr, id, wave, nullptr);
  }
}

engine::Routine Unit_Ability::SubAbilityRoutine(float delay) {
  co_await engine::WaitForSeconds{delay};
  if (const Unit_Ability* sub = SubAbility.get())
    world()->Instantiate(*sub->gameObject(), Position(), transform().rotation());
}

void Unit_Ability::Update() {
  if (!EffectMoveToPosition) return;
  const engine::Vec3 home = Position();
  const float step = kDrawnEffectSpeed * engine::Time::deltaTime();
  // Counts down so that an erase does not shift entries still to be visited, and stops at index 1
  // to leave the area effect in place. An empty list ends the loop at once.
  for (size_t i = _targetEffectList.size(); i-- > 1;) {
    engine::GameObject* effect = _targetEffectList[i].get();
    if (!effect) continue;
    engine::Transform& t = effect->transform();
    t.SetPosition(engine::Vector::MoveTowards(t.position(), home, step));
    if (engine::Vector::Distance(t.position(), home) < kDrawnEffectArrival) {
      // Each arriving effect starts a sub-ability of its own, without delay; with no SubAbility
      // set the routine does nothing.
      StartCoroutine(SubAbilityRoutine(0));
      _targetEffectList.erase(_targetEffectList.begin() + static_cast<std::ptrdiff_t>(i));
      Vantor::ObjectPoolManager::Unspawn(effect);
      continue;
    }
    engine::Vec3 scale = t.localScale();
    // Mirrors the effect while it is on the +x side of the ability. Taking the absolute value
    // first keeps the sign from flipping back and forth each frame.
    scale.x = t.position().x > home.x ? -std::abs(scale.x) : std::abs(scale.x);
    t.SetLocalScale(scale);
  }
}

void Unit_Ability::Reflect(engine::Fields& f) {
  // The settings are bound under their names here. The caster, the target and effect lists,
  // _started and the layer mask are left out: they are set while the ability runs.
  Component::Reflect(f);
  f("TargetRange", TargetRange)("EffectSizeAsRadius", EffectSizeAsRadius)("EffectAreaType", EffectAreaType)(
      "EffectTargetType", EffectTargetType)("IncludeFlyingUnits", IncludeFlyingUnits)(
      "TargetDeadUnits", TargetDeadUnits)("MinimumHealthLost", MinimumHealthLost)("IncludeSelf", IncludeSelf)(
      "ChanceToHit", ChanceToHit)("UseAbilityPoint", UseAbilityPoint)("EffectCenter", EffectCenter)(
      "AbilityPositionTransform", AbilityPositionTransform)("AttackObject", AttackObject)(
      "AttackAnimName", AttackAnimName)("AttackAnimLength", AttackAnimLength)(
      "AttackAnimHitTime", AttackAnimHitTime)("DrainHP", DrainHP)("EffectCoolDown", EffectCoolDown)(
      "EffectAreaDuration", EffectAreaDuration)("EffectUnitDuration", EffectUnitDuration)(
      "EffectTiming", EffectTiming)("TargetRequired", TargetRequired)("ActivatedByCharacter", ActivatedByCharacter)(
      "AttachToParent", AttachToParent)("EffectAreaTemplate", EffectAreaTemplate)(
      "EffectUnitTemplate", EffectUnitTemplate)("EffectMoveToPosition", EffectMoveToPosition)(
      "UnitTemplate", UnitTemplate)("UnitCount", UnitCount)("SpawnDuration", SpawnDuration)(
      "AbilityBuff", AbilityBuff)("SubAbility", SubAbility)("spawnSubAbilityTime", spawnSubAbilityTime)(
      "minimumStatLevel", minimumStatLevel);
  f.Asset("EffectAudio", EffectAudio);
}
