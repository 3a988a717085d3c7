/*
 * Turns a request record into a POST: the record's type name gives both the path added to the base
 * URL and the type its reply is queued under. Initialize, run from awake, needs the transport to
 * exist already. Init then supplies the base URL and ties the transport's error hook to this
 * manager.
 */
#include "phonewheel/net/phone_wheel_net_work_manager.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

#include "engine/log/log.h"
#include "phonewheel/net/phone_wheel_base_network_manager.h"

namespace PhoneWheel::Net {
namespace {

constexpr std::string_view kRequestBase = "PhoneWheelCGData";
constexpr std::string_view kReplyBase = "PhoneWheelGCData";

}  // namespace

void PhoneWheelNetWorkManager::awake() {
  if (!Initialized) Initialize();
}

void PhoneWheelNetWorkManager::Initialize() {
  // Recorded before the transport is looked up, so the manager can be found even when Initialized
  // stays false.
  Instance = this;
  PhoneWheelBaseNetworkManager* base = PhoneWheelBaseNetworkManager::Instance.get();
  if (!base) {
    engine::Log::error("PhoneWheelNetWorkManager: no PhoneWheelBaseNetworkManager was created before it");
    return;
  }
  base->Init();
  Initialized = true;
}

void PhoneWheelNetWorkManager::Init(std::string baseUrl) {
  url = std::move(baseUrl);
  if (PhoneWheelBaseNetworkManager* base = PhoneWheelBaseNetworkManager::Instance.get())
    base->errorHandlerAction = [self = engine::Ref<PhoneWheelNetWorkManager>(this)] {
      if (self) self->ErrorCallBack();
    };
}

void PhoneWheelNetWorkManager::SendMessage(const PhoneWheelCGData& data) {
  const std::string json = data.ToJson();
  const std::string requestType = data.TypeName();
  PhoneWheelBaseNetworkManager* base = PhoneWheelBaseNetworkManager::Instance.get();
  if (!base) {
    engine::Log::error("PhoneWheelNetWorkManager: no transport, " + requestType + " not sent");
    return;
  }
  // The span only views the bytes of json, which is enough because the transport copies them into
  // the request body before it returns.
  base->SendMessage(url + RequestPath(requestType), ReplyTypeName(requestType),
                    {reinterpret_cast<const std::uint8_t*>(json.data()), json.size()}, kTimeout);
}

void PhoneWheelNetWorkManager::ErrorCallBack() {
  engine::Log::message("PhoneWheelNetWorkManager: a wheel request failed");
}

std::string PhoneWheelNetWorkManager::ReplyTypeName(std::string_view requestType) {
  std::string name(requestType);
  // Each search resumes behind the text just inserted, so an occurrence is replaced once and the
  // loop ends.
  for (std::size_t at = name.find(kRequestBase); at != std::string::npos; at = name.find(kRequestBase, at + kReplyBase.size()))
    name.replace(at, kRequestBase.size(), kReplyBase);
  return name;
}

std::string PhoneWheelNetWorkManager::RequestPath(std::string_view requestType) {
  const std::string reply = ReplyTypeName(requestType);
  const std::size_t underscore = reply.find('_');
  if (underscore == std::string::npos) return {};
  // The first underscore is kept because it becomes the leading slash: PhoneWheelCGData_Draw_Sign
  // leaves "_Draw_Sign", then "/Draw/Sign", then "/draw/sign".
  std::string path = reply.substr(underscore);
  std::replace(path.begin(), path.end(), '_', '/');
  std::transform(path.begin(), path.end(), path.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return path;
}

}  // namespace PhoneWheel::Net
