/*
 * Moves a box-shaped body by casting rays from its edges and trimming the requested displacement
 * before applying it. Move refreshes the ray layout, gathers the surroundings into _region, then
 * lets the slope, sideways and vertical steps edit one shared velocity in turn. The contacts they
 * find stay in collision_info for the caller. The collision rule sets which layers the rays meet,
 * and tags on the bodies then decide which foes are passed through. The ground queries reuse the
 * ray origins of the last refresh, so they describe the body as it stood then.
 */
#include "physics_combat/mover2.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "core/gl.h"
#include "core/qm2.h"
#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"
#include "physics_combat/body_move.h"
#include "physics_combat/liftable_mover.h"

namespace {

using eng::Vec2;
using eng::Vec3;

constexpr float kDeg2Rad = 0.017453292519943295f;

// Sign with 0 counted as positive.
float Sign(float v) { return v >= 0.f ? 1.f : -1.f; }

using body_move::SurfaceAngle;

// Both helpers follow the collider pointer, so call them only once the hit has tested true.
int LayerOf(const eng::RaycastHit2D& hit) { return hit.collider->gameObject()->layer(); }
bool HitTagged(const eng::RaycastHit2D& hit, const std::string& tag) {
  return hit.collider->gameObject()->CompareTag(tag);
}

}  // namespace

int Mover2::MaskOfRule(MOVER_COLLISION_RULE rule) {
  switch (rule) {
    case MOVER_COLLISION_RULE::TEAM_FRIENDLY:
      return GL::mask_GROUND_LIFTABLE_OWP_ENEMY;
    case MOVER_COLLISION_RULE::TEAM_NPC:
      return GL::mask_GROUND_OWP;
    case MOVER_COLLISION_RULE::TEAM_ENEMY:
      return GL::mask_GROUND_LIFTABLE_OWP_PLAYER;
    case MOVER_COLLISION_RULE::TEAM_ENEMY_GROUND_OWP_ONLY:
      return GL::mask_GROUND_OWP;
    case MOVER_COLLISION_RULE::TEAM_ENEMY_GHOST:
      return GL::mask_GROUND_LIFTABLE_OWP;
    case MOVER_COLLISION_RULE::TEAM_ENEMY_NO_LIFTABLE:
      return GL::mask_GROUND_OWP | GL::mask_PLAYER;
    case MOVER_COLLISION_RULE::TEAM_ENEMY_GROUND_ONLY:
      return GL::mask_GROUND;
    case MOVER_COLLISION_RULE::TEAM_ENEMY_GROUND_AND_LIFTABLE:
      return GL::mask_GROUND_LIFTABLE;
    case MOVER_COLLISION_RULE::TEAM_ENEMY_NO_LIFTABLE_AND_OWP:
      return GL::mask_GROUND_PLAYER;
  }
  // Reached by a value outside the enumeration; the switch has no default label.
  throw std::runtime_error("Unimplemented MOVER COLLISION RULE!!!");
}

void Mover2::Awake() {
  _transform = &transform();
  _bc = gameObject()->GetComponent<eng::BoxCollider2D>();
  CalculateRaySpacing();
  SetCollisionRule(collision_rule);
}

void Mover2::SetCollisionRule(MOVER_COLLISION_RULE rule) {
  // Looked up first, so a throw leaves the old rule and mask in place. The assignment below also
  // discards earlier ModifyCollisionRule changes.
  int mask = MaskOfRule(rule);
  collision_rule = rule;
  obs_react_mask = mask;
}

// Takes layer bits, not a layer number. collision_rule stays as it was, so the tag tests in the
// collision steps still follow the rule.
void Mover2::ModifyCollisionRule(int mask_layer, bool add) {
  if (add)
    obs_react_mask |= mask_layer;
  else
    obs_react_mask &= ~mask_layer;
}

