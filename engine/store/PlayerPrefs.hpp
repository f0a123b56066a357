#pragma once
// The persistent key-value store: whole numbers, real numbers and texts under text keys, kept between runs.
// Until a file is opened the store lives in memory. With a file, every write is its own durable SQLite transaction
// (a kill at any moment loses nothing already written); a damaged or newer file is kept aside, never deleted, and a
// fresh store is used. Main thread only. In the browser a commit reaches lasting storage a moment later
// (engine/store/SaveFolderSync.hpp): a tab closed by force in between loses that write.
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace engine::PlayerPrefs {

/// What a key holds; None for a key never written (or deleted).
enum class PrefType { None, Int, Float, Text };

/// The whole number under `key`, or `fallback` if absent or holding another type.
int GetInt(std::string_view key, int fallback = 0);
/// The real number under `key`, or `fallback` if absent or holding another type.
float GetFloat(std::string_view key, float fallback = 0);
/// The text under `key`, or `fallback` if absent or holding another type.
std::string GetString(std::string_view key, std::string fallback = "");
/// Writes `value` under `key` (replacing any value of any type); durable when this returns. Failures are logged.
void SetInt(std::string_view key, int value);
void SetFloat(std::string_view key, float value);
void SetString(std::string_view key, std::string_view value);
/// One whole number of a group written together.
struct IntWrite {
  std::string_view key;
  int value;
};
/// Writes every pair in one durable transaction: after a kill at any moment the file holds all of them or none (a
/// purchase takes the item and the price together). Answers false, changing nothing and logging why, when the file
/// refused it.
bool SetIntsTogether(std::initializer_list<IntWrite> writes);
/// True if `key` holds a value of any type.
bool HasKey(std::string_view key);
/// Removes `key` (nothing happens if absent).
void DeleteKey(std::string_view key);
/// Removes every key.
void DeleteAll();

/// The type `key` holds (None if absent).
PrefType TypeOf(std::string_view key);
/// Every key, in byte order (for tools).
std::vector<std::string> Keys();

/// Closes any file and switches to a fresh, empty store in memory (tests).
void UseMemoryBackend();
/// Opens (creating if need be) the store file `file`, loading what it holds. A file that cannot be read, is not a
/// store, is damaged or was written by a newer version is renamed aside with a timestamp and a fresh file is used;
/// answers false (and sets LastOpenProblem) then, or when no file could be used at all (the store is then in memory).
bool OpenFile(const std::filesystem::path& file);
/// Opens the store file in `saveDir` (created if need be), or in DefaultSaveDir() when `saveDir` is empty.
bool OpenDefault(const std::filesystem::path& saveDir = {});
/// The user's data folder for the game: $XDG_DATA_HOME/vantor, else ~/.local/share/vantor; empty if neither known.
std::filesystem::path DefaultSaveDir();
/// The store file's name inside a save folder.
inline constexpr std::string_view kFileName = "prefs.db";
/// The open store file, or empty while in memory.
std::filesystem::path currentFile();
/// A sentence for the player about the last open's trouble (file kept aside, store in memory), or empty if none.
std::string LastOpenProblem();
/// Whether the last open found an unusable store file and kept it aside (renamed) before starting a fresh one.
bool LastOpenKeptOldFile();

}  // namespace engine::PlayerPrefs
