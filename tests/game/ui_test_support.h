#pragma once
// For the panel and tip tests: a bare scene with a frame helper, and the system language set for
// one test and put back afterwards.

#include <string>

#include "engine/scene/scene.h"
#include "engine/system/system_language.h"
#include "engine/time/frame_clock.h"

namespace ui_test {

constexpr double kFrame = 1.0 / 60.0;

/// Sets the system language while it lives.
class LanguageScope {
 public:
  explicit LanguageScope(std::string tag) : saved_(engine::SystemLanguage::get()) {
    engine::SystemLanguage::set(std::move(tag));
  }
  ~LanguageScope() { engine::SystemLanguage::set(saved_); }
  LanguageScope(const LanguageScope&) = delete;
  LanguageScope& operator=(const LanguageScope&) = delete;

 private:
  std::string saved_;
};

/// A scene and its clock; tick() runs frames of 1/60 s of game and real time.
struct BareScene {
  engine::FrameClock clock;
  engine::Scene scene{clock};

  void tick(int frames = 1) {
    for (int i = 0; i < frames; ++i) scene.tick(kFrame, kFrame);
  }
  /// Runs frames for about `seconds`.
  void run(double seconds) { tick(static_cast<int>(seconds / kFrame + 0.5)); }
};

}  // namespace ui_test
