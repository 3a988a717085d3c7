// The whole game as a player runs it, timed from outside: headless autoplay frames per second and
// peak memory over a long run, the windowed first frame, and frame times on a busy table drawn in
// a window (software GL under SDL's offscreen driver). Figures one a line, as the other benches.
// Usage: bench_app [game executable]; by default the game built alongside.
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/busy_table.h"
#include "app/child_run.h"
#include "common/side_by_side.h"

namespace {

namespace fs = std::filesystem;

constexpr std::int64_t kShortRunFrames = 20'000;
constexpr std::int64_t kLongRunFrames = 1'000'000;
constexpr double kLongestRunSeconds = 180.0;  // a longer run is cut to what fits
constexpr int kFirstFrameRuns = 20;
constexpr int kBusyBalls = 60;
constexpr int kBusyFrames = 900;
constexpr int kBusyWarmUpFrames = 60;  // loading and the first shot's set-up are not the steady state
constexpr double kFrameBudgetMs = 1000.0 / 60.0;

const std::vector<bench::EnvChange> kOffscreen{{"SDL_VIDEODRIVER", "offscreen"}};

std::string game_executable = ZUBROLO_EXE;

// Called at the start, after the headless runs and at the end, so that figures taken on a loaded
// machine can be recognised. Where /proc/loadavg cannot be read, it prints nothing and the bench
// goes on.
void print_load() {
  std::ifstream in("/proc/loadavg");
  double one_minute = 0.0;
  if (in >> one_minute) bench::print_figure("app bench machine load (1 min average)", one_minute, "");
}

fs::path make_temp_dir() {
  std::string pattern = (fs::temp_directory_path() / "zubrolo-app-bench-XXXXXX").string();
  // mkdtemp replaces the X's inside the string itself, so the pattern has to be writable; an empty
  // path tells main that it failed.
  if (!mkdtemp(pattern.data())) return {};
  return pattern;
}

std::vector<std::string> game_args(const fs::path& data, std::int64_t frames, std::vector<std::string> more) {
  std::vector<std::string> args{"--quiet", "--seed", "1", "--frames", std::to_string(frames), "--data-dir",
                                data.string()};
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

bench::ChildRun headless_run(const fs::path& data, std::int64_t frames) {
  return bench::run_child(game_executable, game_args(data, frames, {"--headless", "--autoplay"}), {});
}

// Takes the value at the nearest rank, without interpolating; the copy is there to be sorted. For
// 20 values and 0.5 the index is 0.5 * 19 + 0.5 = 10, the eleventh smallest and not the mean of
// the middle two.
double percentile(std::vector<double> values, double fraction) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  const auto index = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
  return values[std::min(index, values.size() - 1)];
}

std::vector<std::int64_t> read_swap_times(const fs::path& file) {
  std::vector<std::int64_t> times;
  std::ifstream in(file);
  // Reading ends at the first thing that is not a number; a missing file gives an empty list,
  // which the callers take as a failed run.
  for (long long t = 0; in >> t;) times.push_back(t);
  return times;
}

/// Runs the windowed game with the swap clock preloaded; the times of its presented frames.
std::vector<std::int64_t> windowed_swaps(const fs::path& dir, std::vector<std::string> args,
                                         std::vector<bench::EnvChange> env, std::int64_t& started_ns) {
  const fs::path times = dir / "swaps.txt";
  // Successive runs share this file. Without the removal, a run that wrote nothing would hand back
  // the times of the run before.
  fs::remove(times);
  env.insert(env.end(), kOffscreen.begin(), kOffscreen.end());
  // Preloading puts the library's SDL_GL_SwapWindow ahead of SDL's own. The library writes its
  // file as the process exits, so the times can be read only once run_child has returned.
  env.emplace_back("LD_PRELOAD", SWAP_CLOCK_LIBRARY);
  env.emplace_back("ZUBROLO_SWAP_TIMES", times.string());
  const bench::ChildRun run = bench::run_child(game_executable, args, env);
  started_ns = run.started_ns;
  return run.exit_code == 0 ? read_swap_times(times) : std::vector<std::int64_t>{};
}

bool headless_figures(const fs::path& dir) {
  // Each headless run has a data folder of its own, so the long one does not start from anything
  // the short one left.
  const bench::ChildRun short_run = headless_run(dir / "headless-short", kShortRunFrames);
  if (short_run.exit_code != 0 || short_run.seconds <= 0.0) return false;
  const double fps = static_cast<double>(kShortRunFrames) / short_run.seconds;
  bench::print_figure("app headless autoplay", fps, "frames/s", 0);
  bench::print_figure("app headless peak RSS at " + std::to_string(kShortRunFrames) + " frames",
                      static_cast<double>(short_run.peak_rss_kib) / 1024.0, "MiB", 1);
  // At 4,000 frames/s the limit is 4,000 * 180 = 720,000 frames, so the run is cut; from about
  // 5,556 frames/s the full million fits. The figures below are labelled with the number asked
  // for.
  const auto long_frames = std::min(kLongRunFrames, static_cast<std::int64_t>(fps * kLongestRunSeconds));
  if (long_frames < kLongRunFrames)
    std::fprintf(stderr, "bench_app: 10^6 frames would take about %.0f s; running %lld\n",
                 static_cast<double>(kLongRunFrames) / fps, static_cast<long long>(long_frames));
  const bench::ChildRun long_run = headless_run(dir / "headless-long", long_frames);
  if (long_run.exit_code != 0) return false;
  const std::string frames = std::to_string(long_frames);
  bench::print_figure("app headless run of " + frames + " frames", long_run.seconds, "s", 1);
  bench::print_figure("app headless peak RSS at " + frames + " frames",
                      static_cast<double>(long_run.peak_rss_kib) / 1024.0, "MiB", 1);
  return true;
}

bool first_frame_figure(const fs::path& dir) {
  std::vector<double> millis;
  for (int run = 0; run < kFirstFrameRuns; ++run) {
    std::int64_t started = 0;
    // The audio driver is left to SDL, as for a player: finding none is part of starting.
    const std::vector<std::int64_t> swaps =
        windowed_swaps(dir, game_args(dir / "first-frame", 1, {}), {{"SDL_AUDIODRIVER", std::nullopt}}, started);
    if (swaps.empty()) return false;
    // Both times come from CLOCK_MONOTONIC, which the two processes share, so they can be
    // subtracted; the result includes starting the process and loading.
    millis.push_back(static_cast<double>(swaps.front() - started) * 1e-6);
  }
  // The 20 in the label is kFirstFrameRuns written out; change them together.
  bench::print_figure("app windowed first frame (median of 20)", percentile(millis, 0.5), "ms", 1);
  return true;
}

bool busy_table_figures(const fs::path& dir) {
  const fs::path data = dir / "busy";
  bench::write_busy_table(data, kBusyBalls);
  std::int64_t started = 0;
  const std::vector<std::int64_t> swaps =
      windowed_swaps(dir, game_args(data, kBusyFrames, {"--autoplay"}), {}, started);
  // Frame times are gaps between swaps, so 62 swaps are the fewest that leave one, swaps[61] -
  // swaps[60]. A run of 900 swaps leaves 839.
  if (swaps.size() <= kBusyWarmUpFrames + 1) return false;
  std::vector<double> frame_ms;
  for (std::size_t i = kBusyWarmUpFrames + 1; i < swaps.size(); ++i)
    frame_ms.push_back(static_cast<double>(swaps[i] - swaps[i - 1]) * 1e-6);
  const auto within = std::count_if(frame_ms.begin(), frame_ms.end(), [](double ms) { return ms < kFrameBudgetMs; });
  bench::print_figure("app windowed busy table frame median", percentile(frame_ms, 0.5), "ms");
  bench::print_figure("app windowed busy table frame 99th percentile", percentile(frame_ms, 0.99), "ms");
  bench::print_figure("app windowed busy table frames under 16.7 ms",
                      100.0 * static_cast<double>(within) / static_cast<double>(frame_ms.size()), "%", 1);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) game_executable = argv[1];
  std::setvbuf(stdout, nullptr, _IOLBF, 0);  // each figure as it comes: the runs take minutes
  const fs::path dir = make_temp_dir();
  if (dir.empty()) {
    std::fprintf(stderr, "bench_app: no temporary folder\n");
    return 1;
  }
  print_load();
  bool ok = headless_figures(dir);
  print_load();
  // The call stands before `&& ok` so that it runs even after an earlier failure; the other way
  // round, one failed part would skip the rest.
  ok = first_frame_figure(dir) && ok;
  ok = busy_table_figures(dir) && ok;
  print_load();
  std::error_code ignored;
  // The error_code overload keeps a failed clean-up from throwing, and the exit code stays as it
  // was.
  fs::remove_all(dir, ignored);
  if (!ok) std::fprintf(stderr, "bench_app: a run of %s failed\n", game_executable.c_str());
  return ok ? 0 : 1;
}
