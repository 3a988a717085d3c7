/*
 * Answers the five red-packet paths from one shared Group of storage, policy, clock and draws.
 * Each handler first calls check, which either yields the parsed body and the sender or has
 * already written the refusal. The handler then passes a RedPacketCaller to one storage call and
 * turns the result into JSON. An empty outer optional from the storage means that it failed and
 * becomes a 500. Amounts stay whole fen until a reply is written.
 */
#include "server/redpacket/red_packet_endpoints.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <variant>

#include "engine/log/log.h"
#include "server/redpacket/packet_draws.h"
#include "server/redpacket/wire_answers.h"
#include "server/redpacket/withdrawal_form.h"
#include "server/server_clock.h"
#include "server/server_day.h"

namespace server {
namespace {

using nlohmann::json;
using nlohmann::ordered_json;

// How the log names this group's requests.
constexpr std::string_view kGroupName = "red packet";

// The days of the daily cap begin at midnight in China (UTC+8), where the game's players are.
constexpr std::int32_t kChinaMinutes = 8 * 60;
// A header value past this is no game's package name or device id.
constexpr std::size_t kMostHeader = 128;
// A login whose device fact is longer than this is refused.
constexpr std::size_t kMostFact = 256;

// Sent as plain text with status 200 in place of the JSON record when there is no packet to open.
constexpr const char* kNoticeOpened = "TIPS:红包已领取 / This red packet has been opened";

// The state all five endpoints share. The storage is not owned and may be null; check answers 503
// in that case, so a handler may use the pointer only after check has passed.
struct Group {
  Storage* storage = nullptr;
  RedPacketPolicy policy;
  std::function<std::int64_t()> now_ms;
  PacketDraws draws;

