#pragma once
// Multicast callbacks of the widgets (button clicks, value changes): run in the order added, each
// removable by the id it was added with.

#include <algorithm>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "engine/scene/scene.h"

namespace engine {

using ActionId = int;

template <class... Args>
class Actions {
 public:
  using Action = std::function<void(Args...)>;

  /// Adds `action` after the others; the id removes it again.
  ActionId add(Action action) {
    entries_.push_back({next_id_, std::move(action)});
    return next_id_++;
  }
  /// Removes the action added under `id`; false when there is none.
  bool remove(ActionId id) {
    return std::erase_if(entries_, [id](const Entry& entry) { return entry.id == id; }) > 0;
  }
  void clear() noexcept { entries_.clear(); }
  [[nodiscard]] std::size_t size() const noexcept { return entries_.size(); }

  /// Runs every action in order; one removed by an earlier one is skipped, one that throws is logged.
  void invoke(const Args&... args) const {
    const std::vector<Entry> snapshot = entries_;
    for (const Entry& entry : snapshot)
      if (contains(entry.id)) invoke_guarded([&entry, &args...] { entry.run(args...); });
  }

 private:
  struct Entry {
    ActionId id;
    Action run;
  };

  [[nodiscard]] bool contains(ActionId id) const noexcept {
    return std::any_of(entries_.begin(), entries_.end(), [id](const Entry& entry) { return entry.id == id; });
  }

  std::vector<Entry> entries_;
  ActionId next_id_ = 1;
};

}  // namespace engine
