/*
 * Turns data-relative paths into files below one process-wide root and reads them whole. ReadText
 * passes its path through Resolve first, so the path rules apply before the file is opened. Both
 * report failure as nullopt, with a text in `error` when the caller gave one.
 */
#include "engine/core/DataFolder.hpp"

#include <fstream>
#include <sstream>

namespace engine::DataFolder {
namespace {
// A function-local static is built on first use, so the root is ready even during static
// initialisation.
std::filesystem::path& RootStorage() {
  static std::filesystem::path root = "data";
  return root;
}
void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}
}  // namespace

void SetRoot(const std::filesystem::path& root) { RootStorage() = root; }
const std::filesystem::path& Root() { return RootStorage(); }

std::optional<std::filesystem::path> Resolve(std::string_view relative, std::string* error) {
  std::string text(relative);
  if (text.empty()) {
    SetError(error, "empty data path");
    return std::nullopt;
  }
  // A zero byte would end the name early in a system call; a backslash separates folders on
  // Windows but is an ordinary character elsewhere.
  if (text.find('\0') != std::string::npos || text.find('\\') != std::string::npos) {
    SetError(error, "data path \"" + text + "\" has a forbidden character");
    return std::nullopt;
  }
  std::filesystem::path path(text);
  // On Windows "/x" names no drive and so is not absolute; the test of the first character catches
  // it.
  if (path.is_absolute() || path.has_root_name() || text.front() == '/') {
    SetError(error, "data path \"" + text + "\" is absolute");
    return std::nullopt;
  }
  std::filesystem::path current = Root();
  for (const auto& part : path) {
    if (part == "..") {
      SetError(error, "data path \"" + text + "\" leaves the data folder");
      return std::nullopt;
    }
    if (part == "." || part.empty()) continue;
    current /= part;
    std::error_code ec;
    // Tested after each added part, so a link in the middle of the path is found too. A part that
    // does not exist is no link and passes; the root itself is not tested.
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(current, ec))) {
      SetError(error, "data path \"" + text + "\" passes through a link");
      return std::nullopt;
    }
  }
  return current;
}

std::optional<std::string> ReadText(std::string_view relative, std::string* error) {
  auto path = Resolve(relative, error);
  if (!path) return std::nullopt;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(*path, ec)) {
    SetError(error, path->string() + ": no such file");
    return std::nullopt;
  }
  std::uintmax_t size = std::filesystem::file_size(*path, ec);
  if (!ec && size > kMaxFileBytes) {
    SetError(error, path->string() + ": " + std::to_string(size) + " bytes, larger than the " +
                        std::to_string(kMaxFileBytes / (1024 * 1024)) + " MB a data file may have");
    return std::nullopt;
  }
  std::ifstream in(*path, std::ios::binary);
  if (!in) {
    SetError(error, path->string() + ": cannot be read");
    return std::nullopt;
  }
  // An empty file gives an empty text, not nullopt.
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

}  // namespace engine::DataFolder
