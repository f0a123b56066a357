/*
 * Records interface draws as commands in one shared list and draws nothing itself. Each draw or
 * clip call appends one command, Queue lets the reader walk them in call order, and Clear empties
 * the list for the next frame. Measuring goes straight to the text cache and queues nothing. The
 * list has no lock, so calls must not overlap between threads.
 */
#include "engine/render/Draw2D.hpp"

#include "engine/render/Draw2DQueue.hpp"
#include "engine/render/TextCache.hpp"

namespace engine::Draw2D {
namespace {
std::vector<Draw2DCommand>& Commands() {
  // Built on first use, so it is ready however early the first draw comes.
  static std::vector<Draw2DCommand> commands;
  return commands;
}
}  // namespace

void DrawRect(const Rect& rect, const Color& color) {
  Draw2DCommand c;
  c.kind = Draw2DCommand::Kind::Rect;
  c.rect = rect;
  c.color = color;
  Commands().push_back(std::move(c));
}

void DrawImage(const Rect& rect, std::string_view spritePath, const Color& tint, const ImageOptions& options) {
  Draw2DCommand c;
  c.kind = Draw2DCommand::Kind::Image;
  c.rect = rect;
  c.color = tint;
  // Copied, because the command outlives the caller's view.
  c.text = std::string(spritePath);
  c.image = options;
  Commands().push_back(std::move(c));
}

void DrawText(const Rect& rect, std::string_view utf8, float fontSize, const Color& color, const TextOptions& options) {
  Draw2DCommand c;
  c.kind = Draw2DCommand::Kind::Text;
  c.rect = rect;
  c.color = color;
  c.text = std::string(utf8);
  c.fontSize = fontSize;
  c.textOptions = options;
  Commands().push_back(std::move(c));
}

Vec2 MeasureText(std::string_view utf8, float fontSize, bool bold) {
  // A width of 0 asks for no wrapping.
  return TextCache::Instance().Measure(utf8, fontSize, bold, 0);
}

Vec2 MeasureText(std::string_view utf8, float fontSize, float maxWidth, bool bold) {
  return TextCache::Instance().Measure(utf8, fontSize, bold, maxWidth);
}

// Clips share the list with the draws, so position alone decides which draws they cover; keep
// pushes and pops paired.
void PushClip(const Rect& rect) {
  Draw2DCommand c;
  c.kind = Draw2DCommand::Kind::PushClip;
  c.rect = rect;
  Commands().push_back(std::move(c));
}

void PopClip() {
  Draw2DCommand c;
  c.kind = Draw2DCommand::Kind::PopClip;
  Commands().push_back(std::move(c));
}

int pendingCount() { return static_cast<int>(Commands().size()); }
void Clear() { Commands().clear(); }
// This is the live list: a further draw call may move its elements, so don't queue while walking
// it.
const std::vector<Draw2DCommand>& Queue() { return Commands(); }

}  // namespace engine::Draw2D
