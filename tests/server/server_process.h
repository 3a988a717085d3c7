#pragma once
// The built zubrolo-server run as a child process, as an operator would start it: its first line
// on stdout tells where it listens.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/paths.h"

extern char** environ;

namespace server_test {

/// The zubrolo-server executable of this build tree.
inline std::filesystem::path server_executable() {
  return test_support::binary_dir() / "server" / "zubrolo-server";
}

class ServerProcess {
 public:
  /// Starts the server with `args` (stdout is read here, stderr goes to the test's own).
  explicit ServerProcess(const std::vector<std::string>& args) {
    int pipe_ends[2] = {-1, -1};
    if (pipe2(pipe_ends, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
    stdout_ = pipe_ends[0];
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
    std::vector<std::string> argv_text = {server_executable().string()};
    argv_text.insert(argv_text.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& arg : argv_text) argv.push_back(arg.data());
    argv.push_back(nullptr);
    const int spawned = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipe_ends[1]);
    if (spawned != 0) throw std::runtime_error("cannot start " + argv_text[0]);
  }
  ~ServerProcess() {
    if (pid_ > 0 && !status_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    close(stdout_);
  }
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  /// The first line on stdout without its newline; empty when stdout closed (or stayed silent for
  /// a minute, which only a broken server does) first.
  [[nodiscard]] std::string first_line() {
    std::string line;
    char c = 0;
    pollfd ready{stdout_, POLLIN, 0};
    while (poll(&ready, 1, 60'000) == 1 && read(stdout_, &c, 1) == 1 && c != '\n') line += c;
    return c == '\n' ? line : std::string();
  }
  /// The port of a "listening on http://127.0.0.1:PORT" first line, or nullopt.
  [[nodiscard]] std::optional<int> listening_port() {
    const std::string line = first_line();
    std::smatch match;
    if (!std::regex_match(line, match, std::regex(R"(listening on http://127\.0\.0\.1:(\d+))")))
      return std::nullopt;
    return std::stoi(match[1]);
  }
  /// Sends `signal` and waits for the process to end.
  [[nodiscard]] int stop_with(int signal) {
    kill(pid_, signal);
    return wait_exit();
  }
  /// Waits for the process to end; its exit code, or 128 + the signal that killed it.
  [[nodiscard]] int wait_exit() {
    int status = 0;
    waitpid(pid_, &status, 0);
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return *status_;
  }

 private:
  pid_t pid_ = -1;
  int stdout_ = -1;
  std::optional<int> status_;
};

}  // namespace server_test
