/*
 * Advances tweens and sequences and fires their callbacks. update() gives each top-level entry its
 * step, advance() takes the delay off and sets the new position, and move_to() sends it to
 * move_leaf(), which writes the value, or to move_sequence(). A sequence cuts its move into loops,
 * maps them to item times and sweeps over its items, which leads back to move_to() for each nested
 * tween. Callbacks may kill or move the entry being moved, so the code asks still() after them.
 * Ended entries are only flagged dead until purge() frees them.
 */
#include "engine/tween/tween_runner.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <exception>
#include <ranges>

#include "engine/log/log.h"
#include "engine/scene/scene.h"

namespace engine::tween_detail {
namespace {

// Durations come as float seconds and frames add float deltas: a tween whose end is this close
// is done, so that it ends on the same frame as a timed sequence waiting as long.
constexpr double kEpsilon = 1e-5;
// A very short loop and a long frame would otherwise sweep without end.
constexpr std::int64_t kMaxLoopsPerMove = 64;

bool same_owner(const LifeView& a, const LifeView& b) noexcept {
  return !a.owner_before(b) && !b.owner_before(a);
}

void run(const std::function<void()>& callback) {
  if (!callback) return;
  // Calls a copy: the callback may replace itself through its handle while it runs.
  const std::function<void()> call = callback;
  invoke_guarded(call);
}

}  // namespace

float eased(const EaseSpec& ease, float t) {
  if (const auto* curve = std::get_if<std::shared_ptr<const EaseCurve>>(&ease)) return (*curve)->evaluate(t);
  return ease_value(std::get<Ease>(ease), t);
}

bool is_unbound(const LifeView& life) noexcept { return same_owner(life, LifeView{}); }

// Keys rise and entries are appended, so entries_ stays sorted by key, as the binary search in
// find() needs. The returned reference survives growth of the vector, which holds pointers.
Entry& TweenRunner::add(std::unique_ptr<Entry> entry, std::int64_t frame) {
  entry->key = next_key_++;
  entry->created_frame = frame;
  entries_.push_back(std::move(entry));
  return *entries_.back();
}

Entry* TweenRunner::find(TweenKey key) const {
  const auto it = std::lower_bound(entries_.begin(), entries_.end(), key,
                                   [](const std::unique_ptr<Entry>& e, TweenKey k) { return e->key < k; });
  if (it == entries_.end() || (*it)->key != key || (*it)->dead) return nullptr;
  return it->get();
}

void TweenRunner::update(double dt, double real_dt, std::int64_t frame) {
  const Busy busy(*this);
  // Tweens made by callbacks during this loop join next frame.
  const std::size_t count = entries_.size();
  // Goes by index, because a callback that adds a tween may reallocate the vector. Nothing may be
  // erased from it during this loop.
  for (std::size_t i = 0; i < count; ++i) {
    Entry& entry = *entries_[i];
    if (entry.dead || entry.parent != 0) continue;
    // Tested before paused, so that a paused tween whose target has gone is retired too.
    if (entry.target_gone()) {
      retire(entry);
      continue;
    }
    if (entry.paused) continue;
    // A tween counts its time from the frame it was made in, like a timed sequence's wait.
    const double step = entry.created_frame == frame ? 0.0 : entry.realtime ? real_dt : dt;
    advance(entry, step);
  }
}

// Time left over from the delay goes into the tween: with a delay of 0.5, 0.48 waited and a step
// of 0.05, waited reaches 0.53 and the position moves on by 0.03.
void TweenRunner::advance(Entry& entry, double step) {
  if (entry.waited < entry.delay) {
    entry.waited += step;
    if (entry.waited + kEpsilon < entry.delay) return;
    step = std::max(0.0, entry.waited - entry.delay);
    entry.waited = entry.delay;
  }
  // Must come before full_length(): until it is laid out a sequence has length 0 and would end at
  // once.
  if (entry.is_sequence && !entry.laid_out) layout(entry);
  const double full = entry.full_length();
  double position = entry.position + step;
  // Takes up rounding and cuts off overshoot: with a full length of 0.3, both 0.299995 and 0.32
  // become 0.3. An infinite length is never reached.
  if (position + kEpsilon >= full) position = full;
  move_to(entry, position, true, true);
  // A callback may have killed the entry, or rewound it, which clears at_end and keeps it alive.
  if (!entry.dead && entry.at_end) retire(entry);
}

void TweenRunner::kill(Entry& entry, bool complete) {
  const Busy busy(*this);
  if (complete) this->complete(entry);
  retire(entry);
}

void TweenRunner::complete(Entry& entry) {
  // Already there: the move that got there (and fired on-complete) ends it.
  if (entry.at_end) return;
  const Busy busy(*this);
  entry.waited = entry.delay;
  if (entry.is_sequence && !entry.laid_out) layout(entry);
  if (!entry.ends()) {
    // Looping forever: end with the loop under way.
    const double loop = std::floor(entry.position / entry.loop_length()) + 1.0;
    // The loop under way becomes the last: at position 5 with loops of 2 seconds, floor(2.5) + 1
    // gives 3 loops and an end at 6.
    entry.loops = static_cast<int>(std::min(loop, static_cast<double>(INT_MAX)));
  }
  move_to(entry, entry.full_length(), true, true);
  if (!entry.dead && entry.at_end) retire(entry);
}

void TweenRunner::rewind(Entry& entry) {
  const Busy busy(*this);
  // Writes the start values back without callbacks. An entry that has not started has captured
  // none and needs no move.
  if (entry.started) move_to(entry, 0.0, false, false);
  // The move retires the entry if its target has gone or its setter throws.
  if (entry.dead) return;
  entry.position = 0.0;
  entry.waited = 0.0;
  entry.at_end = false;
  entry.paused = true;
}

void TweenRunner::move_to(Entry& entry, double position, bool fire, bool forward) {
  if (entry.target_gone()) {
    drop_target(entry);
    return;
  }
  try {
    if (entry.is_sequence)
      move_sequence(entry, position, fire, forward);
    else
      move_leaf(entry, position, fire, forward);
  } catch (const std::exception& e) {
    // A getter or setter that throws ends its tween; the others go on.
    Log::exception(e);
    drop_target(entry);
  }
}

// A lost nested tween is skipped from then on, but keeps its place in the timeline.
void TweenRunner::drop_target(Entry& entry) {
  if (entry.parent != 0)
    entry.lost = true;
  else
    retire(entry);
}

void TweenRunner::move_leaf(Entry& entry, double position, bool fire, bool forward) {
  if (!entry.started) {
    entry.started = true;
    // The start is read at the first move and not when the tween is made, so a delayed or appended
    // tween sets out from the value found then.
    if (entry.track) entry.track->capture(entry.relative);
  }
  entry.position = position;
  const std::uint64_t move = ++entry.moves;
  if (entry.track) {
    // Stays in use for a zero-length tween, which has no fraction to work out: forward shows its
    // end, backward its start.
    float fraction = forward ? 1.0f : 0.0f;
    if (const double length = entry.loop_length(); length > 0.0) {
      const Loop loop = split(entry, position);
      const double t = loop.local / length;
      // Odd Yoyo loops run back: with a length of 1, position 1.25 is loop 1 at 0.25 and gives the
      // fraction 0.75.
      const bool backward = entry.loop_type == LoopType::Yoyo && loop.index % 2 == 1;
      fraction = static_cast<float>(backward ? 1.0 - t : t);
    }
    entry.track->apply(eased(entry.ease, fraction));
  }
  notify(entry, move, fire, forward);
}

void TweenRunner::move_sequence(Entry& sequence, double position, bool fire, bool forward) {
  if (!sequence.laid_out) layout(sequence);
  // Read before started is set, so that the first sweep includes its starting point and fires
  // callbacks at time 0.
  const bool first = !sequence.started;
  sequence.started = true;
  const double from = sequence.position;
  sequence.position = position;
  const std::uint64_t move = ++sequence.moves;
  if (sweep_loops(sequence, from, position, fire, first, move)) notify(sequence, move, fire, forward);
}

bool TweenRunner::sweep_loops(Entry& sequence, double from, double to, bool fire, bool first,
                              std::uint64_t move) {
  const double length = sequence.loop_length();
  // A zero-length sequence sweeps its items on its first move only.
  if (length <= 0.0) return !first || sweep(sequence, 0.0, 0.0, fire, true, move);
  const bool restart = sequence.loop_type == LoopType::Restart;
  const Loop a = split(sequence, from);
  const Loop b = split(sequence, to);
  if (a.index == b.index)
    return sweep(sequence, timeline(sequence, a), timeline(sequence, b), fire, first, move);
  if (to > from) {
    // Returns false as soon as a callback has moved or ended the sequence. With Restart loops of 2
    // seconds, a move from 1.5 to 4.5 sweeps 1.5 to 2, silently 2 to 0, 0 to 2, silently 2 to 0,
    // then 0 to 0.5.
    if (!sweep(sequence, timeline(sequence, a), timeline(sequence, {a.index, length}), fire, first, move))
      return false;
    // Loops before the last 65 are skipped together with their callbacks: going from loop 0 to
    // loop 100 carries on at loop 36.
    for (std::int64_t k = std::max(a.index + 1, b.index - kMaxLoopsPerMove); k <= b.index; ++k) {
      // This silent sweep back clears at_end on the children it takes off their end, so that they
      // can complete again in the next loop.
      if (restart && !sweep(sequence, length, 0.0, false, false, move)) return false;
      const Loop end = k == b.index ? b : Loop{k, length};
      // A Restart loop includes its starting point, so callbacks at time 0 fire in each swept
      // loop. A Yoyo loop leaves it out, because the sweep before has just fired the callbacks at
      // the turn.
      if (!sweep(sequence, timeline(sequence, {k, 0.0}), timeline(sequence, end), fire, restart, move))
        return false;
    }
    return true;
  }
  // Going back: a rewind, or a sequence nested in one that plays backwards.
  if (!sweep(sequence, timeline(sequence, a), timeline(sequence, {a.index, 0.0}), fire, false, move))
    return false;
  for (std::int64_t k = a.index - 1; k >= std::max(b.index, a.index - 1 - kMaxLoopsPerMove); --k) {
    if (restart && !sweep(sequence, 0.0, length, false, false, move)) return false;
    const Loop end = k == b.index ? b : Loop{k, 0.0};
    if (!sweep(sequence, timeline(sequence, {k, length}), timeline(sequence, end), fire, false, move))
      return false;
  }
  return true;
}

bool TweenRunner::sweep(Entry& sequence, double from, double to, bool fire, bool include_start,
                        std::uint64_t move) {
  if (to == from && !include_start) return true;
  const bool forward = to >= from;
  const auto visit = [&](SequenceItem& item) {
    if (item.kind == SequenceItem::Kind::Tween) {
      // Only the goal is passed on, since each child keeps its own position.
      move_child(*item.child, item.start, to, fire, forward);
    } else if (item.kind == SequenceItem::Kind::Callback && fire) {
      // Half-open spans shifted by the tolerance, so that sweeps in a row fire each callback once.
      const double t = item.start;
      // With a callback at 1, the sweep from 0 to 1 fires it and the one from 1 to 2 does not, as
      // its lower bound lies just above 1.
      const double low = include_start ? from - kEpsilon : from + kEpsilon;
      const bool crossed =
          forward ? low < t && t <= to + kEpsilon : to - kEpsilon <= t && t < from - kEpsilon;
      if (crossed) run(item.callback);
    }
    return still(sequence, move);
  };
  // Stops at the first item after which still() fails. The items cannot change under the loop,
  // because add_item() refuses a sequence that is laid out.
  if (forward) return std::ranges::all_of(sequence.items, visit);
  return std::ranges::all_of(sequence.items.rbegin(), sequence.items.rend(), visit);
}

void TweenRunner::move_child(Entry& child, double start, double to, bool fire, bool forward) {
  if (child.dead || child.lost) return;
  const double begin = start + child.delay;
  // An unstarted child is left alone until its time comes, so that it captures its start value
  // only then.
  if (!child.started && (!forward || to + kEpsilon < begin)) return;
  const double full = child.full_length();
  const bool past_end = to + kEpsilon >= begin + full;
  // Sequence time becomes the child's own: with a start of 1, a delay of 0.5 and a length of 2,
  // time 2 gives 0.5. layout() has made the full length finite.
  const double local = past_end ? full : std::clamp(to - begin, 0.0, full);
  // A zero-length child has one position: crossing its time is what moves it.
  const bool reach_end = forward && !child.at_end && past_end;
  const bool leave_end = !forward && child.at_end && !past_end;
  // A child that would not change is not moved, so its on_update stays silent before and after its
  // span.
  if (child.started && local == child.position && !reach_end && !leave_end) return;
  move_to(child, local, fire, forward);
}

void TweenRunner::notify(Entry& entry, std::uint64_t move, bool fire, bool forward) {
  const bool at_end = forward && entry.ends() && entry.position >= entry.full_length();
  const bool reached = at_end && !entry.at_end;
  // Set even when no callbacks fire, and before they run: complete() called from a callback at the
  // end then returns at once.
  entry.at_end = at_end;
  if (!fire) return;
  run(entry.on_update);
  // The on_update just run may have killed or rewound the entry, and then on_complete must not
  // fire.
  if (reached && still(entry, move)) run(entry.on_complete);
}

// Appending A (1 s), joining B (2 s), then adding a pause of 0.5 and appending C gives the starts
// 0, 0, 2 and 2.5: join takes the start of the last tween, append the end of the longest so far.
void TweenRunner::layout(Entry& sequence) {
  double length = 0.0;
  double last_tween = 0.0;
  for (SequenceItem& item : sequence.items) {
    switch (item.kind) {
      case SequenceItem::Kind::Interval:
        item.start = length;
        length += item.at;
        break;
      case SequenceItem::Kind::Callback:
        item.start = item.placement == Placement::Insert ? item.at : length;
        length = std::max(length, item.start);
        break;
      case SequenceItem::Kind::Tween: {
        Entry& child = *item.child;
        if (child.loops < 0) {
          Log::warning("a tween looping without end inside a sequence plays once");
          child.loops = 1;
        }
        // Nested sequences come first, because their length is needed for this one.
        if (child.is_sequence && !child.laid_out) layout(child);
        item.start = item.placement == Placement::Append ? length
                     : item.placement == Placement::Join ? last_tween
                                                         : item.at;
        last_tween = item.start;
        length = std::max(length, item.start + child.delay + child.full_length());
        break;
      }
    }
  }
  // Sweeps visit the items in this order, so they must be sorted by time. Items with equal starts
  // keep the order they were added in.
  std::stable_sort(sequence.items.begin(), sequence.items.end(),
                   [](const SequenceItem& a, const SequenceItem& b) { return a.start < b.start; });
  sequence.duration = length;
  sequence.laid_out = true;
}

bool TweenRunner::add_item(Entry& sequence, SequenceItem item) {
  if (sequence.laid_out) {
    Log::error("a tween sequence cannot change once it has started playing");
    return false;
  }
  if (item.kind == SequenceItem::Kind::Tween) {
    Entry* child = item.child;
    if (!child) {
      Log::error("cannot add a tween that has ended to a sequence");
      return false;
    }
    // Also catches indirect cycles, such as adding A to B when A already holds B. layout() and
    // retire() would recurse without end on one.
    if (child == &sequence || contains(*child, sequence.key)) {
      Log::error("a tween sequence cannot contain itself");
      return false;
    }
    if (child->parent != 0) {
      Log::error("the tween is already in a sequence");
      return false;
    }
    // A tween without a delay counts as started after its first update, even one with a zero step.
    if (child->started || child->waited > 0.0) {
      Log::error("cannot add a tween that has started playing to a sequence");
      return false;
    }
    // From here on update() skips the child, and only the sequence moves it.
    child->parent = sequence.key;
  }
  sequence.items.push_back(std::move(item));
  return true;
}

bool TweenRunner::contains(const Entry& outer, TweenKey key) const {
  return std::ranges::any_of(outer.items, [this, key](const SequenceItem& item) {
    return item.child && (item.child->key == key || contains(*item.child, key));
  });
}

int TweenRunner::kill_matching(const std::function<bool(const Entry&)>& match, bool complete) {
  const Busy busy(*this);
  // Keys and not pointers are kept, because completing one tween may end others through its
  // callbacks. Those are not found again and not counted.
  std::vector<TweenKey> keys;
  for (const auto& entry : entries_)
    if (!entry->dead && entry->parent == 0 && match(*entry)) keys.push_back(entry->key);
  int killed = 0;
  for (TweenKey key : keys) {
    if (Entry* entry = find(key)) {
      kill(*entry, complete);
      ++killed;
    }
  }
  return killed;
}

std::size_t TweenRunner::active_count() const {
  return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(),
                                                [](const auto& e) { return !e->dead && e->parent == 0; }));
}

