#include "game_art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {

using namespace paint;

constexpr double kPi = std::numbers::pi;
constexpr Rgb kWhite{1.0, 1.0, 1.0};
constexpr Rgb kInk{0.2, 0.12, 0.08};
constexpr Rgb kGoldLight{1.0, 0.89, 0.48};
constexpr Rgb kGoldDark{0.91, 0.66, 0.16};
constexpr Rgb kGoldEdge{0.72, 0.45, 0.08};
constexpr Rgb kSpark{1.0, 0.6, 0.15};

// ---- Signed distances (negative inside) ----

double segment_distance(double x, double y, double ax, double ay, double bx, double by) {
  const double dx = bx - ax;
  const double dy = by - ay;
  const double t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
  return std::hypot(x - ax - t * dx, y - ay - t * dy);
}

double capsule(double x, double y, double ax, double ay, double bx, double by, double r) {
  return segment_distance(x, y, ax, ay, bx, by) - r;
}

double box(double x, double y, double cx, double cy, double hw, double hh, double r) {
  const double dx = std::abs(x - cx) - (hw - r);
  const double dy = std::abs(y - cy) - (hh - r);
  return std::hypot(std::max(dx, 0.0), std::max(dy, 0.0)) + std::min(std::max(dx, dy), 0.0) - r;
}

// A five-pointed star of outer radius r about (cx, cy), its top point up: the distance to the
// nearest edge, folded into the half point the pixel lies in.
double star(double x, double y, double cx, double cy, double r) {
  const double half = kPi / 5.0;
  const double angle = std::abs(std::remainder(std::atan2(x - cx, cy - y), 2.0 * half));
  const double rho = std::hypot(x - cx, y - cy);
  const double px = rho * std::cos(angle);
  const double py = rho * std::sin(angle);
  const double inner = r * 0.45;
  const double ex = inner * std::cos(half) - r;
  const double ey = inner * std::sin(half);
  const double length = std::hypot(ex, ey);
  return ((px - r) * ey - py * ex) / length;
}

double inside(double distance) { return std::clamp(0.5 - distance, 0.0, 1.0); }

// A shape filled with `fill` inside a dark outline `outline` pixels wide.
Rgba outlined(Rgba below, double distance, Rgb fill, double outline, Rgb ink = kInk) {
  below = over(below, ink, inside(distance));
  return over(below, fill, inside(distance + outline));
}

// ---- Hand guide ----

// A hand pointing up with its index finger, the other fingers folded over the palm, and a cuff.
Rgba hand_pixel(double x, double y) {
  constexpr Rgb kSkin{1.0, 0.86, 0.7};
  constexpr Rgb kShade{0.93, 0.72, 0.56};
  const double finger = capsule(x, y, 62.0, 26.0, 62.0, 110.0, 17.0);
  const double palm = box(x, y, 84.0, 140.0, 50.0, 45.0, 26.0);
  const double thumb = capsule(x, y, 40.0, 150.0, 22.0, 112.0, 14.0);
  const std::array<double, 3> folded{capsule(x, y, 90.0, 104.0, 96.0, 118.0, 15.0),
                                     capsule(x, y, 116.0, 108.0, 118.0, 122.0, 14.0),
                                     capsule(x, y, 134.0, 118.0, 134.0, 130.0, 10.0)};
  double body = std::min({finger, palm, thumb});
  for (const double f : folded) body = std::min(body, f);
  Rgba out = outlined({kWhite, 0.0}, body, kSkin, 4.0);
  for (const double f : folded)
    if (f < 0.0 && f > -3.0 && body < -3.0) out.c = mix(out.c, kInk, 0.7);
  if (std::abs(x - 62.0) < 7.0 && y > 30.0 && y < 44.0 && finger < -6.0) out.c = mix(out.c, kWhite, 0.6);
  if (palm < -10.0 && y > 150.0) out.c = mix(out.c, kShade, 0.5);
  const double cuff = box(x, y, 88.0, 190.0, 50.0, 12.0, 5.0);
  return outlined(out, cuff, Rgb{0.3, 0.55, 0.9}, 4.0);
}

