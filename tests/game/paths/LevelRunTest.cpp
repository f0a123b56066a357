// `vantor run`: a level played headless from its first wave to the end, nobody building. A raid costs life until the
// level is lost; harmless creeps let every wave clear and the level is won. The same seed writes the same trace.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "support/ProcessTag.hpp"
#include "support/RunBinary.hpp"

namespace {

struct RunResult {
  int exitCode = -1;
  nlohmann::json summary;
};

// Runs the vantor binary with `arguments` and reads the one-line summary it prints last.
RunResult RunVantor(const std::vector<std::string>& arguments) {
  const testsupport::ProgramOutcome outcome = testsupport::RunProgram(VANTOR_BINARY, arguments);
  RunResult result;
  result.exitCode = outcome.exitCode;
  std::string lastJson;
  std::istringstream lines(outcome.out);
  for (std::string line; std::getline(lines, line);)
    if (!line.empty() && line.front() == '{') lastJson = line;
  if (!lastJson.empty()) result.summary = nlohmann::json::parse(lastJson, nullptr, false);
  return result;
}

std::vector<std::string> FixtureRun(const std::string& level, std::vector<std::string> extra = {}) {
  std::vector<std::string> args = {"--data", std::string(VANTOR_TEST_DATA_DIR) + "/waves", "run", "--level", level,
                                   "--headless", "--json"};
  args.insert(args.end(), extra.begin(), extra.end());
  return args;
}

std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::filesystem::path TempFile(const std::string& name) {
  return std::filesystem::temp_directory_path() / (name + "-" + testsupport::ProcessTag() + ".jsonl");
}

TEST(LevelRunTest, ARaidNobodyStopsLosesTheLevel) {
  RunResult run = RunVantor(FixtureRun("RaidLevel", {"--seed", "5"}));
  ASSERT_EQ(run.exitCode, 0);
  const nlohmann::json& s = run.summary;
  ASSERT_TRUE(s.is_object()) << "no summary printed";
  EXPECT_EQ(s["level"], "RaidLevel");
  EXPECT_EQ(s["outcome"], "lost");
  EXPECT_EQ(s["lifeLeft"], 0);
  EXPECT_EQ(s["creepsArrived"], 4) << "8 life at 2 a raider";
  EXPECT_EQ(s["creepsKilled"], 0);
  EXPECT_GE(s["wavesStarted"], 1);
  EXPECT_LT(s["wavesCleared"], 3);
  EXPECT_GT(s["frames"], 0);
  EXPECT_NEAR(s["gameSeconds"].get<double>(), s["frames"].get<double>() / 60, 1e-3) << "fixed frames of 1/60 s";
}

TEST(LevelRunTest, CreepsThatCostNoLifeLetEveryWaveClearAndTheLevelIsWon) {
  RunResult run = RunVantor(FixtureRun("GhostLevel", {"--seed", "5"}));
  ASSERT_EQ(run.exitCode, 0);
  const nlohmann::json& s = run.summary;
  ASSERT_TRUE(s.is_object()) << "no summary printed";
  EXPECT_EQ(s["outcome"], "won");
  EXPECT_EQ(s["lifeLeft"], 8);
  EXPECT_EQ(s["wavesStarted"], 3);
  EXPECT_EQ(s["wavesCleared"], 3);
  EXPECT_EQ(s["creepsSpawned"], 11);
  EXPECT_EQ(s["creepsArrived"], 11);
}

TEST(LevelRunTest, InRoundModeTheRunCallsEveryWaveWhenTheSpawnerOffersIt) {
  RunResult run = RunVantor(FixtureRun("GhostRoundLevel", {"--seed", "5"}));
  ASSERT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.summary["outcome"], "won");
  EXPECT_EQ(run.summary["wavesStarted"], 3);
  EXPECT_EQ(run.summary["wavesCleared"], 3);
}

