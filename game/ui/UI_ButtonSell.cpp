/*
 * Writes the refund it is handed as plain digits; the amount is worked out by the caller.
 */
#include "game/ui/UI_ButtonSell.hpp"

#include <string>

#include "engine/core/Fields.hpp"
#include "engine/ui/Text.hpp"

namespace Vantor {

void UI_ButtonSell::Reflect(engine::Fields& f) { f("Resource", Resource); }

void UI_ButtonSell::AssignButtonDetails(int resourceReturned) {
  if (engine::Text* text = Resource.get()) text->SetText(std::to_string(resourceReturned));
}

}  // namespace Vantor
