// A store file cut short or with flipped bytes: either it is refused (kept aside, a fresh store used, a clear error)
// or, when the damage touched no value (free space inside a page), every value reads back exactly. Never a quietly
// altered value.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <variant>
#include <vector>

#include "StoreTestFiles.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/store/PlayerPrefs.hpp"

using namespace engine;
using store_test::TempDir;

namespace {

using Value = std::variant<int, float, std::string>;

struct Entry {
  std::string key;
  Value value;
};

// Enough entries of every type to fill several pages, so that damage can land in any kind of page.
std::vector<Entry> ReferenceEntries() {
  std::vector<Entry> entries;
  for (int i = 0; i < 120; ++i) {
    const std::string n = std::to_string(i);
    entries.push_back({"Level" + n + "Stars", i % 4});
    entries.push_back({"Volume" + n, static_cast<float>(i) / 7.0f});
    entries.push_back({"Hint \"" + n + "\" 'seen' ā", "text number " + n + std::string(static_cast<size_t>(i % 40), '.')});
  }
  return entries;
}

void WriteEntries(const std::vector<Entry>& entries) {
  for (const Entry& e : entries) {
    if (const int* i = std::get_if<int>(&e.value)) PlayerPrefs::SetInt(e.key, *i);
    if (const float* f = std::get_if<float>(&e.value)) PlayerPrefs::SetFloat(e.key, *f);
    if (const auto* s = std::get_if<std::string>(&e.value)) PlayerPrefs::SetString(e.key, *s);
  }
}

// True if the open store holds exactly `entries`.
bool HoldsExactly(const std::vector<Entry>& entries) {
  if (PlayerPrefs::Keys().size() != entries.size()) return false;
  for (const Entry& e : entries) {
    if (const int* i = std::get_if<int>(&e.value)) {
      if (PlayerPrefs::TypeOf(e.key) != PlayerPrefs::PrefType::Int || PlayerPrefs::GetInt(e.key) != *i) return false;
    } else if (const float* f = std::get_if<float>(&e.value)) {
      if (PlayerPrefs::TypeOf(e.key) != PlayerPrefs::PrefType::Float || PlayerPrefs::GetFloat(e.key) != *f) return false;
    } else if (PlayerPrefs::GetString(e.key, "\x01missing") != std::get<std::string>(e.value)) {
      return false;
    }
  }
  return true;
}

class StoreDamageTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    TempDir dir;
    ASSERT_TRUE(PlayerPrefs::OpenFile(dir / "prefs.db"));
    WriteEntries(ReferenceEntries());
    PlayerPrefs::UseMemoryBackend();
    pristine_ = new std::string(store_test::ReadBytes(dir / "prefs.db"));
    Log::SetConsoleEnabled(false);  // hundreds of expected errors; the captures still see them
  }
  static void TearDownTestSuite() {
    Log::SetConsoleEnabled(true);
    delete pristine_;
    pristine_ = nullptr;
  }
  void TearDown() override { PlayerPrefs::UseMemoryBackend(); }

  // Opens `damaged` as a store file. Answers true if it was refused the right way, false if it was read whole;
  // anything else fails the test.
  bool OpenDamaged(const std::string& damaged, const std::string& what) {
    SCOPED_TRACE(what);
    TempDir dir;
    const auto file = dir / "prefs.db";
    store_test::WriteBytes(file, damaged);
    LogCapture log;
    const bool opened = PlayerPrefs::OpenFile(file);
    const auto kept = dir.FilesStartingWith("prefs.db.damaged-");
    if (opened) {
      EXPECT_TRUE(HoldsExactly(ReferenceEntries())) << "a damaged file was read with altered values";
      EXPECT_TRUE(kept.empty());
      EXPECT_EQ(PlayerPrefs::LastOpenProblem(), "");
      return false;
    }
    const std::string problem = PlayerPrefs::LastOpenProblem();
    EXPECT_NE(problem.find(file.string()), std::string::npos) << problem;
    EXPECT_TRUE(log.Contains(file.string(), LogLevel::Error));
    EXPECT_TRUE(PlayerPrefs::Keys().empty());
    EXPECT_EQ(PlayerPrefs::currentFile(), file) << "the fresh store should be a file again";
    EXPECT_EQ(kept.size(), 1u);
    if (kept.size() == 1) {
      EXPECT_TRUE(store_test::ReadBytes(kept[0]) == damaged) << "the kept file was changed";
    }
    // The fresh file works (checked now and then: each check costs synced writes).
    if (++opened_ % 8 != 0) return true;
    PlayerPrefs::SetInt("after", 1);
    PlayerPrefs::UseMemoryBackend();
    EXPECT_TRUE(PlayerPrefs::OpenFile(file)) << PlayerPrefs::LastOpenProblem();
    EXPECT_EQ(PlayerPrefs::GetInt("after"), 1);
    return true;
  }

  static std::string* pristine_;
  int opened_ = 0;
};

