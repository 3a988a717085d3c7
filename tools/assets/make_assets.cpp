// Writes the game's generated art and sounds: the combo pictures (UI/Combo/combo0..9.png in Chinese,
// UI/Combo/English/combo0..9.png in English), the backgrounds of the five table themes
// (UI/Background/bg1..5.png), the red-packet art (UI/RedPacket/: the envelope with its gold seal,
// the seal, the have-one hint, the burst behind the get-packet effect, a coin and the gold button),
// the wheel art (UI/Wheel/: the wheel button's disc, the board of the slots, a slot's tile and its
// highlight, the fragment, phone and no-prize pictures, the task pictures named as the server
// names them, the badge and the start button), the game screen's art (UI/Game/, see game_art.h) and
// the one-shot clips and music loop (Sounds/*.wav, 22 kHz mono 16-bit), all made from code.
// Usage: make_assets RESOURCES_DIR [FONT_FILE]

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "game_art.h"
#include "paint.h"

namespace {

namespace fs = std::filesystem;
using namespace paint;

constexpr int kRate = 22050;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// ---- Sounds ----

using Samples = std::vector<double>;

// A fixed-seed generator, so that every run writes the same noise.
class Noise {
 public:
  double next() {
    state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<double>(state_ >> 40) / static_cast<double>(1ull << 23) - 1.0;
  }

 private:
  std::uint64_t state_ = 0x2545F4914F6CDD1Dull;
};

Samples silence(double seconds) { return Samples(static_cast<std::size_t>(seconds * kRate), 0.0); }

// A tone gliding from `from` to `to` Hz with an attack and an exponential decay.
void add_tone(Samples& out, double start, double seconds, double from, double to, double gain, double decay,
              double attack = 0.005) {
  double phase = 0.0;
  const auto first = static_cast<std::size_t>(start * kRate);
  const auto count = static_cast<std::size_t>(seconds * kRate);
  for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double frequency = from + (to - from) * (t / seconds);
    phase += kTwoPi * frequency / kRate;
    const double envelope = std::min(1.0, t / attack) * std::exp(-decay * t) * (1.0 - t / seconds);
    out[first + i] += gain * envelope * (std::sin(phase) + 0.25 * std::sin(2.0 * phase));
  }
}

// Noise through a one-pole low-pass (`smooth` near 1 is darker), with the same envelope shape.
void add_noise(Samples& out, double start, double seconds, double gain, double decay, double smooth,
               double attack = 0.002) {
  Noise noise;
  double low = 0.0;
  const auto first = static_cast<std::size_t>(start * kRate);
  const auto count = static_cast<std::size_t>(seconds * kRate);
  for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    low = smooth * low + (1.0 - smooth) * noise.next();
    const double envelope = std::min(1.0, t / attack) * std::exp(-decay * t) * (1.0 - t / seconds);
    out[first + i] += gain * envelope * low;
  }
}

void put_u32(std::ofstream& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xff));
}
void put_u16(std::ofstream& out, std::uint16_t v) {
  out.put(static_cast<char>(v & 0xff));
  out.put(static_cast<char>(v >> 8));
}

bool write_wav(const fs::path& file, const Samples& samples) {
  std::ofstream out(file, std::ios::binary);
  const auto data_bytes = static_cast<std::uint32_t>(samples.size() * 2);
  out.write("RIFF", 4);
  put_u32(out, 36 + data_bytes);
  out.write("WAVEfmt ", 8);
  put_u32(out, 16);
  put_u16(out, 1);  // PCM
  put_u16(out, 1);  // mono
  put_u32(out, kRate);
  put_u32(out, kRate * 2);
  put_u16(out, 2);
  put_u16(out, 16);
  out.write("data", 4);
  put_u32(out, data_bytes);
  for (const double s : samples)
    put_u16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::clamp(s, -1.0, 1.0) * 32000.0)));
  return static_cast<bool>(out);
}

struct Clip {
  const char* name;
  std::function<Samples()> make;
};

