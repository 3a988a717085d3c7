/*
 * Formats the wheel's labels and answers from the policy's numbers, so a changed goal or price
 * appears in the text without an edit here. Some functions pick one language from a WheelLanguage
 * argument; the others build the Chinese and English sentences separately and join them through
 * both().
 */
#include "server/wheel/wheel_texts.h"

#include <fmt/format.h>

namespace server {
namespace {

std::string both(const std::string& chinese, const std::string& english) {
  return fmt::format("{} / {}", chinese, english);
}

}  // namespace

WheelLanguage wheel_language(std::int32_t language) {
  return language == 0 ? WheelLanguage::Chinese : WheelLanguage::English;
}

std::string slot_text(const WheelSlot& slot, WheelLanguage language) {
  const bool chinese = language == WheelLanguage::Chinese;
  if (slot.fragments == 0) return chinese ? "谢谢参与" : "Thanks";
  return chinese ? fmt::format("{}碎片", slot.fragments) : fmt::format("{} fragments", slot.fragments);
}

// Every id other than 1 gets the red-packet sentence, so an unknown id has to be turned away
// before this call.
std::string task_text(std::int32_t task_id, std::int32_t goal, WheelLanguage language) {
  const bool chinese = language == WheelLanguage::Chinese;
  if (task_id == 1) return chinese ? fmt::format("观看{}次视频", goal) : fmt::format("Watch {} videos", goal);
  return chinese ? fmt::format("领取{}个红包", goal) : fmt::format("Open {} red packets", goal);
}

// For task 1 with a goal of 3 this gives "观看3次视频 / Watch 3 videos".
std::string task_text_both(std::int32_t task_id, std::int32_t goal) {
  return both(task_text(task_id, goal, WheelLanguage::Chinese),
              task_text(task_id, goal, WheelLanguage::English));
}

std::string wheel_tip(const WheelPolicy& policy, WheelLanguage language) {
  if (language == WheelLanguage::Chinese)
    return fmt::format("集齐{}个碎片即可兑换{}", policy.fragments_for_phone, policy.phone_model);
  return fmt::format("Collect {} fragments for a {}", policy.fragments_for_phone, policy.phone_model);
}

// The fragment price appears only in the TooFewFragments answer; the other outcomes ignore it.
std::string exchange_text(ExchangeOutcome outcome, std::int32_t fragments_for_phone) {
  switch (outcome) {
    case ExchangeOutcome::Accepted:
      return both("兑换申请已提交", "Your exchange has been received");
    case ExchangeOutcome::TooFewFragments:
      return both(fmt::format("碎片不足，需要{}个", fragments_for_phone),
                  fmt::format("Not enough fragments: {} are needed", fragments_for_phone));
    case ExchangeOutcome::AlreadyAsked:
      return both("兑换申请已在处理中", "Your exchange is already under way");
  }
  // Reached only by an outcome that has no case above, which would show the player an empty text.
  return {};
}

std::string exchange_form_text() {
  return both("请填写正确的姓名、手机号和地址", "Enter a valid name, phone number and address");
}

}  // namespace server
