#include "game/meta/LevelInfo.hpp"

std::string LevelInfo::GetLevelNameByIndex(int index) {
  // Index -1 gives "Level00", as the rule implies; no level uses it.
  return "Level" + std::string(index <= 8 ? "0" : "") + std::to_string(index + 1);
}
