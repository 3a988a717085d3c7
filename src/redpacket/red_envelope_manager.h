#pragma once
// The red-envelope manager: logs the player in to the red-packet server, keeps the balance the
// server reports, decides when a red packet may be offered and asks the server for one, opens it,
// counts openings and closings, carries out withdrawals, and drives the red-packet windows.

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/life.h"
#include "engine/time/wall_clock.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "framework/config/red_packet_config.h"
#include "redpacket/cash_record.h"
#include "redpacket/message/cg_records.h"
#include "redpacket/message/gc_records.h"
#include "redpacket/red_packet_listener.h"
#include "redpacket/red_packet_texts.h"

namespace kavo {

class RedEnvelopeManager : public engine::Component {
 public:
  using TimePoint = engine::WallClock::TimePoint;

  /// The current manager, or null when the scene has none.
  static inline engine::Ref<RedEnvelopeManager> Instance;
  static constexpr std::string_view VERSION = "2.0.0";

  static constexpr std::string_view kPlayerIdKey = "PlayerId";
  static constexpr std::string_view kOpenAllCountKey = "RedPacketOpenAllCount";
  static constexpr std::string_view kOpenCountKey = "RedPacketOpenCount";
  static constexpr std::string_view kCloseCountKey = "RedPacketCloseCount";

  // ---- called by the game ----
  /// Takes the settings; the first call with red packets on also logs in. May be called twice.
  void Init(const RedPacketConfig& config, std::shared_ptr<RedPacketListener> listener);
  /// The game may offer a red packet now; the manager decides by its timers. Ignored before Init.
  void CheckRedPacket(std::function<void()> _openAction, std::function<void()> _closeAction);
  /// Opens the pending red packet now (after the rewarded video).
  void OpenRedPacket();
  /// Shows / hides the red-packet corner.
  void Show();
  void Hide();
  void RefreshShowState(bool state);
  /// The stored balance.
  [[nodiscard]] float GetPlayerMoney() const;
  /// Red packets credited on this installation.
  [[nodiscard]] int GetHaveReceivedPacketNum() const;
  /// "RedPacketOpenCount": credited towards the open-count event, -1 once it fired.
  [[nodiscard]] int GetOpenCount() const;
  /// "RedPacketCloseCount": wait-open closings in a row.
  [[nodiscard]] int GetCloseCount() const;
  [[nodiscard]] bool isConnectServer() const noexcept { return playerId != 0; }
  /// The stored balance is below 0.5.
  [[nodiscard]] bool isFirstGetRedPacket() const;
  /// The dimming mask is shown.
  [[nodiscard]] bool isShowingRedEnvelope() const;
  /// The package name reported to the server.
  [[nodiscard]] std::string GetFakerPackName();
  void AddRedPacketOpenAction(std::function<void()> _openAction) { openAction = std::move(_openAction); }
  void AddRedPacketCloseAction(std::function<void()> _closeAction) { closeAction = std::move(_closeAction); }
  /// An opening request has been sent and neither answered nor failed.
  [[nodiscard]] bool isOpeningOutstanding() const noexcept { return openingSentAt_.has_value(); }

  void SendLoginMsg();
  /// Registers `callBack` under `receiveType` for this manager's lifetime.
  void AddMessageEvent(const std::string& receiveType, GCHandler callBack);
  /// Logs `s` when the configuration's debugOn is set.
  void DebugLog(const std::string& s) const;

  // ---- button actions ----
  void GetCashHandler();
  void GetADHandler();
  void WaitOpenHandler();
  void CloseRedEnvelope();
  void OpenCashTips();
  void CloseCashTips();
  void OnSubInfoHandle();
  void CloseInfo();
  void OpenCashRecord();
  void CloseCashRecord();

  // ---- window operations ----
  void RefreshState();
  void ShowWaitOpen();
  void ShowHaveOneAnim();
  void ShowHaveOpen(float moneyNum);
  void ShowFillInfo();
  void ShowSubInfo(const std::string& uuid);
  void ShowGetPacketEffect();
  void RefreshWaitOpenDesc();
  void RefreshHaveOpenCashTip();
  void ChangeMaskState(bool state);
  /// Pops `obj` in (true) or out (false); the pop-out leaves it active for the caller to hide.
  engine::Tween ObjShowAnim(const engine::Ref<engine::GameObject>& obj, bool state);
  /// Rolls `text` from the stored balance to `floatNum` over `duration` seconds.
  void DoText(const engine::Ref<engine::Text>& text, float floatNum, float duration);
  /// Shows, stores and keeps the balance; `acceptZero` takes a server value of 0 too.
  void SetPlayerMoney(float _num, bool isNeedPlayAnim, bool acceptZero = false);
  void SetCashLimit(int _cashLimit);
  void SetIsBoard();

