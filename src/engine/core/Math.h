// Small value types for 2D/3D positions and colours, world units unless noted.
#pragma once

#include <algorithm>
#include <cmath>

namespace quenby::engine {

struct Vec2 {
  float x = 0.0f;
  float y = 0.0f;
};

struct Vec3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
};

// Linear colour with alpha, each channel 0..1.
struct Color {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;

  static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
  static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
};

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDegToRad = kPi / 180.0f;
constexpr float kRadToDeg = 180.0f / kPi;

constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
constexpr Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
constexpr bool operator==(Vec2 a, Vec2 b) { return a.x == b.x && a.y == b.y; }

constexpr Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
constexpr Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
constexpr Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
constexpr bool operator==(Vec3 a, Vec3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

constexpr Vec3 ToVec3(Vec2 v, float z = 0.0f) { return {v.x, v.y, z}; }
constexpr Vec2 ToVec2(Vec3 v) { return {v.x, v.y}; }

inline float Length(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
inline float Length(Vec3 v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }
constexpr float LengthSquared(Vec2 v) { return v.x * v.x + v.y * v.y; }

constexpr float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * t; }

// Unit vector of an angle in degrees, 0 pointing along +x, counter-clockwise.
inline Vec2 DirectionFromDegrees(float degrees) {
  return {std::cos(degrees * kDegToRad), std::sin(degrees * kDegToRad)};
}

// Angle in degrees of a vector, 0 along +x, counter-clockwise, in (-180, 180].
inline float DegreesFromDirection(Vec2 v) { return std::atan2(v.y, v.x) * kRadToDeg; }

// Rotates a vector counter-clockwise by the given angle in degrees.
inline Vec2 Rotate(Vec2 v, float degrees) {
  const float c = std::cos(degrees * kDegToRad);
  const float s = std::sin(degrees * kDegToRad);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace quenby::engine
