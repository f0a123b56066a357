#pragma once
// A part for the names of temporary files and folders that no other running test program shares. The process id
// alone is not enough: every WebAssembly program has the same one, so the tag adds a random number drawn once.
#include <unistd.h>

#include <random>
#include <string>

namespace testsupport {

inline const std::string& ProcessTag() {
  static const std::string tag = std::to_string(::getpid()) + "-" + std::to_string(std::random_device{}());
  return tag;
}

}  // namespace testsupport
