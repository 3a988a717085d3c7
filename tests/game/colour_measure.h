#pragma once
// Colour measures for the palette tests: CIELAB (D65) of an sRGB colour and the CIEDE2000 colour
// difference, which tracks how different two colours look (about 2 is just noticeable; at 20 and
// more two colours are told apart at a glance).

#include <cmath>
#include <glm/glm.hpp>

namespace colour_measure {

inline double linear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

/// L*, a*, b* of an sRGB colour (channels 0..1) under D65.
inline glm::dvec3 lab(glm::vec3 srgb) {
  const double r = linear(srgb.r), g = linear(srgb.g), b = linear(srgb.b);
  const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
  const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
  const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
  const auto f = [](double t) {
    return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0;
  };
  return {116.0 * f(y) - 16.0, 500.0 * (f(x) - f(y)), 200.0 * (f(y) - f(z))};
}

inline double degrees(double radians) { return radians * 180.0 / M_PI; }
inline double radians(double degrees) { return degrees * M_PI / 180.0; }

/// Hue angle in degrees (0..360) of a*, b*.
inline double hue(double a, double b) {
  if (a == 0.0 && b == 0.0) return 0.0;
  const double h = degrees(std::atan2(b, a));
  return h < 0.0 ? h + 360.0 : h;
}

/// CIEDE2000 difference of two L*a*b* colours.
inline double deltaE2000(glm::dvec3 c1, glm::dvec3 c2) {
  const double meanChroma = (std::hypot(c1.y, c1.z) + std::hypot(c2.y, c2.z)) / 2.0;
  const double pow7 = std::pow(meanChroma, 7.0);
  const double g = 0.5 * (1.0 - std::sqrt(pow7 / (pow7 + std::pow(25.0, 7.0))));
  const double a1 = (1.0 + g) * c1.y, a2 = (1.0 + g) * c2.y;
  const double chroma1 = std::hypot(a1, c1.z), chroma2 = std::hypot(a2, c2.z);
  const double h1 = hue(a1, c1.z), h2 = hue(a2, c2.z);
  double dh = 0.0;
  if (chroma1 * chroma2 != 0.0) {
    dh = h2 - h1;
    if (dh > 180.0) dh -= 360.0;
    if (dh < -180.0) dh += 360.0;
  }
  const double dL = c2.x - c1.x;
  const double dC = chroma2 - chroma1;
  const double dH = 2.0 * std::sqrt(chroma1 * chroma2) * std::sin(radians(dh / 2.0));
  const double meanL = (c1.x + c2.x) / 2.0;
  const double meanC = (chroma1 + chroma2) / 2.0;
  double meanH = h1 + h2;
  if (chroma1 * chroma2 != 0.0) {
    meanH =
        std::abs(h1 - h2) <= 180.0 ? (h1 + h2) / 2.0 : (h1 + h2 + (h1 + h2 < 360.0 ? 360.0 : -360.0)) / 2.0;
  }
  const double t = 1.0 - 0.17 * std::cos(radians(meanH - 30.0)) + 0.24 * std::cos(radians(2.0 * meanH)) +
                   0.32 * std::cos(radians(3.0 * meanH + 6.0)) - 0.20 * std::cos(radians(4.0 * meanH - 63.0));
  const double rotation = 30.0 * std::exp(-std::pow((meanH - 275.0) / 25.0, 2.0));
  const double meanC7 = std::pow(meanC, 7.0);
  const double rc = 2.0 * std::sqrt(meanC7 / (meanC7 + std::pow(25.0, 7.0)));
  const double sl = 1.0 + 0.015 * std::pow(meanL - 50.0, 2.0) / std::sqrt(20.0 + std::pow(meanL - 50.0, 2.0));
  const double sc = 1.0 + 0.045 * meanC;
  const double sh = 1.0 + 0.015 * meanC * t;
  const double rt = -std::sin(radians(2.0 * rotation)) * rc;
  return std::sqrt(std::pow(dL / sl, 2.0) + std::pow(dC / sc, 2.0) + std::pow(dH / sh, 2.0) +
                   rt * (dC / sc) * (dH / sh));
}

/// CIEDE2000 difference of two sRGB colours.
inline double deltaE2000(glm::vec3 first, glm::vec3 second) { return deltaE2000(lab(first), lab(second)); }

}  // namespace colour_measure
