#pragma once
// Sizes of picture files, read once each through the picture resolver (the headless renderer's
// answer to "how big is this picture").

#include <glm/glm.hpp>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/picture_resolver.h"

namespace engine {

class PictureSizes {
 public:
  explicit PictureSizes(PictureResolver resolver) : resolver_(std::move(resolver)) {}

  /// Pixel size of `picture`; nothing (logged once) when it cannot be found or read.
  [[nodiscard]] std::optional<glm::ivec2> size(std::string_view picture) const;

 private:
  PictureResolver resolver_;
  mutable std::map<std::string, std::optional<glm::ivec2>, std::less<>> known_;
};

}  // namespace engine
