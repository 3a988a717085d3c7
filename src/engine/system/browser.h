#pragma once
// Opens web pages in the system browser: "xdg-open" started directly with the
// address as its own argument (never through a shell), for http and https addresses only.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Starts a program (argv[0] looked up in PATH) with its arguments; false when it cannot start.
using ProgramLauncher = std::function<bool(const std::vector<std::string>& argv)>;

/// True for an "http://" or "https://" address with a host and no spaces or control characters.
[[nodiscard]] bool is_web_url(std::string_view url);
/// Starts `argv` with posix_spawnp and reaps it in the background; logs and returns false on failure.
[[nodiscard]] bool spawn_program(const std::vector<std::string>& argv);
/// Opens `url` with "xdg-open" through `launch`; refuses (logged) an address that is not a web one.
bool open_in_browser(std::string_view url, const ProgramLauncher& launch);

}  // namespace engine
