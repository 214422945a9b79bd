#pragma once
// The steps both ray-cast movers (Mover2 for bodies, LiftableMover for carried objects) take the
// same way: the slope of a hit surface, the climb up a slope, and what a sideways ray's hit does to
// the step's displacement. `Info` is the mover's CollisionInfo.
#include <algorithm>
#include <cmath>

#include "engine/core/math.h"

namespace body_move {

inline constexpr float kDeg2Rad = 0.017453292519943295f;

// Sign with 0 counted as positive.
inline float Sign(float v) { return v >= 0.f ? 1.f : -1.f; }

// Angle in degrees between a surface normal and straight up. Rounded to 1e-4 degrees so that a
// surface built at a whole angle compares equal to that angle.
inline float SurfaceAngle(eng::Vec2 normal) {
  const double len = std::sqrt(double(normal.x) * normal.x + double(normal.y) * normal.y);
  if (len <= 0.0) return 0.f;
  const double c = std::clamp(double(normal.y) / len, -1.0, 1.0);
  const double deg = std::acos(c) * 57.29577951308232;
  return static_cast<float>(std::round(deg * 1e4) / 1e4);
}

// Walks the displacement up a slope of `slope_angle` degrees, unless it already rises faster (a
// jump up the slope).
template <class Info>
void ClimbSlope(Info& info, eng::Vec3& velocity, float slope_angle) {
  const float m = std::cos(slope_angle * kDeg2Rad) * std::fabs(velocity.x);
  const float climb = std::sin(slope_angle * kDeg2Rad) * m;
  if (velocity.y > climb) return;
  velocity.y = climb;
  velocity.x = std::cos(slope_angle * kDeg2Rad) * m * Sign(velocity.x);
  info.below = true;
  info.climbing_slope = true;
  info.slope_angle = slope_angle;
}

// Sideways ray `ray` (0 the lowest) going `d` (-1 or 1) hit a surface of slope `angle` at
// `distance`: the lowest ray climbs a walkable slope; a wall (or any ray while not climbing) stops
// the displacement at the surface and shortens the later rays to `distance`.
template <class Info>
void SideHit(Info& info, eng::Vec3& velocity, float& length, int ray, float d, float angle, float distance,
             float max_climb_angle, float skin_width) {
  if (ray == 0 && angle <= max_climb_angle) {
    if (info.descending_slope) {
      info.descending_slope = false;
      velocity = info.velocity_old;
    }
    float to_foot = 0.f;
    if (angle != info.slope_angle_old) {
      to_foot = distance - skin_width;
      velocity.x -= to_foot * d;
    }
    ClimbSlope(info, velocity, angle);
    velocity.x += to_foot * d;
  }
  if (!info.climbing_slope || angle > max_climb_angle) {
    velocity.x = (distance - skin_width) * d;
    length = distance;
    if (info.climbing_slope) velocity.y = std::tan(info.slope_angle * kDeg2Rad) * std::fabs(velocity.x);
    info.left = d == -1.f;
    info.right = d == 1.f;
  }
}

}  // namespace body_move
