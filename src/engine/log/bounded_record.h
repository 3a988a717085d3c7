#pragma once
// A record of the most recent entries (calls made, sounds played) that tests and tools read:
// past its capacity the oldest entry is forgotten, so a long run stays small.

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <deque>
#include <utility>
#include <vector>

namespace engine {

template <class T>
class BoundedRecord {
 public:
  using value_type = T;
  using iterator = typename std::deque<T>::iterator;
  using const_iterator = typename std::deque<T>::const_iterator;

  /// How many entries a record keeps unless told otherwise.
  static constexpr std::size_t kDefaultCapacity = 4096;

  explicit BoundedRecord(std::size_t capacity = kDefaultCapacity) : capacity_(capacity) {
    assert(capacity_ > 0 && "a record keeps at least one entry");
  }

  /// Appends `entry`, forgetting the oldest one when the record is full.
  T& push(T entry) {
    if (entries_.size() == capacity_) entries_.pop_front();
    return entries_.emplace_back(std::move(entry));
  }
  void clear() noexcept { entries_.clear(); }

  [[nodiscard]] std::size_t capacity() const noexcept { return capacity_; }
  [[nodiscard]] std::size_t size() const noexcept { return entries_.size(); }
  [[nodiscard]] bool empty() const noexcept { return entries_.empty(); }
  /// Entry `i`, oldest first.
  [[nodiscard]] const T& operator[](std::size_t i) const { return entries_[i]; }
  [[nodiscard]] T& operator[](std::size_t i) { return entries_[i]; }
  /// Entry `i`, oldest first; throws std::out_of_range past the end.
  [[nodiscard]] const T& at(std::size_t i) const { return entries_.at(i); }
  [[nodiscard]] const T& front() const { return entries_.front(); }
  [[nodiscard]] const T& back() const { return entries_.back(); }
  [[nodiscard]] iterator begin() noexcept { return entries_.begin(); }
  [[nodiscard]] iterator end() noexcept { return entries_.end(); }
  [[nodiscard]] const_iterator begin() const noexcept { return entries_.begin(); }
  [[nodiscard]] const_iterator end() const noexcept { return entries_.end(); }

  /// The kept entries, oldest first.
  [[nodiscard]] std::vector<T> to_vector() const { return {entries_.begin(), entries_.end()}; }

  /// Whether the kept entries are `expected`, in order.
  friend bool operator==(const BoundedRecord& record, const std::vector<T>& expected) {
    return std::equal(record.begin(), record.end(), expected.begin(), expected.end());
  }

 private:
  std::size_t capacity_;
  std::deque<T> entries_;
};

}  // namespace engine
