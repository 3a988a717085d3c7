#pragma once
// The source and build trees of this build, fixed when the tests are compiled.

#include <filesystem>

namespace test_support {

[[nodiscard]] inline std::filesystem::path source_dir() { return ZUBROLO_SOURCE_DIR; }
[[nodiscard]] inline std::filesystem::path binary_dir() { return ZUBROLO_BINARY_DIR; }

}  // namespace test_support
