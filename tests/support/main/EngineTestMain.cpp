// The main of the engine's test executables: the engine's component types are registered before any test runs.
#include <gtest/gtest.h>

#include "engine/RegisterEngineTypes.hpp"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  engine::RegisterEngineTypes();
  return RUN_ALL_TESTS();
}
