// GL maths: angles, directions, vectors, random offsets, launch velocities, easing and texts.
#include <cmath>
#include <string>

#include "core/gl.h"
#include "engine/core/engine.h"
#include "engine/core/numtext.h"

namespace {
// Draws come from the engine's generator, so adding or removing one changes the values that later
// callers get.
float Rand() { return eng::engine().random().Value(); }
constexpr float kPi = 3.14159274f;
}  // namespace

// ---- angles and directions ----

float GL::M_Vector2ToAngle(eng::Vec2 vec) {
  // The axis cases return exact angles and give the zero vector a defined result of 0. Other
  // vectors follow atan2, which is negative below the x axis: (1, -1) gives -45 while (0, -1)
  // gives 270. Use M_PositiveFloatMod where one range is needed.
  if (vec.x == 0.f && vec.y == 0.f) return 0.f;
  if (vec.x == 0.f) return vec.y > 0.f ? 90.f : 270.f;
  if (vec.y == 0.f) return vec.x > 0.f ? 0.f : 180.f;
  return std::atan2(vec.y, vec.x) * kRad2Deg;
}

// Scales so that |x| + |y| equals the coefficient, not the length. At 45 degrees with coefficient
// 1 the result is (0.5, 0.5), about 0.71 long.
eng::Vec2 GL::M_AngleToVector2(float degrees, float coefficient) {
  float a = degrees * kDeg2Rad;
  float c = std::cos(a), s = std::sin(a);
  float sum = std::fabs(c) + std::fabs(s);
  if (sum == 0.f) return {0.f, 0.f};
  float k = coefficient / sum;
  return {c * k, s * k};
}

// Unlike M_AngleToVector2, the result has magnitude as its true length.
eng::Vec2 GL::C_GetVector2FromAngle(float angle_in_degrees, float magnitude) {
  float a = angle_in_degrees * kDeg2Rad;
  return {std::cos(a) * magnitude, std::sin(a) * magnitude};
}

eng::Vec2 GL::M_GetPointOnCircle(eng::Vec3 circle_origin, float radius, float angle_desired) {
  float a = angle_desired * kDeg2Rad;
  return {circle_origin.x + std::cos(a) * radius, circle_origin.y + std::sin(a) * radius};
}

// Sectors are centred on multiples of their width. With four, 0 degrees gives ceil(45 / 90) = 1
// and so sector 0, and 90 gives sector 1. An angle on a border, such as 45, falls into the lower
// sector.
int GL::M_AngleToQuadrant(float angle, int num_quadrants) {
  if (num_quadrants <= 0) return 0;
  float w = 360.f / static_cast<float>(num_quadrants);
  float q = std::ceil((angle + w / 2.f) / w);
  if (!std::isfinite(q)) return 0;
  // Reduce before the int conversion so far-off angles cannot overflow it.
  long long qi = static_cast<long long>(std::fmod(q, static_cast<float>(num_quadrants)));
  // Adding num_quadrants keeps negative angles in range: -90 with four sectors has qi = 0 and
  // gives 3.
  return static_cast<int>((num_quadrants + qi - 1) % num_quadrants);
}

// floor rounds towards minus infinity, so negative values wrap upwards: -90 with a maximum of 360
// gives 270. max_value must not be 0.
float GL::M_PositiveFloatMod(float value, float max_value) {
  return value - std::floor(value / max_value) * max_value;
}

// Swaps left and right: 30 becomes 150 and 200 becomes 340. The second case keeps the result from
// going negative.
float GL::M_MirrorAngle_X_axis(float angle) {
  float a = M_PositiveFloatMod(angle, 360.f);
  return a <= 180.f ? 180.f - a : 540.f - a;
}

// Swaps up and down: 30 becomes 330. An angle of 0 gives 360, not 0.
float GL::M_MirrorAngle_X_axis2(float angle) { return 360.f - M_PositiveFloatMod(angle, 360.f); }

// ---- vectors ----

