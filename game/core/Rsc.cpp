#include "game/core/Rsc.hpp"

namespace Vantor {

Rsc Rsc::Clone() const {
  Rsc copy;
  copy.ID = ID;
  copy.name = name;
  copy.icon = icon;
  copy.value = value;
  return copy;
}

}  // namespace Vantor