// Major-pentatonic notes over C5: the jingles share one key with the music.
double note(int step) { return 523.25 * std::pow(2.0, step / 12.0); }

std::vector<Clip> clips() {
  return {
      {"ballToBall",
       [] {
         Samples s = silence(0.09);
         add_tone(s, 0.0, 0.09, 1400.0, 900.0, 0.35, 45.0);
         add_noise(s, 0.0, 0.04, 0.4, 80.0, 0.3);
         return s;
       }},
      {"button",
       [] {
         Samples s = silence(0.12);
         add_tone(s, 0.0, 0.12, 660.0, 990.0, 0.5, 25.0);
         return s;
       }},
      {"fail",
       [] {
         Samples s = silence(0.9);
         add_tone(s, 0.0, 0.3, note(7), note(6), 0.45, 3.0);
         add_tone(s, 0.28, 0.3, note(4), note(3), 0.45, 3.0);
         add_tone(s, 0.56, 0.34, note(0), note(-2), 0.45, 4.0);
         return s;
       }},
      {"merge",
       [] {
         Samples s = silence(0.22);
         add_tone(s, 0.0, 0.22, 480.0, 1100.0, 0.55, 14.0);
         add_noise(s, 0.0, 0.03, 0.15, 60.0, 0.5);
         return s;
       }},
      {"combo",
       [] {
         Samples s = silence(0.45);
         add_tone(s, 0.0, 0.15, note(0), note(0), 0.4, 10.0);
         add_tone(s, 0.1, 0.15, note(4), note(4), 0.4, 10.0);
         add_tone(s, 0.2, 0.25, note(7), note(7), 0.45, 8.0);
         add_tone(s, 0.2, 0.25, note(12), note(12), 0.2, 8.0);
         return s;
       }},
      {"goToLock",
       [] {
         Samples s = silence(0.7);
         add_noise(s, 0.0, 0.7, 0.35, 1.0, 0.85, 0.4);
         add_tone(s, 0.0, 0.7, 300.0, 900.0, 0.2, 1.5, 0.3);
         return s;
       }},
      {"nuclear",
       [] {
         Samples s = silence(0.7);
         add_tone(s, 0.0, 0.7, 120.0, 45.0, 0.7, 5.0);
         add_noise(s, 0.0, 0.6, 0.45, 7.0, 0.9);
         add_tone(s, 0.05, 0.5, note(12), note(12), 0.15, 6.0);
         return s;
       }},
      {"boom",
       [] {
         Samples s = silence(0.6);
         add_noise(s, 0.0, 0.6, 0.8, 6.0, 0.93);
         add_tone(s, 0.0, 0.4, 90.0, 40.0, 0.6, 7.0);
         return s;
       }},
      {"red",
       [] {
         Samples s = silence(0.4);
         add_tone(s, 0.0, 0.2, note(19), note(19), 0.35, 12.0);
         add_tone(s, 0.09, 0.31, note(24), note(24), 0.35, 9.0);
         return s;
       }},
      {"completeGoal",
       [] {
         Samples s = silence(0.6);
         for (int i = 0; i < 4; ++i) add_tone(s, 0.1 * i, 0.3, note(4 * i), note(4 * i), 0.35, 8.0);
         return s;
       }},
      {"bgm",
       [] {
         // Four seconds of eighth notes over C, A minor, F and G; every note dies inside its slot,
         // so the loop joins without a click.
         Samples s = silence(4.0);
         const int chords[4][3] = {{0, 4, 7}, {-3, 0, 4}, {-7, -3, 0}, {-5, -1, 2}};
         const int pattern[8] = {0, 1, 2, 1, 0, 1, 2, 1};
         for (int bar = 0; bar < 4; ++bar) {
           add_tone(s, bar * 1.0, 0.98, note(chords[bar][0] - 24), note(chords[bar][0] - 24), 0.18, 2.0,
                    0.02);
           for (int i = 0; i < 8; ++i) {
             const double f = note(chords[bar][pattern[i]]);
             add_tone(s, bar * 1.0 + i * 0.125, 0.12, f, f, 0.12, 18.0);
           }
         }
         return s;
       }},
  };
}

