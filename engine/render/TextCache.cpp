#include "engine/render/TextCache.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.hpp"

namespace engine {
namespace {
constexpr const char* kRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Number of UTF-8 code points (for the estimate used when no font can be opened).
int CodePoints(std::string_view s) {
  int n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}
}  // namespace

TextCache& TextCache::Instance() {
  static TextCache cache;
  return cache;
}

TextCache::~TextCache() { CloseAll(); }

void TextCache::CloseAll() {
  if (TTF_WasInit())
    for (auto& [key, font] : fonts_)
      if (font) TTF_CloseFont(font);
  fonts_.clear();
}

TTF_Font* TextCache::Font(float fontSize, bool bold) {
  int px = std::max(1, static_cast<int>(std::lround(fontSize)));
  auto key = std::make_pair(px, bold);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  if (!TTF_WasInit() && TTF_Init() != 0) {
    if (!failed_[bold]) Log::Error("Text: SDL_ttf could not start: {}", TTF_GetError());
    failed_[bold] = true;
    return nullptr;
  }
  const char* path = bold ? kBold : kRegular;
  TTF_Font* font = TTF_OpenFont(path, px);
  if (!font && !failed_[bold]) Log::Error("Text: cannot open the font {}: {}", path, TTF_GetError());
  if (!font) failed_[bold] = true;
  fonts_[key] = font;
  return font;
}

float TextCache::LineWidth(TTF_Font* font, std::string_view text, float fontSize) {
  if (text.empty()) return 0;
  if (!font) return CodePoints(text) * fontSize * 0.6f;
  int w = 0, h = 0;
  std::string copy(text);
  if (TTF_SizeUTF8(font, copy.c_str(), &w, &h) != 0) return CodePoints(text) * fontSize * 0.6f;
  return static_cast<float>(w);
}

TextCache::Layout TextCache::LayOut(std::string_view utf8, float fontSize, bool bold, float maxWidth) {
  Layout layout;
  TTF_Font* font = Font(fontSize, bold);
  layout.lineHeight = font ? static_cast<float>(TTF_FontLineSkip(font)) : std::ceil(fontSize * 1.17f);
  size_t start = 0;
  while (start <= utf8.size()) {
    size_t end = utf8.find('\n', start);
    std::string_view paragraph = utf8.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (maxWidth <= 0 || LineWidth(font, paragraph, fontSize) <= maxWidth) {
      layout.lines.emplace_back(paragraph);
    } else {
      // Greedy word wrap: take words while the line still fits.
      std::string line;
      size_t i = 0;
      while (i < paragraph.size()) {
        size_t space = paragraph.find(' ', i);
        std::string_view word = paragraph.substr(i, space == std::string_view::npos ? std::string_view::npos : space - i);
        std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
        if (!line.empty() && LineWidth(font, candidate, fontSize) > maxWidth) {
          layout.lines.push_back(line);
          line = std::string(word);
        } else {
          line = std::move(candidate);
        }
        if (space == std::string_view::npos) break;
        i = space + 1;
      }
      layout.lines.push_back(line);
    }
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  float widest = 0;
  for (const auto& line : layout.lines) widest = std::max(widest, LineWidth(font, line, fontSize));
  layout.size = {widest, layout.lineHeight * static_cast<float>(layout.lines.size())};
  return layout;
}

}  // namespace engine
