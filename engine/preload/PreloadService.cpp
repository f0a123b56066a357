/*
 * Runs one preload job as a chain of stages, advanced at the end of each frame until the time
 * budget is spent. Step reads and builds the scene, then loads the named templates; Gather offers
 * the built roots to the SceneService and lists the pictures and sounds still to be made. A worker
 * thread decodes and synthesizes these, while AdoptWork, on the main thread, moves its results
 * into the caches and prepares the textures. Stages only move forward, and a failure jumps
 * straight to Done.
 */
#include "engine/preload/PreloadService.hpp"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <thread>

#include "engine/audio/Audio.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/core/DataFolder.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Images.hpp"
#include "engine/render/RenderService.hpp"
#include "engine/scene/ObjectLoader.hpp"
#include "engine/scene/Resources.hpp"
#include "engine/scene/SceneService.hpp"

namespace engine {
namespace {

// Scene roots built per step: a level's roots build in a few steps, each well inside a frame's budget.
constexpr int kRootsPerStep = 4;

// A sort key only. On an error file_size returns the largest value, which would sort first, so the
// error is turned into 0 and such a path sorts last.
uintmax_t FileSize(const std::string& path) {
  std::optional<std::filesystem::path> file = DataFolder::Resolve(path);
  std::error_code ec;
  uintmax_t size = file ? std::filesystem::file_size(*file, ec) : 0;
  return ec ? 0 : size;
}

}  // namespace

// What the worker decodes and synthesizes, in order, and what it has done so far; shared between the two threads.
struct PreloadWork {
  std::vector<std::string> pictures;
  std::vector<std::string> descriptors;  // sound clips synthesized from ".json" descriptors
  int rate = 0;
  std::mutex mutex;
  std::vector<Images::Decoded> decoded;        // guarded by mutex
  std::vector<AudioClip::Samples> synthesized;  // guarded by mutex
  std::atomic<bool> stop{false};
};

// Decodes outside the lock, so the main thread waits at most for a push. The stop flag is read
// between pieces, so a piece under way is always completed. The shared pointer keeps the queue
// alive for as long as the thread runs.
void Work(std::shared_ptr<PreloadWork> queue) {
  for (const std::string& path : queue->pictures) {
    if (queue->stop) return;
    Images::Decoded decoded = Images::Decode(path);
    std::lock_guard lock(queue->mutex);
    queue->decoded.push_back(std::move(decoded));
  }
  for (const std::string& path : queue->descriptors) {
    if (queue->stop) return;
    AudioClip::Samples samples = AudioClip::SynthesizeFile(path, queue->rate);
    std::lock_guard lock(queue->mutex);
    queue->synthesized.push_back(std::move(samples));
  }
}

struct PreloadService::Job {
  enum class Stage { Read, Build, Finish, Templates, Gather, Clips, Pictures, Done };
  std::string scene;
  std::vector<std::string> templates;
  Stage stage = Stage::Read;
  bool failed = false;
  std::unique_ptr<ObjectLoader> loader;
  std::vector<std::unique_ptr<GameObject>> roots;
  std::vector<bool> survivors;
  // Index of the next template to load; set back to 0 after Gather and used again for the clips.
  size_t next = 0;
  SceneContents contents;
  std::vector<std::string> clips;
  std::shared_ptr<PreloadWork> work;
  // Pieces not yet adopted. Only the main thread touches it, so it needs no lock.
  size_t workLeft = 0;
  std::thread worker;
  std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();

