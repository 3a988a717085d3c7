#pragma once
// The five request records to the red-packet server: each is posted as JSON (keys in declaration
// order) to its path under the base URL, and its reply is expected under GetReceiveType().

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "engine/scene/life.h"
#include "framework/config/record_field.h"
#include "redpacket/message/gc_records.h"

namespace kavo {

/// The time limit of every red-packet request, in milliseconds.
inline constexpr int kRequestTimeout = 5000;

/// A reply handler; it runs on the main thread.
using GCHandler = std::function<void(const GCBase&)>;

class CGBase {
 public:
  virtual ~CGBase() = default;

  /// Sends the request (a login first while no player id is known); returns this record.
  CGBase& SendMessage(int timeout);
  /// Registers `callBack` for this request's replies; it is never called once `owner` is gone.
  CGBase& AddMessageEvent(engine::LifeView owner, GCHandler callBack);
  /// The full type name with every "CG" replaced by "GC": "kavo.CGLogin" -> "kavo.GCLogin".
  [[nodiscard]] virtual std::string GetReceiveType() const;
  /// The record's JSON text, without the path.
  [[nodiscard]] virtual std::string ToJson() const = 0;
  [[nodiscard]] const std::string& Path() const noexcept { return path; }

 protected:
  CGBase(std::string_view fullTypeName, std::string_view requestPath)
      : path(requestPath), fullTypeName_(fullTypeName) {}

  /// The server path of the request; not part of the JSON text.
  std::string path;

 private:
  std::string fullTypeName_;
};

class CGLogin : public CGBase {
 public:
  /// Filled with this device's facts and the session's package name.
  CGLogin();
  [[nodiscard]] std::string ToJson() const override;

  std::string device;
  std::string deviceidfa;
  std::string appversion;
  std::string deviceudid;
  std::string gamePackage;
  std::string realGamePackage;
  std::string channelId;
  std::string IMEI;
};

class CGLookAd : public CGBase {
 public:
  explicit CGLookAd(std::int32_t _currentPassedId)
      : CGBase("kavo.CGLookAd", "look/ad/v2"), currentPassedID(_currentPassedId) {}
  [[nodiscard]] std::string ToJson() const override;

  std::int32_t currentPassedID;
};

class CGCash : public CGBase {
 public:
  CGCash() : CGBase("kavo.CGCash", "cash/v2") {}
  [[nodiscard]] std::string ToJson() const override { return "{}"; }
};

class CGCashTrigger : public CGBase {
 public:
  CGCashTrigger(std::string _aliPayAccount, std::string _phoneNumber, std::string _realName);
  [[nodiscard]] std::string ToJson() const override;

  float cashNum = 30.0f;
  std::string aliPayAccount;
  std::string phoneNumber;
  std::string realName;
};

class CGCashRecord : public CGBase {
 public:
  CGCashRecord() : CGBase("kavo.CGCashRecord", "cash/record/v2") {}
  [[nodiscard]] std::string ToJson() const override { return "{}"; }
};

constexpr auto record_fields(std::type_identity<CGLogin>) {
  using KavoGames::Config::field;
  using C = CGLogin;
  return std::tuple{field("device", &C::device),           field("deviceidfa", &C::deviceidfa),
                    field("appversion", &C::appversion),   field("deviceudid", &C::deviceudid),
                    field("gamePackage", &C::gamePackage), field("realGamePackage", &C::realGamePackage),
                    field("channelId", &C::channelId),     field("IMEI", &C::IMEI)};
}

constexpr auto record_fields(std::type_identity<CGLookAd>) {
  using KavoGames::Config::field;
  return std::tuple{field("currentPassedID", &CGLookAd::currentPassedID)};
}

constexpr auto record_fields(std::type_identity<CGCashTrigger>) {
  using KavoGames::Config::field;
  using C = CGCashTrigger;
  return std::tuple{field("cashNum", &C::cashNum), field("aliPayAccount", &C::aliPayAccount),
                    field("phoneNumber", &C::phoneNumber), field("realName", &C::realName)};
}

/// Sends a login and registers the session's login handler, unless a login is outstanding.
void SendLoginMsg();

}  // namespace kavo
