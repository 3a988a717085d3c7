#pragma once
// The lucky wheel's manager: the player's wheel state as the server last reported it (draw
// chances, fragments, sign-in day, slots, tasks, days), fetched once the red-packet login gave the
// player and the server; the wheel button with its badge; and the two task counters the rest of
// the game feeds (rewarded videos watched, red packets collected), kept per local day in the
// preference store and reported to the server until a reply confirms them.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/life.h"
#include "engine/time/sequence.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "phonewheel/message/gc_records.h"
#include "phonewheel/message/templates.h"
#include "phonewheel/wheel_window.h"

namespace PhoneWheel {

class PhoneWheelManager : public engine::Component {
 public:
  /// Shows a rewarded video at `position`; runs `onClosed` when it was closed, `onNotShown` when
  /// none could be shown. The game binds its ad façade.
  using DrawVideo = std::function<void(const std::string& position, std::function<void()> onClosed,
                                       std::function<void()> onNotShown)>;

  static inline engine::Ref<PhoneWheelManager> Instance;
  /// The ad position of a paid draw's video.
  static constexpr std::string_view kDrawVideoPosition = "PhoneWheelDraw";
  /// Seconds of game time between start-up requests until one is answered.
  static constexpr float kStartUpResend = 5.0f;
  /// Seconds of game time after which an unanswered task report is sent again.
  static constexpr double kReportWait = 10.0;

  // ---- widgets (assigned by the scene) ----
  engine::Ref<WheelWindow> PhoneWheelWindow;
  engine::Ref<engine::Button> WheelBtn;
  /// The badge on the wheel button.
  engine::Ref<engine::GameObject> redtips;
  /// The badge's wiggle, built on the first frame.
  engine::TweenSequence redtipsAnim;

  /// The paid draw's video; unset: paid draws cannot be made (logged).
  DrawVideo playDrawVideo;

  // ---- state, as the server last reported it ----
  /// The start-up state has arrived.
  bool isInit = false;
  /// The player's red-packet id and the wheel server's base address, recorded by Init.
  std::int64_t userID = 0;
  std::string url;
  /// Fragments needed for the phone, at least 100.
  int totalRewardNum = 100;
  int freeDrawNum = 0;
  int surplusDrawNum = 0;
  /// Fragments owned, and won by the last draw.
  int rewardNum = 0;
  int curRewardNum = 0;
  /// The current sign-in day, from 1, and whether today's sign-in is done.
  int totalSignCount = 0;
  bool isSign = false;
  std::string tip;
  std::string phoneModel;
  std::vector<Net::DrawTemplate> drawTemplate;
  std::vector<Net::DrawTaskTemplate> taskTemplate;
  std::vector<Net::SignTemplate> signTemplate;
  std::function<void()> showCallBack, closeCallBack;

  /// Rewarded videos watched (task 1) and red packets collected (task 2), not yet confirmed by the server.
  static inline int AdTaskCount = 0;
  static inline int RedTaskCount = 0;
  /// Local date and time of the last count of each kind, as text.
  static inline std::string AdTaskTime;
  static inline std::string RedTaskTime;

  /// Starts fetching the wheel state of player `id` from the server at `serverUrl` (after the
  /// red-packet login); ignored once the state has arrived.
  void Init(std::int64_t id, std::string serverUrl);
  void Show();
  void Hide();
  /// Shows and wiggles the badge while a draw can be made or a task's reward claimed.
  void RedTipsState();
  /// The wheel button's action.
  void OpenWheelWindow();
  /// A paid draw: `then` once its video was closed, `otherwise` when none could be shown.
  void ADCall(std::function<void()> then, std::function<void()> otherwise);
  void SetWheelShowCallBack(std::function<void()> callback);
  void SetWheelCloseCallBack(std::function<void()> callback);
  void ShowHandler() { RedTipsState(); }
  void CloseHandler() { RedTipsState(); }
  /// The server answered the report in flight for task `taskId`: its completions are counted.
  void TaskReportConfirmed(int taskId);

  /// One rewarded video was watched.
  static void ADTask();
  /// One red packet was collected.
  static void RedTask();
  /// Restores both counters from the store when their last count was today, else clears them.
  static void InitTaskTime();
  /// Clear a counter and its stored value.
  static void AdTaskCountRest();
  static void RedTaskCountRest();

 protected:
  void awake() override;
  void start() override;
  void update() override;

 private:
  /// A task report sent and not yet answered.
  struct Report {
    bool pending = false;
    int sent = 0;
    double at = 0.0;
  };

  [[nodiscard]] engine::Ref<PhoneWheelManager> Self() { return this; }
  engine::Sequence SyncSend_Draw_Info();
  void Send_Draw_Info();
  void Send_Draw_InfoHandler(const Net::PhoneWheelGCData_Draw_Info_List& reply);
  void BuildRedTipsAnim();
  void ConnectWindow();
  void FlushTask(int taskId);
  /// Sets the counter of task `taskId` (1 or 2) and its stored value.
  static void StoreTaskCount(int taskId, int count);
  [[nodiscard]] bool AnyTaskClaimable() const;

  std::array<Report, 2> reports_;
  engine::SequenceId resend_ = 0;
};

}  // namespace PhoneWheel
