#pragma once
// Checks a whole data folder the way the game would load it (`vantor validate`): every scene under scenes/, every
// template (a JSON object with "components" or "children") and, for every other JSON file (tables, texts, sound
// descriptors, read by their own modules), that it is well-formed JSON without repeated keys.
#include <string>
#include <vector>

#include "engine/scene/DataError.hpp"

namespace engine {

struct ValidationReport {
  int scenes = 0;
  int templates = 0;
  int otherFiles = 0;
  std::vector<DataError> errors;  // every problem found, files in path order
};

namespace DataValidator {
/// Checks the folder DataFolder::Root() points at. Clears the template cache first and leaves what it loaded in it.
ValidationReport Run();
}  // namespace DataValidator

}  // namespace engine
