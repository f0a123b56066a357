#include "engine/store/PrefsFile.hpp"

#include <fmt/format.h>
#include <sqlite3.h>

#include <array>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <fstream>
#include <system_error>

#include "engine/core/Compat.hpp"

namespace engine {
namespace {

// Marks the file as ours, so that another program's database is never mistaken for a store.
constexpr int32_t kApplicationId = 0x56414E54;  // "VANT"

// The only schema object a store holds, compared word for word on open: any other layout is not ours.
constexpr std::string_view kCreateTable =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value, checksum INTEGER NOT NULL) "
    "WITHOUT ROWID";

// Value kinds as stored; they match PlayerPrefs::PrefType.
constexpr int kKindInt = 1;
constexpr int kKindFloat = 2;
constexpr int kKindText = 3;

// SQLite checks the structure of its pages but not the bytes of a value; a checksum per row catches a flipped bit
// in a key or value, which would otherwise be read back silently altered.
class Checksum {
 public:
  void Add(const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
      hash_ ^= bytes[i];
      hash_ *= 0x100000001b3ULL;
    }
  }
  void AddU64(uint64_t value) {
    std::array<unsigned char, 8> bytes{};
    for (size_t i = 0; i < 8; ++i) bytes[i] = static_cast<unsigned char>(value >> (8 * i));
    Add(bytes.data(), bytes.size());
  }
  void AddText(std::string_view text) {
    AddU64(text.size());
    Add(text.data(), text.size());
  }
  int64_t value() const { return static_cast<int64_t>(hash_); }

 private:
  uint64_t hash_ = 0xcbf29ce484222325ULL;
};

int KindOf(const PrefValue& value) {
  if (std::holds_alternative<int>(value)) return kKindInt;
  if (std::holds_alternative<float>(value)) return kKindFloat;
  return kKindText;
}

int64_t RowChecksum(std::string_view key, const PrefValue& value) {
  Checksum sum;
  sum.AddU64(static_cast<uint64_t>(KindOf(value)));
  sum.AddText(key);
  if (const int* i = std::get_if<int>(&value)) {
    sum.AddU64(static_cast<uint64_t>(static_cast<int64_t>(*i)));
  } else if (const float* f = std::get_if<float>(&value)) {
    sum.AddU64(compat::BitCast<uint32_t>(*f));
  } else {
    sum.AddText(std::get<std::string>(value));
  }
  return sum.value();
}

// sqlite3_bind_text binds NULL for a null pointer, which an empty string_view may carry.
const char* TextPointer(std::string_view text) { return text.data() ? text.data() : ""; }

std::string ErrorText(sqlite3* db, int rc) {
  return db ? fmt::format("{} (SQLite code {})", sqlite3_errmsg(db), rc)
            : fmt::format("{} (SQLite code {})", sqlite3_errstr(rc), rc);
}

// Another process holding the file, or memory running out, says nothing about the file itself: such a file must
// never be set aside.
bool IsTransient(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED || primary == SQLITE_NOMEM ||
         primary == SQLITE_INTERRUPT;
}

// The outcome of looking at one file.
enum class Verdict { Good, Bad, Unusable };

struct Probe {
  Verdict verdict = Verdict::Unusable;
  std::string reason;
  sqlite3* db = nullptr;  // open when Good
};

struct Statement {
  sqlite3_stmt* handle = nullptr;
  Statement() = default;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  ~Statement() { sqlite3_finalize(handle); }
};

// Runs a statement answering a single integer; false with `rc` set if it failed.
bool QueryInt(sqlite3* db, const char* sql, int64_t& out, int& rc) {
  Statement st;
  rc = sqlite3_prepare_v2(db, sql, -1, &st.handle, nullptr);
  if (rc != SQLITE_OK) return false;
  rc = sqlite3_step(st.handle);
  if (rc != SQLITE_ROW) return false;
  out = sqlite3_column_int64(st.handle, 0);
  rc = SQLITE_OK;
  return true;
}

