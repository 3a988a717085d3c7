/*
 * Looks the manager up once and turns its fields, counters and window references into JSON,
 * guarding each read so that a scene with no manager still yields the full set of keys.
 */
#include "game/redpacket/red_packet_snapshot.h"

#include <cmath>

#include "redpacket/red_envelope_manager.h"

namespace {

// An unset or expired reference counts as hidden.
bool shown(const engine::Ref<engine::GameObject>& window) {
  const engine::GameObject* object = window.get();
  return object && object->active_self();
}

// Rounding in double drops the float's tail: 0.3f widens to about 0.300000012, times 100 rounds to
// 30, and the result is 0.3.
double toTheFen(float yuan) { return std::round(static_cast<double>(yuan) * 100.0) / 100.0; }

}  // namespace

nlohmann::ordered_json redPacketSnapshot() {
  const kavo::RedEnvelopeManager* m = kavo::RedEnvelopeManager::Instance.get();
  nlohmann::ordered_json out;
  out["initialized"] = m && m->isInit;
  out["loggedIn"] = m && m->isLoginSuccess;
  out["playerId"] = m ? m->playerId : 0;
  out["balance"] = m ? toTheFen(m->playerMoney) : 0.0;
  out["cashLimit"] = m ? m->cashLimit : 0;
  out["pending"] = m && m->isHaveRedCash;
  out["openAllCount"] = m ? m->GetHaveReceivedPacketNum() : 0;
  out["openCount"] = m ? m->GetOpenCount() : 0;
  out["closeCount"] = m ? m->GetCloseCount() : 0;
  // Tests m before applying the member pointer, so that no manager gives false.
  const auto window = [m](engine::Ref<engine::GameObject> kavo::RedEnvelopeManager::*field) {
    return m && shown(m->*field);
  };
  using M = kavo::RedEnvelopeManager;
  out["windows"] = {{"waitOpen", window(&M::waitOpen)},    {"haveOpen", window(&M::haveOpen)},
                    {"haveOne", window(&M::haveOne)},      {"cashTips", window(&M::cashTips)},
                    {"fillInfo", window(&M::fillInfo)},    {"subInfo", window(&M::SubInfo)},
                    {"cashRecord", window(&M::cashRecord)}};
  return out;
}
