#pragma once
// Loading a scene's resources ahead of its load (PreloadService.hpp), and freeing what no one uses any more. Acts
// on World::current(); without a preload service every operation does nothing and IsDone answers true.
#include <string>
#include <string_view>
#include <vector>

namespace engine::Preload {

/// Starts preloading scene `name` and the templates at `templates` (data paths that code loads by name, which no
/// scene file refers to), replacing a preload of another scene; asking again for the scene being preloaded keeps
/// its work. A missing or bad scene is not reported here (its load reports it): the preload just ends, failed.
void Scene(std::string_view name, std::vector<std::string> templates = {});
/// True once the preload asked for last has finished (or failed), and when none was asked for.
bool IsDone();
/// True when the preload asked for last could not read or build its scene.
bool Failed();
/// The scene of the preload asked for last; empty when none.
std::string SceneName();
/// Stops the preload and forgets the scene it built.
void Cancel();
/// Frees the cached templates, pictures, textures and sound clips that neither the objects of the world nor the
/// finished preload use (templates named to Scene count as used). Does nothing while a preload is under way or
/// after one failed, since what the next scene needs is then unknown.
void ReleaseUnused();

}  // namespace engine::Preload
