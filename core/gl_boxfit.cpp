// GL: body-box fitting. Boxes grow toward a target size only as far as free room allows, bodies
// stuck in walls are moved out, and a box can be tested for room at a position.
#include <algorithm>
#include <array>
#include <cmath>

#include "core/gl.h"
#include "engine/physics/physics_world.h"

namespace {

using eng::Vec2;

// Nearest hit distances lowered from `need`; for a downward fan, whether the nearest hit (the first
// of equally near ones) is a one-way platform.
struct Room {
  float room = 0.f;
  bool nearest_is_owp = false;
};

// Starting at `need` caps the room: an empty hit set yields the full need, and a hit at exactly
// that distance changes nothing, so a platform is flagged only when it lies closer than the need.
Room RoomAlong(const GL::HitSet& hits, float need) {
  Room r{need, false};
  const int owp_layer = GL::num_layer_ONEWAYPLATFORM;
  for (const eng::RaycastHit2D& h : hits) {
    if (h.distance < r.room) {
      r.room = h.distance;
      r.nearest_is_owp = h.collider->gameObject()->layer() == owp_layer;
    }
  }
  return r;
}

// Splits `need` between two sides with the given rooms.
Vec2 Split(float need, float room_a, float room_b) {
  if (room_a == 0.f && room_b == 0.f) return {0, 0};
  // Too little room for the whole need: each side takes all it has. Past this line the rooms add
  // up to more than the need, so what one side lacks is sure to fit on the other.
  if (need >= room_a + room_b) return {room_a, room_b};
  float half = need / 2.f;
  if (room_a >= half && room_b >= half) return {half, half};
  // The short side is filled and its shortfall moves across: need 4 with rooms 1 and 5 gives a
  // half of 2 and the result {1, 3}.
  if (room_a < half) return {room_a, half + (half - room_a)};
  return {half + (half - room_b), room_b};
}

}  // namespace

// Returns {up, down} growth. Shrinking gives negative amounts and casts no rays, since it needs no
// room: from height 3 to 2 each side gets -0.5.
Vec2 GL::_CalculateGrowthInY(eng::BoxCollider2D* bc, Vec2 size, int collision_mask_up,
                             int collision_mask_down, float owp_allowance, float y_skinwidth) {
  float target = size.y, current = bc->size().y;
  if (target == current) return {0, 0};
  if (target < current) {
    float shrink = -(current - target) / 2.f;
    return {shrink, shrink};
  }
  float need = target - current;
  eng::Bounds2D b = bc->bounds();
  // The ray origins are inset at both ends so that walls flush with the box's sides are not taken
  // for a ceiling or floor.
  HitSet up = C_CastMultiRaysAllHits({b.min.x + y_skinwidth, b.max.y}, {b.max.x - y_skinwidth, b.max.y},
                                     {0, need}, collision_mask_up, 5, white_color, false);
  HitSet down = C_CastMultiRaysAllHits({b.min.x + y_skinwidth, b.min.y}, {b.max.x - y_skinwidth, b.min.y},
                                       {0, -need}, collision_mask_down, 10, white_color, false);
  float room_above = RoomAlong(up, need).room;
  Room below = RoomAlong(down, need);
  float room_below = below.room;
  // A one-way platform just underfoot counts as no room, which sends the growth upward. With need
  // 1, room 2 above and a platform 0.05 below under an allowance of 0.1, the split is {1, 0}.
  if (below.nearest_is_owp && room_below < owp_allowance) room_below = 0.f;
  return Split(need, room_above, room_below);
}

// Returns {left, right} growth by the same scheme as the vertical fit, without the platform rule.
Vec2 GL::_CalculateGrowthInX(eng::BoxCollider2D* bc, Vec2 size, int collision_mask, float x_skinwidth) {
  float target = size.x, current = bc->size().x;
  if (target == current) return {0, 0};
  if (target < current) {
    float shrink = -(current - target) / 2.f;
    return {shrink, shrink};
  }
  float need = target - current;
  eng::Bounds2D b = bc->bounds();
  HitSet left = C_CastMultiRaysAllHits({b.min.x, b.min.y + x_skinwidth}, {b.min.x, b.max.y - x_skinwidth},
                                       {-need, 0}, collision_mask, 5, white_color, false);
  HitSet right = C_CastMultiRaysAllHits({b.max.x, b.min.y + x_skinwidth}, {b.max.x, b.max.y - x_skinwidth},
                                        {need, 0}, collision_mask, 5, white_color, false);
  return Split(need, RoomAlong(left, need).room, RoomAlong(right, need).room);
}

