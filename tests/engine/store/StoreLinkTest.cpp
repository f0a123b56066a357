// The store never writes outside its folder: a store file or journal that is a symbolic link is set aside like a
// damaged store (the link renamed, never followed), and a first open that fails leaves nothing behind.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "StoreTestFiles.hpp"
#include "engine/core/Log.hpp"
#include "engine/store/PlayerPrefs.hpp"

using namespace engine;
using store_test::ReadBytes;
using store_test::TempDir;
using store_test::WriteBytes;

namespace {

namespace fs = std::filesystem;

struct LinkCase {
  const char* name;
  const char* linkName;  // the file of the save folder that is a link
  bool dangling;         // the link points at nothing
};

void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.name; }

class StoreLink : public ::testing::TestWithParam<LinkCase> {
 protected:
  void TearDown() override { PlayerPrefs::UseMemoryBackend(); }
};

TEST_P(StoreLink, IsSetAsideAndNeverWrittenThrough) {
  const LinkCase& c = GetParam();
  TempDir saves, elsewhere;
  const fs::path target = elsewhere / "victim";
  const std::string victimBytes = c.dangling ? "" : "someone else's file";
  if (!c.dangling) WriteBytes(target, victimBytes);
  fs::create_symlink(target, saves / c.linkName);

  LogCapture log;
  EXPECT_FALSE(PlayerPrefs::OpenDefault(saves.path())) << "a link is a problem the player is told about";
  EXPECT_NE(PlayerPrefs::LastOpenProblem().find("symbolic link"), std::string::npos) << PlayerPrefs::LastOpenProblem();
  PlayerPrefs::SetInt("Pounamu", 7);
  PlayerPrefs::UseMemoryBackend();

  // The target is untouched (or still absent), and nothing was made beside it.
  if (c.dangling) {
    EXPECT_FALSE(fs::exists(target));
  } else {
    EXPECT_EQ(ReadBytes(target), victimBytes);
  }
  EXPECT_EQ(elsewhere.FilesStartingWith("").size(), c.dangling ? 0u : 1u);
  // The link was kept aside as a link, and the fresh store in the folder holds the new value.
  const auto kept = saves.FilesStartingWith("prefs.db.damaged-");
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(kept.front())));
  EXPECT_FALSE(fs::is_symlink(fs::symlink_status(saves / "prefs.db")));
  ASSERT_TRUE(PlayerPrefs::OpenDefault(saves.path()));
  EXPECT_EQ(PlayerPrefs::GetInt("Pounamu"), 7);
}

INSTANTIATE_TEST_SUITE_P(Cases, StoreLink,
                         ::testing::Values(LinkCase{"StoreLinkedToAFile", "prefs.db", false},
                                           LinkCase{"StoreLinkedToNothing", "prefs.db", true},
                                           LinkCase{"JournalLinkedToAFile", "prefs.db-journal", false},
                                           LinkCase{"JournalLinkedToNothing", "prefs.db-journal", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A disk too full for the first page: the open fails and the folder is left as it was (no empty file kept aside).
TEST(StoreFullDisk, AFailedFirstOpenLeavesNothingBehind) {
  TempDir saves;
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails with EFBIG, as on a full disk
    rlimit limit{0, 0};
    setrlimit(RLIMIT_FSIZE, &limit);
    const bool opened = PlayerPrefs::OpenDefault(saves.path());
    _exit(opened ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the open must fail on a disk that takes no bytes";
  EXPECT_TRUE(saves.FilesStartingWith("").empty()) << "a failed first open left files behind";
}

}  // namespace
