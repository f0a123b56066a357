#pragma once
// Writing whole files with every failure reported: a full disk or a closed pipe shows up at the flush or the
// close, after every write has seemingly succeeded, so both are checked.
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

/// Replaces `path` with `bytes`; false with `error` ("No space left on device") when any byte did not arrive.
bool WriteWholeFile(const std::filesystem::path& path, std::string_view bytes, std::string& error);

/// A file written piece by piece (a trace, a record). The first failure is kept; Close answers whether every
/// byte reached the file.
class OutputFile {
 public:
  OutputFile() = default;
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  /// Creates or truncates `path`; false with error() set when it cannot be opened.
  bool Open(const std::filesystem::path& path);
  bool isOpen() const { return file_ != nullptr; }
  /// Appends `bytes` (nothing once a write has failed).
  void Write(std::string_view bytes);
  /// Flushes and closes; false with error() set when any write, the flush or the close failed.
  bool Close();
  /// What went wrong first, in words; empty while all is well.
  const std::string& error() const { return error_; }

 private:
  void Fail();

  std::FILE* file_ = nullptr;
  std::string error_;
};

}  // namespace engine