// ---- Combo pictures ----

struct SurfaceFree {
  void operator()(SDL_Surface* s) const noexcept { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;
struct FontClose {
  void operator()(TTF_Font* f) const noexcept { TTF_CloseFont(f); }
};
using FontPtr = std::unique_ptr<TTF_Font, FontClose>;

constexpr int kComboWidth = 600;
constexpr int kComboHeight = 200;

// The combo pictures of each language: the folder under UI/Combo and the words before "×n".
struct ComboWords {
  const char* folder;
  const char* words;
};
constexpr ComboWords kComboLanguages[] = {{"", "连击"}, {"English", "Combo"}};

// "连击 ×n" in gold over a dark outline, centred on a transparent picture.
bool write_combo(const fs::path& file, TTF_Font* font, const std::string& words, int n) {
  const std::string text = words + " ×" + std::to_string(n);
  SurfacePtr canvas(SDL_CreateRGBSurfaceWithFormat(0, kComboWidth, kComboHeight, 32, SDL_PIXELFORMAT_RGBA32));
  if (!canvas) return false;
  SDL_FillRect(canvas.get(), nullptr, SDL_MapRGBA(canvas->format, 0, 0, 0, 0));
  constexpr int kOutline = 6;
  TTF_SetFontOutline(font, kOutline);
  SurfacePtr back(TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{90, 30, 10, 255}));
  TTF_SetFontOutline(font, 0);
  SurfacePtr front(TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 214, 64, 255}));
  if (!back || !front) return false;
  SDL_Rect at{(kComboWidth - back->w) / 2, (kComboHeight - back->h) / 2, back->w, back->h};
  SDL_BlitSurface(back.get(), nullptr, canvas.get(), &at);
  at.x += kOutline;
  at.y += kOutline;
  SDL_BlitSurface(front.get(), nullptr, canvas.get(), &at);
  return IMG_SavePNG(canvas.get(), file.string().c_str()) == 0;
}

// ---- Theme backgrounds ----

constexpr int kBackgroundWidth = 540;
constexpr int kBackgroundHeight = 960;

// A vertical gradient from `top` to `bottom` with soft round shapes of `shape` over it: `count`
// circles at fixed pseudo-random places, filled (clouds, suns) or as rings (bubbles), or dots (stars).
struct Backdrop {
  Rgb top, bottom, shape;
  int count;
  double min_radius, max_radius;
  double strength;
  bool rings;
  bool stripes;
};

struct Circle {
  double x, y, r;
};

std::vector<Circle> scatter(const Backdrop& look, std::uint64_t seed) {
  std::vector<Circle> circles;
  std::uint64_t state = seed;
  const auto next = [&state] {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<double>(state >> 11) / static_cast<double>(1ull << 53);
  };
  for (int i = 0; i < look.count; ++i)
    circles.push_back({next() * kBackgroundWidth, next() * kBackgroundHeight,
                       look.min_radius + next() * (look.max_radius - look.min_radius)});
  return circles;
}

Rgb backdrop_pixel(const Backdrop& look, const std::vector<Circle>& circles, double x, double y) {
  Rgb colour = mix(look.top, look.bottom, y / (kBackgroundHeight - 1));
  if (look.stripes && static_cast<int>((x + y) / 48.0) % 2 == 0) colour = mix(colour, look.shape, 0.12);
  double cover = 0.0;
  for (const Circle& c : circles) {
    const double d = std::hypot(x - c.x, y - c.y);
    const double inside = smooth_edge(d, c.r, 3.0);
    const double amount = look.rings ? inside * (1.0 - smooth_edge(d, c.r - 4.0, 3.0)) : inside;
    cover = std::max(cover, amount);
  }
  return mix(colour, look.shape, cover * look.strength);
}

