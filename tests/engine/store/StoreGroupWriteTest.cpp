// Values written together reach the file in one transaction and read back as written.
#include <gtest/gtest.h>

#include "StoreTestFiles.hpp"
#include "engine/store/PlayerPrefs.hpp"

using namespace engine;

namespace {

TEST(StoreGroupWrite, ValuesWrittenTogetherAreAllThereAfterReopening) {
  store_test::TempDir dir;
  const auto file = dir / "prefs.db";
  ASSERT_TRUE(PlayerPrefs::OpenFile(file));
  PlayerPrefs::SetString("kept", "as it was");
  // Key b exists before the group does, so the call has to overwrite one key and add two new ones
  // in the same go.
  PlayerPrefs::SetInt("b", 1);
  ASSERT_TRUE(PlayerPrefs::SetIntsTogether({{"a", 5}, {"b", -7}, {"c", 0}}));
  EXPECT_EQ(PlayerPrefs::GetInt("b"), -7) << "memory follows at once";
  // Switching to the memory backend before reopening makes the reads below come from the file and
  // not from values left over from the writes.
  PlayerPrefs::UseMemoryBackend();
  ASSERT_TRUE(PlayerPrefs::OpenFile(file));
  EXPECT_EQ(PlayerPrefs::GetInt("a", 99), 5);
  EXPECT_EQ(PlayerPrefs::GetInt("b", 99), -7);
  // The fallback 99 differs from what was written, so 0 here means a stored zero and not a missing
  // key.
  EXPECT_EQ(PlayerPrefs::GetInt("c", 99), 0);
  EXPECT_EQ(PlayerPrefs::GetString("kept"), "as it was");
  // Single writes still commit on their own after a group.
  PlayerPrefs::SetInt("d", 4);
  PlayerPrefs::UseMemoryBackend();
  ASSERT_TRUE(PlayerPrefs::OpenFile(file));
  EXPECT_EQ(PlayerPrefs::GetInt("d"), 4);
  PlayerPrefs::UseMemoryBackend();
}

TEST(StoreGroupWrite, InMemoryAGroupIsWrittenToo) {
  PlayerPrefs::UseMemoryBackend();
  EXPECT_TRUE(PlayerPrefs::SetIntsTogether({{"x", 1}, {"y", 2}}));
  EXPECT_EQ(PlayerPrefs::GetInt("x") + PlayerPrefs::GetInt("y"), 3);
  PlayerPrefs::UseMemoryBackend();
}

}  // namespace
