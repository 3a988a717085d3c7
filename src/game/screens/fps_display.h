#pragma once
// Shows the frames per second of real time on the text widget of its own object, refreshed every
// updateInterval seconds.

#include "engine/scene/component.h"
#include "engine/scene/life.h"
#include "engine/ui/text.h"

class FpsDisplay : public engine::Component {
 public:
  /// Seconds of real time between refreshes.
  float updateInterval = 0.5f;

 protected:
  void start() override;
  void update() override;

 private:
  engine::Ref<engine::Text> text_;
  int frames_ = 0;
  double lastRefresh_ = 0.0;
};
