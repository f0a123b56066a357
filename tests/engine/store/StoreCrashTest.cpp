// A child process writes to the store in a loop and is killed with SIGKILL at seeded random moments. After every
// kill the store must open cleanly and hold every write the child saw return; the one write in flight at the kill
// is either wholly there or wholly absent.
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "StoreTestFiles.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/store/PlayerPrefs.hpp"

using namespace engine;

namespace {

constexpr int kKills = 220;
constexpr int kKeys = 40;
constexpr uint64_t kSeed = 0x5eed2026;

enum class Op : uint8_t { SetInt, SetFloat, SetText, Delete, DeleteAll };
enum class Phase : uint8_t { Begin, Done };

// What the child tells the parent, one record per write() (well under PIPE_BUF, so never torn).
struct Report {
  Phase phase;
  Op op;
  uint16_t key;
  int32_t value;
};

using Value = std::variant<int, float, std::string>;
using Contents = std::map<std::string, Value>;

std::string KeyName(int key) { return "key \"" + std::to_string(key) + "\" 'ā'"; }

// Texts of many lengths, some long enough to spill onto overflow pages.
std::string TextFor(int32_t value) {
  const auto length = static_cast<size_t>((value < 0 ? -value : value) % 3000);
  return "tëxt " + std::to_string(value) + " " + std::string(length, static_cast<char>('a' + (value & 15)));
}

Contents Apply(Contents contents, const Report& r) {
  const std::string key = KeyName(r.key);
  switch (r.op) {
    case Op::SetInt: contents[key] = r.value; break;
    case Op::SetFloat: contents[key] = static_cast<float>(r.value) / 8.0f; break;
    case Op::SetText: contents[key] = TextFor(r.value); break;
    case Op::Delete: contents.erase(key); break;
    case Op::DeleteAll: contents.clear(); break;
  }
  return contents;
}

void Perform(const Report& r) {
  const std::string key = KeyName(r.key);
  switch (r.op) {
    case Op::SetInt: PlayerPrefs::SetInt(key, r.value); break;
    case Op::SetFloat: PlayerPrefs::SetFloat(key, static_cast<float>(r.value) / 8.0f); break;
    case Op::SetText: PlayerPrefs::SetString(key, TextFor(r.value)); break;
    case Op::Delete: PlayerPrefs::DeleteKey(key); break;
    case Op::DeleteAll: PlayerPrefs::DeleteAll(); break;
  }
}

Contents Snapshot() {
  Contents contents;
  for (const std::string& key : PlayerPrefs::Keys()) {
    switch (PlayerPrefs::TypeOf(key)) {
      case PlayerPrefs::PrefType::Int: contents[key] = PlayerPrefs::GetInt(key); break;
      case PlayerPrefs::PrefType::Float: contents[key] = PlayerPrefs::GetFloat(key); break;
      case PlayerPrefs::PrefType::Text: contents[key] = PlayerPrefs::GetString(key); break;
      case PlayerPrefs::PrefType::None: break;
    }
  }
  return contents;
}

void Send(int fd, const Report& r) {
  while (write(fd, &r, sizeof r) < 0 && errno == EINTR) {
  }
}

// The child: never returns into the test framework.
[[noreturn]] void WriteUntilKilled(const std::filesystem::path& file, int fd, uint64_t seed) {
  Log::SetConsoleEnabled(false);
  if (!PlayerPrefs::OpenFile(file)) _exit(3);
  RandomGenerator rng(seed);
  for (;;) {
    const int pick = rng.Range(0, 100);
    Report r{Phase::Begin, Op::SetInt, static_cast<uint16_t>(rng.Range(0, kKeys)), rng.Range(-1000000, 1000000)};
    r.op = pick < 35 ? Op::SetInt : pick < 60 ? Op::SetFloat : pick < 90 ? Op::SetText : pick < 99 ? Op::Delete
                                                                                                  : Op::DeleteAll;
    Send(fd, r);
    Perform(r);
    r.phase = Phase::Done;
    Send(fd, r);
  }
}

// Reads reports into `reports` until `doneWanted` writes have returned (or, with -1, until the child is gone).
void ReadReports(int fd, std::vector<Report>& reports, int doneWanted) {
  int done = 0;
  Report r{};
  while (doneWanted < 0 || done < doneWanted) {
    const ssize_t got = read(fd, &r, sizeof r);
    if (got < 0 && errno == EINTR) continue;
    if (got != static_cast<ssize_t>(sizeof r)) break;
    reports.push_back(r);
    if (r.phase == Phase::Done) ++done;
  }
}

std::string Describe(const Contents& contents) {
  // fmt rather than chained operator+: GCC 12 at -O3 warns falsely (-Wrestrict) inside operator+ on temporaries.
  std::string text;
  for (const auto& [key, value] : contents) {
    if (const int* i = std::get_if<int>(&value)) text += fmt::format("{}={} ", key, *i);
    if (const float* f = std::get_if<float>(&value)) text += fmt::format("{}={}f ", key, *f);
    if (const auto* s = std::get_if<std::string>(&value)) text += fmt::format("{}=\"{}...\" ", key, s->substr(0, 16));
  }
  return text;
}

TEST(StoreCrashTest, EveryReturnedWriteSurvivesSigkillAtRandomMoments) {
  store_test::TempDir dir;
  const auto file = dir / "prefs.db";
  RandomGenerator rng(kSeed);
  Contents expected;
  int killsDuringWrite = 0;  // a write had begun and not returned
  int inFlightLanded = 0;    // ... and was found done afterwards
  int returnedWrites = 0;

  for (int kill = 0; kill < kKills; ++kill) {
    PlayerPrefs::UseMemoryBackend();  // never fork with the file open
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const uint64_t childSeed = kSeed + static_cast<uint64_t>(kill) * 0x9E3779B97F4A7C15ULL;
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(fds[0]);
      WriteUntilKilled(file, fds[1], childSeed);
    }
    close(fds[1]);
    // The moment is set by the child's progress plus a random pause, not by the clock alone, so that a slow disk
    // still sees kills in every phase: mostly amid writes, sometimes while the child opens (and recovers) the file.
    std::vector<Report> reports;
    if (rng.Range(0, 8) != 0) ReadReports(fds[0], reports, rng.Range(0, 6));
    std::this_thread::sleep_for(std::chrono::microseconds(rng.Range(0, 3000)));
    ::kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ReadReports(fds[0], reports, -1);
    close(fds[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself (exit " << WEXITSTATUS(status)
                                     << "): it could not open the store at kill " << kill;

    std::optional<Report> inFlight;
    for (const Report& r : reports) {
      if (r.phase == Phase::Begin) {
        inFlight = r;
      } else {
        expected = Apply(std::move(expected), r);
        inFlight.reset();
        ++returnedWrites;
      }
    }

    if (inFlight) ++killsDuringWrite;
    ASSERT_TRUE(PlayerPrefs::OpenFile(file)) << "kill " << kill << ": " << PlayerPrefs::LastOpenProblem();
    const Contents actual = Snapshot();
    if (actual == expected) continue;
    ASSERT_TRUE(inFlight.has_value()) << "kill " << kill << " lost a returned write\nexpected: " << Describe(expected)
                                      << "\nactual:   " << Describe(actual);
    expected = Apply(std::move(expected), *inFlight);
    ASSERT_EQ(actual, expected) << "kill " << kill << " left a half-done write\nexpected: " << Describe(expected)
                                << "\nactual:   " << Describe(actual);
    ++inFlightLanded;
  }
  PlayerPrefs::UseMemoryBackend();
  // Without writes that returned, and kills that caught one in flight, the test would prove nothing.
  EXPECT_GT(returnedWrites, kKills);
  EXPECT_GT(killsDuringWrite, kKills / 4);
  EXPECT_TRUE(dir.FilesStartingWith("prefs.db.damaged-").empty());
  std::printf("%d kills, %d writes returned, %d kills during a write, %d of those writes found done\n", kKills,
              returnedWrites, killsDuringWrite, inFlightLanded);
}

}  // namespace
