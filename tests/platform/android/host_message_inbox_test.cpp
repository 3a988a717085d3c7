/*
 * Overfills the host message inbox for one receiver, then checks which messages remain, what is
 * logged and that taking them empties it.
 */
#include "platform/android/host_message_inbox.h"

#include <gtest/gtest.h>

#include <string>

#include "support/log_capture.h"

namespace {

using platform::HostMessageInbox;

TEST(HostMessageInboxTest, AFullInboxDropsTheOldestMessageAndSaysSo) {
  test_support::LogCapture log;
  // The <= posts one message more than kCapacity, numbered 0 to kCapacity, so exactly one, "0",
  // has to give way.
  for (std::size_t i = 0; i <= HostMessageInbox::kCapacity; ++i)
    HostMessageInbox::Post("Receiver", "NativeTrackEvent", std::to_string(i));
  const auto taken = HostMessageInbox::Take("Receiver");
  ASSERT_EQ(taken.size(), HostMessageInbox::kCapacity);
  EXPECT_EQ(taken.front().text, "1") << "the oldest went";
  EXPECT_EQ(taken.back().text, std::to_string(HostMessageInbox::kCapacity));
  EXPECT_TRUE(log.has(engine::LogType::Warning, "the oldest host message was dropped"));
  EXPECT_TRUE(HostMessageInbox::Take("Receiver").empty()) << "taken messages are gone";
}

}  // namespace
