/*
 * Checks that moving a database file aside renames it together with its "-wal" and "-shm"
 * companions, and that a second move does not replace the first copy. Each test builds its files
 * in a temporary folder, calls move_aside and compares the bytes found under the returned path.
 */
#include "engine/prefs/move_aside.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

void write_file(const fs::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

std::string read_file(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(MoveAsideTest, KeepsTheFileWithItsCompanionsUnderOneNewName) {
  test_support::TempDir dir;
  const fs::path file = dir.path() / "prefs.db";
  write_file(file, "main");
  write_file(fs::path(file.string() + "-wal"), "log");
  write_file(fs::path(file.string() + "-shm"), "index");

  const fs::path aside = engine::move_aside(file);

  EXPECT_EQ(aside.parent_path(), dir.path());
  // Searching backwards from position 0 can match only at the start, so this checks the prefix and
  // leaves the rest of the name open.
  EXPECT_EQ(aside.filename().string().rfind("prefs.db.corrupt-", 0), 0u) << aside;
  EXPECT_FALSE(fs::exists(file));
  EXPECT_FALSE(fs::exists(file.string() + "-wal"));
  EXPECT_EQ(read_file(aside), "main");
  EXPECT_EQ(read_file(aside.string() + "-wal"), "log") << "the log must stay beside its database";
  EXPECT_EQ(read_file(aside.string() + "-shm"), "index");
}

TEST(MoveAsideTest, SecondFailureInTheSameSecondKeepsTheFirstCopy) {
  test_support::TempDir dir;
  const fs::path file = dir.path() / "prefs.db";
  write_file(file, "first");
  const fs::path first = engine::move_aside(file);
  // The first move freed the name, so this makes a new file.
  write_file(file, "second");
  const fs::path second = engine::move_aside(file);

  EXPECT_NE(first, second);
  EXPECT_EQ(read_file(first), "first");
  EXPECT_EQ(read_file(second), "second");
}

}  // namespace