const std::vector<Backdrop>& backdrops() {
  static const std::vector<Backdrop> looks{
      // 1 meadow: daylight sky with clouds over the green table
      {{0.52, 0.76, 0.92}, {0.86, 0.94, 0.98}, {1.0, 1.0, 1.0}, 14, 30.0, 70.0, 0.55, false, false},
      // 2 ocean: deep water with rising bubbles over the blue table
      {{0.05, 0.16, 0.36}, {0.1, 0.45, 0.62}, {0.75, 0.92, 1.0}, 26, 8.0, 34.0, 0.6, true, false},
      // 3 sunset: warm evening over the wine-red table
      {{0.98, 0.62, 0.35}, {0.55, 0.22, 0.45}, {1.0, 0.88, 0.55}, 3, 60.0, 120.0, 0.45, false, false},
      // 4 night: a starry sky over the purple table
      {{0.04, 0.04, 0.16}, {0.2, 0.12, 0.38}, {1.0, 0.97, 0.85}, 90, 1.0, 3.0, 0.9, false, false},
      // 5 mint: light stripes over the mint table
      {{0.8, 0.95, 0.88}, {1.0, 0.93, 0.84}, {1.0, 1.0, 1.0}, 0, 0.0, 0.0, 0.0, false, true},
  };
  return looks;
}

bool write_background(const fs::path& file, const Backdrop& look, std::uint64_t seed) {
  SurfacePtr canvas(
      SDL_CreateRGBSurfaceWithFormat(0, kBackgroundWidth, kBackgroundHeight, 32, SDL_PIXELFORMAT_RGBA32));
  if (!canvas) return false;
  const std::vector<Circle> circles = scatter(look, seed);
  auto* pixels = static_cast<std::uint8_t*>(canvas->pixels);
  const auto byte = [](double v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0, 1.0) * 255.0 + 0.5); };
  for (int y = 0; y < kBackgroundHeight; ++y)
    for (int x = 0; x < kBackgroundWidth; ++x) {
      const Rgb c = backdrop_pixel(look, circles, x, y);
      std::uint8_t* p = pixels + y * canvas->pitch + x * 4;
      p[0] = byte(c.r);
      p[1] = byte(c.g);
      p[2] = byte(c.b);
      p[3] = 255;
    }
  return IMG_SavePNG(canvas.get(), file.string().c_str()) == 0;
}

// ---- Red-packet art ----

// Paints every pixel of a transparent picture with `paint` (x, y in pixels from the top left).
bool write_picture(const fs::path& file, int width, int height, const std::function<Rgba(double, double)>& paint) {
  SurfacePtr canvas(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
  if (!canvas) return false;
  auto* pixels = static_cast<std::uint8_t*>(canvas->pixels);
  const auto byte = [](double v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0, 1.0) * 255.0 + 0.5); };
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const Rgba p = paint(x + 0.5, y + 0.5);
      std::uint8_t* out = pixels + y * canvas->pitch + x * 4;
      out[0] = byte(p.c.r);
      out[1] = byte(p.c.g);
      out[2] = byte(p.c.b);
      out[3] = byte(p.a);
    }
  return IMG_SavePNG(canvas.get(), file.string().c_str()) == 0;
}

// Reds dark enough for white and cream text (contrast above 6:1), golds light enough for brown text.
constexpr Rgb kFlapRed{0.70, 0.13, 0.10};
constexpr Rgb kPocketRed{0.61, 0.11, 0.08};
constexpr Rgb kEdgeGold{0.95, 0.72, 0.25};
constexpr Rgb kSealLight{1.0, 0.89, 0.48};
constexpr Rgb kSealDark{0.91, 0.66, 0.16};

