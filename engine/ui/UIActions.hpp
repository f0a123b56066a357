#pragma once
// The named actions that data binds widgets to. A component registers a handler under a name (typically
// "Class.Method") for the widgets on its own object and below it, usually when it is enabled; a button, slider or
// toggle bound to that name in data calls the handler found by searching up from the widget's object through its
// parents: the nearest object with a component that registered the name answers (on one object, the first to
// register it). So two tower panels that register the same names each answer their own buttons.
//
// Every registration is tied to its owner: once the owner is freed its actions are gone and never called, so a
// handler may use its owner freely. The actions of a world are held by its interface (EventSystem).
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.hpp"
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

/// Registers the action `name` of `owner`, for widgets on the owner's object and below it. The same owner
/// registering the same name again replaces its handler and logs a warning. The owner must be in a world with an
/// interface; otherwise nothing is registered and an error is logged.
void Register(std::string name, const Component& owner, Handler handler);
/// Removes `owner`'s action `name` (nothing happens when it has none).
void Unregister(const Component& owner, std::string_view name);
/// Removes every action of `owner`.
void Unregister(const Component& owner);
/// Whether a widget on `widget` calling `name` reaches a live registration.
bool Has(const GameObject& widget, std::string_view name);
/// Calls the action bound to the widget `call.sender` with the bound argument; false with a logged error (once per
/// name and world) when nothing above the widget answers it.
bool Invoke(const UIAction& action, UIActionCall call);
}  // namespace UIActions

/// The actions registered in one world, by the object of their owner (see above). Owned by the world's EventSystem;
/// game code goes through UIActions.
class UIActionRegistry {
 public:
  void Register(std::string name, const Component& owner, UIActions::Handler handler);
  void Unregister(const Component& owner, std::string_view name);
  void Unregister(const Component& owner);
  /// The handler a widget on `widget` reaches for `name`, or nullptr. Valid until the next change of the registry.
  const UIActions::Handler* Find(const GameObject& widget, std::string_view name);
  bool Invoke(const UIAction& action, UIActionCall call);
  /// Drops the actions of the components of an object being freed.
  void Forget(const GameObject& object);

 private:
  struct Entry {
    std::string name;
    ObjectId owner;
    UIActions::Handler handler;
  };
  static uint64_t Key(ObjectId id) { return (static_cast<uint64_t>(id.index) << 32) | id.generation; }

  std::unordered_map<uint64_t, std::vector<Entry>> byObject_;  // by the owner's object, in registration order
  std::set<std::string, std::less<>> reported_;                // names already reported missing
};

}  // namespace engine
