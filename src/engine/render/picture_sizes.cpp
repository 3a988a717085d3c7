/*
 * Answers size queries from a cache; on a miss it resolves the path, decodes the whole picture
 * with SDL_image and keeps only the dimensions.
 */
#include "engine/render/picture_sizes.h"

#include <SDL_image.h>
#include <fmt/format.h>

#include "engine/log/log.h"

namespace engine {
namespace {

std::optional<glm::ivec2> read_size(const PictureResolver& resolver, std::string_view picture) {
  const std::optional<std::filesystem::path> file = resolve_picture(resolver, picture);
  if (!file) {
    Log::error(fmt::format("picture '{}' not found", picture));
    return std::nullopt;
  }
  SDL_Surface* surface = IMG_Load(file->c_str());
  if (!surface) {
    Log::error(fmt::format("picture '{}' ({}) cannot be read: {}", picture, file->string(), IMG_GetError()));
    return std::nullopt;
  }
  const glm::ivec2 size(surface->w, surface->h);
  SDL_FreeSurface(surface);
  return size;
}

}  // namespace

std::optional<glm::ivec2> PictureSizes::size(std::string_view picture) const {
  if (auto known = known_.find(picture); known != known_.end()) return known->second;
  const std::optional<glm::ivec2> size = read_size(resolver_, picture);
  // Failures are stored too, as an empty optional, so a missing picture costs one lookup and one
  // log line, and a file added later stays unseen.
  known_.emplace(std::string(picture), size);
  return size;
}

}  // namespace engine
