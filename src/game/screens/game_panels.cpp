#include "game/screens/game_panels.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "engine/log/log.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/text.h"
#include "game/effects/audio_manager.h"
#include "game/play/play_controller.h"
#include "game/screens/bubble_manager.h"
#include "game/screens/game_texts.h"
#include "game/screens/panel_animation.h"
#include "game/screens/pao_ma_deng_manager.h"
#include "game/screens/tips_manager.h"
#include "game/screens/ui_manager.h"
#include "game/screens/widget_kit.h"

namespace {

using glm::vec2;
using glm::vec4;
using namespace widget_kit;

constexpr vec4 kLink{0.16f, 0.49f, 0.6f, 1.0f};  // #297C98, the link colour of the privacy text
constexpr float kCardBorderWidth = 10.0f;
constexpr float kSwitchedOffAlpha = 0.35f;
constexpr const char* kHandArt = "UI/Game/hand";
constexpr const char* kVideoArt = "UI/Game/video";
constexpr const char* kStarArt = "UI/Game/star";
constexpr const char* kBombArt = "UI/Game/bomb";
constexpr const char* kTestCardArt = "UI/Game/test_card";
constexpr const char* kGlowArt = "UI/RedPacket/burst";
// The top band's line below the canvas top, and the stop button's place on it (the mirror of the
// red-packet corner's get-cash button).
constexpr float kTopBandLine = -320.0f;
constexpr vec2 kStopPosition{137.0f, -75.0f};

// A button of the panels asks the play controller; before it exists or once it is gone, nothing happens.
std::function<void()> play_call(void (PlayController::*operation)()) {
  return [operation] {
    if (PlayController* controller = PlayController::Instance.get())
      (controller->*operation)();
    else
      engine::Log::error("GamePanels: a button was pressed with no play controller");
  };
}

/// A full-screen panel that dims the game and takes the pointer, hidden, with a card at its centre.
struct Panel {
  engine::GameObject* root = nullptr;
  engine::GameObject* card = nullptr;
  float below_title = 0.0f;  // layout units from the card's top to the title's bottom
};

constexpr float kTitleTop = 45.0f;
constexpr float kTitleSize = 72.0f;
constexpr float kTitleMargin = 40.0f;

Panel panel(engine::Scene& scene, engine::GameObject& canvas, std::string name, vec2 card_size,
            const std::string& title) {
  engine::GameObject& root = fill(scene, canvas, name);
  quad(root, kDimmer);
  engine::GameObject& card = node(scene, root, name + "Anim", kCentre, {0.0f, 0.0f}, card_size);
  quad(card, kCardBorder);
  quad(fill(scene, card, "Inside", vec4(kCardBorderWidth)), kCardInside, false);
  // The title box is as high as its text, which takes two lines in some languages.
  engine::GameObject& heading = node(scene, card, "Title", kTopCentre, {0.0f, 0.0f},
                                     {card_size.x - 2.0f * kTitleMargin, 0.0f});
  const float below_title = fit_below(caption(heading, title, kTitleSize, kCardTitle, true), kTitleTop);
  root.set_active(false);
  return {&root, &card, below_title};
}

// The coloured face of a button made by widget_kit::button.
engine::GameObject& face_of(engine::Button& widget) {
  for (engine::Transform* child : widget.transform().children())
    if (child->game_object().name() == "Face") return child->game_object();
  return widget.game_object();
}

// The lost game's score and the best score, side by side below the buttons.
void lose_scores(engine::Scene& scene, engine::GameObject& card, UIManager& ui) {
  ui.loseScore = &caption(node(scene, card, "LoseScore", kCentre, {-190.0f, -365.0f}, {360.0f, 50.0f}), "", 36.0f,
                          kCardTitle, true);
  ui.loseBest = &caption(node(scene, card, "LoseBest", kCentre, {190.0f, -365.0f}, {360.0f, 50.0f}), "", 36.0f,
                         kCardTitle, true);
}

Panel lose_panel(engine::Scene& scene, engine::GameObject& canvas, const GameTexts& texts, UIManager& ui) {
  Panel lose = panel(scene, canvas, "LosePanel", {860.0f, 840.0f}, texts.loseTitle);
  engine::GameObject& message = node(scene, *lose.card, "Message", kCentre, {0.0f, 110.0f}, {720.0f, 150.0f});
  caption(message, texts.loseMessage, 40.0f, kCardText);
  lose_scores(scene, *lose.card, ui);
  engine::Button& revive = button(scene, *lose.card, "ResurgenceBtn", kCentre, {0.0f, -70.0f}, {560.0f, 130.0f},
                                  texts.resurgence, {kGreen, 52.0f}, play_call(&PlayController::resurgence));
  // Reviving plays a rewarded video: the mark says so before the tap.
  picture(node(scene, face_of(revive), "VideoMark", kCentre, {-175.0f, 0.0f}, {96.0f, 64.0f}), kVideoArt, false);
  button(scene, *lose.card, "RestartBtn", kCentre, {0.0f, -240.0f}, {560.0f, 130.0f}, texts.restart,
         {kOrange, 52.0f}, play_call(&PlayController::restartGame));
  return lose;
}

Panel stop_panel(engine::Scene& scene, engine::GameObject& canvas, const GameTexts& texts, UIManager& ui) {
  Panel stop = panel(scene, canvas, "StopPanel", {860.0f, 800.0f}, texts.stopTitle);
  button(scene, *stop.card, "ContinueBtn", kCentre, {0.0f, 90.0f}, {560.0f, 130.0f}, texts.continueGame,
         {kGreen, 52.0f}, play_call(&PlayController::continueGameInStop));
  button(scene, *stop.card, "RestartBtn", kCentre, {0.0f, -80.0f}, {560.0f, 130.0f}, texts.restart,
         {kOrange, 52.0f}, play_call(&PlayController::restartGame));
  engine::GameObject& version = node(scene, *stop.card, "VersionInfo", kBottomCentre, {0.0f, 80.0f}, {780.0f, 60.0f});
  ui.stopVersionInfo = &caption(version, versionLine(texts, "", ""), 30.0f, kCardText);
  return stop;
}

// The card pops in with a little overshoot and the level badge follows; hiding shrinks the card
// and fades the dimmer within the half second the panel stays up.
PanelClip level_show_clip() {
  return {{{"", PanelProperty::Alpha, 0.0f, 1.0f, 0.0f, 0.25f, engine::Ease::OutQuad},
           {"LevelPanelAnim", PanelProperty::Scale, 0.0f, 1.0f, 0.0f, 0.45f, engine::Ease::OutBack},
           {"LevelPanelAnim/Badge", PanelProperty::Scale, 0.0f, 1.0f, 0.3f, 0.4f, engine::Ease::OutBack},
           {"LevelPanelAnim/Badge/Glow", PanelProperty::Scale, 0.0f, 1.0f, 0.35f, 0.5f, engine::Ease::OutBack},
           {"LevelPanelAnim/Badge/Stars", PanelProperty::Alpha, 0.0f, 1.0f, 0.55f, 0.3f, engine::Ease::OutQuad},
           {"LevelPanelAnim/Badge/Stars", PanelProperty::Scale, 0.3f, 1.0f, 0.55f, 0.45f, engine::Ease::OutBack}}};
}
PanelClip level_hide_clip() {
  return {{{"LevelPanelAnim", PanelProperty::Scale, 1.0f, 0.0f, 0.0f, 0.35f, engine::Ease::InBack},
           {"", PanelProperty::Alpha, 1.0f, 0.0f, 0.15f, 0.35f, engine::Ease::InQuad}}};
}

constexpr vec2 kLevelCardSize{860.0f, 1150.0f};
// The native ad's frame on the level card: its size and its centre's height above the card's bottom.
constexpr vec2 kNativeFrameSize{760.0f, 330.0f};
constexpr float kNativeFrameHeight = 400.0f;
constexpr float kNativeFrameBorder = 8.0f;

// The host draws the ad over this area at once, while the card still pops in from scale 0: so the
// area lies on the panel, not on the card, where the frame's inside rests when the card is at scale 1.
engine::GameObject& native_area(engine::Scene& scene, engine::GameObject& panel_root) {
  const vec2 centre{0.0f, kNativeFrameHeight - kLevelCardSize.y * 0.5f};
  return node(scene, panel_root, "NativeImage", kCentre, centre, kNativeFrameSize - 2.0f * kNativeFrameBorder);
}

// The celebration round the level badge: a gold glow behind it and stars about it that pop in after it.
void badge_celebration(engine::Scene& scene, engine::GameObject& badge) {
  picture(node(scene, badge, "Glow", kCentre, {0.0f, 0.0f}, {460.0f, 460.0f}), kGlowArt, false);
  engine::GameObject& stars = node(scene, badge, "Stars", kCentre, {0.0f, 0.0f}, {600.0f, 300.0f});
  constexpr vec4 kStars[] = {{-230.0f, 60.0f, 80.0f, 0.0f},  {-250.0f, -70.0f, 56.0f, 0.0f},
                             {-170.0f, -130.0f, 44.0f, 0.0f}, {230.0f, 60.0f, 80.0f, 0.0f},
                             {250.0f, -70.0f, 56.0f, 0.0f},   {170.0f, -130.0f, 44.0f, 0.0f}};
  for (const vec4& star : kStars)
    picture(node(scene, stars, "Star", kCentre, {star.x, star.y}, {star.z, star.z}), kStarArt, false);
}

// Stands in for the native ad where the ad network draws none (debug builds): a labelled test card.
engine::GameObject& test_card(engine::Scene& scene, engine::GameObject& frame, const GameTexts& texts) {
  engine::GameObject& card = fill(scene, frame, "TestCard", vec4(kNativeFrameBorder));
  picture(card, kTestCardArt, false);
  outlined(caption(node(scene, card, "Label", kCentre, {0.0f, 25.0f}, {420.0f, 90.0f}), texts.testAd, 52.0f,
                   kWhite, true));
  card.set_active(false);
  return card;
}

Panel level_panel(engine::Scene& scene, engine::GameObject& canvas, const GameTexts& texts, UIManager& ui,
                  GamePanels& panels) {
  Panel level = panel(scene, canvas, "LevelPanel", kLevelCardSize, texts.levelTitle);
  engine::GameObject& badge = node(scene, *level.card, "Badge", kTopCentre, {0.0f, -310.0f}, {240.0f, 240.0f});
  badge_celebration(scene, badge);
  quad(fill(scene, badge, "Border"), kCardBorder, false);
  quad(fill(scene, badge, "Inside", vec4(12.0f)), kGold, false);
  panels.levelData = &caption(fill(scene, badge, "LevelData"), "1", 120.0f, kCardTitle, true);
  caption(node(scene, *level.card, "ScoreCaption", kTopCentre, {-120.0f, -500.0f}, {240.0f, 80.0f}), texts.score,
          44.0f, kCardText);
  panels.levelScore =
      &caption(node(scene, *level.card, "LevelScore", kTopCentre, {120.0f, -500.0f}, {240.0f, 80.0f}), "0", 56.0f,
               kCardTitle, true);
  engine::GameObject& frame =
      node(scene, *level.card, "NativeAd", kBottomCentre, {0.0f, kNativeFrameHeight}, kNativeFrameSize);
  quad(frame, {0.82f, 0.78f, 0.72f, 1.0f}, false);
  quad(fill(scene, frame, "Inside", vec4(kNativeFrameBorder)), {0.97f, 0.95f, 0.91f, 1.0f}, false);
  panels.testAdCard = &test_card(scene, frame, texts);
  frame.set_active(false);
  panels.nativeAd = &frame;
  panels.nativeImage = &native_area(scene, *level.root);
  ui.levelContinueBtn = &button(scene, *level.card, "ContinueBtn", kBottomCentre, {0.0f, 125.0f}, {560.0f, 130.0f},
                                texts.continueGame, {kGreen, 52.0f}, play_call(&PlayController::continueGame));
  auto& animation = level.root->add_component<PanelAnimation>();
  animation.add_clip("LevelAnimation1", level_show_clip());
  animation.add_clip("LevelHide", level_hide_clip());
  return level;
}

constexpr vec2 kPrivacyCardSize{940.0f, 880.0f};
constexpr float kPrivacyTextGap = 25.0f;  // between the title and the text
// The link and the agree button sit at the card's bottom, this far up from it to the link's top.
constexpr float kPrivacyLinkTop = 305.0f;
constexpr float kPrivacyLinkGap = 35.0f;  // between the text and the link

Panel privacy_prompt(engine::Scene& scene, engine::GameObject& canvas, const GameTexts& texts, UIManager& ui) {
  Panel privacy = panel(scene, canvas, "PrivacyCanvas", kPrivacyCardSize, texts.privacyTitle);
  // The text below the title is as high as the prompt's text (handlePrivacy shows it), and the
  // card grows when the two need more room than it has.
  engine::GameObject& text =
      node(scene, *privacy.card, "PrivacyText", kTopCentre, {0.0f, 0.0f}, {kPrivacyCardSize.x - 120.0f, 0.0f});
  ui.privacyText = &caption(text, texts.privacyText, 35.0f, kCardText);
  ui.privacyText->set_alignment(engine::TextAlign::UpperLeft);
  ui.privacyText->set_line_spacing(1.3f);
  const float below_text = fit_below(*ui.privacyText, privacy.below_title + kPrivacyTextGap);
  privacy.card->get_component<engine::RectLayout>()->set_size_delta(
      {kPrivacyCardSize.x, std::max(kPrivacyCardSize.y, below_text + kPrivacyLinkGap + kPrivacyLinkTop)});
  const engine::Ref<UIManager> manager = &ui;
  engine::GameObject& link =
      node(scene, *privacy.card, "Link", kBottomCentre, {0.0f, kPrivacyLinkTop - 40.0f}, {880.0f, 80.0f});
  quad(link, vec4(0.0f));
  caption(fill(scene, link, "Text"), texts.privacyLink, 36.0f, kLink);
  link.add_component<engine::Button>().on_click().add([manager] {
    if (UIManager* ui_manager = manager.get()) ui_manager->linkUser();
  });
  button(scene, *privacy.card, "AgreeBtn", kBottomCentre, {0.0f, 110.0f}, {600.0f, 120.0f}, texts.privacyAgree,
         {kGreen, 48.0f}, [manager] {
           play_button_clip();
           if (UIManager* ui_manager = manager.get()) ui_manager->hidePrivacy();
         });
  return privacy;
}

/// A sound switch's icons: on, and crossed out for off.
struct SwitchArt {
  const char* on;
  const char* off;
};

// Switches a sound on and off, showing the off state crossed out and dimmed.
std::function<void()> sound_switch(engine::Button& widget, engine::Image& icon, SwitchArt art,
                                   void (AudioManager::*off)(), void (AudioManager::*on)()) {
  return [face = engine::Ref<engine::GameObject>(&widget.game_object()), mark = engine::Ref<engine::Image>(&icon),
          art, off, on, playing = std::make_shared<bool>(true)] {
    *playing = !*playing;
    if (AudioManager* audio = AudioManager::Instance.get()) (audio->*(*playing ? on : off))();
    if (engine::Image* image = mark.get()) image->set_picture(*playing ? art.on : art.off);
    if (engine::GameObject* object = face.get())
      for (engine::Image* image : object->get_components_in_children<engine::Image>(true))
        image->set_alpha(*playing ? 1.0f : kSwitchedOffAlpha);
  };
}

void pause_bars(engine::Scene& scene, engine::GameObject& face) {
  quad(node(scene, face, "BarLeft", kCentre, {-18.0f, 0.0f}, {20.0f, 60.0f}), kWhite, false);
  quad(node(scene, face, "BarRight", kCentre, {18.0f, 0.0f}, {20.0f, 60.0f}), kWhite, false);
}

engine::RectLayout& stop_button(engine::Scene& scene, engine::GameObject& band, UIManager& ui) {
  engine::Button& stop = button(scene, band, "StopBtn", kTopLeft, kStopPosition, {130.0f, 130.0f}, "",
                                {kBlue, 40.0f}, [manager = engine::Ref<UIManager>(&ui)] {
                                  play_button_clip();
                                  UIManager* ui_manager = manager.get();
                                  if (!ui_manager) return;
                                  if (engine::GameObject* panel = ui_manager->stopPanel.get()) panel->set_active(true);
                                  ui_manager->playStopNormalPanelShow();
                                });
  pause_bars(scene, face_of(stop));
  return *stop.game_object().get_component<engine::RectLayout>();
}

// The icon on a sound switch's face.
engine::Image& switch_icon(engine::Scene& scene, engine::Button& widget, const char* art) {
  return picture(node(scene, face_of(widget), "Icon", kCentre, {0.0f, 0.0f}, {96.0f, 96.0f}), art, false);
}

void sound_buttons(engine::Scene& scene, engine::GameObject& canvas) {
  constexpr SwitchArt kSound{"UI/Game/sound_on", "UI/Game/sound_off"};
  constexpr SwitchArt kMusic{"UI/Game/music_on", "UI/Game/music_off"};
  engine::Button& sound = button(scene, canvas, "SoundBtn", kTopLeft, {95.0f, -540.0f}, {130.0f, 130.0f}, "",
                                 {kPurple, 36.0f}, [] {});
  sound.on_click().add(sound_switch(sound, switch_icon(scene, sound, kSound.on), kSound, &AudioManager::stopSound,
                                    &AudioManager::startSound));
  engine::Button& music = button(scene, canvas, "MusicBtn", kTopLeft, {95.0f, -690.0f}, {130.0f, 130.0f}, "",
                                 {kPurple, 36.0f}, [] {});
  music.on_click().add(sound_switch(music, switch_icon(scene, music, kMusic.on), kMusic, &AudioManager::stopBgm,
                                    &AudioManager::playBgm));
}

// The ball's icon sits on the button's upper corner, half over its edge, clear of the word.
void ball_badge(engine::Scene& scene, engine::Button& widget, glm::vec2 corner, const char* art) {
  const float inward = corner.x > 0.5f ? -30.0f : 30.0f;
  picture(node(scene, face_of(widget), "Icon", corner, {inward, -6.0f}, {72.0f, 72.0f}), art, false);
}

void special_ball_buttons(engine::Scene& scene, engine::GameObject& canvas, const GameTexts& texts) {
  engine::Button& universal =
      button(scene, canvas, "UniversalBallBtn", kBottomLeft, {135.0f, 110.0f}, {220.0f, 120.0f},
             texts.universalBall, {kOrange, 44.0f}, play_call(&PlayController::generateUniversalBall));
  ball_badge(scene, universal, kTopLeft, kStarArt);
  engine::Button& boom = button(scene, canvas, "BoomBallBtn", kBottomRight, {-135.0f, 110.0f}, {220.0f, 120.0f},
                                texts.boomBall, {kRed, 44.0f}, play_call(&PlayController::generateBoomBall));
  ball_badge(scene, boom, kTopRight, kBombArt);
}

// The band below the score line holds the stop button on the left and the red-packet corner on the
// right: the corner's companion (redOther) sits where the get-cash button sits, and the stop button
// mirrors it, so that both move together when the button moves up on wide screens.
engine::GameObject& top_band(engine::Scene& scene, engine::GameObject& canvas) {
  engine::GameObject& band = scene.create("TopBand", &canvas.transform());
  auto& layout = band.add_component<engine::RectLayout>();
  layout.set_anchors({0.0f, 1.0f}, {1.0f, 1.0f});
  layout.set_size_delta({0.0f, 0.0f});
  layout.set_anchored_position({0.0f, kTopBandLine});
  return band;
}

// A gold glow behind the get-cash button; the red packet filling it has no margin, so that the
// glow stays centred on the button wherever showRedOther puts it.
void red_packet_corner(engine::Scene& scene, engine::GameObject& band, UIManager& ui) {
  engine::GameObject& corner = node(scene, band, "RedOther", kTopRight, {-kStopPosition.x, kStopPosition.y},
                                    {180.0f, 220.0f});
  engine::GameObject& packet = fill(scene, corner, "RedPacket");
  engine::Image& glow = quad(packet, {1.0f, 1.0f, 1.0f, 0.7f}, false);
  glow.set_picture("UI/RedPacket/burst");
  corner.set_active(false);
  ui.redOther = corner.get_component<engine::RectLayout>();
  ui.redpacket = packet.get_component<engine::RectLayout>();
}

// A hand pointing up with its finger.
engine::GameObject& guide_hand(engine::Scene& scene, engine::GameObject& canvas) {
  engine::GameObject& hand = node(scene, canvas, "Guide", kBottomCentre, {220.0f, 330.0f}, {140.0f, 190.0f});
  picture(hand, kHandArt, false);
  hand.set_active(false);
  return hand;
}

// A pop that overshoots a little before it settles, and a pop-out that swells before it shrinks.
engine::EaseCurve show_curve() {
  return engine::EaseCurve({{0.0f, 0.0f}, {0.6f, 1.12f}, {0.82f, 0.96f}, {1.0f, 1.0f}});
}
engine::EaseCurve hide_curve() { return engine::EaseCurve({{0.0f, 0.0f}, {0.3f, -0.1f}, {1.0f, 1.0f}}); }

}  // namespace

