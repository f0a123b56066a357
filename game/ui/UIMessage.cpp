/*
 * Shows short messages on a small pool of text elements, reusing hidden ones. A message enters
 * through DisplayMessage or the game's event, gets an element from GetUnusedTextIndex, and is then
 * run by DisplayItemRoutine, which zooms it in, holds it and fades it out. msgList is shared by
 * these steps and kept newest first, which CurrentMessage relies on. Awake has to build the list
 * before a message can be shown.
 */
#include "game/ui/UIMessage.hpp"

#include <algorithm>

#include "engine/core/Fields.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/Vantor.hpp"
#include "game/ui/UI.hpp"
#include "game/ui/UI_CanvasFade.hpp"

namespace Vantor {

// With no element the handles stay empty, and the code that uses them tests each one.
void UIMsgItem::Init() {
  engine::GameObject* element = rootObj.get();
  if (!element) return;
  rectT = element->GetComponent<engine::RectTransform>();
  label = element->GetComponentInChildren<engine::Text>(true);
  canvasG = UI_CanvasFade::GroupOf(*element);
}

// An element counts as taken until its object is inactive, so one that is still fading out is not
// reused.
bool UIMsgItem::IsShowing() const {
  const engine::GameObject* element = rootObj.get();
  return element && element->activeSelf();
}

UIMsgItem UIMsgItem::Clone(const engine::GameObject& srcObj, std::string_view name) {
  return UIMsgItem(UI::Clone(srcObj, name));
}

void UIMessage::Awake() {
  instance = this;
  transform().SetLocalPosition({0, 0, 0});
  BuildItems();
}

void UIMessage::Start() {}

// The template itself is the first element and two clones follow. All are hidden, which marks them
// as free.
void UIMessage::BuildItems() {
  msgList.clear();
  engine::GameObject* source = messageObj.get();
  if (!source) return;
  msgList.emplace_back(source);
  msgList.push_back(UIMsgItem::Clone(*source, "TextMessage2"));
  msgList.push_back(UIMsgItem::Clone(*source, "TextMessage3"));
  for (const UIMsgItem& item : msgList)
    if (engine::GameObject* element = item.rootObj.get()) element->SetActive(false);
}

void UIMessage::OnEnable() { Vantor::onGameMessageE.Subscribe(this, &UIMessage::_DisplayMessage); }
void UIMessage::OnDisable() { Vantor::UnsubscribeAll(*this); }

void UIMessage::OnDestroy() {
  if (instance.get() == this) instance.reset();
}

void UIMessage::Reflect(engine::Fields& f) {
  f("messageObj", messageObj)("scale", scale)("scaleZoomed", scaleZoomed);
}

void UIMessage::DisplayMessage(const std::string& msg) {
  if (UIMessage* line = instance.get()) line->_DisplayMessage(msg);
}

void UIMessage::_DisplayMessage(const std::string& msg) {
  // GetUnusedTextIndex dereferences messageObj when it has to clone, so a missing template must
  // stop here.
  if (msg.empty() || !messageObj) return;
  const int index = GetUnusedTextIndex();
  UIMsgItem& item = msgList[index];
  if (engine::Text* text = item.label.get()) text->SetText(msg);
  StartCoroutine(DisplayItemRoutine(item));
}

int UIMessage::GetUnusedTextIndex() {
  for (size_t i = 0; i < msgList.size(); ++i)
    if (!msgList[i].IsShowing() && msgList[i].rootObj) return static_cast<int>(i);
  // With three elements all showing, the clone is named TextMessage4 and gets index 3.
  msgList.push_back(UIMsgItem::Clone(*messageObj, "TextMessage" + std::to_string(msgList.size() + 1)));
  return static_cast<int>(msgList.size()) - 1;
}

std::string UIMessage::CurrentMessage() {
  const UIMessage* line = instance.get();
  if (!line) return "";
  // The list is newest first, so the first showing element with a label holds the latest message.
  for (const UIMsgItem& item : line->msgList)
    if (item.IsShowing())
      if (const engine::Text* text = item.label.get()) return text->text;
  return "";
}

// The item is taken by value because msgList may be reordered or grow while this routine waits,
// which would leave a reference on another element or dangling.
engine::Routine UIMessage::DisplayItemRoutine(UIMsgItem item) {
  // The newest message goes to the top of the stack.
  const auto at = std::find_if(msgList.begin(), msgList.end(), [&](const UIMsgItem& i) { return i.rootObj == item.rootObj; });
  // Moves the element to the front and keeps the order of the others: [A, B, C] with C chosen
  // becomes [C, A, B].
  if (at != msgList.end()) std::rotate(msgList.begin(), at, at + 1);
  if (engine::GameObject* element = item.rootObj.get()) element->transform().SetAsFirstSibling();

  UI_CanvasFade::FadeIn(item.canvasG.get(), 0.1f, item.rootObj.get());
  StartCoroutine(ScaleRectTRoutine(item.rectT, 0.1f, scale, scaleZoomed));
  co_await engine::WaitForSecondsRealtime{0.1f};
  // The shrink is not awaited, so its 0.25 seconds fall within the 0.8-second hold. The fade-out
  // starts about 0.9 seconds after the message appears.
  StartCoroutine(ScaleRectTRoutine(item.rectT, 0.25f, scaleZoomed, scale));
  co_await engine::WaitForSecondsRealtime{0.8f};
  UI_CanvasFade::FadeOut(item.canvasG.get(), 1.0f, item.rootObj.get());
}

engine::Routine UIMessage::ScaleRectTRoutine(engine::Ref<engine::RectTransform> rectt, float dur, engine::Vec3 startS,
                                             engine::Vec3 endS) {
  for (float t = 0; t < 1;) {
    // The handle is read again each frame because the element may be destroyed between frames.
    if (engine::RectTransform* r = rectt.get()) r->transform().SetLocalScale(glm::mix(startS, endS, t));
    // t is the elapsed share of dur: with a dur of 0.1, a frame of 0.02 seconds adds 0.2.
    t += engine::Time::unscaledDeltaTime() / dur;
    co_await engine::NextFrame{};
  }
}

}  // namespace Vantor
