#pragma once
// Runs the game's executable as a child process, as a player or CI would, and reads its files.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>

#include "support/paths.h"

namespace test_support {

/// The built `zubrolo` executable of this build tree.
inline std::filesystem::path zubrolo_path() {
  return binary_dir() / "src" / "app" / "zubrolo";
}

/// Runs `command` through the shell; returns its exit code (-1 when it did not exit normally).
inline int run_command(const std::string& command) {
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

inline std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

}  // namespace test_support
