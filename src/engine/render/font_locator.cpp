/*
 * Picks a font file by trying the configured path, then the preferred path, then a recursive
 * search of the font folder. The first two are accepted on being regular files, whatever their
 * extension; only the search filters by extension and ranks by file name. No font is opened here,
 * so the choice says nothing about the glyphs inside.
 */
#include "engine/render/font_locator.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log/log.h"

namespace engine {
namespace {

bool is_file(const std::filesystem::path& path) {
  std::error_code error;
  // The error_code overload makes a missing or unreadable path count as no file instead of
  // throwing.
  return !path.empty() && std::filesystem::is_regular_file(path, error);
}

std::string lower(std::string text) {
  // The lambda takes unsigned char because tolower is undefined for negative values, which plain
  // char can give for non-ASCII bytes.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

bool is_font_file(const std::filesystem::path& path) {
  const std::string extension = lower(path.extension().string());
  return extension == ".ttc" || extension == ".ttf";
}

// Lower ranks are tried first: names of fonts known to carry CJK glyphs, then collections, then the rest.
int rank(const std::filesystem::path& path) {
  // Hints match anywhere in the lower-cased file name, so "wqy-microhei.ttc" ranks 0, "Sans.ttc" 1
  // and "Sans.ttf" 2.
  constexpr std::array<std::string_view, 7> kCjkHints{"wqy",  "cjk", "droidsansfallback", "hei", "song",
                                                      "ming", "kai"};
  const std::string name = lower(path.filename().string());
  for (std::string_view hint : kCjkHints)
    if (name.find(hint) != std::string::npos) return 0;
  return lower(path.extension().string()) == ".ttc" ? 1 : 2;
}

std::optional<std::filesystem::path> search_folder(const std::filesystem::path& root) {
  std::vector<std::filesystem::path> found;
  std::error_code error;
  // A missing root or a failed step ends the walk quietly; fonts found up to then still count.
  for (auto it = std::filesystem::recursive_directory_iterator(
           root, std::filesystem::directory_options::skip_permission_denied, error);
       !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    if (is_font_file(it->path()) && is_file(it->path())) found.push_back(it->path());
  }
  if (found.empty()) return std::nullopt;
  // Directory order is unspecified, so equal ranks are settled by path to give the same font on
  // each run.
  std::sort(found.begin(), found.end(),
            [](const auto& a, const auto& b) { return std::pair(rank(a), a) < std::pair(rank(b), b); });
  return found.front();
}

}  // namespace

std::optional<std::filesystem::path> locate_font(const FontSearch& search) {
  if (!search.configured.empty()) {
    if (is_file(search.configured)) return search.configured;
    Log::error(fmt::format("font file '{}' from the settings does not exist; searching the system fonts",
                           search.configured.string()));
  }
  if (is_file(search.preferred)) return search.preferred;
  return search_folder(search.search_root);
}

}  // namespace engine