// A gold disc with a lighter centre and a darker rim, centred at (cx, cy).
Rgba seal_pixel(double x, double y, double cx, double cy, double r) {
  const double d = std::hypot(x - cx, y - cy);
  const double cover = smooth_edge(d, r, 1.5);
  Rgb colour = mix(kSealLight, kSealDark, std::clamp(d / r, 0.0, 1.0));
  if (d > r * 0.86) colour = mix(colour, Rgb{0.72, 0.45, 0.08}, 0.6);
  return {colour, cover};
}

// A red envelope: a flap over a darker pocket, a thin gold edge and the gold seal where the flap's
// curve ends (at two thirds of the height, where the windows put the open button).
Rgba envelope_pixel(double x, double y, double w, double h) {
  const double cover = rounded_rect(x, y, w, h, 2.0, w * 0.08);
  const double u = x / w - 0.5;
  const double flap_line = h * (0.52 + 0.28 * (1.0 - 4.0 * u * u));
  Rgb colour = y < flap_line ? mix(kFlapRed, Rgb{0.78, 0.16, 0.12}, y / flap_line * 0.3) : kPocketRed;
  if (std::abs(y - flap_line) < 2.5) colour = kEdgeGold;
  const double edge = std::min({x, y, w - x, h - y});
  if (edge > 9.0 && edge < 13.0) colour = mix(colour, kEdgeGold, 0.8);
  const Rgba seal = seal_pixel(x, y, w * 0.5, h * 0.8 - h * 0.14, w * 0.16);
  return {mix(colour, seal.c, seal.a), cover};
}

// Sparkles: small four-pointed stars at fixed places.
double sparkle(double x, double y, double cx, double cy, double r) {
  const double dx = std::abs(x - cx);
  const double dy = std::abs(y - cy);
  return std::clamp(1.0 - (dx * dy) / (r * 0.6) - std::hypot(dx, dy) / r, 0.0, 1.0);
}

// The hint: a small envelope leaning in a ring of sparkles.
Rgba have_one_pixel(double x, double y) {
  const Rgba body = envelope_pixel(x - 40.0, y - 50.0, 160.0, 210.0);
  const bool inside = x >= 40.0 && x < 200.0 && y >= 50.0 && y < 260.0;
  double shine = 0.0;
  const double stars[4][3] = {{24, 40, 22}, {214, 70, 18}, {210, 250, 24}, {30, 240, 16}};
  for (const auto& star : stars) shine = std::max(shine, sparkle(x, y, star[0], star[1], star[2]));
  const Rgba star{Rgb{1.0, 0.9, 0.45}, shine};
  if (inside && body.a > 0.0) return {mix(star.c, body.c, body.a), std::max(body.a, star.a)};
  return star;
}

// Gold rays round a soft glow, fading out towards the edge.
Rgba burst_pixel(double x, double y, double size) {
  const double dx = x - size * 0.5;
  const double dy = y - size * 0.5;
  const double r = std::hypot(dx, dy) / (size * 0.5);
  const double angle = std::atan2(dy, dx);
  const double ray = 0.5 + 0.5 * std::cos(angle * 12.0);
  const double fade = std::clamp(1.0 - r, 0.0, 1.0);
  const double glow = std::exp(-r * r * 6.0);
  const double alpha = std::clamp(std::pow(ray, 3.0) * fade * 0.85 + glow * 0.8, 0.0, 1.0);
  return {mix(Rgb{1.0, 0.75, 0.2}, Rgb{1.0, 0.97, 0.8}, glow), alpha};
}

// A gold coin with a square hole.
Rgba coin_pixel(double x, double y, double size) {
  const double c = size * 0.5;
  const Rgba disc = seal_pixel(x, y, c, c, size * 0.47);
  const double hole = std::max(std::abs(x - c), std::abs(y - c));
  if (hole < size * 0.09) return {disc.c, 0.0};
  if (hole < size * 0.13) return {mix(disc.c, Rgb{0.72, 0.45, 0.08}, 0.7), disc.a};
  return disc;
}

