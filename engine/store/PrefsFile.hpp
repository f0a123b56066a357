#pragma once
// The SQLite file behind PlayerPrefs. Only PlayerPrefs uses it; the game never sees SQLite.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

/// One stored value: a whole number, a real number or a text.
using PrefValue = std::variant<int, float, std::string>;
/// Every stored value by key, in byte order of the keys.
using PrefMap = std::map<std::string, PrefValue, std::less<>>;

/// An open store file. Each write is one autocommit transaction with a full sync, so it is durable when it returns.
class PrefsFile {
 public:
  /// How an open ended.
  enum class OpenStatus {
    Ok,        // the file is open and its values were loaded
    SetAside,  // the old file was damaged, foreign or newer: it was renamed aside and a fresh file is open
    Failed,    // no file could be used (the folder or file is unusable, or another process holds it)
  };
  struct OpenResult {
    std::unique_ptr<PrefsFile> file;  // null when Failed
    OpenStatus status = OpenStatus::Failed;
    std::string problem;              // what went wrong, naming the file; empty when Ok
    std::filesystem::path keptAs;     // where the old file was kept when SetAside
  };

  /// Opens or creates `path`, checking it thoroughly, and loads its values into `values` (cleared first).
  static OpenResult Open(const std::filesystem::path& path, PrefMap& values);

  ~PrefsFile();
  PrefsFile(const PrefsFile&) = delete;
  PrefsFile& operator=(const PrefsFile&) = delete;

  /// Stores `value` under `key`; false (with `error` set) if the write did not reach the file.
  bool Write(std::string_view key, const PrefValue& value, std::string& error);
  /// Stores every (key, value) in one transaction: after a kill at any moment the file holds all of them or none.
  /// False (with `error` set, nothing written) on failure.
  bool WriteAll(const std::vector<std::pair<std::string, PrefValue>>& values, std::string& error);
  /// Removes `key`; false (with `error` set) on failure.
  bool Delete(std::string_view key, std::string& error);
  /// Removes every key; false (with `error` set) on failure.
  bool DeleteAll(std::string& error);
  const std::filesystem::path& path() const { return path_; }

  /// The schema version this build writes; files with a higher one are from a newer game.
  static constexpr int kSchemaVersion = 1;

 private:
  /// Wraps the open connection `db` (owned from here) with its statements into `result`; Failed if they cannot be
  /// prepared.
  static OpenResult Adopt(OpenResult result, sqlite3* db, const std::filesystem::path& path, PrefMap& values);
  PrefsFile(sqlite3* db, std::filesystem::path path);
  bool Prepare(std::string& error);
  bool Run(sqlite3_stmt* statement, std::string& error);

  sqlite3* db_ = nullptr;
  std::filesystem::path path_;
  sqlite3_stmt* write_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
};

}  // namespace engine
