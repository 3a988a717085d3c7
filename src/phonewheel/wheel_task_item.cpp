/*
 * Shows one task as a row and passes clicks on its claim button to the handler given. Init stores
 * the task's id and goal, then has the progress and state methods fill the rest; those can be
 * called again alone as the task advances. Fitting the title's background runs as a delayed
 * sequence.
 */
#include "phonewheel/wheel_task_item.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/scene/game_object.h"
#include "engine/ui/rect_layout.h"
#include "phonewheel/message/task_state.h"
#include "phonewheel/wheel_widgets.h"

namespace {

// The background is as wide as the text, less this, plus its own width in the scene.
constexpr float kTitleInset = 100.0f;
constexpr float kFitDelay = 0.2f;

std::string pictureName(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

void WheelTaskItem::Init(const PhoneWheel::Net::DrawTaskTemplate& task, ReceiveHandler onReceive,
                         const engine::TextMeasurer* measurer) {
  Sprites.clear();
  // If two paths end in the same name, emplace keeps the first.
  for (const std::string& path : Titles) Sprites.emplace(pictureName(path), path);
  PhoneWheel::widgets::SetText(Describe, task.desc);
  goalNum = task.goalNum;
  if (const auto found = Sprites.find(task.icon); found != Sprites.end()) {
    if (Title) Title->set_picture(found->second);
  } else {
    limits_.Report("icon",
                   fmt::format("WheelTaskItem: task {} names the picture \"{}\", which the row lacks; "
                               "its title keeps the scene's picture",
                               task.taskID, task.icon));
  }
  taskID_ = task.taskID;
  onReceive_ = std::move(onReceive);
  // A row can be set up many times but gets one listener. That listener reads the handler and id
  // at the click, so it claims the task shown last.
  if (!wired_ && Receive) {
    wired_ = true;
    Receive->on_click().add([this] {
      if (onReceive_) onReceive_(taskID_);
    });
  }
  // Needs `goalNum` and `taskID_`, so it follows their assignment.
  UpdateTaskProgress(task.finishNum, task.state);
  if (measurer) {
    // Ends a fitting still waiting from an earlier Init, so that two never run for one row.
    stop_sequence(fitting_);
    fitting_ = start_sequence(FitTitle(*measurer));
  }
}

void WheelTaskItem::UpdateTaskProgress(int cur, int state) {
  if (goalNum <= 0)
    limits_.Report("goal", fmt::format("WheelTaskItem: task {} has the goal {}; its bar shows nothing done",
                                       taskID_, goalNum));
  // Guards the division: 3 of 4 fills 0.75, while a goal of 0 leaves the bar empty.
  if (Progress)
    Progress->set_fill_amount(goalNum > 0 ? static_cast<float>(cur) / static_cast<float>(goalNum) : 0.0f);
  PhoneWheel::widgets::SetText(ProgressText, fmt::format("{}/{}", cur, goalNum));
  UpdateTaskState(state);
}

void WheelTaskItem::UpdateTaskState(int state) {
  PhoneWheel::widgets::SetInteractable(Receive, state == SECOND_STATE);
}

// The reference is used after the wait, so the measurer must outlive it.
engine::Sequence WheelTaskItem::FitTitle(const engine::TextMeasurer& measurer) {
  co_await engine::wait(kFitDelay);
  engine::RectLayout* background =
      TitleImage ? TitleImage->game_object().get_component<engine::RectLayout>() : nullptr;
  if (!background || !Describe) co_return;
  const glm::vec2 size = background->size();
  // Taken once, before the first resize; later fittings would otherwise add to an already widened
  // background.
  if (!titleWidth_) titleWidth_ = size.x;
  const float text = measurer.measure(Describe->runs(), 0.0f).x;
  // With a scene width of 200, a text of 300 gives 300 - 100 + 200 = 400, and a later text of 250
  // gives 350.
  background->set_size({std::max(0.0f, text - kTitleInset + *titleWidth_), size.y});
}
