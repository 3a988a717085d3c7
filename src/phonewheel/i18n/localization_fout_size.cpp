/*
 * Decides by the wheel's stored language, where LocalizationLable asks the system language;
 * without a text widget nothing happens.
 */
#include "phonewheel/i18n/localization_fout_size.h"

#include "engine/scene/game_object.h"
#include "engine/ui/text.h"

namespace PhoneWheel::I18 {

void LocalizationFoutSize::Refresh() {
  engine::Text* text = game_object().get_component<engine::Text>();
  if (text && isFontModefy && Localization::Instance()->CurrentLanguage() != LanguageEnum::ChineseSimplified)
    text->set_font_size(EnFontSize);
}

}  // namespace PhoneWheel::I18
