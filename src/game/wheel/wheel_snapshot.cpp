/*
 * Copies the wheel's state into a JSON object without changing it. Every key is written even when
 * the manager or window is absent, with false, 0, an empty array or -1 in place of the value, so a
 * reader need not test for keys.
 */
#include "game/wheel/wheel_snapshot.h"

#include "phonewheel/phone_wheel_manager.h"
#include "phonewheel/wheel_window.h"

nlohmann::ordered_json wheelSnapshot() {
  const PhoneWheel::PhoneWheelManager* m = PhoneWheel::PhoneWheelManager::Instance.get();
  // The window is reached only through the manager, so without a manager the window's values are
  // the defaults too.
  const PhoneWheel::WheelWindow* w = m ? m->PhoneWheelWindow.get() : nullptr;
  nlohmann::ordered_json out;
  out["started"] = m && m->isInit;
  out["freeDrawNum"] = m ? m->freeDrawNum : 0;
  out["surplusDrawNum"] = m ? m->surplusDrawNum : 0;
  out["rewardNum"] = m ? m->rewardNum : 0;
  out["totalRewardNum"] = m ? m->totalRewardNum : 0;
  out["totalSignCount"] = m ? m->totalSignCount : 0;
  out["isSign"] = m && m->isSign;
  // Made an array from the start, because a default JSON value would be written as null when there
  // are no tasks.
  nlohmann::ordered_json tasks = nlohmann::ordered_json::array();
  if (m)
    for (const PhoneWheel::Net::DrawTaskTemplate& task : m->taskTemplate)
      tasks.push_back({{"taskID", task.taskID},
                       {"finishNum", task.finishNum},
                       {"goalNum", task.goalNum},
                       {"state", task.state}});
  out["tasks"] = std::move(tasks);
  out["windowOpen"] = w && w->windowOpen;
  out["spinning"] = w && w->spinning();
  out["lastLandedIndex"] = w ? w->lastLandedIndex : -1;
  return out;
}