std::string* StoreDamageTest::pristine_ = nullptr;

TEST_F(StoreDamageTest, ReferenceFileSpansSeveralPagesAndOpensWhole) {
  ASSERT_GE(pristine_->size(), 4u * 4096u);
  EXPECT_FALSE(OpenDamaged(*pristine_, "undamaged"));
}

TEST_F(StoreDamageTest, FileCutShortAnywhereIsRefused) {
  const size_t size = pristine_->size();
  std::set<size_t> offsets;
  for (size_t at = 1; at < size; at += 251) offsets.insert(at);
  for (size_t page = 4096; page < size; page += 4096) {
    offsets.insert(page - 1);
    offsets.insert(page);
    offsets.insert(page + 1);
  }
  for (size_t at : {size_t{1}, size_t{16}, size_t{99}, size_t{100}, size - 1}) offsets.insert(at);
  for (size_t at : offsets) {
    const bool refused = OpenDamaged(pristine_->substr(0, at), "cut at " + std::to_string(at));
    EXPECT_TRUE(refused) << "a file cut at " << at << " of " << size << " bytes was accepted";
    if (HasFailure()) break;
  }
}

TEST_F(StoreDamageTest, FlippedBytesAreRefusedOrChangeNothing) {
  RandomGenerator rng(20261222);
  const int size = static_cast<int>(pristine_->size());
  std::vector<int> positions;
  for (int at = 0; at < 100; ++at) positions.push_back(at);  // every byte of the header
  for (int n = 0; n < 250; ++n) positions.push_back(rng.Range(100, size));
  int refused = 0;
  for (int at : positions) {
    std::string damaged = *pristine_;
    const auto mask = static_cast<unsigned char>(rng.Range(1, 256));
    damaged[static_cast<size_t>(at)] = static_cast<char>(static_cast<unsigned char>(damaged[static_cast<size_t>(at)]) ^ mask);
    if (OpenDamaged(damaged, "byte " + std::to_string(at) + " ^ " + std::to_string(mask))) ++refused;
    if (HasFailure()) break;
  }
  // Most flips land in something that matters; a test where none was refused would prove nothing.
  EXPECT_GT(refused, static_cast<int>(positions.size()) / 4);
}

TEST_F(StoreDamageTest, RunsOfZerosAreRefusedOrChangeNothing) {
  // What a torn write or a bad sector leaves: a whole stretch of zeros.
  RandomGenerator rng(7);
  const int size = static_cast<int>(pristine_->size());
  for (int n = 0; n < 60; ++n) {
    std::string damaged = *pristine_;
    const int at = rng.Range(0, size - 512);
    const int length = rng.Range(16, 512);
    damaged.replace(static_cast<size_t>(at), static_cast<size_t>(length), static_cast<size_t>(length), '\0');
    if (damaged == *pristine_) continue;
    OpenDamaged(damaged, "zeros at " + std::to_string(at) + " for " + std::to_string(length));
    if (HasFailure()) break;
  }
}

}  // namespace
