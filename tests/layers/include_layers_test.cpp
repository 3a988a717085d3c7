// The include arrows between the source folders point one way: app -> game -> red packets and the
// wheel -> framework -> platform -> engine; and the GL backend and the window are reached only from
// the app, so that another backend would be only a new folder.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "support/paths.h"

namespace {

namespace fs = std::filesystem;

// What the files of each top folder of src/ may include, besides their own folder and libraries.
const std::map<std::string, std::set<std::string>> kMayInclude{
    {"engine", {}},
    {"platform", {"engine"}},
    {"framework", {"platform", "engine"}},
    {"redpacket", {"framework", "platform", "engine"}},
    {"phonewheel", {"framework", "platform", "engine"}},
    {"game", {"redpacket", "phonewheel", "framework", "platform", "engine"}},
    {"app", {"game", "redpacket", "phonewheel", "framework", "platform", "engine"}},
};

// Headers (by prefix below src/) that only the listed folders may include: the game and the
// renderer interface stay free of GL and of the window.
const std::map<std::string, std::vector<std::string>> kIncludedOnlyFrom{
    {"engine/render/gl/", {"engine/render/gl/", "platform/window/", "app/"}},
    {"platform/window/", {"platform/window/", "app/"}},
};

struct Include {
  std::string file;  // relative to src/
  std::string header;
};

std::vector<Include> includes_under(const fs::path& src) {
  static const std::regex kInclude(R"(^\s*#include\s+"([^"]+)\")");
  std::vector<Include> found;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(src)) {
    const std::string extension = entry.path().extension().string();
    if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
    std::ifstream in(entry.path());
    std::smatch match;
    for (std::string line; std::getline(in, line);)
      if (std::regex_search(line, match, kInclude))
        found.push_back({fs::relative(entry.path(), src).generic_string(), match[1]});
  }
  return found;
}

std::string top_folder(const std::string& path) { return path.substr(0, path.find('/')); }

bool starts_with(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

TEST(IncludeLayersTest, EveryFolderIncludesOnlyTheLayersBelowIt) {
  const std::vector<Include> includes = includes_under(test_support::source_dir() / "src");
  ASSERT_GT(includes.size(), 1000u);
  for (const Include& include : includes) {
    if (include.header.find('/') == std::string::npos) continue;  // a library's own header
    const std::string from = top_folder(include.file);
    const std::string to = top_folder(include.header);
    if (from == to || !kMayInclude.contains(to)) continue;
    ASSERT_TRUE(kMayInclude.contains(from)) << include.file << " is in a folder with no layer";
    EXPECT_TRUE(kMayInclude.at(from).contains(to)) << include.file << " includes " << include.header;
  }
}

TEST(IncludeLayersTest, OnlyTheWindowAndTheAppIncludeTheGlBackend) {
  for (const Include& include : includes_under(test_support::source_dir() / "src"))
    for (const auto& [prefix, folders] : kIncludedOnlyFrom) {
      if (!starts_with(include.header, prefix)) continue;
      const bool allowed = std::any_of(folders.begin(), folders.end(), [&](const std::string& folder) {
        return starts_with(include.file, folder);
      });
      EXPECT_TRUE(allowed) << include.file << " includes " << include.header;
    }
}

}  // namespace
