/*
 * Turns a panel name sent by a button into switching that object on or off. Show, Hide and Toggle
 * all find the object through Panel, which looks from the component's own object and logs a name
 * it cannot find. The lookup is done afresh on each call, so no panel reference is kept between
 * calls.
 */
#include "game/meta/MenuPanels.hpp"

#include <algorithm>

#include "engine/core/Fields.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/Interface.hpp"
#include "engine/ui/UIActions.hpp"

namespace {
engine::GameObject* Panel(const engine::GameObject& root, std::string_view name) {
  // The panel may be the menu's own object (its close button).
  engine::GameObject* panel = root.name() == name ? const_cast<engine::GameObject*>(&root)
                                                  : engine::Interface::FindChild(root, name);
  if (!panel) engine::Log::Warning("MenuPanels: no panel \"{}\" under \"{}\"", name, root.name());
  return panel;
}
}  // namespace

void MenuPanels::Show(std::string_view panel) {
  // A panel outside the list opens without touching the others. With exclusive {"Shop",
  // "Options"}, showing "Options" hides "Shop" first.
  if (std::find(exclusive.begin(), exclusive.end(), panel) != exclusive.end())
    for (const std::string& other : exclusive)
      if (other != panel) Hide(other);
  if (engine::GameObject* object = Panel(*gameObject(), panel)) object->SetActive(true);
}

void MenuPanels::Hide(std::string_view panel) {
  if (engine::GameObject* object = Panel(*gameObject(), panel)) object->SetActive(false);
}

void MenuPanels::Toggle(std::string_view panel) {
  engine::GameObject* object = Panel(*gameObject(), panel);
  // A missing panel stops here, since activeSelf needs an object; Panel has already logged it.
  if (!object) return;
  if (object->activeSelf())
    Hide(panel);
  else
    Show(panel);
}

void MenuPanels::OnEnable() {
  engine::UIActions::Register("MenuPanels.Show", *this, [this](const engine::UIActionCall& c) { Show(c.argument); });
  engine::UIActions::Register("MenuPanels.Hide", *this, [this](const engine::UIActionCall& c) { Hide(c.argument); });
  engine::UIActions::Register("MenuPanels.Toggle", *this,
                              [this](const engine::UIActionCall& c) { Toggle(c.argument); });
}

// The handlers capture this, so they must not outlive the enabled component.
void MenuPanels::OnDisable() { engine::UIActions::Unregister(*this); }

void MenuPanels::Reflect(engine::Fields& f) { f("exclusive", exclusive); }
