#pragma once
// Inside the tween manager: keeps every tween of one scene, advances them each frame and moves
// them and their sequences along their timelines. Callbacks may add, kill or complete any tween,
// the running one included: nothing is freed until the outermost call returns.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/tween_entry.h"

namespace engine::tween_detail {

class TweenRunner {
 public:
  /// Takes `entry`, gives it the next key and remembers the frame it was made in.
  Entry& add(std::unique_ptr<Entry> entry, std::int64_t frame);
  /// The live tween with `key`, nested or not; nullptr when it has ended.
  [[nodiscard]] Entry* find(TweenKey key) const;
  /// Advances the top-level tweens by `dt` (real-time ones by `real_dt`); those made in `frame` wait a frame.
  void update(double dt, double real_dt, std::int64_t frame);

  /// Ends `entry` and whatever it holds, quietly.
  void kill(Entry& entry, bool complete);
  void complete(Entry& entry);
  void rewind(Entry& entry);
  /// Adds a piece to a sequence that has not yet played; logs why when it cannot.
  bool add_item(Entry& sequence, SequenceItem item);
  /// Kills every top-level tween `match` accepts; returns how many.
  int kill_matching(const std::function<bool(const Entry&)>& match, bool complete);
  [[nodiscard]] std::size_t active_count() const;

 private:
  struct Loop {
    std::int64_t index = 0;
    double local = 0.0;
  };
  // Defers freeing while a call (and the callbacks it runs) is under way.
  class Busy {
   public:
    explicit Busy(TweenRunner& runner) : runner_(runner) { ++runner_.depth_; }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;
    ~Busy() {
      if (--runner_.depth_ == 0) runner_.purge();
    }

   private:
    TweenRunner& runner_;
  };

  void advance(Entry& entry, double step);
  void move_to(Entry& entry, double position, bool fire, bool forward);
  void move_leaf(Entry& entry, double position, bool fire, bool forward);
  void move_sequence(Entry& sequence, double position, bool fire, bool forward);
  bool sweep_loops(Entry& sequence, double from, double to, bool fire, bool first, std::uint64_t move);
  bool sweep(Entry& sequence, double from, double to, bool fire, bool include_start, std::uint64_t move);
  void move_child(Entry& child, double start, double to, bool fire, bool forward);
  static void notify(Entry& entry, std::uint64_t move, bool fire, bool forward);
  void layout(Entry& sequence);
  void retire(Entry& entry);
  void drop_target(Entry& entry);
  void purge();
  [[nodiscard]] bool contains(const Entry& outer, TweenKey key) const;
  [[nodiscard]] static Loop split(const Entry& entry, double position);
  [[nodiscard]] static double timeline(const Entry& sequence, Loop loop);
  [[nodiscard]] static bool still(const Entry& entry, std::uint64_t move) noexcept;

  std::vector<std::unique_ptr<Entry>> entries_;  // in key order
  TweenKey next_key_ = 1;
  int depth_ = 0;
};

}  // namespace engine::tween_detail
