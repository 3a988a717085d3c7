/*
 * Checks with a table of replies when NoticeText takes a text as a notice and what it leaves to
 * show.
 */
#include "redpacket/message/reply_notice.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using kavo::NoticeText;

TEST(ReplyNotice, OnlyATextStartingWithTheMarkerIsANotice) {
  struct Case {
    std::string reply;
    std::optional<std::string> shown;
  };
  // Take "TIPS红包": the marker goes, then one whole character whatever it is, leaving "包". An empty
  // string is still a notice; nullopt means none.
  const std::vector<Case> cases = {
      {"TIPS:come back tomorrow", "come back tomorrow"},
      {"TIPS", ""},
      {"TIPS:", ""},
      {"TIPS 红包", "红包"},
      {"TIPS：红包", "红包"},  // a full-width colon is one character of three bytes
      {"TIPS红包", "包"},
      {R"({"TIP":"TIPS"})", std::nullopt},
      {"提示 TIPS", std::nullopt},
      {" TIPS:x", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(NoticeText(c.reply), c.shown) << c.reply;
}

}  // namespace
