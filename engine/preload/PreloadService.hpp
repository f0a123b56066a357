#pragma once
// Loads the next scene's resources while a loading screen shows, so that the scene's first frame finds them made:
// the scene file read and its objects built (handed to the scene service for the load that follows), the templates
// it refers to and any others named, then its pictures (decoded on a worker thread, the largest first) with their
// textures, and its sound clips (descriptors synthesized on the worker too). The main thread's share is done a slice at a time at the end of each frame, within a
// few milliseconds, so the loading screen keeps its frames. Game code uses the Preload functions (Preload.hpp).
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/WorldService.hpp"
#include "engine/scene/SceneContents.hpp"

namespace engine {

class World;
struct PreloadWork;

class PreloadService : public WorldService {
 public:
  explicit PreloadService(World& world);
  ~PreloadService() override;

  /// The current world's preload service; nullptr without a world or when it was built without one.
  static PreloadService* current();

  // What Preload's operations of the same names do (contracts in Preload.hpp).
  void Scene(std::string_view name, std::vector<std::string> templates);
  bool IsDone() const;
  bool Failed() const;
  const std::string& sceneName() const;
  void Cancel();
  void ReleaseUnused();

  /// Main-thread milliseconds spent per frame at most (one step may run over: a large template, a long clip).
  static constexpr double kBudgetMs = 4.0;

  /// Does the next slice of the work.
  void EndFrame() override;

 private:
  struct Job;
  // One step of the main thread's work; false once nothing is left to do in this frame or at all.
  bool Step(Job& job);
  void Gather(Job& job);
  void StartWork(Job& job, std::shared_ptr<PreloadWork> work);
  // Caches what the worker has finished; true if there was any.
  bool AdoptWork(Job& job);

  World* world_;
  std::unique_ptr<Job> job_;
};

}  // namespace engine
