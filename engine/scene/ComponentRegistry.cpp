/*
 * Keeps one map from type name to factory function, which Register fills and the lookups read, so
 * a type has to be registered before a load asks for it.
 */
#include "engine/scene/ComponentRegistry.hpp"

#include <cassert>
#include <map>

namespace engine {
namespace {
// Filled by the modules' registration functions at start-up; read by every load.
std::map<std::string, ComponentRegistry::Factory, std::less<>>& Table() {
  // Built on first use, so registration cannot run before the map exists; std::less<> lets find
  // take a string_view without building a string.
  static std::map<std::string, ComponentRegistry::Factory, std::less<>> table;
  return table;
}
}  // namespace

void ComponentRegistry::Register(std::string_view typeName, Factory factory) {
  assert(factory);
  // emplace leaves an existing entry alone, so the first factory stays even where asserts are
  // compiled out.
  [[maybe_unused]] auto [it, inserted] = Table().emplace(std::string(typeName), factory);
  assert((inserted || it->second == factory) && "two component types registered under one name");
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
