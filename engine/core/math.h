/*
 * Defines plain float vectors, a colour and a rectangle, with scalar maths in mathf beside them.
 * The arithmetic operators and static functions take their operands by value and return a new one,
 * while the compound assignments change the object in place. The scalar helpers build on one
 * another: Lerp on Clamp01, Clamp01 on Clamp, and PingPong on Repeat.
 */
#pragma once
// Small value types and the maths the engine provides to game code.
#include <cmath>
#include <cstdint>
#include <algorithm>

namespace eng {

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
  // Compares components exactly, with no tolerance, so two calculations of the same point may
  // differ by rounding.
  constexpr bool operator==(const Vec2&) const = default;
  float Length() const { return std::sqrt(x * x + y * y); }
  constexpr float SqrLength() const { return x * x + y * y; }
  // Unit vector; the zero vector stays zero.
  Vec2 Normalized() const {
    float l = Length();
    // A vector no longer than 1e-5 also gives zero, so a tiny direction is dropped rather than
    // scaled up.
    return l > 1e-5f ? Vec2{x / l, y / l} : Vec2{0, 0};
  }
  static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
  // The sign tells the side: (1, 0) with (0, 1) gives 1, and swapping them gives -1.
  static constexpr float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
  static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
  // Unsigned angle in degrees between two directions.
  static float Angle(Vec2 a, Vec2 b);
  static Vec2 Lerp(Vec2 a, Vec2 b, float t);
  static Vec2 MoveTowards(Vec2 cur, Vec2 target, float max_delta);
};
constexpr Vec2 operator*(float s, Vec2 v) { return {v.x * s, v.y * s}; }

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  // Not explicit, so a Vec2 converts by itself where a Vec3 is expected.
  constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}
  constexpr Vec2 xy() const { return {x, y}; }
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  constexpr bool operator==(const Vec3&) const = default;
  float Length() const { return std::sqrt(x * x + y * y + z * z); }
  static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
  static Vec3 Lerp(Vec3 a, Vec3 b, float t);
  static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
};
constexpr Vec3 operator*(float s, Vec3 v) { return {v.x * s, v.y * s, v.z * s}; }

struct Vec4 {
  float x = 0, y = 0, z = 0, w = 0;
  constexpr bool operator==(const Vec4&) const = default;
};

// RGBA colour, channels 0..1.
struct Color {
  // A default colour is opaque white, not transparent.
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(const Color&) const = default;
  static Color Lerp(Color a, Color b, float t);  // t clamped to [0, 1]
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

// Axis-aligned rectangle by minimum corner and size.
struct Rect {
  float x = 0, y = 0, w = 0, h = 0;
  constexpr float xMax() const { return x + w; }
  constexpr float yMax() const { return y + h; }
  // The edges count as inside, so two rectangles sharing an edge both contain a point on it. A
  // negative w or h contains nothing.
  constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
  constexpr bool operator==(const Rect&) const = default;
};

namespace mathf {
inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
inline constexpr float Epsilon = 1.401298e-45f;

// Expects lo <= hi. NaN fails both comparisons and comes back unchanged.
inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.f, 1.f); }
inline int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// The ends may be in either order: (20, 10, 15) gives 0.5. Equal ends give 0 instead of a division
// by zero.
inline float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.f; }
inline float Sign(float v) { return v >= 0 ? 1.f : -1.f; }  // 0 counts as positive
// floor rounds down, so a negative t wraps upward: Repeat(-30, 360) is 330. The Clamp catches
// rounding just outside the range, so length itself can come back. length must not be 0.
inline float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.f, length); }
// Rises to length and falls back: with length 3, t = 5 gives 3 - |5 - 3| = 1.
inline float PingPong(float t, float length) { t = Repeat(t, length * 2.f); return length - std::fabs(t - length); }
// Shortest signed difference between two angles in degrees, in (-180, 180].
float DeltaAngle(float current, float target);
// Moves an angle toward a target the shorter way, by at most max_delta degrees.
float MoveTowardsAngle(float current, float target, float max_delta);
// Lands exactly on target once it is within reach. A negative max_delta moves away from it.
float MoveTowards(float current, float target, float max_delta);
// The result is not wrapped: from 350 to 10 at t = 0.5 it is 360.
float LerpAngle(float a, float b, float t);
// Round to nearest with halves to even (2.5 -> 2, 3.5 -> 4); never std::round.
float RoundHalfEven(float v);
// The rounded value must fit an int.
int RoundToInt(float v);
inline int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
inline int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
// The tolerance grows with the larger magnitude: near 1000 it is about 0.001. The second term
// keeps it above zero, so that 0 and 0 pass the strict comparison.
inline bool Approximately(float a, float b) {
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1.1754944e-38f * 8);
}
float SmoothStep(float from, float to, float t);
}  // namespace mathf

}  // namespace eng
