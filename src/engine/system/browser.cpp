/*
 * Checks that an address is a web one, then hands it to a launcher supplied by the caller;
 * spawn_program has the matching signature and starts a real process. Success means that the
 * program started, not that a page was shown.
 */
#include "engine/system/browser.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <thread>

#include "engine/log/log.h"

extern char** environ;

namespace engine {

namespace {

bool starts_with_no_case(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           // tolower is undefined for negative values other than EOF, which a plain char above
           // 0x7f can be; hence the casts.
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         });
}

}  // namespace

bool is_web_url(std::string_view url) {
  std::string_view rest;
  if (starts_with_no_case(url, "https://"))
    rest = url.substr(8);
  else if (starts_with_no_case(url, "http://"))
    rest = url.substr(7);
  else
    return false;
  const bool printable = std::all_of(url.begin(), url.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte > 0x20 && byte != 0x7f;
  });
  // The slash test refuses an address with an empty host, where a third slash follows the scheme.
  return printable && !rest.empty() && rest.front() != '/';
}

bool spawn_program(const std::vector<std::string>& argv) {
  if (argv.empty()) return false;
  // The pointers borrow from argv, which outlives the spawn call; the list must end in a null
  // pointer.
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  const int error = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
  if (error != 0) {
    engine::Log::warning("DesktopHost: cannot start " + argv[0] + ": " + std::strerror(error));
    return false;
  }
  // The launcher returns soon; waiting for it off the calling thread leaves no zombie behind.
  std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
  return true;
}

bool open_in_browser(std::string_view url, const ProgramLauncher& launch) {
  if (!is_web_url(url)) {
    engine::Log::warning("DesktopHost: not an http(s) address, not opened: \"" + std::string(url) + "\"");
    return false;
  }
  // Calling an empty std::function would throw, so it is tested first.
  if (!launch || !launch({"xdg-open", std::string(url)})) {
    engine::Log::warning("DesktopHost: cannot open " + std::string(url) + " in the system browser");
    return false;
  }
  engine::Log::message("DesktopHost: opened " + std::string(url));
  return true;
}

}  // namespace engine
