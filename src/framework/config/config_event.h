#pragma once
// A multicast event of the configuration loader: subscribing and unsubscribing swap the callback
// list atomically, so any thread may do it while the main thread fires the event.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace KavoGames::Config {

template <class... Args>
class ConfigEvent {
 public:
  using Callback = std::function<void(Args...)>;
  using Id = std::uint64_t;

  /// Adds `callback` after the others; the id removes it again. An empty callback is not added (0).
  Id add(Callback callback) {
    if (!callback) return 0;
    const Id id = next_id_.fetch_add(1, std::memory_order_relaxed);
    update([&](List& list) { list.push_back(Entry{id, callback}); });
    return id;
  }

  /// Removes the callback added as `id`; an unknown id is no error.
  void remove(Id id) {
    update([id](List& list) { std::erase_if(list, [id](const Entry& e) { return e.id == id; }); });
  }

  /// Removes every callback.
  void clear() { list_.store(std::make_shared<const List>()); }

  /// True while at least one callback is subscribed.
  [[nodiscard]] bool has_subscribers() const { return !snapshot()->empty(); }

  /// Calls the callbacks subscribed now, in the order added; an exception stops the call there.
  void operator()(Args... args) const {
    const std::shared_ptr<const List> list = snapshot();
    for (const Entry& entry : *list) entry.callback(args...);
  }

 private:
  struct Entry {
    Id id;
    Callback callback;
  };
  using List = std::vector<Entry>;

  [[nodiscard]] std::shared_ptr<const List> snapshot() const { return list_.load(); }

  // Copies the list, changes the copy and swaps it in, again if another thread swapped first.
  template <class Change>
  void update(Change change) {
    std::shared_ptr<const List> seen = list_.load();
    for (;;) {
      auto next = std::make_shared<List>(*seen);
      change(*next);
      if (list_.compare_exchange_weak(seen, std::shared_ptr<const List>(std::move(next)))) return;
    }
  }

  std::atomic<std::shared_ptr<const List>> list_{std::make_shared<const List>()};
  std::atomic<Id> next_id_{1};
};

}  // namespace KavoGames::Config