GamePanels build_game_panels(engine::Scene& scene, engine::GameObject& canvas, UIManager& ui) {
  const GameTexts& texts = gameTexts();
  GamePanels panels;
  panels.topBand = &top_band(scene, canvas);
  red_packet_corner(scene, *panels.topBand, ui);
  ui.stopBtn = &stop_button(scene, *panels.topBand, ui);
  sound_buttons(scene, canvas);
  special_ball_buttons(scene, canvas, texts);
  panels.guide = &guide_hand(scene, canvas);

  const Panel lose = lose_panel(scene, canvas, texts, ui);
  const Panel stop = stop_panel(scene, canvas, texts, ui);
  const Panel level = level_panel(scene, canvas, texts, ui, panels);
  const Panel privacy = privacy_prompt(scene, canvas, texts, ui);
  panels.lose = lose.root;
  panels.stop = stop.root;
  panels.level = level.root;
  panels.privacy = privacy.root;

  ui.losePanel = lose.root;
  ui.losePanelAnimObj = lose.card;
  ui.stopPanel = stop.root;
  ui.stopPanelAnimObj = stop.card;
  ui.guide = panels.guide;
  ui.privacyCanvas = privacy.root;
  ui.ShowCurve = show_curve();
  ui.HideCurve = hide_curve();
  return panels;
}

