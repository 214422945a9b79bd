// The hero on a ladder: climbing straight along it, onto a slanted continuation where the straight
// way ends, off the top with a jump, onto the floor at the bottom, or sideways off the end.
#include <array>
#include <cmath>

#include "core/gl.h"
#include "core/qm2.h"
#include "effects/sound_generator.h"
#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/render/animator.h"
#include "player/control_adapter.h"
#include "player/vizu_logic_one.h"
#include "player/vizu_tools_fx.h"
#include "port/virtual_controller.h"

using VS = VizuLogicOne::VIZU_STATE;

namespace {

constexpr int kFullyOnLadder = 15;
constexpr int kTopLeft = 1, kTopRight = 2, kBottomLeft = 4, kBottomRight = 8;
constexpr float kShift = 0.15f;

enum class CLIMB { UP, DOWN, RIGHT, LEFT };

// One slant continuation: when the shifted corner test has `in` but not `out`, the slant vector d is
// read by a ray from a corner of the body box, and the row moves the hero along d (signs applied)
// when the body, shifted a little along the test signs, still lies fully on a ladder.
struct SlantRow {
  CLIMB climb;
  int in, out;
  bool right, top;       // the body box corner the ray starts from
  eng::Vec2 origin_add;  // added to that corner
  eng::Vec2 ray;
  eng::Vec2 test_signs, velocity_signs;
};

constexpr std::array<SlantRow, 8> kSlantRows{{
    {CLIMB::UP, kTopLeft, kTopRight, true, true, {0, kShift}, {0, -1}, {-1, 1}, {-1, 1}},
    {CLIMB::UP, kTopRight, kTopLeft, false, true, {0, kShift}, {0, -1}, {1, 1}, {1, 1}},
    {CLIMB::DOWN, kBottomLeft, kBottomRight, true, false, {0, -kShift}, {0, 1}, {1, -1}, {1, -1}},
    {CLIMB::DOWN, kBottomRight, kBottomLeft, false, false, {0, -kShift}, {0, 1}, {1, 1}, {-1, -1}},
    {CLIMB::RIGHT, kTopRight, kBottomRight, true, false, {kShift, 0}, {-1, 0}, {-1, 1}, {-1, 1}},
    {CLIMB::RIGHT, kBottomRight, kTopRight, true, true, {kShift, 0}, {-1, 0}, {-1, 1}, {1, -1}},
    {CLIMB::LEFT, kTopLeft, kBottomLeft, false, false, {-kShift, 0}, {1, 0}, {1, 1}, {1, 1}},
    {CLIMB::LEFT, kBottomLeft, kTopLeft, false, true, {-kShift, 0}, {1, 0}, {1, 1}, {-1, -1}},
}};

eng::Vec2 Signed(eng::Vec2 v, eng::Vec2 signs) { return {v.x * signs.x, v.y * signs.y}; }

float Sign02(float v) { return std::fabs(v) > 0.2f ? (v > 0 ? 1.f : -1.f) : 0.f; }

}  // namespace

int VizuLogicOne::_LadderCorners(eng::Vec2 offset) {
  return GL::E_CornersResideInMaskCheck(_platbox->bounds(), offset, GL::mask_LADDER, 0.f);
}

eng::Vec2 VizuLogicOne::_GetDiagonalLadderVec(eng::Vec2 scan_origin, eng::Vec2 dir) {
  const eng::RaycastHit2D hit = eng::Physics2D::Raycast(scan_origin, dir, 1.f, GL::mask_LADDER);
  return GL::M_AngleToVector2(eng::Vec2::Angle(hit.normal, {0.f, 1.f}), 1.f);
}

bool VizuLogicOne::_CheckShouldJumpDiagonal() {
  if (std::fabs(_control->LEFT_RIGHT_AXIS) - std::fabs(_control->UP_DOWN_AXIS) < 0.0001f) return true;
  const eng::Vec2 stick = _control->vc ? _control->vc->GetStickValue(Stick::Left) : eng::Vec2{};
  return std::fabs(Sign02(stick.y)) - std::fabs(Sign02(stick.x)) < 0.0001f;
}

float VizuLogicOne::_GetLeftOrRightDirectionPress() {
  return _control && _control->vc ? Sign02(_control->vc->GetStickValue(Stick::Left).x) : 0.f;
}

