/*
 * Answers the wheel's six requests from one Group that they share. A handler runs check for the
 * body and caller, reads its own fields, makes at most one storage call, passes the result through
 * found and builds the reply. Each helper that comes back empty has already written the refusal,
 * so the handler must return at once and not answer again. Amounts and prices come from the policy
 * and not from the request, and storage decides whether a change is allowed.
 */
#include "server/wheel/wheel_endpoints.h"

#include <fmt/format.h>

#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <utility>

#include "engine/log/log.h"
#include "server/json_fields.h"
#include "server/redpacket/wire_answers.h"
#include "server/server_clock.h"
#include "server/server_day.h"
#include "server/wheel/exchange_form.h"
#include "server/wheel/slot_draws.h"
#include "server/wheel/wheel_replies.h"
#include "server/wheel/wheel_texts.h"

namespace server {
namespace {

using nlohmann::json;
using nlohmann::ordered_json;

// How the log names this group's requests.
constexpr std::string_view kGroupName = "wheel";

// State shared by the request threads. Storage is borrowed and may be null, which check turns into
// a refusal; draws has its own lock.
struct Group {
  Storage* storage = nullptr;
  WheelPolicy policy;
  std::function<std::int64_t()> now_ms;
  SlotDraws draws;

  // Members are initialised in declaration order and draws reads policy.slots, so policy must stay
  // declared above draws.
  Group(Storage* kept, const WheelSetup& setup)
      : storage(kept),
        policy(setup.policy),
        now_ms(setup.now_ms ? setup.now_ms : server_clock(0)),
        draws(policy.slots, setup.seed.value_or(std::random_device{}())) {}
};

// One request that passed the checks: its body and who asks on which day.
struct Asked {
  json body;
  WheelCaller caller;
};

// The whole number `key` of `body` within [least, most]; nullopt when absent or of another kind.
std::optional<std::int64_t> whole_field(const json& body, const char* key, std::int64_t least,
                                        std::int64_t most) {
  // The contains test must come first: indexing a const json object with an absent key is
  // undefined.
  return body.contains(key) ? whole_number(body[key], least, most) : std::nullopt;
}

// A 32-bit field of the request, or nullopt after refusing the request: the game always sends it.
std::optional<std::int32_t> number_field(const Asked& asked, const char* key, const HttpRequest& request,
                                         HttpReply& reply) {
  const std::optional<std::int64_t> value = whole_field(
      asked.body, key, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
  if (!value)
    refuse(reply, kGroupName, request.path, 400,
           fmt::format("\"{}\" must be a whole number of 32 bits", key));
  // The cast loses nothing, because whole_field was given the 32-bit limits.
  return value ? std::optional<std::int32_t>(static_cast<std::int32_t>(*value)) : std::nullopt;
}

std::optional<std::string> text_field(const Asked& asked, const char* key, const HttpRequest& request,
                                      HttpReply& reply) {
  if (asked.body.contains(key) && asked.body[key].is_string()) return asked.body[key].get<std::string>();
  refuse(reply, kGroupName, request.path, 400, fmt::format("\"{}\" must be a text", key));
  return std::nullopt;
}

// The request's body and caller, or nullopt after answering a refusal.
std::optional<Asked> check(const Group& group, const HttpRequest& request, HttpReply& reply) {
  // Tested before the body is read, so without storage even a malformed request gets 503 and not
  // 400.
  if (!group.storage) {
    refuse(reply, kGroupName, request.path, 503, "the wheel is not kept here");
    return std::nullopt;
  }
  std::optional<json> body = read_body(request, reply, kGroupName);
  if (!body) return std::nullopt;
  // The whole 64-bit range is accepted here; an id that belongs to no player is found out by the
  // storage call and answered in found.
  const std::optional<std::int64_t> user = whole_field(
      *body, "userID", std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max());
  if (!user) {
    refuse(reply, kGroupName, request.path, 400, "\"userID\" must be a whole number");
    return std::nullopt;
  }
  const WheelPolicy& policy = group.policy;
  // The clock is read once, so the day and now_ms of the caller describe the same instant even
  // around midnight. With an offset of 480 minutes the operator's day changes at 16:00 UTC.
  const std::int64_t now = group.now_ms();
  const WheelCaller caller{*user, day_number(now, policy.utc_offset_minutes), policy.free_draws_per_day,
                           policy.paid_draws_per_day, now};
  return Asked{std::move(*body), caller};
}

// What a storage call found, or null after answering its failure or an unknown player.
template <class Result>
const Result* found(const std::optional<std::optional<Result>>& result, const HttpRequest& request,
                    HttpReply& reply) {
  // The outer optional is empty when storage failed, the inner one when the player is unknown.
  // They are answered differently, so the outer one has to be tested first.
  if (!result) {
    storage_failed(reply, kGroupName, request.path);
    return nullptr;
  }
  if (!*result) {
    engine::Log::message(fmt::format("wheel {}: no player has this userID", request.path));
    answer_text(reply, 200, kUnknownPlayerNotice);
    return nullptr;
  }
  // Points into result, so the caller must keep the result in a named variable for as long as it
  // uses the pointer.
  return &**result;
}

void info_list(Group& group, const HttpRequest& request, HttpReply& reply) {
  const std::optional<Asked> asked = check(group, request, reply);
  if (!asked) return;
  const std::optional<std::int32_t> language = number_field(*asked, "language", request, reply);
  if (!language) return;
  // Not a pure read: the call first starts the caller's day, so the counts shown already include a
  // new day's draws.
  const std::optional<std::optional<WheelState>> state = group.storage->wheel_state(asked->caller);
  if (const WheelState* wheel = found(state, request, reply))
    answer_json(reply, info_list_reply(group.policy, *wheel, wheel_language(*language)));
}

// A draw of a kind the game does not send lands where a refused one does.
void draw(Group& group, const HttpRequest& request, HttpReply& reply) {
  const std::optional<Asked> asked = check(group, request, reply);
  if (!asked) return;
  const std::optional<std::int32_t> type = number_field(*asked, "type", request, reply);
  if (!type) return;
  // Slots are indexed from 0 but sent to the game from 1: the no-prize slot has index 7 and goes
  // out as area 8.
  constexpr std::int32_t kNoPrizeArea = kNoPrizeSlot + 1;
  // No landing is picked on this path, so an unknown type leaves a seeded sequence where it was
  // and takes no chance.
  if (*type != 0 && *type != 1) {
    const std::optional<std::optional<WheelState>> state = group.storage->wheel_state(asked->caller);
    if (const WheelState* wheel = found(state, request, reply))
      answer_json(reply, draw_reply(wheel->counts, kNoPrizeArea));
    return;
  }
  // Picked before it is known whether a chance is left, because wheel_draw takes the chance and
  // adds the fragments in one transaction. A refused draw therefore still uses up one landing of
  // the sequence. The index fits policy.slots, since the landings were built from that same list.
  const std::size_t slot = group.draws.pick();
  const std::optional<std::optional<WheelDrawOutcome>> outcome = group.storage->wheel_draw(
      asked->caller, *type == 1 ? DrawKind::Free : DrawKind::Paid, group.policy.slots[slot].fragments);
  // The picked slot is shown only when the draw counted: index 2 goes out as area 3, while a
  // refused draw goes out as area 8 with unchanged counts.
  if (const WheelDrawOutcome* drawn = found(outcome, request, reply))
    answer_json(reply,
                draw_reply(drawn->counts, drawn->drawn ? static_cast<std::int32_t>(slot + 1) : kNoPrizeArea));
}

void sign(Group& group, const HttpRequest& request, HttpReply& reply) {
  const std::optional<Asked> asked = check(group, request, reply);
  if (!asked) return;
  const std::vector<std::int32_t>& days = group.policy.sign_fragments;
  const std::optional<std::optional<WheelSignOutcome>> outcome =
      group.storage->wheel_sign(asked->caller, days);
  // Whether this call signed in or an earlier one did, the player has signed in today by now. So
  // signed_now is not consulted, and a repeated request gets a normal reply.
  if (const WheelSignOutcome* signed_in = found(outcome, request, reply))
    answer_json(reply, sign_reply(sign_day(signed_in->signs, true, days.size()), signed_in->counts));
}

void claim(Group& group, const HttpRequest& request, HttpReply& reply) {
  const std::optional<Asked> asked = check(group, request, reply);
  if (!asked) return;
  const std::optional<std::int32_t> task_id = number_field(*asked, "taskID", request, reply);
  if (!task_id) return;
  const WheelTask* task = task_of(group.policy, *task_id);
  // An unknown task is answered as a claim that did not succeed, with the current counts, whereas
  // report_task answers it with a notice.
  if (!task) {
    const std::optional<std::optional<WheelState>> state = group.storage->wheel_state(asked->caller);
    if (const WheelState* wheel = found(state, request, reply))
      answer_json(reply, claim_reply(false, wheel->counts, *task_id));
    return;
  }
  // Storage checks the state and adds the draws in one call, so of two racing claims only one is
  // rewarded; the other gets claimed as false.
  const std::optional<std::optional<WheelClaimOutcome>> outcome =
      group.storage->wheel_claim(asked->caller, *task_id, task->free_draws);
  if (const WheelClaimOutcome* claimed = found(outcome, request, reply))
    answer_json(reply, claim_reply(claimed->claimed, claimed->counts, *task_id));
}

void report_task(Group& group, const HttpRequest& request, HttpReply& reply) {
  const std::optional<Asked> asked = check(group, request, reply);
  if (!asked) return;
  const std::optional<std::int32_t> task_id = number_field(*asked, "taskID", request, reply);
  // Read only when taskID was good, so that a request is refused once at most. An empty done then
  // covers both failures.
  const std::optional<std::int32_t> done =
      task_id ? number_field(*asked, "finishNum", request, reply) : std::nullopt;
  if (!done) return;
  const WheelTask* task = task_of(group.policy, *task_id);
  if (!task) {
    engine::Log::message(fmt::format("wheel {}: no task {}", request.path, *task_id));
    return answer_text(reply, 200, kUnknownTaskNotice);
  }
  // The goal goes along so that storage can cap the progress and change the state together: with 2
  // done, a goal of 4 and a report of 3, progress stops at 4 and the task becomes claimable.
  const std::optional<std::optional<WheelTaskProgress>> progress =
      group.storage->wheel_task_progress(asked->caller, *task_id, *done, task->goal);
  if (const WheelTaskProgress* now = found(progress, request, reply))
    answer_json(reply, task_reply(*task, *now));
}

// The delivery data is kept for the operator and never logged.
void exchange(Group& group, const HttpRequest& request, HttpReply& reply) {
  const std::optional<Asked> asked = check(group, request, reply);
  if (!asked) return;
  std::optional<std::string> address = text_field(*asked, "address", request, reply);
  // Each text is read only if the one before it was good, so only the first bad field is answered
  // and the test of name covers all three.
  std::optional<std::string> phone = address ? text_field(*asked, "phone", request, reply) : std::nullopt;
  std::optional<std::string> name = phone ? text_field(*asked, "name", request, reply) : std::nullopt;
  if (!name) return;
  // Filled by position: address, phone and name are all strings, so a change of order here or in
  // ExchangeRequest would compile and mix them up.
  const ExchangeRequest wanted{group.policy.fragments_for_phone, std::move(*address), std::move(*phone),
                               std::move(*name)};
  // Checked before the storage call, so data that does not fit costs the player no fragments.
  if (!exchange_form_fits(wanted)) {
    engine::Log::message(fmt::format("wheel {}: the delivery data does not fit", request.path));
    return answer_text(reply, 200, exchange_form_text());
  }
  // Too few fragments and an exchange already waiting are outcomes, not failures; exchange_text
  // words them, and they go out with status 200.
  const std::optional<std::optional<ExchangeOutcome>> outcome =
      group.storage->wheel_exchange(asked->caller, wanted);
  if (const ExchangeOutcome* exchanged = found(outcome, request, reply))
    answer_text(reply, 200, exchange_text(*exchanged, group.policy.fragments_for_phone));
}

}  // namespace

// The setup is copied into the group, but storage stays a plain pointer and must outlive the
// requests. Null is allowed: the endpoints are still registered and answer 503.
void add_wheel_endpoints(HttpRoutes& routes, Storage* storage, const WheelSetup& setup) {
  const auto group = std::make_shared<Group>(storage, setup);
  using Endpoint = void (*)(Group&, const HttpRequest&, HttpReply&);
  const std::pair<const char*, Endpoint> endpoints[] = {{"/rp/draw/info/list", &info_list},
                                                        {"/rp/draw/trigger", &draw},
                                                        {"/rp/draw/sign", &sign},
                                                        {"/rp/task/receive", &claim},
                                                        {"/rp/draw/update/task", &report_task},
                                                        {"/rp/exchange", &exchange}};
  post_endpoints(routes, group, endpoints);
}

}  // namespace server
