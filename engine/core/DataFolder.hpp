#pragma once
// The data folder (scenes, templates, tables, art, sounds) and the one safe way to turn a data-relative path into a
// file: names and paths that come from data never reach outside the folder.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

namespace DataFolder {
/// Sets the folder every data path is relative to (`vantor --data DIR`). Process-wide.
void SetRoot(const std::filesystem::path& root);
const std::filesystem::path& Root();
/// The file for a data-relative path such as "DB_Vantor/TowerDB.json", or nothing (with `error` set) when the path
/// is empty, absolute, has a ".." part, passes through a symbolic link, or leaves the folder. Does not check that
/// the file exists.
std::optional<std::filesystem::path> Resolve(std::string_view relative, std::string* error = nullptr);
/// The largest data file read: a scene, template or table is a few hundred kilobytes, and parsing costs several
/// times a file's size in memory, so a bigger file is refused before it is read.
constexpr std::uintmax_t kMaxFileBytes = 16u * 1024 * 1024;
/// Reads a whole data file as text; nothing (with `error` naming the file and the problem) if it cannot be read or
/// is larger than kMaxFileBytes.
std::optional<std::string> ReadText(std::string_view relative, std::string* error = nullptr);
}  // namespace DataFolder

}  // namespace engine
