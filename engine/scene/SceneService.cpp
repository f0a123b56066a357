/*
 * Loads scenes as template roots and swaps them into the world through Switch. Request prepares
 * the whole scene at once and parks it for EndFrame, RequestAsync starts a job that EndFrame
 * advances one step per call, and LoadNow switches directly. A parked scene and a job never exist
 * together, because accepting one kind of request drops the other.
 */
#include "engine/scene/SceneService.hpp"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <filesystem>

#include "engine/core/DataFolder.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/World.hpp"
#include "engine/scene/ObjectLoader.hpp"

namespace engine {

SceneService::SceneService(World& world) : world_(&world) {}

SceneService::~SceneService() = default;

SceneService* SceneService::current() {
  World* world = World::current();
  return world ? world->GetService<SceneService>() : nullptr;
}

namespace {

// The scene names of a scenes folder, sorted; "none" when it holds none.
std::vector<std::string> KnownScenes(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  // A missing or unreadable folder sets ec instead of throwing, which ends the loop and leaves the
  // list as it is.
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->path().extension() == ".json") names.push_back(it->path().stem().string());
  std::sort(names.begin(), names.end());
  if (names.empty()) names.push_back("none");
  return names;
}

}  // namespace

std::optional<std::string> SceneService::SceneFile(std::string_view name, std::vector<DataError>& errors) {
  std::string file = "scenes/" + std::string(name) + ".json";
  // Without this test an empty name would look for "scenes/.json".
  if (name.empty()) {
    errors.push_back({file, "", "no scene name given"});
    return std::nullopt;
  }
  std::string problem;
  auto path = DataFolder::Resolve(file, &problem);
  std::error_code ec;
  if (!path) {
    errors.push_back({file, "", problem});
    return std::nullopt;
  }
  if (!std::filesystem::is_regular_file(*path, ec)) {
    errors.push_back({file, "", fmt::format("there is no scene \"{}\" (the scenes are: {})", name,
                                            fmt::join(KnownScenes(DataFolder::Resolve("scenes").value_or("")), ", "))});
    return std::nullopt;
  }
  return file;
}

void SceneService::Report(std::string_view name, const std::vector<DataError>& errors) {
  if (errors.empty()) Log::Error("Scene \"{}\" not loaded", name);
  for (const DataError& error : errors) Log::Error("scene \"{}\" not loaded: {}", name, error.ToString());
}

void SceneService::Offer(std::string name, std::vector<std::unique_ptr<GameObject>> roots,
                         std::vector<bool> survivors) {
  offered_ = Prepared{std::move(name), std::move(roots), std::move(survivors)};
}

// An offered scene of the same name is used up without reading its file again; an offer under
// another name stays for later.
std::optional<SceneService::Prepared> SceneService::Prepare(std::string_view name) {
  if (offered_ && offered_->name == name) {
    std::optional<Prepared> prepared = std::move(offered_);
    // A moved-from optional still holds a value, so without the reset the emptied offer could be
    // matched again.
    offered_.reset();
    return prepared;
  }
  std::vector<DataError> errors;
  std::optional<std::string> file = SceneFile(name, errors);
  if (!file) {
    Report(name, errors);
    return std::nullopt;
  }
  ObjectLoader loader(*file, ObjectLoader::Kind::Scene);
  if (!loader.LoadAll()) {
    Report(name, loader.errors());
    return std::nullopt;
  }
  // Entry i of survivors belongs to root i, which Switch relies on.
  Prepared prepared{std::string(name), {}, loader.survivors()};
  prepared.roots = loader.TakeRoots();
  return prepared;
}

// Marks the load done as well as failed, so that code polling it stops waiting. The AsyncLoad
// itself stays in loads_; only the job and its loader are freed.
void SceneService::CancelAsync(std::string_view reason) {
  if (!job_) return;
  job_->load->errors_.push_back({job_->loader->file(), "", std::string(reason)});
  job_->load->failed_ = true;
  job_->load->done_ = true;
  job_->load->progress_ = 1;
  job_.reset();
}

bool SceneService::Request(std::string_view name) {
  // Preparing comes first so that a missing or bad scene leaves an earlier request or running job
  // untouched.
  std::optional<Prepared> prepared = Prepare(name);
  if (!prepared) return false;
  CancelAsync("replaced by a later load of scene \"" + std::string(name) + "\"");
  pending_ = std::move(prepared);
  return true;
}

AsyncLoad* SceneService::RequestAsync(std::string_view name) {
  loads_.push_back(std::make_unique<AsyncLoad>(std::string(name)));
  // The pointer stays valid when loads_ grows, because the vector moves only the unique_ptrs.
  AsyncLoad* load = loads_.back().get();
  std::optional<std::string> file = SceneFile(name, load->errors_);
  if (!file) {
    Report(name, load->errors_);
    load->failed_ = true;
    load->done_ = true;
    load->progress_ = 1;
    return load;
  }
  // Only the file's existence is known by now. If its content turns out bad in a later frame, the
  // earlier request is already gone.
  CancelAsync("replaced by a later load of scene \"" + std::string(name) + "\"");
  pending_.reset();
  job_ = AsyncJob{load, std::make_unique<ObjectLoader>(*file, ObjectLoader::Kind::Scene)};
  return load;
}

