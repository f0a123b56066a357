#include "engine/core/Fields.hpp"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "engine/core/DataFolder.hpp"
#include "engine/core/FieldsJson.hpp"

namespace engine {

Fields& Fields::Asset(std::string_view name, std::string& path) {
  (*this)(name, path);
  if (mode_ != Mode::Load || IsReserved(name)) return *this;
  auto it = source_->find(std::string(name));
  if (it == source_->end() || !it->is_string() || path.empty()) return *this;
  CheckAssetPath(pointer_ + "/" + std::string(name), path);
  return *this;
}

Fields& Fields::Asset(std::string_view name, std::vector<std::string>& paths) {
  (*this)(name, paths);
  if (mode_ != Mode::Load || IsReserved(name)) return *this;
  auto it = source_->find(std::string(name));
  if (it == source_->end() || !it->is_array()) return *this;
  for (size_t i = 0; i < paths.size(); ++i)
    if (!paths[i].empty()) CheckAssetPath(pointer_ + "/" + std::string(name) + "/" + std::to_string(i), paths[i]);
  return *this;
}

void Fields::CheckAssetPath(const std::string& at, const std::string& path) {
  std::string problem;
  std::optional<std::filesystem::path> file = DataFolder::Resolve(path, &problem);
  std::error_code ec;
  if (!file) AddError(at, problem);
  else if (!std::filesystem::is_regular_file(*file, ec)) AddError(at, "no file \"" + path + "\" in the data folder");
}

Fields Fields::ForLoad(const nlohmann::json& source, std::string pointer, std::vector<FieldError>& errors,
                       RefResolver resolver) {
  Fields fields;
  fields.mode_ = Mode::Load;
  fields.source_ = &source;
  fields.pointer_ = std::move(pointer);
  fields.errors_ = &errors;
  fields.resolver_ = std::move(resolver);
  return fields;
}

Fields Fields::ForSave(nlohmann::json& target, RefWriter writer) {
  Fields fields;
  fields.mode_ = Mode::Save;
  fields.target_ = &target;
  fields.writer_ = std::move(writer);
  return fields;
}

Fields Fields::ForRemap(RefRemapper remapper) {
  Fields fields;
  fields.mode_ = Mode::RemapRefs;
  fields.remapper_ = std::move(remapper);
  return fields;
}

void Fields::ReportUnknownKeys() {
  if (mode_ != Mode::Load || !source_->is_object()) return;
  for (const auto& [key, unused] : source_->items()) {
    if (std::find(visited_.begin(), visited_.end(), key) == visited_.end())
      errors_->push_back({pointer_ + "/" + key, "unknown field \"" + key + "\""});
  }
}

std::string Fields::Describe(const std::exception& e) {
  // nlohmann prefixes its messages with "[json.exception.type_error.302] "; the rest says what was expected.
  std::string text = e.what();
  if (auto close = text.find("] "); text.rfind("[json.exception", 0) == 0 && close != std::string::npos)
    text = text.substr(close + 2);
  return text;
}

}  // namespace engine
