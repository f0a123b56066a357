#include "engine/scene/Resources.hpp"

namespace engine::Resources {

const GameObject* Load(std::string_view) { return nullptr; }
std::vector<DataError> Errors(std::string_view) { return {}; }
void Clear() {}

}  // namespace engine::Resources