  // Destroying a joinable std::thread would end the program, so the worker is joined here. Setting
  // stop first limits the wait to the piece in hand.
  ~Job() {
    if (work) work->stop = true;
    if (worker.joinable()) worker.join();
  }
  // The job itself stays, so that Failed and sceneName can still answer for it.
  void Fail() {
    failed = true;
    stage = Stage::Done;
    roots.clear();
    loader.reset();
  }
};

PreloadService::PreloadService(World& world) : world_(&world) {}

// Defined here, where Job is a complete type that its owning pointer can delete.
PreloadService::~PreloadService() = default;

PreloadService* PreloadService::current() {
  World* world = World::current();
  return world ? world->GetService<PreloadService>() : nullptr;
}

void PreloadService::Scene(std::string_view name, std::vector<std::string> templates) {
  // A finished or failed job matches too: the same name starts nothing new and its template list
  // is ignored until Cancel.
  if (job_ && job_->scene == name) return;
  Cancel();
  job_ = std::make_unique<Job>();
  job_->scene = std::string(name);
  job_->templates = std::move(templates);
}

bool PreloadService::IsDone() const { return !job_ || job_->stage == Job::Stage::Done; }

bool PreloadService::Failed() const { return job_ && job_->failed; }

// The result is a reference, so the empty case needs a string that outlives the call. A job's name
// is valid only until the job is replaced or cancelled.
const std::string& PreloadService::sceneName() const {
  static const std::string none;
  return job_ ? job_->scene : none;
}

void PreloadService::Cancel() {
  if (!job_) return;
  SceneService* scenes = world_->GetService<SceneService>();
  // An offer under another scene's name is not this job's and stays.
  if (scenes && scenes->offeredName() == job_->scene) scenes->DropOffer();
  job_.reset();
}

void PreloadService::EndFrame() {
  if (!job_ || job_->stage == Job::Stage::Done) return;
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  // The clock is read after each step, so every frame makes at least one step and a long one may
  // overrun the budget.
  while (Step(*job_) && std::chrono::duration<double, std::milli>(Clock::now() - start).count() < kBudgetMs) {
  }
}

// Does one piece of work and returns whether another may follow in this frame: false once the job
// has ended or when it must wait for the worker.
bool PreloadService::Step(Job& job) {
  // Done in every stage, so finished pictures are taken over while clips are still loading. Before
  // Gather there is no work and this returns at once.
  const bool adopted = AdoptWork(job);
  switch (job.stage) {
    case Job::Stage::Read: {
      const std::string file = "scenes/" + job.scene + ".json";
      std::optional<std::filesystem::path> path = DataFolder::Resolve(file);
      std::error_code ec;
      if (!path || !std::filesystem::is_regular_file(*path, ec)) {
        job.Fail();
        return false;
      }
      job.loader = std::make_unique<ObjectLoader>(file, ObjectLoader::Kind::Scene);
      if (!job.loader->ReadFile()) job.Fail();
      else job.stage = Job::Stage::Build;
      return !job.failed;
    }
    case Job::Stage::Build:
      if (job.loader->BuildSome(kRootsPerStep)) job.stage = Job::Stage::Finish;
      return true;
    case Job::Stage::Finish:
      if (!job.loader->Finish()) {
        job.Fail();
        return false;
      }
      job.roots = job.loader->TakeRoots();
      // Must be read before the loader is released below.
      job.survivors = job.loader->survivors();
      job.loader.reset();
      job.stage = Job::Stage::Templates;
      return true;
    case Job::Stage::Templates:
      if (job.next < job.templates.size()) Resources::Load(job.templates[job.next++]);
      else job.stage = Job::Stage::Gather;
      return true;
    case Job::Stage::Gather:
      Gather(job);
      job.next = 0;
      job.stage = Job::Stage::Clips;
      return true;
    case Job::Stage::Clips:
      if (job.next < job.clips.size()) AudioClip::Load(job.clips[job.next++]);
      else job.stage = Job::Stage::Pictures;
      return true;
    case Job::Stage::Pictures:
      // With a worker, false means nothing was ready, so the loop ends for this frame instead of
      // spinning. Without one, each step makes a piece itself and returns true until the budget is
      // spent.
      if (job.workLeft > 0) return adopted;
      job.stage = Job::Stage::Done;
      Log::Debug("Preloaded scene \"{}\" ({} templates, {} assets) in {:.1f} ms", job.scene, job.contents.templates.size(),
                 job.contents.assets.size(),
                 std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - job.started).count());
      return false;
    case Job::Stage::Done:
      return false;
  }
  return false;
}

void PreloadService::Gather(Job& job) {
  // The contents must be collected before the roots are moved into the offer below.
  for (const auto& root : job.roots) job.contents.Add(*root);
  for (const std::string& path : job.templates)
    if (const GameObject* root = Resources::Load(path)) job.contents.Add(*root);
  // Code names these by path, so they are listed themselves, which keeps ReleaseUnused from
  // freeing them.
  job.contents.templates.insert(job.templates.begin(), job.templates.end());
  if (SceneService* scenes = world_->GetService<SceneService>())
    scenes->Offer(job.scene, std::move(job.roots), std::move(job.survivors));
  // Without a SceneService the roots are still here and are freed now; later stages need only the
  // contents.
  job.roots.clear();
  // Pictures and sounds are only worth making where frames are drawn: a player is there to see and hear them.
  RenderService* renderer = world_->GetService<RenderService>();
  // The clip list and workLeft are then still empty and 0, so the remaining stages pass straight
  // through to Done.
  if (!renderer || !renderer->draws()) return;
  auto work = std::make_shared<PreloadWork>();
  // Only assets not cached yet are queued. Descriptor clips go to the worker, other clips to the
  // Clips stage on the main thread.
  for (const std::string& asset : job.contents.assets) {
    if (Images::IsImagePath(asset)) {
      if (!Images::IsCached(asset)) work->pictures.push_back(asset);
    } else if (AudioClip::IsClipPath(asset) && !AudioClip::IsCached(asset)) {
      (asset.ends_with(".json") ? work->descriptors : job.clips).push_back(asset);
    }
  }
  StartWork(job, std::move(work));
}

