#pragma once
// Writes an object tree in the scene/template file format (engine/scene/README.md), from the same field
// descriptions that loading uses, so that a saved template loads back to an equal tree.
#include <nlohmann/json_fwd.hpp>

#include "engine/core/GameObject.hpp"

namespace engine {

/// The JSON of `root` and its subtree. References into the tree become {"ref": "Root/Child"} (with "component"
/// when they name a component); references to a cached template (Resources) become {"template": "data/path"};
/// any other reference cannot be written and becomes null. Default values of the object keys are left out.
nlohmann::json SaveTemplate(const GameObject& root);

}  // namespace engine
