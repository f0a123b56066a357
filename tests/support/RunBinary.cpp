#include "RunBinary.hpp"

#include <cstdio>

#include <sys/wait.h>

namespace testsupport {
namespace {

std::string Quote(const std::string& arg) {
  // Appends in place: GCC 12 at -O3 warns falsely (-Wrestrict) inside operator+ on temporaries.
  std::string quoted = "'";
  for (char c : arg) {
    if (c == '\'')
      quoted.append("'\\''");
    else
      quoted.push_back(c);
  }
  quoted.push_back('\'');
  return quoted;
}

}  // namespace

ProgramOutcome RunProgram(const std::string& program, const std::vector<std::string>& args) {
  std::string command = Quote(program);
  for (const auto& arg : args) {
    command.push_back(' ');
    command.append(Quote(arg));
  }
  command.append(" 2>/dev/null");
  ProgramOutcome outcome;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return outcome;
  char buffer[4096];
  size_t got = 0;
  while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) outcome.out.append(buffer, got);
  const int status = pclose(pipe);
  outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return outcome;
}

}  // namespace testsupport
