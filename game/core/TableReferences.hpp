#pragma once
// Checks that the tables name each other correctly: a perk improves towers or
// abilities that exist and waits for perks that exist. A single table's own
// fields are checked when it loads; these links span two tables, so they are
// checked once all of them are loaded (`vantor validate`).
#include <vector>

#include "engine/scene/DataError.hpp"

namespace Vantor {

/// Every broken link between the loaded tables, one error per entry, at its
/// JSON pointer in the naming table.
std::vector<engine::DataError> CheckTableReferences();

}  // namespace Vantor