// The file's own header: its magic text, page size and page count (when SQLite marks the count valid). Lets us see
// a file that was cut short, which SQLite would otherwise read as if the missing pages were zeros. Empty if fine.
std::string CheckHeader(const std::filesystem::path& path) {
  std::error_code ec;
  const uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec) return fmt::format("its size cannot be read: {}", ec.message());
  if (size == 0) return {};  // a new store
  std::ifstream in(path, std::ios::binary);
  std::array<unsigned char, 100> header{};
  // SQLite reads a file shorter than its header as an empty database, and would then write over it.
  if (!in.read(reinterpret_cast<char*>(header.data()), header.size())) {
    return fmt::format("it is cut short ({} bytes)", size);
  }
  if (std::memcmp(header.data(), "SQLite format 3", 16) != 0) return "it is not an SQLite file";
  auto be32 = [&](size_t at) {
    return (uint32_t{header[at]} << 24) | (uint32_t{header[at + 1]} << 16) | (uint32_t{header[at + 2]} << 8) |
           uint32_t{header[at + 3]};
  };
  uint32_t pageSize = (uint32_t{header[16]} << 8) | header[17];
  if (pageSize == 1) pageSize = 65536;
  if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0) return "its header is damaged";
  if (size % pageSize != 0) return fmt::format("it is cut short or padded ({} bytes, not whole pages)", size);
  const bool countValid = be32(24) == be32(92) && be32(28) != 0;
  if (countValid && uintmax_t{be32(28)} * pageSize > size) {
    return fmt::format("it is cut short ({} of {} bytes)", size, uintmax_t{be32(28)} * pageSize);
  }
  return {};
}

// Every check a store file must pass before a single value of it is believed.
Verdict Inspect(sqlite3* db, const std::filesystem::path& path, std::string& reason) {
  auto fail = [&](int rc, std::string what) {
    reason = std::move(what);
    return IsTransient(rc) ? Verdict::Unusable : Verdict::Bad;
  };
  int rc = SQLITE_OK;
  int64_t objects = 0;
  // The first read also rolls back a transaction a killed process left in the journal.
  if (!QueryInt(db, "SELECT count(*) FROM sqlite_schema", objects, rc)) {
    if (IsTransient(rc)) return fail(rc, "it is in use by another process: " + ErrorText(db, rc));
    return fail(rc, "it cannot be read as a store: " + ErrorText(db, rc));
  }
  // Only after that first read: before it, a killed write may still be waiting in the journal to be undone.
  if (std::string header = CheckHeader(path); !header.empty()) return fail(SQLITE_OK, std::move(header));
  int64_t appId = 0, version = 0;
  if (!QueryInt(db, "PRAGMA application_id", appId, rc) || !QueryInt(db, "PRAGMA user_version", version, rc)) {
    return fail(rc, "its header cannot be read: " + ErrorText(db, rc));
  }
  if (objects == 0 && appId == 0 && version == 0) {
    // A new (or empty) file: give it the layout. One transaction, so a kill here leaves an empty file again.
    const std::string sql = fmt::format("BEGIN IMMEDIATE; {}; PRAGMA application_id = {}; PRAGMA user_version = {}; COMMIT;",
                                        kCreateTable, kApplicationId, PrefsFile::kSchemaVersion);
    rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
      std::string what = "it cannot be written: " + ErrorText(db, rc);
      sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
      return fail(rc, std::move(what));
    }
    return Verdict::Good;
  }
  if (appId != kApplicationId) return fail(SQLITE_OK, "it is not a Vantor store");
  if (version > PrefsFile::kSchemaVersion) {
    return fail(SQLITE_OK, fmt::format("it was written by a newer version of the game (store version {}, this game "
                                       "reads up to {})",
                                       version, PrefsFile::kSchemaVersion));
  }
  if (version < 1) return fail(SQLITE_OK, fmt::format("its store version {} is not valid", version));
  {
    Statement st;
    rc = sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st.handle, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(st.handle);
    if (rc != SQLITE_ROW) return fail(rc, "its integrity check could not run: " + ErrorText(db, rc));
    const auto* first = reinterpret_cast<const char*>(sqlite3_column_text(st.handle, 0));
    const std::string verdict = first ? first : "";
    if (verdict != "ok") return fail(SQLITE_OK, "it fails the integrity check: " + verdict);
  }
  {
    Statement st;
    rc = sqlite3_prepare_v2(db, "SELECT type, name, tbl_name, sql FROM sqlite_schema", -1, &st.handle, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "its layout cannot be read: " + ErrorText(db, rc));
    int rows = 0;
    bool expected = true;
    while ((rc = sqlite3_step(st.handle)) == SQLITE_ROW) {
      ++rows;
      auto column = [&](int i) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st.handle, i));
        return std::string(text ? text : "");
      };
      expected = expected && column(0) == "table" && column(1) == "prefs" && column(2) == "prefs" &&
                 column(3) == kCreateTable;
    }
    if (rc != SQLITE_DONE) return fail(rc, "its layout cannot be read: " + ErrorText(db, rc));
    if (rows != 1 || !expected) return fail(SQLITE_OK, "its layout is not that of a store");
  }
  return Verdict::Good;
}