void Mover2::CalculateRaySpacing() {
  if (!_bc) throw std::logic_error("Mover2 on \"" + gameObject()->name() + "\" needs a BoxCollider2D");
  eng::Bounds2D b = _bc->bounds();
  // Rays spread over the box less the skin on both sides. A shrunk height of 0.9 with 4 rays gives
  // a spacing of 0.3; the minimum of 2 keeps the divisor above zero.
  Vec2 size = b.size() - Vec2{2 * skin_width, 2 * skin_width};
  horizontal_ray_count = std::max(horizontal_ray_count, 2);
  vertical_ray_count = std::max(vertical_ray_count, 2);
  horizontal_ray_spacing = size.y / static_cast<float>(horizontal_ray_count - 1);
  vertical_ray_spacing = size.x / static_cast<float>(vertical_ray_count - 1);
}

void Mover2::UpdateRaycastOrigins() {
  if (!_bc) throw std::logic_error("Mover2 on \"" + gameObject()->name() + "\" needs a BoxCollider2D");
  eng::Bounds2D b = _bc->bounds();
  // Starting inside the box by the skin width keeps a surface the body touches ahead of the ray.
  // The steps subtract the skin from hit distances again.
  Vec2 lo = b.min + Vec2{skin_width, skin_width};
  Vec2 hi = b.max - Vec2{skin_width, skin_width};
  raycast_origins.bottom_left = lo;
  raycast_origins.bottom_right = {hi.x, lo.y};
  raycast_origins.top_left = {lo.x, hi.y};
  raycast_origins.top_right = hi;
}

void Mover2::_GatherAround(const Vec3& velocity) {
  // Sideways the rays reach the displacement and the skin; up and down the displacement, the skin
  // and a slope climb of up to six times the sideways part; down also the slope probe's 5 units.
  // A ray beyond the region is cast against the whole world, so this only has to fit the usual step.
  float ex = std::fabs(velocity.x) + skin_width;
  float ey = std::fabs(velocity.y) + 6.f * std::fabs(velocity.x) + skin_width;
  const RaycastOrigins& o = raycast_origins;
  _region.Gather({o.bottom_left.x - ex, o.bottom_left.y - std::max(ey, 5.f)},
                 {o.top_right.x + ex, o.top_right.y + ey}, obs_react_mask);
}

eng::RaycastHit2D Mover2::_Cast(Vec2 origin, Vec2 direction, float length, int mask) {
  return _region.Raycast(origin, direction, length, mask);
}

// The order matters: the descent may rewrite x and y before the sideways rays use x, and the
// vertical rays start from the x that step leaves. Contacts are cleared first because each step
// adds to them. The one-way platform timer runs down here, not in OutsideForceMove.
Vec3 Mover2::Move(Vec3 velocity) {
  CalculateRaySpacing();
  UpdateRaycastOrigins();
  _GatherAround(velocity);
  collision_info.Reset();
  collision_info.velocity_old = velocity;
  _ignore_owp_time -= eng::time().deltaTime;
  if (velocity.y < 0.f) _DescendSlope(velocity);
  if (velocity.x != 0.f) _HorizontalCollisions(velocity);
  if (velocity.y != 0.f) _VerticalCollisions(velocity);
  eng::Physics2D::World().Translate(*_transform, velocity);
  _region.Invalidate();  // later casts come after other code ran
  return velocity;
}

// A push clips only x against obstacles; there is no vertical step. Contacts are not cleared, so
// those of the last Move remain and new side hits add to them.
Vec3 Mover2::OutsideForceMove(Vec3 velocity) {
  CalculateRaySpacing();
  UpdateRaycastOrigins();
  _GatherAround(velocity);
  collision_info.velocity_old = velocity;
  if (velocity.x != 0.f) _HorizontalCollisions(velocity);
  // The carried liftable gets the displacement already clipped for the player. Its own result is
  // not read back, so the player's move does not depend on it.
  if (is_vizu) {
    LiftableMover* carried = gameObject()->GetComponent<LiftableMover>();
    if (carried && carried->isActiveAndEnabled()) carried->OutsideForceMove(velocity);
  }
  eng::Physics2D::World().Translate(*_transform, velocity);
  _region.Invalidate();  // later casts come after other code ran
  return velocity;
}

