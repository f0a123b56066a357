/*
 * Holds the parts of TableDB that need no template parameters, keeping the resource loader and the
 * log out of its header.
 */
#include "game/core/TableDB.hpp"

#include "engine/core/Log.hpp"
#include "engine/scene/Resources.hpp"

namespace Vantor {

const engine::GameObject* LoadTableRoot(std::string_view path) { return engine::Resources::Load(path); }

void ReportMissingHolder(std::string_view path, std::string_view holderType) {
  engine::Log::Error("{}.json: the root object has no {} component", path, holderType);
}

}  // namespace Vantor
