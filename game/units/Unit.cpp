/*
 * Runs a unit's life: hit points and shield, timed effects, buffs, derived stats and removal from
 * play. Awake does the one-time setup, Init resets the state for a new life, and Update
 * regenerates and counts the staggers down. Hits come in through ApplyEffect, buffs through
 * BuffImapct, and both end in Destroyed once HP is used up. Stuns, slows, dots, groundings and AB
 * bonuses are coroutines; since deactivation can stop them midway, dots, groundings and AB bonuses
 * are also kept in lists that DropStoppedRoutines cleans up. The stat getters combine the active
 * stat with buff and perk terms on each call.
 */
#include "game/units/Unit.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Fields.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/abilities/PerkManager.hpp"
#include "game/abilities/Unit_Ability.hpp"
#include "game/core/ObjectPoolManager.hpp"
#include "game/core/Vantor.hpp"
#include "game/creeps/UnitCreep.hpp"
#include "game/ui/TextOverlay.hpp"
#include "game/units/AnimatedDefender.hpp"
#include "game/units/DamageTable.hpp"
#include "game/units/UnitAudio.hpp"

namespace Vantor {

namespace {

constexpr size_t kEffectsReserved = 4;  // slows, and dots, a unit usually carries at once

// The stat getters return references, so the fallback is a static that stays valid after the call.
const UnitStat& DefaultStat() {
  static const UnitStat fallback;
  return fallback;
}

// Ticks of a damage over time: floor(duration / interval) as a saturating 32-bit count (0 for 0/0).
int TickCount(const Dot& dot) {
  // A duration of 3 at interval 0.5 gives 6 ticks, and 1 at 0.4 gives floor(2.5) = 2. A positive
  // duration over an interval of 0 gives infinity, which ends as the largest int.
  float ticks = std::floor(dot.duration / dot.interval);
  // NaN has to be caught first: it fails both comparisons below and would reach the cast, which is
  // undefined for it.
  if (std::isnan(ticks)) return 0;
  // As a float the largest int rounds up to 2147483648, so the test must be >= to keep that value
  // away from the cast.
  if (ticks >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (ticks <= static_cast<float>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(ticks);
}

// Grounding only acts on creeps whose flying flag is set.
bool IsFlyingCreep(const Unit& unit) {
  const auto* creep = unit.gameObject() ? unit.gameObject()->GetComponent<UnitCreep>() : nullptr;
  return creep && creep->flying;
}

// Compares pointers and not contents, so of two dots with equal values only the given record is
// removed.
template <class T>
void EraseShared(std::vector<std::shared_ptr<T>>& list, const std::shared_ptr<T>& entry) {
  auto it = std::find(list.begin(), list.end(), entry);
  if (it != list.end()) list.erase(it);
}

// Exact float comparison is enough here, because the list entry and the slow it is compared with
// are copies of the same values.
bool SameSlow(const Slow& a, const Slow& b) {
  return a.effectID == b.effectID && a.duration == b.duration && a.slowMultiplier == b.slowMultiplier;
}

}  // namespace


void Unit::Awake() {
  thisObj = gameObject();
  thisT = gameObject();
  InitializeSprites();
  // Room for the effects a unit usually carries at once, made with the unit rather than at its first hit (a
  // pooled unit keeps it from life to life).
  slowEffectList.reserve(kEffectsReserved);
  _activeDots.reserve(kEffectsReserved);
  dotTickers_.reserve(kEffectsReserved);
  spareDots_.reserve(kEffectsReserved);
  // ApplyDot takes its records from these spares. A fifth dot at the same time allocates its own
  // record, which joins the spares when it ends.
  for (size_t i = 0; i < kEffectsReserved; ++i) spareDots_.push_back(std::make_shared<::Vantor::Dot>());

  if (stats.empty()) engine::Log::Warning("Unit {} has no stats; it uses the default stat values", unitName);

  // The abilities named by the stat are shared templates: the unit works on its own deactivated copies.
  if (currentActiveStat >= 0 && currentActiveStat < static_cast<int>(stats.size())) {
    // Only the stat active at creation is handled. Its entries are rewritten in place, so they
    // refer to the copies afterwards.
    for (engine::Ref<Unit_Ability>& entry : stats[currentActiveStat].unitAbilities) {
      auto* ability = dynamic_cast<engine::Component*>(entry.GetObject());
      if (!ability || !ability->gameObject()) continue;
      const engine::GameObject& source = *ability->gameObject();
      const auto& sourceComponents = source.components();
      // The ability's index among its object's components is used to find its twin in the copy.
      // This relies on the copy holding its components in the same order as the source.
      auto index = std::find_if(sourceComponents.begin(), sourceComponents.end(),
                                [ability](const auto& c) { return c.get() == ability; }) -
                   sourceComponents.begin();
      engine::GameObject* copy = world()->Instantiate(source, gameObject());
      copy->transform().SetPosition(transform().position());
      copy->SetActive(false);
      entry.SetId(copy->components()[static_cast<size_t>(index)]->id());
      // The casts are pooled copies of this copy: their pool is made with the unit, not at the first cast.
      if (const Unit_Ability* own = AbilityOf(entry)) PrepareAbilityPools(*own);
    }
  }

  // Points without an AnimatedDefender are skipped, so an index into shootPoints does not fit
  // _shootPointAnimation.
  if (!shootPoints.empty()) {
    for (const auto& point : shootPoints)
      if (engine::GameObject* object = point.get())
        if (AnimatedDefender* animator = object->GetComponent<AnimatedDefender>())
          _shootPointAnimation.emplace_back(animator);
  } else {
    // The unit itself serves as the shoot point when none is set, so the list has at least one
    // entry after Awake.
    shootPoints.push_back(gameObject());
  }

  ResetBuff();

  for (const UnitStat& stat : stats) {
    // The first stat that names a shoot object supplies the fallback, separately for ranged and
    // melee. With stats naming none, A and B, the fallback is A, and the first stat then shoots A
    // as well.
    if (!localShootObjectRanged.GetObject() && stat.shootObjectRanged.GetObject())
      localShootObjectRanged = stat.shootObjectRanged;
    if (!localShootObjectMelee.GetObject() && stat.shootObjectMelee.GetObject())
      localShootObjectMelee = stat.shootObjectMelee;
  }
}

// Starts a life at full HP and shield, perks included, with no staggers, buffs or slows. The
// destroyed flag must be cleared here, because ApplyEffect and BuffImapct return at once while it
// is set.
void Unit::Init() {
  destroyed = false;
  stunned = false;
  HP = defaultHP + GetPerkMulHP();
  shield = defaultShield + GetPerkMulShield();
  currentHPStagger = 0;
  currentShieldStagger = 0;
  randomFlipping = false;  // a routine of an earlier life was stopped when the unit left play
  ResetBuff();
  ResetSlow();
  DropStoppedRoutines();
  StartAbility();
  PlayAudioSpawn();
}

// Compares each list with the scheduler and undoes what a stopped routine could not undo itself.
// The loops run backwards so that erasing an entry does not shift the ones still to be visited.
// Init calls it for a new life, BuffImapct before it looks for equal dots.
void Unit::DropStoppedRoutines() {
  if (!world()) return;
  // Deactivation (death, the pool) stops routines without letting them finish: their dot records would block
  // equal buff dots from ever ticking again, and their bonuses would stay added for good.
  engine::Scheduler& scheduler = world()->scheduler();
  for (size_t i = dotTickers_.size(); i-- > 0;) {
    if (scheduler.IsRunning(dotTickers_[i].routine)) continue;
    // The record leaves the active list before it becomes a spare; otherwise ApplyDot could refill
    // a record that is still listed for an ended dot.
    EraseShared(_activeDots, dotTickers_[i].dot);
    spareDots_.push_back(std::move(dotTickers_[i].dot));
    dotTickers_.erase(dotTickers_.begin() + static_cast<std::ptrdiff_t>(i));
  }
  for (size_t i = abGrants_.size(); i-- > 0;) {
    if (scheduler.IsRunning(abGrants_[i].routine)) continue;
    // The stopped routine added this value and never reached its own subtraction, so a cut grant
    // of 0.5 is taken off here.
    ABField(abGrants_[i].kind) -= abGrants_[i].value;
    abGrants_.erase(abGrants_.begin() + static_cast<std::ptrdiff_t>(i));
  }
  // A grounding cut short leaves a flier on the ground layer, where ground-only scans would see it.
  bool groundingCut = false;
  for (size_t i = groundings_.size(); i-- > 0;) {
    if (scheduler.IsRunning(groundings_[i])) continue;
    groundingCut = true;
    groundings_.erase(groundings_.begin() + static_cast<std::ptrdiff_t>(i));
  }
  // While another grounding runs, the creep has to stay on the ground layer, and that routine sets
  // the flying layer when it ends. Groundings that ended normally are also pruned by the loop
  // above; for them the layer is merely set a second time.
  if (groundingCut && groundings_.empty() && IsFlyingCreep(*this))
    gameObject()->SetLayer(Vantor::GetLayerCreepF());
}

// Returns an empty handle when the object is absent or inactive. ApplyDot, ApplyGrounded and
// StartABBuff test it, so that they do not list a routine that never started.
engine::RoutineHandle Unit::StartRoutine(engine::Routine routine) {
  if (!gameObject() || !gameObject()->activeInHierarchy()) return {};
  return StartCoroutine(std::move(routine));
}


void Unit::Update() {
  const float dt = engine::Time::deltaTime();
  SortSprite();
  // Regeneration from buffs ignores the stagger; the unit's own regeneration below waits until the
  // stagger has run out.
  if (bonusHealthRegen != 0) HP = engine::Mathf::Clamp(HP + bonusHealthRegen * dt, 0.0f, GetFullHP());
  // The perk term counts only for a unit with a rate of its own. Rate 2, perk 1 and a frame of 0.5
  // s add 1.5 HP, up to GetFullHP.
  if (HPRegenRate > 0 && currentHPStagger <= 0)
    HP = engine::Mathf::Clamp(HP + (HPRegenRate + GetPerkMulHPRegen()) * dt, 0.0f, GetFullHP());
  // A defaultShield of 0 turns shield regeneration off, whatever the rate or the perks.
  if (defaultShield > 0 && shieldRegenRate > 0 && currentShieldStagger <= 0)
    shield = engine::Mathf::Clamp(shield + (shieldRegenRate + GetPerkMulShieldRegen()) * dt, 0.0f, GetFullShield());
  // The staggers keep falling below 0, which does no harm as they are only tested against 0 and a
  // hit sets them anew instead of adding.
  currentHPStagger -= dt;
  currentShieldStagger -= dt;
}


// Applies a hit whose amounts are already worked out: shield and HP are lowered by separate
// numbers, while the text shows the damage field. Missed hits and hits on a destroyed unit change
// nothing. The order is damage, then death, then side effects.
void Unit::ApplyEffect(AttackInstance attInstance) {
  if (destroyed || attInstance.missed) return;
  shield -= attInstance.damageShield;
  HP -= attInstance.damageHP;
  ShowText(fmt::format("{:.0f}", attInstance.damage), engine::Color{1, 1, 1, 1});
  PlayAnimHit();
  Vantor::OnUnitDamaged(this);
  currentHPStagger = GetHPStaggerDuration();
  currentShieldStagger = GetShieldStaggerDuration();
  // Returning here keeps stuns, slows and dots from starting on a unit that is leaving play.
  if (attInstance.destroy || HP <= 0) {
    Destroyed(0);
    return;
  }
  // Setting the shield alone to 0 would let Update regrow it; with defaultShield at 0 the
  // regeneration test fails too.
  if (attInstance.breakShield) {
    defaultShield = 0;
    shield = 0;
  }
  if (attInstance.stunned) ApplyStun(attInstance.stun.duration);
  if (attInstance.slowed) ApplySlow(attInstance.slow);
  if (attInstance.dotted) ApplyDot(attInstance.dot);
}

// Lowers HP without touching the shield and without testing for death. ApplyDamage and DotRoutine
// check HP afterwards, and a new caller has to do the same.
void Unit::DamageHP(float dmg) {
  HP -= dmg;
  ShowText(fmt::format("{:.0f}", dmg), engine::Color{1, 1, 1, 1});
  Vantor::OnUnitDamaged(this);
  PlayAnimHit();
  currentHPStagger = HPStaggerDuration;
  currentShieldStagger = shieldStaggerDuration;
}

void Unit::ApplyDamage(float dmg) {
  DamageHP(dmg);
  if (HP <= 0) Destroyed(0);
}

// The text shows the amount asked for, even if the clamp takes less: restoring 30 at 90 of 100 HP
// shows 30 and ends at 100.
void Unit::RestoreHP(float value) {
  ShowText(fmt::format("{:.0f}", value), engine::Color{0, 1, 0.4f, 1});
  HP = engine::Mathf::Clamp(HP + value, 0.0f, GetFullHP());
}


// A new stun replaces the time left: 1 s applied with 3 s remaining leaves 1 s. A running
// StunRoutine picks up the new value, so no second one is started; two would count the same timer
// down twice per frame.
void Unit::ApplyStun(float duration) {
  stunDuration = duration;
  if (!stunned) StartRoutine(StunRoutine());
}

engine::Routine Unit::StunRoutine() {
  stunned = true;
  // The time is polled each frame instead of awaited in one piece, because ApplyStun may change it
  // while the stun lasts.
  while (stunDuration > 0) {
    stunDuration -= engine::Time::deltaTime();
    co_await engine::NextFrame{};
  }
  stunned = false;
}


void Unit::ApplySlow(::Vantor::Slow slow) { StartRoutine(SlowRoutine(slow)); }

// Each slow has its own entry and its own wait. With 0.5 for 2 s and 0.8 for 5 s, the factor is
// 0.5, stays there when the first ends, and returns to 1 after 5 s when the list is empty.
engine::Routine Unit::SlowRoutine(::Vantor::Slow slow) {
  slowEffectList.push_back(slow);
  ResetSlowMultiplier();
  co_await engine::WaitForSeconds{slow.duration};
  // Looked up by value after the wait, as other slows may have come and gone and ResetSlow may
  // have emptied the list. Equal slows are interchangeable, so removing the first match is enough.
  auto own = std::find_if(slowEffectList.begin(), slowEffectList.end(),
                          [&slow](const ::Vantor::Slow& entry) { return SameSlow(entry, slow); });
  if (own != slowEffectList.end()) slowEffectList.erase(own);
  ResetSlowMultiplier();
}

void Unit::ResetSlowMultiplier() {
  if (slowEffectList.empty()) {
    slowMultiplier = 1;
    return;
  }
  // Starting from the current factor means it never rises while any slow is still active.
  for (const auto& slow : slowEffectList)
    if (slow.slowMultiplier < slowMultiplier) slowMultiplier = slow.slowMultiplier;
  // A negative factor is raised to 0.
  slowMultiplier = std::max(0.0f, slowMultiplier);
}

void Unit::ResetSlow() {
  // The list must be cleared first, since ResetSlowMultiplier goes back to 1 only when it is
  // empty.
  slowEffectList.clear();
  ResetSlowMultiplier();
}


// Fills a record that the routine, the active list and the ticker entry then share. If the routine
// cannot start, the record goes straight back to the spares and the dot has no effect.
void Unit::ApplyDot(::Vantor::Dot dot) {
  std::shared_ptr<::Vantor::Dot> record;
  if (spareDots_.empty()) {
    record = std::make_shared<::Vantor::Dot>(dot);
  } else {
    record = std::move(spareDots_.back());
    spareDots_.pop_back();
    *record = dot;
  }
  engine::RoutineHandle routine = StartRoutine(DotRoutine(record));
  if (routine) dotTickers_.push_back({record, routine});
  else spareDots_.push_back(std::move(record));
}

// Waits first and then hits: duration 3, interval 1 and value 5 deal 5 damage after 1, 2 and 3 s,
// 15 in total. A tick count of 0 or less deals nothing.
engine::Routine Unit::DotRoutine(std::shared_ptr<::Vantor::Dot> dot) {
  _activeDots.push_back(dot);
  // The number of ticks is fixed at the start, while the progress sits in the shared record where
  // BuffImapct can reset it. A reset after two of three ticks brings three more, five in all.
  int ticks = TickCount(*dot);
  dot->Count = 0;
  while (dot->Count < ticks) {
    // An interval of 0 ticks once per frame. With a positive duration the count is then the
    // largest int, so in practice the dot runs until the unit dies or the routine is stopped.
    if (dot->interval > 0)
      co_await engine::WaitForSeconds{dot->interval};
    else
      co_await engine::NextFrame{};
    // Something else may have destroyed the unit during the wait; without this test it would be
    // damaged and Destroyed again.
    if (destroyed) break;
    DamageHP(dot->value);
    if (HP <= 0) {
      Destroyed(0);
      break;
    }
    dot->Count += 1;  // a buff carrying an equal dot may have set it back to 0 meanwhile
  }
  EraseShared(_activeDots, dot);
  // A dot that ends as it starts finishes before its ticker is listed: that ticker returns the record later.
  if (std::erase_if(dotTickers_, [&dot](const DotTicker& t) { return t.dot == dot; }) > 0) spareDots_.push_back(dot);
}


// Units that are not flying creeps are turned away, because the end of GroundedRoutine would put
// them on the flying layer.
void Unit::ApplyGrounded(float duration) {
  if (!IsFlyingCreep(*this)) return;
  engine::RoutineHandle routine = StartRoutine(GroundedRoutine(duration));
  if (routine) groundings_.push_back(routine);
}

engine::Routine Unit::GroundedRoutine(float duration) {
  gameObject()->SetLayer(Vantor::GetLayerCreep());
  co_await engine::WaitForSeconds{duration};
  gameObject()->SetLayer(Vantor::GetLayerCreepF());
}


// Applies the immediate part of a buff on each call and lists the lasting part once. With overTime
// the health changes are scaled to the frame: 20 bonusHealth at modifier 0.5 restores 1 in a frame
// of 0.1 s, and 10 without overTime.
void Unit::BuffImapct(::Vantor::Buff buff, bool overTime) {
  if (destroyed) return;
  float t = overTime ? engine::Time::deltaTime() : 1.0f;
  float m = DamageTable::GetModifier(armorType, buff.damageType);
  if (buff.bonusHealth > 0) RestoreHP(t * m * buff.bonusHealth);
  // Reductions are stored as negative numbers, so the sign is turned: -10 at t 1 and modifier 1.5
  // deals 15 damage.
  if (buff.reducedHealth < 0) ApplyDamage(-(t * m * buff.reducedHealth));
  if (buff.dotDamage > 0) {
    ::Vantor::Dot dot(buff.dotLength, buff.dotFrequency, buff.dotDamage);
    DropStoppedRoutines();
    bool found = false;
    for (const auto& active : _activeDots) {
      if (!IsSameDot(*active, dot)) continue;
      // An equal dot that is still running starts its count over instead of stacking. A buff
      // applied every frame would otherwise add one more dot per frame.
      active->Count = 0;
      found = true;
    }
    if (!found) ApplyDot(dot);
  }
  if (buff.stunLength > 0) ApplyStun(buff.stunLength);
  if (buff.stopFlying > 0) ApplyGrounded(buff.stopFlying);
  // An equal buff is listed a single time however often it is applied, so one UnBuff takes it off
  // completely.
  if (std::find(activeBuffList.begin(), activeBuffList.end(), buff) == activeBuffList.end()) {
    activeBuffList.push_back(buff);
    UpdateBuffStat();
  }
}

// Unknown buffs are ignored. After a removal the stats are worked out anew from the remaining
// buffs, because the removed one may have supplied the highest or lowest value.
void Unit::UnBuff(::Vantor::Buff buff) {
  auto it = std::find(activeBuffList.begin(), activeBuffList.end(), buff);
  if (it == activeBuffList.end()) return;
  activeBuffList.erase(it);
  UpdateBuffStat();
}

// Buffs do not add up: the highest bonus and the lowest reduction win, so move-speed bonuses of
// 0.2 and 0.3 give 0.3. As everything starts from 0, a negative bonus or a positive reduction has
// no effect.
void Unit::UpdateBuffStat() {
  ClearBuffStats();
  for (const ::Vantor::Buff& b : activeBuffList) {
    bonusHealthRegen = std::max(bonusHealthRegen, b.bonusHealthRegen);
    bonusProjectileAttackSpeed = std::max(bonusProjectileAttackSpeed, b.bonusProjectileAttackSpeed);
    bonusProjectileAttackRange = std::max(bonusProjectileAttackRange, b.bonusProjectileAttackRange);
    bonusProjectileAttackDamage = std::max(bonusProjectileAttackDamage, b.bonusProjectileAttackDamage);
    bonusMeleeAttackSpeed = std::max(bonusMeleeAttackSpeed, b.bonusMeleeAttackSpeed);
    bonusMeleeAttackDamage = std::max(bonusMeleeAttackDamage, b.bonusMeleeAttackDamage);
    bonusDodgeChance = std::max(bonusDodgeChance, b.bonusDodgeChance);
    bonusCritChance = std::max(bonusCritChance, b.bonusCritChance);
    bonusMoveSpeed = std::max(bonusMoveSpeed, b.bonusMoveSpeed);
    reducedHealthRegen = std::min(reducedHealthRegen, b.reducedHealthRegen);
    reducedProjectileAttackSpeed = std::min(reducedProjectileAttackSpeed, b.reducedProjectileAttackSpeed);
    reducedProjectileAttackRange = std::min(reducedProjectileAttackRange, b.reducedProjectileAttackRange);
    reducedProjectileAttackDamage = std::min(reducedProjectileAttackDamage, b.reducedProjectileAttackDamage);
    reducedMeleeAttackSpeed = std::min(reducedMeleeAttackSpeed, b.reducedMeleeAttackSpeed);
    reducedMeleeAttackDamage = std::min(reducedMeleeAttackDamage, b.reducedMeleeAttackDamage);
    reducedDodgeChance = std::min(reducedDodgeChance, b.reducedDodgeChance);
    reducedCritChance = std::min(reducedCritChance, b.reducedCritChance);
    reducedMoveSpeed = std::min(reducedMoveSpeed, b.reducedMoveSpeed);
  }
}

void Unit::ResetBuff() {
  // The list goes together with the numbers; entries left in it would bring the old values back at
  // the next UpdateBuffStat.
  activeBuffList = {};
  ClearBuffStats();
}

// Also clears bonusHealth and reducedHealth, which UpdateBuffStat does not gather: BuffImapct
// applies those two straight from the buff.
void Unit::ClearBuffStats() {
  bonusHealth = bonusHealthRegen = bonusProjectileAttackSpeed = bonusProjectileAttackRange =
      bonusProjectileAttackDamage = bonusMeleeAttackSpeed = bonusMeleeAttackDamage = bonusDodgeChance =
          bonusCritChance = bonusMoveSpeed = 0;
  reducedHealth = reducedHealthRegen = reducedProjectileAttackSpeed = reducedProjectileAttackRange =
      reducedProjectileAttackDamage = reducedMeleeAttackSpeed = reducedMeleeAttackDamage = reducedDodgeChance =
          reducedCritChance = reducedMoveSpeed = 0;
}

// Count is left out, since it holds the progress of a running dot and would make it differ from a
// fresh one with the same values.
bool Unit::IsSameDot(const ::Vantor::Dot& dotA, const ::Vantor::Dot& dotB) {
  return dotA.duration == dotB.duration && dotA.interval == dotB.interval && dotA.value == dotB.value;
}


void Unit::ABBuffDamage(float value, float duration) { StartABBuff(ABKind::Damage, value, duration); }
void Unit::ABBuffRange(float value, float duration) { StartABBuff(ABKind::Range, value, duration); }
void Unit::ABBuffCooldown(float value, float duration) { StartABBuff(ABKind::Cooldown, value, duration); }

void Unit::StartABBuff(ABKind kind, float value, float duration) {
  // The serial is drawn before the start so that the routine can carry it. Kind and value would
  // not identify a grant, as two equal ones may run at once.
  int serial = nextGrantSerial_++;
  engine::RoutineHandle routine = StartRoutine(ABBuffRoutine(kind, value, duration, serial));
  if (routine) abGrants_.push_back({kind, value, serial, routine});
}

// Grants add up, unlike buffs: on a field at 0, 0.2 for 5 s and 0.3 for 2 s give 0.5, then 0.2,
// then 0. The entry is erased at the end, or DropStoppedRoutines would subtract the value a second
// time.
engine::Routine Unit::ABBuffRoutine(ABKind kind, float value, float duration, int serial) {
  ABField(kind) += value;
  co_await engine::WaitForSeconds{duration};
  ABField(kind) -= value;
  std::erase_if(abGrants_, [serial](const ABGrant& g) { return g.serial == serial; });
}

float& Unit::ABField(ABKind kind) {
  switch (kind) {
    case ABKind::Damage:
      return dmgABMul;
    case ABKind::Range:
      return rangeABMul;
    // Cooldown leaves the switch and uses the last return, which gives the function a reference to
    // return on every path.
    case ABKind::Cooldown:
      break;
  }
  return cdABMul;
}


// The flag is set first, so that further hits, buffs and waiting dots stop at their own tests. The
// removal runs as a coroutine and therefore only starts while the object is active.
void Unit::Destroyed(float delay) {
  destroyed = true;
  if (engine::GameObject* effect = destroyedEffObj.get())
    ObjectPoolManager::Spawn(effect, GetTargetT()->transform().position(), transform().rotation(),
                             autoDestroyEff ? destroyEffDuration : -1.0f, 2);
  if (gameObject()->activeInHierarchy()) StartCoroutine(DestroyRoutine(delay));
}

engine::Routine Unit::DestroyRoutine(float delay) {
  co_await engine::WaitForSeconds{delay};
  // The move comes before Unspawn, because returning to the pool deactivates the object and that
  // stops this routine.
  transform().SetPosition(engine::Vec3(1000, 1000, 1000));
  ObjectPoolManager::Unspawn(gameObject());
}


// Steps through the values 0 to 4 and wraps at both ends: 4 + 1 gives 0, and 0 - 1 gives 4. Larger
// steps do not wrap by remainder: 3 + 4 gives 0 and not 2.
void Unit::IterateTargetPriority(int i) {
  int v = static_cast<int>(targetPriority) + i;
  if (v >= 5) v = 0;
  if (v < 0) v = 4;
  targetPriority = static_cast<_TargetPriority>(v);
}

// dirScanRot is built from the unit's rotation at the time of the call, while the turret gets the
// angle alone because it is set in local space. A turret with a target keeps its aim.
void Unit::ChangeScanAngle(int angle) {
  dirScanAngle = static_cast<float>(angle);
  dirScanRot = transform().rotation() * engine::Quaternion::Euler(engine::Vec3(0, dirScanAngle, 0));
  if (engine::GameObject* turret = turretObject.get(); turret && !target)
    turret->transform().SetLocalRotation(engine::Quaternion::Euler(engine::Vec3(0, dirScanAngle, 0)));
}


const UnitStat& Unit::GetBaseStats() const { return stats.empty() ? DefaultStat() : stats.front(); }

// An index outside the list gives the default stat, so the getters below need no test of their
// own. The reference points into stats and must not be kept across a change of that vector.
const UnitStat& Unit::CurrentStat() const {
  if (currentActiveStat < 0 || currentActiveStat >= static_cast<int>(stats.size())) return DefaultStat();
  return stats[static_cast<size_t>(currentActiveStat)];
}

engine::GameObject* Unit::GetTargetT() const {
  if (engine::GameObject* point = targetPoint.get()) return point;
  return gameObject();
}

engine::Vec3 Unit::GetTextOverlayPos() const { return GetTargetT()->transform().position() + engine::Vec3(0, 0.05f, 0); }


float Unit::GetFullHP() const { return defaultHP + GetPerkMulHP(); }
float Unit::GetFullShield() const { return defaultShield + GetPerkMulShield(); }
float Unit::GetHPRegenRate() const { return HPRegenRate + GetPerkMulHPRegen(); }
float Unit::GetShieldRegenRate() const { return shieldRegenRate + GetPerkMulShieldRegen(); }
// Perks shorten the stagger: 3 with a perk of 0.5 gives 2.5. At 0 or below, regeneration is not
// held up after a hit.
float Unit::GetHPStaggerDuration() const { return HPStaggerDuration - GetPerkMulHPStagger(); }
float Unit::GetShieldStaggerDuration() const { return shieldStaggerDuration - GetPerkMulShieldStagger(); }

// Reductions are negative and are therefore added: 10 + 4 - 6 gives 8, while 3 - 6 is held at 0.
float Unit::GetMeleeDamageMin() const {
  return std::max(0.0f, CurrentStat().meleeDamageMin + bonusMeleeAttackDamage + reducedMeleeAttackDamage);
}
float Unit::GetMeleeDamageMax() const {
  return std::max(0.0f, CurrentStat().meleeDamageMax + bonusMeleeAttackDamage + reducedMeleeAttackDamage);
}
// A speed bonus shortens the cooldown and a negative reduction lengthens it: 1 - 0.3 + 0.1 gives
// 0.8. The floor keeps it above 0 however large the bonus.
float Unit::GetMeleeCoolDown() const {
  return std::max(0.05f, CurrentStat().meleeCoolDown - bonusMeleeAttackSpeed - reducedMeleeAttackSpeed);
}
float Unit::GetProjectileDamageMin() const {
  return std::max(0.0f,
                  CurrentStat().projectileDamageMin + bonusProjectileAttackDamage + reducedProjectileAttackDamage);
}
float Unit::GetProjectileDamageMax() const {
  return std::max(0.0f,
                  CurrentStat().projectileDamageMax + bonusProjectileAttackDamage + reducedProjectileAttackDamage);
}
float Unit::GetProjectileCoolDown() const {
  return std::max(0.05f,
                  CurrentStat().projectileCoolDown - bonusProjectileAttackSpeed - reducedProjectileAttackSpeed);
}

float Unit::GetMoveSpeed() const {
  float f1 = bonusMoveSpeed > 0 ? 1 + bonusMoveSpeed : 1.0f;
  float f2 = reducedMoveSpeed < 0 ? 1 + reducedMoveSpeed : 1.0f;
  return engine::Mathf::Clamp(moveSpeed * f1 * f2, 0.0f, 15.0f);
}

// The larger of the stat's and the ability's range is taken before the bonuses are added: 5
// against 8 with a bonus of 1 gives 9. The abilities come from the first stat, but their minimum
// level is tested against the active one.
float Unit::GetProjectileRange() const {
  float r = CurrentStat().projectileRange;
  // An attack-replacing ability that is ready reaches as far as its own target range.
  for (const engine::Ref<Unit_Ability>& entry : GetBaseStats().unitAbilities) {
    const Unit_Ability* ability = AbilityOf(entry);
    if (ability && currentActiveStat >= ability->minimumStatLevel && ability->IsAvailable &&
        ability->EffectTiming == Unit_Ability::Timing::AttackReplacement)
      r = std::max(r, ability->TargetRange);
  }
  return std::max(0.0f, r + bonusProjectileAttackRange + reducedProjectileAttackRange + rangeABMul + GetPerkMulRange());
}

float Unit::GetMeleeTargetingRange() const { return std::max(0.0f, CurrentStat().meleeTargetingRange); }
float Unit::GetMeleeCombatRange() const { return std::max(0.0f, CurrentStat().meleeCombatRange); }
float Unit::GetRangeMin() const { return CurrentStat().minRange; }
float Unit::GetAOERadius() const { return CurrentStat().aoeRadius + GetPerkMulAOERadius(); }
float Unit::GetHit() const { return CurrentStat().hit; }
// A plain sum that is not limited to 0..1, as is the crit chance below.
float Unit::GetDodge() const { return dodgeChance + bonusDodgeChance + reducedDodgeChance + GetPerkModDodge(); }
float Unit::GetCritChance() const {
  return CurrentStat().crit.chance + bonusCritChance + reducedCritChance + GetPerkModCritChance();
}
float Unit::GetCritMultiplier() const { return CurrentStat().crit.dmgMultiplier + GetPerkModCritMul(); }
float Unit::GetShieldBreak() const { return CurrentStat().shieldBreak + GetPerkModShieldBreak(); }
float Unit::GetShieldPierce() const { return CurrentStat().shieldPierce + GetPerkModShieldPierce(); }
bool Unit::DamageShieldOnly() const { return CurrentStat().damageShieldOnly; }

// For towers the perks work on a clone, so the stat keeps its own values and the next call starts
// from them again. GetSlow, GetDot and GetInstantKill follow the same pattern.
Stun Unit::GetStun() const {
  if (!isTower) return CurrentStat().stun;
  return PerkManager::ModifyStunWithPerkBonus(CurrentStat().stun.Clone(), templateID);
}
Slow Unit::GetSlow() const {
  if (!isTower) return CurrentStat().slow;
  return PerkManager::ModifySlowWithPerkBonus(CurrentStat().slow.Clone(), templateID);
}
Dot Unit::GetDot() const {
  if (!isTower) return CurrentStat().dot;
  return PerkManager::ModifyDotWithPerkBonus(CurrentStat().dot.Clone(), templateID);
}
InstantKill Unit::GetInstantKill() const {
  if (!isTower) return CurrentStat().instantKill;
  return PerkManager::ModifyInstantKillWithPerkBonus(CurrentStat().instantKill.Clone(), templateID);
}

engine::Ref<ShootObject> Unit::GetShootObjectRanged() const {
  const auto& own = CurrentStat().shootObjectRanged;
  return own.GetObject() ? own : localShootObjectRanged;
}
engine::Ref<ShootObject> Unit::GetShootObjectMelee() const {
  const auto& own = CurrentStat().shootObjectMelee;
  return own.GetObject() ? own : localShootObjectMelee;
}


// The perk getters ask PerkManager by templateID each time and store nothing in the unit.
float Unit::GetPerkMulHP() const { return TowerTerm(PerkManager::GetTowerHP(templateID)); }
float Unit::GetPerkMulHPRegen() const { return TowerTerm(PerkManager::GetTowerHPRegen(templateID)); }
float Unit::GetPerkMulHPStagger() const { return TowerTerm(PerkManager::GetTowerHPStagger(templateID)); }
float Unit::GetPerkMulShield() const { return TowerTerm(PerkManager::GetTowerShield(templateID)); }
float Unit::GetPerkMulShieldRegen() const { return TowerTerm(PerkManager::GetTowerShieldRegen(templateID)); }
float Unit::GetPerkMulShieldStagger() const { return TowerTerm(PerkManager::GetTowerShieldStagger(templateID)); }
float Unit::GetPerkMulMeleeDamage() const { return TowerTerm(PerkManager::GetTowerDamage(templateID)); }
float Unit::GetPerkMulMeleeCooldown() const { return TowerTerm(PerkManager::GetTowerCD(templateID)); }
float Unit::GetPerkMulClipSize() const { return TowerTerm(PerkManager::GetTowerClipSize(templateID)); }
float Unit::GetPerkMulReloadDuration() const { return TowerTerm(PerkManager::GetTowerReloadDuration(templateID)); }
float Unit::GetPerkMulRange() const { return TowerTerm(PerkManager::GetTowerRange(templateID)); }
float Unit::GetPerkMulAOERadius() const { return TowerTerm(PerkManager::GetTowerAOERadius(templateID)); }
float Unit::GetPerkModHit() const { return TowerTerm(PerkManager::GetTowerHit(templateID)); }
float Unit::GetPerkModDodge() const { return TowerTerm(PerkManager::GetTowerDodge(templateID)); }
float Unit::GetPerkModCritChance() const { return TowerTerm(PerkManager::GetTowerCritChance(templateID)); }
float Unit::GetPerkModCritMul() const { return TowerTerm(PerkManager::GetTowerCritMultiplier(templateID)); }
float Unit::GetPerkModShieldBreak() const {
  return TowerTerm(PerkManager::GetTowerShieldBreakMultiplier(templateID));
}
float Unit::GetPerkModShieldPierce() const {
  return TowerTerm(PerkManager::GetTowerShieldPierceMultiplier(templateID));
}


void Unit::ShowText(const std::string& text, const engine::Color& color) {
  TextOverlay::Show(GetTextOverlayPos(), text, color, 1.0f);
}


// Run-time state is listed along with authored values. Only defaultHP, defaultShield and moveSpeed
// carry a range; HP has none and can fall below 0 on a killing hit.
void Unit::Reflect(engine::Fields& f) {
  Component::Reflect(f);
  f("templateID", templateID)("instanceID", instanceID)("unitName", unitName)("iconSprite", iconSprite)(
      "useCustomDesp", useCustomDesp)("desp", desp)("isCreep", isCreep)("isTower", isTower)(
      "defaultHP", defaultHP, engine::Range::NonNegative())(
      "HP", HP)("HPRegenRate", HPRegenRate)("HPStaggerDuration", HPStaggerDuration)(
      "currentHPStagger", currentHPStagger)(
      "defaultShield", defaultShield, engine::Range::NonNegative())("shield", shield)(
      "shieldRegenRate", shieldRegenRate)("shieldStaggerDuration", shieldStaggerDuration)(
      "currentShieldStagger", currentShieldStagger)("damageType", damageType)("armorType", armorType)(
      "dodgeChance", dodgeChance)("immuneToCrit", immuneToCrit)("immuneToSlow", immuneToSlow)(
      "immuneToStun", immuneToStun)("immuneToDot", immuneToDot)("targetPoint", targetPoint)(
      "hitThreshold", hitThreshold)(
      "healthBarPoint", healthBarPoint)("stats", stats)("currentActiveStat", currentActiveStat)(
      "targetPriority", targetPriority)("turretObject", turretObject)("barrelObject", barrelObject)(
      "shootPoints", shootPoints)(
      "rotateTurretAimInXAxis", rotateTurretAimInXAxis)("delayBetweenShootPoint", delayBetweenShootPoint)(
      "directionalTargeting", directionalTargeting)("dirScanAngle", dirScanAngle)("dirScanFOV", dirScanFOV)(
      "dirScanV", dirScanV)("dirScanRot", dirScanRot)("maskTarget", maskTarget)("scanDirT", scanDirT)(
      "target", target)("destroyed", destroyed)("stunned", stunned)("stunDuration", stunDuration)(
      "slowMultiplier", slowMultiplier)("buffEffect", buffEffect)("destroyedEffObj", destroyedEffObj)(
      "autoDestroyEff", autoDestroyEff)("destroyEffDuration", destroyEffDuration)("thisObj", thisObj)(
      "thisT", thisT)("_sprite", _sprite)("_sortOrderModifier", _sortOrderModifier)(
      "_lastPositionX", _lastPositionX)("_positionDiff", _positionDiff)("flipT", flipT)(
      "activeBuffList", activeBuffList)(
      "moveSpeed", moveSpeed, engine::Range::NonNegative())("dmgABMul", dmgABMul)("rangeABMul", rangeABMul)(
      "cdABMul", cdABMul);
  // The shoot-object fallbacks, shoot-point animators and the animation and sound drivers join the description
  // once their types exist (a reference field needs its complete type); all of them are found at run time.
}

}  // namespace Vantor