bool SceneService::LoadNow(std::string_view name) {
  if (world_->inStep()) {
    Log::Error("Scene \"{}\" asked to load at once from inside a frame; it loads at the end of the frame", name);
    return Request(name);
  }
  std::optional<Prepared> prepared = Prepare(name);
  if (!prepared) return false;
  CancelAsync("replaced by a later load of scene \"" + std::string(name) + "\"");
  // Cleared before Switch, so a request made by code running during the switch is kept for the
  // next EndFrame.
  pending_.reset();
  Switch(std::move(*prepared));
  return true;
}

void SceneService::Switch(Prepared prepared) {
  // Survivors first see the old scene go (OnDisable/OnDestroy, routines ended), then the new one arrive.
  world_->DestroySceneObjects();
  // Set between the two steps: code run by the destruction still reads the old name, and Awake of
  // the new objects reads the new one.
  active_ = prepared.name;
  std::vector<const GameObject*> sources;
  for (const auto& root : prepared.roots) sources.push_back(root.get());
  std::vector<GameObject*> copies = world_->InstantiateGroup(sources);
  for (size_t i = 0; i < copies.size(); ++i) {
    Ref<GameObject> copy(copies[i]);  // Awake of an earlier object may have destroyed this one
    if (!copy) continue;
    copy->SetDontDestroyOnLoad(prepared.survivors[i]);
    // Stamps the scene name on the whole subtree, using a stack instead of recursion.
    std::vector<GameObject*> stack{copy.get()};
    while (!stack.empty()) {
      GameObject* object = stack.back();
      stack.pop_back();
      object->SetSceneName(prepared.name);
      for (int c = 0; c < object->childCount(); ++c) stack.push_back(object->GetChild(c));
    }
  }
  NotifyLoaded(prepared.name);
}

SubscriptionId SceneService::AddHandler(const Object& owner, SceneManager::SceneLoadedHandler handler) {
  // If a handler switches at once during switch 4, the nested raise tells everyone about 5; back
  // in the outer raise, 4 no longer equals switches_ and the remaining handlers are skipped.
  return loaded_.Subscribe(owner, [this, handler = std::move(handler)](const std::string& name, long number) {
    if (number == switches_) handler(name);
  });
}

void SceneService::RemoveHandler(SubscriptionId id) { loaded_.Unsubscribe(id); }

void SceneService::NotifyLoaded(const std::string& name) { loaded_.Raise(name, ++switches_); }

// The errors are copied out here because callers then reset job_, which destroys the loader and
// the job passed in.
void SceneService::Fail(AsyncJob& job) {
  Report(job.load->sceneName(), job.loader->errors());
  job.load->errors_ = job.loader->errors();
  job.load->failed_ = true;
  job.load->done_ = true;
  job.load->progress_ = 1;
}

void SceneService::EndFrame() {
  // A request made by code that runs during the switch (OnDestroy, Awake) is for the next frame.
  if (pending_) {
    Prepared prepared = std::move(*pending_);
    pending_.reset();
    Switch(std::move(prepared));
    return;
  }
  if (!job_) return;
  AsyncJob& job = *job_;
  if (!job.parsed) {
    // The first call only reads and parses; building starts with the next EndFrame.
    job.parsed = true;
    if (!job.loader->ReadFile()) {
      Fail(job);
      job_.reset();
      return;
    }
    job.load->progress_ = 0.1f;
    return;
  }
  bool built = job.loader->BuildSome(kRootsPerFrame);
  int total = job.loader->rootCount();
  // Reading counts for 0.1 and building for 0.8: with 16 of 40 roots built this gives 0.42. A
  // scene without roots counts as fully built, which avoids dividing by zero.
  job.load->progress_ = 0.1f + 0.8f * (total > 0 ? static_cast<float>(job.loader->builtCount()) / total : 1.0f);
  if (!built) return;
  if (!job.loader->Finish()) {
    Fail(job);
    job_.reset();
    return;
  }
  Prepared prepared{job.load->sceneName(), job.loader->TakeRoots(), job.loader->survivors()};
  AsyncLoad* load = job.load;
  // The load pointer is saved first because this reset ends the life of job. Resetting before
  // Switch lets code run by the switch start a new async load without it being wiped afterwards.
  job_.reset();
  Switch(std::move(prepared));
  // Set after Switch, so code running during the switch still sees this load as unfinished, at
  // 0.9.
  load->progress_ = 1;
  load->done_ = true;
}

}  // namespace engine
