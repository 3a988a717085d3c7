#pragma once
// The framework's own foreground listener: it only notes each return to the foreground.

#include "platform/android/host_proxy.h"

namespace KavoGames::Android {

class ApplicationStateListener final : public platform::ApplicationStateListener {
 public:
  /// Logs "ApplicationStateListener onForeground".
  void onForeground() override;
};

}  // namespace KavoGames::Android
