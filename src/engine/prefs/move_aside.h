#pragma once
// Keeping a database file that cannot be used: it is renamed, never deleted, so its data can still
// be recovered by hand.

#include <filesystem>

namespace engine {

/// Renames `file` and its "-wal" and "-shm" companions to "<file>.corrupt-<UTC timestamp>[-N]"
/// (each companion keeps its suffix, so the set still opens together). Returns the new name of
/// `file`. Throws std::filesystem::filesystem_error.
std::filesystem::path move_aside(const std::filesystem::path& file);

}  // namespace engine
