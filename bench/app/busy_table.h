#pragma once
// A data folder holding a saved game with a full table, so that a run starts busy.

#include <filesystem>

namespace bench {

/// Writes into `data_dir` a saved game of `balls` balls in rows across the table (neighbours of
/// different numbers, so that they do not merge at once) and a full supply of balls to play.
void write_busy_table(const std::filesystem::path& data_dir, int balls);

}  // namespace bench
