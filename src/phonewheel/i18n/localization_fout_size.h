#pragma once
// Gives its object's text widget an English font size while the wheel's language is not Chinese
// Simplified.

#include "phonewheel/i18n/language_follower.h"

namespace PhoneWheel::I18 {

class LocalizationFoutSize : public FirstFrameLanguageFollower {
 public:
  bool isFontModefy = false;
  float EnFontSize = 57.0f;

 protected:
  void Refresh() override;
};

}  // namespace PhoneWheel::I18