TEST(LevelRunTest, MaxSecondsEndsTheRunAsATimeout) {
  RunResult run = RunVantor(FixtureRun("GhostLevel", {"--max-seconds", "2"}));
  ASSERT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.summary["outcome"], "timeout");
  EXPECT_NEAR(run.summary["gameSeconds"].get<double>(), 2, 0.02);
}

TEST(LevelRunTest, AnUnknownLevelIsAClearErrorNotACrash) {
  RunResult run = RunVantor(FixtureRun("NoSuchLevel"));
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(run.summary.is_null());
}

TEST(LevelRunTest, TheSameSeedWritesTheSameTraceByteForByte) {
  std::filesystem::path first = TempFile("vantor-trace-a"), second = TempFile("vantor-trace-b");
  auto traced = [](const std::filesystem::path& trace) -> std::vector<std::string> {
    return {"--data", VANTOR_DATA_DIR, "run", "--level", "Level01", "--headless", "--json", "--seed", "11",
            "--trace", trace.string()};
  };
  ASSERT_EQ(RunVantor(traced(first)).exitCode, 0);
  ASSERT_EQ(RunVantor(traced(second)).exitCode, 0);
  std::string a = ReadFile(first), b = ReadFile(second);
  std::filesystem::remove(first);
  std::filesystem::remove(second);
  ASSERT_FALSE(a.empty());
  EXPECT_TRUE(a == b) << "the two traces differ";

  // Every line is one hub event: frame, game time, name and arguments, units by instance id and name.
  std::istringstream lines(a);
  std::string line;
  bool sawCreep = false;
  while (std::getline(lines, line)) {
    nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
    ASSERT_TRUE(event.is_object()) << line;
    EXPECT_TRUE(event.contains("frame") && event.contains("time") && event.contains("event") && event.contains("args"))
        << line;
    if (event["event"] == "OnCreepDestination") {
      sawCreep = true;
      EXPECT_TRUE(event["args"][0].contains("id") && event["args"][0].contains("name")) << line;
    }
  }
  EXPECT_TRUE(sawCreep);
}

// A run keeps its progress in memory unless it is given a save folder; with one, a won level's stars are there for
// the next run (or `prefs`) to read.
TEST(LevelRunTest, ARunWithASaveFolderKeepsItsStarsThere) {
  const std::filesystem::path saves = TempFile("vantor-run-saves");
  std::filesystem::remove_all(saves);
  std::vector<std::string> args = {"--save-dir", saves.string()};
  for (const std::string& arg : FixtureRun("GhostLevel", {"--seed", "5"})) args.push_back(arg);
  RunResult run = RunVantor(args);
  ASSERT_EQ(run.exitCode, 0);
  ASSERT_EQ(run.summary["outcome"], "won");
  const int stars = run.summary["stars"].get<int>();
  ASSERT_GT(stars, 0);

  const testsupport::ProgramOutcome listed =
      testsupport::RunProgram(VANTOR_BINARY, {"--save-dir", saves.string(), "prefs", "get", "GhostLevelStars"});
  std::filesystem::remove_all(saves);
  EXPECT_EQ(listed.exitCode, 0);
  EXPECT_EQ(listed.out, std::to_string(stars) + "\n");
}

}  // namespace

TEST(LevelRunTest, TheCombatDemoSentryKillsCreepsWalkingLevel01) {
  // Level01's paths and waves with a two-shooter sentry beside them: its arrows must bring creeps down.
  RunResult run = RunVantor({"--data", VANTOR_DATA_DIR, "run", "--level", "CombatDemo", "--headless", "--json",
                             "--seed", "5"});
  ASSERT_EQ(run.exitCode, 0);
  ASSERT_TRUE(run.summary.is_object());
  EXPECT_GT(run.summary["creepsKilled"].get<int>(), 0);
  EXPECT_EQ(run.summary["creepsKilled"].get<int>() + run.summary["creepsArrived"].get<int>() <=
                run.summary["creepsSpawned"].get<int>(),
            true);
}
