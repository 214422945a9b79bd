/*
 * Interpolates, steps and measures angles for the vector, colour and scalar types. Interpolation
 * factors are clamped to [0, 1], so results do not run past the ends. The angle functions first
 * reduce a difference to at most half a turn.
 */
#include "engine/core/math.h"

namespace eng {

float Vec2::Angle(Vec2 a, Vec2 b) {
  float denom = std::sqrt(a.SqrLength() * b.SqrLength());
  if (denom < 1e-15f) return 0.f;
  // Rounding can push the quotient just past 1, where acos would give NaN.
  float d = mathf::Clamp(Dot(a, b) / denom, -1.f, 1.f);
  return std::acos(d) * mathf::Rad2Deg;
}
Vec2 Vec2::Lerp(Vec2 a, Vec2 b, float t) {
  t = mathf::Clamp01(t);
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}
Vec2 Vec2::MoveTowards(Vec2 cur, Vec2 target, float max_delta) {
  Vec2 d = target - cur;
  float dist = d.Length();
  if (dist <= max_delta || dist == 0.f) return target;
  return cur + d / dist * max_delta;
}
Vec3 Vec3::Lerp(Vec3 a, Vec3 b, float t) {
  t = mathf::Clamp01(t);
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}
Color Color::Lerp(Color a, Color b, float t) {
  t = mathf::Clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

namespace mathf {
float DeltaAngle(float current, float target) {
  float d = Repeat(target - current, 360.f);
  // From 10 to 350 the wrapped difference is 340, which becomes -20.
  if (d > 180.f) d -= 360.f;
  return d;
}
float MoveTowards(float current, float target, float max_delta) {
  if (std::fabs(target - current) <= max_delta) return target;
  return current + Sign(target - current) * max_delta;
}
float MoveTowardsAngle(float current, float target, float max_delta) {
  float d = DeltaAngle(current, target);
  if (-max_delta < d && d < max_delta) return target;
  // Restates the target near current: from 350 to 10 it becomes 370, so the result can leave
  // 0..360.
  target = current + d;
  return MoveTowards(current, target, max_delta);
}
float LerpAngle(float a, float b, float t) {
  float d = Repeat(b - a, 360.f);
  if (d > 180.f) d -= 360.f;
  return a + d * Clamp01(t);
}
float RoundHalfEven(float v) { return static_cast<float>(std::nearbyint(static_cast<double>(v))); }
int RoundToInt(float v) { return static_cast<int>(RoundHalfEven(v)); }
float SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  t = -2.f * t * t * t + 3.f * t * t;
  return to * t + from * (1.f - t);
}
}  // namespace mathf
}  // namespace eng
