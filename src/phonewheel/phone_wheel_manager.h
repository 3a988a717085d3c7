#pragma once
// The lucky wheel's manager: for now the two task counters that the rest of the game feeds
// (rewarded videos watched, red packets collected), kept per local day in the preference store.

#include <cstdint>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/life.h"

namespace PhoneWheel {

class PhoneWheelManager : public engine::Component {
 public:
  static inline engine::Ref<PhoneWheelManager> Instance;

  /// Rewarded videos watched (task 1) and red packets collected (task 2), not yet reported.
  static inline int AdTaskCount = 0;
  static inline int RedTaskCount = 0;
  /// Local date and time of the last count of each kind, as text.
  static inline std::string AdTaskTime;
  static inline std::string RedTaskTime;

  /// One rewarded video was watched.
  static void ADTask();
  /// One red packet was collected.
  static void RedTask();
  /// Restores both counters from the store when their last count was today, else clears them.
  static void InitTaskTime();
  /// Clear a counter and its stored value.
  static void AdTaskCountRest();
  static void RedTaskCountRest();

  /// Records the red-packet player id and the server address the wheel will talk to.
  void Init(std::int64_t id, std::string _url);

  std::int64_t userID = 0;
  std::string url;

 protected:
  void awake() override;
};

}  // namespace PhoneWheel
