/*
 * Answers the host's foreground callback by writing one log message.
 */
#include "platform/android/application_state_listener.h"

#include "engine/log/log.h"

namespace KavoGames::Android {

void ApplicationStateListener::onForeground() { engine::Log::message("ApplicationStateListener onForeground"); }

}  // namespace KavoGames::Android
