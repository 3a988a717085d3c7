/*
 * Follow registers one handler with the shared localisation and then refreshes, while Unfollow
 * drops it again.
 */
#include "phonewheel/i18n/language_follower.h"

#include "engine/scene/life.h"

namespace PhoneWheel::I18 {

void LanguageFollower::Follow() {
  // Handlers die with the localisation that held them, so an expired pointer calls for a new
  // subscription even though an id is stored.
  if (!subscription_ || subscribedTo_.expired()) {
    const std::shared_ptr<Localization> localization = Localization::Instance();
    subscription_ = localization->AddOnChangeLanguage([self = engine::Ref<LanguageFollower>(this)] {
      if (self) self->Refresh();
    });
    subscribedTo_ = localization;
  }
  Refresh();
}

void LanguageFollower::Unfollow() {
  if (!subscription_) return;
  if (const std::shared_ptr<Localization> localization = subscribedTo_.lock())
    localization->RemoveOnChangeLanguage(*subscription_);
  subscription_.reset();
  subscribedTo_.reset();
}

}  // namespace PhoneWheel::I18
