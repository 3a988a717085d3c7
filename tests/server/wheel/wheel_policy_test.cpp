/*
 * Checks how the wheel policy is read from JSON text and from a file. Parsing gives a variant
 * holding either a WheelPolicy or a string that says what is wrong, and the tests look at both
 * sides. Well-formed text goes through parsed(), which turns an error into a test failure, while
 * bad text goes straight to the parser so that its message can be searched for the offending key.
 * The file loader is tested on top with one missing and one readable file.
 */
#include "server/wheel/wheel_policy.h"

#include <gtest/gtest.h>

#include <fstream>

#include "server/redpacket/red_packet_policy.h"
#include "support/temp_dir.h"

namespace {

using server::WheelPolicy;

WheelPolicy parsed(const std::string& text) {
  const auto policy = server::parse_wheel_policy(text);
  // ADD_FAILURE marks the test as failed but does not stop it. The caller therefore gets a default
  // WheelPolicy after a parse error, and its later expectations may fail as well; the first
  // message holds the real cause.
  if (const auto* why = std::get_if<std::string>(&policy)) ADD_FAILURE() << *why;
  return std::holds_alternative<WheelPolicy>(policy) ? std::get<WheelPolicy>(policy) : WheelPolicy{};
}

TEST(WheelPolicyTest, WithoutAWheelObjectTheDefaultsSuitTheGame) {
  const WheelPolicy read = parsed(R"({"cashLimitYuan": 30})");
  EXPECT_EQ(read.utc_offset_minutes, 480);
  EXPECT_GT(read.fragments_for_phone, 100);
  ASSERT_GE(read.slots.size(), 8U);
  // The comparison works in both directions: the slot at index kNoPrizeSlot must give no
  // fragments, and every other slot must give some.
  for (std::size_t i = 0; i < read.slots.size(); ++i)
    EXPECT_EQ(read.slots[i].fragments == 0, i == server::kNoPrizeSlot) << "slot " << i;
  EXPECT_EQ(read.sign_fragments.size(), 7U);
  // Addresses are compared, so task_of must return a pointer into the policy it was given. An id
  // other than 1 or 2 yields null, which callers have to check for.
  EXPECT_EQ(server::task_of(read, 1), &read.video_task);
  EXPECT_EQ(server::task_of(read, 2), &read.red_packet_task);
  EXPECT_EQ(server::task_of(read, 3), nullptr);
}

TEST(WheelPolicyTest, EveryKeyIsReadAndTheRedPacketPolicyTakesTheSameFile) {
  // The ninth slot has weight 0 and is still accepted, because a single slot may be weightless
  // while others carry weight. The eighth is the one with 0 fragments, as the parser demands.
  const std::string text = R"({"cashLimitYuan": 30, "wheel": {"utcOffsetMinutes": -300, "phoneModel": "Z2",
    "fragmentsForPhone": 500, "freeDrawsPerDay": 2, "paidDrawsPerDay": 0,
    "slots": [{"fragments": 1, "weight": 2}, {"fragments": 2, "weight": 2}, {"fragments": 3, "weight": 2},
              {"fragments": 4, "weight": 2}, {"fragments": 5, "weight": 2}, {"fragments": 6, "weight": 2},
              {"fragments": 7, "weight": 2, "bonusNum": 7}, {"fragments": 0, "weight": 9},
              {"fragments": 9, "weight": 0}],
    "videoTask": {"goal": 5, "freeDraws": 2}, "redPacketTask": {"goal": 1, "freeDraws": 0},
    "signFragments": [1, 2, 3, 4, 5, 6, 7]}})";
  const WheelPolicy read = parsed(text);
  EXPECT_EQ(read.utc_offset_minutes, -300);
  EXPECT_EQ(read.phone_model, "Z2");
  EXPECT_EQ(read.fragments_for_phone, 500);
  EXPECT_EQ(read.free_draws_per_day, 2);
  EXPECT_EQ(read.paid_draws_per_day, 0);
  ASSERT_EQ(read.slots.size(), 9U);
  EXPECT_EQ(read.slots[6].bonus, 7.0);
  EXPECT_EQ(read.slots[7].weight, 9);
  EXPECT_EQ(read.video_task.goal, 5);
  EXPECT_EQ(read.video_task.free_draws, 2);
  EXPECT_EQ(read.red_packet_task.goal, 1);
  EXPECT_EQ(read.sign_fragments, (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6, 7}));
  // Both parsers read one shared file, so the red-packet parser has to tolerate the "wheel" object
  // rather than reject it as an unknown key.
  EXPECT_TRUE(std::holds_alternative<server::RedPacketPolicy>(server::parse_red_packet_policy(text)));
}

