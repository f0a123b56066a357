/*
 * Turns a hero ID into an index and the index into a sprite. Start shows the stored hero, and
 * UI_HeroStore reaches the icon through Instance when a new one is chosen.
 */
#include "game/meta/UI_HeroIcon.hpp"

#include <algorithm>

#include "engine/core/Fields.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Image.hpp"
#include "game/meta/PlayerPrefUtil.hpp"

void UI_HeroIcon::SetHeroIcon(const std::string& heroID) {
  _selectedHeroID = heroID;
  const auto& heroes = PlayerPrefUtil::HeroIDs;
  const auto it = std::find(heroes.begin(), heroes.end(), heroID);
  // The position in HeroIDs is the sprite index: "Hine" gives 3, so _heroIcons must keep the same
  // order.
  if (it != heroes.end()) SetHeroIcon(static_cast<int>(it - heroes.begin()));
}

void UI_HeroIcon::SetHeroIcon(int heroIconIndex) {
  engine::Image* image = _heroIconImage.get();
  if (!image || heroIconIndex < 0 || heroIconIndex >= static_cast<int>(_heroIcons.size())) return;
  image->sprite = _heroIcons[static_cast<size_t>(heroIconIndex)];
}

void UI_HeroIcon::Awake() {
  Instance = this;
  if (!_heroIconImage) _heroIconImage = GetComponent<engine::Image>();
}

void UI_HeroIcon::Start() { SetHeroIcon(PlayerPrefUtil::GetHeroSelected()); }

void UI_HeroIcon::OnDestroy() {
  // A newer icon may have taken over Instance already; clearing it unconditionally would lose that
  // one.
  if (Instance.get() == this) Instance.reset();
}

void UI_HeroIcon::Reflect(engine::Fields& f) {
  f("_heroIconImage", _heroIconImage);
  f.Asset("_heroIcons", _heroIcons);
  f("_selectedHeroID", _selectedHeroID);
}
