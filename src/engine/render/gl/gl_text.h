#pragma once
// Text for the GL renderer through SDL2_ttf: fonts opened per pixel size and weight from one font
// file (a CJK font, so Chinese draws), their metrics for the layout, and white textures of laid-out
// pieces of text, cached while they keep being drawn.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/render/estimated_font_metrics.h"
#include "engine/render/gl/gl_textures.h"
#include "engine/render/text_layout.h"

struct _TTF_Font;

namespace engine {

class GlText final : public FontMetrics {
 public:
  /// Opens `font_file` (face 0). Without a usable file, metrics are estimated and no text is drawn.
  explicit GlText(const std::optional<std::filesystem::path>& font_file);
  GlText(const GlText&) = delete;
  GlText& operator=(const GlText&) = delete;
  ~GlText() override;

  [[nodiscard]] bool available() const noexcept { return available_; }

  [[nodiscard]] float width(std::string_view text, const TextStyle& style) const override;
  [[nodiscard]] float line_height(const TextStyle& style) const override;
  [[nodiscard]] float ascent(const TextStyle& style) const override;

  /// A white picture of `text` in `style`'s size and weight (tint it with the style's colour);
  /// nullptr when nothing can be drawn.
  [[nodiscard]] const GlPicture* piece(std::string_view text, const TextStyle& style);
  /// Forgets pieces that have not been drawn for a while.
  void end_frame();

 private:
  struct FontCloser {
    void operator()(_TTF_Font* font) const;
  };
  using FontHandle = std::unique_ptr<_TTF_Font, FontCloser>;
  struct CachedPiece {
    GlPicture picture;
    std::int64_t last_used = 0;
  };

  [[nodiscard]] _TTF_Font* font(const TextStyle& style) const;

  std::filesystem::path file_;
  bool ttf_started_ = false;
  bool available_ = false;
  EstimatedFontMetrics estimate_;
  mutable std::map<std::pair<int, bool>, FontHandle> fonts_;
  std::map<std::string, CachedPiece, std::less<>> pieces_;
  std::int64_t frame_ = 0;
};

}  // namespace engine
