// The main of the sample components' tests: the engine's and the samples' component types are registered before any
// test runs.
#include <gtest/gtest.h>

#include "engine/RegisterEngineTypes.hpp"
#include "examples/RegisterExampleTypes.hpp"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  engine::RegisterEngineTypes();
  examples::RegisterExampleTypes();
  return RUN_ALL_TESTS();
}
