// A child process buys items in a loop and is killed with SIGKILL at seeded random moments. After every kill the
// saved item count and Pounamu must agree: every purchase took the item and its price together, or neither.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <thread>

#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/store/PlayerPrefs.hpp"
#include "game/meta/ItemList.hpp"
#include "game/meta/PlayerPrefUtil.hpp"

using namespace engine;

namespace {

constexpr int kKills = 80;
// The balance is never topped up, so it has to cover the purchases of all the children together. A
// false from BuyItem makes the child exit with 4, which fails the test.
constexpr int kStartingPounamu = 1'000'000;
constexpr int kPrice = ItemList::WahineCost;

enum class Phase : uint8_t { Begin, Done };

void Send(int fd, Phase phase) {
  // Only an interrupted write is retried. A message is one byte, so it can't arrive in part.
  while (write(fd, &phase, sizeof phase) < 0 && errno == EINTR) {
  }
}

[[noreturn]] void BuyUntilKilled(const std::filesystem::path& file, int fd) {
  Log::SetConsoleEnabled(false);
  // _exit leaves without running the exit handlers the fork copied from the test process.
  if (!PlayerPrefs::OpenFile(file)) _exit(3);
  for (;;) {
    Send(fd, Phase::Begin);
    if (!PlayerPrefUtil::BuyItem(ItemList::WahineID, kPrice)) _exit(4);
    Send(fd, Phase::Done);
  }
}

// Reads until `doneWanted` purchases have returned (or, with -1, until the child is gone); counts what it saw.
void Read(int fd, int doneWanted, int& done, bool& inFlight) {
  int seen = 0;
  Phase phase{};
  while (doneWanted < 0 || seen < doneWanted) {
    const ssize_t got = read(fd, &phase, sizeof phase);
    if (got < 0 && errno == EINTR) continue;
    // Zero means end of file: the child is gone and the pipe is drained.
    if (got != static_cast<ssize_t>(sizeof phase)) break;
    // The last message decides: a Begin with no Done after it means the kill fell inside a
    // purchase, or just before its Done was sent.
    inFlight = phase == Phase::Begin;
    if (phase == Phase::Done) ++done, ++seen;
  }
}

TEST(PurchaseCrash, AKilledPurchaseLeavesTheItemAndThePounamuBothChangedOrNeither) {
  // mkdtemp fills in the X's in place, so from then on `pattern` holds the real folder that is
  // removed at the end.
  std::string pattern = (std::filesystem::temp_directory_path() / "vantor-purchase-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const std::filesystem::path file = std::filesystem::path(pattern) / "prefs.db";
  ASSERT_TRUE(PlayerPrefs::OpenFile(file));
  PlayerPrefUtil::AddPounamu(kStartingPounamu);
  PlayerPrefs::UseMemoryBackend();

  RandomGenerator rng(0xb0a7);
  int bought = 0;
  int killsDuringPurchase = 0;
  int inFlightLanded = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(fds[0]);
      BuyUntilKilled(file, fds[1]);
    }
    // While the parent held this write end, the pipe would never reach end of file and the
    // draining Read below would block forever.
    close(fds[1]);
    int done = 0;
    bool inFlight = false;
    // A draw of 0 returns without reading, so the kill can even come before the child's first
    // purchase.
    Read(fds[0], rng.Range(0, 4), done, inFlight);
    std::this_thread::sleep_for(std::chrono::microseconds(rng.Range(0, 2000)));
    ::kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // Messages sent before the kill are still in the pipe. This adds them to `done` and leaves
    // `inFlight` as it was if there are none.
    Read(fds[0], -1, done, inFlight);
    close(fds[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself at kill " << kill;
    bought += done;
    if (inFlight) ++killsDuringPurchase;

    ASSERT_TRUE(PlayerPrefs::OpenFile(file)) << PlayerPrefs::LastOpenProblem();
    const int items = PlayerPrefUtil::GetItemCount(ItemList::WahineID);
    const int pounamu = PlayerPrefUtil::GetPounamu();
    PlayerPrefs::UseMemoryBackend();
    ASSERT_EQ(static_cast<long long>(items) * kPrice + pounamu, kStartingPounamu)
        << "kill " << kill << ": " << items << " items and " << pounamu << " Pounamu do not add up";
    // The kill can fall after the purchase was saved but before its Done. With 7 returned and 8
    // saved, the eighth counts as bought; with 7 saved, it never happened.
    if (items == bought + 1 && inFlight) {
      ++bought;
      ++inFlightLanded;
    }
    ASSERT_EQ(items, bought) << "kill " << kill << " lost a purchase that had returned";
  }
  std::filesystem::remove_all(pattern);
  EXPECT_GT(bought, kKills);
  // More than 20 of the 80 kills must interrupt a purchase, or the run has hardly tried the case
  // it is for.
  EXPECT_GT(killsDuringPurchase, kKills / 4);
  std::printf("%d kills, %d purchases, %d kills during a purchase, %d of those found done\n", kKills, bought,
              killsDuringPurchase, inFlightLanded);
}

}  // namespace
