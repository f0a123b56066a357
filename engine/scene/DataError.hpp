#pragma once
// One problem found in a data file: which file, where in it (a JSON pointer) and what was expected there.
#include <string>

namespace engine {

struct DataError {
  std::string file;     // data-relative path, e.g. "scenes/Level01.json"
  std::string pointer;  // JSON pointer of the offending value ("" for the whole file)
  std::string message;  // what was expected or what is wrong
  /// "file: /pointer: message", the form every log line and `vantor validate` use.
  std::string ToString() const;
};

}  // namespace engine
