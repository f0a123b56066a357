#pragma once
// Tests that play the game's own levels read the shipped data folder with a fresh start: no sound device, a store
// in memory, no cached templates and tables (the tables hold objects of the world they were read in), and no kura
// carried over from a level before. LeaveShippedData puts the previous folder back.
#include <filesystem>

#include "engine/audio/Audio.hpp"
#include "engine/core/DataFolder.hpp"
#include "engine/scene/Resources.hpp"
#include "engine/store/PlayerPrefs.hpp"
#include "game/core/ResourceManager.hpp"
#include "game/core/Vantor.hpp"

namespace testsupport {

/// Switches to the shipped data folder; answers the folder it replaced.
inline std::filesystem::path UseShippedData() {
  engine::Audio::UseNullBackend();
  engine::PlayerPrefs::UseMemoryBackend();
  std::filesystem::path previous = engine::DataFolder::Root();
  engine::DataFolder::SetRoot(VANTOR_DATA_DIR);
  engine::Resources::Clear();
  Vantor::Vantor::ResetDB();
  Vantor::ResourceManager::lastLevelValueList.clear();
  return previous;
}

/// Forgets what was read from the shipped folder and goes back to `previous`.
inline void LeaveShippedData(const std::filesystem::path& previous) {
  engine::Resources::Clear();
  Vantor::Vantor::ResetDB();
  engine::DataFolder::SetRoot(previous);
}

}  // namespace testsupport
