/*
 * Keeps the backpack panel in step with its toggle, which alone holds the open state: closing only
 * switches the toggle off, and Update copies the result to the panel. Each time the component is
 * enabled, a routine waits one frame, then adds the missing counters and lists the panel's
 * elements anew. The static calls act on the first component that woke, and do nothing or report
 * closed when there is none.
 */
#include "game/ui/UI_BackpackClose.hpp"

#include "engine/core/Fields.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/Interface.hpp"
#include "engine/ui/Toggle.hpp"
#include "game/abilities/Ability.hpp"
#include "game/abilities/AbilityManager.hpp"
#include "game/ui/UI.hpp"
#include "game/ui/UIAbilityButton.hpp"
#include "game/ui/UI_BackpackItem.hpp"

namespace Vantor {

void UI_BackpackClose::Awake() {
  if (!Instance) Instance = this;
  // A toggle already set by the layout is kept; the search by name is only the fallback.
  if (!backpackButton)
    if (engine::GameObject* button = engine::Interface::FindChild(*gameObject(), "Button_Backpack"))
      backpackButton = button->GetComponent<engine::Toggle>();
}

void UI_BackpackClose::OnEnable() { StartCoroutine(CollectChildren()); }

engine::Routine UI_BackpackClose::CollectChildren() {
  // The ability bar moves its backpack buttons into the panel at its own start.
  co_await engine::NextFrame{};
  AddCounters();
  // The routine runs again at every enabling, so the old list is emptied first to avoid
  // duplicates.
  backpackPanelChildren.clear();
  if (engine::GameObject* panel = panelObj.get())
    for (engine::GameObject* object : GetChildrenNested(*panel)) backpackPanelChildren.emplace_back(object);
}

void UI_BackpackClose::AddCounters() {
  const UIAbilityButton* bar = UIAbilityButton::instance.get();
  if (!bar) return;
  const std::vector<Ability>& list = AbilityManager::GetAbilityList();
  // Abilities and buttons are paired by index, so the loop ends with the shorter list: 6 abilities
  // and 4 buttons give 4 steps.
  for (size_t i = 0; i < list.size() && i < bar->buttonList.size(); ++i) {
    engine::GameObject* button = bar->buttonList[i].element();
    // A button that already has a counter is skipped, which lets this run repeatedly without
    // stacking counters.
    if (!list[i].backPackAbility || !button || button->GetComponent<UI_BackpackItem>()) continue;
    UI_BackpackItem* counter = button->AddComponent<UI_BackpackItem>();
    counter->ItemKey = list[i].itemKey;
    counter->_remainingUsesText = bar->buttonList[i].label;
  }
}

void UI_BackpackClose::Update() {
  // The press is handled before the state is read again, so the panel folds away in the same
  // frame.
  if (IsOpen() && PrimaryWentDownOffTheInterface()) CloseBackpack();
  const bool open = IsOpen();
  // SetActive is called only when the state differs, not in every frame.
  if (engine::GameObject* panel = panelObj.get(); panel && panel->activeSelf() != open) panel->SetActive(open);
}

bool UI_BackpackClose::PrimaryWentDownOffTheInterface() {
  // The first finger when one is on the screen, else the mouse; a mouse may also be reported as the first touch.
  const bool fingerDown = engine::Input::touchCount() > 0 && engine::Input::GetTouch(0).phase == engine::TouchPhase::Began;
  if (!fingerDown && !engine::Input::GetMouseButtonDown(engine::Input::LeftButton)) return false;
  // Both pointers must be off the interface, because either may have reported the press.
  return !UI::IsCursorOnUI(0) && !UI::IsCursorOnUI(-1);
}

void UI_BackpackClose::OnDestroy() {
  if (Instance.get() == this) Instance.reset();
}

void UI_BackpackClose::Reflect(engine::Fields& f) { f("panelObj", panelObj)("backpackButton", backpackButton); }

void UI_BackpackClose::CloseBackpack() {
  if (UI_BackpackClose* backpack = Instance.get()) backpack->_CloseBackpack();
}

void UI_BackpackClose::_CloseBackpack() {
  if (engine::Toggle* toggle = backpackButton.get()) toggle->SetIsOn(false);
}

bool UI_BackpackClose::IsOpen() {
  const UI_BackpackClose* backpack = Instance.get();
  const engine::Toggle* toggle = backpack ? backpack->backpackButton.get() : nullptr;
  return toggle && toggle->isOn();
}

std::vector<engine::GameObject*> UI_BackpackClose::GetChildrenNested(engine::GameObject& parent) {
  std::vector<engine::GameObject*> nested{&parent};
  // The list grows while it is walked, so it is indexed: an insert may move the storage and would
  // invalidate iterators. If A holds B and C, and B holds D, it goes from A to A B C, then to A B
  // D C.
  for (size_t i = 0; i < nested.size(); ++i) {
    // Depth first: the children of each element follow it before its next sibling.
    std::vector<engine::GameObject*> below;
    engine::Transform& t = nested[i]->transform();
    for (int c = 0; c < t.childCount(); ++c) below.push_back(t.GetChild(c)->gameObject());
    nested.insert(nested.begin() + static_cast<std::ptrdiff_t>(i) + 1, below.begin(), below.end());
  }
  return nested;
}

}  // namespace Vantor
