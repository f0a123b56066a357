#include "game/ui/UIMessage.hpp"

#include "engine/core/Fields.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Text.hpp"

namespace Vantor {

void UIMessage::Awake() {
  instance = this;
  if (!label) label = gameObject()->GetComponent<engine::Text>();
  if (engine::Text* text = label.get()) text->SetText("");
}

void UIMessage::OnDestroy() {
  if (instance.get() == this) instance.reset();
}

void UIMessage::Reflect(engine::Fields& f) { f("duration", duration)("label", label); }

void UIMessage::DisplayMessage(const std::string& msg) {
  UIMessage* line = instance.get();
  if (!line || msg.empty()) return;
  if (engine::Text* text = line->label.get()) text->SetText(msg);
  line->StartCoroutine(line->ClearAfter(++line->serial_));
}

std::string UIMessage::CurrentMessage() {
  const UIMessage* line = instance.get();
  const engine::Text* text = line ? line->label.get() : nullptr;
  return text ? text->text : "";
}

engine::Routine UIMessage::ClearAfter(int serial) {
  co_await engine::WaitForSecondsRealtime{duration};
  // A newer message restarted the clock.
  if (serial != serial_) co_return;
  if (engine::Text* text = label.get()) text->SetText("");
}

}  // namespace Vantor
