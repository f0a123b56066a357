/*
 * Layers a panel, star icons and challenge icons over the base info display. Each override runs
 * the base version first, because the code after it reads the selection the base holds. Choosing a
 * level opens the panel, and two registered UI actions start that level or close the panel again.
 */
#include "game/meta/UI_LevelDetails.hpp"

#include <algorithm>

#include "engine/core/Fields.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/UIActions.hpp"
#include "game/meta/LoadScene.hpp"
#include "game/meta/PlayerPrefUtil.hpp"

void UI_LevelDetails::Awake() {
  UI_InfoDisplay::Awake();
  if (engine::GameObject* panel = _panel.get()) panel->SetActive(false);
}

void UI_LevelDetails::SetDisplay(std::string_view displayKey) {
  UI_InfoDisplay::SetDisplay(displayKey);
  // The panel opens only if the selection now carries the requested key; otherwise it stays as it
  // was.
  if (engine::GameObject* panel = _panel.get(); panel && selectedInfo() && selectedInfo()->ID == displayKey)
    panel->SetActive(true);
}

void UI_LevelDetails::UpdateDisplay() {
  UI_InfoDisplay::UpdateDisplay();
  if (!hasSelection_) return;
  const int stars = PlayerPrefUtil::GetLevelStars(_selectedInfo.ID);
  // Limits the count to the icons there are: with three icons, 5 stars light three and -1 lights
  // none.
  const int shown = std::clamp(stars, 0, static_cast<int>(_huiaIcons.size()));
  for (int i = 0; i < static_cast<int>(_huiaIcons.size()); ++i)
    if (engine::GameObject* icon = _huiaIcons[static_cast<size_t>(i)].get()) icon->SetActive(i < shown);
  const bool achieved[] = {PlayerPrefUtil::GetLevelBonusStarA(_selectedInfo.ID),
                           PlayerPrefUtil::GetLevelBonusStarB(_selectedInfo.ID)};
  // Stops at two because achieved has two entries, however many icons are set.
  for (size_t i = 0; i < _challengeIcons.size() && i < 2; ++i)
    if (engine::GameObject* icon = _challengeIcons[i].get()) icon->SetActive(achieved[i]);
}

void UI_LevelDetails::StartLevel() {
  if (LoadScene* loader = _loadScene.get(); loader && hasSelection_) loader->LoadLevel(_selectedInfo.ID);
}

void UI_LevelDetails::OnEnable() {
  UI_InfoDisplay::OnEnable();
  engine::UIActions::Register("UI_LevelDetails.StartLevel", *this, [this](const engine::UIActionCall&) { StartLevel(); });
  engine::UIActions::Register("UI_LevelDetails.Close", *this, [this](const engine::UIActionCall&) {
    if (engine::GameObject* panel = _panel.get()) panel->SetActive(false);
  });
}

void UI_LevelDetails::Reflect(engine::Fields& f) {
  UI_InfoDisplay::Reflect(f);
  f("_huiaIcons", _huiaIcons)("_challengeIcons", _challengeIcons)("_loadScene", _loadScene)("_panel", _panel);
}
