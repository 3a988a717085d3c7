#pragma once
// The painting helpers the generated pictures share: colours, soft-edged shapes (covers from 0 to
// 1, soft over about a pixel) and a picture painted pixel by pixel.

#include <algorithm>
#include <cmath>
#include <functional>

namespace paint {

struct Rgb {
  double r, g, b;
};

struct Rgba {
  Rgb c;
  double a;
};

/// A picture named `name` (no extension), `width` x `height`, painted at every pixel centre.
struct Picture {
  const char* name;
  int width, height;
  std::function<Rgba(double, double)> paint;
};

inline Rgb mix(Rgb a, Rgb b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

inline double smooth_edge(double distance, double radius, double softness) {
  return std::clamp((radius - distance) / softness, 0.0, 1.0);
}

/// Cover of a rounded rectangle inset `margin` into a w x h picture, soft over one pixel.
inline double rounded_rect(double x, double y, double w, double h, double margin, double radius) {
  const double dx = std::max({margin + radius - x, x - (w - margin - radius), 0.0});
  const double dy = std::max({margin + radius - y, y - (h - margin - radius), 0.0});
  return smooth_edge(std::hypot(dx, dy), radius, 1.0);
}

/// Cover of a disc of radius r at (cx, cy), soft over one pixel.
inline double disc(double x, double y, double cx, double cy, double r) {
  return smooth_edge(std::hypot(x - cx, y - cy), r, 1.0);
}

/// `colour` laid over `below` with `cover`.
inline Rgba over(Rgba below, Rgb colour, double cover) {
  return {mix(below.c, colour, cover), std::max(below.a, cover)};
}

}  // namespace paint
