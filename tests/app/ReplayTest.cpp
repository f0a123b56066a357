// `vantor run --record` and `--replay`: a recorded run played back gives the same trace byte for byte; a recording
// of another level or version, or one damaged in any way, is refused before the run with the line at fault; a
// command the game refuses at its frame stops the replay there. The scripted player finishes a level with nothing
// to build on, and plays Level01 through the commands; held to one tower kind, it builds that kind and no other.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "game/core/PlayerCommands.hpp"
#include "game/core/ReplayLog.hpp"
#include "support/RunBinary.hpp"

namespace {

using Vantor::PlayerCommand;
using Vantor::ReplayLog;

// The process id keeps test processes running side by side out of each other's files; within one
// process the name alone must tell files apart.
std::filesystem::path TempFile(const std::string& name) {
  return std::filesystem::temp_directory_path() / ("vantor-replay-" + name + "-" + std::to_string(::getpid()));
}

// Binary mode keeps the bytes as they are, which the trace comparison needs. A file that cannot be
// opened reads as an empty string.
std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The stream is a temporary, destroyed at the end of the statement, so the text is flushed and the
// file closed before the program is started on it.
void WriteFile(const std::filesystem::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

// A final newline adds no empty last line, so `Join(Lines(text))` gives back a text whose lines
// all end in a newline. The damage cases rely on this: what they leave alone stays as it was
// recorded.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string Join(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// Takes the arguments by value because it puts the data folder in front of them, ahead of the
// command.
testsupport::ProgramOutcome Vantor(std::vector<std::string> args) {
  args.insert(args.begin(), {"--data", VANTOR_DATA_DIR});
  return testsupport::RunProgram(VANTOR_BINARY, args);
}

// Takes the last output line that starts with a brace, so other lines may come before the summary.
// With no such line, or a broken one, the parser is told not to throw and returns a discarded
// value.
nlohmann::json Summary(const testsupport::ProgramOutcome& outcome) {
  std::string last;
  for (const std::string& line : Lines(outcome.out))
    if (!line.empty() && line.front() == '{') last = line;
  return nlohmann::json::parse(last, nullptr, false);
}

// The version the binary reports ("vantor 0.4.0"), as a recording names it.
std::string BinaryVersion() {
  // "vantor 0.4.0" and its newline are cut after the first space and then before the line end,
  // leaving "0.4.0".
  std::string out = testsupport::RunProgram(VANTOR_BINARY, {"--version"}).out;
  out = out.substr(out.find(' ') + 1);
  return out.substr(0, out.find_first_of("\r\n"));
}

// A recording made by hand with the writer: valid line by line.
std::string Recording(const std::string& level, const std::string& version,
                      const std::vector<std::pair<int, PlayerCommand>>& commands, long frames) {
  // One writer makes all the lines in file order, because a line's check depends on what stands
  // before it: the cases below expect a dropped or swapped line to break the check of an otherwise
  // valid one.
  ReplayLog::Writer writer;
  std::vector<std::string> lines = {writer.Header({level, version, 3, 20.0})};
  for (const auto& [frame, command] : commands) lines.push_back(writer.Command(command, frame));
  lines.push_back(writer.End(frames));
  return Join(lines);
}

// GoogleTest runs the set-up once per suite, not per test. The parameterized class derived from
// this one is a suite of its own, so it records the run again, after the first suite has removed
// its files if both run.
class ReplayTest : public ::testing::Test {
 protected:
  // One recorded run of the greedy player, shared by the cases that damage it.
  static void SetUpTestSuite() {
    recording_ = TempFile("recorded");
    trace_ = TempFile("trace");
    // The outcome is only stored here; each test that uses the recording asserts its exit code
    // first, so a failed recording shows up as that and not as a replay fault.
    recorded_ = Vantor({"run", "--level", "Level01", "--seed", "4", "--bot", "greedy", "--max-seconds", "60", "--json",
                     "--record", recording_.string(), "--trace", trace_.string()});
  }
  static void TearDownTestSuite() {
    std::filesystem::remove(recording_);
    std::filesystem::remove(trace_);
  }

  // Static because the suite's set-up is a static function and the values must outlive the single
  // tests, each of which gets a new fixture object. Tests read them and damage only copies.
  static inline std::filesystem::path recording_, trace_;
  static inline testsupport::ProgramOutcome recorded_;
};

TEST_F(ReplayTest, AReplayGivesTheRecordedTraceByteForByte) {
  ASSERT_EQ(recorded_.exitCode, 0) << recorded_.err;
  const std::vector<std::string> lines = Lines(ReadFile(recording_));
  // Guards the reads that follow: `front()` needs a line, and the count less two below needs both
  // the header and the end line.
  ASSERT_GE(lines.size(), 4u) << "a header, some commands and the end line";
  const nlohmann::json header = nlohmann::json::parse(lines.front());
  EXPECT_EQ(header["level"], "Level01");
  EXPECT_EQ(header["seed"], 4);
  EXPECT_EQ(header["version"], BinaryVersion());

  const std::filesystem::path replayTrace = TempFile("replayed");
  const testsupport::ProgramOutcome replayed =
      Vantor({"run", "--level", "Level01", "--replay", recording_.string(), "--json", "--trace", replayTrace.string()});
  EXPECT_EQ(replayed.exitCode, 0) << replayed.err;
  EXPECT_EQ(ReadFile(replayTrace), ReadFile(trace_)) << "the replay diverged from the recorded run";
  const nlohmann::json summary = Summary(replayed);
  // Every line but the header and the end line is one command, hence the count less two.
  EXPECT_EQ(summary["commandsReplayed"], static_cast<int>(lines.size()) - 2);
  EXPECT_EQ(summary["frames"], Summary(recorded_)["frames"]);
  std::filesystem::remove(replayTrace);
}

// One way to spoil a good recording and the refusal it must bring. `damage` is a plain function
// pointer, so the lambdas given for it cannot capture anything.
struct BadFile {
  const char* name;
  std::string (*damage)(std::vector<std::string> lines);  // the recording's lines -> the file's text
  const char* message;                                    // what stderr must say
};

void PrintTo(const BadFile& c, std::ostream* os) { *os << c.name; }

// The fixture already derives from `testing::Test`, so only the parameter interface is added;
// `TestWithParam` would bring in a second `Test` base.
class ReplayRefusesBadFiles : public ReplayTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(ReplayRefusesBadFiles, AtTheFirstBadLineWithItsNumber) {
  ASSERT_EQ(recorded_.exitCode, 0) << recorded_.err;
  const std::filesystem::path file = TempFile(GetParam().name);
  // The lines are handed over by value, so a case can edit them freely while the shared recording
  // stays whole for the next one.
  WriteFile(file, GetParam().damage(Lines(ReadFile(recording_))));
  const testsupport::ProgramOutcome outcome = Vantor({"run", "--level", "Level01", "--replay", file.string(), "--json"});
  EXPECT_EQ(outcome.exitCode, 1);
  EXPECT_NE(outcome.err.find(GetParam().message), std::string::npos) << outcome.err;
  // The summary carries the key "outcome", so its absence from the output shows that the refusal
  // came before any play.
  EXPECT_EQ(outcome.out.find("\"outcome\""), std::string::npos) << "nothing was played: " << outcome.out;
  std::filesystem::remove(file);
}

INSTANTIATE_TEST_SUITE_P(
    Damaged, ReplayRefusesBadFiles,
    ::testing::Values(
        BadFile{"EditedCommand",
                [](std::vector<std::string> l) {
                  const size_t at = l[2].find("\"tower\":");
                  l[2].replace(at, 9, "\"tower\":5");
                  return Join(l);
                },
                "line 3: its check does not match"},
        BadFile{"DroppedLine",
                [](std::vector<std::string> l) {
                  l.erase(l.begin() + 2);
                  return Join(l);
                },
                "line 3: its check does not match"},
        BadFile{"SwappedLines",
                [](std::vector<std::string> l) {
                  std::swap(l[1], l[2]);
                  return Join(l);
                },
                "line 2: its check does not match"},
        BadFile{"CutInsideALine",
                [](std::vector<std::string> l) { return Join(l).substr(0, l[0].size() + 1 + l[1].size() / 2); },
                "line 2: not a line of a recording"},
        BadFile{"CutBeforeTheEndLine",
                [](std::vector<std::string> l) {
                  l.resize(3);
                  return Join(l);
                },
                "line 4: the file ends before its end line"},
        BadFile{"LineAfterTheEnd",
                [](std::vector<std::string> l) {
                  l.push_back(l[1]);
                  return Join(l);
                },
                "a line after the end line"},
        BadFile{"Empty", [](std::vector<std::string>) { return std::string(); }, "line 1: the file is empty"},
        BadFile{"NotARecording", [](std::vector<std::string>) { return std::string("hello\n"); },
                "line 1: not a line of a recording"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReplayRefusals, AnotherLevelOrVersionIsRefusedBeforeTheRun) {
  struct Case {
    const char* name;
    std::string level, version;
    std::string message;
  };
  // Each case differs from the request in one field only, level or version, so the message can
  // come from no other mismatch.
  const std::vector<Case> cases = {
      {"level", "Level02", BinaryVersion(), "is of level Level02, not Level01"},
      {"version", "Level01", "0.0.1-old", "was recorded by vantor 0.0.1-old; this is vantor " + BinaryVersion()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path file = TempFile(c.name);
    WriteFile(file, Recording(c.level, c.version, {}, 10));
    const testsupport::ProgramOutcome outcome = Vantor({"run", "--level", "Level01", "--replay", file.string()});
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_NE(outcome.err.find(c.message), std::string::npos) << outcome.err;
    std::filesystem::remove(file);
  }
}

// The build at frame 2 is accepted and the upgrade at frame 30 is refused. The end line says 1200,
// so a summary of 30 frames shows that play stopped at the refusal and did not run on to the end.
TEST(ReplayRefusals, ACommandRefusedAtItsFrameStopsTheReplayThere) {
  const std::filesystem::path file = TempFile("refused");
  WriteFile(file, Recording("Level01", BinaryVersion(),
                            {{2, PlayerCommand::BuildAt(0, 0)}, {30, PlayerCommand::Upgrade(42)}}, 1200));
  const testsupport::ProgramOutcome outcome = Vantor({"run", "--level", "Level01", "--replay", file.string(), "--json"});
  EXPECT_EQ(outcome.exitCode, 1);
  EXPECT_NE(outcome.err.find("replay stopped at frame 30"), std::string::npos) << outcome.err;
  EXPECT_NE(outcome.err.find("Select a tower first"), std::string::npos) << outcome.err;
  EXPECT_EQ(Summary(outcome)["frames"], 30) << "not a frame further";
  std::filesystem::remove(file);
}

// With no commands nothing can be refused on the way; only the place where the run ends can
// disagree with the file.
TEST(ReplayRefusals, ARunThatEndsElsewhereThanRecordedFails) {
  const std::filesystem::path file = TempFile("longer");
  // The header's limit is 20 s of game time (1200 frames); the end line claims more.
  WriteFile(file, Recording("Level01", BinaryVersion(), {}, 5000));
  const testsupport::ProgramOutcome outcome = Vantor({"run", "--level", "Level01", "--replay", file.string(), "--json"});
  EXPECT_EQ(outcome.exitCode, 1);
  EXPECT_NE(outcome.err.find("the recorded one at frame 5000"), std::string::npos) << outcome.err;
  std::filesystem::remove(file);
}

TEST(GreedyBotRun, FindingNothingToBuildOnItStillEndsTheRun) {
  // The fixture level has paths and waves but no build manager: the bot only watches.
  const testsupport::ProgramOutcome outcome = testsupport::RunProgram(
      VANTOR_BINARY, {"--data", std::string(VANTOR_TEST_DATA_DIR) + "/waves", "run", "--level", "GhostLevel",
                      "--seed", "5", "--bot", "greedy", "--json"});
  ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
  const nlohmann::json summary = Summary(outcome);
  EXPECT_EQ(summary["outcome"], "won");
  EXPECT_EQ(summary["bot"]["towersStanding"], 0);
  EXPECT_EQ(summary["bot"]["refused"], 0);
}

TEST(GreedyBotRun, PlaysLevel01ThroughTheCommandsAndReportsWhatItDid) {
  const testsupport::ProgramOutcome outcome =
      Vantor({"run", "--level", "Level01", "--seed", "2", "--bot", "greedy", "--json"});
  ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
  const nlohmann::json summary = Summary(outcome);
  EXPECT_EQ(summary["outcome"], "won");
  EXPECT_EQ(summary["stars"], 3) << "no life lost for good";
  const nlohmann::json& bot = summary["bot"];
  // `value` with a default of 0 turns an action the bot never took into a failed count, not an
  // exception for an absent key.
  EXPECT_GE(bot["actions"].value("Build", 0), 4);
  EXPECT_GE(bot["actions"].value("SetRallyPoint", 0), 1) << "a barracks holds the attackers where the towers reach";
  EXPECT_GE(bot["actions"].value("Upgrade", 0), 1);
  EXPECT_GE(bot["towersStanding"], 4);
  // An assertion rather than an expectation, because the next line reads element 0.
  ASSERT_EQ(bot["resourcesSpent"].size(), 1u) << "one amount per resource type";
  EXPECT_GT(bot["resourcesSpent"][0], 190) << "it spends what the kills and waves pay, not only the start";
}

// A kind that fires (its upgrades stay in its line) and a barracks (built by another planner).
class GreedyBotOneKindRun : public ::testing::TestWithParam<const char*> {};

TEST_P(GreedyBotOneKindRun, BuildsOnlyTheKindItIsGiven) {
  const std::string kind = GetParam();
  const testsupport::ProgramOutcome outcome =
      Vantor({"run", "--level", "Level01", "--seed", "2", "--bot", "greedy", "--only-tower", kind, "--json"});
  ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
  const nlohmann::json summary = Summary(outcome);
  const nlohmann::json& bot = summary["bot"];
  EXPECT_GE(bot["actions"].value("Build", 0), 1);
  ASSERT_EQ(bot["towersByKind"].size(), 1u) << bot.dump();
  // If the single entry were of another kind, the lookup would give 0 and not match the towers
  // standing.
  EXPECT_EQ(bot["towersByKind"].value(kind, 0), bot["towersStanding"]);
  EXPECT_NE(summary["player"].get<std::string>().find(kind), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Level01, GreedyBotOneKindRun, ::testing::Values("Pa_Rock", "Whare_Toa"));

// The level offers "Pa_Rock", as the test above shows, but not this name: the kind must be one
// that can be built directly.
TEST(GreedyBotRun, RefusesAKindTheLevelDoesNotOffer) {
  const testsupport::ProgramOutcome outcome =
      Vantor({"run", "--level", "Level01", "--bot", "greedy", "--only-tower", "Pa_Rock_2", "--json"});
  EXPECT_EQ(outcome.exitCode, 1);
  EXPECT_NE(outcome.err.find("offers no tower of the kind \"Pa_Rock_2\""), std::string::npos) << outcome.err;
}

// Only a non-zero exit code is asked for here; the wording of the refusal is left open.
TEST(GreedyBotRun, TakesAKindOnlyWithTheBot) {
  const testsupport::ProgramOutcome outcome = Vantor({"run", "--level", "Level01", "--only-tower", "Pa_Rock"});
  EXPECT_NE(outcome.exitCode, 0);
}

}  // namespace
