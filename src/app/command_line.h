#pragma once
// The command line of `zubrolo`: every option is optional; bad ones give the usage and exit code 2.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct Options {
  bool headless = false;
  std::optional<std::int64_t> frames;
  double frame_dt = 1.0 / 60.0;
  bool realtime = false;
  std::optional<std::chrono::system_clock::time_point> start_time;  // headless, not realtime
  std::optional<std::uint64_t> seed;
  std::filesystem::path data_dir;          // empty: the user's data folder
  std::vector<std::filesystem::path> resources;
  glm::ivec2 screen{1080, 1920};
  std::string lang;                        // empty: the operating system's locale
  std::filesystem::path input;
  bool autoplay = false;
  std::filesystem::path dump_state;
  std::filesystem::path screenshot;
  std::optional<std::int64_t> screenshot_frame;
  std::filesystem::path log;
  bool quiet = false;
  bool help = false;
};

/// The options, or the reason they cannot be read.
struct ParsedCommandLine {
  std::optional<Options> options;
  std::string error;
};

/// Reads the arguments after the program name.
[[nodiscard]] ParsedCommandLine parse_command_line(const std::vector<std::string_view>& args);
/// Why the files the options name cannot be used (an unreadable input script, a missing resources
/// folder); empty when they can.
[[nodiscard]] std::string check_named_files(const Options& options);
/// The usage text, one option a line.
[[nodiscard]] std::string usage_text();