  // ---- state ----
  RedPacketConfig redPacketConfig;
  bool isInit = false;
  std::shared_ptr<RedPacketListener> redPacketListener;
  std::string url;
  std::int32_t playerId = 0;
  bool isLoginSuccess = false;
  bool isHaveRedCash = false;
  float playerMoney = 0.0f;
  int cashLimit = 100;
  bool isAbroad = false;
  bool isCN = false;
  float currRedPacketInterval = 0.0f;
  /// Times of the wall clock; nullopt: never.
  std::optional<TimePoint> LastCashADTime;
  std::optional<TimePoint> currRedTriggerTimer;
  std::optional<TimePoint> lastRequestRedTime;
  std::optional<TimePoint> lastReceiveRedTime;
  bool isHaveGetRedPacket = false;
  std::optional<GCCash> gcCash;
  std::optional<CashRecord> lastCashRecord;
  bool isHaveSub = false;
  std::string fakerPackName;
  std::function<void()> checkRedPacketOpenAction;
  std::function<void()> checkRedPacketCloseAction;
  std::function<void()> openAction;
  std::function<void()> closeAction;

  // ---- windows (assigned by the builder) ----
  engine::Ref<engine::GameObject> RedEnvelope, mask, getCash, getAD, haveOne, haveOpen, haveOpenCloseBtn,
      cashTips, waitOpen, cashRecordBtn, waitOpenClose, getPacketEffectObj, fillInfo, SubInfo, cashRecord;
  engine::Ref<engine::Text> cashNum, currRedNum, allRedNum, haveOpenCashTips, haveOpenTitle,
      haveOpenGetCashTitle, cashNoEnoughTips, waitOpenDesc, getPacketEffectText, fillInfoCashTips, acountText,
      idText, recordID, recordDate, recordCashNum, recordInfoCashLimitTips;
  engine::Ref<engine::Image> haveOpenGetCashImg, getPacketEffectImgBg;
  engine::Ref<engine::Button> waitOpenClickButton;
  engine::Ref<engine::InputField> nameInput, acountInput, phoneInput;

  // ---- animation state ----
  engine::Ref<engine::GameObject> getADIcon, cashTipsObj;
  engine::TweenSequence getADAnim, haveOneAnim, openBtnAnimSequence;
  engine::Tween getPacketEffectObjTweener, getPacketEffectTextTweener;
  glm::vec3 textEffectStartPos{0.0f};
  float getPacketEffectImgBgRotate = 0.0f;
  float getPacketEffectImgBgRotateSpeed = 60.0f;
  float closeBtnShowDelay = 2.0f;
  int textAnimSpeed = 1;
  static constexpr float animEuler = 30.0f;
  static constexpr float animTime = 0.05f;
  static constexpr float showAnimDuration = 0.5f;
  static constexpr float hideAnimDuration = 0.2f;

 protected:
  void awake() override;
  void start() override;
  void update() override;

 private:
  // lifecycle and set-up (red_envelope_manager.cpp)
  void ConnectTransport();
  void OnNetworkError();
  void OnUnanswered(const std::string& receiveType);
  void ShowTip(std::string_view text) const;
  [[nodiscard]] const RedPacketTexts& Texts() const;
  // offering and opening (red_envelope_rules.cpp)
  void RequestLookAd();
  void ReceiveLookAD(const GCLookAd& reply);
  void RequestCGCash();
  void ReceiveGCCash(const GCCash& reply);
  void CountOpening();
  void CountClosing();
  /// Seconds from `since` to now; infinite for never.
  [[nodiscard]] double SecondsSince(const std::optional<TimePoint>& since) const;
  // login and balance (red_envelope_account.cpp)
  void LoginHandle(const GCLogin& reply);
  [[nodiscard]] std::string PlayerMoneyKey() const;
  void ShowBalanceText(float amount, bool fromStore);
  // withdrawal and record (red_envelope_withdrawal.cpp)
  void RequestCashTrigger(const std::string& _aliPayAccount, const std::string& _phoneNumber,
                          const std::string& _realName);
  void ReceiveCashTrigger(const GCCashTrigger& reply);
  void RequestCashRecord();
  void ReceiveCashRecord(const GCCashRecord& reply);
  // windows (red_envelope_windows.cpp)
  void PrepareWindows();
  [[nodiscard]] bool IsShown(const engine::Ref<engine::GameObject>& obj) const;
  void PopOutAndHide(const engine::Ref<engine::GameObject>& obj, std::function<void()> then = {});
  /// Hides `obj` now; a pop-out under way ends at once, its end run.
  void FinishPopOut(const engine::Ref<engine::GameObject>& obj);
  [[nodiscard]] std::string BalanceLine() const;
  void RefreshLimitTexts();
  /// The have-open window's titles and balance line after a withdrawal reply.
  void ResetHaveOpenBalance();
  // animations (red_envelope_animations.cpp)
  void BuildOpenButtonPulse();
  void BuildGetADAnim();
  void PlayGetADAnim();
  engine::Sequence ShowCloseButtonLater();
  engine::Sequence RollNumber(engine::Ref<engine::Text> text, float current, float floatNum, float duration);
  void TurnEffectBackground(float frameSeconds);
  void FlyEffectAmount();

  bool windowsPrepared_ = false;
  bool maskShown_ = false;
  std::optional<TimePoint> openingSentAt_;
  bool openingFailed_ = false;
  std::vector<engine::Ref<engine::GameObject>> poppingOut_;
  engine::SequenceId closeButtonSequence_ = 0;
  engine::SequenceId rollSequence_ = 0;
};

}  // namespace kavo
