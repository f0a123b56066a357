#pragma once
// The player's hero: a defender fielded by the hero manager's barracks that gains experience from attackers dying
// near it and levels up through its experience table. Level L fights with stats[L - 1] and starts the continuous
// abilities unlocked at L; at the pets' level it calls its pets. Its level and experience belong to its object, so
// a hero that returns from the pool after falling keeps them.
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "game/creeps/UnitCreep.hpp"

class UnitCreep_Hero : public Vantor::UnitCreep {
  ENGINE_COMPONENT(UnitCreep_Hero)
  /// Level-up badge template, shown on the hero for a moment at each level-up.
  engine::Ref<engine::GameObject> _levelUpTemplate;
  /// The hero leaves level L once its experience exceeds ExperienceLevels[L - 1]; the highest level is the length
  /// of the table, so the last entry is never a threshold.
  std::vector<int> ExperienceLevels;
  /// Experience gathered towards the next level (the surplus of a level-up carries over).
  int _currentExperience = 0;
  /// From 1.
  int _currentLevel = 1;
  std::string _levelUpAudioClip;
  /// A death counts only closer than this (world units).
  float _experienceDistance = 10;
  /// The pet (shared template), its respawn delay in seconds, the level at which the pets come, and how many.
  engine::Ref<Vantor::UnitCreep> _petTemplate;
  float _petRespawnTime = 0;
  int _minLevelForPet = 0;
  int _numberOfPets = 0;

  /// Creation: a defender always; the creep's creation; then the pets of level 1, if any.
  void Awake() override;
  /// Each entry into play: the stat block of the current level, every ability ready, and the continuous abilities
  /// of the levels already reached started again.
  void SecondInit() override;
  void Reflect(engine::Fields& f) override;

  /// Adds experience and levels up for as long as it exceeds the current threshold and the table allows.
  void GainExperience(int experienceGained);
  /// One level up: the surplus carries over, the next stat block, its abilities, the badge, the sound, the pets.
  /// Nothing at the highest level.
  void LevelUp();
  /// The level-up badge on the hero.
  void LevelUpEffect();
  /// Asks the hero manager for the pets when the current level is the pets' level.
  void SummonPet();
  /// The highest level the table allows.
  int MaxLevel() const { return static_cast<int>(ExperienceLevels.size()); }
};
