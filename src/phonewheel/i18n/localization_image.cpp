/*
 * Both components build the picture name the same way and differ in the widget that receives it;
 * an object without that widget is left alone.
 */
#include "phonewheel/i18n/localization_image.h"

#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"

namespace PhoneWheel::I18 {
namespace {

constexpr std::string_view kDefaultFolder = "UI";

std::string currentPicture(std::string_view path, std::string_view spriteName) {
  return LocalizedPicture(path, spriteName, Localization::Instance()->CurrentLanguage());
}

}  // namespace

// Path "Wheel" with "btn" in Chinese gives "Wheel/btn_ChineseSimplified". The slash is added
// unconditionally, so `path` must not end in one.
std::string LocalizedPicture(std::string_view path, std::string_view spriteName, LanguageEnum language) {
  std::string picture(path.empty() ? kDefaultFolder : path);
  picture += '/';
  picture += spriteName;
  picture += '_';
  picture += LanguageEnumName(language);
  return picture;
}

void LocalizationImage::Refresh() {
  if (engine::Image* image = game_object().get_component<engine::Image>())
    image->set_picture(currentPicture(path, spriteName));
}

void LocalizationSpriteRenderer::Refresh() {
  if (engine::SpriteRenderer* sprite = game_object().get_component<engine::SpriteRenderer>())
    sprite->picture = currentPicture(path, spriteName);
}

}  // namespace PhoneWheel::I18
