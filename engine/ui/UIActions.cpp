#include "engine/ui/UIActions.hpp"

#include <charconv>
#include <map>
#include <set>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
namespace {

struct Entry {
  UIActions::Handler handler;
  bool owned = false;
  Ref<Component> owner;
};

std::map<std::string, Entry, std::less<>>& Registry() {
  static std::map<std::string, Entry, std::less<>> registry;
  return registry;
}

std::set<std::string, std::less<>>& Reported() {
  static std::set<std::string, std::less<>> reported;
  return reported;
}

}  // namespace

int UIActionCall::ArgumentInt(int fallback) const {
  int value = 0;
  const char* end = argument.data() + argument.size();
  auto [ptr, ec] = std::from_chars(argument.data(), end, value);
  return ec == std::errc() && ptr == end && !argument.empty() ? value : fallback;
}

float UIActionCall::ArgumentFloat(float fallback) const {
  float value = 0;
  const char* end = argument.data() + argument.size();
  auto [ptr, ec] = std::from_chars(argument.data(), end, value);
  return ec == std::errc() && ptr == end && !argument.empty() ? value : fallback;
}

namespace UIActions {

void Register(std::string name, Handler handler) {
  Reported().erase(name);
  Registry()[std::move(name)] = Entry{std::move(handler), false, {}};
}

void Register(std::string name, const Component& owner, Handler handler) {
  Reported().erase(name);
  Registry()[std::move(name)] = Entry{std::move(handler), true, Ref<Component>(const_cast<Component*>(&owner))};
}

void Unregister(std::string_view name) {
  auto& registry = Registry();
  if (auto it = registry.find(name); it != registry.end()) registry.erase(it);
}

bool Has(std::string_view name) {
  auto& registry = Registry();
  auto it = registry.find(name);
  if (it == registry.end()) return false;
  if (it->second.owned && !it->second.owner.get()) {
    registry.erase(it);
    return false;
  }
  return true;
}

bool Invoke(const UIAction& action, UIActionCall call) {
  if (action.action.empty()) return false;
  if (!Has(action.action)) {
    if (Reported().insert(action.action).second)
      Log::Error("Interface: no action named \"{}\" is registered (bound on \"{}\")", action.action,
                 call.sender ? call.sender->name() : std::string("?"));
    return false;
  }
  call.argument = action.argument;
  // A copy: the handler may register or remove actions, this one included.
  Handler handler = Registry().find(action.action)->second.handler;
  if (handler) handler(call);
  return true;
}

void Clear() {
  Registry().clear();
  Reported().clear();
}

}  // namespace UIActions
}  // namespace engine
