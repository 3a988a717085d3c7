#pragma once
// The key/value maps that travel with an analytics event.

#include <algorithm>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace KavoGames::Tracking {

/// An event's own parameters, its ad-revenue data or a device description: a text map that keeps
/// its entries in the order they were first added, since every receiver lists them in that order.
class TrackParameters {
 public:
  using value_type = std::pair<std::string, std::string>;
  using iterator = std::vector<value_type>::iterator;
  using const_iterator = std::vector<value_type>::const_iterator;

  TrackParameters() = default;
  /// The entries in the order given; a repeated key keeps its first value.
  TrackParameters(std::initializer_list<value_type> entries) {
    for (const value_type& entry : entries)
      if (find(entry.first) == end()) entries_.push_back(entry);
  }

  /// The value under `key`, added empty at the end when absent.
  std::string& operator[](std::string_view key) {
    const auto found = find(key);
    if (found != entries_.end()) return found->second;
    return entries_.emplace_back(std::string(key), std::string()).second;
  }
  [[nodiscard]] iterator find(std::string_view key) {
    return std::find_if(entries_.begin(), entries_.end(),
                        [key](const value_type& e) { return e.first == key; });
  }
  [[nodiscard]] const_iterator find(std::string_view key) const {
    return std::find_if(entries_.begin(), entries_.end(),
                        [key](const value_type& e) { return e.first == key; });
  }
  /// The value under `key`; throws std::out_of_range when absent.
  [[nodiscard]] const std::string& at(std::string_view key) const {
    const auto found = find(key);
    if (found == end()) throw std::out_of_range("no parameter " + std::string(key));
    return found->second;
  }
  [[nodiscard]] bool contains(std::string_view key) const { return find(key) != end(); }
  [[nodiscard]] std::size_t size() const noexcept { return entries_.size(); }
  [[nodiscard]] bool empty() const noexcept { return entries_.empty(); }
  [[nodiscard]] iterator begin() noexcept { return entries_.begin(); }
  [[nodiscard]] iterator end() noexcept { return entries_.end(); }
  [[nodiscard]] const_iterator begin() const noexcept { return entries_.begin(); }
  [[nodiscard]] const_iterator end() const noexcept { return entries_.end(); }

  /// Equal entries in the same order.
  bool operator==(const TrackParameters&) const = default;

 private:
  std::vector<value_type> entries_;
};

}  // namespace KavoGames::Tracking
