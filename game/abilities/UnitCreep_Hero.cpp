/*
 * Turns experience into levels for a hero and applies what each level brings. GainExperience adds
 * to the running total and calls LevelUp until the total no longer exceeds the threshold or the
 * table ends. LevelUp switches the stat block, starts the new abilities, shows the badge and asks
 * for pets. SecondInit rebuilds the stat block and abilities from _currentLevel, so that field
 * must stay in step with the experience already spent.
 */
#include "game/abilities/UnitCreep_Hero.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Fields.hpp"
#include "engine/core/Log.hpp"
#include "game/abilities/Hero_Manager.hpp"
#include "game/abilities/Unit_Ability.hpp"
#include "game/core/ObjectPoolManager.hpp"

namespace {
constexpr int kBadgesInReserve = 2;
// The badge leaves after its animation; it has no component of its own to hand itself back.
constexpr float kBadgeShowSeconds = 1.5f;
}  // namespace

void UnitCreep_Hero::Awake() {
  // Set before the creep's own creation runs, which so already finds a defender, whatever type was
  // authored.
  type = Vantor::_CreepType::Defense;
  UnitCreep::Awake();
  if (static_cast<int>(stats.size()) < MaxLevel())
    engine::Log::Warning("Hero {} has {} stat blocks for {} levels; the levels beyond fight with the default stats",
                         unitName, stats.size(), MaxLevel());
  if (const engine::GameObject* badge = _levelUpTemplate.get()) Vantor::ObjectPoolManager::New(badge, kBadgesInReserve);
  SummonPet();
}

void UnitCreep_Hero::SecondInit() {
  currentActiveStat = _currentLevel - 1;
  for (const engine::Ref<Unit_Ability>& entry : GetBaseStats().unitAbilities)
    if (Unit_Ability* ability = entry.get()) ability->ResetAbility();
  // A hero that fell keeps its level: the auras it had unlocked come back with it.
  for (int level = 2; level <= _currentLevel; ++level) StartAbilityAtLevel(level);
}

void UnitCreep_Hero::GainExperience(int experienceGained) {
  _currentExperience += experienceGained;
  // With thresholds 100, 250 and 400, a level 1 hero gaining 380 reaches level 2 with 280 left,
  // then level 3 with 30, where the table ends. Exactly 100 would not level up.
  while (_currentLevel < MaxLevel() && _currentExperience > ExperienceLevels[static_cast<size_t>(_currentLevel - 1)])
    LevelUp();
}

void UnitCreep_Hero::LevelUp() {
  if (_currentLevel >= MaxLevel()) return;
  _currentExperience -= ExperienceLevels[static_cast<size_t>(_currentLevel - 1)];
  // Set before the increment: the old level is the 0-based index of the new level's stats.
  currentActiveStat = _currentLevel;
  _currentLevel += 1;
  StartAbilityAtLevel(_currentLevel);
  LevelUpEffect();
  if (!_levelUpAudioClip.empty()) {
    auto* source = GetComponent<engine::AudioSource>();
    if (!source) source = gameObject()->AddComponent<engine::AudioSource>();
    source->PlayOneShot(_levelUpAudioClip);
  }
  SummonPet();
}

void UnitCreep_Hero::LevelUpEffect() {
  const engine::GameObject* badge = _levelUpTemplate.get();
  if (!badge) return;
  engine::GameObject* shown = Vantor::ObjectPoolManager::Spawn(badge, transform().position(), transform().rotation(),
                                                               kBadgeShowSeconds, kBadgesInReserve);
  if (shown) shown->SetParent(gameObject(), true);
}

void UnitCreep_Hero::SummonPet() {
  // Equality, not "at least": the pets are asked for on reaching their level, not again at each
  // later level-up.
  if (_numberOfPets <= 0 || _currentLevel != _minLevelForPet) return;
  if (Hero_Manager* heroes = Hero_Manager::Instance.get())
    heroes->AddPet(engine::Ref<Vantor::Unit>(_petTemplate), _numberOfPets, _petRespawnTime);
}

void UnitCreep_Hero::Reflect(engine::Fields& f) {
  UnitCreep::Reflect(f);
  f("_levelUpTemplate", _levelUpTemplate)("ExperienceLevels", ExperienceLevels)(
      "_currentExperience", _currentExperience)("_currentLevel", _currentLevel)
      .Asset("_levelUpAudioClip", _levelUpAudioClip)("_experienceDistance", _experienceDistance)(
          "_petTemplate", _petTemplate)("_petRespawnTime", _petRespawnTime)("_minLevelForPet", _minLevelForPet)(
          "_numberOfPets", _numberOfPets);
}
