// GL: fans of line casts, box corners, surface scans, the rider search and the simple movers.
#include <algorithm>
#include <cmath>
#include <deque>

#include "core/gl.h"
#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"

namespace {

using eng::Vec2;

// Start of ray i of a fan from a to b (a fan of one ray starts at a).
Vec2 FanPoint(Vec2 a, Vec2 b, int i, int n) {
  // The early return keeps n - 1 from becoming a zero divisor. Larger fans include both ends: with
  // n = 5 the rays start 0, 0.25, 0.5, 0.75 and 1 of the way from a to b.
  if (n <= 1) return a;
  return a + (b - a) * (static_cast<float>(i) / static_cast<float>(n - 1));
}

// Searches linearly with ==, so the vector keeps the order in which values were first met and T
// needs neither a hash nor an ordering.
template <class T>
void AddOnce(std::vector<T>& set, const T& v) {
  if (std::find(set.begin(), set.end(), v) == set.end()) set.push_back(v);
}

// The y axis points up here, so the top edge is max.y.
eng::Vec2 Corner(const eng::Bounds2D& b, bool left, bool top) {
  return {left ? b.min.x : b.max.x, top ? b.max.y : b.min.y};
}

}  // namespace

// ---- fan casts ----

eng::RaycastHit2D GL::C_CastMultiRays(Vec2 start_point, Vec2 end_point, Vec2 scan_direction, int layer_mask,
                                      int num_rays) {
  // Rays are tried in order from start_point and the first one that hits ends the search. The
  // result is therefore the earliest hit in fan order, which need not be the nearest one. With
  // num_rays at 0 or below, the loop is skipped and the empty hit is returned.
  for (int i = 0; i < num_rays; ++i) {
    Vec2 p = FanPoint(start_point, end_point, i, num_rays);
    // scan_direction carries the length of the ray as well as its direction, so callers must not
    // pass a normalised vector unless they want a reach of one unit.
    eng::RaycastHit2D hit = eng::Physics2D::Linecast(p, p + scan_direction, layer_mask);
    if (hit) return hit;
  }
  return {};
}

// Gathers each object once over the whole fan. With super_thorough each ray reports everything
// along its line; without it a ray adds just the one hit of Linecast, so objects behind that hit
// are left to the other rays.
GL::ObjectSet GL::C_CastMultiRaysAll(Vec2 start_point, Vec2 end_point, Vec2 scan_direction, int layer_mask,
                                     int num_rays, bool super_thorough) {
  ObjectSet out;
  for (int i = 0; i < num_rays; ++i) {
    Vec2 p = FanPoint(start_point, end_point, i, num_rays);
    if (super_thorough) {
      for (const eng::RaycastHit2D& h : eng::Physics2D::LinecastAll(p, p + scan_direction, layer_mask))
        AddOnce(out, h.gameObject());
    } else if (eng::RaycastHit2D h = eng::Physics2D::Linecast(p, p + scan_direction, layer_mask)) {
      AddOnce(out, h.gameObject());
    }
  }
  return out;
}

// Lets a caller name an edge of the bounds by its two end corners. For example, start at left and
// bottom and end at right and bottom to spread the rays along the lower edge.
GL::ObjectSet GL::C_CastRaysAllByBounds(const eng::Bounds2D& bounds, bool start_left, bool start_top,
                                        bool end_left, bool end_top, Vec2 scan_direction, int layer_mask,
                                        int num_rays) {
  return C_CastMultiRaysAll(Corner(bounds, start_left, start_top), Corner(bounds, end_left, end_top),
                            scan_direction, layer_mask, num_rays, false);
}

// Duplicates are judged by the == of RaycastHit2D, not by object as in C_CastMultiRaysAll. The
// colour argument is ignored.
GL::HitSet GL::C_CastMultiRaysAllHits(Vec2 start_point, Vec2 end_point, Vec2 scan_direction, int layer_mask,
                                      int num_rays, std::string_view /*color*/, bool do_complete_scan) {
  HitSet out;
  for (int i = 0; i < num_rays; ++i) {
    Vec2 p = FanPoint(start_point, end_point, i, num_rays);
    if (do_complete_scan) {
      for (const eng::RaycastHit2D& h : eng::Physics2D::LinecastAll(p, p + scan_direction, layer_mask))
        AddOnce(out, h);
    } else if (eng::RaycastHit2D h = eng::Physics2D::Linecast(p, p + scan_direction, layer_mask)) {
      AddOnce(out, h);
    }
  }
  return out;
}

