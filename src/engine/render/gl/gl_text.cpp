/*
 * Measures and draws text with SDL_ttf. Fonts are opened on first use for a pixel size and weight,
 * and each piece of text becomes a white texture kept in a cache. The metrics fall back to
 * estimates when no font can be used, so layout goes on working while piece() returns nothing. The
 * frame counter that end_frame advances decides when cached pieces are dropped.
 */
#include "engine/render/gl/gl_text.h"

#include <SDL_ttf.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/log/log.h"

namespace engine {
namespace {

constexpr std::int64_t kKeepPieceFrames = 120;
constexpr int kMaxPixelSize = 512;
constexpr float kProbeSize = 16.0f;

int pixel_size(const TextStyle& style) {
  // Written as a negation so that NaN also ends here. Other sizes are rounded and clamped: 15.5
  // gives 16, 0.4 gives 1 and 900 gives 512.
  if (!(style.size > 0.0f)) return 1;
  return std::clamp(static_cast<int>(std::lround(style.size)), 1, kMaxPixelSize);
}

// The text comes last, so a '|' inside it cannot make two keys alike; bold "Hi" at 24 is
// "24|1|Hi". Colour is left out because pieces are white and tinted when drawn.
std::string piece_key(std::string_view text, const TextStyle& style) {
  return fmt::format("{}|{}|{}", pixel_size(style), style.bold ? 1 : 0, text);
}

}  // namespace

void GlText::FontCloser::operator()(_TTF_Font* font) const { TTF_CloseFont(font); }

GlText::GlText(const std::optional<std::filesystem::path>& font_file) {
  if (!font_file) {
    Log::error(
        "no font with Chinese glyphs found (looked for /usr/share/fonts/truetype/wqy/wqy-microhei.ttc and "
        "any "
        ".ttc/.ttf under /usr/share/fonts); install the Debian package fonts-wqy-microhei. Text is not "
        "drawn.");
    return;
  }
  if (TTF_Init() != 0) {
    Log::error(fmt::format("SDL_ttf cannot start: {}; text is not drawn", TTF_GetError()));
    return;
  }
  ttf_started_ = true;
  file_ = *font_file;
  // Opening one size up front shows whether the file is usable at all.
  available_ = font({kProbeSize}) != nullptr;
  if (available_) Log::message(fmt::format("text font: {}", file_.string()));
}

GlText::~GlText() {
  pieces_.clear();
  // Fonts must be closed before TTF_Quit; left to the member destructors, they would be closed
  // after it.
  fonts_.clear();
  if (ttf_started_) TTF_Quit();
}

_TTF_Font* GlText::font(const TextStyle& style) const {
  const std::pair key(pixel_size(style), style.bold);
  if (auto known = fonts_.find(key); known != fonts_.end()) return known->second.get();
  FontHandle opened(TTF_OpenFontIndex(file_.c_str(), key.first, 0));
  if (!opened) {
    Log::error(
        fmt::format("font '{}' cannot be opened at size {}: {}", file_.string(), key.first, TTF_GetError()));
  } else if (key.second) {
    TTF_SetFontStyle(opened.get(), TTF_STYLE_BOLD);
  }
  // A failed open is stored as null, so each size and weight is tried and logged only once.
  return fonts_.emplace(key, std::move(opened)).first->second.get();
}

float GlText::width(std::string_view text, const TextStyle& style) const {
  _TTF_Font* f = available_ ? font(style) : nullptr;
  int w = 0;
  int h = 0;
  // The copy gives SDL_ttf the closing zero that a string_view may lack.
  if (!f || TTF_SizeUTF8(f, std::string(text).c_str(), &w, &h) != 0) return estimate_.width(text, style);
  return static_cast<float>(w);
}

float GlText::line_height(const TextStyle& style) const {
  _TTF_Font* f = available_ ? font(style) : nullptr;
  return f ? static_cast<float>(TTF_FontLineSkip(f)) : estimate_.line_height(style);
}

float GlText::ascent(const TextStyle& style) const {
  _TTF_Font* f = available_ ? font(style) : nullptr;
  return f ? static_cast<float>(TTF_FontAscent(f)) : estimate_.ascent(style);
}

// The returned pointer stays good while other pieces are added, since map entries do not move, but
// end_frame may drop the piece once it goes unused.
const GlPicture* GlText::piece(std::string_view text, const TextStyle& style) {
  if (!available_ || text.empty()) return nullptr;
  const std::string key = piece_key(text, style);
  if (auto known = pieces_.find(key); known != pieces_.end()) {
    known->second.last_used = frame_;
    return &known->second.picture;
  }
  _TTF_Font* f = font(style);
  if (!f) return nullptr;
  SDL_Surface* surface = TTF_RenderUTF8_Blended(f, std::string(text).c_str(), SDL_Color{255, 255, 255, 255});
  if (!surface) {
    Log::error(fmt::format("text '{}' cannot be drawn: {}", text, TTF_GetError()));
    return nullptr;
  }
  std::optional<GlPicture> picture = upload_surface(surface, false);
  SDL_FreeSurface(surface);
  if (!picture) return nullptr;
  return &pieces_.emplace(key, CachedPiece{std::move(*picture), frame_}).first->second.picture;
}

void GlText::end_frame() {
  // A piece last used in frame 10 survives until the counter reaches 131, when 131 - 10 = 121
  // exceeds 120.
  ++frame_;
  std::erase_if(pieces_,
                [this](const auto& entry) { return frame_ - entry.second.last_used > kKeepPieceFrames; });
}

}  // namespace engine