eng::Vec2 GL::M_Vector2MakeSum1(eng::Vec2 v) {
  // Makes the absolute parts add up to 1, so (3, -1) becomes (0.75, -0.25). The zero vector would
  // divide by zero and is returned as it is.
  float sum = std::fabs(v.x) + std::fabs(v.y);
  if (sum == 0.f) return {0.f, 0.f};
  return {v.x / sum, v.y / sum};
}

eng::Vec2 GL::M_Vector3MakeSum1(eng::Vec3 v) { return M_Vector2MakeSum1({v.x, v.y}); }

eng::Vec2 GL::M_Vec2VelocityChange(eng::Vec2 curr, eng::Vec2 desired, float percent_change) {
  // percent_change is a fraction: 0 keeps curr, 0.5 goes halfway and 1 gives desired. It is not
  // clamped.
  return curr + (desired - curr) * percent_change;
}

// ---- random offsets ----

float GL::M_RandomPitch(float base_value, float allowed_deviation) {
  // A draw of 0 gives the base minus the deviation, 0.5 the base itself and 1 the base plus the
  // deviation.
  return base_value - allowed_deviation + 2.f * Rand() * allowed_deviation;
}

eng::Vec3 GL::M_GetLocationWithDevi(eng::Vec3 location, eng::Vec2 deviation) {
  // The first draw goes to x and the second to y; swapping them changes the results for a given
  // random sequence.
  float r1 = Rand();
  float r2 = Rand();
  return {location.x - deviation.x + 2.f * r1 * deviation.x,
          location.y - deviation.y + 2.f * r2 * deviation.y, 0.f};
}

eng::Vec2 GL::M_GetRandomVec2(float radius, bool normalize_it) {
  float r1 = Rand();
  float r2 = Rand();
  // The point is picked from a square, so without normalising it can lie further away than radius,
  // near the corners. Normalised, its length is 1 whatever the radius, or 0 if both parts are 0.
  eng::Vec2 v{2.f * r1 * radius - radius, 2.f * r2 * radius - radius};
  if (normalize_it) {
    float len = v.Length();
    v = len > 0.f ? v / len : eng::Vec2{0.f, 0.f};
  }
  return v;
}

eng::Vec3 GL::M_GetRandomVec3(float radius, bool normalize_it) {
  eng::Vec2 v = M_GetRandomVec2(radius, normalize_it);
  return {v.x, v.y, 0.f};
}

// x spreads to both sides, while y stays in the upper half of its range: a max_vy of 8 gives 4 to
// 8.
eng::Vec2 GL::M_PickupStyleVec2(float max_vx, float max_vy) {
  float r1 = Rand();
  float r2 = Rand();
  return {2.f * r1 * max_vx - max_vx, max_vy / 2.f + r2 * max_vy / 2.f};
}

// The channels are not clamped and can leave the range 0 to 1. Alpha is taken as given, without
// variation.
eng::Color GL::C_GetNearbyColor(eng::Color color, float variance, float alpha_val) {
  float r1 = Rand();
  float r2 = Rand();
  float r3 = Rand();
  return {color.r + (2.f * r1 * variance - variance), color.g + (2.f * r2 * variance - variance),
          color.b + (2.f * r3 * variance - variance), alpha_val};
}

// ---- motion and easing ----

eng::Vec2 GL::M_CalculateProjectileArcVelocity(eng::Vec3 start, eng::Vec3 target, float spd_in_tiles_per_sec,
                                               float gravity) {
  // The flight time is the straight distance over the speed, and vy then makes up for gravity over
  // that time. Gravity is signed: for dx = 6, dy = 0, speed 3 and gravity -10, t is 2 and the
  // velocity is (3, 10).
  float dx = target.x - start.x, dy = target.y - start.y;
  float d = std::sqrt(dx * dx + dy * dy);
  float t = d / spd_in_tiles_per_sec;
  // Written as a negated test so that NaN is caught too. It covers equal points and a speed that
  // is zero or negative.
  if (!(t > 0.f) || !std::isfinite(t)) return {0.f, 0.f};
  return {dx / t, dy / t - gravity * t / 2.f};
}

