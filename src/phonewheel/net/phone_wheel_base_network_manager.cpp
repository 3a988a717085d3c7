/*
 * Carries a wheel request to a pool worker and its reply back to the main thread. SendMessage pads
 * the payload, wraps it in a request and submits that to the thread pool; the reply callback then
 * passes the bytes to the dispatcher, which puts them in the queue that Init created. Init has to
 * run first, because without the queue SendMessage only logs an error.
 */
#include "phonewheel/net/phone_wheel_base_network_manager.h"

#include <exception>

#include "engine/log/log.h"
#include "engine/net/http_client.h"
#include "engine/net/thread_pool.h"
#include "engine/scene/game_object.h"
#include "framework/core/phonewheel_main_thread_dispatcher.h"
#include "framework/net/message_wire.h"
#include "phonewheel/net/phone_wheel_byte_buffer.h"
#include "phonewheel/net/phone_wheel_http_request.h"

namespace PhoneWheel::Net {
namespace {

using PhoneWheel::Thread::PhoneWheelMainThreadDispatcher;

}  // namespace

void PhoneWheelBaseNetworkManager::Init() {
  if (PhoneWheelMainThreadDispatcher* dispatcher = PhoneWheelMainThreadDispatcher::Instance())
    engine::Log::message(dispatcher->game_object().name());
  // A repeated Init keeps the existing queue, so replies waiting in it and exchanges already
  // holding it are not cut off.
  if (!messsageBuffer) messsageBuffer = std::make_shared<PhoneWheelMessageBuffer>();
}

std::vector<std::uint8_t> PhoneWheelBaseNetworkManager::RequestBody(std::span<const std::uint8_t> payload) {
  const std::size_t size = payload.size() + framework::net::kRequestBodyPadding;
  PhoneWheelByteBuffer buffer(size);
  buffer.Put(payload);
  buffer.SetPosition(0);
  // A 10-byte payload gives a 14-byte body: Get copies back the 10 bytes that were put, and the
  // last four keep the zeros this vector starts with.
  std::vector<std::uint8_t> body(size, 0);
  buffer.Get(body);
  return body;
}

void PhoneWheelBaseNetworkManager::SendMessage(const std::string& serverURL, const std::string& type,
                                               std::span<const std::uint8_t> payload, int timeout) {
  if (!messsageBuffer) {
    engine::Log::error("PhoneWheelBaseNetworkManager: not initialised, " + type + " not sent");
    return;
  }
  // The hook can run after this component has gone, so it checks its reference before using it.
  const auto errorHook = [self = engine::Ref<PhoneWheelBaseNetworkManager>(this)] {
    if (self) self->ErrorCallBack();
  };
  try {
    // The client is made before the pool, so that at exit the pool's workers end before it goes.
    engine::HttpClient& client = engine::HttpClient::shared();
    auto request = std::make_shared<PhoneWheelHTTPRequest>(
        serverURL, "POST", timeout, [type, buffer = messsageBuffer](const PhoneWheelHTTPResponse& response) {
          // An empty body queues no message; a failure is told through the error hook, not through
          // this callback.
          if (response.responseBytes.empty()) return;
          PhoneWheelMainThreadDispatcher::Enqueue(
              [type, buffer, bytes = response.responseBytes]() mutable { buffer->DecodeMsg(std::move(bytes), type); });
        });
    request->SetErrorHook(errorHook);
    request->SetPostBytes(RequestBody(payload));
    // A refused submit means the exchange never starts, so neither a reply nor the error hook
    // follows.
    if (!engine::ThreadPool::shared().submit([request, &client] { request->Start(client); }))
      engine::Log::message("PhoneWheelBaseNetworkManager: the thread pool is shutting down, " + type + " not sent");
  } catch (const std::exception& e) {
    engine::Log::error("PhoneWheelBaseNetworkManager: " + type + " not sent: " + e.what());
    PhoneWheelMainThreadDispatcher::Enqueue(errorHook);
  }
}

void PhoneWheelBaseNetworkManager::ErrorCallBack() const {
  if (errorHandlerAction) errorHandlerAction();
}

}  // namespace PhoneWheel::Net
