#pragma once
// A scene load that completes over later frames (SceneManager::LoadSceneAsync).
#include <string>
#include <vector>

#include "engine/scene/DataError.hpp"

namespace engine {

class AsyncLoad {
 public:
  explicit AsyncLoad(std::string sceneName) : sceneName_(std::move(sceneName)) {}

  /// 0 when asked for, rising as the file is read and its objects are built; 1 once the scene is active (or failed).
  float progress() const { return progress_; }
  /// True once the new scene is active, or once the load has failed.
  bool isDone() const { return done_; }
  /// True if the load failed (missing or bad file); the old scene then stays.
  bool failed() const { return failed_; }
  const std::string& sceneName() const { return sceneName_; }
  /// The problems that made the load fail.
  const std::vector<DataError>& errors() const { return errors_; }

 private:
  friend class SceneService;
  std::string sceneName_;
  float progress_ = 0;
  bool done_ = false;
  bool failed_ = false;
  std::vector<DataError> errors_;
};

}  // namespace engine
