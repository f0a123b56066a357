#pragma once
// Fonts (DejaVu Sans, regular and bold) opened once per pixel size, and the line layout shared by measuring and
// drawing so that both always agree. Not for game code.
#include <SDL2/SDL_ttf.h>

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.hpp"

namespace engine {

class TextCache {
 public:
  static TextCache& Instance();
  ~TextCache();

  struct Layout {
    std::vector<std::string> lines;
    float lineHeight = 0;  // pixels from one baseline to the next
    Vec2 size{0, 0};       // widest line x number of lines
  };
  /// Splits at newlines and, when maxWidth > 0, at spaces so that each line fits (a single long word overflows).
  Layout LayOut(std::string_view utf8, float fontSize, bool bold, float maxWidth);
  Vec2 Measure(std::string_view utf8, float fontSize, bool bold, float maxWidth) { return LayOut(utf8, fontSize, bold, maxWidth).size; }
  /// The font at that pixel size, or nullptr (logged once) when the font file cannot be opened.
  TTF_Font* Font(float fontSize, bool bold);
  /// Closes every font (before TTF_Quit).
  void CloseAll();

 private:
  TextCache() = default;
  float LineWidth(TTF_Font* font, std::string_view text, float fontSize);

  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
  bool failed_[2] = {false, false};
  bool initialised_ = false;
};

}  // namespace engine
