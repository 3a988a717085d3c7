#pragma once
// The wheel's network front end: posts a request record to the path its type name gives, and
// pumps one reply a frame into the handler registered for its reply type. A server notice
// ("TIP:...") is dropped unseen; a reply that cannot be handled is shown to the player as a tip.
// Create PhoneWheelBaseNetworkManager first.

#include <functional>
#include <string>
#include <string_view>

#include "engine/scene/component.h"
#include "engine/scene/life.h"
#include "phonewheel/message/cg_records.h"

namespace PhoneWheel::Net {

class PhoneWheelNetWorkManager : public engine::Component {
 public:
  /// The live front end, recorded by its initialisation.
  static inline engine::Ref<PhoneWheelNetWorkManager> Instance;
  /// The wheel server's base URL (the first red-packet address), set by Init.
  static inline std::string url;
  /// The marker that starts a server notice.
  static constexpr std::string_view RESPONSE_TIP = "TIP:";
  /// Every wheel request's time limit, in milliseconds.
  static constexpr int kTimeout = 5000;
  /// Shows a text to the player; the game binds its toast.
  static inline std::function<void(const std::string&)> showTips;

  /// Takes `baseUrl` and installs this manager's error hook; before the first SendMessage.
  void Init(std::string baseUrl);
  /// Posts `data` to `url` followed directly by its path; fire and forget.
  void SendMessage(const PhoneWheelCGData& data);
  /// Handles the oldest queued reply, if any (main thread, once a frame).
  void UpdateNet();
  /// The wheel's error hook: logs the failure, nothing more.
  void ErrorCallBack();

  /// "PhoneWheelCGData_Draw_Trigger" -> "PhoneWheelGCData_Draw_Trigger".
  [[nodiscard]] static std::string ReplyTypeName(std::string_view requestType);
  /// "PhoneWheelCGData_Draw_Update_Task" -> "/draw/update/task": from the first "_", each "_" a
  /// "/", lower-cased; empty for a name without "_".
  [[nodiscard]] static std::string RequestPath(std::string_view requestType);

  bool Initialized = false;

 protected:
  void awake() override;
  void update() override { UpdateNet(); }

 private:
  void Initialize();
};

}  // namespace PhoneWheel::Net