  Group(Storage* kept, const RedPacketSetup& setup)
      : storage(kept),
        policy(setup.policy),
        now_ms(setup.now_ms ? setup.now_ms : server_clock(0)),
        draws(setup.seed) {}
};

// One request that passed the checks: its body and who sent it.
struct Asked {
  // The time is read once per request, so the pace and the day of one decision are judged by the
  // same instant.
  json body;
  std::string package;
  std::string device;
  std::int64_t now_ms = 0;
};

// For replies only: 1234 fen becomes 12.34. Sums and comparisons belong in fen, where they are
// exact.
double yuan(std::int64_t fen) { return static_cast<double>(fen) / 100.0; }

// A missing, an empty and an overlong header all give nullopt, so the caller answers them alike. A
// value of exactly 128 bytes still passes.
std::optional<std::string> caller_header(const HttpRequest& request, std::string_view name) {
  const std::string* value = request.header(name);
  if (!value || value->empty() || value->size() > kMostHeader) return std::nullopt;
  return *value;
}

// The request's body and sender, or nullopt after answering a refusal.
std::optional<Asked> check(const Group& group, const HttpRequest& request, HttpReply& reply) {
  // The order decides which status a request with several faults gets: storage, headers, package,
  // then body. The body comes last, so a request refused for its headers or package is never
  // parsed.
  if (!group.storage) {
    refuse(reply, kGroupName, request.path, 503, "red packets are not kept here");
    return std::nullopt;
  }
  std::optional<std::string> package = caller_header(request, "gamePackage");
  std::optional<std::string> device = caller_header(request, "deviceudid");
  if (!package || !device) {
    refuse(reply, kGroupName, request.path, 400, "the gamePackage and deviceudid headers are needed");
    return std::nullopt;
  }
  const std::vector<std::string>& served = group.policy.packages;
  // An empty list skips this test and lets every package through.
  if (!served.empty() && std::find(served.begin(), served.end(), *package) == served.end()) {
    refuse(reply, kGroupName, request.path, 403, "this game package is not served here");
    return std::nullopt;
  }
  std::optional<json> body = read_body(request, reply, kGroupName);
  // read_body has already written the refusal, so nothing more is answered here.
  if (!body) return std::nullopt;
  return Asked{std::move(*body), std::move(*package), std::move(*device), group.now_ms()};
}

// The storage receives a function instead of a ready id, so an id is drawn only if the storage
// calls for one. The function refers to the group, which the route's handler keeps alive during
// the request.
RedPacketCaller caller_of(Group& group, const Asked& asked) {
  return RedPacketCaller{asked.package, asked.device, asked.now_ms,
                         [&group] { return group.draws.player_id(); }};
}

// A text field of the request: "" when absent, nullopt when it is not a text or too long.
std::optional<std::string> text_field(const json& body, const char* key, std::size_t most) {
  // Absent and wrong are kept apart: a missing key is an empty text, while a key holding null or a
  // number gives nullopt. The length is counted in bytes.
  if (!body.contains(key)) return std::string();
  if (!body[key].is_string() || body[key].get_ref<const std::string&>().size() > most) return std::nullopt;
  return body[key].get<std::string>();
}

// Maps the request's keys to the members of DeviceFacts. One bad field refuses the whole set, so
// facts are never passed on half filled.
std::optional<DeviceFacts> device_facts(const json& body) {
  DeviceFacts facts;
  const std::pair<const char*, std::string*> fields[] = {
      {"device", &facts.device},          {"deviceidfa", &facts.idfa},
      {"appversion", &facts.app_version}, {"realGamePackage", &facts.real_package},
      {"channelId", &facts.channel},      {"IMEI", &facts.imei}};
  for (const auto& [key, value] : fields) {
    std::optional<std::string> text = text_field(body, key, kMostFact);
    if (!text) return std::nullopt;
    *value = std::move(*text);
  }
  return facts;
}

void login(Group& group, const HttpRequest& request, HttpReply& reply) {
  const std::optional<Asked> asked = check(group, request, reply);
  if (!asked) return;
  const std::optional<DeviceFacts> facts = device_facts(asked->body);
  if (!facts) return refuse(reply, kGroupName, request.path, 400, "a device fact is not a text or too long");
  // Login is the one path that passes device facts; the lookup in withdraw passes nullptr for
  // them.
  const std::optional<RedPacketPlayer> player =
      group.storage->red_packet_player(caller_of(group, *asked), &*facts);
  if (!player) return storage_failed(reply, kGroupName, request.path);
  ordered_json record;
  record["id"] = player->id;
  record["hasRedPacket"] = player->has_pending;
  record["sumCash"] = yuan(player->balance_fen);
  record["surplusTurntableNum"] = 0;
  record["cashLimit"] = group.policy.cash_limit_yuan;
  answer_json(reply, record);
}

// The policy's grant decision; a new player's first look-ad always earns a packet.
std::optional<std::int64_t> decide_packet(Group& group, const PacketHistory& history, std::int64_t now_ms) {
  // A first packet is decided before pace, cap and odds, so none of them can withhold it. The
  // amount comes from its own range, first_packet_fen.
  const RedPacketPolicy& policy = group.policy;
  if (history.packets_ever == 0) return group.draws.amount(policy.first_packet_fen);
  // The policy holds seconds and the history milliseconds. With a pace of 10 seconds and a last
  // packet at 50,000, a request at 59,999 earns nothing, while one at 60,000 goes on to the next
  // test.
  if (history.last_packet_ms && now_ms - *history.last_packet_ms < policy.min_seconds_between_packets * 1000)
    return std::nullopt;
  // A cap of 0 therefore stops every packet but a player's first.
  if (history.packets_since_day_start >= policy.daily_packet_cap) return std::nullopt;
  // The odds are drawn after pace and cap, so a look-ad refused by those uses up no random number
  // and leaves a seeded sequence unchanged.
  if (!group.draws.chance(policy.grant_odds)) return std::nullopt;
  return group.draws.amount(policy.packet_fen);
}

void look_ad(Group& group, const HttpRequest& request, HttpReply& reply) {
  const std::optional<Asked> asked = check(group, request, reply);
  if (!asked) return;
  const std::int64_t now = asked->now_ms;
  // At 17:00 UTC it is already 01:00 of the next day in China, so the day began one hour earlier,
  // at 16:00 UTC.
  const std::int64_t day_start = day_start_ms(day_number(now, kChinaMinutes), kChinaMinutes);
  // The storage supplies the player's history and calls back for the decision, which keeps the
  // policy out of the storage.
  const std::optional<bool> has_packet = group.storage->look_for_packet(
      caller_of(group, *asked), day_start,
      [&group, now](const PacketHistory& history) { return decide_packet(group, history, now); });
  if (!has_packet) return storage_failed(reply, kGroupName, request.path);
  ordered_json record;
  record["hasRedPacket"] = *has_packet;
  answer_json(reply, record);
}

void open_packet(Group& group, const HttpRequest& request, HttpReply& reply) {
  const std::optional<Asked> asked = check(group, request, reply);
  if (!asked) return;
  // Two levels of optional: the outer one is empty when the storage failed, the inner one when
  // there is nothing to open.
  const std::optional<std::optional<OpenedPacket>> opened =
      group.storage->open_packet(caller_of(group, *asked));
  if (!opened) return storage_failed(reply, kGroupName, request.path);
  if (!*opened) return answer_text(reply, 200, kNoticeOpened);
  ordered_json record;
  record["redMoney"] = yuan((*opened)->amount_fen);
  record["sumCash"] = yuan((*opened)->balance_fen);
  record["hasRedPacket"] = false;
  record["isIndulge"] = false;
  answer_json(reply, record);
}

// Shared by accepted and refused withdrawals. An accepted one carries an order id and an empty
// tip, a refused one the reverse.
void answer_withdrawal(HttpReply& reply, bool accepted, std::int64_t balance_fen, const std::string& order_id,
                       const std::string& tip) {
  ordered_json record;
  record["isCash"] = accepted;
  record["surplusCash"] = yuan(balance_fen);
  record["uuid"] = order_id;
  record["TIP"] = tip;
  answer_json(reply, record);
}

// A refusal is a normal reply with the balance and a tip: an error would lock the game's form.
void withdraw(Group& group, const HttpRequest& request, HttpReply& reply) {
  const std::optional<Asked> asked = check(group, request, reply);
  if (!asked) return;
  const std::variant<WithdrawalRequest, std::string, FormFault> form = read_withdrawal_form(asked->body);
  // A text means a field of the wrong type, which no player can mend, and earns a 400. A FormFault
  // goes back as a normal reply with a tip.
  if (const auto* why = std::get_if<std::string>(&form))
    return refuse(reply, kGroupName, request.path, 400, *why);
  const RedPacketCaller caller = caller_of(group, *asked);
  const std::int64_t limit_fen = group.policy.cash_limit_yuan * 100;
  if (const auto* fault = std::get_if<FormFault>(&form)) {
    // The reply to a faulty form still shows the balance, so the player is looked up although no
    // withdrawal is tried.
    const std::optional<RedPacketPlayer> player = group.storage->red_packet_player(caller, nullptr);
    if (!player) return storage_failed(reply, kGroupName, request.path);
    return answer_withdrawal(reply, false, player->balance_fen, "", form_fault_tip(*fault));
  }
  WithdrawalRequest wanted = std::get<WithdrawalRequest>(form);
  // read_withdrawal_form leaves the limit and the order id unset, so both must be filled in before
  // the storage sees the request.
  wanted.least_balance_fen = limit_fen;
  wanted.order_id = group.draws.order_id();
  const std::optional<WithdrawalOutcome> outcome = group.storage->withdraw(caller, wanted);
  if (!outcome) return storage_failed(reply, kGroupName, request.path);
  if (outcome->accepted) return answer_withdrawal(reply, true, outcome->balance_fen, wanted.order_id, "");
  // The tip follows from the balance returned. With a limit of 10,000 fen, a balance of 9,000 gets
  // the limit tip; a refusal at 12,000, say for a request of 15,000, gets the low-balance tip.
  const std::string tip =
      outcome->balance_fen < limit_fen ? limit_tip(group.policy.cash_limit_yuan) : low_balance_tip();
  answer_withdrawal(reply, false, outcome->balance_fen, "", tip);
}

// With no withdrawal the reply is empty: a record, even an empty one, would show as one in the game.
void last_withdrawal(Group& group, const HttpRequest& request, HttpReply& reply) {
  const std::optional<Asked> asked = check(group, request, reply);
  if (!asked) return;
  const std::optional<std::optional<StoredWithdrawal>> last =
      group.storage->last_withdrawal(caller_of(group, *asked));
  if (!last) return storage_failed(reply, kGroupName, request.path);
  if (!*last) return answer_text(reply, 200, "");
  ordered_json record;
  record["uuid"] = (*last)->order_id;
  record["cashNum"] = (*last)->amount_fen / 100;
  // The creation time goes out as a text of decimal digits, not as a JSON number.
  record["createTime"] = std::to_string((*last)->created_ms);
  answer_json(reply, record);
}

}  // namespace

// A null storage is allowed and the paths are still registered. Otherwise the storage must outlive
// the routes, whose handlers keep the bare pointer.
void add_red_packet_endpoints(HttpRoutes& routes, Storage* storage, const RedPacketSetup& setup) {
  const auto group = std::make_shared<Group>(storage, setup);
  using Endpoint = void (*)(Group&, const HttpRequest&, HttpReply&);
  const std::pair<const char*, Endpoint> endpoints[] = {{"/rp/login/v2", &login},
                                                        {"/rp/look/ad/v2", &look_ad},
                                                        {"/rp/cash/v2", &open_packet},
                                                        {"/rp/cash/trigger/v2", &withdraw},
                                                        {"/rp/cash/record/v2", &last_withdrawal}};
  // Each handler keeps its own shared_ptr to the group, so the group lives on after this function
  // returns.
  post_endpoints(routes, group, endpoints);
}

}  // namespace server
