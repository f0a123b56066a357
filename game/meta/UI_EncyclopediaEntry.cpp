/*
 * Decides once, in Start, whether an encyclopedia button is usable, from the stars stored for one
 * level. Awake must run first, since it finds the button and picture that Start tints and
 * disables.
 */
#include "game/meta/UI_EncyclopediaEntry.hpp"

#include "engine/core/Fields.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "game/meta/LevelInfo.hpp"
#include "game/meta/PlayerPrefUtil.hpp"

bool UI_EncyclopediaEntry::IsUnlocked() const {
  if (_minLevelCompleted <= 0) return true;
  // The field counts levels from 1 and the name lookup from 0, so a value of 3 asks for index 2.
  return PlayerPrefUtil::GetLevelStars(LevelInfo::GetLevelNameByIndex(_minLevelCompleted - 1)) > 0;
}

void UI_EncyclopediaEntry::Awake() {
  _button = GetComponent<engine::Button>();
  const engine::GameObject& self = *gameObject();
  // Each pass overwrites the last, so the final child decides; with no children, the reference set
  // through Reflect stays.
  for (int i = 0; i < self.childCount(); ++i) _buttonImage = self.GetChild(i)->GetComponentInChildren<engine::Image>(true);
}

void UI_EncyclopediaEntry::Start() {
  if (IsUnlocked()) return;
  if (engine::Image* image = _buttonImage.get()) image->color = _buttonDisabledColor;
  if (engine::Button* button = _button.get()) button->SetInteractable(false);
}

void UI_EncyclopediaEntry::Reflect(engine::Fields& f) {
  f("_minLevelCompleted", _minLevelCompleted)("_buttonDisabledColor", _buttonDisabledColor)("_buttonImage",
                                                                                           _buttonImage)("_button",
                                                                                                          _button);
}
