/*
 * Writes files through C stdio and keeps the first failure as text. OutputFile is used as Open,
 * Write, then Close, and only Close's result tells whether the buffered bytes were written out.
 */
#include "engine/core/FileWrite.hpp"

#include <cerrno>
#include <cstring>

namespace engine {

bool WriteWholeFile(const std::filesystem::path& path, std::string_view bytes, std::string& error) {
  OutputFile file;
  if (!file.Open(path)) {
    error = file.error();
    return false;
  }
  file.Write(bytes);
  if (!file.Close()) {
    error = file.error();
    return false;
  }
  return true;
}

// Releases the handle without reporting errors, so call Close to learn the outcome.
OutputFile::~OutputFile() {
  if (file_) std::fclose(file_);
}

bool OutputFile::Open(const std::filesystem::path& path) {
  if (file_) Close();
  error_.clear();
  file_ = std::fopen(path.c_str(), "wb");
  if (!file_) Fail();
  return file_ != nullptr;
}

void OutputFile::Write(std::string_view bytes) {
  // After one failure later writes do nothing, which keeps the first error.
  if (!file_ || !error_.empty() || bytes.empty()) return;
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) Fail();
}

bool OutputFile::Close() {
  if (!file_) return error_.empty();
  if (std::fflush(file_) != 0 && error_.empty()) Fail();
  // Runs even when the flush failed, so the handle is released either way.
  if (std::fclose(file_) != 0 && error_.empty()) Fail();
  file_ = nullptr;
  return error_.empty();
}

void OutputFile::Fail() {
  // Read before any other call can change errno.
  const int code = errno;
  error_ = code ? std::strerror(code) : "the write did not complete";
}

}  // namespace engine