void Mover2::_DescendSlope(Vec3& velocity) {
  float d = Sign(velocity.x);
  // The trailing corner is the one nearest a slope that falls away in the direction of travel.
  Vec2 origin = d == -1.f ? raycast_origins.bottom_right : raycast_origins.bottom_left;
  eng::RaycastHit2D hit = _Cast(origin, {0, -1}, 5.f, obs_react_mask);
  if (!hit) return;
  float a = SurfaceAngle(hit.normal);
  if (a == 0.f || a > max_descend_angle) return;
  if (Sign(hit.normal.x) != d) return;
  float abs_x = std::fabs(velocity.x);
  // Ground farther below than this step can descend means the body is in the air, so it is left to
  // fall.
  if (hit.distance - skin_width > std::tan(a * kDeg2Rad) * abs_x) return;
  // Travel along the slope is shortened too: x of 1 on 30 degrees gives m 0.866, then x 0.75 and a
  // further drop of 0.433, which keeps the ratio tan 30.
  float m = std::cos(a * kDeg2Rad) * abs_x;
  velocity.x = std::cos(a * kDeg2Rad) * m * d;
  velocity.y -= std::sin(a * kDeg2Rad) * m;
  collision_info.slope_angle = a;
  collision_info.descending_slope = true;
  collision_info.below = true;
}

void Mover2::ClimbSlope(Vec3& velocity, float slope_angle) {
  body_move::ClimbSlope(collision_info, velocity, slope_angle);
}

void Mover2::_HorizontalCollisions(Vec3& velocity) {
  float d = Sign(velocity.x);
  float length = std::fabs(velocity.x) + skin_width;
  const int player_layer = GL::num_layer_PLAYER, enemy_layer = GL::num_layer_ENEMY;
  const int owp_layer = GL::num_layer_ONEWAYPLATFORM, liftable_layer = GL::num_layer_LIFTABLE;
  for (int i = 0; i < horizontal_ray_count; ++i) {
    Vec2 origin = d == -1.f ? raycast_origins.bottom_left : raycast_origins.bottom_right;
    origin.y += horizontal_ray_spacing * static_cast<float>(i);
    Vec2 dir{d, 0};
    eng::RaycastHit2D hit = _Cast(origin, dir, length, obs_react_mask);
    if (!hit) continue;

    // Bodies of the other side that this body passes through.
    int layer = LayerOf(hit);
    // Casting again without the passed body's layer lets a wall behind it still block. The layer
    // is then read anew, since the platform and liftable tests below depend on the new hit.
    if (collision_rule == MOVER_COLLISION_RULE::TEAM_ENEMY && layer == player_layer &&
        (HitTagged(hit, GL::tag_player_injured) || gameObject()->CompareTag(GL::tag_enemy_pass) ||
         HitTagged(hit, GL::tag_enemy_ghost))) {
      hit = _Cast(origin, dir, length, obs_react_mask & ~GL::M_LayerNumToMask(player_layer));
      if (!hit) continue;
      layer = LayerOf(hit);
    } else if (collision_rule == MOVER_COLLISION_RULE::TEAM_FRIENDLY && layer == enemy_layer &&
               (gameObject()->CompareTag(GL::tag_player_injured) || HitTagged(hit, GL::tag_enemy_pass) ||
                HitTagged(hit, GL::tag_enemy_ghost))) {
      hit = _Cast(origin, dir, length, obs_react_mask & ~GL::M_LayerNumToMask(enemy_layer));
      if (!hit) continue;
      layer = LayerOf(hit);
    }

    // A one-way platform blocks sideways only the lowest ray, while not moving up or dropping through.
    if (layer == owp_layer &&
        !(i == 0 && _ignore_owp_time <= 0.f && velocity.y <= 0.f && hit.normal.y >= 0.f))
      continue;
    if (layer == liftable_layer) collision_info.pushing_against_liftable = true;

    body_move::SideHit(collision_info, velocity, length, i, d, SurfaceAngle(hit.normal), hit.distance,
                       max_climb_angle, skin_width);
  }
}

