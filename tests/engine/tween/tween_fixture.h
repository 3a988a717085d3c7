#pragma once
// A scene with a tween manager whose clock has started (time 0), one object to animate, a frame
// stepper and the log lines written meanwhile.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/log.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween_manager.h"

namespace tween_test {

class TweenTest : public ::testing::Test {
 protected:
  TweenTest() {
    subscription_ = engine::Log::subscribe([this](const engine::LogRecord& record) {
      if (record.type != engine::LogType::Message) problems.push_back(record.condition);
    });
    scene.tick(0.0, 0.0);  // the first frame starts the clock at 0
  }
  ~TweenTest() override { engine::Log::unsubscribe(subscription_); }

  /// Runs `count` frames of `dt` seconds (game and real time alike).
  void frames(int count, double dt = 0.25) {
    for (int i = 0; i < count; ++i) scene.tick(dt, dt);
  }
  [[nodiscard]] float x() const { return transform.local_position().x; }

  std::vector<std::string> problems;  // warnings and errors logged
  engine::FrameClock clock;
  engine::Scene scene{clock};
  engine::TweenManager tweens{scene};
  engine::GameObject& object = scene.create("object");
  engine::Transform& transform = object.transform();

 private:
  engine::LogSubscriptionId subscription_ = 0;
};

}  // namespace tween_test