void TweenRunner::retire(Entry& entry) {
  entry.dead = true;
  // Children are plain pointers into entries_, so they must die together with their sequence.
  for (SequenceItem& item : entry.items)
    if (item.child) retire(*item.child);
}

void TweenRunner::purge() {
  // Keeps the order of the remaining entries, on which find() relies.
  std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->dead; });
}

TweenRunner::Loop TweenRunner::split(const Entry& entry, double position) {
  const double length = entry.loop_length();
  auto index = static_cast<std::int64_t>(std::floor(position / length));
  // Keeps the very end inside the last loop: 3 loops of 2 seconds at position 6 give loop 2 at 2,
  // and not loop 3 at 0. The length must be above 0, which callers check first.
  if (entry.ends()) index = std::min<std::int64_t>(index, std::max(entry.loops, 1) - 1);
  index = std::max<std::int64_t>(index, 0);
  return {index, position - static_cast<double>(index) * length};
}

double TweenRunner::timeline(const Entry& sequence, Loop loop) {
  const double length = sequence.loop_length();
  double t = loop.local / length;
  if (sequence.loop_type == LoopType::Yoyo && loop.index % 2 == 1) t = 1.0 - t;
  // Linear, the usual case, stays in double so that items end on the frames they are due.
  const Ease* named = std::get_if<Ease>(&sequence.ease);
  // An ease that overshoots is held within 0 to 1, so that item times stay inside the sequence.
  if (!named || *named != Ease::Linear)
    t = std::clamp(static_cast<double>(eased(sequence.ease, static_cast<float>(t))), 0.0, 1.0);
  return t * length;
}

bool TweenRunner::still(const Entry& entry, std::uint64_t move) noexcept {
  // Each move raises the counter, so a different number means that a callback moved the entry
  // itself and the outer move is out of date.
  return !entry.dead && !entry.lost && entry.moves == move;
}

}  // namespace engine::tween_detail