// Reads every row into `values`; an entry of the wrong shape or with a wrong checksum makes the whole file suspect.
Verdict Load(sqlite3* db, PrefMap& values, std::string& reason) {
  Statement st;
  int rc = sqlite3_prepare_v2(db, "SELECT key, kind, value, checksum FROM prefs", -1, &st.handle, nullptr);
  if (rc != SQLITE_OK) {
    reason = "its values cannot be read: " + ErrorText(db, rc);
    return IsTransient(rc) ? Verdict::Unusable : Verdict::Bad;
  }
  int64_t row = 0;
  while ((rc = sqlite3_step(st.handle)) == SQLITE_ROW) {
    ++row;
    auto damaged = [&] {
      reason = fmt::format("its entry {} is damaged", row);
      values.clear();
      return Verdict::Bad;
    };
    if (sqlite3_column_type(st.handle, 0) != SQLITE_TEXT || sqlite3_column_type(st.handle, 3) != SQLITE_INTEGER) {
      return damaged();
    }
    const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(st.handle, 0));
    std::string key(keyText ? keyText : "", static_cast<size_t>(sqlite3_column_bytes(st.handle, 0)));
    const int64_t kind = sqlite3_column_int64(st.handle, 1);
    const int valueType = sqlite3_column_type(st.handle, 2);
    PrefValue value;
    if (kind == kKindInt && valueType == SQLITE_INTEGER) {
      const int64_t v = sqlite3_column_int64(st.handle, 2);
      if (v < INT_MIN || v > INT_MAX) return damaged();
      value = static_cast<int>(v);
    } else if (kind == kKindFloat && valueType == SQLITE_FLOAT) {
      const double v = sqlite3_column_double(st.handle, 2);
      const auto f = static_cast<float>(v);
      if (compat::BitCast<uint64_t>(static_cast<double>(f)) != compat::BitCast<uint64_t>(v)) return damaged();
      value = f;
    } else if (kind == kKindText && valueType == SQLITE_TEXT) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st.handle, 2));
      value = std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(st.handle, 2)));
    } else {
      return damaged();
    }
    if (sqlite3_column_int64(st.handle, 3) != RowChecksum(key, value)) return damaged();
    values.insert_or_assign(std::move(key), std::move(value));
  }
  if (rc != SQLITE_DONE) {
    reason = "its values cannot be read: " + ErrorText(db, rc);
    values.clear();
    return IsTransient(rc) ? Verdict::Unusable : Verdict::Bad;
  }
  return Verdict::Good;
}

