// The command line as a user meets it: numbers that are not numbers, not finite or out of range are refused with
// one short line and exit code 2, like every other usage error; a failure is one line with one prefix.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/RunBinary.hpp"

namespace {

// One run of the program and the answer it must give; `args` leaves out the data folder, which the
// test puts in front.
struct CliCase {
  const char* name;
  std::vector<std::string> args;
  int exitCode;
  const char* said;  // a fragment of the one line on standard error ("" when nothing is said)
};

// GoogleTest finds this by argument-dependent lookup and prints a failing case by its name instead
// of dumping the struct's bytes.
void PrintTo(const CliCase& c, std::ostream* os) { *os << c.name; }

class CommandLine : public ::testing::TestWithParam<CliCase> {};

TEST_P(CommandLine, AnswersWithOneLineAndItsExitCode) {
  const CliCase& c = GetParam();
  std::vector<std::string> args = {"--data", VANTOR_DATA_DIR};
  // The case's words follow `--data`, so a global option stands before the command in every case.
  args.insert(args.end(), c.args.begin(), c.args.end());
  const testsupport::ProgramOutcome outcome = testsupport::RunProgram(VANTOR_BINARY, args);
  EXPECT_EQ(outcome.exitCode, c.exitCode) << outcome.err;
  // An empty `said` leaves only the exit code to check, as in the two cases that succeed.
  if (*c.said) {
    EXPECT_NE(outcome.err.find(c.said), std::string::npos) << outcome.err;
    // Exactly one newline means the line must be ended as well as single: text without a final
    // newline counts 0 and fails.
    EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << "one line: " << outcome.err;
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(outcome.err.rfind("vantor", 0), 0u) << "one prefix: " << outcome.err;
    EXPECT_EQ(outcome.err.find("179769"), std::string::npos) << "no DBL_MAX in full";
  }
}

// The seeds sit on both sides of the 64-bit limit: 18446744073709551615 is 2^64 - 1 and must be
// accepted, one more must be refused. For the speed, 1e400 is past the largest double, while
// 1e-300 is finite and positive and is refused all the same. Unknown scene and level names exit
// with 1, not with the 2 of a usage error.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLine,
    ::testing::Values(
        CliCase{"SpeedNaN", {"run", "--level", "Level01", "--speed", "nan"}, 2, "--speed"},
        CliCase{"SpeedTiny", {"run", "--level", "Level01", "--speed", "1e-300"}, 2, "--speed"},
        CliCase{"SpeedHuge", {"run", "--level", "Level01", "--speed", "1e400"}, 2, "--speed"},
        CliCase{"MaxSecondsNaN", {"run", "--level", "Level01", "--max-seconds", "nan"}, 2, "--max-seconds"},
        CliCase{"MaxSecondsNegative", {"run", "--level", "Level01", "--max-seconds", "-3"}, 2, "--max-seconds"},
        CliCase{"SeedNegative", {"--seed", "-1", "--headless", "--frames", "1"}, 2, "--seed"},
        CliCase{"SeedPast64Bits", {"run", "--level", "Level01", "--seed", "18446744073709551616"}, 2, "--seed"},
        CliCase{"SeedNotANumber", {"run", "--level", "Level01", "--seed", "7x"}, 2, "--seed"},
        CliCase{"FramesNegative", {"--frames", "-5", "--headless"}, 2, "--frames"},
        CliCase{"UnknownCommand", {"bogus"}, 2, "bogus"},
        CliCase{"MissingLevel", {"run"}, 2, "--level"},
        CliCase{"UnknownScene", {"screenshot", "--scene", "Nope", "--frames", "1", "--out", "/tmp/vantor-none.png"}, 1,
                "the scenes are: "},
        CliCase{"UnknownLevel", {"run", "--level", "Nope"}, 1, "vantor run: "},
        CliCase{"Version", {"--version"}, 0, ""},
        CliCase{"LargestSeed", {"run", "--level", "Level01", "--seed", "18446744073709551615", "--max-seconds", "1"},
                0, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CommandLineHelp, ShowsTheDefaults) {
  const testsupport::ProgramOutcome shot = testsupport::RunProgram(VANTOR_BINARY, {"screenshot", "--help"});
  EXPECT_EQ(shot.exitCode, 0);
  for (const char* shown : {"=Sample", "=60", "=screenshot.png", "=1280", "=720"})
    EXPECT_NE(shot.out.find(shown), std::string::npos) << shown << " in\n" << shot.out;
  const testsupport::ProgramOutcome version = testsupport::RunProgram(VANTOR_BINARY, {"--version"});
  EXPECT_EQ(version.out.rfind("vantor ", 0), 0u) << version.out;
}

}  // namespace
