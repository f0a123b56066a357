#pragma once
// The open window's SDL handles, shared by the window and the renderer service (not for game code).
#include <functional>

#include "engine/render/SdlForward.hpp"

namespace engine {

struct WindowState {
  static WindowState& Get();
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  bool quitRequested = false;
  std::function<void()> onClose;  // drops textures made for the window's renderer before it goes
};

}  // namespace engine
