#pragma once
// GL textures of pictures, loaded on first use through the picture resolver and kept for the
// renderer's life, plus the plain white texture that untextured drawing samples.

#include <glm/glm.hpp>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/gl/gl_objects.h"
#include "engine/render/picture_resolver.h"

struct SDL_Surface;

namespace engine {

struct GlPicture {
  GlTexture texture;
  glm::ivec2 size{0};
};

/// A texture holding `surface` (any pixel format), top row at v = 0; nothing when SDL cannot convert it.
[[nodiscard]] std::optional<GlPicture> upload_surface(SDL_Surface* surface, bool mipmaps);

class GlTextures {
 public:
  explicit GlTextures(PictureResolver resolver);

  /// The texture of `picture`; nullptr (logged once) when it cannot be found or read.
  [[nodiscard]] const GlPicture* picture(std::string_view picture);
  [[nodiscard]] const GlPicture& white() const noexcept { return white_; }

 private:
  PictureResolver resolver_;
  GlPicture white_;
  std::map<std::string, std::optional<GlPicture>, std::less<>> pictures_;
};

}  // namespace engine
