#pragma once
// The fixed list of level keys ("Level01" to "Level15"), which are also the level scenes' names.
#include <array>
#include <string_view>

class PlayerPrefKeys {
 public:
  PlayerPrefKeys() = delete;
  /// The fifteen level keys in order; total stars are counted over this list.
  static constexpr std::array<std::string_view, 15> LevelKeys = {
      "Level01", "Level02", "Level03", "Level04", "Level05", "Level06", "Level07", "Level08",
      "Level09", "Level10", "Level11", "Level12", "Level13", "Level14", "Level15"};
};
