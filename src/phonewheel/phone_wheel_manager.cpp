/*
 * Keeps the wheel's button, badge and window in step with the state the server reports. On
 * creation it registers the start-up reply handler, on the first frame it wires the widgets, and
 * Init starts a loop that requests the state until a reply arrives. That reply ends the loop,
 * replaces the stored state, sets up the window and shows the button. Callbacks given to the
 * button and the window hold a checked reference to the manager, as they may run after it has
 * gone.
 */
#include "phonewheel/phone_wheel_manager.h"

#include <algorithm>
#include <array>
#include <glm/glm.hpp>
#include <utility>

#include "engine/log/log.h"
#include "engine/tween/tween_manager.h"
#include "phonewheel/i18n/localization.h"
#include "phonewheel/message/cg_records.h"
#include "phonewheel/message/task_state.h"
#include "phonewheel/net/phone_wheel_gc_handler.h"
#include "phonewheel/net/phone_wheel_net_work_manager.h"

namespace PhoneWheel {
namespace {

// The z angles the badge turns through in order. Seven steps of 0.05 and the pause of 1.0 make one
// pass last 1.35.
constexpr std::array kWiggle = {-30.0f, 15.0f, -30.0f, 15.0f, -30.0f, 15.0f, -11.0f};
constexpr float kWiggleStep = 0.05f;
constexpr float kWigglePause = 1.0f;
// Servers asking for fewer fragments than this are raised to it.
constexpr int kLeastTotalReward = 100;

}  // namespace

void PhoneWheelManager::awake() {
  Instance = this;
  // The handler can capture a plain this because it is registered with the component's life and is
  // skipped once that has expired.
  Net::PhoneWheelGCHandler::AddHandler(
      "PhoneWheelGCData_Draw_Info_List", life(), [this](const Net::PhoneWheelGCData& r) {
        if (const auto* reply = dynamic_cast<const Net::PhoneWheelGCData_Draw_Info_List*>(&r))
          Send_Draw_InfoHandler(*reply);
      });
  InitTaskTime();
}

// The widgets are assigned after the component is made, so they are wired on the first frame.
void PhoneWheelManager::start() {
  BuildRedTipsAnim();
  if (WheelBtn)
    WheelBtn->on_click().add([self = Self()] {
      if (self) self->OpenWheelWindow();
    });
  ConnectWindow();
}

void PhoneWheelManager::BuildRedTipsAnim() {
  if (!redtips) return;
  engine::TweenManager& tweens = engine::TweenManager::of(scene());
  engine::Transform& badge = redtips->transform();
  redtipsAnim = tweens.sequence().set_link(life());
  for (const float z : kWiggle)
    redtipsAnim.append(tweens.rotate(badge, glm::vec3(0.0f, 0.0f, z), kWiggleStep));
  // Loops without end, with every second pass played backwards.
  redtipsAnim.append_interval(kWigglePause).set_loops(-1, engine::LoopType::Yoyo);
  // Built paused; RedTipsState starts it when there is something to draw or claim.
  redtipsAnim.pause();
}

void PhoneWheelManager::ConnectWindow() {
  WheelWindow* window = PhoneWheelWindow.get();
  if (!window) {
    engine::Log::warning("PhoneWheelManager: no wheel window was assigned; the wheel is not shown");
    return;
  }
  window->InitAction([self = Self()](std::function<void()> then, std::function<void()> otherwise) {
    if (self) self->ADCall(std::move(then), std::move(otherwise));
  });
  // A callback set earlier through SetWheelShowCallBack already includes ShowHandler, so the plain
  // one is installed only when there is none. The close callback below follows the same rule.
  if (!showCallBack)
    window->SetWheelShowCallBack([self = Self()] {
      if (self) self->ShowHandler();
    });
  if (!closeCallBack)
    window->SetWheelCloseCallBack([self = Self()] {
      if (self) self->CloseHandler();
    });
}

void PhoneWheelManager::Init(std::int64_t id, std::string serverUrl) {
  if (isInit) return;
  userID = id;
  url = std::move(serverUrl);
  if (Net::PhoneWheelNetWorkManager* net = Net::PhoneWheelNetWorkManager::Instance.get()) {
    net->Init(url);
  } else {
    engine::Log::warning(
        "PhoneWheelManager.Init: the scene has no PhoneWheelNetWorkManager; the wheel stays idle");
  }
  // One resend loop, whatever the number of logins: a later Init restarts it with its own player.
  stop_sequence(resend_);
  resend_ = start_sequence(SyncSend_Draw_Info());
}

// Has no end of its own: a new Init or the start-up reply stops it. It sends before it waits, so
// requests go out at about 0, 5 and 10 seconds of game time.
engine::Sequence PhoneWheelManager::SyncSend_Draw_Info() {
  while (true) {
    Send_Draw_Info();
    co_await engine::wait(kStartUpResend);
  }
}

void PhoneWheelManager::Send_Draw_Info() {
  Net::PhoneWheelNetWorkManager* net = Net::PhoneWheelNetWorkManager::Instance.get();
  // Looked up on every pass, so a pass without a network manager sends nothing and the loop
  // carries on.
  if (!net) return;
  const auto language = static_cast<std::int32_t>(I18::Localization::Instance()->CurrentLanguage());
  net->SendMessage(Net::PhoneWheelCGData_Draw_Info_List(userID, language));
}

void PhoneWheelManager::Send_Draw_InfoHandler(const Net::PhoneWheelGCData_Draw_Info_List& reply) {
  // Stops every sequence of this component, the resend loop among them, so a sequence added to it
  // later would end here too.
  stop_all_sequences();
  resend_ = 0;
  // From here on Init returns at once, which fixes the player and the server for this manager.
  isInit = true;
  // A reported 60 becomes 100, while 150 stays 150.
  totalRewardNum = std::max(reply.totalRewardNum, kLeastTotalReward);
  freeDrawNum = reply.freeDrawNum;
  drawTemplate = reply.drawTemplate;
  taskTemplate = reply.taskTemplate;
  signTemplate = reply.signTemplate;
  surplusDrawNum = reply.surplusDrawNum;
  rewardNum = reply.rewardNum;
  totalSignCount = reply.totalSignCount;
  isSign = reply.isSign;
  tip = reply.tip;
  phoneModel = reply.phoneModel;
  // The window and the badge are refreshed only after all the fields are filled; Show decides on
  // the badge from the new draw counts and tasks.
  if (WheelWindow* window = PhoneWheelWindow.get()) window->Init();
  Show();
}

bool PhoneWheelManager::AnyTaskClaimable() const {
  // Only SECOND_STATE counts, since a task in progress has no reward yet and a THIRD_STATE one has
  // already given it.
  return std::any_of(taskTemplate.begin(), taskTemplate.end(),
                     [](const Net::DrawTaskTemplate& task) { return task.state == SECOND_STATE; });
}

void PhoneWheelManager::RedTipsState() {
  // With both draw counts at 0, a single claimable task still shows the badge.
  const bool wanted = surplusDrawNum > 0 || freeDrawNum > 0 || AnyTaskClaimable();
  if (wanted) {
    redtipsAnim.play();
  } else {
    redtipsAnim.pause();
  }
  if (redtips) redtips->set_active(wanted);
}

void PhoneWheelManager::Show() {
  RedTipsState();
  if (WheelBtn) WheelBtn->game_object().set_active(true);
}

void PhoneWheelManager::Hide() {
  if (WheelBtn) WheelBtn->game_object().set_active(false);
  if (WheelWindow* window = PhoneWheelWindow.get()) window->HideAtOnce();
}

void PhoneWheelManager::OpenWheelWindow() {
  WheelWindow* window = PhoneWheelWindow.get();
  if (!window) return;
  window->game_object().set_active(true);
  window->ShowWheelWindow();
}

void PhoneWheelManager::ADCall(std::function<void()> then, std::function<void()> otherwise) {
  if (!playDrawVideo) {
    engine::Log::error("PhoneWheelManager: no rewarded video is bound for a paid draw");
    // Runs the fallback at once, so a draw is not left waiting for a video that cannot start.
    if (otherwise) otherwise();
    return;
  }
  playDrawVideo(std::string(kDrawVideoPosition), std::move(then), std::move(otherwise));
}

void PhoneWheelManager::SetWheelShowCallBack(std::function<void()> callback) {
  // The badge is brought up to date before the caller's own function runs. Keeping the wrapper in
  // showCallBack also tells ConnectWindow not to install its plain one.
  showCallBack = [self = Self(), callback = std::move(callback)] {
    if (self) self->ShowHandler();
    if (callback) callback();
  };
  if (WheelWindow* window = PhoneWheelWindow.get()) window->SetWheelShowCallBack(showCallBack);
}

void PhoneWheelManager::SetWheelCloseCallBack(std::function<void()> callback) {
  // Even an empty callback yields a usable wrapper, so CloseHandler still runs when the window
  // closes.
  closeCallBack = [self = Self(), callback = std::move(callback)] {
    if (self) self->CloseHandler();
    if (callback) callback();
  };
  if (WheelWindow* window = PhoneWheelWindow.get()) window->SetWheelCloseCallBack(closeCallBack);
}

}  // namespace PhoneWheel
