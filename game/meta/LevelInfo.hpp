#pragma once
// Turns a level index (from 0) into its level key.
#include <string>

class LevelInfo {
 public:
  LevelInfo() = delete;
  /// "Level" + (index + 1), with a leading "0" when index <= 8: 0 -> "Level01", 9 -> "Level10", -1 -> "Level00".
  static std::string GetLevelNameByIndex(int index);
};
