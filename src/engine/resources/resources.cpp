/*
 * Maps an extensionless resource path to a real file by trying it in an ordered list of folders.
 * The constructor fixes that list once, keeping the folders that exist at that moment. Each lookup
 * then refuses paths that could lead out of those folders, gathers the matching files in priority
 * order and uses the earliest suitable one. No result is cached, so a file added to a searched
 * folder is found by the next lookup.
 */
#include "engine/resources/resources.h"

#include <fmt/format.h>
#include <fmt/std.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <span>

#include "engine/log/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr std::array<const char*, 3> kTextExtensions = {".json", ".txt", ".csv"};
constexpr std::array<const char*, 2> kPictureExtensions = {".png", ".jpg"};

// Only a relative path with no ".." part stays inside the folder it is joined to.
bool stays_inside(std::string_view path) {
  // An empty path would otherwise match a file named just ".json", and an embedded NUL would cut
  // the name short at the system call, losing the extension.
  if (path.empty() || path.front() == '/' || path.find('\0') != std::string_view::npos) return false;
  const fs::path parts(path);
  // Whole path parts are compared, so "a/../b" is refused while "a..b" passes.
  return std::none_of(parts.begin(), parts.end(), [](const fs::path& part) { return part == ".."; });
}

bool refused(std::string_view path) {
  if (stays_inside(path)) return false;
  Log::error(fmt::format(
      "resources: refused path '{}': it must be relative and stay inside the resource folders", path));
  return true;
}

bool is_file(const fs::path& file) {
  // The error_code overload does not throw; a failed query simply counts as no file.
  std::error_code error;
  return fs::is_regular_file(file, error);
}

// Folder by folder, each extension in turn: an overlay's resource of any extension wins.
std::vector<fs::path> existing_files(const std::vector<fs::path>& folders, std::string_view path,
                                     std::span<const char* const> extensions) {
  std::vector<fs::path> files;
  for (const fs::path& folder : folders) {
    for (const char* extension : extensions) {
      // The extension is appended, not replaced: "Configs/v1.2" becomes "Configs/v1.2.json".
      fs::path file = folder / fs::path(std::string(path) + extension);
      if (is_file(file)) files.push_back(std::move(file));
    }
  }
  return files;
}

std::optional<std::string> read_file(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // An empty file gives an empty string, which stays distinct from the nullopt of a file that
  // could not be opened.
  if (!in.is_open() || in.bad()) return std::nullopt;
  return text;
}

}  // namespace

Resources::Resources(const std::vector<fs::path>& overlays, const fs::path& built_in) {
  std::vector<fs::path> wanted = overlays;
  // Going last gives the built-in folder the lowest priority.
  wanted.push_back(built_in);
  for (fs::path& folder : wanted) {
    std::error_code error;
    if (fs::is_directory(folder, error)) {
      folders_.push_back(std::move(folder));
    } else {
      Log::error(fmt::format("resources: folder {} does not exist; it is not searched", folder));
    }
  }
}

fs::path Resources::default_built_in_folder() {
  std::error_code error;
  const fs::path executable = fs::read_symlink("/proc/self/exe", error);
  return built_in_folder_for(error ? fs::path() : executable);
}

fs::path Resources::built_in_folder_for(const fs::path& executable) {
  std::error_code error;
  // Without the empty check, an empty path would test "resources" relative to the working
  // directory.
  if (!executable.empty() && fs::is_directory(executable.parent_path() / "resources", error)) {
    return executable.parent_path() / "resources";
  }
  return ZUBROLO_BUILT_IN_RESOURCES;
}

std::optional<std::string> Resources::load_text(std::string_view path) const {
  if (refused(path)) return std::nullopt;
  for (const fs::path& file : existing_files(folders_, path, kTextExtensions)) {
    // An unreadable overlay file does not end the search; the next candidate, perhaps the built-in
    // one, is tried.
    if (auto text = read_file(file)) return text;
    Log::error(fmt::format("resources: cannot read {}; looking further", file));
  }
  return std::nullopt;
}

std::optional<fs::path> Resources::find_picture(std::string_view path) const {
  if (refused(path)) return std::nullopt;
  std::vector<fs::path> files = existing_files(folders_, path, kPictureExtensions);
  if (files.empty()) return std::nullopt;
  return std::move(files.front());
}

bool Resources::exists(std::string_view path) const {
  if (refused(path)) return false;
  return !existing_files(folders_, path, kTextExtensions).empty() ||
         !existing_files(folders_, path, kPictureExtensions).empty();
}

}  // namespace engine
