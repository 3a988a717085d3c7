#pragma once
// The wheel's reply handlers by reply type name: one a name, a later one replacing the earlier,
// each skipped once its owner is gone. Main thread only.

#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/life.h"
#include "framework/net/handler_registry.h"
#include "phonewheel/message/gc_records.h"

namespace PhoneWheel::Net {

class PhoneWheelGCHandler {
 public:
  using Handler = framework::net::HandlerRegistry<PhoneWheelGCData>::Handler;

  /// Registers `handler` under `key` ("PhoneWheelGCData_Draw_Trigger"), replacing any earlier one;
  /// it is never called once `owner` (the registering component's life) has expired.
  static void AddHandler(std::string key, engine::LifeView owner, Handler handler) {
    _messagesEventDic().Add(std::move(key), std::move(owner), std::move(handler));
  }
  static void RemoveHandler(std::string_view key) { _messagesEventDic().Remove(key); }
  /// The live handler under `key`.
  [[nodiscard]] static std::optional<Handler> FindHandler(std::string_view key) {
    return _messagesEventDic().Find(key);
  }

 private:
  static framework::net::HandlerRegistry<PhoneWheelGCData>& _messagesEventDic() {
    static framework::net::HandlerRegistry<PhoneWheelGCData> registry;
    return registry;
  }
};

}  // namespace PhoneWheel::Net
