#pragma once
// The five reply records of the red-packet server, read from JSON by key (absent keys keep their
// defaults, unknown keys are ignored).

#include <cstdint>
#include <string>
#include <tuple>
#include <type_traits>

#include "framework/config/record_field.h"

namespace kavo {

/// The base every reply record is handed to its handler as.
class GCBase {
 public:
  virtual ~GCBase() = default;
};

class GCLogin : public GCBase {
 public:
  /// The player's id on the server; 0 means not logged in.
  std::int32_t id = 0;
  bool hasRedPacket = false;
  float sumCash = 0.0f;
  std::int32_t surplusTurntableNum = 0;
  /// The withdrawal limit; 0 keeps the client's.
  std::int32_t cashLimit = 0;
};

class GCLookAd : public GCBase {
 public:
  bool hasRedPacket = false;
};

class GCCash : public GCBase {
 public:
  float redMoney = 0.0f;
  float sumCash = 0.0f;
  bool hasRedPacket = false;
  bool isIndulge = false;
};

class GCCashTrigger : public GCBase {
 public:
  bool isCash = false;
  float surplusCash = 0.0f;
  std::string uuid;
  std::string TIP;
};

class GCCashRecord : public GCBase {
 public:
  std::string uuid;
  std::int32_t cashNum = 0;
  /// Decimal milliseconds since 1970-01-01 00:00 UTC.
  std::string createTime;
};

constexpr auto record_fields(std::type_identity<GCLogin>) {
  using KavoGames::Config::field;
  return std::tuple{field("id", &GCLogin::id), field("hasRedPacket", &GCLogin::hasRedPacket),
                    field("sumCash", &GCLogin::sumCash),
                    field("surplusTurntableNum", &GCLogin::surplusTurntableNum),
                    field("cashLimit", &GCLogin::cashLimit)};
}

constexpr auto record_fields(std::type_identity<GCLookAd>) {
  using KavoGames::Config::field;
  return std::tuple{field("hasRedPacket", &GCLookAd::hasRedPacket)};
}

constexpr auto record_fields(std::type_identity<GCCash>) {
  using KavoGames::Config::field;
  return std::tuple{field("redMoney", &GCCash::redMoney), field("sumCash", &GCCash::sumCash),
                    field("hasRedPacket", &GCCash::hasRedPacket), field("isIndulge", &GCCash::isIndulge)};
}

constexpr auto record_fields(std::type_identity<GCCashTrigger>) {
  using KavoGames::Config::field;
  return std::tuple{field("isCash", &GCCashTrigger::isCash),
                    field("surplusCash", &GCCashTrigger::surplusCash), field("uuid", &GCCashTrigger::uuid),
                    field("TIP", &GCCashTrigger::TIP)};
}

constexpr auto record_fields(std::type_identity<GCCashRecord>) {
  using KavoGames::Config::field;
  return std::tuple{field("uuid", &GCCashRecord::uuid), field("cashNum", &GCCashRecord::cashNum),
                    field("createTime", &GCCashRecord::createTime)};
}

}  // namespace kavo
