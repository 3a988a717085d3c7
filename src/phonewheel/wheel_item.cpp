/*
 * Fills one slot of the wheel and switches the highlight that the spin moves across the slots.
 */
#include "phonewheel/wheel_item.h"

#include "phonewheel/i18n/localization.h"
#include "phonewheel/wheel_widgets.h"

namespace PhoneWheel {

void WheelItem::Init(const Net::DrawTemplate& slot, const engine::TextMeasurer* measurer) {
  widgets::SetText(describe, slot.desc);
  engine::Image* image = Item.get();
  if (!image) return;
  const bool chinese =
      I18::Localization::Instance()->CurrentLanguage() == I18::LanguageEnum::ChineseSimplified;
  // Without a bonus the language plays no part. With one, every language other than simplified
  // Chinese gets the English picture.
  image->set_picture(slot.bonusNum == 0.0 ? Items[0] : Items[chinese ? 1 : 2]);
  if (measurer) image->set_native_size(*measurer);
}

void WheelItem::Select(bool on) { widgets::SetEnabled(Selection, on); }

bool WheelItem::Selected() const { return Selection && Selection->enabled(); }

}  // namespace PhoneWheel