void Mover2::_JumpReaction(const eng::RaycastHit2D& hit, const Vec3& velocity) {
  IVizuJumpable* jumpable = nullptr;
  for (const auto& c : hit.collider->gameObject()->components()) {
    if (c->destroyed()) continue;
    if ((jumpable = dynamic_cast<IVizuJumpable*>(c.get()))) break;
  }
  if (!jumpable) {
    // A foe the player can land on must carry one; the landing still counts as a floor.
    eng::Log::Error("The player landed on \"" + hit.collider->gameObject()->name() +
                        "\", which has no IVizuJumpable component",
                    "Mover2");
    return;
  }
  // The foe works on a copy, so the displacement being clipped keeps its value whatever the
  // reaction does to bounce.
  Vec3 bounce = velocity;
  VIZU_JUMP_RXN rxn = jumpable->ReceiveGalesJump(_transform, bounce);
  if (QM2::vizu_script) QM2::vizu_script->InformVizuOfJumpRxn(rxn, bounce);
  _region.Invalidate();  // the foe and the player's script may have changed layers
}

void Mover2::_VerticalCollisions(Vec3& velocity) {
  float d = Sign(velocity.y);
  float length = std::fabs(velocity.y) + skin_width;
  const int player_layer = GL::num_layer_PLAYER, enemy_layer = GL::num_layer_ENEMY;
  const int owp_layer = GL::num_layer_ONEWAYPLATFORM, liftable_layer = GL::num_layer_LIFTABLE;
  const int without_player = obs_react_mask & ~GL::M_LayerNumToMask(player_layer);
  const int without_enemy = obs_react_mask & ~GL::M_LayerNumToMask(enemy_layer);
  const int last = vertical_ray_count - 1;
  for (int i = 0; i < vertical_ray_count; ++i) {
    // The rays look from where the horizontal step has already put the body.
    Vec2 origin = d == -1.f ? raycast_origins.bottom_left : raycast_origins.top_left;
    origin.x += vertical_ray_spacing * static_cast<float>(i) + velocity.x;
    Vec2 dir{0, d};
    eng::RaycastHit2D hit = _Cast(origin, dir, length, obs_react_mask);
    if (!hit) continue;

    int layer = LayerOf(hit);
    if (collision_rule == MOVER_COLLISION_RULE::TEAM_ENEMY && layer == player_layer) {
      if (HitTagged(hit, GL::tag_player_injured) || gameObject()->CompareTag(GL::tag_enemy_pass) ||
          HitTagged(hit, GL::tag_enemy_ghost)) {
        hit = _Cast(origin, dir, length, without_player);
        if (!hit) continue;
      }
    } else if (collision_rule == MOVER_COLLISION_RULE::TEAM_FRIENDLY && layer == enemy_layer) {
      if (HitTagged(hit, GL::tag_enemy_ghost)) {
        hit = _Cast(origin, dir, length, without_enemy);
        if (!hit) continue;
      } else if (HitTagged(hit, GL::tag_enemy_pass)) {
        // A foe tagged as passable is a floor only for a falling player whose feet are within 0.2
        // of its top: feet at 3.1 over a top at 3.0 land, feet at 2.5 pass through.
        float top = hit.collider->bounds().max.y;
        if (is_vizu && velocity.y < 0.f && std::fabs(raycast_origins.bottom_left.y - top) <= 0.2f) {
          _JumpReaction(hit, velocity);  // landed on it: it is a floor
        } else {
          hit = _Cast(origin, dir, length, without_enemy);
          if (!hit) continue;
        }
      } else if (is_vizu) {
        // An injured player falls through an ordinary foe. Otherwise the foe blocks, and it also
        // reacts when the player comes down from above its position.
        if (gameObject()->CompareTag(GL::tag_player_injured)) {
          hit = _Cast(origin, dir, length, without_enemy);
          if (!hit) continue;
        } else if (_transform->position().y > hit.transform()->position().y && velocity.y < 0.f) {
          _JumpReaction(hit, velocity);
        }
      }
    }

    // Read again because a second cast may have replaced the hit.
    layer = LayerOf(hit);
    if (layer == liftable_layer) collision_info.standing_on_liftable = true;
    if (layer == owp_layer) {
      // One-way platforms do not stop upward movement, nor a body still dropping through after
      // PerformLedgeDrop.
      if (d == 1.f || _ignore_owp_time > 0.f) continue;
      if (i != 0 && i != last) continue;
      // Of the end rays, a platform leaning left counts for the last ray only, one leaning right for
      // the first only, a level one for both.
      if (hit.normal.x < 0.f && i != last) continue;
      if (hit.normal.x > 0.f && i != 0) continue;
    }

    // Stops a skin width short of the surface; a hit nearer than the skin reverses the sign and
    // backs the body off. Shortening the ray to this distance means later rays can only find
    // something as near or nearer.
    velocity.y = (hit.distance - skin_width) * d;
    length = hit.distance;
    // When a ceiling cuts the climb, x is cut to match so the body stays on the slope: on 45
    // degrees, y reduced to 0.1 leaves x at 0.1.
    if (collision_info.climbing_slope)
      velocity.x = velocity.y / std::tan(collision_info.slope_angle * kDeg2Rad) * Sign(velocity.x);
    collision_info.below = d == -1.f;
    collision_info.above = d == 1.f;
  }

  if (collision_info.climbing_slope) {
    // A change of slope within the step.
    float e = Sign(velocity.x);
    float side_length = std::fabs(velocity.x) + skin_width;
    // Cast from the leading foot at its new height. If the climb meets a face of another angle, x
    // ends a skin short of it and the new angle is recorded.
    Vec2 origin = e == -1.f ? raycast_origins.bottom_left : raycast_origins.bottom_right;
    origin.y += velocity.y;
    eng::RaycastHit2D hit = _Cast(origin, {e, 0}, side_length, obs_react_mask);
    if (hit) {
      float a = SurfaceAngle(hit.normal);
      if (a != collision_info.slope_angle) {
        velocity.x = (hit.distance - skin_width) * e;
        collision_info.slope_angle = a;
      }
    }
  }
}

