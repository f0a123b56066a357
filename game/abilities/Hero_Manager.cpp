/*
 * Fields a level's hero through a Barracks component that Start adds to the manager's own object,
 * so deployment and respawning are left to the barracks. The template comes from the level's
 * override or, without one, from the player's stored choice. Later calls reach the live hero
 * through HeroInPlay, which refreshes a cached reference from the barracks' unit list. Start has
 * to run before AddPet, because pets become further slots of the barracks made there.
 */
#include "game/abilities/Hero_Manager.hpp"

#include <array>

#include "engine/core/Fields.hpp"
#include "engine/core/Log.hpp"
#include "game/abilities/HeroList.hpp"
#include "game/abilities/UnitCreep_Hero.hpp"
#include "game/core/ObjectPoolManager.hpp"
#include "game/meta/PlayerPrefUtil.hpp"
#include "game/towers/Barracks.hpp"

namespace {

constexpr int kHeroSlots = 1;
// Any attacker-path point the player points at is a valid place for the hero.
constexpr float kHeroRallyRadius = 1000;
constexpr float kHeroOffsetRadius = 2;
constexpr float kRallyMarkerScale = 1;
// The hero's one copy (and each pet's) comes back from the pool after death, keeping its level.
constexpr int kCopiesPerSlot = 1;

// Index into the hero order; -1 for None.
int HeroIndex(HeroChoice hero) { return static_cast<int>(hero) - 1; }

// The position of an ID in HeroIDs doubles as the index into _heroTemplates, so both lists must
// keep one order. The third ID gives 2, the same index that HeroChoice value 3 gives in the other
// overload.
int HeroIndex(std::string_view heroName) {
  for (size_t i = 0; i < HeroList::HeroIDs.size(); ++i)
    if (HeroList::HeroIDs[i] == heroName) return static_cast<int>(i);
  return -1;
}

}  // namespace

void Hero_Manager::Awake() { Instance = this; }

// Awake takes Instance over without a check, so a later manager may own it by now; only the
// current owner clears it.
void Hero_Manager::OnDestroy() {
  if (Instance.get() == this) Instance.reset();
}

void Hero_Manager::Start() {
  auto* barracks = gameObject()->AddComponent<Barracks>();
  _heroBarracks = barracks;
  _heroTemplate = ChosenHeroTemplate();
  const UnitCreep_Hero* hero = _heroTemplate.get();
  // Without a hero the barracks still exists (and holds no slot), so a level plays the same with or without one.
  if (hero) Vantor::ObjectPoolManager::New(hero->gameObject(), kCopiesPerSlot);
  // With no hero the barracks gets an empty template and 0 slots; AddPet can still reach it.
  barracks->Init(engine::Ref<Vantor::Unit>(_heroTemplate), hero ? kHeroSlots : 0, _respawnTime, kHeroRallyRadius,
                 kHeroOffsetRadius, _rallyIndicator, kRallyMarkerScale);
  barracks->ShowRallyRange = false;
  // Activation comes last, once Init has handed over the template, slot count and radii the
  // barracks works with.
  barracks->IsActive = true;
}

void Hero_Manager::Update() { HeroInPlay(); }

// An empty unit list, or a first unit that is not a hero, leaves _selectedHero as it was. That is
// how a dead hero is still found here.
UnitCreep_Hero* Hero_Manager::HeroInPlay() {
  const Barracks* barracks = _heroBarracks.get();
  if (barracks && !barracks->_units.empty())
    if (auto* fielded = dynamic_cast<UnitCreep_Hero*>(barracks->_units.front().get())) _selectedHero = fielded;
  return _selectedHero.get();
}

Barracks* Hero_Manager::HeroBarracks(int heroInstanceID) {
  const UnitCreep_Hero* hero = HeroInPlay();
  return hero && heroInstanceID >= 0 && hero->instanceID == heroInstanceID ? _heroBarracks.get() : nullptr;
}

// The upper bound covers a template list shorter than the enum: with four templates authored,
// Whiro (5) becomes index 4 and yields an empty reference.
engine::Ref<UnitCreep_Hero> Hero_Manager::GetHeroTemplate(HeroChoice hero) const {
  const int index = HeroIndex(hero);
  if (index < 0 || index >= static_cast<int>(_heroTemplates.size())) return {};
  return _heroTemplates[static_cast<size_t>(index)];
}

engine::Ref<UnitCreep_Hero> Hero_Manager::GetHeroTemplate(std::string_view heroName) const {
  const int index = HeroIndex(heroName);
  if (index < 0 || index >= static_cast<int>(_heroTemplates.size())) return {};
  return _heroTemplates[static_cast<size_t>(index)];
}

engine::Ref<UnitCreep_Hero> Hero_Manager::ChosenHeroTemplate() const {
  // An override without a template ends here with a warning and does not fall back to the player's
  // stored choice.
  if (OverwriteHero != HeroChoice::None) {
    engine::Ref<UnitCreep_Hero> overwritten = GetHeroTemplate(OverwriteHero);
    if (!overwritten)
      engine::Log::Warning("Hero_Manager on {}: the level's hero {} has no template; no hero is fielded",
                           gameObject()->name(), static_cast<int>(OverwriteHero));
    return overwritten;
  }
  if (!PlayerPrefUtil::IsHeroChosen()) return {};
  const std::string stored = PlayerPrefUtil::GetHeroSelected();
  engine::Ref<UnitCreep_Hero> chosen = GetHeroTemplate(stored);
  if (!chosen) {
    // Looking the ID up again separates the two causes: an unknown ID gives -1, while a known hero
    // merely lacks an authored template.
    if (HeroIndex(stored) < 0)
      engine::Log::Warning("Hero_Manager: the stored hero \"{}\" is none of the six heroes; no hero is fielded",
                           stored);
    else
      engine::Log::Warning("Hero_Manager on {}: the hero \"{}\" has no template; no hero is fielded",
                           gameObject()->name(), stored);
  }
  return chosen;
}

void Hero_Manager::GainExperience(int experienceGained, const engine::Vec3& unitPosition) {
  UnitCreep_Hero* hero = HeroInPlay();
  if (!hero || hero->IsDestroyed() || hero->ExperienceLevels.empty()) return;
  // The comparison is strict, so a kill at exactly _experienceDistance earns nothing.
  if (engine::Vector::Distance(unitPosition, hero->transform().position()) < hero->_experienceDistance)
    hero->GainExperience(experienceGained);
}

void Hero_Manager::AddPet(engine::Ref<Vantor::Unit> petTemplate, int numberOfPet, float respawnTime) {
  Barracks* barracks = _heroBarracks.get();
  if (!barracks) {
    engine::Log::Warning("Hero_Manager on {}: pets called before the hero's barracks exists are not fielded",
                         gameObject()->name());
    return;
  }
  // The pool is prepared before the template is moved into AddUnit, since petTemplate must not be
  // read after the move. Three pets at one copy per slot prepare three copies.
  if (const Vantor::Unit* pet = petTemplate.get(); pet && numberOfPet > 0)
    Vantor::ObjectPoolManager::New(pet->gameObject(), numberOfPet * kCopiesPerSlot);
  barracks->AddUnit(std::move(petTemplate), numberOfPet, respawnTime);
}

// _heroTemplate, _selectedHero and _heroBarracks are left out because they are worked out at run
// time.
void Hero_Manager::Reflect(engine::Fields& f) {
  Component::Reflect(f);
  f("OverwriteHero", OverwriteHero)("_heroTemplates", _heroTemplates)("_respawnTime", _respawnTime)(
      "_rallyIndicator", _rallyIndicator)("_spawnPosition", _spawnPosition);
}
