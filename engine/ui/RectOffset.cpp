/*
 * Exposes the four padding edges to Fields by name.
 */
#include "engine/ui/RectOffset.hpp"

#include "engine/core/Fields.hpp"

namespace engine {

void RectOffset::Reflect(Fields& f) { f("left", left)("right", right)("top", top)("bottom", bottom); }

}  // namespace engine
