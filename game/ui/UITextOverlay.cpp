/*
 * Shows short-lived texts over level points from a pool of reusable Text objects. An event from
 * TextOverlay reaches NewTextOverlay, which takes a free text, fills it in and starts a coroutine
 * that moves and fades it, with a second one for the zoom. An empty string marks a text as free,
 * so the coroutine's final blanking is what returns it to the pool. Awake must have filled the
 * pool and read the defaults before a text can show.
 */
#include "game/ui/UITextOverlay.hpp"

#include <fmt/format.h>

#include "engine/core/Fields.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/ui/TextOverlay.hpp"
#include "game/ui/UIMainControl.hpp"
#include "game/ui/UIScreenPosition.hpp"

namespace Vantor {

void UITextOverlay::Awake() {
  instance = this;
  engine::Text* first = gameObject()->GetComponentInChildren<engine::Text>(true);
  // Without a Text child the pool stays empty, and NewTextOverlay then ignores its events.
  if (!first) return;
  textOverlayList.push_back(first);
  // Starts at 1 because the layout's own text is already in the list, so 19 copies bring it to
  // kPoolSize.
  for (int i = 1; i < kPoolSize; ++i) {
    engine::GameObject* copy = world()->Instantiate(*first->gameObject(), first->gameObject()->parent());
    copy->SetName(fmt::format("Text {}", i));
    textOverlayList.push_back(copy->GetComponent<engine::Text>());
  }
  // Turns seconds into progress per second: a textDuration of 0.5 gives 2, so t runs from 0 to 1
  // in half a second.
  durationMultiplier = 1 / textDuration;
  defaultColor = first->color;
  defaultFontSize = first->fontSize;
  for (auto& text : textOverlayList) {
    text->SetText("");
    text->gameObject()->SetActive(false);
  }
}

void UITextOverlay::OnEnable() {
  subscription_ = TextOverlay::onTextOverlayE.Subscribe(this, &UITextOverlay::NewTextOverlay);
}

void UITextOverlay::OnDisable() { TextOverlay::onTextOverlayE.Unsubscribe(subscription_); }

void UITextOverlay::OnDestroy() {
  if (instance.get() == this) instance = nullptr;
}

float UITextOverlay::FontSizeFor(float scale) const { return engine::Mathf::Round(scale * defaultFontSize); }

engine::Vec2 UITextOverlay::GetScreenPos(const engine::Vec3& worldPos) const {
  return UIScreenPosition::FromLevelPoint(worldPos, *this);
}

int UITextOverlay::GetUnusedTextOverlay() {
  for (size_t i = 0; i < textOverlayList.size(); ++i)
    if (textOverlayList[i]->text.empty()) return static_cast<int>(i);
  // Every text is busy, so the pool grows by one and keeps the addition. With 20 texts the new one
  // is named Text 20 and its index, 20, is returned.
  engine::GameObject* source = textOverlayList.front()->gameObject();
  engine::GameObject* copy = world()->Instantiate(*source, source->parent());
  copy->SetName(fmt::format("Text {}", textOverlayList.size()));
  textOverlayList.push_back(copy->GetComponent<engine::Text>());
  return static_cast<int>(textOverlayList.size()) - 1;
}

void UITextOverlay::NewTextOverlay(const TextOverlay& overlayInstance) {
  if (!enableTextOverlay || !UIMainControl::EnableTextOverlay() || textOverlayList.empty()) return;
  engine::Text* text = textOverlayList[GetUnusedTextOverlay()].get();
  text->SetText(overlayInstance.msg);
  text->color = overlayInstance.useColor ? overlayInstance.color : defaultColor;
  text->fontSize = FontSizeFor(overlayInstance.scale);
  // The scatter is drawn once and the result handed to the coroutine, so the text keeps to one
  // level point for its whole life.
  const engine::Vec3 pos = overlayInstance.pos + TextOverlay::GetScatterPos(scatter_);
  if (auto* rect = text->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition(GetScreenPos(pos));
  text->gameObject()->SetActive(true);
  StartCoroutine(TextOverlayRoutine(pos, text));
}

// The parameters are taken by value because the coroutine outlives the call that starts it. The
// text is fetched from its reference again after each wait, since it may be destroyed in between.
engine::Routine UITextOverlay::TextOverlayRoutine(engine::Vec3 pos, engine::Ref<engine::Text> txt) {
  StartCoroutine(ZoomEffect(txt));
  const engine::Color color = txt->color;
  float offset = 0;
  float t = 0;
  while (t < 1) {
    engine::Text* text = txt.get();
    if (!text) co_return;
    offset += kRiseSpeed * engine::Time::deltaTime();
    // The level point is projected anew each frame, so the text follows it when the camera moves;
    // the rise is added afterwards in interface units.
    if (auto* rect = text->GetComponent<engine::RectTransform>())
      rect->SetAnchoredPosition(GetScreenPos(pos) + engine::Vec2(0, offset));
    // Opaque up to t = 0.5, then a linear fade: t = 0.75 gives 2 * 0.25 = 0.5.
    text->color = engine::Color{color.r, color.g, color.b, t <= 0.5f ? 1 : 2 * (1 - t)};
    t += engine::Time::deltaTime() * durationMultiplier;
    co_await engine::NextFrame{};
  }
  if (engine::Text* text = txt.get()) {
    text->SetText("");
    text->fontSize = defaultFontSize;
    text->gameObject()->SetActive(false);
  }
}

engine::Routine UITextOverlay::ZoomEffect(engine::Ref<engine::Text> txt) {
  const engine::Vec3 start = txt->transform().localScale();
  const engine::Vec3 peak = start * 1.5f;
  for (int half = 0; half < 2; ++half) {
    const engine::Vec3 from = half == 0 ? start : peak;
    const engine::Vec3 to = half == 0 ? peak : start;
    // Each half runs at four times the text's own pace. With a duration of 0.5 seconds, growing to
    // 1.5 times the size and shrinking back take about 0.125 seconds each, so the zoom ends midway
    // through the text's life.
    for (float t = 0; t < 1; t += 4 * engine::Time::deltaTime() * durationMultiplier) {
      engine::Text* text = txt.get();
      if (!text) co_return;
      text->transform().SetLocalScale(engine::Vector::Lerp(from, to, t));
      co_await engine::NextFrame{};
    }
  }
  // The loop stops short of t = 1, so the exact starting scale is put back here.
  if (engine::Text* text = txt.get()) text->transform().SetLocalScale(start);
}

void UITextOverlay::Reflect(engine::Fields& f) {
  Component::Reflect(f);
  f("enableTextOverlay", enableTextOverlay)("textDuration", textDuration);
}

}  // namespace Vantor
