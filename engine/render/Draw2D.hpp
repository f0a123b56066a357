#pragma once
// Screen-space drawing for the interface: a draw list the interface fills during the frame and the renderer draws
// after the world and the blur, in the order the calls were made. Screen space is pixels, origin bottom-left, y up.
// The list is cleared after each drawn frame; calls made with no renderer alive are simply dropped at frame end.
#include <string>
#include <string_view>

#include "engine/core/Math.hpp"

namespace engine {

/// An axis-aligned rectangle: x, y is the bottom-left corner.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  bool operator==(const Rect&) const = default;
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool Contains(const Vec2& p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
};

namespace Draw2D {

/// How an image is partly filled (health bars, cool-down dials).
enum class FillMethod { None, Horizontal, Vertical, Radial360 };
/// Where a horizontal/vertical fill starts: Left/Bottom = 0, Right/Top = 1. Radial fills start at the top (12 o'clock).
enum class FillOrigin { Left = 0, Bottom = 0, Right = 1, Top = 1 };

struct ImageOptions {
  FillMethod fillMethod = FillMethod::None;
  float fillAmount = 1;                  // 0..1, the part shown
  FillOrigin fillOrigin = FillOrigin::Left;
  bool clockwise = true;                 // radial fills
  bool preserveAspect = false;           // fit the image inside the rect, centred, keeping its proportions
  float rotation = 0;                    // degrees, counter-clockwise about the rect centre
};

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

struct TextOptions {
  HAlign hAlign = HAlign::Left;
  VAlign vAlign = VAlign::Top;
  bool wrap = true;        // break lines at spaces to fit the rect width
  bool bold = false;       // DejaVu Sans Bold
  float lineSpacing = 1;   // multiple of the font's line height
};

/// A filled rectangle (alpha blended).
void DrawRect(const Rect& rect, const Color& color);
/// An image (data-relative path such as "art/ui/button.svg") stretched over rect and tinted; a missing image draws
/// the magenta placeholder and logs one error per path.
void DrawImage(const Rect& rect, std::string_view spritePath, const Color& tint = Color::White(),
               const ImageOptions& options = {});
/// UTF-8 text in DejaVu Sans at fontSize pixels, laid out inside rect; text beyond the rect is not clipped.
void DrawText(const Rect& rect, std::string_view utf8, float fontSize, const Color& color,
              const TextOptions& options = {});
/// Width and height in pixels of the text on one line (no wrapping); newlines start new lines.
Vec2 MeasureText(std::string_view utf8, float fontSize, bool bold = false);
/// Width and height in pixels when wrapped to maxWidth.
Vec2 MeasureText(std::string_view utf8, float fontSize, float maxWidth, bool bold = false);
/// Restricts the following draws to rect until PopClip (scroll views); nests by intersection.
void PushClip(const Rect& rect);
void PopClip();
/// Number of draw calls queued this frame (tests).
int pendingCount();
/// Drops everything queued (tests; the renderer does this after each frame).
void Clear();

}  // namespace Draw2D
}  // namespace engine
