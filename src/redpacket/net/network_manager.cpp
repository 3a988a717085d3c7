/*
 * Carries requests from the caller to a pool worker and their outcomes back to the main thread
 * through the dispatcher. SendMessage() builds the request, and its callback queues either the
 * reply bytes or the unanswered hook. Requests that fail before the callback can run report
 * through the uncalled hook or directly from SendMessage(), so waiting code is told in those cases
 * as well.
 */
#include "redpacket/net/network_manager.h"

#include <algorithm>
#include <exception>
#include <memory>

#include "engine/log/log.h"
#include "engine/net/http_client.h"
#include "engine/net/thread_pool.h"
#include "framework/core/kavo_main_thread_dispatcher.h"
#include "framework/net/message_wire.h"
#include "redpacket/net/http_request.h"

namespace kavo {

MessageBuffer& NetworkManager::messsageBuffer() {
  static MessageBuffer buffer;
  return buffer;
}

void NetworkManager::Init() {
  if (MainThreadDispatcher* dispatcher = MainThreadDispatcher::Instance())
    engine::Log::message(dispatcher->game_object().name());
}

std::vector<std::uint8_t> NetworkManager::RequestBody(std::span<const std::uint8_t> payload) {
  // Created zero-filled at full length, so copying the payload leaves the padding at zero: 10
  // payload bytes give a 14-byte body.
  std::vector<std::uint8_t> body(payload.size() + framework::net::kRequestBodyPadding, 0);
  std::copy(payload.begin(), payload.end(), body.begin());
  return body;
}

void NetworkManager::SendMessage(const std::string& serverURL, const std::string& type,
                                 std::span<const std::uint8_t> payload, int timeout,
                                 const std::string& gamePackage) {
  engine::Log::message("Send====" + type);
  try {
    // The client is made before the pool, so that at exit the pool's workers end before it goes.
    engine::HttpClient& client = engine::HttpClient::shared();
    auto request =
        std::make_shared<HTTPRequest>(serverURL, "POST", timeout, [type](const HTTPResponse& response) {
          // Covers failures and statuses other than 200 as well as empty bodies, because only a
          // status-200 reply fills responseBytes.
          if (response.responseBytes.empty()) {
            QueueUnansweredCallBack(type);
            return;
          }
          // The bytes are copied into the task because the response is only a reference, while the
          // task runs later.
          MainThreadDispatcher::Enqueue(
              [type, bytes = response.responseBytes] { messsageBuffer().DecodeMsg(bytes, type); });
        });
    // Must be set before the request is submitted, since a worker may start it at once.
    request->SetUncalledHook([type] { QueueUnansweredCallBack(type); });
    request->AddHeader("gamePackage", gamePackage);
    request->AddHeader("deviceudid", GetUDID());
    request->SetPostBytes(RequestBody(payload));
    // A refused task never runs Start(), so neither the callback nor the uncalled hook would
    // report it; the unanswered hook is queued here instead.
    if (!engine::ThreadPool::shared().submit([request, &client] { request->Start(client); })) {
      engine::Log::message("NetworkManager: the thread pool is shutting down, " + type + " not sent");
      QueueUnansweredCallBack(type);
    }
  } catch (const std::exception& e) {
    engine::Log::error("NetworkManager: " + type + " not sent: " + e.what());
    QueueErrorCallBack();
    QueueUnansweredCallBack(type);
  }
}

void NetworkManager::ErrorCallBack() const {
  if (errorHandlerAction) errorHandlerAction();
}

void NetworkManager::QueueErrorCallBack() {
  // Instance() is looked up when the task runs, on the main thread, not on the thread that queues
  // it.
  MainThreadDispatcher::Enqueue([] { Instance().ErrorCallBack(); });
}

void NetworkManager::UnansweredCallBack(const std::string& type) const {
  if (unansweredHandlerAction) unansweredHandlerAction(type);
}

void NetworkManager::QueueUnansweredCallBack(const std::string& type) {
  MainThreadDispatcher::Enqueue([type] { Instance().UnansweredCallBack(type); });
}

}  // namespace kavo