// ---- Aim arrow ----

// Three white chevrons pointing to the top, fainter towards the bottom (tinted by the sprite).
Rgba aim_pixel(double x, double y, double w, double h) {
  double cover = 0.0;
  for (int i = 0; i < 3; ++i) {
    const double tip = h * (0.08 + 0.3 * i);
    const double arm = std::min(capsule(x, y, w * 0.5, tip, w * 0.12, tip + w * 0.38, w * 0.09),
                                capsule(x, y, w * 0.5, tip, w * 0.88, tip + w * 0.38, w * 0.09));
    cover = std::max(cover, inside(arm) * (1.0 - 0.3 * i));
  }
  return {kWhite, cover};
}

// ---- Special balls ----

// A gold star with a dark outline and a light upper face.
Rgba star_icon_pixel(double x, double y, double size) {
  const double d = star(x, y, size * 0.5, size * 0.53, size * 0.47);
  const Rgb fill = mix(kGoldLight, kGoldDark, std::clamp(y / size, 0.0, 1.0));
  return outlined({kWhite, 0.0}, d, fill, size * 0.05, kGoldEdge);
}

// A round black bomb with a shine, a metal cap, a fuse and its spark.
Rgba bomb_icon_pixel(double x, double y, double size) {
  const double s = size / 96.0;
  const double body = std::hypot(x - 44.0 * s, y - 56.0 * s) - 34.0 * s;
  Rgba out = outlined({kWhite, 0.0}, body, Rgb{0.16, 0.16, 0.2}, 2.0 * s, Rgb{0.05, 0.05, 0.07});
  out = over(out, Rgb{0.55, 0.57, 0.65}, inside((std::hypot(x - 32.0 * s, y - 44.0 * s) - 8.0 * s) / s));
  const double cap = box(x, y, 62.0 * s, 26.0 * s, 10.0 * s, 8.0 * s, 2.0 * s);
  out = outlined(out, cap, Rgb{0.6, 0.62, 0.68}, 2.0 * s, Rgb{0.05, 0.05, 0.07});
  const double fuse = capsule(x, y, 66.0 * s, 20.0 * s, 76.0 * s, 12.0 * s, 2.5 * s);
  out = over(out, Rgb{0.55, 0.38, 0.2}, inside(fuse));
  const double spark = star(x, y, 80.0 * s, 10.0 * s, 11.0 * s);
  out = over(out, kSpark, inside(spark));
  return over(out, Rgb{1.0, 0.95, 0.6}, inside(spark + 4.0 * s));
}

// The point of the unit sphere that the two-tone ball's wrap (u round, v from the top) puts at (u, v).
struct Direction {
  double x, y, z;
};
Direction wrap_direction(double u, double v) {
  const double phi = kPi * v;
  const double theta = 2.0 * kPi * u;
  return {std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta)};
}

// The angle in radians between two unit directions.
double angle_between(Direction a, Direction b) {
  return std::acos(std::clamp(a.x * b.x + a.y * b.y + a.z * b.z, -1.0, 1.0));
}

// The six axis directions: a mark at each shows from every side as the ball rolls.
constexpr std::array<Direction, 6> kAxes{{{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}}};

// Flat coordinates (radians) round `centre` on the sphere, the first along the equator.
void tangent_coordinates(Direction p, Direction centre, double& a, double& b) {
  const Direction up = std::abs(centre.y) > 0.9 ? Direction{0, 0, 1} : Direction{0, 1, 0};
  const Direction side{up.y * centre.z - up.z * centre.y, up.z * centre.x - up.x * centre.z,
                       up.x * centre.y - up.y * centre.x};
  const double length = std::hypot(side.x, side.y, side.z);
  const Direction across{side.x / length, side.y / length, side.z / length};
  const Direction along{centre.y * across.z - centre.z * across.y, centre.z * across.x - centre.x * across.z,
                        centre.x * across.y - centre.y * across.x};
  a = p.x * across.x + p.y * across.y + p.z * across.z;
  b = -(p.x * along.x + p.y * along.y + p.z * along.z);
}