bool VizuLogicOne::_TryLadderSlant(int climb_direction, int corner_bits) {
  const eng::Bounds2D body = _platbox->bounds();
  for (const SlantRow& row : kSlantRows) {
    if (static_cast<int>(row.climb) != climb_direction) continue;
    if (!(corner_bits & row.in) || (corner_bits & row.out)) continue;
    // Only the first row whose corners match is tried.
    const eng::Vec2 corner{row.right ? body.max.x : body.min.x, row.top ? body.max.y : body.min.y};
    const eng::Vec2 d = _GetDiagonalLadderVec(corner + row.origin_add, row.ray);
    if (_LadderCorners(Signed(d, row.test_signs) * 0.1f) != kFullyOnLadder) return false;
    velocity = Signed(d, row.velocity_signs) * _ladder_speed;
    return true;
  }
  return false;
}

void VizuLogicOne::_LeaveLadderWithJump(float vx) {
  velocity = {vx, velocity.y};
  vizu_tools::Gsfx(18, GL::M_RandomPitch(1.4f, 0.05f), 1);
  _GoToState(VS::IN_AIR, 0.f);
}

void VizuLogicOne::_STATE_ClimbingLadder() {
  if (_control && _control->vc) _control->vc->ResetGrabButtonRequest();
  _fall_time = 0.f;
  if (_LadderCorners({0.f, 0.f}) != kFullyOnLadder) {
    _GoToState(VS::DEFAULT, 0.f);
    return;
  }
  if (_control->IsControlStickDeadZone(0.2f, true)) {
    velocity = {0.f, 0.f};
    if (_anim) _anim->SetEnabled(false);  // the climbing pose freezes
    return;
  }
  const float lr = _control->LEFT_RIGHT_AXIS, ud = _control->UP_DOWN_AXIS;
  const eng::Vec3 at = transform().position();
  if (std::fabs(lr) < std::fabs(ud)) {
    _PlayAnim(6);
    if (_anim) _anim->SetEnabled(true);
    velocity.x = 0.f;
    vizu_tools::Face(*this, false);
    const eng::Vec2 v{0.f, kShift};
    if (ud > 0.f) {
      if (_LadderCorners(v) == kFullyOnLadder) {
        velocity.y = _ladder_speed;
      } else if (!_TryLadderSlant(static_cast<int>(CLIMB::UP), _LadderCorners(v))) {
        // Nothing above: jump off the top (straight up unless the touch stick leans sideways).
        velocity.y = 1.2f * jump_velocity;
        _LeaveLadderWithJump(jump_velocity * _GetLeftOrRightDirectionPress());
      }
      return;
    }
    if (eng::Physics2D::Raycast({at.x, at.y}, {0.f, -1.f}, _raycast_distance, GL::mask_GROUND_LIFTABLE_OWP)) {
      // A floor close below: step off at the bottom.
      velocity.y = 0.f;
      vizu_tools::Gsfx(19, GL::M_RandomPitch(1.f, 0.1f), 1);
      _GoToState(VS::IN_AIR, 0.f);
    } else if (_LadderCorners(-v) == kFullyOnLadder) {
      velocity.y = -_ladder_speed;
    } else if (!_TryLadderSlant(static_cast<int>(CLIMB::DOWN), _LadderCorners(-v))) {
      velocity.y = 0.f;
      if (_anim) _anim->SetEnabled(false);
    }
    return;
  }
  velocity.y = 0.f;
  if (_anim) _anim->SetEnabled(true);
  const bool right = lr > 0.f;
  const eng::Vec2 h{right ? kShift : -kShift, 0.f};
  const int corners = _LadderCorners(h);
  if (corners == kFullyOnLadder) {
    vizu_tools::Face(*this, right);
    _PlayAnim(7);
    velocity.x = right ? _ladder_speed : -_ladder_speed;
    return;
  }
  if (_TryLadderSlant(static_cast<int>(right ? CLIMB::RIGHT : CLIMB::LEFT), corners)) return;
  if (_CheckShouldJumpDiagonal() &&
      eng::Physics2D::Raycast({at.x, at.y}, {0.f, 1.f}, _raycast_distance, GL::mask_GROUND_LIFTABLE_OWP)) {
    // The side end under a ceiling: hop off.
    velocity.y = jump_velocity;
    _LeaveLadderWithJump(right ? jump_velocity : -jump_velocity);
    return;
  }
  velocity.x = 0.f;
  if (_anim) _anim->SetEnabled(false);
}
