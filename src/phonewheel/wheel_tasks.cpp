// WheelWindow: the task rows, their claims and the progress reports of the manager's counters.

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>

#include "engine/log/log.h"
#include "phonewheel/message/cg_records.h"
#include "phonewheel/message/task_state.h"
#include "phonewheel/net/phone_wheel_net_work_manager.h"
#include "phonewheel/phone_wheel_manager.h"
#include "phonewheel/wheel_texts.h"
#include "phonewheel/wheel_window.h"

namespace PhoneWheel {

// Hides every row, then shows and fills one for each listed task that has a row. Task i goes to
// row i, an order RowOf relies on.
void WheelWindow::UpdateTaskList() {
  PhoneWheelManager* m = PhoneWheelManager::Instance.get();
  if (!m) return;
  for (const engine::Ref<WheelTaskItem>& row : WheelTaskItems)
    if (row) row->game_object().set_active(false);
  if (m->taskTemplate.size() > WheelTaskItems.size())
    limits_.Report("rows",
                   fmt::format("WheelWindow: the server lists {} tasks for {} rows; the others are not shown",
                               m->taskTemplate.size(), WheelTaskItems.size()));
  // The rows keep the handler, so it holds a Ref and does nothing once the window is gone.
  const engine::Ref<WheelWindow> self = this;
  for (std::size_t i = 0; i < m->taskTemplate.size() && i < WheelTaskItems.size(); ++i) {
    WheelTaskItem* row = WheelTaskItems[i].get();
    if (!row) continue;
    row->game_object().set_active(true);
    row->Init(
        m->taskTemplate[i],
        [self](int taskID) {
          if (WheelWindow* window = self.get()) window->TaskReceive(taskID);
        },
        measurer);
  }
  m->RedTipsState();
}

// Only sends the claim; the row and the counts change when OnClaimReply gets the server's answer.
void WheelWindow::TaskReceive(int taskID) {
  const PhoneWheelManager* m = PhoneWheelManager::Instance.get();
  Net::PhoneWheelNetWorkManager* net = Net::PhoneWheelNetWorkManager::Instance.get();
  if (m && net) net->SendMessage(Net::PhoneWheelCGData_Task_Receive(m->userID, taskID));
}

void WheelWindow::OnClaimReply(const Net::PhoneWheelGCData_Task_Receive& reply) {
  PhoneWheelManager* m = PhoneWheelManager::Instance.get();
  // A refused claim leaves counts, task and row as they were.
  if (!m || !reply.result) return;
  m->rewardNum = reply.rewardNum;
  m->surplusDrawNum = reply.surplusDrawNum;
  // Worked out before the old count is overwritten: from 2 to 5 free draws shows 3. The 64-bit
  // type keeps the subtraction from overflowing.
  const std::int64_t gained = std::int64_t{reply.freeDrawNum} - m->freeDrawNum;
  ShowWheelTip(WheelText("GETFREE", {std::to_string(gained)}));
  m->freeDrawNum = reply.freeDrawNum;
  UpdateCounts();
  // The stored task changes along with the row, so a later UpdateTaskList does not make the button
  // claimable again.
  if (Net::DrawTaskTemplate* task = TaskOf(reply.taskID)) task->state = THIRD_STATE;
  if (WheelTaskItem* row = RowOf(reply.taskID)) row->UpdateTaskState(THIRD_STATE);
  m->RedTipsState();
}

// The result tells FlushTask what to do with its count: after Sent it waits for the confirmation,
// after NotInProgress it drops the count, after NotSent it keeps it.
WheelWindow::TaskReport WheelWindow::DrawUpdateTask(int taskId, int finishNum) {
  const PhoneWheelManager* m = PhoneWheelManager::Instance.get();
  const Net::DrawTaskTemplate* task = TaskOf(taskId);
  if (!m || !task) return TaskReport::NotSent;
  // Only a task in its first state takes progress; one that can be claimed or has been claimed is
  // past it.
  if (task->state != FIRST_STATE) return TaskReport::NotInProgress;
  Net::PhoneWheelNetWorkManager* net = Net::PhoneWheelNetWorkManager::Instance.get();
  if (!net) return TaskReport::NotSent;
  net->SendMessage(Net::PhoneWheelCGData_Draw_Update_Task(m->userID, taskId, finishNum));
  return TaskReport::Sent;
}

void WheelWindow::OnTaskProgress(const Net::PhoneWheelGCData_Draw_Update_Task& reply) {
  PhoneWheelManager* m = PhoneWheelManager::Instance.get();
  Net::DrawTaskTemplate* task = TaskOf(reply.taskID);
  // An unlisted task returns before the confirmation, so the manager's count is not lowered for
  // it.
  if (!m || !task) return;
  // The reply's values replace the stored ones, so the server decides both the progress and
  // whether the reward can be claimed.
  task->state = reply.state;
  task->finishNum = reply.finishNum;
  if (WheelTaskItem* row = RowOf(reply.taskID)) row->UpdateTaskProgress(reply.finishNum, reply.state);
  // Lets the manager subtract what it had sent and report any completions made since.
  m->TaskReportConfirmed(reply.taskID);
  m->RedTipsState();
}

// The result points into the manager's vector, so use it at once and do not keep it across a
// change of the list. An id not in the list is logged and gives null.
Net::DrawTaskTemplate* WheelWindow::TaskOf(int taskID) {
  PhoneWheelManager* m = PhoneWheelManager::Instance.get();
  if (!m) return nullptr;
  std::vector<Net::DrawTaskTemplate>& tasks = m->taskTemplate;
  const auto found = std::find_if(tasks.begin(), tasks.end(), [taskID](const Net::DrawTaskTemplate& task) {
    return task.taskID == taskID;
  });
  if (found != tasks.end()) return &*found;
  limits_.Report(fmt::format("task {}", taskID),
                 fmt::format("WheelWindow: task {} is not in the server's task list", taskID));
  return nullptr;
}

// A task's position in the list is also its row, as UpdateTaskList laid them out. A task beyond
// the last row gives null, which callers must check.
WheelTaskItem* WheelWindow::RowOf(int taskID) {
  const PhoneWheelManager* m = PhoneWheelManager::Instance.get();
  if (!m) return nullptr;
  const auto found =
      std::find_if(m->taskTemplate.begin(), m->taskTemplate.end(),
                   [taskID](const Net::DrawTaskTemplate& task) { return task.taskID == taskID; });
  const auto row = static_cast<std::size_t>(found - m->taskTemplate.begin());
  return row < WheelTaskItems.size() ? WheelTaskItems[row].get() : nullptr;
}

}  // namespace PhoneWheel
