#pragma once
// Passes the pointer's enter, exit, down and up on one element to four functions of the panel that owns the
// element. A function not set is skipped. The functions are set by code (UIObject::SetCallback), never from data;
// a copy of the element carries the source's functions until its owner sets its own.
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/PointerEvents.hpp"
#include "game/ui/Callback.hpp"
#include "game/ui/CallbackInputDependent.hpp"

namespace Vantor {

class UIItemCallback : public engine::Component,
                       public engine::PointerEnterHandler,
                       public engine::PointerExitHandler,
                       public engine::PointerDownHandler,
                       public engine::PointerUpHandler {
  ENGINE_COMPONENT(UIItemCallback)
  Callback enterCB, exitCB;
  CallbackInputDependent downCB, upCB;
  /// The element the functions are told about: this component's own object.
  engine::Ref<engine::GameObject> thisObj;

  void Awake() override;
  void SetEnterCallback(Callback callback) { enterCB = std::move(callback); }
  void SetExitCallback(Callback callback) { exitCB = std::move(callback); }
  void SetDownCallback(CallbackInputDependent callback) { downCB = std::move(callback); }
  void SetUpCallback(CallbackInputDependent callback) { upCB = std::move(callback); }

  void OnPointerEnter(const engine::PointerEventData& event) override;
  void OnPointerExit(const engine::PointerEventData& event) override;
  void OnPointerDown(const engine::PointerEventData& event) override;
  void OnPointerUp(const engine::PointerEventData& event) override;
};

}  // namespace Vantor
