/*
 * Turns each load or show event of an ad network into one log line followed by the matching
 * callback. The line is written first, so the event is on record even when a callback throws, and
 * such an exception travels on to the reporting adapter. Callbacks run synchronously on the thread
 * that reports the event.
 */
#include "framework/ad/ad_listeners.h"

#include <fmt/format.h>

#include "engine/log/log.h"

namespace KavoGames::ad {

namespace {

void fire(const TTListenerParams1& callback, const std::string& codeID) {
  if (callback) callback(codeID);
}

}  // namespace

void AdLoadListener::onSuccess(const std::string& codeID) {
  engine::Log::message(fmt::format("AdLoadListener {0} codeID:{1}", "onSuccess", codeID));
  fire(onSuccessListener, codeID);
}

void AdLoadListener::onError(const std::string& codeID, const std::string& message) {
  // With codeID "u1" and message "no fill" this logs "AdLoadListener onError codeID:u1, message:no
  // fill".
  engine::Log::message(fmt::format("AdLoadListener {0} codeID:{1}, message:{2}", "onError", codeID, message));
  if (onErrorListener) onErrorListener(codeID, message);
}

void AdShowListener::onAdClicked(const std::string& codeID) {
  engine::Log::message(fmt::format("AdShowListener onAdClicked {0} codeID:{1}", "onAdClicked", codeID));
  fire(onAdClickedListener, codeID);
}

void AdShowListener::onAdShow(const std::string& codeID) {
  engine::Log::message(fmt::format("AdShowListener onAdShow {0} codeID:{1}", "onAdShow", codeID));
  fire(onAdShowListener, codeID);
}

// Dismiss and close stay independent: neither method calls the other, so an adapter that reports
// both events runs both callbacks.
void AdShowListener::onDissmiss(const std::string& codeID) {
  engine::Log::message(fmt::format("AdShowListener onDissmiss {0} codeID:{1}", "onDissmiss", codeID));
  fire(onDissmissListener, codeID);
}

void AdShowListener::onError(const std::string& codeID, const std::string& message) {
  engine::Log::message(
      fmt::format("AdShowListener onError {0} codeID:{1}, message:{2}", "onError", codeID, message));
  if (onErrorListener) onErrorListener(codeID, message);
}

void AdShowListener::onComplete(const std::string& codeID) {
  engine::Log::message(fmt::format("AdShowListener onComplete {0} codeID:{1}", "onComplete", codeID));
  fire(onCompleteListener, codeID);
}

void AdShowListener::onClose(const std::string& codeID) {
  engine::Log::message(fmt::format("AdShowListener onClose {0} codeID:{1}", "onClose", codeID));
  fire(onCloseListener, codeID);
}

}  // namespace KavoGames::ad