// Applies signed growth per side, so negative values shrink. The new centre comes from the moved
// edges: a box spanning 0 to 2 in x that grows 1 to the left is centred at 0.5 with width 3.
void GL::_GrowBoxCollider(eng::BoxCollider2D* bc, float up_growth, float down_growth, float left_growth,
                          float right_growth, Vec2 offset) {
  eng::Bounds2D b = bc->bounds();
  Vec2 lo{b.min.x - left_growth, b.min.y - down_growth};
  Vec2 hi{b.max.x + right_growth, b.max.y + up_growth};
  Vec2 c = (lo + hi) * 0.5f;
  eng::Transform& t = bc->transform();
  float z = t.position().z;
  // The transform is placed so that position plus offset lands on the new centre. A negative x
  // scale mirrors the offset, hence the flipped sign.
  if (t.localScale().x >= 0.f)
    t.SetPosition({c.x - offset.x, c.y - offset.y, z});
  else
    t.SetPosition({c.x + offset.x, c.y - offset.y, z});
  Vec2 s = bc->size();
  bc->SetSize({s.x + left_growth + right_growth, s.y + up_growth + down_growth});
  bc->SetOffset(offset);
}

void GL::C_SetHitbox(eng::BoxCollider2D* bc, Vec2 size, Vec2 offset, int mask_up, int mask_down,
                     int mask_sides, float down_owp_allowance, float x_skinwidth, float y_skinwidth,
                     bool grow_all_at_once) {
  // Both axes are measured before anything moves, so they start from the same bounds.
  Vec2 gy = _CalculateGrowthInY(bc, size, mask_up, mask_down, down_owp_allowance, y_skinwidth);
  Vec2 gx = _CalculateGrowthInX(bc, size, mask_sides, x_skinwidth);
  // A changed offset alone still goes through: the transform shifts to compensate and the box's
  // centre stays where it was.
  if (gy == Vec2{0, 0} && gx == Vec2{0, 0} && offset == bc->offset()) return;
  // The whole height must fit; the tolerance keeps a split growth that adds up to the need in
  // exact arithmetic from being refused for its rounding.
  constexpr float kTolerance = 1e-5f;
  // Refusal leaves size, position and offset untouched. Only height is tested, so width may still
  // grow partially. Need 1 with rooms 0.25 and 0.5 is refused; a shrink passes because its sum
  // equals the negative difference.
  if (grow_all_at_once && gy.x + gy.y < size.y - bc->size().y - kTolerance) return;
  _GrowBoxCollider(bc, gy.x, gy.y, gx.x, gx.y, offset);
}

void GL::C_UnstickPlatbox(eng::Collider2D* platbox, int wall_layer) {
  eng::Bounds2D b = platbox->bounds();
  // The inset keeps a body that merely touches a wall from counting as stuck.
  Vec2 lo = b.min + Vec2{0.015f, 0.015f};
  Vec2 hi = b.max - Vec2{0.015f, 0.015f};
  if (!eng::Physics2D::OverlapArea(lo, hi, wall_layer)) return;
  static constexpr std::array<Vec2, 8> kProbeOrder{Vec2{0, 1},  Vec2{1, 1},   Vec2{1, 0},  Vec2{1, -1},
                                                   Vec2{0, -1}, Vec2{-1, -1}, Vec2{-1, 0}, Vec2{-1, 1}};
  // Rings widen in steps of 0.33 up to 7.92, and the first free spot wins, so smaller rings are
  // preferred and up is tried first within each. If every probe is blocked, the body stays put.
  for (int ring = 1; ring <= 24; ++ring) {
    float f = 0.33f * static_cast<float>(ring);
    for (Vec2 dir : kProbeOrder) {
      Vec2 shift = dir * f;
      if (eng::Physics2D::OverlapArea(lo + shift, hi + shift, wall_layer)) continue;
      Vec2 c = (lo + hi) * 0.5f + shift;
      platbox->transform().SetPosition({c.x, c.y, 0.f});
      return;
    }
  }
}

bool GL::C_PlatboxWillNotCollide(eng::Vec3 position, Vec2 size, Vec2 offset, int mask_to_check,
                                 float skin_width, std::span<const std::string> tags_to_ignore) {
  // Opposite corners, top left and bottom right, pulled in by the skin: size 2 by 4 at the origin
  // with skin 0.1 and no offset gives (-0.9, 1.9) and (0.9, -1.9).
  Vec2 a{position.x - size.x / 2.f + skin_width, position.y + size.y / 2.f - skin_width};
  Vec2 b{position.x + size.x / 2.f - skin_width, position.y - size.y / 2.f + skin_width};
  // The offset is added as given, with no mirroring for a flipped body.
  a += offset;
  b += offset;
  D_DrawPoint(a, 0.1f, 0.5f);
  D_DrawPoint(b, 0.1f, 0.5f);
  // With no tags to ignore, a single overlap settles the answer. Otherwise every overlapping
  // collider has to be looked at, and one whose tag is not listed is enough to refuse the
  // position.
  if (tags_to_ignore.empty()) return eng::Physics2D::OverlapArea(a, b, mask_to_check) == nullptr;
  for (eng::Collider2D* c : eng::Physics2D::OverlapAreaAll(a, b, mask_to_check)) {
    const std::string& tag = c->gameObject()->tag();
    if (std::find(tags_to_ignore.begin(), tags_to_ignore.end(), tag) == tags_to_ignore.end()) return false;
  }
  return true;
}