// In the easing functions t is the elapsed time, b the start value, c the total change and d the
// duration, which must not be 0. Halfway through a change of 10 from 0 this one has reached 7.5.
// Time is not clamped.
float GL::EQ_EaseOutQuad(float t, float b, float c, float d) {
  t /= d;
  return -c * t * (t - 2.f) + b;
}

// The slow start: halfway through a change of 10 from 0 it has reached 2.5.
float GL::EQ_EaseInQuad(float t, float b, float c, float d) {
  t /= d;
  return c * t * t + b;
}

float GL::EQ_EaseInOutQuad(float t, float b, float c, float d) {
  // u runs from 0 to 2, and the two halves meet at u = 1 with the value b + c / 2.
  float u = t / (d / 2.f);
  if (u < 1.f) return c / 2.f * u * u + b;
  return -c / 2.f * ((u - 1.f) * (u - 3.f) - 1.f) + b;
}

float GL::EQ_EaseInOutCubic(float t, float b, float c, float d) {
  float u = t / (d / 2.f);
  if (u < 1.f) return c / 2.f * u * u * u + b;
  u -= 2.f;
  return c / 2.f * (u * u * u + 2.f) + b;
}

// Keep t between 0 and d; far enough outside, the value under the root turns negative and the
// result is NaN.
float GL::EQ_EaseInOutCirc(float t, float b, float c, float d) {
  float u = t / (d / 2.f);
  if (u < 1.f) return -c / 2.f * (std::sqrt(1.f - u * u) - 1.f) + b;
  u -= 2.f;
  return c / 2.f * (std::sqrt(1.f - u * u) + 1.f) + b;
}

// Rises from 0 to 1 at half the duration and falls back to about 0 at its end.
float GL::EQ_SineBackAndForth(float curr_time, float duration) {
  return std::sin(kPi * curr_time / duration);
}

// ---- texts and conversions ----

std::vector<eng::Vec2> GL::P_ParsePolyLine(std::string_view points_string, float division_base) {
  std::vector<eng::Vec2> out;
  size_t start = 0;
  while (true) {
    // Points are separated by exactly one space: "0,0 16,32" with a base of 16 gives (0, 0) and
    // (1, 2). A double or trailing space makes an empty point, which throws, and so does an empty
    // text.
    size_t sp = points_string.find(' ', start);
    std::string_view point = points_string.substr(start, sp == std::string_view::npos ? sp : sp - start);
    size_t comma = point.find(',');
    if (comma == std::string_view::npos)
      throw eng::FormatError("A polyline point needs an x, a comma and a y. Culprit: " + std::string(point));
    std::string_view ys = point.substr(comma + 1);
    ys = ys.substr(0, ys.find(','));
    float x = eng::ParseFloat(point.substr(0, comma));
    float y = eng::ParseFloat(ys);
    out.push_back({x / division_base, y / division_base});
    if (sp == std::string_view::npos) break;
    start = sp + 1;
  }
  return out;
}

// The counter is shared by all callers, so each call moves it on for the others. After 9 comes 0.
int GL::C_GetWaitFrame() {
  ++_wait_frame_count;
  if (_wait_frame_count == 10) _wait_frame_count = 0;
  return _wait_frame_count;
}

// An empty text counts as digits only, while a sign or a decimal point does not.
bool GL::M_IsDigitsOnly(std::string_view subject) {
  for (char ch : subject)
    if (ch < '0' || ch > '9') return false;
  return true;
}

// Writes two capital hex digits per byte, high half first, so the byte 10 becomes "0A".
std::string GL::ByteArrayToString(const std::vector<uint8_t>& ba) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(ba.size() * 2);
  for (uint8_t b : ba) {
    out += kHex[b >> 4];
    out += kHex[b & 15];
  }
  return out;
}

// Element 0 comes first in the text.
std::string GL::BitArrayToString(const std::vector<bool>& ba) {
  std::string out;
  out.reserve(ba.size());
  for (bool bit : ba) out += bit ? '1' : '0';
  return out;
}