Probe Try(const std::filesystem::path& path, PrefMap& values) {
  Probe probe;
  values.clear();
  std::error_code ec;
  const bool existed = std::filesystem::exists(path, ec);
  // NOFOLLOW: SQLite itself refuses a store that is a symbolic link, should one appear after our own check.
  int rc = sqlite3_open_v2(path.c_str(), &probe.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW,
                           nullptr);
  if (rc != SQLITE_OK) {
    probe.reason = "it cannot be opened: " + ErrorText(probe.db, rc);
    sqlite3_close(probe.db);
    probe.db = nullptr;
    probe.verdict = existed && !IsTransient(rc) ? Verdict::Bad : Verdict::Unusable;
    return probe;
  }
  sqlite3_extended_result_codes(probe.db, 1);
  sqlite3_busy_timeout(probe.db, 2000);
  // The file may come from anywhere: no schema tricks, no writes to the schema table, pages checked as read.
  sqlite3_db_config(probe.db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  sqlite3_db_config(probe.db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  sqlite3_exec(probe.db, "PRAGMA cell_size_check = ON", nullptr, nullptr, nullptr);
  probe.verdict = Inspect(probe.db, path, probe.reason);
  if (probe.verdict == Verdict::Good) {
    // Rollback journal with a full sync on every commit: durable, and a single file to keep aside when damaged.
    // TRUNCATE (not DELETE) because truncating the journal is synced, deleting it is not.
    rc = sqlite3_exec(probe.db, "PRAGMA journal_mode = TRUNCATE; PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
      probe.reason = "it cannot be set up: " + ErrorText(probe.db, rc);
      probe.verdict = IsTransient(rc) ? Verdict::Unusable : Verdict::Bad;
    }
  }
  if (probe.verdict == Verdict::Good) probe.verdict = Load(probe.db, values, probe.reason);
  if (probe.verdict != Verdict::Good) {
    sqlite3_close(probe.db);
    probe.db = nullptr;
  }
  return probe;
}

std::string Timestamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  std::array<char, 32> text{};
  std::strftime(text.data(), text.size(), "%Y%m%d-%H%M%S", &utc);
  return text.data();
}

constexpr const char* kSideFiles[] = {"-journal", "-wal", "-shm"};

bool IsLink(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::is_symlink(std::filesystem::symlink_status(path, ec));
}

bool Present(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::symlink_status(path, ec));  // a dangling link is present too
}

// The store or one of its journals is a symbolic link: writing through it would write outside the save folder.
std::string LinkProblem(const std::filesystem::path& path) {
  if (IsLink(path)) return "it is a symbolic link, and the store is never written through one";
  for (const char* suffix : kSideFiles)
    if (IsLink(path.string() + suffix))
      return fmt::format("its {} file is a symbolic link, and the store is never written through one", suffix + 1);
  return {};
}

// Renames the file (and any journal or WAL beside it, which must never be played into a fresh file) to a free
// name with a timestamp. Links are renamed themselves, never followed. Answers the new name, or empty with
// `error` set.
std::filesystem::path SetAside(const std::filesystem::path& path, std::string& error) {
  const std::string base = path.string() + ".damaged-" + Timestamp();
  std::filesystem::path target = base;
  std::error_code ec;
  for (int n = 2; Present(target) || Present(target.string() + "-journal"); ++n) {
    target = fmt::format("{}-{}", base, n);
  }
  if (Present(path)) {
    std::filesystem::rename(path, target, ec);
    if (ec) {
      error = fmt::format("it could not be renamed to {}: {}", target.string(), ec.message());
      return {};
    }
  }
  for (const char* suffix : kSideFiles) {
    const std::filesystem::path side = path.string() + suffix;
    if (!Present(side)) continue;
    // An empty journal is what a clean commit leaves (journal_mode TRUNCATE): nothing in it to keep.
    if (!IsLink(side) && std::filesystem::file_size(side, ec) == 0 && !ec) {
      std::filesystem::remove(side, ec);
      continue;
    }
    std::filesystem::rename(side, target.string() + suffix, ec);
    if (ec) {
      // A stale journal next to a fresh file would be played into it; removing it is the lesser harm.
      std::filesystem::remove(side, ec);
    }
  }
  return target;
}

// Removes the store file and journals a failed first open made, so that it leaves nothing behind.
void RemoveMadeFiles(const std::filesystem::path& path) {
  std::error_code ec;
  std::filesystem::remove(path, ec);
  for (const char* suffix : kSideFiles) std::filesystem::remove(path.string() + suffix, ec);
}

}  // namespace