namespace {
// Spreads the starts evenly by angle, in degrees, with both ends included. From 0 to 360 with n =
// 5 the angles are 0, 90, 180, 270 and 360, so the first and last rays share a start.
Vec2 CircleFanPoint(eng::CircleCollider2D* cc, float angle_start, float angle_end, int i, int n) {
  float t = n <= 1 ? 0.f : static_cast<float>(i) / static_cast<float>(n - 1);
  return GL::M_GetPointOnCircle(cc->transform().position(), cc->radius(),
                                angle_start + (angle_end - angle_start) * t);
}
}  // namespace

// Every ray runs along the same scan_direction, whatever its place on the circle; they do not fan
// outwards from the centre.
eng::RaycastHit2D GL::C_CastMultiRaysCircle(eng::CircleCollider2D* cc, float angle_start, float angle_end,
                                            Vec2 scan_direction, int layer_mask, int num_rays) {
  for (int i = 0; i < num_rays; ++i) {
    Vec2 p = CircleFanPoint(cc, angle_start, angle_end, i, num_rays);
    eng::RaycastHit2D hit = eng::Physics2D::Linecast(p, p + scan_direction, layer_mask);
    if (hit) return hit;
  }
  return {};
}

GL::HitSet GL::C_CastMultiRaysCircleAll(eng::CircleCollider2D* cc, float angle_start, float angle_end,
                                        Vec2 scan_direction, int layer_mask, int num_rays) {
  HitSet out;
  for (int i = 0; i < num_rays; ++i) {
    Vec2 p = CircleFanPoint(cc, angle_start, angle_end, i, num_rays);
    if (eng::RaycastHit2D h = eng::Physics2D::Linecast(p, p + scan_direction, layer_mask)) AddOnce(out, h);
  }
  return out;
}

// All rays leave one origin and end on the line from sight_top to sight_bottom, so that line is
// also the limit of sight.
eng::RaycastHit2D GL::DEL_ConeSight(Vec2 sight_origin, Vec2 sight_top, Vec2 sight_bottom, int see_mask,
                                    int interest_mask, int num_rays) {
  for (int i = 0; i < num_rays; ++i) {
    Vec2 target = FanPoint(sight_top, sight_bottom, i, num_rays);
    eng::RaycastHit2D hit = eng::Physics2D::Linecast(sight_origin, target, see_mask);
    // see_mask decides what stops a ray and interest_mask what counts as seen. A hit outside
    // interest_mask blocks that ray, and the next one is tried. A layer of interest must also be
    // in see_mask, or no ray can report it.
    if (hit && (M_LayerNumToMask(hit.gameObject()->layer()) & interest_mask) != 0) return hit;
  }
  return {};
}

eng::RaycastHit2D GL::DEL_FootRayCasts(eng::BoxCollider2D* subject, bool left_corner, int layer_mask,
                                       Vec2 scan_range) {
  eng::Vec3 p = subject->transform().position();
  float half_w = subject->size().x / 2.f;
  Vec2 from{left_corner ? p.x - half_w : p.x + half_w, p.y + subject->offset().y - subject->size().y / 2.f};
  if (debug_line_sink) debug_line_sink(from, from + scan_range, eng::Color(0, 1, 0, 1), 0.f);
  return eng::Physics2D::Linecast(from, from + scan_range, layer_mask);
}

// ---- probes ----

Vec2 GL::C_GetBoxCorner(eng::BoxCollider2D* bc, bool right, bool top, float edge_buf_x, float edge_buf_y) {
  // Positive buffers pull the corner inwards on either side: with max.x = 4 and edge_buf_x = 0.5
  // the right corner lies at 3.5. Negative buffers push it outside the box.
  eng::Bounds2D b = bc->bounds();
  return {right ? b.max.x - edge_buf_x : b.min.x + edge_buf_x,
          top ? b.max.y - edge_buf_y : b.min.y + edge_buf_y};
}

Vec2 GL::C_ScanXY_ForSurface(eng::Vec3 position, Vec2 direction, int mask, float distance_to_scan) {
  Vec2 origin{position.x, position.y};
  // The result holds distances along x and y, not a point. An axis that meets nothing keeps the
  // full scan distance.
  Vec2 out{distance_to_scan, distance_to_scan};
  if (eng::RaycastHit2D hx = eng::Physics2D::Raycast(origin, {direction.x, 0}, distance_to_scan, mask))
    out.x = hx.distance;
  if (eng::RaycastHit2D hy = eng::Physics2D::Raycast(origin, {0, direction.y}, distance_to_scan, mask))
    out.y = hy.distance;
  return out;
}

