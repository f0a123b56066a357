// The main of the game's test executables: the engine's and the game's component types are registered before any
// test runs. The levels' tutorial cards stay closed, as in every run with nobody at the screen (an open one stops
// game time); a test of the cards holds Hints::OffForRun(false) while it needs them.
#include <gtest/gtest.h>

#include "engine/RegisterEngineTypes.hpp"
#include "game/RegisterGameTypes.hpp"
#include "game/ui/Hints.hpp"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  engine::RegisterEngineTypes();
  Vantor::RegisterGameTypes();
  const Vantor::Hints::OffForRun noCards;
  return RUN_ALL_TESTS();
}
