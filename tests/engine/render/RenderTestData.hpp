#pragma once
// A throw-away data folder with generated test images, and pixel reading from saved PNGs.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <fmt/format.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/DataFolder.hpp"
#include "engine/core/Math.hpp"
#include "engine/render/Images.hpp"
#include "support/ProcessTag.hpp"

namespace rendertest {

/// A fresh data folder under the temp directory, made current for the test and removed after it.
class TempData {
 public:
  TempData() {
    root_ = std::filesystem::temp_directory_path() /
            ("vantor_render_" + testsupport::ProcessTag() + "_" + std::to_string(counter_++));
    std::filesystem::create_directories(root_ / "art");
    engine::DataFolder::SetRoot(root_);
    engine::Images::Clear();
  }
  ~TempData() {
    engine::Images::Clear();
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  const std::filesystem::path& root() const { return root_; }

  /// Writes art/<name>.png of w x h pixels: the left half `left`, the right half `right`. Answers the data path.
  std::string TwoColourImage(const std::string& name, int w, int h, SDL_Color left, SDL_Color right) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Rect l{0, 0, w / 2, h}, r{w / 2, 0, w - w / 2, h};
    SDL_FillRect(s, &l, SDL_MapRGBA(s->format, left.r, left.g, left.b, left.a));
    SDL_FillRect(s, &r, SDL_MapRGBA(s->format, right.r, right.g, right.b, right.a));
    std::string rel = "art/" + name + ".png";
    EXPECT_EQ(IMG_SavePNG(s, (root_ / rel).string().c_str()), 0);
    SDL_FreeSurface(s);
    return rel;
  }
  std::string SolidImage(const std::string& name, int w, int h, SDL_Color c) { return TwoColourImage(name, w, h, c, c); }

 private:
  std::filesystem::path root_;
  static inline int counter_ = 0;
};

/// A decoded PNG; pixels addressed in screen coordinates (origin bottom-left).
class Picture {
 public:
  explicit Picture(const std::filesystem::path& file) {
    SDL_Surface* raw = IMG_Load(file.string().c_str());
    if (raw) {
      surface_ = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_FreeSurface(raw);
    }
  }
  ~Picture() {
    if (surface_) SDL_FreeSurface(surface_);
  }
  Picture(const Picture&) = delete;
  bool ok() const { return surface_ != nullptr; }
  int width() const { return surface_ ? surface_->w : 0; }
  int height() const { return surface_ ? surface_->h : 0; }
  SDL_Color At(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return {0, 0, 0, 0};
    const auto* row = static_cast<const Uint8*>(surface_->pixels) + (surface_->h - 1 - y) * surface_->pitch;
    const Uint8* p = row + x * 4;
    return {p[0], p[1], p[2], p[3]};
  }

 private:
  SDL_Surface* surface_ = nullptr;
};

inline bool Near(SDL_Color a, SDL_Color b, int tolerance = 8) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

/// Near with the default tolerance (for EXPECT_PRED2).
inline bool Same(SDL_Color a, SDL_Color b) { return Near(a, b); }

// fmt rather than chained operator+: GCC 12 at -O3 warns falsely (-Wrestrict) inside operator+ on temporaries.
inline std::string Describe(SDL_Color c) { return fmt::format("({}, {}, {}, {})", c.r, c.g, c.b, c.a); }

inline constexpr SDL_Color kRed{255, 0, 0, 255};
inline constexpr SDL_Color kGreen{0, 255, 0, 255};
inline constexpr SDL_Color kBlue{0, 0, 255, 255};
inline constexpr SDL_Color kMagenta{255, 0, 255, 255};

}  // namespace rendertest
