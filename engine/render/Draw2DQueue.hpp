#pragma once
// The queued interface draws, read by the renderer at the end of each frame (not for game code).
#include <string>
#include <vector>

#include "engine/render/Draw2D.hpp"

namespace engine {

struct Draw2DCommand {
  enum class Kind { Rect, Image, Text, PushClip, PopClip };
  Kind kind = Kind::Rect;
  Rect rect;
  Color color;
  std::string text;  // image path or UTF-8 text
  float fontSize = 0;
  Draw2D::ImageOptions image;
  Draw2D::TextOptions textOptions;
};

namespace Draw2D {
/// The commands queued since the last Clear, in call order.
const std::vector<Draw2DCommand>& Queue();
}  // namespace Draw2D

}  // namespace engine
