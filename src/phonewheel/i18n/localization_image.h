#pragma once
// Keeps its object's image widget (LocalizationImage) or 2D sprite (LocalizationSpriteRenderer)
// showing the picture of the wheel's language: <path or "UI">/<spriteName>_<LanguageEnum name>.

#include <string>
#include <string_view>

#include "phonewheel/i18n/language_enum.h"
#include "phonewheel/i18n/language_follower.h"

namespace PhoneWheel::I18 {

/// "UI/btn_English" for an empty `path`, "btn" and English.
[[nodiscard]] std::string LocalizedPicture(std::string_view path, std::string_view spriteName, LanguageEnum language);

class LocalizationImage : public EnabledLanguageFollower {
 public:
  std::string path;
  std::string spriteName;

 protected:
  void Refresh() override;
};

class LocalizationSpriteRenderer : public EnabledLanguageFollower {
 public:
  std::string path;
  std::string spriteName;

 protected:
  void Refresh() override;
};

}  // namespace PhoneWheel::I18
