#pragma once
// Base of the wheel's label components: a component that refreshes itself from the wheel's
// language at once when it starts following and on every language change, and stops following
// when it is disabled or destroyed.

#include <memory>
#include <optional>

#include "engine/scene/component.h"
#include "phonewheel/i18n/localization.h"

namespace PhoneWheel::I18 {

class LanguageFollower : public engine::Component {
 protected:
  /// Brings the widget in step with the language.
  virtual void Refresh() = 0;
  /// Subscribes to the change event (once) and refreshes now.
  void Follow();
  void Unfollow();

  void on_disable() override { Unfollow(); }
  void on_destroy() override { Unfollow(); }

 private:
  // The localisation subscribed to: a released one is not made again to unsubscribe.
  std::weak_ptr<Localization> subscribedTo_;
  std::optional<Localization::SubscriptionId> subscription_;
};

/// A follower that starts following on its first frame, and again whenever it is enabled after that.
class FirstFrameLanguageFollower : public LanguageFollower {
 protected:
  void start() override {
    started_ = true;
    Follow();
  }
  void on_enable() override {
    if (started_) Follow();
  }

 private:
  bool started_ = false;
};

/// A follower that follows whenever it is enabled.
class EnabledLanguageFollower : public LanguageFollower {
 protected:
  void on_enable() override { Follow(); }
};

}  // namespace PhoneWheel::I18
