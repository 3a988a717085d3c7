/*
 * Turns picture files and SDL surfaces into GL textures and caches them by picture name. A lookup
 * that misses the cache resolves the name to a file, decodes it, converts it to RGBA bytes and
 * uploads it with its smaller levels. The result is stored even when it is empty, so a failed
 * picture costs one attempt and one log line. These functions create and bind textures, the
 * constructor included, so a GL context must be current first, and they leave the texture they
 * made bound.
 */
#include "engine/render/gl/gl_textures.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/log/log.h"
#include "engine/render/gl/gl_mip_levels.h"

namespace engine {
namespace {

GlPicture make_white() {
  GlPicture white{make_gl_texture(), {1, 1}};
  constexpr std::array<std::uint8_t, 4> kWhite{255, 255, 255, 255};
  glBindTexture(GL_TEXTURE_2D, white.texture.id());
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, kWhite.data());
  // GL's default minifying filter reads mip levels, and with level 0 alone the texture would be
  // incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  return white;
}

std::optional<GlPicture> load(const PictureResolver& resolver, std::string_view picture) {
  const std::optional<std::filesystem::path> file = resolve_picture(resolver, picture);
  if (!file) {
    Log::error(fmt::format("picture '{}' not found; drawing its colour alone", picture));
    return std::nullopt;
  }
  SDL_Surface* surface = IMG_Load(file->c_str());
  if (!surface) {
    Log::error(fmt::format("picture '{}' ({}) cannot be read: {}", picture, file->string(), IMG_GetError()));
    return std::nullopt;
  }
  std::optional<GlPicture> loaded = upload_surface(surface, true);
  // The upload works on its own converted copy, so the decoded surface can go whether or not it
  // succeeded.
  SDL_FreeSurface(surface);
  if (!loaded) Log::error(fmt::format("picture '{}' cannot be converted: {}", picture, SDL_GetError()));
  return loaded;
}

// The smaller levels after level 0, down to 1x1.
void upload_mip_levels(const SDL_Surface& rgba) {
  RgbaImage level{{rgba.w, rgba.h}, {}};
  const auto row = static_cast<std::size_t>(rgba.w) * 4;
  for (int y = 0; y < rgba.h; ++y) {
    // SDL may pad rows, so the source advances by pitch while only w * 4 bytes are kept. The level
    // then holds tightly packed rows.
    const auto* from = static_cast<const std::uint8_t*>(rgba.pixels) + static_cast<std::ptrdiff_t>(y) * rgba.pitch;
    level.pixels.insert(level.pixels.end(), from, from + row);
  }
  // A 1x1 picture skips the loop, since level 0 is already the last one.
  for (GLint index = 1; level.size != glm::ivec2(1); ++index) {
    level = half_size(level);
    glTexImage2D(GL_TEXTURE_2D, index, GL_RGBA8, level.size.x, level.size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 level.pixels.data());
  }
}

}  // namespace

std::optional<GlPicture> upload_surface(SDL_Surface* surface, bool mipmaps) {
  // RGBA32 means the bytes R, G, B, A in memory order on either endianness, which is what GL_RGBA
  // with GL_UNSIGNED_BYTE reads.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) return std::nullopt;
  GlPicture picture{make_gl_texture(), {rgba->w, rgba->h}};
  glBindTexture(GL_TEXTURE_2D, picture.texture.id());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  // GL counts the row length in pixels: a pitch of 64 bytes gives 16, even if the picture is 15
  // wide.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
  // This is global GL state. The mip levels are packed without padding, so a leftover row length
  // would make GL read them with the wrong stride.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  if (mipmaps) upload_mip_levels(*rgba);
  SDL_FreeSurface(rgba);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return picture;
}

GlTextures::GlTextures(PictureResolver resolver) : resolver_(std::move(resolver)), white_(make_white()) {}

const GlPicture* GlTextures::picture(std::string_view picture) {
  auto known = pictures_.find(picture);
  if (known == pictures_.end())
    known = pictures_.emplace(std::string(picture), load(resolver_, picture)).first;
  return known->second ? &*known->second : nullptr;
}

}  // namespace engine