void PreloadService::StartWork(Job& job, std::shared_ptr<PreloadWork> work) {
  if (work->pictures.empty() && work->descriptors.empty()) return;
  // The largest picture first: it takes longest, and the worker is then busy while the main thread does the rest.
  std::stable_sort(work->pictures.begin(), work->pictures.end(),
                   [](const std::string& a, const std::string& b) { return FileSize(a) > FileSize(b); });
  // The worker reads the rate without a lock, so it must be set before the thread starts.
  if (!work->descriptors.empty()) {
    Audio::Init();
    work->rate = Audio::sampleRate();
  }
  // Set before the thread is tried: if it cannot start, the worker stays unjoinable and AdoptWork
  // makes the pieces from this same queue.
  job.work = work;
  job.workLeft = work->pictures.size() + work->descriptors.size();
  try {
    job.worker = std::thread(Work, work);
  } catch (const std::system_error& error) {
    // Where threads are not to be had (a browser build without them), the main thread does one piece per step.
    Log::Debug("Preload: pictures and sounds are made on the main thread ({})", error.what());
  }
}

bool PreloadService::AdoptWork(Job& job) {
  if (!job.work || job.workLeft == 0) return false;
  PreloadWork& work = *job.work;
  std::vector<Images::Decoded> pictures;
  std::vector<AudioClip::Samples> sounds;
  // The lock covers just two swaps; the slower adopting happens after it is released.
  if (job.worker.joinable()) {
    std::lock_guard lock(work.mutex);
    pictures.swap(work.decoded);
    sounds.swap(work.synthesized);
  } else {
    // Pieces are numbered pictures first. With 3 pictures and 2 descriptors, workLeft 2 gives done
    // 3, which is descriptor 0.
    const size_t done = work.pictures.size() + work.descriptors.size() - job.workLeft;
    if (done < work.pictures.size()) pictures.push_back(Images::Decode(work.pictures[done]));
    else sounds.push_back(AudioClip::SynthesizeFile(work.descriptors[done - work.pictures.size()], work.rate));
  }
  RenderService* renderer = world_->GetService<RenderService>();
  for (Images::Decoded& decoded : pictures) {
    // Copied because the next line moves the decoded picture away, and the texture is prepared
    // after that.
    std::string path = decoded.path;
    Images::Adopt(std::move(decoded));
    if (renderer) renderer->PrepareTexture(path);
  }
  for (AudioClip::Samples& samples : sounds) AudioClip::Adopt(std::move(samples));
  job.workLeft -= pictures.size() + sounds.size();
  // The last result is in, so the worker has nothing left to make and the join is short.
  if (job.workLeft == 0 && job.worker.joinable()) job.worker.join();
  return !pictures.empty() || !sounds.empty();
}

void PreloadService::ReleaseUnused() {
  if (job_ && (job_->stage != Job::Stage::Done || job_->failed)) return;
  SceneContents used;
  // The job's roots have been handed over and need not be among the world's, so its recorded
  // contents are counted separately.
  if (job_) {
    used.templates = job_->contents.templates;
    used.assets = job_->contents.assets;
  }
  for (const GameObject* root : world_->Roots()) used.Add(*root);
  const size_t templates = Resources::ReleaseExcept(used.templates);
  const size_t pictures = Images::ReleaseExcept(used.assets);
  const size_t clips = AudioClip::ReleaseExcept(used.assets);
  size_t textures = 0;
  if (RenderService* renderer = world_->GetService<RenderService>()) textures = renderer->ReleaseTexturesExcept(used.assets);
  Log::Debug("Released {} templates, {} pictures, {} textures and {} clips no scene uses", templates, pictures, textures,
             clips);
}

}  // namespace engine
