/*
 * Builds the wheel's object tree and hands its parts to the manager and the window. From
 * build_wheel the order is network components, wheel button, window root, panel and card; then the
 * card's sections are filled from top to bottom and the popups are added. The builders store
 * pointers to what they make in the WheelWindow or PhoneWheelManager passed to them, and captions
 * start empty. Sections of the card are placed by offsets from its top edge, so moving one may
 * mean moving those below it.
 */
#include "game/wheel/wheel_scene.h"

#include <array>
#include <string>
#include <utility>

#include "engine/ui/canvas_group.h"
#include "framework/ad/ad_manager.h"
#include "game/ads/puzzle_ad_manager.h"
#include "game/screens/tips_manager.h"
#include "game/wheel/wheel_scene_kit.h"
#include "phonewheel/net/phone_wheel_base_network_manager.h"
#include "phonewheel/net/phone_wheel_net_work_manager.h"
#include "redpacket/red_envelope_manager.h"

namespace {

using glm::vec2;
using glm::vec4;
using PhoneWheel::WheelWindow;
using namespace widget_kit;
using namespace wheel_kit;

// The wheel button sits in the left column below the sound and music buttons.
constexpr vec2 kWheelBtnPosition{95.0f, -870.0f};
constexpr vec2 kWheelBtnSize{130.0f, 170.0f};
// The window fits the shortest canvas (1080x1440 on 4:3 tablets).
constexpr vec2 kCardSize{1040.0f, 1420.0f};
constexpr vec2 kSlotSize{200.0f, 170.0f};
// Distance between slot centres. It leaves gaps of 15 and 10 between slots, and the three columns
// and rows span 630 by 530 (2 * 215 + 200 and 2 * 180 + 170), which fits the board of 700 by 580.
constexpr vec2 kSlotStep{215.0f, 180.0f};
// Offset of the board's top edge, not of its centre, from the top of the card.
constexpr float kBoardTop = -290.0f;
constexpr vec2 kBoardSize{700.0f, 580.0f};
// The slots in the order the highlight visits them: clockwise from the top left; the no-prize
// slot (the 8th) on the left of the start button.
constexpr std::array<vec2, 8> kRing{vec2{-1, 1}, vec2{0, 1},  vec2{1, 1},   vec2{1, 0},
                                    vec2{1, -1}, vec2{0, -1}, vec2{-1, -1}, vec2{-1, 0}};
// Centre line of the sign-in title and button; the day tiles hang below it.
constexpr float kStripTop = -990.0f;
constexpr vec2 kDaySize{136.0f, 160.0f};
// Leaves 6 between day tiles of 136. Seven steps make 994, which still fits the card of 1040.
constexpr float kDayStep = 142.0f;
// Centre of the first task row. Its top edge is at -1196, just under the day tiles, which end at
// -1195. The second row ends at -1402, 18 above the card's bottom, so there is hardly any room to
// grow here.
constexpr float kTaskTop = -1245.0f;
constexpr float kTaskStep = 108.0f;
constexpr vec2 kTaskSize{980.0f, 98.0f};

void show_tips(const std::string& text) {
  // Without a TipsManager the text is dropped.
  if (TipsManager* tips = TipsManager::Instance.get()) tips->ShowTips(text);
}

// The façade shows its own tip when no video is ready; the paid draw is then not made.
void draw_video(const std::string& position, std::function<void()> onClosed,
                std::function<void()> onNotShown) {
  KavoGames::ad::AdManager* ads = KavoGames::ad::AdManager::Instance();
  // Read before the video is requested, since showing one could change the answer. A missing
  // AdManager counts as not ready.
  const bool ready = ads && ads->isRewardReady();
  PuzzleADManager* facade = PuzzleADManager::Instance();
  if (facade) facade->ShowRewardVideo(position, std::move(onClosed));
  // A missing façade also ends here, so the caller hears that nothing was shown even when no tip
  // could appear.
  if (!facade || !ready) onNotShown();
}

void net_components(engine::Scene& scene) {
  engine::GameObject& net = scene.create("PhoneWheelNet");
  net.add_component<PhoneWheel::Net::PhoneWheelBaseNetworkManager>();
  net.add_component<PhoneWheel::Net::PhoneWheelNetWorkManager>();
}

void wheel_button(engine::Scene& scene, engine::GameObject& layer, PhoneWheel::PhoneWheelManager& m) {
  engine::GameObject& root = node(scene, layer, "WheelBtn", kTopLeft, kWheelBtnPosition, kWheelBtnSize);
  // Fully transparent: it gives the root a graphic of its full 130 by 170 without painting
  // anything.
  quad(root, vec4(0.0f));
  picture(node(scene, root, "Disc", kTopCentre, {0.0f, -65.0f}, {130.0f, 130.0f}), kDiscArt, false);
  engine::GameObject& plate = node(scene, root, "LabelPlate", kBottomCentre, {0.0f, 22.0f}, {130.0f, 44.0f});
  quad(plate, kDeepRed, false);
  sheet_text(fill(scene, plate, "Label"), "WHEELBTN", 30.0f, kCream, true);
  engine::GameObject& badge = node(scene, root, "redtips", kTopRight, {-14.0f, -14.0f}, {44.0f, 44.0f});
  picture(badge, kBadgeArt, false);
  auto& button = root.add_component<engine::Button>();
  button.on_click().add(play_button_clip);
  // The button starts hidden and has to be activated through m.WheelBtn.
  root.set_active(false);
  m.WheelBtn = &button;
  m.redtips = &badge;
}

engine::GameObject& slot(engine::Scene& scene, engine::GameObject& board, int index) {
  // Turns the grid cell into an offset from the board's centre, with y growing upwards: index 0 is
  // {-1, 1} and gives {-215, 180}, the top left.
  const vec2 at = kRing[static_cast<std::size_t>(index)] * kSlotStep;
  engine::GameObject& tile = node(scene, board, "Slot" + std::to_string(index + 1), kCentre, at, kSlotSize);
  picture(tile, kSlotArt, false);
  auto& item = tile.add_component<PhoneWheel::WheelItem>();
  // The plain picture is both the first entry of Items and the one shown at the start: the thanks
  // picture on the no-prize slot, a fragment on the others.
  const char* plain = index == WheelWindow::kNoPrizeSlot ? kThanksArt : kFragmentArt;
  item.Items = {plain, kPhoneArt, kPhoneArt};
  item.Item = &picture(node(scene, tile, "Item", kCentre, {0.0f, 22.0f}, {90.0f, 90.0f}), plain, false);
  item.describe = &caption(node(scene, tile, "describe", kBottomCentre, {0.0f, 30.0f}, {184.0f, 48.0f}), "",
                           30.0f, kInk, true);
  item.Selection = &picture(fill(scene, tile, "Selection"), kHighlightArt, false);
  // Only the image component is switched off, so the highlight's object stays active and enabling
  // the image is enough to light the slot.
  item.Selection->set_enabled(false);
  return tile;
}

void board(engine::Scene& scene, engine::GameObject& card, WheelWindow& w) {
  // Nodes are placed by their centre, so half the height is taken off the top edge: -290 - 290 =
  // -580.
  engine::GameObject& ring =
      node(scene, card, "Board", kTopCentre, {0.0f, kBoardTop - kBoardSize.y * 0.5f}, kBoardSize);
  picture(ring, kRingArt, true);
  // Slots are added in the order of kRing, so nodes[i] is the slot at kRing[i]. Another order
  // would change the highlight's path and the place of the no-prize slot.
  for (int i = 0; i < static_cast<int>(kRing.size()); ++i)
    w.nodes.push_back(slot(scene, ring, i).get_component<PhoneWheel::WheelItem>());
  // Fills the middle cell {0, 0}, the one kRing leaves out; 180 by 170 fits within one step of 215
  // by 180.
  engine::GameObject& start = node(scene, ring, "StartWheel", kCentre, {0.0f, 0.0f}, {180.0f, 170.0f});
  picture(node(scene, start, "Disc", kCentre, {0.0f, 0.0f}, {170.0f, 170.0f}), kStartArt, false);
  sheet_text(fill(scene, start, "Text"), "START", 52.0f, kWhite, true);
  quad(start, vec4(0.0f));
  w.StartWheel = &start.add_component<engine::Button>();
  w.StartWheel->on_click().add(play_button_clip);
}

void header(engine::Scene& scene, engine::GameObject& card, WheelWindow& w) {
  sheet_text(node(scene, card, "Title", kTopCentre, {0.0f, -60.0f}, {640.0f, 80.0f}), "WHEELTITLE", 60.0f,
             kCardTitle, true);
  w.RuleBtn =
      &sheet_button(scene, card, "RuleBtn", kTopLeft, {110.0f, -60.0f}, {170.0f, 80.0f}, "RULES", 36.0f);
  // The sign is the same in every language, so this is a plain button without a sheet key, and the
  // click sound has to be passed here.
  w.blackWheeClose = &button(scene, card, "CloseBtn", kTopRight, {-70.0f, -60.0f}, {90.0f, 90.0f}, "×",
                             {kButtonRed, 60.0f}, play_button_clip);
  picture(node(scene, card, "PhoneIcon", kTopLeft, {80.0f, -190.0f}, {64.0f, 96.0f}), kPhoneArt, false);
  w.PhoneModel = &caption(node(scene, card, "PhoneModel", kTopLeft, {400.0f, -140.0f}, {560.0f, 56.0f}), "",
                          44.0f, kCardTitle, true);
  // Covers x 120 to 680 of the card, between the phone icon, which ends at 112, and the exchange
  // button, which starts at 785.
  engine::GameObject& bar = node(scene, card, "FragmentBar", kTopLeft, {400.0f, -195.0f}, {560.0f, 32.0f});
  quad(bar, kBarBack, false);
  w.Progress = &bar_fill(scene, bar);
  w.rewardNumText = &caption(node(scene, card, "rewardNumText", kTopLeft, {400.0f, -243.0f}, {560.0f, 44.0f}),
                             "", 34.0f, kCardText, true);
  w.ExchangePhoneButton = &sheet_button(scene, card, "ExchangePhoneButton", kTopRight, {-145.0f, -190.0f},
                                        {220.0f, 96.0f}, "EXCHANGE", 40.0f);
}

void counts(engine::Scene& scene, engine::GameObject& card, WheelWindow& w) {
  // 45 below the board's bottom edge: -290 - 580 - 45 = -915. The two captions share this line,
  // each 480 wide and 250 off the middle, so 20 stay free between them.
  const float y = kBoardTop - kBoardSize.y - 45.0f;
  w.drawNumText = &caption(node(scene, card, "drawNumText", kTopCentre, {-250.0f, y}, {480.0f, 56.0f}), "",
                           36.0f, kInk, true);
  w.surplusDrawNumText =
      &caption(node(scene, card, "surplusDrawNumText", kTopCentre, {250.0f, y}, {480.0f, 56.0f}), "", 36.0f,
               kInk, true);
}

void day(engine::Scene& scene, engine::GameObject& strip, WheelWindow& w, int index) {
  // Centres the seven tiles on the strip: index 3 is at 0, index 0 at -426 and index 6 at 426.
  const float x = (static_cast<float>(index) - 3.0f) * kDayStep;
  engine::GameObject& tile =
      node(scene, strip, "Day" + std::to_string(index + 1), kCentre, {x, 0.0f}, kDaySize);
  quad(tile, kTileGold, false);
  auto& item = tile.add_component<PhoneWheel::WheelMissionItem>();
  item.Title = &caption(node(scene, tile, "Title", kTopCentre, {0.0f, -26.0f}, {130.0f, 40.0f}), "", 30.0f,
                        kInk, true);
  item.Describe = &caption(node(scene, tile, "Describe", kBottomCentre, {0.0f, 58.0f}, {128.0f, 100.0f}), "",
                           22.0f, kCardText);
  item.Select = &picture(fill(scene, tile, "Select"), kHighlightArt, false);
  item.Select->set_enabled(false);
  // Days are added from first to last, so the position in MissionItems is the day's index.
  w.MissionItems.push_back(&item);
}

void sign_strip(engine::Scene& scene, engine::GameObject& card, WheelWindow& w) {
  sheet_text(node(scene, card, "SignTitle", kTopLeft, {200.0f, kStripTop}, {340.0f, 56.0f}), "SIGNSTRIP",
             40.0f, kCardTitle, true);
  w.SignBtn = &sheet_button(scene, card, "SignBtn", kTopRight, {-150.0f, kStripTop}, {240.0f, 76.0f},
                            "SIGNIN", 36.0f);
  // The strip's top edge is 45 below the title line, which puts its centre at -990 - 45 - 80 =
  // -1115.
  engine::GameObject& strip =
      node(scene, card, "SignStrip", kTopCentre, {0.0f, kStripTop - 45.0f - kDaySize.y * 0.5f},
           {kDayStep * 7.0f, kDaySize.y});
  for (int i = 0; i < 7; ++i) day(scene, strip, w, i);
}

void task_row(engine::Scene& scene, engine::GameObject& card, WheelWindow& w, int index) {
  // Anchor at the middle of the row's left edge, so the x offsets below are distances from that
  // edge and y 0 is the row's centre line.
  const vec2 left{0.0f, 0.5f};
  engine::GameObject& row = node(scene, card, "Task" + std::to_string(index + 1), kTopCentre,
                                 {0.0f, kTaskTop - kTaskStep * static_cast<float>(index)}, kTaskSize);
  quad(row, kTileGold, false);
  auto& item = row.add_component<WheelTaskItem>();
  // Each row carries both pictures and starts with the video one, whatever its index.
  item.Titles = {kTaskVideoArt, kTaskRedPacketArt};
  item.Title = &picture(node(scene, row, "Title", left, {55.0f, 0.0f}, {66.0f, 80.0f}), kTaskVideoArt, false);
  // A cream plate made before the description, which has the same centre and is 20 narrower, so
  // the words lie on it.
  item.TitleImage =
      &quad(node(scene, row, "TitleImage", left, {280.0f, 0.0f}, {350.0f, 72.0f}), kCream, false);
  item.Describe =
      &caption(node(scene, row, "Describe", left, {280.0f, 0.0f}, {330.0f, 64.0f}), "", 32.0f, kInk);
  engine::GameObject& bar = node(scene, row, "Bar", left, {555.0f, 0.0f}, {170.0f, 26.0f});
  quad(bar, kBarBack, false);
  item.Progress = &bar_fill(scene, bar);
  item.ProgressText = &caption(node(scene, row, "ProgressText", left, {700.0f, 0.0f}, {110.0f, 56.0f}), "",
                               32.0f, kInk, true);
  // Anchored at the top right, so -49, half the row's height of 98, centres the button vertically.
  item.Receive =
      &sheet_button(scene, row, "Receive", kTopRight, {-95.0f, -49.0f}, {170.0f, 78.0f}, "CLAIM", 34.0f);
  w.WheelTaskItems.push_back(&item);
}

engine::GameObject& window_panel(engine::Scene& scene, engine::GameObject& root, WheelWindow& w) {
  engine::GameObject& panel = fill(scene, root, "WheelWindowObj");
  quad(panel, kDimmer);
  // The panel is hidden by alpha 0 and scale 0 while its object stays active, so opening it has to
  // raise both.
  panel.add_component<engine::CanvasGroup>().set_alpha(0.0f);
  panel.transform().set_local_scale(glm::vec3(0.0f));
  w.WheelWindowObj = &panel;
  return panel;
}

}  // namespace

