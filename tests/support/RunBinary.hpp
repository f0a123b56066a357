#pragma once
// Runs a program with arguments (each quoted for the shell) and collects its standard output, standard error and
// exit code.
// The tests of the command-line tools run the built `vantor` binary through this.
#include <string>
#include <vector>

namespace testsupport {

struct ProgramOutcome {
  int exitCode = -1;  // -1 when the program could not be started or did not exit normally
  std::string out;    // standard output
  std::string err;    // standard error
};

ProgramOutcome RunProgram(const std::string& program, const std::vector<std::string>& args);

}  // namespace testsupport
