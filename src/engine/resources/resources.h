#pragma once
// Resources by path without extension ("Configs/AppConfig"), searched in overlay folders first and
// then in the built-in folder.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Resources {
 public:
  /// Searches `overlays` in the order given, then `built_in`. Folders that do not exist are
  /// dropped with a logged error.
  explicit Resources(const std::vector<std::filesystem::path>& overlays,
                     const std::filesystem::path& built_in = default_built_in_folder());

  /// The built-in folder of this executable: see built_in_folder_for.
  [[nodiscard]] static std::filesystem::path default_built_in_folder();
  /// "resources" beside `executable` when that folder exists (an installed copy), otherwise the
  /// source tree's resources folder.
  [[nodiscard]] static std::filesystem::path built_in_folder_for(const std::filesystem::path& executable);

  /// The text of the first "<path>.json", ".txt" or ".csv" found; nullopt when there is none.
  [[nodiscard]] std::optional<std::string> load_text(std::string_view path) const;
  /// The file of the first "<path>.png" or ".jpg" found; nullopt when there is none.
  [[nodiscard]] std::optional<std::filesystem::path> find_picture(std::string_view path) const;
  /// True when a text or a picture exists at `path`.
  [[nodiscard]] bool exists(std::string_view path) const;

  /// The folders searched, in order.
  [[nodiscard]] const std::vector<std::filesystem::path>& folders() const noexcept { return folders_; }

 private:
  std::vector<std::filesystem::path> folders_;
};

}  // namespace engine
