// Writes the input as a store file and opens it: whatever the bytes, the open must end with either the file's
// values loaded or the file kept aside and a fresh store, never a crash, a hang or a leak.
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/core/Log.hpp"
#include "engine/store/PlayerPrefs.hpp"

namespace {

constexpr std::string_view kScratchPrefix = "vantor-fuzz-store-";

// A folder of this process, in memory when the system offers it: every open and write syncs, which on a disk would
// slow the fuzzer to a crawl. libFuzzer may leave without running exit handlers, so folders of processes that are
// gone are cleared at start instead.
const std::filesystem::path& ScratchDir() {
  static const std::filesystem::path dir = [] {
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                           ? std::filesystem::path("/dev/shm")
                                           : std::filesystem::temp_directory_path();
    for (const auto& entry : std::filesystem::directory_iterator(base, ec)) {
      const std::string name = entry.path().filename().string();
      if (name.rfind(kScratchPrefix, 0) != 0) continue;
      const long pid = std::strtol(name.c_str() + kScratchPrefix.size(), nullptr, 10);
      if (pid > 0 && kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) std::filesystem::remove_all(entry.path(), ec);
    }
    std::filesystem::path mine = base / (std::string(kScratchPrefix) + std::to_string(getpid()));
    std::filesystem::create_directories(mine, ec);
    if (ec) abort();
    engine::Log::SetConsoleEnabled(false);  // every refused input logs an error
    return mine;
  }();
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace PlayerPrefs = engine::PlayerPrefs;
  const std::filesystem::path& dir = ScratchDir();
  const std::filesystem::path file = dir / std::string(PlayerPrefs::kFileName);
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  // A refused file must be explained, and the store that replaces it must start empty and be a file again.
  if (!PlayerPrefs::OpenFile(file)) {
    if (PlayerPrefs::LastOpenProblem().empty() || !PlayerPrefs::Keys().empty()) abort();
    if (PlayerPrefs::currentFile() != file) abort();
  }
  // Whatever was loaded is read, and the store (old or fresh) is written once.
  for (const std::string& key : PlayerPrefs::Keys()) {
    (void)PlayerPrefs::TypeOf(key);
    (void)PlayerPrefs::GetInt(key);
    (void)PlayerPrefs::GetFloat(key);
    (void)PlayerPrefs::GetString(key);
  }
  PlayerPrefs::SetInt("fuzz", 1);
  PlayerPrefs::UseMemoryBackend();
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) std::filesystem::remove_all(entry.path(), ec);
  return 0;
}