// Breadth-first search over touching colliders: each one taken from the queue has its box shifted
// by direction_magnitude, and whatever overlaps there joins the queue. search_limit caps the
// colliders expanded, not those found, so the result can be longer than the limit.
GL::ColliderSet GL::C_RecursiveBoxGrab(eng::Collider2D* elevators_collider, Vec2 direction_magnitude,
                                       int layer_mask, float skinwidth, int search_limit) {
  // The starting collider is part of the result, which also stops it from being found again
  // through its neighbours.
  ColliderSet found{elevators_collider};
  std::deque<eng::Collider2D*> queue{elevators_collider};
  for (int n = 0; n < search_limit && !queue.empty(); ++n) {
    eng::Collider2D* c = queue.front();
    queue.pop_front();
    eng::Bounds2D b = c->bounds();
    // The skin shrinks the box so that neighbours merely touching its sides are not caught. A box
    // from (0, 0) to (2, 1) with skin 0.1 and shift (0, 0.2) searches from (0.1, 1.1) to (1.9,
    // 0.3).
    Vec2 top_left{b.min.x + skinwidth, b.max.y - skinwidth};
    Vec2 bottom_right{b.max.x - skinwidth, b.min.y + skinwidth};
    for (eng::Collider2D* other : eng::Physics2D::OverlapAreaAll(
             top_left + direction_magnitude, bottom_right + direction_magnitude, layer_mask)) {
      // Without this test two colliders that overlap each other's search area would queue one
      // another until the limit ran out.
      if (std::find(found.begin(), found.end(), other) != found.end()) continue;
      found.push_back(other);
      queue.push_back(other);
    }
  }
  return found;
}

// ---- movers ----

void GL::C_ElasticMoveToPos(eng::Rigidbody2D* rb, eng::Vec3 goal_pos, float damper) {
  // Covers the fraction damper of the remaining gap per call: with 0.25 a gap of 8 shrinks to 6,
  // then 4.5. Frame time plays no part, so the speed depends on how often this is called.
  eng::Vec3 p = rb->transform().position();
  rb->MovePosition({p.x + (goal_pos.x - p.x) * damper, p.y + (goal_pos.y - p.y) * damper});
}

// goal_pos must be in the same space, local or world, that change_local_position selects. The z
// written is 0, whatever the transform or the goal had.
void GL::C_ElasticMoveTransform(eng::Transform* mover_transform, eng::Vec3 goal_pos, float damper,
                                bool change_local_position) {
  eng::Vec3 p = change_local_position ? mover_transform->localPosition() : mover_transform->position();
  eng::Vec3 next{p.x + (goal_pos.x - p.x) * damper, p.y + (goal_pos.y - p.y) * damper, 0.f};
  if (change_local_position)
    mover_transform->SetLocalPosition(next);
  else
    mover_transform->SetPosition(next);
}

float GL::C_MoveTowards(eng::Transform* mover_transform, eng::Vec3 goal_pos, float tiles_per_sec_spd) {
  eng::Vec3 p = mover_transform->position();
  Vec2 d{goal_pos.x - p.x, goal_pos.y - p.y};
  float sum = std::fabs(d.x) + std::fabs(d.y);
  // The goal is already reached in x and y; going on would divide by zero.
  if (sum == 0.f) return 0.f;
  // The step is shared out by |x| + |y|, not by length, so diagonal moves cover less ground. For a
  // gap of (3, 4) and a budget of 0.7 the step is (0.3, 0.4), which is 0.5 long.
  Vec2 step = d / sum * (eng::time().deltaTime * tiles_per_sec_spd);
  float remaining = d.Length();
  float step_length = step.Length();
  // Snapping to the goal prevents an overshoot. This branch also takes over the goal's z, while an
  // ordinary step keeps the mover's own.
  if (remaining < step_length) {
    mover_transform->SetPosition(goal_pos);
    return remaining;
  }
  mover_transform->SetPosition({p.x + step.x, p.y + step.y, p.z});
  return step_length;
}

// Clips each axis on its own, so the shorter axis can finish first. A gap of (5, 1) at speed 2
// moves by (2, 1) and returns 6, the |x| + |y| gap before the move, unlike C_MoveTowards, which
// returns the distance covered. The z becomes 0.
float GL::C_MoveTransform_DEPRECed(eng::Transform* mover_transform, eng::Vec3 goal_pos, float spd_per_frame) {
  eng::Vec3 p = mover_transform->position();
  float dx = goal_pos.x - p.x, dy = goal_pos.y - p.y;
  auto clip = [&](float v) {
    return std::fabs(v) <= spd_per_frame ? v : (v > 0 ? spd_per_frame : -spd_per_frame);
  };
  mover_transform->SetPosition({p.x + clip(dx), p.y + clip(dy), 0.f});
  return std::fabs(dx) + std::fabs(dy);
}
