/*
 * Each refresh looks the text up, converts its line breaks and sets it, then applies the font size
 * if that is switched on.
 */
#include "phonewheel/i18n/localization_lable.h"

#include "engine/scene/game_object.h"
#include "engine/system/system_language.h"
#include "engine/ui/text.h"

namespace PhoneWheel::I18 {

std::string LocalizationLable::WithLineBreaks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size(); ++at) {
    // The bounds check keeps a lone backslash at the end as text.
    if (text[at] == '\\' && at + 1 < text.size() && text[at + 1] == 'n') {
      out += '\n';
      ++at;
    } else {
      out += text[at];
    }
  }
  return out;
}

bool LocalizationLable::TakesEnglishFontSize(std::string_view systemLanguage) {
  using engine::SystemLanguage;
  // Traditional needs its own test because is_chinese accepts it as well.
  return !SystemLanguage::is_chinese(systemLanguage) || SystemLanguage::is_traditional_chinese(systemLanguage);
}

void LocalizationLable::Refresh() {
  engine::Text* text = game_object().get_component<engine::Text>();
  if (!text) return;
  text->set_text(WithLineBreaks(Localization::Instance()->GetLable(key, value, sheetIndex)));
  if (isFontModefy && TakesEnglishFontSize(engine::SystemLanguage::get())) text->set_font_size(EnFontSize);
}

}  // namespace PhoneWheel::I18
