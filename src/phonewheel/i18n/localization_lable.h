#pragma once
// Keeps its object's text widget showing a wheel language-sheet text ("\n" in the sheet breaks
// the line), with an English font size when the system language is not Chinese (Simplified).

#include <string>
#include <string_view>

#include "phonewheel/i18n/language_follower.h"

namespace PhoneWheel::I18 {

class LocalizationLable : public FirstFrameLanguageFollower {
 public:
  std::string key;
  /// The text's argument {0}.
  std::string value;
  int sheetIndex = 0;
  bool isFontModefy = false;
  float EnFontSize = 57.0f;

  /// The sheet text with every backslash-n pair turned into a line break.
  [[nodiscard]] static std::string WithLineBreaks(std::string_view text);
  /// True unless the system language is Chinese or Chinese Simplified (Traditional takes it).
  [[nodiscard]] static bool TakesEnglishFontSize(std::string_view systemLanguage);

 protected:
  void Refresh() override;
};

}  // namespace PhoneWheel::I18
