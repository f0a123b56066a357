/*
 * Ties the two texts to the data keys "action" and "argument".
 */
#include "engine/ui/UIAction.hpp"

#include "engine/core/Fields.hpp"

namespace engine {

void UIAction::Reflect(Fields& f) { f("action", action)("argument", argument); }

}  // namespace engine
