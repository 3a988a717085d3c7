/*
 * Turns the operator's JSON text into a WheelPolicy, or into a text that says what is wrong. The
 * readers share one convention: an empty string means success, anything else is the reason, and
 * each level puts its key in front. A bad slot list thus reads as the file, then "wheel", then
 * "slots", then the reason. Values are read into a local policy that is handed out only when every
 * check passed, so a reader may fail halfway without harm.
 */
#include "server/wheel/wheel_policy.h"

#include <fmt/format.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "server/json_fields.h"

namespace server {
namespace {

using nlohmann::json;

constexpr std::int32_t kMostFragments = 100'000;
// Also the upper limit of a task's goal and of its free draws.
constexpr std::int32_t kMostDraws = 1000;
constexpr std::size_t kMostSlots = 16;
constexpr std::size_t kSignDays = 7;
constexpr std::size_t kMostPhoneModel = 64;

// Must name every key that read_wheel reads: one left out here is refused as unknown although it
// has a reader.
constexpr const char* kKeys[] = {"utcOffsetMinutes", "phoneModel",      "fragmentsForPhone",
                                 "freeDrawsPerDay",  "paidDrawsPerDay", "slots",
                                 "videoTask",        "redPacketTask",   "signFragments"};
constexpr const char* kSlotKeys[] = {"fragments", "weight", "bonusNum"};
constexpr const char* kTaskKeys[] = {"goal", "freeDraws"};

// The game drops a reply that holds its notice marker, so the prize's name must not.
std::string read_phone_model(const json& wheel, std::string& model) {
  if (!wheel.contains("phoneModel")) return {};
  const json& item = wheel["phoneModel"];
  // The type test must stay first, because get_ref throws on anything but a string. The size is in
  // bytes, so 64 allows only 21 three-byte characters.
  if (!item.is_string() || item.get_ref<const std::string&>().empty() ||
      item.get_ref<const std::string&>().size() > kMostPhoneModel ||
      item.get_ref<const std::string&>().find("TIP:") != std::string::npos)
    return fmt::format("\"phoneModel\" must be a text of 1 to {} bytes without \"TIP:\"", kMostPhoneModel);
  model = item.get<std::string>();
  return {};
}

std::string read_slot(const json& item, WheelSlot& slot) {
  if (!item.is_object()) return "each of \"slots\" must be an object";
  if (std::string why = unknown_key(item, kSlotKeys); !why.empty()) return "\"slots\": " + why;
  // Both reads run before the first reason is looked at, so slot may be partly filled on failure;
  // read_slots then drops the whole list.
  for (const std::string& why : {read_whole_number(item, "fragments", 0, kMostFragments, slot.fragments),
                                 read_whole_number(item, "weight", 0, 1'000'000, slot.weight)}) {
    if (!why.empty()) return "\"slots\": " + why;
  }
  // Tested before value() below, which throws when the key is present with a text in it; an absent
  // key gives 0.
  if (item.contains("bonusNum") &&
      (!item["bonusNum"].is_number() || !std::isfinite(item["bonusNum"].get<double>())))
    return "\"slots\": \"bonusNum\" must be a number";
  slot.bonus = item.value("bonusNum", 0.0);
  return {};
}

// The 8th slot is the one the game calls "no prize", so it alone gives nothing.
std::string check_slots(const std::vector<WheelSlot>& slots) {
  std::int64_t weights = 0;
  for (std::size_t i = 0; i < slots.size(); ++i) {
    // True when exactly one side holds: index 7 with 50 fragments is refused, and so is index 2
    // with 0.
    if ((i == kNoPrizeSlot) != (slots[i].fragments == 0))
      return "\"slots\": the 8th slot, and only it, must give 0 fragments";
    weights += slots[i].weight;
  }
  // Weights are read as 0 or more, so the sum is 0 only when all are. A distribution over such
  // weights is undefined, which is why SlotDraws relies on this check.
  return weights > 0 ? std::string() : "\"slots\": at least one weight must be above 0";
}

std::string read_slots(const json& wheel, std::vector<WheelSlot>& slots) {
  if (!wheel.contains("slots")) return {};
  const json& item = wheel["slots"];
  // At least 8 slots, so that the no-prize slot, where refused draws land, exists.
  if (!item.is_array() || item.size() < kNoPrizeSlot + 1 || item.size() > kMostSlots)
    return fmt::format("\"slots\" must be a list of {} to {} slots", kNoPrizeSlot + 1, kMostSlots);
  std::vector<WheelSlot> read(item.size());
  for (std::size_t i = 0; i < item.size(); ++i) {
    if (std::string why = read_slot(item[i], read[i]); !why.empty()) return why;
  }
  if (std::string why = check_slots(read); !why.empty()) return why;
  // The default slots are replaced as a whole and only after every check; the list is never merged
  // slot by slot.
  slots = std::move(read);
  return {};
}

std::string read_task(const json& wheel, const char* key, WheelTask& task) {
  if (!wheel.contains(key)) return {};
  const json& item = wheel[key];
  if (!item.is_object()) return fmt::format("\"{}\" must be an object", key);
  for (const std::string& why :
       {unknown_key(item, kTaskKeys), read_whole_number(item, "goal", 1, kMostDraws, task.goal),
        read_whole_number(item, "freeDraws", 0, kMostDraws, task.free_draws)}) {
    if (!why.empty()) return fmt::format("\"{}\": {}", key, why);
  }
  return {};
}

std::string read_sign_fragments(const json& wheel, std::vector<std::int32_t>& days) {
  if (!wheel.contains("signFragments")) return {};
  const json& item = wheel["signFragments"];
  const std::string why =
      fmt::format("\"signFragments\" must be {} whole numbers from 0 to {}", kSignDays, kMostFragments);
  // One text serves every mistake in the list. The fixed length also keeps the list from being
  // empty, which wheel_sign requires.
  if (!item.is_array() || item.size() != kSignDays) return why;
  std::vector<std::int32_t> read;
  for (const json& day : item) {
    const std::optional<std::int64_t> fragments = whole_number(day, 0, kMostFragments);
    if (!fragments) return why;
    read.push_back(static_cast<std::int32_t>(*fragments));
  }
  days = std::move(read);
  return {};
}

std::string read_wheel(const json& wheel, WheelPolicy& read) {
  // The braces evaluate all readers from left to right before the loop starts. Their order
  // therefore decides which of several mistakes is reported, and unknown keys come first.
  for (const std::string& why :
       {unknown_key(wheel, kKeys),
        read_whole_number(wheel, "utcOffsetMinutes", -720, 840, read.utc_offset_minutes),
        read_phone_model(wheel, read.phone_model),
        read_whole_number(wheel, "fragmentsForPhone", 101, 1'000'000, read.fragments_for_phone),
        read_whole_number(wheel, "freeDrawsPerDay", 0, kMostDraws, read.free_draws_per_day),
        read_whole_number(wheel, "paidDrawsPerDay", 0, kMostDraws, read.paid_draws_per_day),
        read_slots(wheel, read.slots), read_task(wheel, "videoTask", read.video_task),
        read_task(wheel, "redPacketTask", read.red_packet_task),
        read_sign_fragments(wheel, read.sign_fragments)}) {
    if (!why.empty()) return why;
  }
  return {};
}

}  // namespace

// The pointer leads into policy and is valid only as long as that object; null means that the
// game's task id is not 1 or 2.
const WheelTask* task_of(const WheelPolicy& policy, std::int32_t task_id) {
  if (task_id == 1) return &policy.video_task;
  if (task_id == 2) return &policy.red_packet_task;
  return nullptr;
}

std::variant<WheelPolicy, std::string> parse_wheel_policy(const std::string& text) {
  // With exceptions switched off, malformed text gives a discarded value, tested next.
  const json policy = json::parse(text, nullptr, false);
  if (policy.is_discarded() || !policy.is_object()) return std::string("not a JSON object");
  WheelPolicy read;
  // A policy without a "wheel" is valid and gives the defaults. Other keys beside it are not
  // looked at.
  if (!policy.contains("wheel")) return read;
  if (!policy["wheel"].is_object()) return std::string("\"wheel\" must be an object");
  if (std::string why = read_wheel(policy["wheel"], read); !why.empty()) return "\"wheel\": " + why;
  return read;
}

std::variant<WheelPolicy, std::string> load_wheel_policy(const std::filesystem::path& file) {
  const std::optional<std::string> text = read_policy_text(file);
  if (!text) return fmt::format("{}: cannot be read", file.string());
  std::variant<WheelPolicy, std::string> policy = parse_wheel_policy(*text);
  // Only the error alternative is rewritten; a good policy passes through unchanged.
  if (auto* why = std::get_if<std::string>(&policy)) *why = fmt::format("{}: {}", file.string(), *why);
  return policy;
}

}  // namespace server
