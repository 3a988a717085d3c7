/*
 * Implements the handles through which callers steer and configure tweens. A handle holds a
 * manager reference and a key, not the tween itself; each call looks the entry up again through
 * the manager's runner and does nothing if there is none. Settings write straight into the entry,
 * while kill, complete, rewind and adding sequence items go through the runner. Tweens with a
 * parent refuse playback control, because their sequence steers them.
 */
#include "engine/tween/tween.h"

#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "engine/log/log.h"
#include "engine/tween/tween_entry.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tween_runner.h"
#include "engine/tween/tween_seconds.h"

namespace engine {

using tween_detail::Entry;
using tween_detail::Placement;
using tween_detail::SequenceItem;

// Accepts finite values from 0 up. Negative numbers, infinities and NaN are logged and become 0,
// so no such value reaches an entry from here; `what` names the setting in the message.
double tween_detail::checked_seconds(float seconds, const char* what) {
  if (std::isfinite(seconds) && seconds >= 0.0f) return seconds;
  Log::error(std::string("a tween ") + what + " must be zero or more seconds, not " +
             std::to_string(seconds) + "; using 0");
  return 0.0;
}

TweenHandle::TweenHandle(TweenManager& manager, TweenKey key) : manager_(&manager), key_(key) {}

tween_detail::TweenRunner* TweenHandle::runner() const {
  TweenManager* manager = manager_.get();
  return manager ? manager->runner_.get() : nullptr;
}

// The pointer is meant for use within one call. Callers keep the key and test the result for null.
Entry* TweenHandle::entry() const {
  tween_detail::TweenRunner* r = runner();
  return r ? r->find(key_) : nullptr;
}

// The entry if it may be steered directly. For a tween with a parent it logs a warning naming the
// refused action and returns null, so callers need just one test.
Entry* TweenHandle::controllable(const char* what) const {
  Entry* e = entry();
  if (e && e->parent != 0) {
    Log::warning(std::string("a tween inside a sequence is steered through its sequence; ") + what +
                 " ignored");
    return nullptr;
  }
  return e;
}

void TweenHandle::kill(bool complete) const {
  // runner() needs no null test here, since the entry was found through it.
  if (Entry* e = controllable("kill")) runner()->kill(*e, complete);
}

void TweenHandle::pause() const {
  if (Entry* e = controllable("pause")) e->paused = true;
}

void TweenHandle::play() const {
  if (Entry* e = controllable("play")) e->paused = false;
}

void TweenHandle::complete() const {
  if (Entry* e = controllable("complete")) runner()->complete(*e);
}

void TweenHandle::rewind() const {
  if (Entry* e = controllable("rewind")) runner()->rewind(*e);
}

// Follows the parents up to the outermost sequence and reads its paused flag, because pause and
// play cannot change a child's own. If a parent cannot be found, the answer is false.
bool TweenHandle::is_playing() const {
  const Entry* e = entry();
  if (e && e->lost) return false;
  while (e && e->parent != 0) e = runner()->find(e->parent);
  return e && !e->paused;
}

// A paused tween still counts as active.
bool TweenHandle::is_active() const {
  const Entry* e = entry();
  return e && !e->lost;
}

// Like the other setters, it returns the handle for chaining even when the entry is gone and
// nothing was set.
template <class Self>
Self TweenSettings<Self>::set_ease(Ease ease) const {
  if (Entry* e = entry()) e->ease = ease;
  return self();
}

template <class Self>
Self TweenSettings<Self>::set_ease(EaseCurve curve) const {
  // This replaces a named ease set earlier, as both overloads write the same field. The curve is
  // stored as a shared constant object.
  if (Entry* e = entry()) e->ease = std::make_shared<const EaseCurve>(std::move(curve));
  return self();
}

template <class Self>
Self TweenSettings<Self>::set_delay(float seconds) const {
  if (Entry* e = entry()) e->delay = tween_detail::checked_seconds(seconds, "delay");
  return self();
}

template <class Self>
Self TweenSettings<Self>::set_loops(int count, LoopType type) const {
  if (Entry* e = entry()) {
    // Every negative count is stored as -1, and 0 is raised to 1: -5 gives -1, 3 stays 3.
    e->loops = count < 0 ? -1 : count == 0 ? 1 : count;
    e->loop_type = type;
  }
  return self();
}

template <class Self>
Self TweenSettings<Self>::set_realtime(bool realtime) const {
  if (Entry* e = entry()) e->realtime = realtime;
  return self();
}

template <class Self>
Self TweenSettings<Self>::set_id(std::string id) const {
  if (Entry* e = entry()) e->id = std::move(id);
  return self();
}

template <class Self>
Self TweenSettings<Self>::set_link(LifeView life) const {
  if (Entry* e = entry()) e->link = std::move(life);
  return self();
}

// A second call replaces the earlier callback; it does not add another.
template <class Self>
Self TweenSettings<Self>::on_update(std::function<void()> callback) const {
  if (Entry* e = entry()) e->on_update = std::move(callback);
  return self();
}

template <class Self>
Self TweenSettings<Self>::on_complete(std::function<void()> callback) const {
  if (Entry* e = entry()) e->on_complete = std::move(callback);
  return self();
}

// The setters are defined in this source file, so other files can link only to the forms
// instantiated here. A new handle type that uses TweenSettings needs its own line.
template class TweenSettings<Tween>;
template class TweenSettings<TweenSequence>;

Tween Tween::set_duration(float seconds) const {
  if (Entry* e = entry()) e->duration = tween_detail::checked_seconds(seconds, "duration");
  return *this;
}

Tween Tween::set_relative(bool relative) const {
  if (Entry* e = entry()) e->relative = relative;
  return *this;
}

namespace {

// `child` may be null, as add_tween passes on the result of entry() untested.
SequenceItem tween_item(Placement placement, double at, Entry* child) {
  SequenceItem item;
  item.kind = SequenceItem::Kind::Tween;
  item.placement = placement;
  item.at = at;
  item.child = child;
  return item;
}

// What `at` means depends on the kind: the length for an interval, the position in seconds for an
// inserted callback. An appended callback passes 0.
SequenceItem other_item(SequenceItem::Kind kind, Placement placement, double at,
                        std::function<void()> callback) {
  SequenceItem item;
  item.kind = kind;
  item.placement = placement;
  item.at = at;
  item.callback = std::move(callback);
  return item;
}

}  // namespace

TweenSequence TweenSequence::append(const TweenHandle& tween) const {
  return add_tween(Placement::Append, 0.0f, tween);
}

TweenSequence TweenSequence::join(const TweenHandle& tween) const {
  return add_tween(Placement::Join, 0.0f, tween);
}

TweenSequence TweenSequence::insert(float seconds, const TweenHandle& tween) const {
  return add_tween(Placement::Insert, seconds, tween);
}

TweenSequence TweenSequence::append_interval(float seconds) const {
  // Checked before the lookup, so a bad length is logged even when the sequence is gone.
  const double length = tween_detail::checked_seconds(seconds, "interval");
  if (Entry* e = entry())
    runner()->add_item(*e, other_item(SequenceItem::Kind::Interval, Placement::Append, length, {}));
  return *this;
}

TweenSequence TweenSequence::append_callback(std::function<void()> callback) const {
  if (Entry* e = entry())
    runner()->add_item(*e,
                       other_item(SequenceItem::Kind::Callback, Placement::Append, 0.0, std::move(callback)));
  return *this;
}

TweenSequence TweenSequence::insert_callback(float seconds, std::function<void()> callback) const {
  const double at = tween_detail::checked_seconds(seconds, "callback time");
  if (Entry* e = entry())
    runner()->add_item(*e,
                       other_item(SequenceItem::Kind::Callback, Placement::Insert, at, std::move(callback)));
  return *this;
}

// Shared path of append, join and insert; the first two pass 0 seconds, as their placement does
// not come from a given time. The sequence is looked up first, so nothing is checked or logged
// when it is gone.
TweenSequence TweenSequence::add_tween(tween_detail::Placement placement, float seconds,
                                       const TweenHandle& tween) const {
  Entry* sequence = entry();
  if (!sequence) return *this;
  const double at = tween_detail::checked_seconds(seconds, "insertion time");
  // Entries belong to one manager's runner, so a tween of another manager is refused. A handle
  // whose manager is gone passes this test and yields a null entry below.
  if (tween.manager_.get() && tween.manager_.get() != manager_.get()) {
    Log::error("a tween sequence can only hold tweens of its own scene");
    return *this;
  }
  runner()->add_item(*sequence, tween_item(placement, at, tween.entry()));
  return *this;
}

}  // namespace engine
