/*
 * Runs frames without a window, where each frame advances by the fixed options.frame_dt whatever
 * the wall clock says. With realtime_ set the same steps are also slowed to real time by sleeping.
 */
#include <chrono>
#include <thread>

#include "app/frontend.h"
#include "engine/log/log.h"

namespace {

class HeadlessFrontend final : public Frontend {
 public:
  explicit HeadlessFrontend(const Options& options)
      : frame_dt_(options.frame_dt), realtime_(options.realtime), next_(std::chrono::steady_clock::now()) {}

  bool pump_events() override { return true; }

  double next_frame_seconds() override {
    if (realtime_) {
      // The deadline moves on from the previous deadline, not from now, so sleep overshoot does
      // not add up. After a slow frame sleep_until returns at once until the schedule is caught
      // up.
      next_ += std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(frame_dt_));
      std::this_thread::sleep_until(next_);
    }
    return frame_dt_;
  }

  void present(engine::Scene&) override {}

  bool save_screenshot(const std::filesystem::path& path) override {
    engine::Log::error("a screenshot needs a window; run without --headless (SDL_VIDEODRIVER=offscreen works "
                       "without a display) to save " + path.string());
    return false;
  }

  bool headless() const noexcept override { return true; }

 private:
  double frame_dt_;
  bool realtime_;
  std::chrono::steady_clock::time_point next_;
};

}  // namespace

std::unique_ptr<Frontend> make_headless_frontend(const Options& options) {
  return std::make_unique<HeadlessFrontend>(options);
}
