/*
 * Resolves action names to handlers by climbing from a widget's object through its parents, and
 * calls what it finds. The free functions in UIActions reach the registry through the object's
 * world and its EventSystem, then hand over to UIActionRegistry, which keeps a list of entries per
 * owner object. Find() also drops entries whose owner is gone, so even a lookup can change the
 * lists and invalidate a handler pointer returned earlier.
 */
#include "engine/ui/UIActions.hpp"

#include <charconv>

#include "engine/core/Compat.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/EventSystem.hpp"

namespace engine {
namespace {

UIActionRegistry* RegistryOf(const GameObject* object) {
  World* world = object ? object->world() : nullptr;
  auto* events = world ? world->GetService<EventSystem>() : nullptr;
  return events ? &events->actions() : nullptr;
}

}  // namespace

int UIActionCall::ArgumentInt(int fallback) const {
  int value = 0;
  const char* end = argument.data() + argument.size();
  auto [ptr, ec] = std::from_chars(argument.data(), end, value);
  // Parsing stops at the first character that does not fit, so `ptr` must reach the end: "12"
  // gives 12, while "12px", " 12" and a number too large for an int give the fallback.
  return ec == std::errc() && ptr == end && !argument.empty() ? value : fallback;
}

float UIActionCall::ArgumentFloat(float fallback) const {
  float value = 0;
  const char* end = argument.data() + argument.size();
  auto [ptr, ec] = compat::FromChars(argument.data(), end, value);
  return ec == std::errc() && ptr == end && !argument.empty() ? value : fallback;
}

void UIActionRegistry::Register(std::string name, const Component& owner, UIActions::Handler handler) {
  // Once registered, a name that goes missing again is worth a new error, so its mark is cleared.
  reported_.erase(name);
  std::vector<Entry>& entries = byObject_[Key(owner.gameObject()->id())];
  for (Entry& entry : entries) {
    // Owner and name together identify an entry: two components on one object may both register a
    // name, and Find() returns the earlier one.
    if (entry.owner != owner.id() || entry.name != name) continue;
    Log::Warning("Interface: the action \"{}\" of {} on \"{}\" is registered again; the new handler replaces the old",
                 name, owner.TypeName(), owner.gameObject()->name());
    // Replacing in place keeps the entry's position, and with it which component answers first.
    entry.handler = std::move(handler);
    return;
  }
  entries.push_back({std::move(name), owner.id(), std::move(handler)});
}

void UIActionRegistry::Unregister(const Component& owner, std::string_view name) {
  auto it = byObject_.find(Key(owner.gameObject()->id()));
  if (it == byObject_.end()) return;
  std::erase_if(it->second, [&](const Entry& e) { return e.owner == owner.id() && e.name == name; });
}

void UIActionRegistry::Unregister(const Component& owner) {
  auto it = byObject_.find(Key(owner.gameObject()->id()));
  if (it == byObject_.end()) return;
  // The list may end up empty but stays in the map until Forget(); Find() then just moves on to
  // the parent.
  std::erase_if(it->second, [&](const Entry& e) { return e.owner == owner.id(); });
}

const UIActions::Handler* UIActionRegistry::Find(const GameObject& widget, std::string_view name) {
  for (const GameObject* o = &widget; o; o = o->parent()) {
    auto it = byObject_.find(Key(o->id()));
    if (it == byObject_.end()) continue;
    // An owner destroyed on its own (its object lives on) leaves entries behind: they are dropped here.
    std::erase_if(it->second, [](const Entry& e) { return !Object::Find(e.owner); });
    for (const Entry& entry : it->second)
      if (entry.name == name) return &entry.handler;
  }
  return nullptr;
}

bool UIActionRegistry::Invoke(const UIAction& action, UIActionCall call) {
  const UIActions::Handler* found = call.sender ? Find(*call.sender, action.action) : nullptr;
  if (!found) {
    // insert() tells whether the name was new, so a button clicked repeatedly logs one error until
    // Register() clears the name.
    if (reported_.insert(action.action).second)
      Log::Error("Interface: nothing above \"{}\" answers the action \"{}\"",
                 call.sender ? call.sender->name() : std::string("?"), action.action);
    return false;
  }
  // This is a view into the text of `action`, not a copy; a handler that needs the argument later
  // must copy it.
  call.argument = action.argument;
  // A copy: the handler may register or remove actions, this one included.
  UIActions::Handler handler = *found;
  // An empty handler still counts as an answer: nothing runs, no error is logged and the result is
  // true.
  if (handler) handler(call);
  return true;
}

void UIActionRegistry::Forget(const GameObject& object) { byObject_.erase(Key(object.id())); }

namespace UIActions {

void Register(std::string name, const Component& owner, Handler handler) {
  UIActionRegistry* registry = RegistryOf(owner.gameObject());
  if (!registry) {
    Log::Error("Interface: the action \"{}\" cannot be registered: its owner is not in a world with an interface",
               name);
    return;
  }
  registry->Register(std::move(name), owner, std::move(handler));
}

void Unregister(const Component& owner, std::string_view name) {
  if (UIActionRegistry* registry = RegistryOf(owner.gameObject())) registry->Unregister(owner, name);
}

void Unregister(const Component& owner) {
  if (UIActionRegistry* registry = RegistryOf(owner.gameObject())) registry->Unregister(owner);
}

bool Has(const GameObject& widget, std::string_view name) {
  UIActionRegistry* registry = RegistryOf(&widget);
  return registry && registry->Find(widget, name);
}

bool Invoke(const UIAction& action, UIActionCall call) {
  // A widget with no action bound is normal, so this answers false without logging, before any
  // registry is looked for.
  if (action.action.empty()) return false;
  UIActionRegistry* registry = RegistryOf(call.sender);
  if (!registry) {
    Log::Error("Interface: the action \"{}\" has no widget in a world with an interface to start from",
               action.action);
    return false;
  }
  return registry->Invoke(action, call);
}

}  // namespace UIActions
}  // namespace engine
