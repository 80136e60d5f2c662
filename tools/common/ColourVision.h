// How far apart two colours look, to a person with normal colour vision and to one with
// each of the three full colour blindnesses: sRGB to CIELAB (D65), the CIEDE2000
// difference (Sharma, Wu and Dalal 2005), and the colour-blindness simulation of Machado,
// Oliveira and Fernandes (2009) at full severity, applied to linear RGB. A difference of
// about 2 is just noticeable side by side; 20 and more reads as another colour at a
// glance.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

namespace quenby::colour {

struct Rgb {  // sRGB, each channel 0..1
  double r = 0.0, g = 0.0, b = 0.0;
};

struct Lab {
  double l = 0.0, a = 0.0, b = 0.0;
};

enum class Vision { Normal, Protanopia, Deuteranopia, Tritanopia };
inline constexpr std::array<Vision, 4> kVisions = {Vision::Normal, Vision::Protanopia,
                                                   Vision::Deuteranopia, Vision::Tritanopia};

inline std::string_view VisionName(Vision v) {
  switch (v) {
    case Vision::Normal:
      return "normal vision";
    case Vision::Protanopia:
      return "protanopia";
    case Vision::Deuteranopia:
      return "deuteranopia";
    case Vision::Tritanopia:
      break;
  }
  return "tritanopia";
}

inline Rgb FromBytes(int r, int g, int b) { return {r / 255.0, g / 255.0, b / 255.0}; }

inline double ToLinear(double c) {
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
inline double ToGamma(double c) {
  c = std::clamp(c, 0.0, 1.0);
  return c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1.0 / 2.4) - 0.055;
}

// The colour as a person with `vision` sees it, as the sRGB colour that looks the same to
// normal vision.
inline Rgb Simulate(Rgb c, Vision vision) {
  using M = std::array<std::array<double, 3>, 3>;
  // Machado et al. 2009, severity 1.0; each row sums to 1, so greys stay grey.
  static constexpr M kProtanopia = {{{0.152286, 1.052583, -0.204868},
                                     {0.114503, 0.786281, 0.099216},
                                     {-0.003882, -0.048116, 1.051998}}};
  static constexpr M kDeuteranopia = {{{0.367322, 0.860646, -0.227968},
                                       {0.280085, 0.672501, 0.047413},
                                       {-0.011820, 0.042940, 0.968881}}};
  static constexpr M kTritanopia = {{{1.255528, -0.076749, -0.178779},
                                     {-0.078411, 0.930809, 0.147602},
                                     {0.004733, 0.691367, 0.303900}}};
  if (vision == Vision::Normal) return c;
  const M& m = vision == Vision::Protanopia     ? kProtanopia
               : vision == Vision::Deuteranopia ? kDeuteranopia
                                                : kTritanopia;
  const double in[3] = {ToLinear(c.r), ToLinear(c.g), ToLinear(c.b)};
  double out[3];
  for (int i = 0; i < 3; ++i) out[i] = m[i][0] * in[0] + m[i][1] * in[1] + m[i][2] * in[2];
  return {ToGamma(out[0]), ToGamma(out[1]), ToGamma(out[2])};
}

inline Lab ToLab(Rgb c) {
  const double r = ToLinear(c.r), g = ToLinear(c.g), b = ToLinear(c.b);
  // sRGB primaries to XYZ, scaled by the D65 white point.
  const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
  const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
  const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
  auto f = [](double t) {
    constexpr double kE = 216.0 / 24389.0, kK = 24389.0 / 27.0;
    return t > kE ? std::cbrt(t) : (kK * t + 16.0) / 116.0;
  };
  const double fx = f(x), fy = f(y), fz = f(z);
  return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

inline double Ciede2000(Lab p, Lab q) {
  constexpr double kPi = 3.14159265358979323846;
  auto deg = [&](double rad) { return rad * 180.0 / kPi; };
  auto rad = [&](double d) { return d * kPi / 180.0; };
  const double c1 = std::hypot(p.a, p.b), c2 = std::hypot(q.a, q.b);
  const double cMean7 = std::pow((c1 + c2) / 2.0, 7.0);
  const double g = 0.5 * (1.0 - std::sqrt(cMean7 / (cMean7 + std::pow(25.0, 7.0))));
  const double a1 = (1.0 + g) * p.a, a2 = (1.0 + g) * q.a;
  const double cp1 = std::hypot(a1, p.b), cp2 = std::hypot(a2, q.b);
  auto hue = [&](double b, double a) {
    if (a == 0.0 && b == 0.0) return 0.0;
    const double h = deg(std::atan2(b, a));
    return h < 0.0 ? h + 360.0 : h;
  };
  const double h1 = hue(p.b, a1), h2 = hue(q.b, a2);
  const double dL = q.l - p.l, dC = cp2 - cp1;
  double dh = 0.0;
  if (cp1 * cp2 != 0.0) {
    dh = h2 - h1;
    if (dh > 180.0) dh -= 360.0;
    if (dh < -180.0) dh += 360.0;
  }
  const double dH = 2.0 * std::sqrt(cp1 * cp2) * std::sin(rad(dh / 2.0));
  const double lMean = (p.l + q.l) / 2.0, cMean = (cp1 + cp2) / 2.0;
  double hMean = h1 + h2;
  if (cp1 * cp2 != 0.0) {
    if (std::fabs(h1 - h2) <= 180.0) {
      hMean /= 2.0;
    } else {
      hMean = h1 + h2 < 360.0 ? (h1 + h2 + 360.0) / 2.0 : (h1 + h2 - 360.0) / 2.0;
    }
  }
  const double t = 1.0 - 0.17 * std::cos(rad(hMean - 30.0)) + 0.24 * std::cos(rad(2.0 * hMean)) +
                   0.32 * std::cos(rad(3.0 * hMean + 6.0)) -
                   0.20 * std::cos(rad(4.0 * hMean - 63.0));
  const double dTheta = 30.0 * std::exp(-std::pow((hMean - 275.0) / 25.0, 2.0));
  const double cMeanP7 = std::pow(cMean, 7.0);
  const double rc = 2.0 * std::sqrt(cMeanP7 / (cMeanP7 + std::pow(25.0, 7.0)));
  const double sl = 1.0 + 0.015 * (lMean - 50.0) * (lMean - 50.0) /
                              std::sqrt(20.0 + (lMean - 50.0) * (lMean - 50.0));
  const double sc = 1.0 + 0.045 * cMean, sh = 1.0 + 0.015 * cMean * t;
  const double rt = -std::sin(rad(2.0 * dTheta)) * rc;
  const double l = dL / sl, c = dC / sc, h = dH / sh;
  return std::sqrt(l * l + c * c + h * h + rt * c * h);
}

// The CIEDE2000 difference of two sRGB colours as a person with `vision` sees them.
inline double Difference(Rgb a, Rgb b, Vision vision) {
  return Ciede2000(ToLab(Simulate(a, vision)), ToLab(Simulate(b, vision)));
}

}  // namespace quenby::colour