// The universal ball's skin: a pale gold ball with a gold star on each of its six sides.
Rgba universal_skin_pixel(double x, double y, double w, double h) {
  const Direction p = wrap_direction(x / w, y / h);
  Rgba out{mix(Rgb{1.0, 0.95, 0.78}, Rgb{1.0, 0.88, 0.6}, y / h), 1.0};
  for (const Direction& axis : kAxes) {
    if (angle_between(p, axis) > 0.8) continue;
    double a = 0.0;
    double b = 0.0;
    tangent_coordinates(p, axis, a, b);
    const double scale = 200.0;  // tangent units to painting units
    const double d = star(a * scale, b * scale, 0.0, 0.0, 0.6 * scale) / 3.0;
    out = over(out, kGoldEdge, inside(d));
    out = over(out, mix(kGoldLight, kGoldDark, 0.5 + b), inside(d + 2.0));
  }
  return out;
}

// The boom ball's skin: a black bomb with a red band round its middle, a metal cap on top with a
// glowing fuse, and a cap below too, so that a rolled ball still reads as a bomb.
Rgba boom_skin_pixel(double x, double y, double w, double h) {
  const Direction p = wrap_direction(x / w, y / h);
  Rgba out{Rgb{0.13, 0.13, 0.16}, 1.0};
  const double band = std::abs(p.y);
  if (band < 0.17) out.c = Rgb{0.85, 0.16, 0.1};
  if (band >= 0.17 && band < 0.22) out.c = Rgb{0.95, 0.75, 0.2};
  const double top = angle_between(p, {0, 1, 0});
  const double bottom = angle_between(p, {0, -1, 0});
  const double cap = std::min(top, bottom);
  if (cap < 0.42) out.c = cap < 0.36 ? Rgb{0.6, 0.62, 0.68} : Rgb{0.35, 0.36, 0.4};
  if (cap < 0.16) out.c = mix(kSpark, Rgb{1.0, 0.95, 0.6}, 1.0 - cap / 0.16);
  return out;
}

// ---- Sound and music ----

constexpr double kSlashWidth = 7.0;

// A dark-edged white slash from the top left to the bottom right: the off state.
Rgba slashed(Rgba below, double x, double y, double size) {
  const double line = capsule(x, y, size * 0.18, size * 0.18, size * 0.82, size * 0.82, kSlashWidth * 0.5);
  return outlined(below, line, kWhite, 3.0, Rgb{0.25, 0.1, 0.35});
}

// A white speaker with two sound waves.
Rgba speaker_pixel(double x, double y, double size) {
  const double s = size / 96.0;
  const double box_part = box(x, y, 24.0 * s, 48.0 * s, 9.0 * s, 12.0 * s, 2.0 * s);
  const double u = x - 30.0 * s;
  const double cone = u < 0.0 || u > 22.0 * s ? 1e9 : std::abs(y - 48.0 * s) - (12.0 * s + u * 0.9);
  const double speaker = std::min(box_part, std::max(cone, std::max(-u, u - 22.0 * s)));
  Rgba out = over({kWhite, 0.0}, kWhite, inside(speaker));
  const double r = std::hypot(x - 48.0 * s, y - 48.0 * s);
  const bool ahead = x > 56.0 * s && std::abs(y - 48.0 * s) < (x - 48.0 * s) * 1.1;
  if (ahead)
    for (const double wave : {18.0, 30.0}) out = over(out, kWhite, inside(std::abs(r - wave * s) - 3.5 * s));
  return out;
}

// A white pair of joined quavers.
Rgba note_pixel(double x, double y, double size) {
  const double s = size / 96.0;
  const auto head = [&](double cx, double cy) {
    const double dx = (x - cx) / 1.25;
    const double dy = y - cy + dx * 0.35;
    return std::hypot(dx, dy) - 10.0 * s;
  };
  const double heads = std::min(head(30.0 * s, 70.0 * s), head(66.0 * s, 62.0 * s));
  const double stems = std::min(capsule(x, y, 38.0 * s, 68.0 * s, 38.0 * s, 24.0 * s, 3.0 * s),
                                capsule(x, y, 74.0 * s, 60.0 * s, 74.0 * s, 16.0 * s, 3.0 * s));
  const double beam = capsule(x, y, 38.0 * s, 24.0 * s, 74.0 * s, 16.0 * s, 6.0 * s);
  return over({kWhite, 0.0}, kWhite, inside(std::min({heads, stems, beam})));
}

