/*
 * Checks the PlayerPrefs store through its static interface, first as an API and then as a file on
 * disk. The parameterized cases write values, call Reopen() and read them back, once in memory and
 * once through an SQLite file. Later tests cover the default folder, files that are altered,
 * locked or empty, and what happens to the file in each case. All of them share the one
 * process-wide store, so a test that opens a file goes back to the memory backend, which also
 * drops the values held.
 */
#include "engine/store/PlayerPrefs.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "StoreTestFiles.hpp"
#include "engine/core/Compat.hpp"
#include "engine/core/Log.hpp"

using namespace engine;
using namespace std::string_literals;
using store_test::TempDir;

namespace {

// Every API case runs against memory and against a file that is closed and opened again before the reads, so a
// value that only survives in memory shows up.
enum class Backend { Memory, File };

// Runs each TEST_P once per backend. Tests call Reopen() between writing and reading; in the File
// run that forces the values through the disk.
class PlayerPrefsTest : public ::testing::TestWithParam<Backend> {
 protected:
  void SetUp() override {
    if (GetParam() == Backend::Memory) {
      // Switching to memory starts from an empty store, so nothing from an earlier test is seen.
      PlayerPrefs::UseMemoryBackend();
    } else {
      ASSERT_TRUE(PlayerPrefs::OpenFile(dir / "prefs.db")) << PlayerPrefs::LastOpenProblem();
    }
  }
  // gtest calls TearDown before it destroys the fixture, so the store has left the file by the
  // time dir goes away.
  void TearDown() override { PlayerPrefs::UseMemoryBackend(); }
  // Drops everything held in memory and reads the file again (no-op in memory).
  void Reopen() {
    if (GetParam() == Backend::File) {
      // Leaving the file first empties the store in memory, so the values read later can only come
      // from disk.
      PlayerPrefs::UseMemoryBackend();
      ASSERT_TRUE(PlayerPrefs::OpenFile(dir / "prefs.db")) << PlayerPrefs::LastOpenProblem();
    }
  }
  TempDir dir;
};

// The lambda puts the backend's name in place of an index, so a failure reads as ".../File" and
// not ".../1".
INSTANTIATE_TEST_SUITE_P(Backends, PlayerPrefsTest, ::testing::Values(Backend::Memory, Backend::File),
                         [](const auto& info) { return info.param == Backend::Memory ? "Memory" : "File"; });

TEST_P(PlayerPrefsTest, KeyNeverWrittenReadsAsZeroOrEmptyOrTheGivenFallback) {
  EXPECT_FALSE(PlayerPrefs::HasKey("Level01Stars"));
  EXPECT_EQ(PlayerPrefs::GetInt("Level01Stars"), 0);
  EXPECT_EQ(PlayerPrefs::GetFloat("Music"), 0.0f);
  EXPECT_EQ(PlayerPrefs::GetString("SelectedHero"), "");
  EXPECT_EQ(PlayerPrefs::GetInt("Vantor_UnlockedPerk_ID_0", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetFloat("SFX", 0.5f), 0.5f);
  EXPECT_EQ(PlayerPrefs::GetString("LanguageSelected", "English"), "English");
  // TypeOf tells an absent key from one that holds 0 or an empty text, which plain reads cannot.
  EXPECT_EQ(PlayerPrefs::TypeOf("Level01Stars"), PlayerPrefs::PrefType::None);
  EXPECT_TRUE(PlayerPrefs::Keys().empty());
}

TEST_P(PlayerPrefsTest, KeyHoldingAnotherTypeReadsAsTheFallback) {
  PlayerPrefs::SetInt("i", 7);
  PlayerPrefs::SetFloat("f", 2.5f);
  PlayerPrefs::SetString("t", "12");
  Reopen();
  EXPECT_EQ(PlayerPrefs::GetInt("i"), 7);
  // Int and float are not converted into each other: the stored 7 gives the fallback -1, not 7.0.
  EXPECT_EQ(PlayerPrefs::GetFloat("i", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetString("i", "x"), "x");
  EXPECT_EQ(PlayerPrefs::GetFloat("f"), 2.5f);
  EXPECT_EQ(PlayerPrefs::GetInt("f", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetString("f", "x"), "x");
  EXPECT_EQ(PlayerPrefs::GetString("t"), "12");
  EXPECT_EQ(PlayerPrefs::GetInt("t", -1), -1);  // a text is never parsed as a number
  EXPECT_EQ(PlayerPrefs::GetFloat("t", -1), -1);
  EXPECT_EQ(PlayerPrefs::TypeOf("i"), PlayerPrefs::PrefType::Int);
  EXPECT_EQ(PlayerPrefs::TypeOf("f"), PlayerPrefs::PrefType::Float);
  EXPECT_EQ(PlayerPrefs::TypeOf("t"), PlayerPrefs::PrefType::Text);
}

TEST_P(PlayerPrefsTest, OverwriteReplacesValueAndType) {
  PlayerPrefs::SetInt("k", 1);
  PlayerPrefs::SetInt("k", 2);
  Reopen();
  EXPECT_EQ(PlayerPrefs::GetInt("k"), 2);
  PlayerPrefs::SetString("k", "two");
  Reopen();
  EXPECT_EQ(PlayerPrefs::TypeOf("k"), PlayerPrefs::PrefType::Text);
  EXPECT_EQ(PlayerPrefs::GetInt("k", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetString("k"), "two");
  PlayerPrefs::SetFloat("k", 0.25f);
  Reopen();
  EXPECT_EQ(PlayerPrefs::GetFloat("k"), 0.25f);
  EXPECT_EQ(PlayerPrefs::GetString("k", "none"), "none");
  // Three types went through the same key, and one entry is left: a write of a new type replaces
  // the old entry and does not sit beside it.
  EXPECT_EQ(PlayerPrefs::Keys().size(), 1u);
}

TEST_P(PlayerPrefsTest, DeleteKeyRemovesOnlyThatKey) {
  PlayerPrefs::SetInt("a", 1);
  PlayerPrefs::SetString("b", "bee");
  PlayerPrefs::DeleteKey("a");
  // Deleting an absent key does nothing, and "b" must survive it.
  PlayerPrefs::DeleteKey("never-written");
  Reopen();
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  EXPECT_EQ(PlayerPrefs::GetInt("a"), 0);
  EXPECT_TRUE(PlayerPrefs::HasKey("b"));
  EXPECT_EQ(PlayerPrefs::GetString("b"), "bee");
  // A deleted key can be written again.
  PlayerPrefs::SetInt("a", 3);
  Reopen();
  EXPECT_EQ(PlayerPrefs::GetInt("a"), 3);
}

TEST_P(PlayerPrefsTest, DeleteAllEmptiesTheStoreWhichStaysUsable) {
  for (int i = 0; i < 20; ++i) PlayerPrefs::SetInt("key" + std::to_string(i), i);
  PlayerPrefs::SetString("text", "x");
  PlayerPrefs::DeleteAll();
  Reopen();
  EXPECT_TRUE(PlayerPrefs::Keys().empty());
  EXPECT_FALSE(PlayerPrefs::HasKey("key3"));
  // The emptied store has to accept new writes and still keep them across a reopen.
  PlayerPrefs::SetInt("after", 1);
  Reopen();
  EXPECT_EQ(PlayerPrefs::GetInt("after"), 1);
}

// Keys and values that break stores which paste them into SQL or stop at a zero byte.
struct OddText {
  // Shown in failure traces in place of the text, which may be empty, very long or hold control
  // bytes.
  const char* name;
  std::string text;
};

// The s suffix on ZeroByte matters: it makes a std::string of all 12 bytes, where a plain literal
// would be cut at the zero to "before".
const OddText kOddTexts[] = {
    {"Maori", "Māori reo: Tāwhirimātea, Rūaumoko"},
    {"Emoji", "\xF0\x9F\x8C\x8B volcano"},
    {"SingleQuote", "it's"},
    {"DoubleQuote", "say \"kia ora\""},
    {"SqlInjection", "x'); DROP TABLE prefs; --"},
    {"Percent", "100% %s %d"},
    {"Empty", ""},
    {"Spaces", "  padded  "},
    {"Newlines", "line1\nline2\r\n"},
    {"ZeroByte", "before\0after"s},
    {"Long", std::string(100000, 'k')},
};

TEST_P(PlayerPrefsTest, OddKeysAndValuesRoundTripExactly) {
  for (const OddText& odd : kOddTexts) {
    // The same text serves as key and value, so both paths are tried. The "int:" key adds a second
    // entry per text and shows that odd keys work for numbers too.
    PlayerPrefs::SetString(odd.text, odd.text);
    PlayerPrefs::SetInt("int:" + odd.text, 42);
  }
  Reopen();
  // 11 texts with two keys each make 22; two keys that were merged or cut to the same text would
  // lower the count.
  EXPECT_EQ(PlayerPrefs::Keys().size(), 2 * std::size(kOddTexts));
  for (const OddText& odd : kOddTexts) {
    SCOPED_TRACE(odd.name);
    EXPECT_TRUE(PlayerPrefs::HasKey(odd.text));
    // The fallback "missing" keeps a lost entry from passing as the stored empty text.
    EXPECT_EQ(PlayerPrefs::GetString(odd.text, "missing"), odd.text);
    EXPECT_EQ(PlayerPrefs::GetInt("int:" + odd.text), 42);
  }
  // The zero byte is part of the key: the key cut at it is another, absent key.
  EXPECT_FALSE(PlayerPrefs::HasKey("before"));
}

TEST_P(PlayerPrefsTest, ExtremeNumbersRoundTripBitForBit) {
  const int ints[] = {INT_MIN, -1, 0, 1, INT_MAX};
  // Includes negative zero, the smallest denormal, both infinities and fractions with no exact
  // binary form, where a detour through short decimal text would lose bits.
  const float floats[] = {-0.0f, FLT_MIN, FLT_TRUE_MIN, FLT_MAX, -FLT_MAX, 0.1f, 1.0f / 3.0f,
                          std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
  for (int i : ints) PlayerPrefs::SetInt("i" + std::to_string(i), i);
  for (size_t n = 0; n < std::size(floats); ++n) PlayerPrefs::SetFloat("f" + std::to_string(n), floats[n]);
  Reopen();
  // 12345 is not among the values, so a lost key cannot pass for a stored 0.
  for (int i : ints) EXPECT_EQ(PlayerPrefs::GetInt("i" + std::to_string(i), 12345), i);
  for (size_t n = 0; n < std::size(floats); ++n) {
    // Bits are compared because -0.0f == 0.0f is true, so a plain comparison would miss a lost
    // sign.
    EXPECT_EQ(engine::compat::BitCast<uint32_t>(PlayerPrefs::GetFloat("f" + std::to_string(n), 12345)),
              engine::compat::BitCast<uint32_t>(floats[n]))
        << n;
  }
}

TEST_P(PlayerPrefsTest, NaNIsRefusedWithAnErrorAndLeavesTheOldValue) {
  PlayerPrefs::SetFloat("Music", 0.75f);
  LogCapture log;
  // NaN is tried on a key with a value and on a new key: the first keeps 0.75, the second must not
  // come into being.
  PlayerPrefs::SetFloat("Music", std::nanf(""));
  PlayerPrefs::SetFloat("SFX", std::nanf(""));
  EXPECT_TRUE(log.Contains("NaN", LogLevel::Error));
  Reopen();
  EXPECT_EQ(PlayerPrefs::GetFloat("Music"), 0.75f);
  EXPECT_FALSE(PlayerPrefs::HasKey("SFX"));
}

TEST(PlayerPrefsBackend, MemoryBackendStartsEmptyEachTime) {
  PlayerPrefs::UseMemoryBackend();
  PlayerPrefs::SetInt("a", 1);
  // Choosing the memory backend again while it is already in use still clears it; the other tests
  // count on this as their reset.
  PlayerPrefs::UseMemoryBackend();
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  EXPECT_TRUE(PlayerPrefs::currentFile().empty());
  EXPECT_EQ(PlayerPrefs::LastOpenProblem(), "");
}

TEST(PlayerPrefsBackend, OpenDefaultMakesMissingFoldersAndKeepsValuesBetweenRuns) {
  TempDir dir;
  // Two levels are missing, so making only the last folder would not be enough.
  const auto saveDir = dir.path() / "deep" / "er";
  ASSERT_TRUE(PlayerPrefs::OpenDefault(saveDir));
  EXPECT_EQ(PlayerPrefs::currentFile(), saveDir / PlayerPrefs::kFileName);
  PlayerPrefs::SetInt("Consumable", 350);
  PlayerPrefs::SetString("SelectedHero", "Hine");
  // Stands for the end of a run: the values leave memory, and the second OpenDefault has to find
  // them on disk.
  PlayerPrefs::UseMemoryBackend();
  EXPECT_FALSE(PlayerPrefs::HasKey("Consumable"));
  ASSERT_TRUE(PlayerPrefs::OpenDefault(saveDir));
  EXPECT_EQ(PlayerPrefs::GetInt("Consumable"), 350);
  EXPECT_EQ(PlayerPrefs::GetString("SelectedHero"), "Hine");
  EXPECT_EQ(PlayerPrefs::LastOpenProblem(), "");
  PlayerPrefs::UseMemoryBackend();
}

// Sets or clears an environment variable for the life of the object, restoring the old value after.
class ScopedEnv {
 public:
  // A null value unsets the variable, while "" sets it to an empty text; the cases below need
  // both.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied because a later setenv or unsetenv may invalidate the pointer from
    // getenv.
    if (const char* old = getenv(name)) old_ = old;
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  // Only the pointer is kept, so the name must outlive the object; the callers here pass literals.
  const char* name_;
  // Empty when the variable was not set, which is kept apart from set to "" so that the destructor
  // restores the right state.
  std::optional<std::string> old_;
};

TEST(PlayerPrefsBackend, DefaultSaveDirFollowsTheBaseDirectoryConvention) {
  // An absolute XDG_DATA_HOME wins and gets "/vantor" appended. Unset, empty or relative, it gives
  // way to HOME plus ".local/share/vantor"; with neither, the result is an empty path.
  struct Case {
    const char* xdg;
    const char* home;
    const char* expected;
  } cases[] = {
      {"/data/xdg", "/home/p", "/data/xdg/vantor"},
      {nullptr, "/home/p", "/home/p/.local/share/vantor"},
      {"", "/home/p", "/home/p/.local/share/vantor"},
      {"relative/dir", "/home/p", "/home/p/.local/share/vantor"},  // relative values are ignored
      {nullptr, nullptr, ""},
  };
  for (const Case& c : cases) {
    // Both guards end with each round, so every case starts from the real environment.
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(PlayerPrefs::DefaultSaveDir(), std::filesystem::path(c.expected))
        << (c.xdg ? c.xdg : "(unset)") << " / " << (c.home ? c.home : "(unset)");
  }
}

TEST(PlayerPrefsBackend, OpenDefaultWithoutAnyKnownFolderStaysInMemoryAndSaysSo) {
  ScopedEnv xdg("XDG_DATA_HOME", nullptr);
  ScopedEnv home("HOME", nullptr);
  LogCapture log;
  EXPECT_FALSE(PlayerPrefs::OpenDefault());
  EXPECT_TRUE(PlayerPrefs::currentFile().empty());
  EXPECT_NE(PlayerPrefs::LastOpenProblem(), "");
  // Exactly one error: the failure is logged, but not repeated.
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  PlayerPrefs::SetInt("a", 1);  // still usable, in memory
  EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
  PlayerPrefs::UseMemoryBackend();
}

// Writes rows straight into a store file with SQLite, behind the store's back.
void Tamper(const std::filesystem::path& file, const char* sql) {
  sqlite3* db = nullptr;
  // ASSERT_EQ returns from the function on failure, which is why Tamper returns void. Callers
  // close the store first.
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  // SQLite allocates the message, so it is freed here; on success the pointer is null and the call
  // does nothing.
  sqlite3_free(error);
  sqlite3_close(db);
}

// A store file that opens but must not be believed: each is kept aside and a fresh store is used.
struct RefusedFile {
  const char* name;
  const char* sql;              // applied to a store holding "Consumable" = 350
  const char* problemFragment;  // part of the message the player and the log get
};
// A failing case names itself rather than printing its bytes.
void PrintTo(const RefusedFile& c, std::ostream* os) { *os << c.name; }

// Changes to the version, the application id, a row or the schema each bring their own message.
// EditedValue keeps a valid number, so a check of types alone would not refuse it.
const RefusedFile kRefusedFiles[] = {
    {"NewerVersion", "PRAGMA user_version = 2", "newer version"},
    {"ForeignApplication", "PRAGMA application_id = 1", "not a Vantor store"},
    {"EditedValue", "UPDATE prefs SET value = 99999 WHERE key = 'Consumable'", "damaged"},
    {"WrongValueType", "UPDATE prefs SET value = 'lots' WHERE key = 'Consumable'", "damaged"},
    {"UnknownKind", "UPDATE prefs SET kind = 9 WHERE key = 'Consumable'", "damaged"},
    {"ExtraTable", "CREATE TABLE other(x)", "layout"},
    {"ExtraTrigger", "CREATE TRIGGER t AFTER INSERT ON prefs BEGIN DELETE FROM prefs; END", "layout"},
};

class RefusedFileTest : public ::testing::TestWithParam<RefusedFile> {
 protected:
  void TearDown() override { PlayerPrefs::UseMemoryBackend(); }
};

// The case names become part of the test names, so they must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, RefusedFileTest, ::testing::ValuesIn(kRefusedFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(RefusedFileTest, IsKeptAsideUnchangedAndAFreshStoreIsUsed) {
  TempDir dir;
  const auto file = dir / "prefs.db";
  ASSERT_TRUE(PlayerPrefs::OpenFile(file));
  PlayerPrefs::SetInt("Consumable", 350);
  // Lets go of the file before Tamper writes to it through its own connection.
  PlayerPrefs::UseMemoryBackend();
  Tamper(file, GetParam().sql);
  // Taken after the edit: the copy set aside has to match the altered bytes, not the original
  // store.
  const std::string tampered = store_test::ReadBytes(file);

  LogCapture log;
  // False means the old contents were not taken over, not that the store is unusable: the checks
  // below find a fresh one at the same path.
  EXPECT_FALSE(PlayerPrefs::OpenFile(file));
  const std::string problem = PlayerPrefs::LastOpenProblem();
  EXPECT_NE(problem.find(GetParam().problemFragment), std::string::npos) << problem;
  EXPECT_NE(problem.find(file.string()), std::string::npos) << problem;
  EXPECT_TRUE(log.Contains(GetParam().problemFragment, LogLevel::Error));
  EXPECT_FALSE(PlayerPrefs::HasKey("Consumable"));
  EXPECT_EQ(PlayerPrefs::currentFile(), file);

  const auto kept = dir.FilesStartingWith("prefs.db.damaged-");
  // ASSERT, since kept[0] is read right after.
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(store_test::ReadBytes(kept[0]), tampered);
  EXPECT_NE(problem.find(kept[0].string()), std::string::npos) << problem;

  // The fresh store is a real file that keeps what is written to it.
  PlayerPrefs::SetInt("Consumable", 10);
  PlayerPrefs::UseMemoryBackend();
  // Opening returns true this time, so the fresh store passes the same checks that refused the
  // altered one.
  ASSERT_TRUE(PlayerPrefs::OpenFile(file)) << PlayerPrefs::LastOpenProblem();
  EXPECT_EQ(PlayerPrefs::GetInt("Consumable"), 10);
}

TEST(PlayerPrefsBackend, FileSetAsideTwiceInOneSecondKeepsBothCopies) {
  TempDir dir;
  const auto file = dir / "prefs.db";
  for (int round = 0; round < 3; ++round) {
    // Each round puts a different unreadable file at the same path. Rounds this quick will often
    // share a second, so three copies at the end show that no name was reused.
    store_test::WriteBytes(file, "not a database, round " + std::to_string(round));
    EXPECT_FALSE(PlayerPrefs::OpenFile(file));
  }
  PlayerPrefs::UseMemoryBackend();
  EXPECT_EQ(dir.FilesStartingWith("prefs.db.damaged-").size(), 3u);
}

TEST(PlayerPrefsBackend, FileHeldByAnotherProcessIsNotSetAside) {
  TempDir dir;
  const auto file = dir / "prefs.db";
  ASSERT_TRUE(PlayerPrefs::OpenFile(file));
  PlayerPrefs::SetInt("Consumable", 350);
  PlayerPrefs::UseMemoryBackend();

  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  // A second connection in this process plays the other program and holds its lock until the
  // rollback.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  EXPECT_FALSE(PlayerPrefs::OpenFile(file));
  EXPECT_NE(PlayerPrefs::LastOpenProblem().find("in use"), std::string::npos) << PlayerPrefs::LastOpenProblem();
  // A busy file may be perfectly good, so it is neither moved nor replaced; the store has no
  // current file, unlike after a damaged one.
  EXPECT_TRUE(PlayerPrefs::currentFile().empty());
  EXPECT_TRUE(dir.FilesStartingWith("prefs.db.damaged-").empty());
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);

  // With the lock gone the same file opens, and 350 shows that the refused attempt did not touch
  // it.
  ASSERT_TRUE(PlayerPrefs::OpenFile(file)) << PlayerPrefs::LastOpenProblem();
  EXPECT_EQ(PlayerPrefs::GetInt("Consumable"), 350);
  PlayerPrefs::UseMemoryBackend();
}

TEST(PlayerPrefsBackend, EmptyFileIsANewStore) {
  // A zero-length file holds nothing to lose; SQLite itself leaves one when killed while making a store.
  TempDir dir;
  const auto file = dir / "prefs.db";
  store_test::WriteBytes(file, "");
  // Unlike a file of junk bytes, an empty one opens with success.
  EXPECT_TRUE(PlayerPrefs::OpenFile(file)) << PlayerPrefs::LastOpenProblem();
  PlayerPrefs::SetInt("a", 1);
  PlayerPrefs::UseMemoryBackend();
  ASSERT_TRUE(PlayerPrefs::OpenFile(file));
  EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
  PlayerPrefs::UseMemoryBackend();
}

}  // namespace
