#pragma once
// One task row of the wheel: the task's title picture and text, its progress as a bar and as
// done/goal, and the claim button, interactable only while the reward can be claimed. The widgets
// are the scene's; this only fills them.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/text_measurer.h"
#include "engine/scene/component.h"
#include "engine/scene/life.h"
#include "engine/time/sequence.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "phonewheel/limit_log.h"
#include "phonewheel/message/templates.h"

class WheelTaskItem : public engine::Component {
 public:
  /// Claims the reward of the task with the id given.
  using ReceiveHandler = std::function<void(int taskID)>;

  /// The title's background, widened to the task's text.
  engine::Ref<engine::Image> TitleImage;
  /// The task's title picture, chosen from `Titles` by the task's icon name.
  engine::Ref<engine::Image> Title;
  /// Picture paths; a picture's name is the last part of its path ("UI/Wheel/TaskVideo" -> "TaskVideo").
  std::vector<std::string> Titles;
  engine::Ref<engine::Text> Describe;
  engine::Ref<engine::Text> ProgressText;
  engine::Ref<engine::Image> Progress;
  engine::Ref<engine::Button> Receive;
  /// Picture paths by picture name, built from `Titles`.
  std::map<std::string, std::string> Sprites;
  int goalNum = 0;

  /// Shows `task`; a click on Receive then calls `onReceive` with its id. With a `measurer` the
  /// title's background is fitted to the text 0.2 s later.
  void Init(const PhoneWheel::Net::DrawTaskTemplate& task, ReceiveHandler onReceive,
            const engine::TextMeasurer* measurer = nullptr);
  /// Shows `cur` of `goalNum` done, then applies `state`.
  void UpdateTaskProgress(int cur, int state);
  /// The claim button is interactable only for a claimable task (state 1).
  void UpdateTaskState(int state);

 private:
  engine::Sequence FitTitle(const engine::TextMeasurer& measurer);

  int taskID_ = 0;
  ReceiveHandler onReceive_;
  bool wired_ = false;
  // The background's width before any fitting, so that each set-up fits from the scene's width.
  std::optional<float> titleWidth_;
  engine::SequenceId fitting_ = 0;
  PhoneWheel::LimitLog limits_;
};