// A gold pill with a darker lower edge, for brown words.
Rgba button_pixel(double x, double y, double w, double h) {
  const double cover = rounded_rect(x, y, w, h, 1.0, h * 0.45);
  const Rgb colour = y > h - 14.0 ? Rgb{0.8, 0.52, 0.1} : mix(kSealLight, kSealDark, y / h);
  return {colour, cover};
}

std::vector<Picture> red_packet_pictures() {
  return {
      {"envelope", 300, 400, [](double x, double y) { return envelope_pixel(x, y, 300.0, 400.0); }},
      {"seal", 256, 256, [](double x, double y) { return seal_pixel(x, y, 128.0, 128.0, 126.0); }},
      {"have_one", 240, 300, have_one_pixel},
      {"burst", 512, 512, [](double x, double y) { return burst_pixel(x, y, 512.0); }},
      {"coin", 256, 256, [](double x, double y) { return coin_pixel(x, y, 256.0); }},
      {"button", 520, 130, [](double x, double y) { return button_pixel(x, y, 520.0, 130.0); }},
  };
}


// ---- Wheel art ----

constexpr Rgb kWheelRed{0.62, 0.1, 0.14};
constexpr Rgb kWheelDeep{0.3, 0.05, 0.12};
constexpr Rgb kTileCream{1.0, 0.96, 0.86};
constexpr Rgb kWhiteRgb{1.0, 1.0, 1.0};

// The wheel button: eight segments in red and gold under a gold rim, with a hub.
Rgba disc_pixel(double x, double y, double size) {
  const double c = size * 0.5;
  const double d = std::hypot(x - c, y - c);
  const double angle = std::atan2(y - c, x - c) + std::numbers::pi;
  const bool gold = static_cast<int>(angle / (kTwoPi / 8.0)) % 2 == 0;
  Rgb colour = gold ? kSealLight : kWheelRed;
  if (d > c * 0.82) colour = kEdgeGold;
  Rgba out{colour, disc(x, y, c, c, c - 2.0)};
  return over(out, kSealDark, disc(x, y, c, c, c * 0.16));
}

// The board behind the slots: deep red with a gold rim and a chain of bulbs round it.
Rgba ring_pixel(double x, double y, double w, double h) {
  const double cover = rounded_rect(x, y, w, h, 2.0, 40.0);
  const double edge = std::min({x, y, w - x, h - y});
  Rgb colour = mix(kWheelRed, kWheelDeep, y / h);
  if (edge < 30.0) colour = mix(kEdgeGold, Rgb{0.8, 0.5, 0.1}, edge / 30.0);
  double bulb = 0.0;
  bool bright = false;
  const double step = 48.0;
  for (double bx = 40.0; bx < w - 30.0; bx += step)
    for (const double by : {15.0, h - 15.0}) {
      const double b = disc(x, y, bx, by, 7.0);
      if (b > bulb) {
        bulb = b;
        bright = static_cast<int>(bx / step) % 2 == 0;
      }
    }
  for (double by = 40.0; by < h - 30.0; by += step)
    for (const double bx : {15.0, w - 15.0}) {
      const double b = disc(x, y, bx, by, 7.0);
      if (b > bulb) {
        bulb = b;
        bright = static_cast<int>(by / step) % 2 == 1;
      }
    }
  colour = mix(colour, bright ? Rgb{1.0, 1.0, 0.85} : Rgb{1.0, 0.6, 0.2}, bulb);
  return {colour, cover};
}

// A slot's tile: cream with a thin gold edge, for dark words.
Rgba slot_pixel(double x, double y, double w, double h) {
  const double cover = rounded_rect(x, y, w, h, 1.0, 18.0);
  const double edge = std::min({x, y, w - x, h - y});
  return {edge < 6.0 ? kEdgeGold : kTileCream, cover};
}

// The highlight: a glowing gold frame over a slot's edge; its inside stays clear.
Rgba highlight_pixel(double x, double y, double w, double h) {
  const double edge = std::min({x, y, w - x, h - y});
  const double frame = rounded_rect(x, y, w, h, 0.0, 20.0) * std::clamp((16.0 - edge) / 4.0, 0.0, 1.0);
  return {mix(Rgb{1.0, 0.98, 0.6}, kEdgeGold, edge / 16.0), frame};
}