// Measured from the inset origins, so a body resting a skin width off the ground reads about two
// skin widths. Finding nothing in range returns 100. What counts as ground is whatever
// obs_react_mask holds, which may include bodies.
float Mover2::DistanceToGround(float distance_to_scan) {
  float best = 100.f;
  bool any = false;
  float length = std::fabs(distance_to_scan) + skin_width;
  for (int i = 0; i < vertical_ray_count; ++i) {
    Vec2 origin = raycast_origins.bottom_left;
    origin.x += vertical_ray_spacing * static_cast<float>(i);
    eng::RaycastHit2D hit = _Cast(origin, {0, -1}, length, obs_react_mask);
    if (hit && (!any || hit.distance < best)) {
      best = hit.distance;
      any = true;
    }
  }
  return any ? best : 100.f;
}

// x is the left foot and y the right. -1 means nothing within 0.2, distinct from 0 for level
// ground: past a right-hand ledge the result is (0, -1). The mask is fixed, whatever the collision
// rule.
Vec2 Mover2::VizuScanSlopeAngles() {
  auto scan = [&](Vec2 origin) {
    eng::RaycastHit2D hit = _Cast(origin, {0, -1}, 0.2f, GL::mask_GROUND_OWP);
    return hit ? SurfaceAngle(hit.normal) : -1.f;
  };
  return {scan(raycast_origins.bottom_left), scan(raycast_origins.bottom_right)};
}

bool Mover2::PerformLedgeDrop(float time_to_ignore_owp, bool just_querying) {
  UpdateRaycastOrigins();
  GL::HitSet hits =
      GL::C_CastMultiRaysAllHits(raycast_origins.bottom_left, raycast_origins.bottom_right, {0, -0.3f},
                                 GL::mask_GROUND_LIFTABLE_OWP_ENEMY, 3, GL::white_color, true);
  const int owp_layer = GL::num_layer_ONEWAYPLATFORM, enemy_layer = GL::num_layer_ENEMY;
  bool on_owp = false, on_other = false;
  // Each hit counts, not just the nearest, so a platform with solid ground or a liftable close
  // beneath refuses the drop. A foe tagged as a wall refuses it too.
  for (const eng::RaycastHit2D& hit : hits) {
    int layer = LayerOf(hit);
    if (layer == owp_layer)
      on_owp = true;
    else if (layer == enemy_layer && !HitTagged(hit, GL::tag_enemy_wall))
      continue;  // an ordinary foe beside the platform does not hold the body up
    else
      on_other = true;
  }
  bool drop = on_owp && !on_other;
  // Starting the timer makes both collision steps skip one-way platforms until Move has run it
  // down; a query leaves it untouched.
  if (drop && !just_querying) _ignore_owp_time = time_to_ignore_owp;
  return drop;
}
