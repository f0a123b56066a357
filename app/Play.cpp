#include "app/Play.hpp"

#include <iostream>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"

namespace app {

int Play(const GlobalOptions& /*options*/, const PlayOptions& play) {
  engine::World world;
  int frames = play.frames >= 0 ? play.frames : 600;
  world.Run(frames);
  std::cout << "Ran " << frames << " frames headless (" << world.clock().gameTime << " s of game time).\n";
  return 0;
}

}  // namespace app
