/*
 * Starts a program with posix_spawn, waits for it and reports what it used. The argument and
 * environment strings are built first, then the null-ended pointer arrays that point into them, so
 * the strings must outlive the spawn. A failed spawn or wait returns early, leaving exit_code at
 * -1.
 */
#include "app/child_run.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>

#include <algorithm>
#include <cstring>

extern char** environ;

namespace bench {
namespace {

bool changed(const std::vector<EnvChange>& env, const char* entry) {
  return std::any_of(env.begin(), env.end(), [entry](const EnvChange& change) {
    // A match on the name alone is not enough: the '=' check keeps a change to HOME from hitting
    // HOMEDIR=x. The index is in range because strncmp has already matched that many characters.
    return std::strncmp(entry, change.first.c_str(), change.first.size()) == 0 && entry[change.first.size()] == '=';
  });
}

std::vector<std::string> child_environment(const std::vector<EnvChange>& env) {
  std::vector<std::string> entries;
  for (char** entry = environ; *entry; ++entry)
    if (!changed(env, *entry)) entries.emplace_back(*entry);
  // Inherited entries of these names were dropped above, so a set variable appears once; one with
  // nullopt is simply not added back.
  for (const auto& [name, value] : env)
    if (value) entries.push_back(name + "=" + *value);
  return entries;
}

std::vector<char*> pointers_to(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

std::int64_t monotonic_ns() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

ChildRun run_child(const std::string& program, const std::vector<std::string>& args,
                   const std::vector<EnvChange>& env) {
  std::vector<std::string> argv_strings{program};
  argv_strings.insert(argv_strings.end(), args.begin(), args.end());
  std::vector<std::string> env_strings = child_environment(env);
  std::vector<char*> argv = pointers_to(argv_strings);
  std::vector<char*> envp = pointers_to(env_strings);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  ChildRun run;
  run.started_ns = monotonic_ns();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return run;
  int status = 0;
  rusage usage{};
  // wait4 gives the usage of this one child, where getrusage would merge all children waited for
  // so far.
  if (wait4(pid, &status, 0, &usage) != pid) return run;
  run.seconds = static_cast<double>(monotonic_ns() - run.started_ns) * 1e-9;
  run.peak_rss_kib = usage.ru_maxrss;
  run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

}  // namespace bench