void build_marquee(engine::Scene& scene, engine::GameObject& canvas) {
  // As wide as the room between the stop button and the red-packet corner; English notices are long.
  engine::GameObject& container = node(scene, canvas, "PaoMaDeng", kTopCentre, {0.0f, -300.0f}, {620.0f, 64.0f});
  quad(container, {0.0f, 0.0f, 0.0f, 0.45f}, false);
  engine::Text& line = outlined(caption(fill(scene, container, "Tips"), "", 28.0f, {1.0f, 0.95f, 0.7f, 1.0f}));
  // The manager keeps running while it hides the container.
  auto& marquee = scene.create("PaoMaDengManager").add_component<PaoMaDengManager>();
  marquee.tips = &line;
  marquee.obj = &container;
}

void build_tips_canvas(engine::Scene& scene) {
  engine::GameObject& root = scene.create("TipsCanvas");
  auto& canvas = root.add_component<engine::Canvas>();
  canvas.set_scale_mode(engine::CanvasScaleMode::ScaleWithScreenSize);
  canvas.set_sort_order(10);

  engine::GameObject& box = node(scene, root, "TipsFather", kCentre, {0.0f, -150.0f}, {TipsManager::kBoxWidth, 100.0f});
  engine::Image& box_image = quad(box, {0.0f, 0.0f, 0.0f, 0.0f}, false);
  engine::Text& tips = outlined(caption(fill(scene, box, "Tips", {30.0f, 0.0f, 30.0f, 0.0f}), "", 40.0f, {1, 1, 1, 0}));
  box.set_active(false);
  auto& toast = root.add_component<TipsManager>();
  toast._tips = &tips;
  toast._tipsFather = &box_image;

  engine::GameObject& bubble = node(scene, root, "TipsBG", kCentre, {0.0f, 0.0f}, {520.0f, 96.0f});
  engine::Image& bubble_image = quad(bubble, {0.93f, 0.45f, 0.15f, 0.9f}, false);
  engine::Text& bubble_text = outlined(caption(fill(scene, bubble, "TipsText"), "", 40.0f, kWhite, true));
  // A newer bubble removes the older one's object: only the bubble itself.
  auto& bubbles = bubble.add_component<kavo::BubbleManager>();
  bubbles.tipsText = &bubble_text;
  bubbles.tipsBG = &bubble_image;
}
