// The wheel window's popups: the dimmer that closes the phone-won popup, the rules, the phone won
// and the address form of the exchange.

#include <string>
#include <utility>

#include "engine/ui/input_field.h"
#include "game/wheel/wheel_scene_kit.h"
#include "phonewheel/i18n/localization_lable.h"

namespace wheel_kit {
namespace {

using glm::vec2;
using glm::vec4;
using PhoneWheel::WheelWindow;
using namespace widget_kit;

/// A hidden card at nothing of its size, so that its first opening grows from nothing.
engine::GameObject& popup_card(engine::Scene& scene, engine::GameObject& panel, std::string name, vec2 size,
                               const char* title) {
  engine::GameObject& card = node(scene, panel, std::move(name), kCentre, {0.0f, 0.0f}, size);
  quad(card, kCardBorder);
  // The border colour fills the whole card and this quad lies over it, so only a thin frame of the
  // border shows.
  quad(fill(scene, card, "Inside", vec4(10.0f)), kCardInside, false);
  // The title is 80 narrower than the card: 820 on the rules card of 900, which leaves 40 at each
  // side.
  sheet_text(node(scene, card, "Title", kTopCentre, {0.0f, -75.0f}, {size.x - 80.0f, 80.0f}), title, 56.0f,
             kCardTitle, true);
  // Both the scale and the active flag hide the card, so whoever shows it has to restore both, as
  // address_form does for CashContent1.
  card.transform().set_local_scale(glm::vec3(0.0f));
  card.set_active(false);
  return card;
}

void rules(engine::Scene& scene, engine::GameObject& panel, WheelWindow& w) {
  engine::GameObject& card = popup_card(scene, panel, "PhoneRule", {900.0f, 960.0f}, "RULES");
  // Offsets place a node's centre, so this text runs from 130 to 750 below the card's top. The
  // button below starts at 815 (960 - 90 - 55), so 65 are free between them.
  engine::Text& text = sheet_text(node(scene, card, "Text", kTopCentre, {0.0f, -440.0f}, {780.0f, 620.0f}),
                                  "RULESTEXT", 38.0f, kCardText);
  text.set_alignment(engine::TextAlign::UpperLeft);
  w.CloseRulePopup = &sheet_button(scene, card, "CloseRulePopup", kBottomCentre, {0.0f, 90.0f},
                                   {360.0f, 110.0f}, "GOTIT", 44.0f);
  w.PhoneRule = &card;
}

void phone_won(engine::Scene& scene, engine::GameObject& panel, WheelWindow& w) {
  engine::GameObject& card = popup_card(scene, panel, "PhoneRewardGet", {860.0f, 760.0f}, "WHEELTITLE");
  picture(node(scene, card, "Phone", kTopCentre, {0.0f, -250.0f}, {120.0f, 180.0f}), kPhoneArt, false);
  sheet_text(node(scene, card, "Text", kTopCentre, {0.0f, -440.0f}, {760.0f, 130.0f}), "PHONEWON", 42.0f,
             kInk, true);
  w.PhoneRewardGetButton = &sheet_button(scene, card, "PhoneRewardGetButton", kBottomCentre, {0.0f, 100.0f},
                                         {440.0f, 120.0f}, "GETPHONE", 46.0f);
  w.PhoneRewardGet = &card;
}

// Builds one line of the form, label and field centred on the same y. On the card of 920 the label
// covers x 40 to 260 and the field 330 to 870.
engine::InputField& form_row(engine::Scene& scene, engine::GameObject& card, const char* name,
                             const char* label, const char* hint, float y) {
  sheet_text(node(scene, card, std::string(name) + "Label", kTopLeft, {150.0f, y}, {220.0f, 90.0f}), label,
             38.0f, kCardText, true);
  engine::InputField& field =
      entry(scene, card, name, kTopRight, {-320.0f, y}, {540.0f, 90.0f}, sheet_words(hint), kCardText);
  // The hint's words are already set; the key added here lets the hint follow the language. The
  // child is found by its name, so if it were called anything else the hint would get no key.
  for (engine::Transform* child : field.transform().children())
    if (child->game_object().name() == "Placeholder")
      child->game_object().add_component<PhoneWheel::I18::LocalizationLable>().key = hint;
  return field;
}

void address_form(engine::Scene& scene, engine::GameObject& panel, WheelWindow& w) {
  // The form is a half-transparent layer over the whole panel and holds two cards, one for the
  // entries and one for the confirmation. Hiding the layer hides both.
  engine::GameObject& form = fill(scene, panel, "PhoneRewardCash");
  quad(form, vec4(0.0f, 0.0f, 0.0f, 0.5f));
  form.transform().set_local_scale(glm::vec3(0.0f));
  form.set_active(false);
  engine::GameObject& entries = popup_card(scene, form, "CashContent1", {920.0f, 900.0f}, "FORMTITLE");
  // Undoes the hiding done by popup_card: the form around it is hidden already, so the entry card
  // is the one seen when the form opens.
  entries.transform().set_local_scale(glm::vec3(1.0f));
  entries.set_active(true);
  // Rows are 130 apart and 90 high, which leaves 40 between them.
  w.Name = &form_row(scene, entries, "Name", "NAME", "NAMEHINT", -220.0f);
  w.Number = &form_row(scene, entries, "Number", "PHONE", "PHONEHINT", -350.0f);
  w.Number->set_character_limit(11);
  w.Path = &form_row(scene, entries, "Path", "ADDRESS", "ADDRESSHINT", -480.0f);
  w.Path->set_character_limit(64);
  w.PhoneRewardCashButton = &sheet_button(scene, entries, "PhoneRewardCashButton", kBottomCentre,
                                          {0.0f, 210.0f}, {480.0f, 120.0f}, "SUBMIT", 48.0f);
  w.Back =
      &sheet_button(scene, entries, "Back", kBottomCentre, {0.0f, 75.0f}, {300.0f, 90.0f}, "BACK", 40.0f);
  engine::GameObject& submitted = popup_card(scene, form, "CashContent2", {860.0f, 400.0f}, "SUBMITTED");
  // Only the scale is restored. The card stays inactive, so activating it is enough to show it at
  // full size.
  submitted.transform().set_local_scale(glm::vec3(1.0f));
  w.CashContent1 = &entries;
  w.CashContent2 = &submitted;
  w.PhoneRewardCash = &form;
}

}  // namespace

// The dimmer is made first, so the cards made after it in the same panel lie over it.
void wheel_popups(engine::Scene& scene, engine::GameObject& panel, WheelWindow& w) {
  engine::GameObject& dimmer = fill(scene, panel, "popup");
  quad(dimmer, kDimmer);
  w.closePopup = &dimmer.add_component<engine::Button>();
  dimmer.set_active(false);
  w.popup = &dimmer;
  rules(scene, panel, w);
  phone_won(scene, panel, w);
  address_form(scene, panel, w);
}

}  // namespace wheel_kit
