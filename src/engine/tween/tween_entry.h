#pragma once
// Inside the tween manager (not for game code): the state of one tween or tween sequence and the
// value tracks that write animated values to their targets.

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/scene/life.h"
#include "engine/tween/ease.h"
#include "engine/tween/ease_curve.h"
#include "engine/tween/tween.h"

namespace engine::tween_detail {

/// Writes the animated value: reads the start once, then sets start + (end - start) * eased.
class Track {
 public:
  virtual ~Track() = default;
  virtual void capture(bool relative) = 0;
  virtual void apply(float eased) = 0;
};

using EaseSpec = std::variant<Ease, std::shared_ptr<const EaseCurve>>;

[[nodiscard]] float eased(const EaseSpec& ease, float t);
/// True when `life` was never bound to anything (a tween with no target).
[[nodiscard]] bool is_unbound(const LifeView& life) noexcept;

struct Entry;

enum class Placement { Append, Join, Insert };

/// One piece of a sequence: a nested tween, a pause or a callback.
struct SequenceItem {
  enum class Kind { Tween, Interval, Callback };
  Kind kind = Kind::Tween;
  Placement placement = Placement::Append;
  double at = 0.0;  // Insert: the time asked for; Interval: its length
  Entry* child = nullptr;
  std::function<void()> callback;
  double start = 0.0;  // resolved when the sequence first plays
};

inline constexpr double kInfinite = std::numeric_limits<double>::infinity();

struct Entry {
  TweenKey key = 0;
  LifeView target;  // what the track writes to; an unbound view means none
  LifeView link;    // an extra life the tween depends on (set_link)
  std::string id;

  // Settings.
  double duration = 0.0;  // one loop; a sequence's is laid out when it first plays
  double delay = 0.0;
  int loops = 1;  // -1: without end
  LoopType loop_type = LoopType::Restart;
  EaseSpec ease = kDefaultEase;
  bool realtime = false;
  bool relative = false;
  std::function<void()> on_update;
  std::function<void()> on_complete;
  std::unique_ptr<Track> track;  // none for delayed calls and sequences
  bool is_sequence = false;
  std::vector<SequenceItem> items;

  // State.
  TweenKey parent = 0;
  std::int64_t created_frame = 0;
  bool started = false;   // start values captured
  bool laid_out = false;  // sequence: item times resolved, no more changes
  bool paused = false;
  bool dead = false;  // killed or completed; freed at the end of the frame
  bool lost = false;  // nested tween whose target went; its sequence plays on without it
  bool at_end = false;
  double waited = 0.0;      // of the delay
  double position = 0.0;    // 0 .. loop length x loops
  std::uint64_t moves = 0;  // tells a callback's caller that the callback moved the tween itself

  [[nodiscard]] double loop_length() const noexcept { return duration > 0.0 ? duration : 0.0; }
  /// Whether it ends by itself: a zero-length tween ends at once even when told to loop forever.
  [[nodiscard]] bool ends() const noexcept { return loops >= 0 || loop_length() <= 0.0; }
  [[nodiscard]] double full_length() const noexcept {
    return ends() ? loop_length() * (loops > 0 ? loops : 1) : kInfinite;
  }
  [[nodiscard]] bool target_gone() const noexcept {
    return (!is_unbound(target) && target.expired()) || (!is_unbound(link) && link.expired());
  }
};

}  // namespace engine::tween_detail
