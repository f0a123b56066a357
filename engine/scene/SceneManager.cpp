#include "engine/scene/SceneManager.hpp"

namespace engine::SceneManager {

bool LoadScene(std::string_view) { return false; }
AsyncLoad* LoadSceneAsync(std::string_view) { return nullptr; }
bool LoadSceneNow(std::string_view) { return false; }
std::string GetActiveSceneName() { return {}; }

}  // namespace engine::SceneManager