// A fragment: a blue gem cut in four facets.
Rgba fragment_pixel(double x, double y, double size) {
  const double c = size * 0.5;
  const double u = (x - c) / (size * 0.42);
  const double v = (y - c) / (size * 0.46);
  const double inside = std::abs(u) + std::abs(v);
  const double cover = std::clamp((1.0 - inside) * size * 0.2, 0.0, 1.0);
  Rgb colour = u < 0.0 ? (v < 0.0 ? Rgb{0.55, 0.85, 1.0} : Rgb{0.15, 0.5, 0.85})
                       : (v < 0.0 ? Rgb{0.35, 0.7, 0.95} : Rgb{0.08, 0.35, 0.7});
  if (inside > 0.86) colour = Rgb{0.05, 0.25, 0.5};
  return {colour, cover};
}

// The prize: a dark phone with a lit screen and a gold star on it.
Rgba phone_pixel(double x, double y, double w, double h) {
  Rgba out{Rgb{0.15, 0.15, 0.2}, rounded_rect(x, y, w, h, 4.0, 14.0)};
  const bool screen = x > 12.0 && x < w - 12.0 && y > 16.0 && y < h - 22.0;
  if (screen) out.c = mix(Rgb{0.45, 0.75, 1.0}, Rgb{0.75, 0.9, 1.0}, y / h);
  out = over(out, kSealLight, sparkle(x, y, w * 0.5, h * 0.45, w * 0.34));
  return over(out, Rgb{0.4, 0.4, 0.45}, disc(x, y, w * 0.5, h - 11.0, 5.0));
}

// No prize: a round smiling face.
Rgba thanks_pixel(double x, double y, double size) {
  const double c = size * 0.5;
  Rgba out{Rgb{1.0, 0.8, 0.3}, disc(x, y, c, c, c - 3.0)};
  if (std::hypot(x - c, y - c) > c - 8.0) out.c = Rgb{0.85, 0.55, 0.1};
  const Rgb ink{0.45, 0.2, 0.05};
  out = over(out, ink, disc(x, y, c - size * 0.16, c - size * 0.1, size * 0.06));
  out = over(out, ink, disc(x, y, c + size * 0.16, c - size * 0.1, size * 0.06));
  const double smile = std::hypot(x - c, y - c);
  if (y > c + size * 0.05 && std::abs(smile - size * 0.25) < size * 0.035) out.c = ink;
  return out;
}

// The video task: a white play sign on a red disc.
Rgba task_video_pixel(double x, double y, double size) {
  const double c = size * 0.5;
  Rgba out{kWheelRed, disc(x, y, c, c, c - 2.0)};
  const double u = x - c + size * 0.1;
  const double v = std::abs(y - c);
  const bool play = u > 0.0 && u < size * 0.36 && v < (size * 0.36 - u) * 0.62;
  if (play) out.c = kWhiteRgb;
  return out;
}

// The badge: a red dot with a white rim.
Rgba badge_pixel(double x, double y, double size) {
  const double c = size * 0.5;
  Rgba out{kWhiteRgb, disc(x, y, c, c, c - 1.0)};
  return over(out, Rgb{0.9, 0.1, 0.1}, disc(x, y, c, c, c - 5.0));
}

// The start button: a red disc in a gold ring.
Rgba start_pixel(double x, double y, double size) {
  const double c = size * 0.5;
  Rgba out{kEdgeGold, disc(x, y, c, c, c - 2.0)};
  return over(out, mix(Rgb{0.78, 0.14, 0.12}, kWheelRed, y / size), disc(x, y, c, c, c - 14.0));
}

