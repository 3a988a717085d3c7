#pragma once
// The reply handlers of one wire by reply type name: at most one a name, a later one replacing
// the earlier, and each skipped once the object that registered it is gone (the registry is
// static and outlives the scene).

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/scene/life.h"

namespace framework::net {

/// `Record` is the base type replies reach their handlers as. Main thread only.
template <class Record>
class HandlerRegistry {
 public:
  using Handler = std::function<void(const Record&)>;

  /// Registers `handler` under `name`, replacing any earlier one; it is never called once `owner`
  /// has expired.
  void Add(std::string name, engine::LifeView owner, Handler handler) {
    handlers_.insert_or_assign(std::move(name), Registered{std::move(owner), std::move(handler)});
  }
  /// Removes the handler under `name`, if any.
  void Remove(std::string_view name) {
    if (const auto found = handlers_.find(name); found != handlers_.end()) handlers_.erase(found);
  }
  /// The live handler under `name`.
  [[nodiscard]] std::optional<Handler> Find(std::string_view name) const {
    const auto found = handlers_.find(name);
    if (found == handlers_.end() || found->second.owner.expired() || !found->second.handler)
      return std::nullopt;
    return found->second.handler;
  }

 private:
  struct Registered {
    engine::LifeView owner;
    Handler handler;
  };
  std::map<std::string, Registered, std::less<>> handlers_;
};

}  // namespace framework::net
