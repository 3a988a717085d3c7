/*
 * Builds the red envelope part of the interface in code: the corner buttons in the top band and
 * the windows on the canvas. build_red_envelope creates the manager first, and each builder then
 * makes its objects and stores pointers to them in the manager's fields, which is how the manager
 * reaches them later. Clicks go the other way, through manager_call, which looks the manager up by
 * its Instance. Two hooks set at the end give the UI manager the corner position and the red
 * packet session a way to show tips.
 */
#include "game/redpacket/red_envelope_scene.h"

#include <string>
#include <utility>

#include "engine/ui/rect_layout.h"
#include "game/redpacket/red_envelope_texts.h"
#include "game/redpacket/red_packet_fix.h"
#include "game/screens/game_texts.h"
#include "game/screens/text_backing.h"
#include "game/screens/tips_manager.h"
#include "game/screens/ui_manager.h"
#include "game/screens/widget_kit.h"
#include "redpacket/message/red_packet_session.h"
#include "redpacket/red_envelope_manager.h"

namespace {

using glm::vec2;
using glm::vec4;
using kavo::RedEnvelopeManager;
using namespace widget_kit;

// Light texts stand on the deep red, dark texts on the cream: both pairs keep a contrast above 4.5:1.
constexpr vec4 kLightGold{1.0f, 0.88f, 0.54f, 1.0f};  // #FFE08A on the deep red
constexpr vec4 kSealBrown{0.2f, 0.08f, 0.0f, 1.0f};   // on the gold seal and button, dimmed too
// Fully transparent, for an object that needs a graphic but should show nothing.
constexpr vec4 kClear{0.0f, 0.0f, 0.0f, 0.0f};

// Shared by the corner button, the GetAD icon and the WaitOpen window, so a new picture here
// changes all three.
constexpr const char* kEnvelopeArt = "UI/RedPacket/envelope";
constexpr const char* kSealArt = "UI/RedPacket/seal";
constexpr const char* kHaveOneArt = "UI/RedPacket/have_one";
constexpr const char* kBurstArt = "UI/RedPacket/burst";
constexpr const char* kCoinArt = "UI/RedPacket/coin";
constexpr const char* kButtonArt = "UI/RedPacket/button";

// Where the get-cash button sits in the top band before any correction for wide screens.
constexpr vec2 kGetCashPosition{-137.0f, -75.0f};  // RedPacketFix's posX, posY
// GetAD uses the same size, which keeps the two corner buttons alike.
constexpr vec2 kGetCashSize{140.0f, 180.0f};

/// A button action that reaches the manager through its Instance: none before it exists or once gone.
std::function<void()> manager_call(void (RedEnvelopeManager::*action)()) {
  // Only the member pointer is captured, and the manager is looked up at each click, so a button
  // that outlives its manager holds no dangling reference. The click sound plays even when there
  // is no manager to call.
  return [action] {
    play_button_clip();
    if (RedEnvelopeManager* manager = RedEnvelopeManager::Instance.get()) (manager->*action)();
  };
}

/// A text whose colour the manager's markup decides, with a plate that keeps it readable.
engine::Text& backed_text(engine::Scene& scene, engine::GameObject& parent, std::string name, vec2 offset,
                          vec2 size, float font_size) {
  // The plate has the text's offset and size and is created before it, so it precedes the text
  // among the parent's children. The name is copied here and moved only for the text's node;
  // swapping the two would build the plate's name from a moved-from string.
  engine::GameObject& plate = node(scene, parent, name + "Backing", kCentre, offset, size);
  quad(plate, kDeepRed, false);
  engine::Text& text =
      caption(node(scene, parent, std::move(name), kCentre, offset, size), "", font_size, kCream);
  // Links the plate to its text; the pointer can be set only now that the text exists.
  plate.add_component<TextBacking>().text = &text;
  return text;
}

/// A round close button ("×") below a window's card.
engine::GameObject& close_button(engine::Scene& scene, engine::GameObject& window, std::string name,
                                 std::function<void()> action) {
  engine::Button& close = button(scene, window, std::move(name), kBottomCentre, {0.0f, -95.0f},
                                 {110.0f, 110.0f}, "×", {kButtonRed, 70.0f}, std::move(action));
  // Hands back the object and not the Button, because the manager's close fields hold game
  // objects.
  return close.game_object();
}

// What every builder needs, passed by value at the cost of two references. It serves during
// building only: click actions must not capture it, as they can outlive the manager it refers to.
struct Refs {
  RedEnvelopeManager& m;
  const RedEnvelopeTexts& words;
};

// ---- Corner ----

void get_ad_button(engine::Scene& scene, engine::GameObject& getCash, Refs r) {
  // A child of GetCash, like the amount plate and the record button, so whatever moves GetCash
  // carries them all along.
  engine::GameObject& getAD = node(scene, getCash, "GetAD", kBottomCentre, {0.0f, -290.0f}, kGetCashSize);
  // The visible envelope is on the Icon child, so this clear quad gives the object with the Button
  // a graphic of its own.
  quad(getAD, kClear);
  engine::GameObject& icon = fill(scene, getAD, "Icon");
  picture(icon, kEnvelopeArt, false);
  engine::GameObject& label = node(scene, getAD, "Label", kTopCentre, {0.0f, -40.0f}, {136.0f, 46.0f});
  caption(label, r.words.getAD, 28.0f, kWhite, true);
  getAD.add_component<engine::Button>().on_click().add(manager_call(&RedEnvelopeManager::GetADHandler));
  r.m.getAD = &getAD;
}

void corner(engine::Scene& scene, engine::GameObject& topBand, Refs r) {
  engine::GameObject& root = fill(scene, topBand, "RedEnvelope");
  engine::GameObject& getCash = node(scene, root, "GetCash", kTopRight, kGetCashPosition, kGetCashSize);
  picture(getCash, kEnvelopeArt, true);
  // This label comes from the game's general texts, while the other labels in the corner come from
  // the red envelope texts.
  caption(node(scene, getCash, "Text", kTopCentre, {0.0f, -40.0f}, {136.0f, 46.0f}), gameTexts().cashOut,
          28.0f, kWhite, true);
  getCash.add_component<engine::Button>().on_click().add(manager_call(&RedEnvelopeManager::GetCashHandler));
  engine::GameObject& plate =
      node(scene, getCash, "CashNumPlate", kBottomCentre, {0.0f, -34.0f}, {176.0f, 56.0f});
  quad(plate, kDeepRed, false);
  // Starts empty, as do the other texts whose content changes at run time; the pointer stored in
  // the manager is the way to fill them.
  r.m.cashNum = &caption(fill(scene, plate, "CashNum"), "", 34.0f, kLightGold, true);
  engine::Button& record =
      button(scene, getCash, "CashRecordBtn", kBottomCentre, {0.0f, -110.0f}, {190.0f, 76.0f},
             r.words.cashRecordBtn, {kButtonRed, 32.0f}, manager_call(&RedEnvelopeManager::OpenCashRecord));
  r.m.cashRecordBtn = &record.game_object();
  get_ad_button(scene, getCash, r);
  // The fix gets its target right after it is added. It corrects the GetCash object itself, not
  // the root, which fills the whole top band.
  auto& fix = getCash.add_component<RedPacketFix>();
  fix.getCash = &getCash;
  r.m.RedEnvelope = &root;
  r.m.getCash = &getCash;
}

// ---- Windows ----

void wait_open(engine::Scene& scene, engine::GameObject& canvas, Refs r) {
  engine::GameObject& window = node(scene, canvas, "WaitOpen", kCentre, {0.0f, 60.0f}, {780.0f, 1040.0f});
  picture(window, kEnvelopeArt, true);
  engine::GameObject& plate = node(scene, window, "DescPlate", kTopCentre, {0.0f, -300.0f}, {660.0f, 420.0f});
  quad(plate, kDeepRed, false);
  // The margin of 20 on each side leaves 620 by 380 of the 660 by 420 plate for the text.
  r.m.waitOpenDesc = &caption(fill(scene, plate, "Desc", vec4(20.0f)), "", 50.0f, kCream);
  engine::GameObject& open = node(scene, window, "OpenBtn", kCentre, {0.0f, -170.0f}, {250.0f, 250.0f});
  picture(open, kSealArt, true);
  caption(fill(scene, open, "Text"), r.words.open, 100.0f, kSealBrown, true);
  // No click action is added here, unlike on the other buttons: the manager receives the Button
  // itself, so the action for opening has to be attached through this pointer.
  r.m.waitOpenClickButton = &open.add_component<engine::Button>();
  r.m.waitOpenClose =
      &close_button(scene, window, "WaitOpenClose", manager_call(&RedEnvelopeManager::CloseRedEnvelope));
  r.m.waitOpen = &window;
}

void have_open(engine::Scene& scene, engine::GameObject& canvas, Refs r) {
  engine::GameObject& window = node(scene, canvas, "HaveOpen", kCentre, {0.0f, 40.0f}, {860.0f, 1000.0f});
  quad(window, kGold);
  // Inset by 12 on each side, so the gold quad behind it shows as a rim: 836 by 976 of red inside
  // 860 by 1000.
  quad(fill(scene, window, "Inside", vec4(12.0f)), kDeepRed, false);
  r.m.haveOpenTitle = &caption(node(scene, window, "Title", kCentre, {0.0f, 435.0f}, {760.0f, 90.0f}),
                               r.words.haveOpenTitle, 64.0f, kLightGold, true);
  r.m.currRedNum = &caption(node(scene, window, "CurrRedNum", kCentre, {0.0f, 170.0f}, {760.0f, 150.0f}), "",
                            110.0f, kLightGold, true);
  // Uses a backed text because its colours can change with the markup; the plain captions around
  // it have a fixed light colour on the deep red.
  r.m.allRedNum = &backed_text(scene, window, "AllRedNum", {0.0f, 14.0f}, {700.0f, 150.0f}, 60.0f);
  r.m.haveOpenGetCashTitle =
      &caption(node(scene, window, "GetCashTitle", kCentre, {0.0f, -95.0f}, {760.0f, 60.0f}),
               r.words.haveOpenGetCashTitle, 40.0f, kCream);
  r.m.haveOpenCashTips = &caption(node(scene, window, "CashTips", kCentre, {0.0f, -190.0f}, {760.0f, 110.0f}),
                                  "", 40.0f, kCream);
  engine::GameObject& withdraw =
      node(scene, window, "GetCashBtn", kCentre, {0.0f, -350.0f}, {520.0f, 130.0f});
  // The button's picture is stored as well as its window, so the manager can change its look, for
  // instance dim it, without searching for it.
  r.m.haveOpenGetCashImg = &picture(withdraw, kButtonArt, true);
  caption(fill(scene, withdraw, "Text"), r.words.withdraw, 56.0f, kSealBrown, true);
  withdraw.add_component<engine::Button>().on_click().add(manager_call(&RedEnvelopeManager::OpenCashTips));
  r.m.haveOpenCloseBtn =
      &close_button(scene, window, "HaveOpenClose", manager_call(&RedEnvelopeManager::CloseRedEnvelope));
  r.m.haveOpen = &window;
}

/// A cream card with a title at its top, as the game's panels have.
engine::GameObject& card(engine::Scene& scene, engine::GameObject& parent, std::string name, vec2 size,
                         const std::string& title) {
  // The border is simply the larger quad showing around the inner one: a card of 880 by 720 has an
  // inside of 860 by 700. The title is 80 narrower than the card, so a long title needs a wider
  // card.
  engine::GameObject& object = node(scene, parent, std::move(name), kCentre, {0.0f, 0.0f}, size);
  quad(object, kCardBorder);
  quad(fill(scene, object, "Inside", vec4(10.0f)), kCardInside, false);
  caption(node(scene, object, "Title", kTopCentre, {0.0f, -80.0f}, {size.x - 80.0f, 90.0f}), title, 60.0f,
          kCardTitle, true);
  return object;
}

engine::Text& card_line(engine::Scene& scene, engine::GameObject& window, std::string name, float y) {
  return caption(node(scene, window, std::move(name), kTopCentre, {0.0f, y}, {760.0f, 70.0f}), "", 40.0f,
                 kCardText);
}

// This card opens from a button on the HaveOpen window and so has to cover it. It therefore brings
// a full-size dimmer of its own instead of relying on the shared mask, which is created before
// HaveOpen.
void cash_tips(engine::Scene& scene, engine::GameObject& canvas, Refs r) {
  engine::GameObject& root = fill(scene, canvas, "CashTips");
  quad(root, kDimmer);
  engine::GameObject& window = card(scene, root, "CashTipsAnim", {780.0f, 520.0f}, r.words.notEnoughTitle);
  r.m.cashNoEnoughTips = &card_line(scene, window, "Tips", -220.0f);
  button(scene, window, "OkBtn", kBottomCentre, {0.0f, 100.0f}, {420.0f, 120.0f}, r.words.gotIt,
         {kButtonRed, 48.0f}, manager_call(&RedEnvelopeManager::CloseCashTips));
  // The root is stored and not the card, so that showing or hiding it takes the dimmer along.
  r.m.cashTips = &root;
}

// Label and field are anchored to opposite edges of the card, so a change of card width alters the
// gap between them. Both object names are built from the visible label, so they change with the
// texts and are no stable key for a lookup.
engine::InputField& input_row(engine::Scene& scene, engine::GameObject& window, const std::string& label,
                              const std::string& hint, float y) {
  caption(node(scene, window, label + "Label", kTopLeft, {170.0f, y}, {260.0f, 90.0f}), label, 40.0f,
          kCardText, true);
  return entry(scene, window, label + "Input", kTopRight, {-300.0f, y}, {500.0f, 90.0f}, hint, kCardText);
}

void fill_info(engine::Scene& scene, engine::GameObject& canvas, Refs r) {
  engine::GameObject& window = card(scene, canvas, "FillInfo", {920.0f, 1040.0f}, r.words.fillInfoTitle);
  r.m.fillInfoCashTips = &card_line(scene, window, "CashTips", -180.0f);
  // The three rows are 130 apart and 90 high, leaving 40 between them; another row needs the same
  // step and a taller card.
  r.m.nameInput = &input_row(scene, window, r.words.name, r.words.namePlaceholder, -300.0f);
  r.m.acountInput = &input_row(scene, window, r.words.account, r.words.accountPlaceholder, -430.0f);
  r.m.phoneInput = &input_row(scene, window, r.words.phone, r.words.phonePlaceholder, -560.0f);
  // Only the phone field is limited here, to 11 characters; name and account take whatever the
  // input field allows by default.
  r.m.phoneInput->set_character_limit(11);
  button(scene, window, "SubmitBtn", kBottomCentre, {0.0f, 200.0f}, {520.0f, 130.0f}, r.words.submit,
         {kButtonRed, 52.0f}, manager_call(&RedEnvelopeManager::OnSubInfoHandle));
  // CloseInfo also closes from the SubInfo and CashRecord windows, so it cannot assume which of
  // the three is open.
  button(scene, window, "CloseBtn", kBottomCentre, {0.0f, 70.0f}, {300.0f, 90.0f}, r.words.close,
         {kButtonRed, 40.0f}, manager_call(&RedEnvelopeManager::CloseInfo));
  r.m.fillInfo = &window;
}

// Account and id are kept in the manager because they change with each request; the note between
// them and the button is fixed text, so no pointer to it is stored.
void sub_info(engine::Scene& scene, engine::GameObject& canvas, Refs r) {
  engine::GameObject& window = card(scene, canvas, "SubInfo", {880.0f, 720.0f}, r.words.subInfoTitle);
  r.m.acountText = &card_line(scene, window, "Account", -200.0f);
  r.m.idText = &card_line(scene, window, "Id", -290.0f);
  caption(node(scene, window, "Note", kTopCentre, {0.0f, -400.0f}, {760.0f, 110.0f}), r.words.subInfoNote,
          36.0f, kCardText);
  button(scene, window, "OkBtn", kBottomCentre, {0.0f, 100.0f}, {420.0f, 120.0f}, r.words.gotIt,
         {kButtonRed, 48.0f}, manager_call(&RedEnvelopeManager::CloseInfo));
  r.m.SubInfo = &window;
}

// Four lines at steps of 90, from -190 down to -460, each filled through its own pointer.
void cash_record(engine::Scene& scene, engine::GameObject& canvas, Refs r) {
  engine::GameObject& window = card(scene, canvas, "CashRecord", {880.0f, 780.0f}, r.words.recordTitle);
  r.m.recordID = &card_line(scene, window, "RecordID", -190.0f);
  r.m.recordDate = &card_line(scene, window, "RecordDate", -280.0f);
  r.m.recordCashNum = &card_line(scene, window, "RecordCashNum", -370.0f);
  r.m.recordInfoCashLimitTips = &card_line(scene, window, "RecordCashLimit", -460.0f);
  button(scene, window, "CloseBtn", kBottomCentre, {0.0f, 100.0f}, {420.0f, 120.0f}, r.words.close,
         {kButtonRed, 48.0f}, manager_call(&RedEnvelopeManager::CloseInfo));
  r.m.cashRecord = &window;
}

// A picture only, without a Button; the manager gets the whole object.
void have_one(engine::Scene& scene, engine::GameObject& canvas, Refs r) {
  engine::GameObject& hint = node(scene, canvas, "HaveOne", kCentre, {0.0f, 452.0f}, {240.0f, 300.0f});
  picture(hint, kHaveOneArt, false);
  r.m.haveOne = &hint;
}

void get_packet_effect(engine::Scene& scene, engine::GameObject& canvas, Refs r) {
  engine::GameObject& effect =
      node(scene, canvas, "GetPacketEffect", kCentre, {0.0f, 100.0f}, {760.0f, 760.0f});
  // The burst is created before the coin so that it comes first among the effect's children, and
  // its picture is stored separately so it can be changed without touching the coin.
  r.m.getPacketEffectImgBg = &picture(fill(scene, effect, "Bg"), kBurstArt, false);
  picture(node(scene, effect, "Coin", kCentre, {0.0f, 0.0f}, {300.0f, 300.0f}), kCoinArt, false);
  r.m.getPacketEffectObj = &effect;
  // The amount flies on to the corner once the burst hides: it is not part of the burst.
  r.m.getPacketEffectText =
      &backed_text(scene, canvas, "GetPacketEffectText", {0.0f, -260.0f}, {460.0f, 130.0f}, 90.0f);
  // backed_text starts every text in cream, so the gold and the bold face have to be set
  // afterwards.
  r.m.getPacketEffectText->set_color(kLightGold);
  r.m.getPacketEffectText->set_bold(true);
}

// Creation order is child order on the canvas: the mask comes first and the windows follow, so a
// canvas that draws its children in turn puts the dimmer behind them. No builder sets its window's
// active state.
void windows(engine::Scene& scene, engine::GameObject& canvas, Refs r) {
  engine::GameObject& mask = fill(scene, canvas, "RedPacketMask");
  quad(mask, kDimmer);
  r.m.mask = &mask;
  wait_open(scene, canvas, r);
  have_open(scene, canvas, r);
  cash_tips(scene, canvas, r);
  fill_info(scene, canvas, r);
  sub_info(scene, canvas, r);
  cash_record(scene, canvas, r);
  have_one(scene, canvas, r);
  get_packet_effect(scene, canvas, r);
}

// A plain function with no captured state, so the session can keep it for as long as it likes.
// Without a TipsManager the text is dropped.
void show_tips(const std::string& text) {
  if (TipsManager* tips = TipsManager::Instance.get()) tips->ShowTips(text);
}

}  // namespace

void build_red_envelope(engine::Scene& scene, engine::GameObject& canvas, engine::GameObject& topBand,
                        UIManager& ui) {
  // Its own object: a newer manager destroys the object of the one before it.
  auto& manager = scene.create("RedEnvelopeManager").add_component<RedEnvelopeManager>();
  // Needs the finished manager, since the builders write straight into its fields through this
  // reference.
  const Refs refs{manager, redEnvelopeTexts()};
  corner(scene, topBand, refs);
  windows(scene, canvas, refs);
  // The fix is looked up on each call, so the hook stays valid when the corner is rebuilt or gone.
  // Without a fix it returns (-137, -75), the very position GetCash was built at.
  ui.calcRedPacketFix = [] {
    RedPacketFix* fix = RedPacketFix::Instance.get();
    return fix ? fix->calcRedPacketFix() : kGetCashPosition;
  };
  // The session is reached through its own Instance and not created here, so a second build simply
  // replaces the hook with the same function.
  kavo::RedPacketSession::Instance().showTips = show_tips;
}
