#include "engine/scene/ComponentRegistry.hpp"

#include <cassert>
#include <map>

namespace engine {
namespace {
// A function-local static: registrations run from other files' static initialisers, in no particular order.
std::map<std::string, ComponentRegistry::Factory, std::less<>>& Table() {
  static std::map<std::string, ComponentRegistry::Factory, std::less<>> table;
  return table;
}
}  // namespace

bool ComponentRegistry::Register(std::string_view typeName, Factory factory) {
  assert(factory);
  [[maybe_unused]] bool inserted = Table().emplace(std::string(typeName), factory).second;
  assert(inserted && "two component types registered under one name");
  return true;
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view typeName) {
  auto it = Table().find(typeName);
  if (it == Table().end()) return nullptr;
  return it->second();
}

bool ComponentRegistry::Has(std::string_view typeName) { return Table().find(typeName) != Table().end(); }

std::vector<std::string> ComponentRegistry::Names() {
  std::vector<std::string> names;
  for (const auto& [name, factory] : Table()) names.push_back(name);
  return names;
}

}  // namespace engine
