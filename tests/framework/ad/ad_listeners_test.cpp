/*
 * Checks how the ad listeners fire: each call writes its log line first and then runs the added
 * callbacks in order, on the caller's stack. Nothing is caught on the way, so whoever fires a
 * listener has to deal with what its callbacks throw.
 */
#include "framework/ad/ad_listeners.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "support/log_capture.h"

namespace {

using namespace KavoGames::ad;

TEST(AdListeners, CallbacksRunInTheOrderAddedAfterTheLogLine) {
  test_support::LogCapture log;
  std::vector<std::string> order;
  AdShowListener listener;
  listener.onCloseListener += [&](const std::string& code) { order.push_back("first " + code); };
  listener.onCloseListener += [&](const std::string& code) {
    // Looked up inside the callback because a check after onClose returns could not tell which
    // came first.
    EXPECT_TRUE(log.has(engine::LogType::Message, "AdShowListener onClose onClose codeID:r1"));
    order.push_back("second " + code);
  };
  listener.onClose("r1");
  EXPECT_EQ(order, (std::vector<std::string>{"first r1", "second r1"}));
}

TEST(AdListeners, UnsetCallbacksOnlyLog) {
  test_support::LogCapture log;
  AdShowListener show;
  show.onClose("c");
  show.onError("e", "no fill");
  AdLoadListener load;
  load.onSuccess("s");
  load.onError("le", "timeout");
  // The whole list is compared, so an extra or missing line fails as well as a wrong text.
  EXPECT_EQ(log.lines(engine::LogType::Message),
            (std::vector<std::string>{"AdShowListener onClose onClose codeID:c",
                                      "AdShowListener onError onError codeID:e, message:no fill",
                                      "AdLoadListener onSuccess codeID:s",
                                      "AdLoadListener onError codeID:le, message:timeout"}));
}

TEST(AdListeners, AThrowingCallbackReachesTheFirerAndStopsLaterTargets) {
  AdShowListener listener;
  bool later = false;
  // The throwing callback must be added first, since only the targets behind it are cut off.
  listener.onDissmissListener += [](const std::string&) { throw std::runtime_error("boom"); };
  listener.onDissmissListener += [&](const std::string&) { later = true; };
  EXPECT_THROW(listener.onDissmiss("d"), std::runtime_error);
  EXPECT_FALSE(later);
}

}  // namespace
