// Preloaded into the game by bench_app: notes when every frame is presented (the monotonic clock
// after SDL_GL_SwapWindow returns) and writes the times, in nanoseconds one a line, to the file
// named by ZUBROLO_SWAP_TIMES when the process exits.
#include <dlfcn.h>
#include <time.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

struct SDL_Window;

namespace {

// Enough for any bench run; later frames are not noted, so that a long run stays small.
constexpr std::size_t kMostFrames = 1'000'000;

class SwapTimes {
 public:
  SwapTimes() { times_.reserve(4096); }
  ~SwapTimes() {
    const char* path = std::getenv("ZUBROLO_SWAP_TIMES");
    if (!path) return;
    if (std::FILE* out = std::fopen(path, "w")) {
      for (const std::int64_t t : times_) std::fprintf(out, "%lld\n", static_cast<long long>(t));
      std::fclose(out);
    }
  }
  void note() {
    if (times_.size() >= kMostFrames) return;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    times_.push_back(static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec);
  }

 private:
  std::vector<std::int64_t> times_;
};

SwapTimes swap_times;

}  // namespace

extern "C" void SDL_GL_SwapWindow(SDL_Window* window) {
  using Swap = void (*)(SDL_Window*);
  static const auto next = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"));
  if (next) next(window);
  swap_times.note();
}
