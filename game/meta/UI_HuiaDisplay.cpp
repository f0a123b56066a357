/*
 * Writes the total of stored level stars into a text once, on Awake; later changes show only when
 * DisplayHuia is called again.
 */
#include "game/meta/UI_HuiaDisplay.hpp"

#include "engine/core/Fields.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Text.hpp"
#include "game/meta/PlayerPrefUtil.hpp"

void UI_HuiaDisplay::DisplayHuia() {
  if (engine::Text* text = _huiaCount.get()) text->SetText(std::to_string(PlayerPrefUtil::GetTotalLevelStars()) + "/45");
}

void UI_HuiaDisplay::Awake() {
  if (!_huiaCount) _huiaCount = GetComponent<engine::Text>();
  DisplayHuia();
}

void UI_HuiaDisplay::Reflect(engine::Fields& f) { f("_huiaCount", _huiaCount); }
