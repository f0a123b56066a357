#pragma once
// A call bound in data to a widget: the name of a registered action (see UIActions) and an optional argument text,
// e.g. {"action": "UIHUD.OnSpawnButton"} or {"action": "ChangeLanguage.SetLanguage", "argument": "Maori"}.
#include <string>

#include "engine/core/Fields.hpp"

namespace engine {

struct UIAction {
  std::string action;
  std::string argument;
  void Reflect(Fields& f);
};

}  // namespace engine
