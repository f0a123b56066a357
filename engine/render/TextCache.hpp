#pragma once
// Fonts (DejaVu Sans, regular and bold) opened once per pixel size, and the line layout shared by measuring and
// drawing so that both always agree. The font files are looked for in the data folder's fonts/ and then in the
// system's font folders (fonts-dejavu-core installs /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf). Without them
// one error says where it looked and what to install; text is then measured by an estimate and not drawn.
// Not for game code.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/render/SdlForward.hpp"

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

  /// The first of `folders` (searched one level of subfolders deep) holding a file named `fileName`; empty if none.
  static std::filesystem::path FindFontFile(std::string_view fileName, const std::vector<std::filesystem::path>& folders);
  /// Where fonts are looked for: the data folder's fonts/, then the usual system font folders.
  static std::vector<std::filesystem::path> DefaultFontFolders();
  /// Looks for the fonts in these folders from now on (empty: the default ones); closes the open fonts (tests).
  void SetFontFolders(std::vector<std::filesystem::path> folders);

 private:
  TextCache() = default;
  float LineWidth(TTF_Font* font, std::string_view text, float fontSize);
  TTF_Font* Open(int px, bool bold);

  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
  std::vector<std::filesystem::path> folders_;  // empty: DefaultFontFolders()
  std::filesystem::path found_[2];              // regular, bold: the files in use, once found
  bool failed_[2] = {false, false};             // reported once; no more tries
  bool syntheticBold_ = false;                  // bold drawn from the regular face
};

}  // namespace engine
