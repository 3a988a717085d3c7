#pragma once
// Finding a font that has Chinese glyphs without fontconfig: the configured file, else the
// WenQuanYi Micro Hei of the Debian package fonts-wqy-microhei, else any .ttc or .ttf under the
// system font folder (CJK-looking names first).

#include <filesystem>
#include <optional>

namespace engine {

struct FontSearch {
  std::filesystem::path configured;  // the font path setting; empty when not set
  std::filesystem::path preferred = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
  std::filesystem::path search_root = "/usr/share/fonts";
};

/// The first font file the search finds; a configured file that is missing is logged and passed over.
[[nodiscard]] std::optional<std::filesystem::path> locate_font(const FontSearch& search = {});

}  // namespace engine
