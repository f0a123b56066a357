// Every file the program writes is checked to the end: a write that fails (here on /dev/full, a disk that is
// always full) fails the command with the file's name and the reason, never a success with a file cut short.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/RunBinary.hpp"

namespace {

struct WriteCase {
  const char* name;
  std::vector<std::string> args;
};

void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.name; }

class WriteFailure : public ::testing::TestWithParam<WriteCase> {};

TEST_P(WriteFailure, FailsTheCommandNamingTheFileAndTheReason) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "this system has no /dev/full";
  std::vector<std::string> args = {"--data", VANTOR_DATA_DIR};
  for (const std::string& arg : GetParam().args) args.push_back(arg);
  const testsupport::ProgramOutcome outcome = testsupport::RunProgram(VANTOR_BINARY, args);
  EXPECT_EQ(outcome.exitCode, 1) << outcome.err;
  EXPECT_NE(outcome.err.find("/dev/full"), std::string::npos) << outcome.err;
  EXPECT_NE(outcome.err.find("No space left on device"), std::string::npos) << outcome.err;
  EXPECT_EQ(outcome.out.find("Saved"), std::string::npos) << "no success is reported: " << outcome.out;
}

INSTANTIATE_TEST_SUITE_P(
    Files, WriteFailure,
    ::testing::Values(WriteCase{"Trace", {"run", "--level", "Level01", "--seed", "1", "--trace", "/dev/full"}},
                      WriteCase{"Record", {"run", "--level", "Level01", "--seed", "1", "--bot", "greedy",
                                           "--max-seconds", "20", "--record", "/dev/full"}},
                      WriteCase{"Screenshot", {"screenshot", "--frames", "1", "--out", "/dev/full"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
