/*
 * Joins the quoted program and arguments into one shell command, sends standard error to a
 * temporary file and reads standard output through a pipe until it ends. The error file is read
 * and removed only after pclose has waited for the command.
 */
#include "RunBinary.hpp"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {
namespace {

std::string Quote(const std::string& arg) {
  // Appends in place: GCC 12 at -O3 warns falsely (-Wrestrict) inside operator+ on temporaries.
  std::string quoted = "'";
  for (char c : arg) {
    // A quote cannot stand inside single quotes, so it closes the string, adds an escaped quote
    // and reopens it: a'b becomes 'a'\''b'.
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
  ProgramOutcome outcome;
  std::string errFile = (std::filesystem::temp_directory_path() / "vantor-stderr-XXXXXX").string();
  // mkstemp overwrites the X's in place, so errFile names the created file from here on.
  const int errFd = mkstemp(errFile.data());
  if (errFd < 0) return outcome;
  close(errFd);
  command.append(" 2>");
  command.append(Quote(errFile));
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe) {
    char buffer[4096];
    size_t got = 0;
    while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) outcome.out.append(buffer, got);
    const int status = pclose(pipe);
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::ifstream err(errFile, std::ios::binary);
  outcome.err.assign(std::istreambuf_iterator<char>(err), {});
  std::filesystem::remove(errFile);
  return outcome;
}

}  // namespace testsupport
