/*
 * Polls its number every frame, so a change of balance or earnings shows without anyone notifying
 * the counter.
 */
#include "game/meta/UI_PounamuDisplay.hpp"

#include "engine/core/Fields.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/GameControl.hpp"
#include "game/meta/PlayerPrefUtil.hpp"

void UI_PounamuDisplay::UpdatePounamu() {
  engine::Text* text = _text.get();
  if (!text) return;
  int shown = PlayerPrefUtil::GetPounamu();
  if (levelEarnedPounamu) {
    const Vantor::GameControl* control = Vantor::GameControl::instance.get();
    // Without a game control there are no earnings to read, so the counter shows 0.
    shown = control ? control->PounamuEarned : 0;
  }
  text->SetText(std::to_string(shown));
}

void UI_PounamuDisplay::Awake() {
  Instance = this;
  if (!_text) _text = GetComponent<engine::Text>();
}

void UI_PounamuDisplay::Update() { UpdatePounamu(); }

void UI_PounamuDisplay::OnDestroy() {
  // A counter that woke later may have taken Instance over, and its reference must survive this
  // one's end.
  if (Instance.get() == this) Instance.reset();
}

void UI_PounamuDisplay::Reflect(engine::Fields& f) { f("levelEarnedPounamu", levelEarnedPounamu)("_text", _text); }
