/*
 * Answers the sample menu's widget actions with handlers registered in OnEnable() and removed in
 * OnDisable(). UIActions calls the matching handler, which acts and reports through Say() to the
 * status label. The label, dial and level grid are looked up by name on each use and not cached,
 * so a missing element is skipped quietly.
 */
#include "examples/SampleMenu.hpp"

#include <fmt/format.h>

#include "engine/core/Fields.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/Window.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Interface.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UIActions.hpp"

namespace examples {

using namespace engine;

namespace {

// Clicks made by code carry -1 as well, so they also read as "the mouse".
std::string Pointer(int pointerId) {
  return pointerId < 0 ? std::string("the mouse") : fmt::format("finger {}", pointerId);
}

}  // namespace

void SampleMenu::Reflect(Fields& f) {
  Component::Reflect(f);
  f("statusLabel", statusLabel)("dial", dial)("levels", levels);
}

void SampleMenu::OnEnable() {
  // The handlers may use `this`: an action registered with an owner is never called once the owner is gone, and
  // OnDisable removes them before that.
  UIActions::Register("SampleMenu.Play", *this,
                      [this](const UIActionCall& call) { Say("Play, pressed with " + Pointer(call.pointerId)); });
  UIActions::Register("SampleMenu.Options", *this, [this](const UIActionCall&) { ToggleLevels(); });
  UIActions::Register("SampleMenu.Quit", *this, [this](const UIActionCall&) {
    Say("Quit");
    Window::RequestQuit();
  });
  UIActions::Register("SampleMenu.Volume", *this, [this](const UIActionCall& call) {
    Say(fmt::format("Volume {:g}", call.value));
    const auto* slider = call.sender ? call.sender->GetComponent<Slider>() : nullptr;
    // The fill needs the slider's normalized value, not the raw `call.value` shown in the label.
    // If the sender has no Slider, the label still changes and the dial stays as it was.
    if (GameObject* o = Interface::FindChild(*gameObject(), dial))
      if (auto* image = o->GetComponent<Image>(); image && slider) image->SetFillAmount(slider->normalizedValue());
  });
  UIActions::Register("SampleMenu.Hints", *this,
                      [this](const UIActionCall& call) { Say(call.isOn ? "Hints on" : "Hints off"); });
  UIActions::Register("SampleMenu.Level", *this, [this](const UIActionCall& call) {
    // A missing or non-numeric argument shows as level 0, the default fallback.
    Say(fmt::format("Level {}, pressed with {}", call.ArgumentInt(), Pointer(call.pointerId)));
  });
}

void SampleMenu::OnDisable() {
  UIActions::Unregister(*this);
}

std::string SampleMenu::status() const {
  GameObject* o = Interface::FindChild(*gameObject(), statusLabel);
  auto* text = o ? o->GetComponent<Text>() : nullptr;
  return text ? text->text : std::string();
}

void SampleMenu::Say(std::string text) {
  GameObject* o = Interface::FindChild(*gameObject(), statusLabel);
  if (auto* label = o ? o->GetComponent<Text>() : nullptr) label->SetText(std::move(text));
}

void SampleMenu::ToggleLevels() {
  GameObject* o = Interface::FindChild(*gameObject(), levels);
  auto* group = o ? o->GetComponent<CanvasGroup>() : nullptr;
  if (!group) return;
  // `interactable` alone decides the direction, and all three fields are then set together: from
  // interactable, one press gives alpha 0 and a grid that neither reacts nor blocks the pointer.
  const bool show = !group->interactable;
  group->alpha = show ? 1.0f : 0.0f;
  group->interactable = show;
  group->blocksRaycasts = show;
  Say(show ? "Levels shown" : "Levels hidden");
}

}  // namespace examples