void build_wheel(engine::Scene& scene, engine::GameObject& layer, PhoneWheel::PhoneWheelManager& manager) {
  net_components(scene);
  wheel_button(scene, layer, manager);
  // Made after the wheel button in the same layer, so the open window lies over it.
  engine::GameObject& root = fill(scene, layer, "WheelWindow");
  auto& window = root.add_component<WheelWindow>();
  engine::GameObject& panel = window_panel(scene, root, window);
  engine::GameObject& card = node(scene, panel, "Card", kCentre, {0.0f, 0.0f}, kCardSize);
  quad(card, kCardBorder);
  quad(fill(scene, card, "Inside", vec4(10.0f)), kCardInside, false);
  header(scene, card, window);
  board(scene, card, window);
  counts(scene, card, window);
  sign_strip(scene, card, window);
  for (int i = 0; i < 2; ++i) task_row(scene, card, window, i);
  // The popups go into the panel and not the card, and after it, so they lie over the card and
  // take on the panel's scale and alpha.
  wheel_popups(scene, panel, window);
  // The get-cash button is read once, here, so the red-packet corner has to be set up before the
  // wheel for the window to have a button to hide.
  if (const kavo::RedEnvelopeManager* red = kavo::RedEnvelopeManager::Instance.get())
    window.getCashBtn = red->getCash;
  manager.PhoneWheelWindow = &window;
  manager.playDrawVideo = draw_video;
  PhoneWheel::Net::PhoneWheelNetWorkManager::showTips = show_tips;
}
