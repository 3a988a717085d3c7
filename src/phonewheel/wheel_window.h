#pragma once
// The lucky wheel's window: the spin of a draw and its landing on the slot the server drew, the
// draw chances and fragments, the sign-in strip, the task rows and their claims, the rules and
// phone-won popups and the address form of the exchange. It reads and writes the wheel state of
// PhoneWheelManager; its widgets are built and assigned by the scene, this only fills and animates them.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/render/text_measurer.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/life.h"
#include "engine/time/sequence.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "phonewheel/limit_log.h"
#include "phonewheel/message/gc_records.h"
#include "phonewheel/wheel_item.h"
#include "phonewheel/wheel_mission_item.h"
#include "phonewheel/wheel_task_item.h"

namespace PhoneWheel {

class PhoneWheelManager;

class WheelWindow : public engine::Component {
 public:
  /// Runs `then` once a paid draw's video was watched, `otherwise` when no video could be shown.
  using LuckyDrawCall = std::function<void(std::function<void()> then, std::function<void()> otherwise)>;
  /// What a task report came to.
  enum class TaskReport { Sent, NotInProgress, NotSent };

  static inline engine::Ref<WheelWindow> instance;

  /// The highlight waits this long at most for its draw's reply before landing on the no-prize
  /// slot; longer than a request's time limit, so a reply that comes at all comes before it.
  static constexpr float kReplyWait = 8.0f;
  /// The slot that gives nothing (the 8th); with fewer slots, the last one.
  static constexpr int kNoPrizeSlot = 7;

  // ---- widgets (assigned by the scene) ----
  engine::Ref<engine::Button> StartWheel;
  /// The prize slots in the order the highlight visits them; at least 8.
  std::vector<engine::Ref<WheelItem>> nodes;
  std::vector<engine::Ref<WheelMissionItem>> MissionItems;
  std::vector<engine::Ref<WheelTaskItem>> WheelTaskItems;
  engine::Ref<engine::Text> PhoneModel, drawNumText, surplusDrawNumText, rewardNumText;
  /// The fragments as a bar (fill amount).
  engine::Ref<engine::Image> Progress;
  engine::Ref<engine::Button> SignBtn, blackWheeClose;
  /// The panel scaled and faded on opening and closing; carries a CanvasGroup.
  engine::Ref<engine::GameObject> WheelWindowObj;
  /// A control of the game screen hidden while the window is open.
  engine::Ref<engine::GameObject> getCashBtn;
  engine::Ref<engine::Button> RuleBtn, CloseRulePopup;
  /// The rules popup; carries an Image.
  engine::Ref<engine::GameObject> PhoneRule;
  engine::Ref<engine::GameObject> popup;
  engine::Ref<engine::Button> closePopup;
  engine::Ref<engine::Button> ExchangePhoneButton, PhoneRewardGetButton;
  /// The phone-won popup; carries an Image.
  engine::Ref<engine::GameObject> PhoneRewardGet;
  /// The address form; carries an Image.
  engine::Ref<engine::GameObject> PhoneRewardCash;
  engine::Ref<engine::Button> PhoneRewardCashButton, Back;
  /// The form's entries: receiver's name, phone number, delivery address.
  engine::Ref<engine::InputField> Name, Number, Path;
  engine::Ref<engine::GameObject> CashContent1, CashContent2;
  /// Sizes slot pictures and fits task titles when set (the renderer's measurer, living as long).
  const engine::TextMeasurer* measurer = nullptr;

  // ---- callbacks ----
  /// The paid-draw step; the manager installs its rewarded video.
  LuckyDrawCall StartLuckyDrawCall;
  std::function<void()> showCallBack, closeCallBack;

  // ---- state ----
  /// The popup open: 4 the phone-won popup, 5 the rules popup, -1 none.
  int popupType = -1;
  /// The highlight is running / may stop.
  bool isWheel = false;
  bool isReward = false;
  /// Highlight steps taken, never reset: each spin goes on from the slot after the last landing.
  std::int64_t index = 0;
  /// The slot highlighted now, and the one the spin stops on.
  int realIndex = 0;
  int reward = 0;
  /// The last draw reply's areaID.
  int realReward = 0;
  /// The step delay in seconds, its change per step, and the delay of the next step.
  float wheeltime = 0.3f;
  float wheeltimeInc = 0.05f;
  float wait = 0.3f;
  bool windowOpen = false;
  /// The slot of the last landing; -1 before any.
  int lastLandedIndex = -1;

  /// A draw is under way: from its start to the landing tip (not while its video plays).
  [[nodiscard]] bool spinning() const noexcept { return spinning_; }

  /// Sets the window up from the manager's state (at every start-up reply; buttons wired once).
  void Init();
  void ShowWheelWindow();
  void CloseWheelWindow();
  /// Closes at once, without callbacks or animation.
  void HideAtOnce();
  /// Reports `finishNum` completions of task `taskId` when the task is in progress.
  [[nodiscard]] TaskReport DrawUpdateTask(int taskId, int finishNum);
  void InitAction(LuckyDrawCall call) { StartLuckyDrawCall = std::move(call); }
  void SetWheelShowCallBack(std::function<void()> callback) { showCallBack = std::move(callback); }
  void SetWheelCloseCallBack(std::function<void()> callback) { closeCallBack = std::move(callback); }

  // ---- button actions ----
  void OnStartWheel();
  void OnSign();
  void TaskReceive(int taskID);
  void OpenRules();
  /// Closes the rules or the phone-won popup, whichever is open.
  void CloseOpenPopup();
  void OnExchange();
  void OpenAddressForm();
  void CloseAddressForm();
  void SubmitAddressForm();

 protected:
  void awake() override { instance = this; }

 private:
  // set-up, counts, sign-in and popups (wheel_window.cpp)
  void RegisterHandlers();
  void WireButtons();
  void FillSlots(const PhoneWheelManager& manager);
  void FillDays(const PhoneWheelManager& manager);
  void UpdateCounts();
  void UpdateSignStrip();
  void OnSignReply(const Net::PhoneWheelGCData_Draw_Sign& reply);
  void OpenPopup(int type);
  void ClosePopup();
  // the draw (wheel_spin.cpp)
  void StartDraw(int type);
  void OnVideoEnded(bool watched);
  engine::Sequence Wheel();
  engine::Sequence WheelWait();
  void OnDrawReply(const Net::PhoneWheelGCData_Draw_Trigger& reply);
  void GiveUpOnReply();
  void Landing(int slot);
  void SelectSlot(std::int64_t step, bool on);
  void SetStartEnabled(bool on);
  [[nodiscard]] int SlotCount() const { return static_cast<int>(nodes.size()); }
  [[nodiscard]] int NoPrizeSlot() const;
  [[nodiscard]] int SlotOfArea(int areaID);
  // tasks (wheel_tasks.cpp)
  void UpdateTaskList();
  void OnClaimReply(const Net::PhoneWheelGCData_Task_Receive& reply);
  void OnTaskProgress(const Net::PhoneWheelGCData_Draw_Update_Task& reply);
  [[nodiscard]] Net::DrawTaskTemplate* TaskOf(int taskID);
  [[nodiscard]] WheelTaskItem* RowOf(int taskID);

  bool wired_ = false;
  bool videoPending_ = false;
  int videoSerial_ = 0;
  bool spinning_ = false;
  bool awaitingReply_ = false;
  bool drawFailed_ = false;
  double drawStartedAt_ = 0.0;
  bool exchangeOpen_ = false;
  LimitLog limits_;
};

}  // namespace PhoneWheel
