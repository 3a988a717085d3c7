#pragma once
// Handles of tweens and tween sequences: small value ids, safe to keep after the tween has ended or
// its manager has gone (every call then does nothing). Settings chain and return the handle:
//   manager.scale(t, {1, 1, 1}, 0.3f).set_ease(Ease::OutBack).on_complete([] { ... });

#include <cstdint>
#include <functional>
#include <string>

#include "engine/scene/life.h"
#include "engine/tween/ease.h"
#include "engine/tween/ease_curve.h"

namespace engine {

class TweenManager;
namespace tween_detail {
struct Entry;
class TweenRunner;
enum class Placement;
}  // namespace tween_detail

using TweenKey = std::uint64_t;

/// How a tween repeats: from its start again, or back and forth.
enum class LoopType { Restart, Yoyo };

/// What every handle can do with the tween it names. A tween inside a sequence is steered through
/// its sequence: control calls on it log a warning and do nothing.
class TweenHandle {
 public:
  TweenHandle() = default;

  /// Ends the tween at once, without callbacks; with `complete`, first jumps to the end (on-complete fires).
  void kill(bool complete = false) const;
  /// Stops advancing; play() goes on from there.
  void pause() const;
  /// Goes on after pause() or rewind().
  void play() const;
  /// Jumps to the end value, fires on-complete once and ends (a tween looping forever ends its current loop).
  void complete() const;
  /// Back to the start values and paused, delay included; play() runs it again from the start.
  void rewind() const;
  /// Alive and not paused (waiting out its delay counts as playing).
  [[nodiscard]] bool is_playing() const;
  /// Not yet ended: neither completed nor killed nor stopped by its target's destruction.
  [[nodiscard]] bool is_active() const;
  /// 0 for a handle that never named a tween.
  [[nodiscard]] TweenKey key() const noexcept { return key_; }

 protected:
  TweenHandle(TweenManager& manager, TweenKey key);
  /// The live tween named, or nullptr.
  [[nodiscard]] tween_detail::Entry* entry() const;
  [[nodiscard]] tween_detail::TweenRunner* runner() const;
  /// The live top-level tween named, or nullptr (with a warning when it sits in a sequence).
  [[nodiscard]] tween_detail::Entry* controllable(const char* what) const;

 private:
  Ref<TweenManager> manager_;
  TweenKey key_ = 0;

  friend class TweenSequence;  // reads the handles it is given
};

/// The settings shared by tweens and sequences; each returns the handle for chaining.
template <class Self>
class TweenSettings : public TweenHandle {
 public:
  /// A named ease (tweens default to OutQuad, sequences to Linear).
  Self set_ease(Ease ease) const;
  /// A drawn ease curve.
  Self set_ease(EaseCurve curve) const;
  /// Seconds to wait before starting, once (not before every loop).
  Self set_delay(float seconds) const;
  /// `count` runs in all (-1: without end; 0 counts as 1).
  Self set_loops(int count, LoopType type = LoopType::Restart) const;
  /// Advance by real time, unaffected by the time scale (a paused game still animates it).
  Self set_realtime(bool realtime = true) const;
  /// A name for TweenManager::kill(id).
  Self set_id(std::string id) const;
  /// Also stop quietly when `life` ends (e.g. the component that made a sequence).
  Self set_link(LifeView life) const;
  /// Runs after every change of the animated values.
  Self on_update(std::function<void()> callback) const;
  /// Runs once when the end is reached (not when killed).
  Self on_complete(std::function<void()> callback) const;

 protected:
  TweenSettings() = default;
  TweenSettings(TweenManager& manager, TweenKey key) : TweenHandle(manager, key) {}

 private:
  [[nodiscard]] Self self() const { return static_cast<const Self&>(*this); }
};

/// One animated value, or a delayed call.
class Tween : public TweenSettings<Tween> {
 public:
  Tween() = default;
  /// Seconds for one loop.
  Tween set_duration(float seconds) const;
  /// The end value is added to the start value (a rotation turns by it; may pass 360 degrees).
  Tween set_relative(bool relative = true) const;

 private:
  Tween(TweenManager& manager, TweenKey key) : TweenSettings(manager, key) {}
  friend class TweenManager;
};

/// A timeline of tweens, pauses and callbacks that plays, loops and is controlled as one tween.
/// Build it at once: it is laid out at the tween stage of the frame it was made in, and later
/// additions are refused.
class TweenSequence : public TweenSettings<TweenSequence> {
 public:
  TweenSequence() = default;
  /// Plays `tween` after everything added so far.
  TweenSequence append(const TweenHandle& tween) const;
  /// Plays `tween` together with the tween appended, joined or inserted last.
  TweenSequence join(const TweenHandle& tween) const;
  /// Plays `tween` from `seconds` into the sequence.
  TweenSequence insert(float seconds, const TweenHandle& tween) const;
  /// A pause after everything added so far.
  TweenSequence append_interval(float seconds) const;
  /// Calls `callback` after everything added so far.
  TweenSequence append_callback(std::function<void()> callback) const;
  /// Calls `callback` `seconds` into the sequence.
  TweenSequence insert_callback(float seconds, std::function<void()> callback) const;

 private:
  TweenSequence(TweenManager& manager, TweenKey key) : TweenSettings(manager, key) {}
  TweenSequence add_tween(tween_detail::Placement placement, float seconds, const TweenHandle& tween) const;
  friend class TweenManager;
};

extern template class TweenSettings<Tween>;
extern template class TweenSettings<TweenSequence>;

}  // namespace engine