std::vector<Picture> wheel_pictures() {
  return {
      {"disc", 160, 160, [](double x, double y) { return disc_pixel(x, y, 160.0); }},
      {"ring", 700, 580, [](double x, double y) { return ring_pixel(x, y, 700.0, 580.0); }},
      {"slot", 200, 170, [](double x, double y) { return slot_pixel(x, y, 200.0, 170.0); }},
      {"highlight", 200, 170, [](double x, double y) { return highlight_pixel(x, y, 200.0, 170.0); }},
      {"Fragment", 100, 100, [](double x, double y) { return fragment_pixel(x, y, 100.0); }},
      {"Phone", 80, 120, [](double x, double y) { return phone_pixel(x, y, 80.0, 120.0); }},
      {"Thanks", 100, 100, [](double x, double y) { return thanks_pixel(x, y, 100.0); }},
      {"TaskVideo", 100, 100, [](double x, double y) { return task_video_pixel(x, y, 100.0); }},
      {"TaskRedPacket", 80, 100, [](double x, double y) { return envelope_pixel(x, y, 80.0, 100.0); }},
      {"badge", 48, 48, [](double x, double y) { return badge_pixel(x, y, 48.0); }},
      {"start", 200, 200, [](double x, double y) { return start_pixel(x, y, 200.0); }},
  };
}

bool write_pictures(const fs::path& folder, const std::vector<Picture>& pictures) {
  fs::create_directories(folder);
  for (const Picture& picture : pictures) {
    const fs::path file = folder / (std::string(picture.name) + ".png");
    if (!write_picture(file, picture.width, picture.height, picture.paint)) {
      std::cerr << "make_assets: cannot write " << file << ": " << SDL_GetError() << "\n";
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: make_assets RESOURCES_DIR [FONT_FILE]\n";
    return 2;
  }
  const fs::path root = argv[1];
  const std::string font_file = argc > 2 ? argv[2] : "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
  fs::create_directories(root / "Sounds");
  fs::create_directories(root / "UI" / "Background");
  for (const Clip& clip : clips()) {
    const fs::path file = root / "Sounds" / (std::string(clip.name) + ".wav");
    if (!write_wav(file, clip.make())) {
      std::cerr << "make_assets: cannot write " << file << "\n";
      return 1;
    }
  }
  if (TTF_Init() != 0) {
    std::cerr << "make_assets: " << TTF_GetError() << "\n";
    return 1;
  }
  FontPtr font(TTF_OpenFontIndex(font_file.c_str(), 110, 0));
  if (!font) {
    std::cerr << "make_assets: cannot open font " << font_file << ": " << TTF_GetError() << "\n";
    return 1;
  }
  TTF_SetFontStyle(font.get(), TTF_STYLE_BOLD);
  for (const ComboWords& language : kComboLanguages) {
    const fs::path folder = root / "UI" / "Combo" / language.folder;
    fs::create_directories(folder);
    for (int n = 0; n < 10; ++n) {
      const fs::path file = folder / ("combo" + std::to_string(n) + ".png");
      if (!write_combo(file, font.get(), language.words, n)) {
        std::cerr << "make_assets: cannot write " << file << ": " << SDL_GetError() << "\n";
        return 1;
      }
    }
  }
  font.reset();
  TTF_Quit();
  for (std::size_t i = 0; i < backdrops().size(); ++i) {
    const fs::path file = root / "UI" / "Background" / ("bg" + std::to_string(i + 1) + ".png");
    if (!write_background(file, backdrops()[i], 0x9E3779B97F4A7C15ull + i)) {
      std::cerr << "make_assets: cannot write " << file << ": " << SDL_GetError() << "\n";
      return 1;
    }
  }
  if (!write_pictures(root / "UI" / "RedPacket", red_packet_pictures())) return 1;
  if (!write_pictures(root / "UI" / "Wheel", wheel_pictures())) return 1;
  if (!write_pictures(root / "UI" / "Game", game_pictures())) return 1;
  std::cout << "make_assets: wrote sounds, combo pictures, backgrounds, red-packet, wheel and game art under " << root << "\n";
  return 0;
}
