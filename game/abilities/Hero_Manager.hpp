#pragma once
// Fields the level's hero through a barracks of its own, whose rally radius takes any attacker-path point, and
// respawns it when it falls; passes it the experience of attackers that die near it, and adds its pets as further
// slots of the same barracks. One per level scene; a level without one fields no hero.
#include <string_view>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/EnumNames.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

class Barracks;
class UnitCreep_Hero;
namespace Vantor {
class Unit;
}

/// A designer's choice of hero for one level, overriding the player's. None keeps the player's.
enum class HeroChoice { None = 0, Tane = 1, Mahuika = 2, Tawhirimatea = 3, Hine_Takurua = 4, Whiro = 5, Ruamoko = 6 };
ENGINE_ENUM_NAMES(HeroChoice, {{HeroChoice::None, "None"},
                               {HeroChoice::Tane, "Tane"},
                               {HeroChoice::Mahuika, "Mahuika"},
                               {HeroChoice::Tawhirimatea, "Tawhirimatea"},
                               {HeroChoice::Hine_Takurua, "Hine_Takurua"},
                               {HeroChoice::Whiro, "Whiro"},
                               {HeroChoice::Ruamoko, "Ruamoko"}})

class Hero_Manager : public engine::Component {
  ENGINE_COMPONENT(Hero_Manager)
  /// The level's hero manager; none while the level has none.
  static inline engine::Ref<Hero_Manager> Instance;

  /// Authored: a hero other than None replaces the stored choice in this level.
  HeroChoice OverwriteHero = HeroChoice::None;
  /// Authored, in hero order (HeroList::HeroIDs). Shared templates, never changed.
  std::vector<engine::Ref<UnitCreep_Hero>> _heroTemplates;
  /// The hero this level fields; none when it fields none.
  engine::Ref<UnitCreep_Hero> _heroTemplate;
  /// Authored: seconds before a fallen hero returns.
  float _respawnTime = 0;
  /// Authored rally marker template, handed to the barracks.
  engine::Ref<engine::GameObject> _rallyIndicator;
  /// The hero in play; it stays the same object while it lies dead and when it returns from the pool.
  engine::Ref<UnitCreep_Hero> _selectedHero;
  /// Authored and carried; the hero starts at the attacker-path point nearest the manager instead.
  engine::Ref<engine::GameObject> _spawnPosition;
  /// Made on the manager's own object before the first frame.
  engine::Ref<Barracks> _heroBarracks;

  void Awake() override;
  void OnDestroy() override;
  /// Makes the hero's barracks, picks the hero and activates the barracks: the hero enters play on its next update.
  void Start() override;
  /// Takes the hero the barracks has fielded.
  void Update() override;
  void Reflect(engine::Fields& f) override;

  /// The template of a designer's choice; none for None or a missing template.
  engine::Ref<UnitCreep_Hero> GetHeroTemplate(HeroChoice hero) const;
  /// The template of a hero ID of HeroList::HeroIDs; none for any other text or a missing template.
  engine::Ref<UnitCreep_Hero> GetHeroTemplate(std::string_view heroName) const;
  /// The template this level fields: the designer's override, else the player's stored choice. None when neither
  /// names a hero: a player who has not chosen yet plays without one, and an unknown stored ID is logged.
  engine::Ref<UnitCreep_Hero> ChosenHeroTemplate() const;
  /// A kill worth `experienceGained` at `unitPosition` (world units): the hero in play gains it when the kill lies
  /// closer than its experience distance. Nothing while the hero is dead or has no experience table.
  void GainExperience(int experienceGained, const engine::Vec3& unitPosition);
  /// Adds `numberOfPet` slots of `petTemplate` to the hero's barracks; they enter play at once, rally with the
  /// hero and come back `respawnTime` seconds after they fall.
  void AddPet(engine::Ref<Vantor::Unit> petTemplate, int numberOfPet, float respawnTime);
  /// The hero's barracks when `heroInstanceID` is the hero in play (alive or lying dead); nullptr otherwise. Valid
  /// for this call.
  Barracks* HeroBarracks(int heroInstanceID);
  /// The hero chosen by the player in a level; nothing reacts to it yet.
  void HeroSelected(UnitCreep_Hero* /*hero*/) {}

 private:
  /// The hero in play, refreshed from the barracks' first slot; nullptr before it is fielded. Valid for this call.
  UnitCreep_Hero* HeroInPlay();
};
