/*
 * Formats a data problem as one line, writing "(whole file)" for an empty pointer.
 */
#include "engine/scene/DataError.hpp"

namespace engine {

std::string DataError::ToString() const {
  return file + ": " + (pointer.empty() ? std::string("(whole file)") : pointer) + ": " + message;
}

}  // namespace engine