// A wheel policy whose slots are `first`, six of one fragment with `weight`, and `eighth`.
std::string eight_slots(const std::string& eighth,
                        const std::string& first = R"({"fragments": 1, "weight": 1})", int weight = 1) {
  // One slot from `first`, six from the loop and one from `eighth` make eight, so a case can break
  // a single slot while the count stays acceptable.
  std::string slots = "[" + first;
  for (int i = 0; i < 6; ++i) slots += R"(, {"fragments": 1, "weight": )" + std::to_string(weight) + "}";
  return R"({"wheel": {"slots": )" + slots + ", " + eighth + "]}}";
}

TEST(WheelPolicyTest, ABadWheelPolicySaysWhichKeyIsWrong) {
  // Each text has one fault, paired with a fragment its message must contain. The value 100 for
  // fragmentsForPhone is refused, which fits the default being tested as above 100. The "weight"
  // case sets all eight weights to 0, leaving nothing that could be drawn.
  const std::pair<std::string, const char*> cases[] = {
      {R"({"wheel": 1})", "\"wheel\""},
      {R"({"wheel": {"spin": 1}})", "spin"},
      {R"({"wheel": {"utcOffsetMinutes": 900}})", "utcOffsetMinutes"},
      {R"({"wheel": {"phoneModel": ""}})", "phoneModel"},
      {R"({"wheel": {"phoneModel": "TIP: phone"}})", "phoneModel"},
      {R"({"wheel": {"fragmentsForPhone": 100}})", "fragmentsForPhone"},
      {R"({"wheel": {"freeDrawsPerDay": -1}})", "freeDrawsPerDay"},
      {R"({"wheel": {"paidDrawsPerDay": 1.5}})", "paidDrawsPerDay"},
      {R"({"wheel": {"slots": [{"fragments": 0, "weight": 1}]}})", "slots"},
      {eight_slots(R"({"fragments": 2, "weight": 1})"), "8th slot"},
      {eight_slots(R"({"fragments": 0, "weight": 1})", R"({"fragments": 0, "weight": 1})"), "8th slot"},
      {eight_slots(R"({"fragments": 0, "weight": 1, "odds": 1})"), "odds"},
      {eight_slots(R"({"fragments": 0, "weight": 1, "bonusNum": "big"})"), "bonusNum"},
      {eight_slots(R"({"fragments": 0, "weight": 0})", R"({"fragments": 1, "weight": 0})", 0), "weight"},
      {R"({"wheel": {"videoTask": {"goal": 0}}})", "videoTask"},
      {R"({"wheel": {"redPacketTask": {"goal": 1, "reward": 1}}})", "redPacketTask"},
      {R"({"wheel": {"signFragments": [1, 2, 3]}})", "signFragments"},
  };
  for (const auto& [text, said] : cases) {
    const auto policy = server::parse_wheel_policy(text);
    ASSERT_TRUE(std::holds_alternative<std::string>(policy)) << text;
    EXPECT_NE(std::get<std::string>(policy).find(said), std::string::npos)
        << text << " gave: " << std::get<std::string>(policy);
  }
}

TEST(WheelPolicyTest, AFileIsReadOrSaysWhyNot) {
  test_support::TempDir dir;
  EXPECT_TRUE(std::holds_alternative<std::string>(server::load_wheel_policy(dir / "missing.json")));
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before it is loaded below.
  std::ofstream(dir / "policy.json") << R"({"wheel": {"freeDrawsPerDay": 9}})";
  const auto read = server::load_wheel_policy(dir / "policy.json");
  ASSERT_TRUE(std::holds_alternative<WheelPolicy>(read));
  EXPECT_EQ(std::get<WheelPolicy>(read).free_draws_per_day, 9);
}

}  // namespace
