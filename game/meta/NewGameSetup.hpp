#pragma once
// Seeds the store for a new player on the first run: unlocked and revealed levels, volumes, Pounamu and starting
// backpack items. Placed in the first scene. While it exists, the P key unlocks every level.
#include <string_view>

#include "engine/core/Component.hpp"
#include "engine/core/Fields.hpp"

class NewGameSetup : public engine::Component {
  ENGINE_COMPONENT(NewGameSetup)
  /// Development switch: erase the whole store every time the setup object is created.
  bool _cleanTest = false;
  /// Levels, from Level01, that start with one star.
  int _unlockLevels = 0;
  /// How many of those start revealed.
  int _revealLevels = 0;
  int _startingPounamu = 350;
  int _backpackLife = 0;
  int _backpackKura = 0;
  int _backpackWahine = 0;
  int _backpackAssassin = 0;
  int _backpackTehoikia = 0;
  int _backpackGiant = 0;

  /// The first-run setup.
  void Awake() override;
  /// The unlock-all key.
  void Update() override;
  void Reflect(engine::Fields& f) override;

  /// Music 1.0, sound effects 0.75.
  void SetVolume();
  /// Adds _startingPounamu Pounamu.
  void GiveMoney();
  /// One star (at least) and revealed for all fifteen levels.
  void UnlockLevels();
  /// The starting backpack items, in order.
  void AddItems();
  /// Adds `count` items one at a time; nothing for count <= 0.
  void AddItem(int count, std::string_view itemID);
};
