/*
 * Moves a database file and its SQLite side files out of the way under one shared new name. The
 * name is chosen first, free for the whole set, and then the files that exist are renamed one by
 * one.
 */
#include "engine/prefs/move_aside.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <ctime>
#include <string>

namespace engine {
namespace {

namespace fs = std::filesystem;

// The empty suffix stands for the database file itself.
constexpr std::array<const char*, 3> kCompanionSuffixes = {"", "-wal", "-shm"};

fs::path with_suffix(const fs::path& file, std::string_view suffix) {
  return fs::path(file.string() + std::string(suffix));
}

// symlink_status does not follow links, so a dangling link also counts as present.
bool present(const fs::path& file) { return fs::symlink_status(file).type() != fs::file_type::not_found; }

// One taken companion name rules out the base, since a rename could replace that file.
bool any_taken(const fs::path& base) {
  return std::any_of(kCompanionSuffixes.begin(), kCompanionSuffixes.end(),
                     [&](const char* suffix) { return present(with_suffix(base, suffix)); });
}

// Two failures within one second must not overwrite the first one's copy.
fs::path free_aside_name(const fs::path& file) {
  const std::string stem =
      fmt::format("{}.corrupt-{:%Y%m%d-%H%M%S}", file.string(), fmt::gmtime(std::time(nullptr)));
  fs::path candidate = stem;
  // Tries the bare stem first, then stem-1, stem-2 and so on.
  for (int n = 1; any_taken(candidate); ++n) candidate = fmt::format("{}-{}", stem, n);
  return candidate;
}

}  // namespace

fs::path move_aside(const fs::path& file) {
  fs::path aside = free_aside_name(file);
  for (const char* suffix : kCompanionSuffixes) {
    const fs::path from = with_suffix(file, suffix);
    if (present(from)) fs::rename(from, with_suffix(aside, suffix));
  }
  return aside;
}

}  // namespace engine
