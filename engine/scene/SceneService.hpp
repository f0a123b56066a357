#pragma once
// The scene service of a world: holds the active scene's name, the requested switch and the load in progress, and
// switches scenes at the end of a frame (its EndFrame hook). Game code uses SceneManager, which acts on the current
// world's service.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/WorldService.hpp"
#include "engine/scene/AsyncLoad.hpp"
#include "engine/scene/DataError.hpp"
#include "engine/scene/SceneManager.hpp"

namespace engine {

class ObjectLoader;
class World;

class SceneService : public WorldService {
 public:
  explicit SceneService(World& world);
  ~SceneService() override;

  /// The current world's scene service; nullptr without a world or when it was built without one.
  static SceneService* current();

  // What SceneManager's operations of the same names do (contracts in SceneManager.hpp).
  bool Request(std::string_view name);
  AsyncLoad* RequestAsync(std::string_view name);
  bool LoadNow(std::string_view name);
  const std::string& activeName() const { return active_; }
  SubscriptionId AddHandler(const Object& owner, SceneManager::SceneLoadedHandler handler);
  void RemoveHandler(SubscriptionId id);

  /// Keeps a scene read and built ahead of time (the scene preload) for the next load of that name, replacing an
  /// earlier one; the roots are templates, owned by the service until that load takes them.
  void Offer(std::string name, std::vector<std::unique_ptr<GameObject>> roots, std::vector<bool> survivors);
  /// Forgets the scene kept by Offer, if any.
  void DropOffer() { offered_.reset(); }
  /// The name of the scene kept by Offer; empty when none.
  std::string offeredName() const { return offered_ ? offered_->name : std::string(); }

  /// Makes the switch asked for in this frame, or builds the next part of the load in progress.
  void EndFrame() override;

 private:
  struct Prepared {
    std::string name;
    std::vector<std::unique_ptr<GameObject>> roots;
    std::vector<bool> survivors;
  };
  struct AsyncJob {
    AsyncLoad* load;
    std::unique_ptr<ObjectLoader> loader;
    bool parsed = false;
  };

  // Objects of one async load built per frame: enough to finish a level in a few frames, few enough to keep each
  // frame short.
  static constexpr int kRootsPerFrame = 16;

  static std::optional<std::string> SceneFile(std::string_view name, std::vector<DataError>& errors);
  static void Report(std::string_view name, const std::vector<DataError>& errors);
  std::optional<Prepared> Prepare(std::string_view name);
  void CancelAsync(std::string_view reason);
  void Switch(Prepared prepared);
  void Fail(AsyncJob& job);
  void NotifyLoaded(const std::string& name);

  World* world_;
  std::string active_;
  std::optional<Prepared> pending_;
  std::optional<Prepared> offered_;
  std::optional<AsyncJob> job_;
  std::vector<std::unique_ptr<AsyncLoad>> loads_;  // every load handed out lives as long as the world
  // Told each switch's scene name and number; a handler hears a switch only while it is the latest, so a handler
  // that switches again leaves the rest to hear the new scene alone.
  Event<const std::string&, long> loaded_;
  long switches_ = 0;
};

}  // namespace engine
