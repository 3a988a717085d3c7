/*
 * Builds the game scene by creating objects, adding components to them and storing pointers
 * between them. build_game_scene runs the helpers in dependency order: each one takes objects that
 * earlier ones returned, so the background needs the fitted camera, the panels need the UI
 * manager, and the muzzle and bot need the controller. The PlayController is the hub: it receives
 * the texts, panels, table, materials and ball prefabs, and register_templates then turns its
 * prefabs into named factories in the scene. The constants at the top are shared between helpers,
 * so moving or resizing one thing often shifts another.
 */
#include "game/game_scene.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <iterator>
#include <string>
#include <utility>

#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/directional_light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "framework/i18n/language_localization_manager.h"
#include "game/autoplay_bot.h"
#include "game/ball/ball.h"
#include "game/ball/ball_ladder.h"
#include "game/ball/ball_manager.h"
#include "game/ball/ball_materials.h"
#include "game/ball/birth_place_controller.h"
#include "game/effects/audio_manager.h"
#include "game/effects/effect_controller.h"
#include "game/play/move_manager.h"
#include "game/play/play_controller.h"
#include "game/redpacket/red_envelope_scene.h"
#include "game/screens/camera_fix.h"
#include "game/screens/fps_display.h"
#include "game/screens/game_panels.h"
#include "game/screens/game_texts.h"
#include "game/screens/text_manager.h"
#include "game/screens/ui_manager.h"
#include "game/screens/widget_kit.h"
#include "game/wheel/wheel_scene.h"
#include "phonewheel/phone_wheel_manager.h"

