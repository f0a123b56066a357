// The main of the game's test executables: the engine's and the game's component types are registered before any
// test runs.
#include <gtest/gtest.h>

#include "engine/RegisterEngineTypes.hpp"
#include "game/RegisterGameTypes.hpp"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  engine::RegisterEngineTypes();
  Vantor::RegisterGameTypes();
  return RUN_ALL_TESTS();
}
