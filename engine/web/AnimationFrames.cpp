#include "engine/web/AnimationFrames.hpp"

#include <emscripten/html5.h>

#include <memory>
#include <utility>

namespace engine::AnimationFrames {
namespace {

struct Loop {
  std::function<bool(float)> frame;
  double lastMilliseconds = -1;
};

EM_BOOL OnAnimationFrame(double milliseconds, void* data) {
  auto* loop = static_cast<Loop*>(data);
  // The long gap after a hidden tab comes back is the world's to cut short (Clock::maximumDeltaTime), as on the
  // desktop after a stall.
  const double seconds = loop->lastMilliseconds < 0 ? 0 : (milliseconds - loop->lastMilliseconds) / 1000.0;
  loop->lastMilliseconds = milliseconds;
  if (loop->frame(static_cast<float>(seconds))) return EM_TRUE;
  delete loop;  // the browser calls no more, and nothing else holds the loop
  return EM_FALSE;
}

}  // namespace

void Run(std::function<bool(float seconds)> frame) {
  auto loop = std::make_unique<Loop>();
  loop->frame = std::move(frame);
  emscripten_request_animation_frame_loop(&OnAnimationFrame, loop.release());
}

}  // namespace engine::AnimationFrames