namespace {

// The table: the playing surface at y = 0, centred on the origin, the player at its -z end.
const engine::TableShape kTableShape{6.0f, 12.0f, 0.5f, 0.3f, 0.4f};
// Invisible wall colliders reach well above and below the drawn walls, so that no ball ever
// leaves over them, even while the table is shaken up and down.
constexpr float kWallColliderHeight = 4.0f;
constexpr float kWallBounciness = 0.5f;

// The table is 12 long, so its near end is at z = -6. Balls wait 1.4 inside it, and the muzzle
// below lies another 0.8 towards the far end.
constexpr glm::vec3 kBirthPlacePosition{0.0f, 0.3f, -4.6f};
// In front of the waiting ball, so that the aim ray never starts inside it.
constexpr glm::vec3 kMuzzlePosition{0.0f, 0.15f, -3.8f};
// Beyond the far end of the playing surface at z = 6, so the target stands outside the area where
// balls roll.
constexpr glm::vec3 kTargetPlacePosition{0.0f, 0.0f, 7.7f};
// The two win markers mirror each other in x and lie inside the table, whose edges are at x = -3
// and x = 3 and whose far end is at z = 6.
constexpr glm::vec3 kWinLeftPosition{-2.6f, 0.6f, 5.4f};
constexpr glm::vec3 kWinRightPosition{2.6f, 0.6f, 5.4f};
// Above and behind the player's end. The view drops 13 over a run of 10.7 to the look-at point, so
// it tilts down by about 50 degrees.
constexpr glm::vec3 kCameraPosition{0.0f, 13.0f, -9.8f};
constexpr glm::vec3 kCameraLookAt{0.0f, 0.0f, 0.9f};

// Ball sizes grow with the template index; a ball rests on the table (its height is its radius).
constexpr float kSmallestDiameter = 0.5f;
// Diameter is 0.5 + 0.07 * index, so index 10 gives 1.2, a fifth of the table's width.
constexpr float kDiameterStep = 0.07f;
constexpr float kLightestMass = 1.0f;
// Mass rises linearly, much slower than volume would: index 10 weighs 3.0, three times the
// smallest ball, though it is almost fourteen times as large.
constexpr float kMassStep = 0.2f;
// Heavier balls slow sooner in absolute terms; these keep a shot of the small balls travelling
// the table and let the pile come to rest within a few seconds.
constexpr float kBallLinearDamping = 0.75f;
constexpr float kBallAngularDamping = 0.8f;
constexpr float kBallFriction = 0.2f;
constexpr float kBallBounciness = 0.3f;

// The same diameter as the ordinary ball of index 2 (0.5 + 2 * 0.07), but special_template gives
// it the lightest mass, 1.0 instead of 1.4.
constexpr glm::vec3 kSpecialBallScale{0.64f};
constexpr glm::vec3 kTargetBallScale{1.1f};
constexpr float kTargetPedestalHeight = 0.3f;

// The texture is left empty, so the colour alone decides the look. Alpha is fixed at 1.
engine::Material plain(std::string name, glm::vec3 colour) {
  return engine::Material{std::move(name), glm::vec4(colour, 1.0f), {}, false};
}

// ---- Balls ----

// The special balls wear one picture round both halves: stars on the universal ball, a bomb's
// band, caps and fuse on the boom ball.
constexpr const char* kUniversalSkin = "UI/Game/ball_universal";
constexpr const char* kBoomSkin = "UI/Game/ball_boom";

// The tint is white so that the picture keeps its own colours.
engine::Material skin(std::string name, const char* picture) {
  return engine::Material{std::move(name), glm::vec4(1.0f), picture, false};
}

// The collider radius is 0.5 in the ball's local units, so the transform's scale, which equals the
// diameter, gives the real size: a scale of 0.64 means a radius of 0.32.
void add_ball_body(engine::GameObject& ball, float mass) {
  ball.set_tag("Player");
  // Keeps balls off the table layer, so the pointer ray passes through them to the surface while
  // the aim ray can hit them.
  ball.set_layer(kBallLayer);
  auto& body = ball.add_component<engine::Rigidbody>(mass);
  body.set_linear_damping(kBallLinearDamping);
  body.set_angular_damping(kBallAngularDamping);
  // The height is frozen, so balls of different sizes cannot push each other up or stack. It also
  // means gravity never settles a ball: whoever places one must give it a height equal to its
  // radius.
  body.set_freeze(engine::Freeze::PositionY);
  auto& collider = ball.add_component<engine::SphereCollider>(0.5f);
  collider.set_friction(kBallFriction);
  collider.set_bounciness(kBallBounciness);
}

// Shared by the ordinary and the special balls, which differ only in prefab, materials, number and
// state. The target ball has its own builder because it needs neither body nor trail.
engine::GameObject& make_ball(engine::Scene& scene, const BallTemplate& prefab,
                              std::vector<engine::Material> looks, std::int64_t num, BallState state) {
  engine::GameObject& ball = scene.create(prefab.name);
  ball.transform().set_position(prefab.position);
  ball.transform().set_local_scale(prefab.localScale);
  add_ball_body(ball, prefab.mass);
  ball.add_component<engine::MeshRenderer>(engine::meshes::two_tone_sphere(), std::move(looks));
  auto& trail = ball.add_component<engine::TrailRenderer>();
  // The trail scales with the ball: the smallest one, 0.5 across, leaves a trail 0.3 wide.
  trail.start_width = prefab.localScale.x * 0.6f;
  trail.color = glm::vec4(1.0f, 1.0f, 1.0f, 0.5f);
  ball.add_component<BallManager>();
  Ball& component = ball.add_component<Ball>();
  // Number and state are written after the component has been added, so nothing that Ball does
  // while being added can rely on them.
  component.num = num;
  component.state = state;
  return ball;
}

// The centre is placed half the diameter above the table, at 0.32, because the frozen height would
// keep a ball floating or sunk if this were wrong.
BallTemplate special_template(std::string name) {
  return BallTemplate{
      std::move(name), kSpecialBallScale, {0.0f, kSpecialBallScale.y * 0.5f, 0.0f}, kLightestMass};
}

// The ball sits on the pedestal: its centre is at 0.3 + 0.55 = 0.85. The mass has no effect here,
// since make_target_ball adds no body.
BallTemplate target_template() {
  return BallTemplate{"TargetBall",
                      kTargetBallScale,
                      {0.0f, kTargetPedestalHeight + kTargetBallScale.y * 0.5f, 0.0f},
                      kLightestMass};
}

// The target ball is a picture of the number to build: no body, nothing touches it.
engine::GameObject& make_target_ball(engine::Scene& scene, const BallTemplate& prefab) {
  engine::GameObject& ball = scene.create(prefab.name);
  ball.transform().set_position(prefab.position);
  ball.transform().set_local_scale(prefab.localScale);
  // The material list starts empty, so this builder fixes no look for the ball. Its number is left
  // at the component's default as well.
  ball.add_component<engine::MeshRenderer>(engine::meshes::two_tone_sphere(),
                                           std::vector<engine::Material>{});
  ball.add_component<Ball>().state = BallState::TARGET;
  return ball;
}

// Call this only after the controller's ball list and its three prefabs are filled. The factories
// capture copies, so they do not dangle if the controller goes away, but a prefab changed later
// has no effect on what they build.
void register_templates(engine::Scene& scene, PlayController& controller) {
  for (const BallTemplate& prefab : controller.balls)
    scene.templates().add(prefab.name, [prefab](engine::Scene& s) -> engine::GameObject& {
      // Every ordinary ball starts with no materials, number 2 and state START, whatever its
      // index. The index shows only in the name, size, height and mass.
      return make_ball(s, prefab, {}, 2, BallState::START);
    });
  // Both halves get the same picture. The captured list is copied for each ball, so the move
  // inside make_ball never empties it for the next one.
  const std::vector<engine::Material> universal{skin("Universal_upper", kUniversalSkin),
                                                skin("Universal_lower", kUniversalSkin)};
  const std::vector<engine::Material> boom{skin("Boom_upper", kBoomSkin), skin("Boom_lower", kBoomSkin)};
  scene.templates().add(
      controller.universalBallPrb.name,
      [prefab = controller.universalBallPrb, universal](engine::Scene& s) -> engine::GameObject& {
        // The special balls carry 0 and 1, below the 2 that ordinary balls start with, and a state
        // of their own.
        return make_ball(s, prefab, universal, 0, BallState::UNIVERSAL);
      });
  scene.templates().add(controller.boomBallPrb.name,
                        [prefab = controller.boomBallPrb, boom](engine::Scene& s) -> engine::GameObject& {
                          return make_ball(s, prefab, boom, 1, BallState::BOOM);
                        });
  scene.templates().add(controller.targetBallPrb.name,
                        [prefab = controller.targetBallPrb](engine::Scene& s) -> engine::GameObject& {
                          return make_target_ball(s, prefab);
                        });
}

// ---- Table ----

engine::GameObject& make_wall(engine::Scene& scene, engine::GameObject& table, std::string name,
                              glm::vec3 centre, glm::vec3 size) {
  // The wall is a child of the table, so its collider follows when the table moves. It has no
  // renderer: the walls that are seen belong to the table mesh.
  engine::GameObject& wall = scene.create(std::move(name), &table.transform());
  wall.transform().set_local_position(centre);
  wall.add_component<engine::BoxCollider>(size).set_bounciness(kWallBounciness);
  return wall;
}

// Five table themes, each the surface, the inside and the top of the walls, and the outside,
// to go with the background picture of the same number.
struct TableTheme {
  // The colours are copied by name into the flat material list, so it is the order in
  // table_theme_materials that counts, not the order of these fields.
  const char* name;
  glm::vec3 surface, wallInside, wallTop, outside;
};
// A theme's position fixes its background: the first entry goes with bg1 and the fifth with bg5.
// Reordering or adding entries therefore needs the pictures to follow.
constexpr TableTheme kTableThemes[] = {
    {"Meadow", {0.13f, 0.45f, 0.36f}, {0.55f, 0.33f, 0.2f}, {0.7f, 0.47f, 0.3f}, {0.4f, 0.24f, 0.15f}},
    {"Ocean", {0.12f, 0.34f, 0.58f}, {0.86f, 0.9f, 0.94f}, {0.97f, 0.98f, 1.0f}, {0.16f, 0.25f, 0.4f}},
    {"Sunset", {0.55f, 0.16f, 0.3f}, {0.85f, 0.62f, 0.25f}, {0.96f, 0.8f, 0.42f}, {0.33f, 0.1f, 0.2f}},
    {"Night", {0.24f, 0.18f, 0.45f}, {0.45f, 0.78f, 0.86f}, {0.7f, 0.93f, 1.0f}, {0.13f, 0.1f, 0.27f}},
    {"Mint", {0.3f, 0.64f, 0.56f}, {0.95f, 0.5f, 0.42f}, {1.0f, 0.72f, 0.62f}, {0.2f, 0.36f, 0.35f}},
};
// The background stands far behind the table, square to the camera, and covers its view.
constexpr float kBackgroundDistance = 60.0f;
// Makes the plane 15 percent larger than the view, so that its edges stay out of sight.
constexpr float kBackgroundMargin = 1.15f;

// A flat list with four materials per theme, so theme k, counted from 0, starts at 4 * k: Ocean
// takes entries 4 to 7. The order within a group has to match the parts of the table mesh, which
// make_table gives the first group.
std::vector<engine::Material> table_theme_materials() {
  std::vector<engine::Material> materials;
  for (const TableTheme& theme : kTableThemes) {
    const std::string name = theme.name;
    materials.push_back(plain("TableSurface" + name, theme.surface));
    materials.push_back(plain("TableWallInside" + name, theme.wallInside));
    materials.push_back(plain("TableWallTop" + name, theme.wallTop));
    materials.push_back(plain("TableOutside" + name, theme.outside));
  }
  return materials;
}

std::vector<std::string> background_pictures() {
  std::vector<std::string> pictures;
  // Counts from 1 because the pictures are numbered from 1, while the list itself is indexed from
  // 0: entry 0 holds bg1, for Meadow.
  for (std::size_t i = 1; i <= std::size(kTableThemes); ++i) pictures.push_back("UI/Background/bg" + std::to_string(i));
  return pictures;
}

engine::GameObject& make_table(engine::Scene& scene) {
  engine::GameObject& table = scene.create("Table");
  table.set_layer(kTableLayer);
  std::vector<engine::Material> first_theme = table_theme_materials();
  // Cuts the twenty materials down to the first theme's four.
  first_theme.resize(4);
  table.add_component<engine::MeshRenderer>(engine::meshes::table(kTableShape), std::move(first_theme));
  table.add_component<engine::PlaneCollider>();
  const float half_width = kTableShape.width * 0.5f;
  const float half_length = kTableShape.length * 0.5f;
  const float t = kTableShape.wall_thickness;
  // The side walls run past both ends by one wall thickness and so close the corners. The far and
  // near walls then need only the table's width.
  const float full_length = kTableShape.length + 2.0f * t;
  // Each centre is moved outwards by half a thickness, so the inner face lies exactly on the edge
  // of the surface, here at x = -3.
  make_wall(scene, table, "WallLeft", {-half_width - t * 0.5f, 0.0f, 0.0f},
            {t, kWallColliderHeight, full_length});
  make_wall(scene, table, "WallRight", {half_width + t * 0.5f, 0.0f, 0.0f},
            {t, kWallColliderHeight, full_length});
  make_wall(scene, table, "WallFar", {0.0f, 0.0f, half_length + t * 0.5f},
            {kTableShape.width, kWallColliderHeight, t});
  // Behind the birth place too: balls knocked back stay in play.
  make_wall(scene, table, "WallNear", {0.0f, 0.0f, -half_length - t * 0.5f},
            {kTableShape.width, kWallColliderHeight, t});
  return table;
}

engine::GameObject& make_target_place(engine::Scene& scene) {
  engine::GameObject& place = scene.create("TargetPlace");
  place.transform().set_position(kTargetPlacePosition);
  engine::GameObject& pedestal = scene.create("Pedestal", &place.transform());
  // Raised by half its height, so that its foot is at the place's own level and its top at 0.3,
  // where target_template puts the underside of the ball. The scale is on this child only, which
  // leaves TargetPlace itself unscaled.
  pedestal.transform().set_local_position({0.0f, kTargetPedestalHeight * 0.5f, 0.0f});
  pedestal.transform().set_local_scale({1.6f, kTargetPedestalHeight, 1.6f});
  pedestal.add_component<engine::MeshRenderer>(
      engine::meshes::cylinder(), std::vector<engine::Material>{plain("Pedestal", {0.85f, 0.8f, 0.7f})});
  return place;
}

engine::GameObject& make_marker(engine::Scene& scene, std::string name, glm::vec3 position) {
  engine::GameObject& marker = scene.create(std::move(name));
  marker.transform().set_position(position);
  return marker;
}

// The marker turns about the vertical only; the arrow under it lies flat on the table.
engine::GameObject& make_birth_sprite(engine::Scene& scene, engine::GameObject& birth_place) {
  engine::GameObject& sprite = scene.create("BirthSprite", &birth_place.transform());
  engine::GameObject& arrow = scene.create("Arrow", &sprite.transform());
  // The parent stands at y = 0.3, so a local height of -0.28 puts the arrow at 0.02, just clear of
  // the surface; at exactly 0 the two would flicker. The offset of 0.9 along z makes it swing
  // round the birth place as the marker turns.
  arrow.transform().set_local_position({0.0f, 0.02f - kBirthPlacePosition.y, 0.9f});
  // Tips the upright sprite onto the table, so the 0.9 of its size runs along the shot and the
  // 0.35 across it.
  arrow.transform().set_local_euler_angles({90.0f, 0.0f, 0.0f});
  auto& renderer = arrow.add_component<engine::SpriteRenderer>();
  renderer.picture = "UI/Game/aim";
  renderer.color = glm::vec4(1.0f, 1.0f, 1.0f, 0.8f);
  renderer.size = glm::vec2(0.35f, 0.9f);
  return sprite;
}

engine::Camera& make_main_camera(engine::Scene& scene) {
  engine::GameObject& object = scene.create("Main Camera");
  object.set_tag(std::string(engine::Camera::kMainCameraTag));
  object.transform().set_position(kCameraPosition);
  // Has to come after the position is set, since the direction is worked out from where the camera
  // stands.
  object.transform().look_at(kCameraLookAt);
  auto& camera = object.add_component<engine::Camera>();
  camera.set_clear_color({0.58f, 0.77f, 0.87f, 1.0f});
  auto& fix = object.add_component<CameraFix>();
  fix.camera = &camera;
  // Stores the unfitted field of view first. Once the fitted value has been set below, reading it
  // here would make the fit build on its own result.
  fix.size = camera.field_of_view();
  // At once, so that the background is made for the view the fix gives.
  camera.set_field_of_view(fix.fittedFieldOfView(engine::Screen::size()));
  return camera;
}

// The interface camera converts screen points for the floating labels; it draws nothing itself.
engine::Camera& make_ui_camera(engine::Scene& scene) {
  engine::GameObject& object = scene.create("UICamera");
  auto& camera = object.add_component<engine::Camera>();
  camera.set_orthographic(true);
  // An empty mask leaves no layer for this camera to render.
  camera.set_culling_mask(0);
  return camera;
}

// An unlit picture on a plane turned to face the camera; it moves with the camera.
engine::GameObject& make_background(engine::Scene& scene, engine::Camera& camera) {
  engine::GameObject& background = scene.create("Background", &camera.transform());
  // As a child of the camera, the plane needs only a distance along the view axis.
  background.transform().set_local_position({0.0f, 0.0f, kBackgroundDistance});
  // Turning by -90 degrees about x points the plane's upward normal back at the camera and its z
  // axis up the screen. That is why the scale below puts the height in z and the width in x.
  background.transform().set_local_rotation(glm::angleAxis(glm::radians(-90.0f), glm::vec3(1.0f, 0.0f, 0.0f)));
  // The view's height at distance d is 2 * d * tan(fov / 2). With a field of view of 60 degrees
  // that is about 69.3 at distance 60, and about 79.7 with the margin.
  const float height =
      2.0f * kBackgroundDistance * std::tan(glm::radians(camera.field_of_view() * 0.5f)) * kBackgroundMargin;
  const glm::vec2 screen = engine::Screen::size();
  // A screen without height falls back to a square view instead of dividing by zero.
  const float aspect = screen.y > 0.0f ? screen.x / screen.y : 1.0f;
  // The height already contains the margin, so the width gets it twice and covers about 1.32 times
  // the view's width.
  background.transform().set_local_scale({height * aspect * kBackgroundMargin, 1.0f, height});
  engine::Material picture = plain("Background", {1.0f, 1.0f, 1.0f});
  // Without this the directional light would shade the picture according to the plane's angle.
  picture.unlit = true;
  picture.texture = background_pictures().front();
  background.add_component<engine::MeshRenderer>(engine::meshes::plane(), std::vector<engine::Material>{picture});
  return background;
}

void make_light(engine::Scene& scene) {
  engine::GameObject& light = scene.create("Directional Light");
  // Only the rotation matters, because a directional light shines the same way everywhere.
  light.transform().set_euler_angles({50.0f, 30.0f, 0.0f});
  light.add_component<engine::DirectionalLight>();
}

// ---- Interface ----

// Display texts let the pointer through: a touch on them aims like a touch on the table. They
// stand on the sky, the table or a disc, so an outline keeps them readable on every theme.
engine::Text& label(engine::GameObject& object, std::string text, float size, glm::vec4 colour) {
  auto& widget_text = object.add_component<engine::Text>();
  widget_text.set_text(std::move(text));
  widget_text.set_font_size(size);
  widget_text.set_color(colour);
  widget_text.set_alignment(engine::TextAlign::MiddleCenter);
  widget_text.set_raycast_target(false);
  return widget_kit::outlined(widget_text);
}

// Holds just the widgets that the controller needs later; the captions are set once and not kept.
// ballNum lies inside ballCount, so hiding ballCount hides the number together with its caption.
struct ScreenTexts {
  engine::Text* ballNum = nullptr;
  engine::GameObject* ballCount = nullptr;
  engine::Text* score = nullptr;
  engine::Text* maxScore = nullptr;
};

constexpr glm::vec4 kTextColour{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kCaptionColour{0.9f, 0.94f, 1.0f, 1.0f};

ScreenTexts make_screen_texts(engine::Scene& scene, engine::GameObject& canvas) {
  ScreenTexts texts;
  const GameTexts& words = gameTexts();
  // Anchors run from 0 to 1 with y pointing up, so 1 is the top edge and the negative y offsets
  // below lead down from it.
  const glm::vec2 top_left{0.0f, 1.0f};
  const glm::vec2 top{0.5f, 1.0f};
  const glm::vec2 top_right{1.0f, 1.0f};
  label(widget_kit::node(scene, canvas, "MaxScoreCaption", top_left, {170.0f, -90.0f}, {300.0f, 60.0f}),
        words.bestScore, 40.0f, kCaptionColour);
  texts.maxScore =
      &label(widget_kit::node(scene, canvas, "MaxScore", top_left, {170.0f, -160.0f}, {300.0f, 80.0f}), "0",
             64.0f, kTextColour);
  label(widget_kit::node(scene, canvas, "ScoreCaption", top, {0.0f, -90.0f}, {400.0f, 60.0f}), words.score,
        40.0f, kCaptionColour);
  texts.score = &label(widget_kit::node(scene, canvas, "Score", top, {0.0f, -175.0f}, {400.0f, 110.0f}), "0",
                       96.0f, kTextColour);
  // A holder without a picture of its own. Its two children are anchored to its centre, 35 above
  // and 35 below, so they move and hide as one.
  engine::GameObject& count =
      widget_kit::node(scene, canvas, "CanPlayBall", top_right, {-170.0f, -125.0f}, {300.0f, 150.0f});
  const glm::vec2 centre{0.5f, 0.5f};
  label(widget_kit::node(scene, count, "BallNumCaption", centre, {0.0f, 35.0f}, {300.0f, 60.0f}),
        words.ballsLeft, 40.0f, kCaptionColour);
  texts.ballNum = &label(widget_kit::node(scene, count, "BallNum", centre, {0.0f, -35.0f}, {300.0f, 80.0f}),
                         "30", 64.0f, kTextColour);
  texts.ballCount = &count;
  return texts;
}

// Merges per player level: a progression slower than the levels of the table.
constexpr int kMergesPerPlayerLevel = 30;

// Pointers into the scene's widgets, passed on to the controller once it exists.
struct PlayerLevelBar {
  engine::Text* level = nullptr;
  engine::Text* nextLevel = nullptr;
  engine::Slider* slider = nullptr;
};

engine::Image& bar_image(engine::GameObject& object, glm::vec4 colour) {
  auto& image = object.add_component<engine::Image>();
  image.set_color(colour);
  image.set_raycast_target(false);  // a touch on the bar aims like a touch on the table
  return image;
}

// The player level and the next one in two discs at the ends of the merges bar.
PlayerLevelBar make_player_level_bar(engine::Scene& scene, engine::GameObject& canvas) {
  PlayerLevelBar bar;
  const glm::vec2 centre{0.5f, 0.5f};
  // The widths fit together: the track reaches 230 to each side, the discs at 270 are 80 wide and
  // so start at 230, and they end at 310, the edge of the root.
  engine::GameObject& root =
      widget_kit::node(scene, canvas, "PlayerLevel", {0.5f, 1.0f}, {0.0f, -390.0f}, {620.0f, 80.0f});
  engine::GameObject& track =
      widget_kit::node(scene, root, "LevelSlider", centre, {0.0f, 0.0f}, {460.0f, 30.0f});
  bar_image(track, {0.0f, 0.0f, 0.0f, 0.35f});
  // Smaller than the track by 8 each way, which leaves a dark border of 4 all round.
  engine::GameObject& fill = widget_kit::node(scene, track, "Fill", centre, {0.0f, 0.0f}, {452.0f, 22.0f});
  engine::Image& fill_image = bar_image(fill, {1.0f, 0.8f, 0.25f, 1.0f});
  // The fill shows by a horizontal share of the picture, so its rectangle keeps its size: 12 of 30
  // merges show 0.4 of the bar.
  fill_image.set_fill(engine::FillMethod::Horizontal, 0);
  bar.slider = &track.add_component<engine::Slider>();
  bar.slider->set_fill(&fill_image);
  bar.slider->set_range(0.0f, static_cast<float>(kMergesPerPlayerLevel));
  bar.slider->set_whole_numbers(true);
  // Returns the text, not the disc, because only the number changes later. The reference outlives
  // the lambda since the scene owns the object.
  const auto disc = [&](const char* name, float x, glm::vec4 colour) -> engine::Text& {
    engine::GameObject& holder = widget_kit::node(scene, root, name, centre, {x, 0.0f}, {80.0f, 80.0f});
    bar_image(holder, colour);
    return label(widget_kit::node(scene, holder, "Text", centre, {0.0f, 0.0f}, {80.0f, 80.0f}), "1", 40.0f,
                 kTextColour);
  };
  bar.level = &disc("PlayerLevelText", -270.0f, {0.93f, 0.55f, 0.15f, 1.0f});
  bar.nextLevel = &disc("PlayerNextLevelText", 270.0f, {0.5f, 0.5f, 0.55f, 1.0f});
  return bar;
}

void make_fps_display(engine::Scene& scene, engine::GameObject& canvas) {
  engine::GameObject& fps =
      widget_kit::node(scene, canvas, "FpsDisplay", {0.5f, 0.0f}, {0.0f, 24.0f}, {200.0f, 40.0f});
  // The text is added first, so it is already on the object when FpsDisplay arrives.
  label(fps, "", 24.0f, kCaptionColour);
  fps.add_component<FpsDisplay>();
}

engine::Canvas& make_canvas(engine::Scene& scene) {
  engine::GameObject& object = scene.create("Canvas");
  auto& canvas = object.add_component<engine::Canvas>();
  canvas.set_scale_mode(engine::CanvasScaleMode::ScaleWithScreenSize);
  // Tablets match the height, as the camera keeps the view's height there.
  canvas.set_screen_match(engine::CanvasScreenMatch::Expand);
  return canvas;
}

// ---- Managers ----

UIManager& make_managers(engine::Scene& scene) {
  // Must run before the panels and the wheel are built: build_game_panels takes the UIManager
  // returned here, and build_wheel takes the PhoneWheelManager through its static Instance.
  engine::GameObject& object = scene.create("Managers");
  object.add_component<EffectController>();
  add_effect_templates(scene);
  object.add_component<AudioManager>();
  // The wheel's day rule runs on its creation: the stored task counts of today carry on from there.
  scene.create("PhoneWheelManager").add_component<PhoneWheel::PhoneWheelManager>();
  return object.add_component<UIManager>();
}

MoveManager& make_muzzle(engine::Scene& scene, PlayController& controller, engine::GameObject& birth_sprite) {
  engine::GameObject& muzzle = scene.create("Muzzle");
  muzzle.transform().set_position(kMuzzlePosition);
  auto& line = muzzle.add_component<engine::LineRenderer>();
  // Two points are enough for one straight segment, from the start of the aim to its end.
  line.set_position_count(2);
  line.set_width(0.06f);
  line.set_color({1.0f, 1.0f, 1.0f, 0.7f});
  // Hidden at first, so no line shows before something turns it on for aiming.
  line.set_enabled(false);
  auto& aim = muzzle.add_component<MoveManager>();
  aim.Line = &line;
  aim.playController = &controller;
  aim.birthSprite = &birth_sprite;
  // The two masks complement each other. The pointer ray sees only the table and so finds the
  // touched point even under a ball; the aim ray sees everything except the table and so stops at
  // balls and walls, not at the surface.
  aim.pointerLayers = engine::layer_mask(kTableLayer);
  aim.aimLayers = engine::kAllLayers & ~engine::layer_mask(kTableLayer);
  return aim;
}

AutoplayBot& make_autoplay_bot(engine::Scene& scene, PlayController& controller, MoveManager& aim) {
  auto& bot = scene.create("Autoplay").add_component<AutoplayBot>();
  bot.playController = &controller;
  bot.moveManager = &aim;
  // The same mask as the player's aim ray, so the bot reckons with the same obstacles.
  bot.obstacleLayers = engine::kAllLayers & ~engine::layer_mask(kTableLayer);
  return bot;
}

}  // namespace

// For index 4 this gives "Ball4" with diameter 0.78, height 0.39 and mass 1.8. The names have to
// stay distinct, because register_templates uses them as keys.
std::vector<BallTemplate> ball_templates() {
  std::vector<BallTemplate> templates;
  for (int i = 0; i < ladder::kTemplateCount; ++i) {
    const float diameter = kSmallestDiameter + kDiameterStep * static_cast<float>(i);
    templates.push_back(BallTemplate{"Ball" + std::to_string(i),
                                     glm::vec3(diameter),
                                     {0.0f, diameter * 0.5f, 0.0f},
                                     kLightestMass + kMassStep * static_cast<float>(i)});
  }
  return templates;
}

// All objects belong to the scene; the result only refers to them and must not be used after the
// scene is gone. The steps cannot be freely reordered, since later ones use what earlier ones
// created.
GameScene build_game_scene(engine::Scene& scene, const GameSceneOptions& options) {
  make_light(scene);
  engine::Camera& main_camera = make_main_camera(scene);
  engine::GameObject& background = make_background(scene, main_camera);
  engine::Camera& ui_camera = make_ui_camera(scene);
  engine::GameObject& table = make_table(scene);
  engine::GameObject& balls_parent = scene.create("Balls");
  engine::GameObject& birth_object = make_marker(scene, "BirthPlace", kBirthPlacePosition);
  BirthPlaceController& birth_place = birth_object.add_component<BirthPlaceController>();
  engine::GameObject& birth_sprite = make_birth_sprite(scene, birth_object);
  engine::GameObject& target_place = make_target_place(scene);
  engine::GameObject& win_left = make_marker(scene, "WinLeft", kWinLeftPosition);
  engine::GameObject& win_right = make_marker(scene, "WinRight", kWinRightPosition);

  engine::Canvas& canvas = make_canvas(scene);
  const ScreenTexts texts = make_screen_texts(scene, canvas.game_object());
  const PlayerLevelBar level_bar = make_player_level_bar(scene, canvas.game_object());
  make_text_manager(scene, canvas.game_object());
  make_fps_display(scene, canvas.game_object());
  UIManager& ui = make_managers(scene);
  build_marquee(scene, canvas.game_object());
  const GamePanels panels = build_game_panels(scene, canvas.game_object(), ui);
  kavo::LanguageLocalizationManager::RegisterTemplate(scene);
  // The wheel lies under the red-packet windows: an offer may show while its window is open.
  engine::GameObject& wheel_layer = widget_kit::fill(scene, canvas.game_object(), "Wheel");
  build_red_envelope(scene, canvas.game_object(), *panels.topBand, ui);
  // Filled after the red-packet windows but inside a layer created before them, so it keeps its
  // place beneath. The Instance is dereferenced here and would be null had make_managers not run.
  build_wheel(scene, wheel_layer, *PhoneWheel::PhoneWheelManager::Instance);
  build_tips_canvas(scene);

  engine::GameObject& game = scene.create("PlayController");
  // The fields below are assigned after the component has been added, so nothing the controller
  // does while being added can read them.
  PlayController& controller = game.add_component<PlayController>();
  controller.balls = ball_templates();
  controller.Materials = make_ball_materials();
  controller.parent = &balls_parent;
  controller.birthPlace = &birth_object;
  controller.universalBallPrb = special_template("UniversalBall");
  controller.boomBallPrb = special_template("BoomBall");
  controller.targetPlace = &target_place;
  controller.targetBallPrb = target_template();
  controller.ballNumText = texts.ballNum;
  controller.canPlayBallObj = texts.ballCount;
  controller.scoreText = texts.score;
  controller.maxScoreText = texts.maxScore;
  controller.tableTransform = &table;
  controller.winLeft = &win_left;
  controller.winRight = &win_right;
  controller.playerLevelText = level_bar.level;
  controller.playerNextLevelText = level_bar.nextLevel;
  controller.levelSlider = level_bar.slider;
  controller.levelPanel = panels.level;
  controller.levelDataText = panels.levelData;
  controller.levelScoreText = panels.levelScore;
  controller.nativeImage = panels.nativeImage;
  controller.nativeAd = panels.nativeAd;
  controller.testAdCard = panels.testAdCard;
  // The same object as tableTransform: one field serves for moving the table, the other for
  // changing its look.
  controller.tableMesh = &table;
  // All the themes this time, in the same groups of four as the table's first materials, and in
  // the same order as the background pictures below.
  controller.tableMaterials = table_theme_materials();
  controller.bgImages = background_pictures();
  controller.bg = &background;
  // Comes after the prefabs are assigned, as it reads their names and copies their values.
  register_templates(scene, controller);

  MoveManager& aim = make_muzzle(scene, controller, birth_sprite);
  AutoplayBot* bot = nullptr;
  if (options.autoplay) bot = &make_autoplay_bot(scene, controller, aim);
  // The order follows the fields of GameScene. Both cameras share one type, as do the table and
  // the level panel, so swapping either pair would still compile.
  return GameScene{controller, aim,    ui,    birth_place,   main_camera,
                   ui_camera,  canvas, table, *panels.level, bot};
}
