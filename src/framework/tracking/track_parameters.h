#pragma once
// The key/value maps that travel with an analytics event.

#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace KavoGames::Tracking {

/// An event's own parameters, or its ad-revenue data.
using TrackParameters = std::map<std::string, std::string>;

/// A text map that keeps its entries in the order they were first added (device descriptions,
/// whose JSON form lists them in that order).
class OrderedParameters {
 public:
  using Entry = std::pair<std::string, std::string>;

  /// The value under `key`, added empty at the end when absent.
  std::string& operator[](std::string_view key) {
    const auto found = locate(key);
    if (found != entries_.end()) return found->second;
    return entries_.emplace_back(std::string(key), std::string()).second;
  }
  [[nodiscard]] bool contains(std::string_view key) const { return locate(key) != entries_.end(); }
  [[nodiscard]] std::size_t size() const noexcept { return entries_.size(); }
  [[nodiscard]] auto begin() const noexcept { return entries_.begin(); }
  [[nodiscard]] auto end() const noexcept { return entries_.end(); }

  bool operator==(const OrderedParameters&) const = default;

 private:
  [[nodiscard]] std::vector<Entry>::iterator locate(std::string_view key) {
    return std::find_if(entries_.begin(), entries_.end(), [key](const Entry& e) { return e.first == key; });
  }
  [[nodiscard]] std::vector<Entry>::const_iterator locate(std::string_view key) const {
    return std::find_if(entries_.begin(), entries_.end(), [key](const Entry& e) { return e.first == key; });
  }

  std::vector<Entry> entries_;
};

}  // namespace KavoGames::Tracking
