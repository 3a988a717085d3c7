/*
 * Answers from the resolver alone when one is set, without falling back to the disk.
 */
#include "engine/render/picture_resolver.h"

namespace engine {

std::optional<std::filesystem::path> resolve_picture(const PictureResolver& resolver,
                                                     std::string_view picture) {
  if (picture.empty()) return std::nullopt;
  if (resolver) return resolver(picture);
  // With an error code the check returns false instead of throwing.
  std::error_code error;
  const std::filesystem::path file(picture);
  if (std::filesystem::is_regular_file(file, error)) return file;
  return std::nullopt;
}

}  // namespace engine