// ---- Test card and video mark ----

// The debug native ad: a white frame round colour bars, a grey ramp and a dark plate for its label.
Rgba test_card_pixel(double x, double y, double w, double h) {
  constexpr std::array<Rgb, 7> kBars{{{0.75, 0.75, 0.75},
                                      {0.75, 0.75, 0.0},
                                      {0.0, 0.75, 0.75},
                                      {0.0, 0.75, 0.0},
                                      {0.75, 0.0, 0.75},
                                      {0.75, 0.0, 0.0},
                                      {0.0, 0.0, 0.75}}};
  Rgba out{kWhite, rounded_rect(x, y, w, h, 0.0, 14.0)};
  const double frame = 12.0;
  if (x > frame && x < w - frame && y > frame && y < h - frame) {
    const double u = (x - frame) / (w - 2.0 * frame);
    const double v = (y - frame) / (h - 2.0 * frame);
    const auto bar = std::min<std::size_t>(static_cast<std::size_t>(u * kBars.size()), kBars.size() - 1);
    out.c = v < 0.78 ? kBars[bar] : mix(Rgb{0.05, 0.05, 0.05}, Rgb{0.95, 0.95, 0.95}, u);
  }
  const double plate = box(x, y, w * 0.5, h * 0.42, w * 0.3, h * 0.17, 16.0);
  out = over(out, kWhite, inside(plate));
  return over(out, Rgb{0.12, 0.12, 0.14}, inside(plate + 4.0));
}

// A white film camera with a dark green play sign on it, for the green revive button.
Rgba video_pixel(double x, double y, double w, double h) {
  const double body = box(x, y, w * 0.4, h * 0.5, w * 0.36, h * 0.4, 8.0);
  const double u = x - w * 0.78;
  const double lens = u < 0.0 || u > w * 0.2 ? 1e9 : std::abs(y - h * 0.5) - (h * 0.12 + u * 0.9);
  Rgba out = over({kWhite, 0.0}, kWhite, inside(std::min(body, lens)));
  const double px = x - w * 0.3;
  const double play = px < 0.0 ? 1e9 : std::abs(y - h * 0.5) - (w * 0.25 - px) * 0.62;
  return over(out, Rgb{0.1, 0.4, 0.15}, inside(std::max(play, -px)));
}

}  // namespace

std::vector<Picture> game_pictures() {
  return {
      {"hand", 160, 210, hand_pixel},
      {"aim", 80, 200, [](double x, double y) { return aim_pixel(x, y, 80.0, 200.0); }},
      {"star", 96, 96, [](double x, double y) { return star_icon_pixel(x, y, 96.0); }},
      {"bomb", 96, 96, [](double x, double y) { return bomb_icon_pixel(x, y, 96.0); }},
      {"ball_universal", 512, 256, [](double x, double y) { return universal_skin_pixel(x, y, 512.0, 256.0); }},
      {"ball_boom", 512, 256, [](double x, double y) { return boom_skin_pixel(x, y, 512.0, 256.0); }},
      {"sound_on", 96, 96, [](double x, double y) { return speaker_pixel(x, y, 96.0); }},
      {"sound_off", 96, 96, [](double x, double y) { return slashed(speaker_pixel(x, y, 96.0), x, y, 96.0); }},
      {"music_on", 96, 96, [](double x, double y) { return note_pixel(x, y, 96.0); }},
      {"music_off", 96, 96, [](double x, double y) { return slashed(note_pixel(x, y, 96.0), x, y, 96.0); }},
      {"test_card", 744, 314, [](double x, double y) { return test_card_pixel(x, y, 744.0, 314.0); }},
      {"video", 96, 64, [](double x, double y) { return video_pixel(x, y, 96.0, 64.0); }},
  };
}
