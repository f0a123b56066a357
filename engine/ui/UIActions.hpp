#pragma once
// The process-wide registry of named actions that data binds widgets to. Game code registers a function under a
// name (typically "Class.Method") when its component is enabled; a button, slider or toggle calls it by name.
#include <functional>
#include <string>
#include <string_view>

#include "engine/ui/UIAction.hpp"

namespace engine {

class Component;
class GameObject;

/// What the called action learns: who called, the bound argument, and the widget's new state.
struct UIActionCall {
  GameObject* sender = nullptr;  // the widget's object; valid during the call only
  std::string_view argument;     // as written in data ("" when none)
  int pointerId = -1;            // the pointer that clicked (-1 also for clicks made by code)
  float value = 0;               // a slider's new value
  bool isOn = false;             // a toggle's new state
  /// The argument as a whole number / number; `fallback` when it is not one.
  int ArgumentInt(int fallback = 0) const;
  float ArgumentFloat(float fallback = 0) const;
};

namespace UIActions {
using Handler = std::function<void(const UIActionCall&)>;

/// Registers (or replaces) the action `name`.
void Register(std::string name, Handler handler);
/// Registers an action that lives as long as `owner`: once the owner is destroyed the action is gone (and is never
/// called), so the handler may use the owner freely.
void Register(std::string name, const Component& owner, Handler handler);
/// Removes the action if present.
void Unregister(std::string_view name);
bool Has(std::string_view name);
/// Calls the bound action with its argument; false with a logged error (once per name) when none is registered.
bool Invoke(const UIAction& action, UIActionCall call);
/// Removes every action (tests).
void Clear();
}  // namespace UIActions

}  // namespace engine
