/*
 * Finds and opens font files on demand, and breaks text into measured lines. A request for a font
 * goes from the cache of open ones to Open, which searches the folders once per weight and
 * remembers the file, or the failure. LayOut uses that font for every width, and falls back to
 * estimates when it is null, so callers get a layout either way. All of it shares one instance,
 * whose fonts stay open until CloseAll.
 */
#include "engine/render/TextCache.hpp"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <system_error>

#include "engine/core/DataFolder.hpp"
#include "engine/core/Log.hpp"

namespace engine {
namespace {
constexpr const char* kFontFiles[2] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"};

std::string Joined(const std::vector<std::filesystem::path>& folders) {
  std::string text;
  for (const auto& folder : folders) text += (text.empty() ? "" : ", ") + folder.string();
  return text.empty() ? "(no folders)" : text;
}

// Number of UTF-8 code points (for the estimate used when no font can be opened).
int CodePoints(std::string_view s) {
  int n = 0;
  // Continuation bytes have the form 10xxxxxx and are skipped, so a two-byte letter such as C3 A9
  // counts once.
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
  // Once SDL_ttf has shut down its fonts can no longer be closed, so the handles are then just
  // forgotten. Null entries stand for sizes that could not be opened.
  if (TTF_WasInit())
    for (auto& [key, font] : fonts_)
      if (font) TTF_CloseFont(font);
  fonts_.clear();
}

std::filesystem::path TextCache::FindFontFile(std::string_view fileName,
                                             const std::vector<std::filesystem::path>& folders) {
  namespace fs = std::filesystem;
  for (const fs::path& folder : folders) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) continue;
    if (fs::is_regular_file(folder / fileName, ec)) return folder / fileName;
    // Distributions file DejaVu under different subfolders (truetype/dejavu, dejavu, TTF): look two levels down.
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
      // Entries directly in the folder have depth 0, so folder/a/b/file is still seen at depth 2,
      // but no directory at that depth is entered.
      if (it.depth() >= 2) it.disable_recursion_pending();
      if (it->path().filename() == fileName && it->is_regular_file(ec)) return it->path();
    }
  }
  return {};
}

std::vector<std::filesystem::path> TextCache::DefaultFontFolders() {
  std::vector<std::filesystem::path> folders{DataFolder::Root() / "fonts", "/usr/share/fonts/truetype/dejavu",
                                             "/usr/share/fonts", "/usr/local/share/fonts"};
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) folders.push_back(std::filesystem::path(data) / "fonts");
  if (const char* home = std::getenv("HOME"); home && *home) {
    folders.push_back(std::filesystem::path(home) / ".local/share/fonts");
    folders.push_back(std::filesystem::path(home) / ".fonts");
  }
  folders.push_back("/Library/Fonts");
  return folders;
}

void TextCache::SetFontFolders(std::vector<std::filesystem::path> folders) {
  // Also removes the cached nullptr entries; if they stayed, Font would keep answering them
  // without looking in the new folders. The found files and failure flags are cleared for the same
  // reason.
  CloseAll();
  folders_ = std::move(folders);
  found_[0].clear();
  found_[1].clear();
  failed_[0] = failed_[1] = false;
  syntheticBold_ = false;
}

TTF_Font* TextCache::Font(float fontSize, bool bold) {
  // Rounding first lets nearby sizes share one font: 12.4 and 12.0 both use 12, while 12.5 uses
  // 13. Sizes below 1 become 1.
  int px = std::max(1, static_cast<int>(std::lround(fontSize)));
  auto key = std::make_pair(px, bold);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  if (!TTF_WasInit() && TTF_Init() != 0) {
    if (!failed_[bold]) Log::Error("Text: SDL_ttf could not start: {}; text is not drawn", TTF_GetError());
    failed_[bold] = true;
    return nullptr;
  }
  TTF_Font* font = Open(px, bold);
  // A null result is stored too, so a failed size is answered from the map next time.
  fonts_[key] = font;
  return font;
}

TTF_Font* TextCache::Open(int px, bool bold) {
  size_t kind = bold ? 1 : 0;
  // A failure counts for the weight as a whole, so other sizes of it neither search nor log again.
  if (failed_[kind]) return nullptr;
  std::vector<std::filesystem::path> folders = folders_.empty() ? DefaultFontFolders() : folders_;
  if (found_[kind].empty()) {
    found_[kind] = FindFontFile(kFontFiles[kind], folders);
    // Without the bold face SDL_ttf emboldens the regular one.
    if (found_[kind].empty() && bold) {
      found_[kind] = FindFontFile(kFontFiles[0], folders);
      syntheticBold_ = !found_[kind].empty();
    }
  }
  if (found_[kind].empty()) {
    failed_[kind] = true;
    Log::Error("Text: the font {} is in none of {}; install the package fonts-dejavu-core (or copy the file into "
               "the data folder's fonts/). Text is not drawn.",
               kFontFiles[kind], Joined(folders));
    return nullptr;
  }
  TTF_Font* font = TTF_OpenFont(found_[kind].string().c_str(), px);
  if (!font) {
    failed_[kind] = true;
    Log::Error("Text: cannot open the font {}: {}. Text is not drawn.", found_[kind].string(), TTF_GetError());
    return nullptr;
  }
  // The style belongs to this handle alone. Regular text has its own under another key, even when
  // both come from the same file.
  if (bold && syntheticBold_) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
  return font;
}

float TextCache::LineWidth(TTF_Font* font, std::string_view text, float fontSize) {
  if (text.empty()) return 0;
  if (!font) return CodePoints(text) * fontSize * 0.6f;
  int w = 0, h = 0;
  // SDL_ttf needs a terminated string, which a string_view into a longer text does not give.
  std::string copy(text);
  if (TTF_SizeUTF8(font, copy.c_str(), &w, &h) != 0) return CodePoints(text) * fontSize * 0.6f;
  return static_cast<float>(w);
}

TextCache::Layout TextCache::LayOut(std::string_view utf8, float fontSize, bool bold, float maxWidth) {
  Layout layout;
  TTF_Font* font = Font(fontSize, bold);
  layout.lineHeight = font ? static_cast<float>(TTF_FontLineSkip(font)) : std::ceil(fontSize * 1.17f);
  size_t start = 0;
  // The <= lets empty text yield one empty line, and text ending in a newline yield a last empty
  // one, so both still have height.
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
        // A word goes onto an empty line unchecked, so one wider than maxWidth still gets placed
        // and the loop moves on. With no font, size 10 and maxWidth 32, a letter counts about 6:
        // "aa bb cc" (48) is too wide, "aa bb" (30) fits, and "cc" starts the next line.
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
  // Measured again from the finished lines, because wrapping changes the widths and an overlong
  // word can exceed maxWidth.
  for (const auto& line : layout.lines) widest = std::max(widest, LineWidth(font, line, fontSize));
  layout.size = {widest, layout.lineHeight * static_cast<float>(layout.lines.size())};
  return layout;
}

}  // namespace engine
