/*
 * Answers typed reads from an in-memory map and mirrors changes to an SQLite-backed file when one
 * is open. Reads go through Find; single writes pass through Put, which goes to the file first and
 * then to the map, while SetIntsTogether commits a whole group before memory sees it. All
 * functions share one Store, reached through State() and used without locking. OpenFile or
 * OpenDefault should run before the first read, because opening discards whatever memory held and
 * loads the file's values instead.
 */
#include "engine/store/PlayerPrefs.hpp"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "engine/core/Compat.hpp"
#include "engine/core/Log.hpp"
#include "engine/store/PrefsFile.hpp"
#include "engine/store/SaveFolderSync.hpp"

namespace engine::PlayerPrefs {
namespace {

// Reads are answered from memory; the file, when open, is written through on every change.
struct Store {
  PrefMap values;
  // Null means the store lives in memory only; every function that changes values tests this
  // before touching the disk.
  std::unique_ptr<PrefsFile> file;
  // Describes only the latest open: UseMemoryBackend clears it, and OpenFile starts by calling
  // that.
  std::string problem;
  bool keptOldFile = false;
};

Store& State() {
  // Built on the first call, so code running during static initialisation elsewhere can already
  // use the store.
  static Store store;
  return store;
}

// Far beyond any real key or value; keeps lengths well inside what SQLite and an int can carry.
constexpr size_t kMaxLength = size_t{1} << 24;

bool SameValue(const PrefValue& a, const PrefValue& b) {
  // A change of type counts as a change even when the numbers agree: int 1 and float 1.0 differ.
  // It also makes the std::get<float>(b) below unable to throw.
  if (a.index() != b.index()) return false;
  // Bits are compared because == treats 0.0f and -0.0f as equal, which would drop a write that
  // changes only the sign.
  if (const float* f = std::get_if<float>(&a)) return compat::BitCast<uint32_t>(*f) == compat::BitCast<uint32_t>(std::get<float>(b));
  return a == b;
}

void Put(std::string_view key, PrefValue value) {
  Store& store = State();
  if (key.size() > kMaxLength) {
    Log::Error("PlayerPrefs: refused a key of {} bytes", key.size());
    return;
  }
  // The iterator stays valid down to the end of the function, since nothing in between alters the
  // map.
  auto it = store.values.find(key);
  // Rewriting what is already there would cost a synced commit for nothing (volume sliders write every frame).
  if (it != store.values.end() && SameValue(it->second, value)) return;
  if (store.file) {
    std::string error;
    if (store.file->Write(key, value, error)) {
      SaveFolderSync::AfterCommit();
    } else {
      Log::Error("PlayerPrefs: could not save \"{}\" to {}: {}", key, store.file->path().string(), error);
    }
  }
  // Reached even when the file refused the write, so the rest of this run sees the new value
  // although a later load will not.
  if (it != store.values.end()) {
    it->second = std::move(value);
  } else {
    store.values.emplace(std::string(key), std::move(value));
  }
}

template <class T>
const T* Find(std::string_view key) {
  const Store& store = State();
  auto it = store.values.find(key);
  // std::get_if gives null when the key holds another type, and nothing is converted: after
  // SetInt("a", 5), GetFloat("a", 2) answers 2. The pointer leads into the map, so callers copy
  // the value before anything can change it.
  return it == store.values.end() ? nullptr : std::get_if<T>(&it->second);
}

}  // namespace

int GetInt(std::string_view key, int fallback) {
  const int* v = Find<int>(key);
  return v ? *v : fallback;
}

float GetFloat(std::string_view key, float fallback) {
  const float* v = Find<float>(key);
  return v ? *v : fallback;
}

std::string GetString(std::string_view key, std::string fallback) {
  const std::string* v = Find<std::string>(key);
  return v ? *v : fallback;
}

void SetInt(std::string_view key, int value) { Put(key, value); }

void SetFloat(std::string_view key, float value) {
  // SQLite stores NaN as NULL; a NaN would come back as no value at all, so it is refused here, in the open.
  if (std::isnan(value)) {
    Log::Error("PlayerPrefs: refused to store NaN under \"{}\"", key);
    return;
  }
  Put(key, value);
}

void SetString(std::string_view key, std::string_view value) {
  // Checked before the text is copied into a std::string; Put itself limits only the key.
  if (value.size() > kMaxLength) {
    Log::Error("PlayerPrefs: refused a text of {} bytes under \"{}\"", value.size(), key);
    return;
  }
  Put(key, std::string(value));
}

bool SetIntsTogether(std::initializer_list<IntWrite> writes) {
  Store& store = State();
  // All keys are checked before anything is written, so one oversized key refuses the whole group.
  for (const IntWrite& write : writes) {
    if (write.key.size() > kMaxLength) {
      Log::Error("PlayerPrefs: refused a key of {} bytes", write.key.size());
      return false;
    }
  }
  if (store.file) {
    std::vector<std::pair<std::string, PrefValue>> values;
    for (const IntWrite& write : writes) values.emplace_back(std::string(write.key), write.value);
    std::string error;
    if (!store.file->WriteAll(values, error)) {
      // Memory keeps what the file keeps, so the group stays whole in this run too.
      Log::Error("PlayerPrefs: could not save {} values together to {}: {}", values.size(),
                 store.file->path().string(), error);
      return false;
    }
  }
  // Runs only once the transaction has committed, or when there is no file. If a key appears
  // twice, the later value wins here and in the file alike, as both replace in list order.
  for (const IntWrite& write : writes) store.values.insert_or_assign(std::string(write.key), write.value);
  return true;
}

bool HasKey(std::string_view key) { return State().values.find(key) != State().values.end(); }

void DeleteKey(std::string_view key) {
  Store& store = State();
  auto it = store.values.find(key);
  // An absent key returns before the file is touched, so it costs no commit.
  if (it == store.values.end()) return;
  if (store.file) {
    std::string error;
    if (store.file->Delete(key, error)) {
      SaveFolderSync::AfterCommit();
    } else {
      Log::Error("PlayerPrefs: could not delete \"{}\" from {}: {}", key, store.file->path().string(), error);
    }
  }
  store.values.erase(it);
}

void DeleteAll() {
  Store& store = State();
  if (store.file) {
    std::string error;
    if (store.file->DeleteAll(error)) {
      SaveFolderSync::AfterCommit();
    } else {
      Log::Error("PlayerPrefs: could not clear {}: {}", store.file->path().string(), error);
    }
  }
  store.values.clear();
}

PrefType TypeOf(std::string_view key) {
  const Store& store = State();
  auto it = store.values.find(key);
  if (it == store.values.end()) return PrefType::None;
  if (std::holds_alternative<int>(it->second)) return PrefType::Int;
  if (std::holds_alternative<float>(it->second)) return PrefType::Float;
  return PrefType::Text;
}

std::vector<std::string> Keys() {
  std::vector<std::string> keys;
  keys.reserve(State().values.size());
  for (const auto& [key, value] : State().values) keys.push_back(key);
  return keys;
}

void UseMemoryBackend() {
  Store& store = State();
  // Destroying the PrefsFile finalizes its statements and closes the connection, so OpenFile can
  // reopen the same path without competing with its own old handle.
  store.file.reset();
  store.values.clear();
  store.problem.clear();
  store.keptOldFile = false;
}

bool OpenFile(const std::filesystem::path& file) {
  UseMemoryBackend();
  Store& store = State();
  // Fills store.values directly. When the status is Failed the map comes back empty and
  // result.file is null, which leaves a working store in memory.
  PrefsFile::OpenResult result = PrefsFile::Open(file, store.values);
  store.file = std::move(result.file);
  // Opening may have made the file, or set a damaged one aside.
  if (store.file) SaveFolderSync::AfterCommit();
  switch (result.status) {
    case PrefsFile::OpenStatus::Ok:
      // Leaves before the shared logging below, with the problem text still empty.
      return true;
    case PrefsFile::OpenStatus::SetAside:
      store.keptOldFile = true;
      store.problem = fmt::format(
          "The saved progress in {} could not be used because {}. It was kept as {} and a fresh store was started.",
          file.string(), result.problem, result.keptAs.string());
      break;
    case PrefsFile::OpenStatus::Failed:
      store.problem = fmt::format(
          "The saved progress in {} could not be opened because {}. Progress made now will not be kept.",
          file.string(), result.problem);
      break;
  }
  Log::Error("PlayerPrefs: {}", store.problem);
  // False also covers a store that works on a fresh file; currentFile() tells the two cases apart,
  // being empty only when in memory.
  return false;
}

bool OpenDefault(const std::filesystem::path& saveDir) {
  const std::filesystem::path dir = saveDir.empty() ? DefaultSaveDir() : saveDir;
  if (dir.empty()) {
    // Must come before the problem is set, because it clears that text.
    UseMemoryBackend();
    State().problem =
        "The saved progress could not be opened because neither XDG_DATA_HOME nor HOME is set. Progress made now "
        "will not be kept.";
    Log::Error("PlayerPrefs: {}", State().problem);
    return false;
  }
  return OpenFile(dir / kFileName);
}

std::filesystem::path DefaultSaveDir() {
  // Relative values of XDG_DATA_HOME are to be ignored, as the base-directory convention says.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // An unset, empty or relative value falls through to HOME: with XDG_DATA_HOME=data and
  // HOME=/home/u the result is /home/u/.local/share/vantor.
  if (xdg && *xdg && std::filesystem::path(xdg).is_absolute()) return std::filesystem::path(xdg) / "vantor";
  const char* home = std::getenv("HOME");
  if (home && *home) return std::filesystem::path(home) / ".local" / "share" / "vantor";
  // OpenDefault takes the empty path as the sign to stay in memory.
  return {};
}

std::filesystem::path currentFile() { return State().file ? State().file->path() : std::filesystem::path{}; }

std::string LastOpenProblem() { return State().problem; }

bool LastOpenKeptOldFile() { return State().keptOldFile; }

}  // namespace engine::PlayerPrefs