PrefsFile::OpenResult PrefsFile::Open(const std::filesystem::path& path, PrefMap& values) {
  OpenResult result;
  values.clear();
  std::error_code ec;
  if (path.has_parent_path()) {
    std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) {
      result.problem = fmt::format("its folder cannot be made: {}", ec.message());
      return result;
    }
  }
  if (std::string link = LinkProblem(path); !link.empty()) {
    result.problem = link;
    std::string error;
    result.keptAs = SetAside(path, error);
    if (result.keptAs.empty()) {
      result.problem += "; " + error;
      return result;
    }
    Probe fresh = Try(path, values);
    if (fresh.verdict != Verdict::Good) {
      result.problem += "; a fresh file cannot be made either: " + fresh.reason;
      return result;
    }
    result.status = OpenStatus::SetAside;
    return Adopt(std::move(result), fresh.db, path, values);
  }
  const bool existed = Present(path);
  Probe probe = Try(path, values);
  if (probe.verdict != Verdict::Good && !existed) {
    // Nothing was there to keep: what this open made (an empty file, a journal) goes, leaving the folder as it was.
    RemoveMadeFiles(path);
    result.problem = probe.reason;
    return result;
  }
  if (probe.verdict == Verdict::Bad) {
    result.problem = probe.reason;
    std::string error;
    result.keptAs = SetAside(path, error);
    if (result.keptAs.empty()) {
      result.problem += "; " + error;
      return result;
    }
    probe = Try(path, values);
    if (probe.verdict != Verdict::Good) {
      result.problem += "; a fresh file cannot be made either: " + probe.reason;
      return result;
    }
    result.status = OpenStatus::SetAside;
  } else if (probe.verdict == Verdict::Unusable) {
    result.problem = probe.reason;
    return result;
  } else {
    result.status = OpenStatus::Ok;
  }
  return Adopt(std::move(result), probe.db, path, values);
}

PrefsFile::OpenResult PrefsFile::Adopt(OpenResult result, sqlite3* db, const std::filesystem::path& path,
                                       PrefMap& values) {
  auto file = std::unique_ptr<PrefsFile>(new PrefsFile(db, path));
  std::string error;
  if (!file->Prepare(error)) {
    values.clear();
    result.status = OpenStatus::Failed;
    result.problem = error;
    return result;
  }
  result.file = std::move(file);
  return result;
}

PrefsFile::PrefsFile(sqlite3* db, std::filesystem::path path) : db_(db), path_(std::move(path)) {}

PrefsFile::~PrefsFile() {
  sqlite3_finalize(write_);
  sqlite3_finalize(delete_);
  sqlite3_finalize(deleteAll_);
  sqlite3_close(db_);
}

bool PrefsFile::Prepare(std::string& error) {
  const struct {
    const char* sql;
    sqlite3_stmt** out;
  } statements[] = {
      {"INSERT OR REPLACE INTO prefs(key, kind, value, checksum) VALUES(?1, ?2, ?3, ?4)", &write_},
      {"DELETE FROM prefs WHERE key = ?1", &delete_},
      {"DELETE FROM prefs", &deleteAll_},
  };
  for (const auto& s : statements) {
    const int rc = sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.out, nullptr);
    if (rc != SQLITE_OK) {
      error = "its statements cannot be prepared: " + ErrorText(db_, rc);
      return false;
    }
  }
  return true;
}

bool PrefsFile::Run(sqlite3_stmt* statement, std::string& error) {
  // Outside WriteAll each statement commits on its own, with the full sync set at open.
  const int rc = sqlite3_step(statement);
  const bool done = rc == SQLITE_DONE;
  if (!done) error = ErrorText(db_, rc);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return done;
}

bool PrefsFile::Write(std::string_view key, const PrefValue& value, std::string& error) {
  sqlite3_bind_text(write_, 1, TextPointer(key), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  sqlite3_bind_int(write_, 2, KindOf(value));
  if (const int* i = std::get_if<int>(&value)) {
    sqlite3_bind_int64(write_, 3, *i);
  } else if (const float* f = std::get_if<float>(&value)) {
    sqlite3_bind_double(write_, 3, static_cast<double>(*f));
  } else {
    const std::string& text = std::get<std::string>(value);
    sqlite3_bind_text(write_, 3, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  }
  sqlite3_bind_int64(write_, 4, RowChecksum(key, value));
  return Run(write_, error);
}

bool PrefsFile::WriteAll(const std::vector<std::pair<std::string, PrefValue>>& values, std::string& error) {
  int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    error = ErrorText(db_, rc);
    return false;
  }
  for (const auto& [key, value] : values) {
    if (!Write(key, value, error)) {
      sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
      return false;
    }
  }
  // The one synced commit: the journal holds every row's old state until it returns.
  rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    error = ErrorText(db_, rc);
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
  }
  return true;
}

bool PrefsFile::Delete(std::string_view key, std::string& error) {
  sqlite3_bind_text(delete_, 1, TextPointer(key), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  return Run(delete_, error);
}

bool PrefsFile::DeleteAll(std::string& error) { return Run(deleteAll_, error); }

}  // namespace engine
