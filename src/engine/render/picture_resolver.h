#pragma once
// How renderers find picture files: a function from a resource path ("UI/Button") to a file. The
// resources module supplies it; without one a path is taken as a file name.

#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

namespace engine {

using PictureResolver = std::function<std::optional<std::filesystem::path>(std::string_view)>;

/// The file of `picture` by `resolver`, or the path itself as a file when there is no resolver.
[[nodiscard]] std::optional<std::filesystem::path> resolve_picture(const PictureResolver& resolver,
                                                                   std::string_view picture);

}  // namespace engine
