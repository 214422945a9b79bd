/*
 * Moves one held box or ball that a master transform drags, lifts, carries or sets down.
 * SnapObject takes the object over and makes its body kinematic, SetBehavior chooses a state
 * function with its distances, and Update runs that function each frame. The states build
 * movement_vector, pass it to Move, and report their outcome to the script as commands; they do
 * not pick the next behavior themselves. Move trims the step with ray casts before translating the
 * object, leaving contact flags in collision_info. BreakConnection gives the body back to the
 * physics simulation, so SnapObject has to come before the other steps and BreakConnection last.
 */
#include "physics_combat/liftable_mover.h"

#include <algorithm>
#include <cmath>

#include "core/gl.h"
#include "core/qm2.h"
#include "effects/juice_engine.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/renderer.h"
#include "physics_combat/body_move.h"
#include "physics_combat/mover2.h"
#include "port/virtual_controller.h"
#include "script/director_logic.h"

namespace {

using eng::Vec2;
using eng::Vec3;
using MB = LiftableMover::MOVE_BEHAVIOR;

constexpr float kDeg2Rad = 0.017453292519943295f;
constexpr float kRad2Deg = 57.29577951308232f;

// Zero counts as positive, so a motionless object is treated as heading right or up.
float Sign(float v) { return v >= 0.f ? 1.f : -1.f; }
float Dist2D(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.y - b.y); }

using body_move::SurfaceAngle;

bool IsBoulder(BoxLogic_WHAT w) {
  return w == BoxLogic_WHAT::Q1_BOULDER_S_BLUE || w == BoxLogic_WHAT::Q1_BOULDER_L_BLUE ||
         w == BoxLogic_WHAT::Q1_BOULDER_S_BROWN || w == BoxLogic_WHAT::Q1_BOULDER_L_BROWN;
}

}  // namespace

void LiftableMover::Awake() {
  // Update has nothing to do until SnapObject enables the component.
  SetEnabled(false);
  timer = 0.f;
  // The dragging state casts with standard_mask; the states that lift, carry or lower the object
  // cast with carried_mask.
  standard_mask = GL::mask_GROUND_LIFTABLE_OWP_ENEMY;
  carried_mask = GL::mask_GROUND_LIFTABLE_ENEMY;
}

// SnapObject fills at most one of the two pointers, so this is the held object's collider, or null
// when nothing is held.
eng::Collider2D* LiftableMover::_Collider() const {
  if (_bc) return _bc;
  return _cc;
}
float LiftableMover::_LiftableHalfWidth() const {
  return _bc ? _bc->size().x / 2.f : _cc ? _cc->radius() : 0.f;
}
// Gives 0 for a master without a box collider, in which case the limits in SetBehavior shrink to
// the liftable's own share.
float LiftableMover::_MasterHalfWidth() const {
  auto* b = master_transform ? master_transform->object()->GetComponent<eng::BoxCollider2D>() : nullptr;
  return b ? b->size().x / 2.f : 0.f;
}
float LiftableMover::_MasterHalfHeight() const {
  auto* b = master_transform ? master_transform->object()->GetComponent<eng::BoxCollider2D>() : nullptr;
  return b ? b->size().y / 2.f : 0.f;
}
float LiftableMover::_LiftPower() const { return QM2::vizu_script ? QM2::vizu_script->GetLiftPower() : 0.f; }
// The state functions report as their last action. Keep it so: a handler that released the
// liftable would null the pointers they read.
void LiftableMover::_Report(int vizu_cmd) const {
  if (QM2::vizu_script) QM2::vizu_script->SendVizuCommand(static_cast<VIZU_CMD>(vizu_cmd), 0.f);
}
// Signals a broken hold but does not end it; the object stays attached until BreakConnection is
// called.
void LiftableMover::_Break() {
  if (QM2::juicer && _logic && _logic->_sprite)
    QM2::juicer->J_RotateSineWobble(&_logic->_sprite->transform(), 0.25f, 5.f, 1, false, eng::Ease::Linear,
                                    nullptr, 0.f);
  _Report(static_cast<int>(VIZU_CMD::LIFT_CONNECTION_BROKE));
}
// Takes the held object off its layer so that its own casts and overlap tests do not find it.
// There is a single saved slot, so each call needs its _Restore before the next _Hide; nesting
// them would save the ignore layer as the original.
void LiftableMover::_Hide() {
  _saved_layer = _liftable_transform->object()->layer();
  _liftable_transform->object()->SetLayer(GL::num_layer_IGNORE);
}
void LiftableMover::_Restore() { _liftable_transform->object()->SetLayer(_saved_layer); }

// ---- attaching ----

void LiftableMover::SnapObject(eng::Object* liftable_to_move, eng::Transform* new_master_transform) {
  SetEnabled(true);
  master_transform = new_master_transform;
  _liftable_transform = &liftable_to_move->transform();
  _logic = liftable_to_move->GetComponent<BoxLogic>();
  // Both are cleared first because _Collider prefers _bc, and a box left from an earlier hold
  // would win over a new circle.
  _bc = nullptr;
  _cc = nullptr;
  if (_logic->_is_box)
    _bc = liftable_to_move->GetComponent<eng::BoxCollider2D>();
  else
    _cc = liftable_to_move->GetComponent<eng::CircleCollider2D>();
  _liftable_half_height = _logic->_half_height;
  // The object must carry a BoxLogic and a rigid body, as both are used below without a test.
  _rb = liftable_to_move->GetComponent<eng::Rigidbody2D>();
  _old_position = _liftable_transform->position();
  if (_logic->special_logic) _logic->special_logic->OUTSIDE_Grabbed();
  // The ray origins come from axis-aligned bounds, which match the box's sides only while it
  // stands upright, so the angle is zeroed and then locked.
  _liftable_transform->SetEulerAngles({0, 0, 0});
  _rb->SetFixedRotation(true);
  // Old speed is dropped before the body turns kinematic, since from here on Move translates the
  // transform directly.
  _rb->SetVelocity({0, 0});
  _logic->_last_kinematic_change_time = eng::time().time;
  _rb->SetIsKinematic(true);
  CalculateRaySpacing();
}

// FOLLOW_VIZU reads both transforms, so an object must be held when it is chosen.
void LiftableMover::SetBehavior(MOVE_BEHAVIOR behavior) {
  curr_move_behavior = behavior;
  _old_position = {};
  timer = 0.f;
  const int b = static_cast<int>(behavior);
  // A value outside 0 to 7 keeps the previous state function and limits, though the timer has
  // already restarted.
  if (b < 0 || b > 7 || !_logic) return;
  // W is the distance between centres at which the two touch side by side; H + L is the same for
  // one standing on the other.
  const float W = _MasterHalfWidth() + _LiftableHalfWidth();
  const float H = _MasterHalfHeight();
  const float L = _liftable_half_height;
  switch (behavior) {
    case MB::FOLLOW_VIZU:
      // The distance is signed: positive puts the liftable to the right of the master. With both
      // half widths 0.5, W is 1 and the target is 1.1875, or -1.1875 when the master stands on the
      // right.
      _ideal_distance = W + 0.1875f;
      if (master_transform->position().x > _liftable_transform->position().x)
        _ideal_distance = -_ideal_distance;
      break_connection_limit_x = W + 1.f;
      // Tall objects get more vertical slack: with H = 1, L = 0.5 allows 1.5, while L = 2 allows
      // 3.
      break_connection_limit_y = 1.5f * H * (L > 1.02f ? L : 1.f);
      _frames_not_on_ground = 3;
      StateFn = &LiftableMover::_STATE_Follow;
      break;
    case MB::RISE_ABOVE_VIZU:
      // Leaves a gap of 0.1125 between the master's top and the object's bottom, the same height
      // that HeadSpaceAboveVizuClear tests.
      _ideal_distance = H + L + 0.1125f;
      StateFn = &LiftableMover::_STATE_Rise;
      break;
    case MB::GET_OVER_VIZU_HEAD:
      break_connection_limit_x = W;
      StateFn = &LiftableMover::_STATE_GetOverHead;
      break;
    case MB::CARRIED_BY_VIZU:
      // _ideal_distance is not set here: _STATE_Carried uses the height left by RISE_ABOVE_VIZU.
      // Entering straight from FOLLOW_VIZU would make it use a sideways distance as a height.
      break_connection_limit_x = W;
      break_connection_limit_y = H + L + 1.f;
      StateFn = &LiftableMover::_STATE_Carried;
      break;
    case MB::GET_AWAY_FROM_VIZU:
      break_connection_limit_x = W + 0.0625f;
      StateFn = &LiftableMover::_STATE_GetAway;
      break;
    case MB::DROPPED_BY_VIZU:
      StateFn = &LiftableMover::_STATE_Dropped;
      break;
    case MB::SKIP_TO_TOP_OF_VIZU:
    case MB::SKIP_TO_BOTTOM_OF_VIZU:
      // This path has no rise before it, so it sets the carry height itself.
      _ideal_distance = H + L + 0.1125f;
      break_connection_limit_x = W;
      break_connection_limit_y = H + L + 1.f;
      StateFn = behavior == MB::SKIP_TO_TOP_OF_VIZU ? &LiftableMover::_STATE_Carried
                                                    : &LiftableMover::_STATE_QuickDrop;
      break;
  }
}

void LiftableMover::BreakConnection(Vec2 throw_force, bool is_thrown) {
  // A second call finds no transform and does nothing.
  if (!_logic || !_liftable_transform) return;
  _logic->set_thrown_by_player(is_thrown);
  _rb->SetVelocity(throw_force);
  if (is_thrown) {
    // Shifts a thrown object slightly up and towards the throw before physics takes over; a throw
    // with no sideways force shifts it left.
    _liftable_transform->TranslateWorld({throw_force.x > 0.f ? 0.0625f : -0.0625f, 0.0625f, 0});
    if (_logic->special_logic) _logic->special_logic->OUTSIDE_Thrown();
  }
  // The lock set by SnapObject is lifted unless this object is meant to keep its angle.
  _rb->SetFixedRotation(_logic->always_fixed_angle);
  _logic->_last_kinematic_change_time = eng::time().time;
  _rb->SetIsKinematic(false);
  _liftable_transform = nullptr;
  master_transform = nullptr;
  _bc = nullptr;
  _cc = nullptr;
  _rb = nullptr;
  // _logic stays: the liftable last carried.
  SetEnabled(false);
}

// ---- frame ----

void LiftableMover::Update() {
  if (!_liftable_transform || !master_transform) return;
  timer += eng::time().deltaTime;
  if (StateFn) (this->*StateFn)();
}

void LiftableMover::_STATE_Follow() {
  const float dt = eng::time().deltaTime;
  const Vec3 m = master_transform->position();
  Vec3 here = _liftable_transform->position();
  // Closes 90 percent of the gap per frame: master at 10, object at 8 and a target offset of
  // -1.1875 give 0.8125 * 0.9 = 0.73. A kinematic body does not fall by itself, so the steady
  // downward part keeps it on the ground and on slopes.
  movement_vector = {(m.x - here.x + _ideal_distance) * 0.9f, -15.f * dt, 0};
  const float power = _LiftPower() + 1.f;
  // Ordinary objects need a lift power of at least 0, boulders at least 5. With less the object
  // stays put, and the distance check below ends the hold once the master walks off.
  if (power >= (IsBoulder(_logic->_what) ? 6.f : 1.f)) {
    const Vec3 before = here;
    Move(movement_vector, standard_mask, true);
    // A round liftable rolls: its sprite turns by this frame's travel over the radius.
    if (_cc && _cc->radius() > 0.f && _logic->_sprite) {
      eng::Transform& s = _logic->_sprite->transform();
      // Arc length over radius gives the angle in radians. Rolling 0.1 to the right on a radius of
      // 0.5 turns the sprite by -11.5 degrees.
      const float turn = -(_liftable_transform->position().x - before.x) / _cc->radius() * kRad2Deg;
      s.SetLocalEulerAngles(s.localEulerAngles() + Vec3{0, 0, turn});
    }
  }
  _old_position = _liftable_transform->position();
  // Counts as airborne only if the last Move found no floor and the casts find none within 0.3.
  if (!collision_info.below && DistanceToGround(0.3f) > 0.3f) {
    // The third airborne frame in a row is the one that acts, so a short gap or bump does not
    // break the hold.
    if (--_frames_not_on_ground <= 0) {
      if (_IsMovingOffLiftableIncline(movement_vector.x)) {
        // Going uphill on an incline, the frame's downward pull is given back instead of breaking
        // the hold. The counter stays used up, so the next airborne frame comes straight here
        // again.
        Move({0, -movement_vector.y, 0}, standard_mask, true);
        return;
      }
      _Break();
      return;
    }
  } else {
    _frames_not_on_ground = 3;
  }
  here = _liftable_transform->position();
  const float dx = m.x - here.x, dy = m.y - here.y;
  if (std::fabs(dx) > break_connection_limit_x || std::fabs(dy) > break_connection_limit_y) _Break();
}

void LiftableMover::_STATE_Rise() {
  const float dt = eng::time().deltaTime;
  const float master_y = master_transform->position().y;
  const float target = master_y + _ideal_distance;
  // Rises at 6 units per second, with the last step cut to what remains.
  movement_vector = {0, std::min(6.f * dt, target - _liftable_transform->position().y), 0};
  // Rewrites movement_vector.y according to weight and shifts the objects on top first; otherwise
  // Move would stop against them.
  MoveObstacles(movement_vector, false, _LiftPower() - 1.f, false);
  _old_position = _liftable_transform->position();
  Move(movement_vector, carried_mask, false);
  // A frame with almost no travel ages the timer 61 times as fast, counting the share added in
  // Update. A blocked rise therefore gives up after about 0.5 seconds (30 / 61), while a moving
  // one has up to 30.
  if (Dist2D(_liftable_transform->position(), _old_position) < 0.007f) timer += 60.f * dt;
  if (timer > 30.f)
    _Report(static_cast<int>(VIZU_CMD::LIFT_CONNECTION_BROKE));
  else if (_liftable_transform->position().y >= target)
    _Report(static_cast<int>(VIZU_CMD::LIFT_BOX_HIGH_ENUF));
}

void LiftableMover::_STATE_GetOverHead() {
  const float dt = eng::time().deltaTime;
  const float dx0 = master_transform->position().x - _liftable_transform->position().x;
  movement_vector = {std::min(6.f * dt, std::fabs(dx0)) * Sign(dx0), 0, 0};
  MoveObstacles(movement_vector, true, _LiftPower(), false);
  const Vec3 before = _liftable_transform->position();
  Move(movement_vector, carried_mask, false);
  const float dx = std::fabs(master_transform->position().x - _liftable_transform->position().x);
  // Blocked on the way, it still counts as carried if it overlaps the master's width. With W = 1,
  // stopping 0.6 off centre succeeds and 1.2 breaks the hold.
  if (Dist2D(_liftable_transform->position(), before) < 0.007f)
    _Report(static_cast<int>(dx <= break_connection_limit_x ? VIZU_CMD::LIFT_CARRY_SUCCESSFUL
                                                            : VIZU_CMD::LIFT_CONNECTION_BROKE));
  else if (dx < 0.05f)
    _Report(static_cast<int>(VIZU_CMD::LIFT_CARRY_SUCCESSFUL));
}

void LiftableMover::_STATE_Carried() {
  const Vec3 m = master_transform->position();
  const Vec3 here = _liftable_transform->position();
  // Covers 70 percent of the gap each frame, so the object trails a little: a gap of 1 shrinks to
  // 0.3 and then 0.09 if the master stands still.
  movement_vector = {0.7f * (m.x - here.x), 0.7f * (m.y - here.y + _ideal_distance), 0};
  Move(movement_vector, carried_mask, false);
  const Vec3 now = _liftable_transform->position();
  if (std::fabs(m.x - now.x) > break_connection_limit_x ||
      std::fabs(m.y - now.y) > break_connection_limit_y) {
    // The on-screen controller stops asking for the confirm button's grab icon and the grab
    // button's grate icon (the controller of the director's input snapshot).
    if (QM2::director && QM2::director->control)
      if (VirtualController* vc = QM2::director->control->vc) {
        vc->SetConfirmButtonRequest(false, ConfirmButtonType::Grab);
        vc->SwapGrabType(false, GrabButtonType::Grate);
      }
    eng::Log::Info("LiftableMover.  CarriedByVizu", "LiftableMover");
    _Break();
  } else if (QM2::vizu_script && !QM2::vizu_script->QueryStatus(VIZU_QUERY_STATUS::ON_GROUND)) {
    if (_logic->special_logic) _logic->special_logic->OUTSIDE_AirCarry();
  }
}

void LiftableMover::_STATE_GetAway() {
  const float dt = eng::time().deltaTime;
  const float dx = master_transform->position().x - _liftable_transform->position().x;
  // How far the object still is from standing clear beside the master. The sign of the master's x
  // scale gives the direction to move in.
  const float gap = std::fabs(std::fabs(dx) - break_connection_limit_x);
  const float facing = master_transform->localScale().x > 0.f ? 1.f : -1.f;
  movement_vector = {std::min(6.f * dt, gap) * facing, 0, 0};
  MoveObstacles(movement_vector, true, _LiftPower(), false);
  const Vec3 before = _liftable_transform->position();
  Move(movement_vector, carried_mask, false);
  const bool stuck = Dist2D(_liftable_transform->position(), before) < 0.007f;
  const float dx2 = master_transform->position().x - _liftable_transform->position().x;
  // Being blocked counts only after 0.4 seconds, so a brief stop at the start does not end the
  // move. Reaching the target distance within 0.025 reports a different command.
  if (stuck && timer > 0.4f)
    _Report(static_cast<int>(VIZU_CMD::LIFT_DROPPING_PT2));
  else if (std::fabs(std::fabs(dx2) - break_connection_limit_x) < 0.025f)
    _Report(static_cast<int>(VIZU_CMD::LIFT_DROPPING_PT1));
}

void LiftableMover::_STATE_Dropped() {
  movement_vector = {0, -6.f * eng::time().deltaTime, 0};
  const Vec3 before = _liftable_transform->position();
  Move(movement_vector, carried_mask, false);
  const bool stuck = Dist2D(_liftable_transform->position(), before) < 0.007f;
  auto* master_box = master_transform->object()->GetComponent<eng::BoxCollider2D>();
  const float my_bottom = _Collider()->bounds().min.y;
  const float master_bottom = master_box ? master_box->bounds().min.y : master_transform->position().y;
  // Ends on landing, or once the object's bottom is less than 0.25 above the master's bottom,
  // whichever comes first.
  if (stuck || my_bottom - master_bottom < 0.25f) _Report(static_cast<int>(VIZU_CMD::LIFT_DROPPING_PT2));
}

void LiftableMover::_STATE_QuickDrop() {
  // Nothing moves here; after 0.2 seconds the command is sent every frame until the behavior
  // changes or the object is released.
  if (timer > 0.2f) _Report(static_cast<int>(VIZU_CMD::LIFT_DROPPING_PT2));
}

// ---- ray casts ----

void LiftableMover::CalculateRaySpacing() {
  eng::Collider2D* c = _Collider();
  if (!c) return;
  eng::Bounds2D b = c->bounds();
  Vec2 size = b.size() - Vec2{2 * skin_width, 2 * skin_width};
  // At least two rays per side keep the divisors below from being zero. For a side of 1, a skin of
  // 0.02 and 4 rays, the spacing is 0.96 / 3 = 0.32.
  horizontal_ray_count = std::max(horizontal_ray_count, 2);
  vertical_ray_count = std::max(vertical_ray_count, 2);
  horizontal_ray_spacing = size.y / static_cast<float>(horizontal_ray_count - 1);
  vertical_ray_spacing = size.x / static_cast<float>(vertical_ray_count - 1);
}

void LiftableMover::UpdateRaycastOrigins() {
  eng::Collider2D* c = _Collider();
  if (!c) return;
  eng::Bounds2D b = c->bounds();
  // Rays start inside the body by skin_width, so a surface it already touches still lies ahead of
  // them. Ray lengths add the skin and hit distances subtract it again.
  Vec2 lo = b.min + Vec2{skin_width, skin_width};
  Vec2 hi = b.max - Vec2{skin_width, skin_width};
  _raycast_origins.bottom_left = lo;
  _raycast_origins.bottom_right = {hi.x, lo.y};
  _raycast_origins.top_left = {lo.x, hi.y};
  _raycast_origins.top_right = hi;
}

Vec3 LiftableMover::Move(Vec3 velocity, int reaction_mask, bool push_back_against_master) {
  if (!_liftable_transform) return {};
  CalculateRaySpacing();
  UpdateRaycastOrigins();
  _Hide();
  // Contact flags describe the latest Move, so old ones are wiped before any cast.
  collision_info.Reset();
  collision_info.velocity_old = velocity;
  const float asked_x = velocity.x;
  // The order matters: descending changes both x and y, the sideways pass then trims x, and the
  // vertical pass casts from where that x leads. Each pass edits velocity in place.
  if (velocity.y < 0.f) _DescendSlope(velocity, reaction_mask);
  if (velocity.x != 0.f) _HorizontalCollisions(velocity, reaction_mask);
  if (velocity.y != 0.f) _VerticalCollisions(velocity, reaction_mask);
  // Only a reversed sign counts; a step merely shortened or stopped at zero leaves the master
  // alone.
  if (push_back_against_master && master_transform &&
      ((asked_x < 0.f && velocity.x > 0.f) || (asked_x > 0.f && velocity.x < 0.f))) {
    // Pressed into a wall closer than the skin: the master is pushed back instead.
    if (Mover2* m = master_transform->object()->GetComponent<Mover2>())
      m->Move({velocity.x, 0, 0});
    else
      master_transform->TranslateWorld({velocity.x, 0, 0});
  }
  _liftable_transform->TranslateWorld(velocity);
  _Restore();
  return velocity;
}

Vec3 LiftableMover::OutsideForceMove(Vec3 velocity) {
  if (!_liftable_transform) return {};
  // Downward pushes are refused while dragging, since that state already presses the object to the
  // ground.
  if (velocity.y < 0.f && StateFn == &LiftableMover::_STATE_Follow) return {};
  CalculateRaySpacing();
  UpdateRaycastOrigins();
  _Hide();
  collision_info.velocity_old = velocity;
  // Only x is tested here; y is applied as given. collision_info is not reset, so flags from the
  // last Move remain.
  if (velocity.x != 0.f) _HorizontalCollisions(velocity, GL::mask_GROUND_LIFTABLE);
  _liftable_transform->TranslateWorld(velocity);
  _Restore();
  return velocity;
}

void LiftableMover::_DescendSlope(Vec3& velocity, int reaction_mask) {
  float d = Sign(velocity.x);
  // Casts from the trailing corner, the one higher up when going downhill.
  Vec2 origin = d == -1.f ? _raycast_origins.bottom_right : _raycast_origins.bottom_left;
  eng::RaycastHit2D hit = eng::Physics2D::Raycast(origin, {0, -1}, 5.f, reaction_mask);
  if (!hit) return;
  float a = SurfaceAngle(hit.normal);
  // A normal leaning the way of travel means downhill; flat, too steep or uphill ground is left to
  // the later passes.
  if (a == 0.f || a > max_descend_angle || Sign(hit.normal.x) != d) return;
  float abs_x = std::fabs(velocity.x);
  // The slope must be near enough to reach in this step: at 45 degrees and a step of 0.2, the gap
  // may be at most 0.2.
  if (hit.distance - skin_width > std::tan(a * kDeg2Rad) * abs_x) return;
  float m = std::cos(a * kDeg2Rad) * abs_x;
  // Turns the step along the slope. At 45 degrees a step of 0.2 gives m = 0.141, so x becomes 0.1
  // and y drops by a further 0.1.
  velocity.x = std::cos(a * kDeg2Rad) * m * d;
  velocity.y -= std::sin(a * kDeg2Rad) * m;
  collision_info.slope_angle = a;
  collision_info.descending_slope = true;
  collision_info.below = true;
}

void LiftableMover::ClimbSlope(Vec3& velocity, float slope_angle) {
  body_move::ClimbSlope(collision_info, velocity, slope_angle);
}

void LiftableMover::_HorizontalCollisions(Vec3& velocity, int reaction_mask) {
  float d = Sign(velocity.x);
  float length = std::fabs(velocity.x) + skin_width;
  for (int i = 0; i < horizontal_ray_count; ++i) {
    Vec2 origin = d == -1.f ? _raycast_origins.bottom_left : _raycast_origins.bottom_right;
    origin.y += horizontal_ray_spacing * static_cast<float>(i);
    eng::RaycastHit2D hit = eng::Physics2D::Raycast(origin, {d, 0}, length, reaction_mask);
    if (!hit) continue;
    const int layer = hit.collider->gameObject()->layer();
    // One-way platforms do not block sideways, except for the lowest ray when the object is not
    // rising and the surface does not face down. That lets it walk up a sloped platform.
    if (layer == GL::num_layer_ONEWAYPLATFORM && !(i == 0 && velocity.y <= 0.f && hit.normal.y >= 0.f))
      continue;
    if (layer == GL::num_layer_LIFTABLE) collision_info.pushing_against_liftable = true;
    body_move::SideHit(collision_info, velocity, length, i, d, SurfaceAngle(hit.normal), hit.distance,
                       max_climb_angle, skin_width);
  }
}

void LiftableMover::_VerticalCollisions(Vec3& velocity, int reaction_mask) {
  float d = Sign(velocity.y);
  float length = std::fabs(velocity.y) + skin_width;
  const int last = vertical_ray_count - 1;
  // Applies to CARRIED_BY_VIZU alone; SKIP_TO_TOP_OF_VIZU shares the state function but does not
  // knock things loose.
  const bool knock_loose = curr_move_behavior == MB::CARRIED_BY_VIZU && velocity.y > 0.1f;
  for (int i = 0; i < vertical_ray_count; ++i) {
    Vec2 origin = d == -1.f ? _raycast_origins.bottom_left : _raycast_origins.top_left;
    // Shifted by the x already trimmed, so the test is made where the object will be after the
    // sideways step.
    origin.x += vertical_ray_spacing * static_cast<float>(i) + velocity.x;
    eng::RaycastHit2D hit = eng::Physics2D::Raycast(origin, {0, d}, length, reaction_mask);
    if (!hit) continue;
    const int layer = hit.collider->gameObject()->layer();
    if (layer == GL::num_layer_ONEWAYPLATFORM) {
      // One-way platforms let the object through from below, and only its two outer rays can land
      // on them.
      if (d == 1.f) continue;
      if (i != 0 && i != last) continue;
      // On a tilted platform just the corner nearest the surface counts: a normal leaning left
      // means the ground rises to the right, so the right end decides.
      if (hit.normal.x < 0.f && i != last) continue;
      if (hit.normal.x > 0.f && i != 0) continue;
    }
    if (knock_loose && layer == GL::num_layer_LIFTABLE) {
      eng::Rigidbody2D* other = hit.collider->attachedRigidbody();
      if (other && other->mass() < 19.f) {
        const float ox = hit.collider->transform().position().x;
        // Lighter objects overhead are tossed up and outwards: one 0.5 to the right gets a
        // velocity of (1.5, 7).
        other->SetVelocity({(ox - _liftable_transform->position().x) * 3.f, 7.f});
      }
    }
    velocity.y = (hit.distance - skin_width) * d;
    // Later rays reach no further than this hit, so the nearest surface sets the final y.
    length = hit.distance;
    if (collision_info.climbing_slope)
      velocity.x = velocity.y / std::tan(collision_info.slope_angle * kDeg2Rad) * Sign(velocity.x);
    collision_info.below = d == -1.f;
    collision_info.above = d == 1.f;
  }
  // While climbing, looks ahead once more from the new height. If the slope changes there, x stops
  // at the new surface instead of running into it.
  if (collision_info.climbing_slope) {
    float e = Sign(velocity.x);
    Vec2 origin = e == -1.f ? _raycast_origins.bottom_left : _raycast_origins.bottom_right;
    origin.y += velocity.y;
    eng::RaycastHit2D hit =
        eng::Physics2D::Raycast(origin, {e, 0}, std::fabs(velocity.x) + skin_width, reaction_mask);
    if (hit) {
      float a = SurfaceAngle(hit.normal);
      if (a != collision_info.slope_angle) {
        velocity.x = (hit.distance - skin_width) * e;
        collision_info.slope_angle = a;
      }
    }
  }
}

// ---- space tests ----

bool LiftableMover::HeadSpaceAboveVizuClear() {
  // With nothing held the answer is the same as for a blocked space.
  if (!_liftable_transform || !master_transform) return false;
  const float L = _liftable_half_height;
  // A ball has no box width, so its half height serves for both directions.
  const float hw = _bc ? _bc->size().x / 2.f : L;
  const Vec3 m = master_transform->position();
  _Hide();
  const bool clear = !eng::Physics2D::OverlapBox({m.x, m.y + _MasterHalfHeight() + L + 0.1125f},
                                                 {2 * hw, 2 * L}, 0, GL::mask_GROUND_LIFTABLE_ENEMY);
  _Restore();
  return clear;
}

bool LiftableMover::SpaceInFrontOfVizuClear() {
  if (!_liftable_transform || !master_transform) return false;
  const float L = _liftable_half_height;
  const float hw = _LiftableHalfWidth();
  const Vec3 m = master_transform->position();
  const float side = _MasterHalfWidth() + hw + 0.0625f;
  const float x = master_transform->localScale().x > 0.f ? m.x + side : m.x - side;
  // Stored even when the test then fails. With the master at y = 0 and half heights of 1 and 0.5,
  // the centre is at -0.4375, which puts the bottom 0.0625 above the master's feet.
  _location_to_drop_box = {x, m.y - _MasterHalfHeight() + L + 0.0625f, 0};
  _Hide();
  const bool clear = !eng::Physics2D::OverlapBox({_location_to_drop_box.x, _location_to_drop_box.y},
                                                 {2 * hw, 2 * L}, 0, GL::mask_GROUND_LIFTABLE_ENEMY);
  _Restore();
  return clear;
}

// The argument has no effect: the casts reach 2 units down, and 2 is also the result when nothing
// is found.
float LiftableMover::DistanceToGround(float /*distance_to_scan*/) {
  if (!_liftable_transform) return 2.f;
  _Hide();
  GL::HitSet hits;
  if (_bc) {
    eng::Bounds2D b = _bc->bounds();
    hits = GL::C_CastMultiRaysAllHits(b.min, {b.max.x, b.min.y}, {0, -2}, GL::mask_GROUND_LIFTABLE_OWP, 6,
                                      GL::white_color, true);
  } else if (_cc) {
    hits = GL::C_CastMultiRaysCircleAll(_cc, 200.f, 340.f, {0, -2}, GL::mask_GROUND_LIFTABLE_OWP, 6);
  }
  _Restore();
  float best = 2.f;
  for (const eng::RaycastHit2D& h : hits) best = std::min(best, h.distance);
  return best;
}

bool LiftableMover::_IsMovingOffLiftableIncline(float x_direction) {
  eng::Collider2D* c = _Collider();
  if (!c) return false;
  eng::Bounds2D b = c->bounds();
  // Starting at the top corners, the rays reach half a body height below the bottom and also find
  // a slope that already cuts into the lower part.
  const float length = 1.5f * b.size().y;
  for (Vec2 corner : {Vec2{b.min.x, b.max.y}, Vec2{b.max.x, b.max.y}}) {
    eng::RaycastHit2D hit = eng::Physics2D::Raycast(corner, {0, -1}, length, GL::mask_OWP);
    if (!hit || SurfaceAngle(hit.normal) == 0.f || hit.normal.y <= 0.f) continue;
    // True when travel goes uphill: moving right against a normal that leans left, or the reverse.
    // A direction of 0 is handled as left.
    if (x_direction > 0.f ? hit.normal.x < 0.f : hit.normal.x > 0.f) return true;
  }
  return false;
}

bool LiftableMover::_LiftableUnmovable() const { return _logic && IsBoulder(_logic->_what); }

// ---- pushing ----

float LiftableMover::MoveObstacles(Vec3& velocity, bool move_in_x_axis, float lift_power,
                                   bool get_weight_only) {
  // The skin is part of the distance, so even at full strength the result is the requested step
  // plus skin_width.
  const float scan = move_in_x_axis ? (std::fabs(velocity.x) + skin_width) * Sign(velocity.x)
                                    : std::fabs(velocity.y) + skin_width;
  const Vec2 dir = move_in_x_axis ? Vec2{scan, 0} : Vec2{0, scan};
  std::vector<eng::Transform*> chain;
  _GetObstaclesInWay_HelpFn(_liftable_transform, dir, 4, chain);
  float sum = 0.f;
  bool immovable = false;
  for (eng::Transform* t : chain) {
    BoxLogic* b = t->object()->GetComponent<BoxLogic>();
    // The held object counts by its own weight even if it is a ball. Anything else that is not a
    // box adds 10 and cannot be shoved.
    if (b && (b == _logic || b->_is_box)) {
      sum += b->weight;
    } else {
      sum += 10.f;
      immovable = true;
    }
  }
  // A weight query leaves velocity and the obstacles unchanged.
  if (get_weight_only) return sum;
  const float p = lift_power - sum;
  // Spare power sets the speed in steps. Power 5 against weights 1.5 and 2 leaves 1.5, so the
  // factor is 0.65 and a scan of 0.12 becomes 0.078.
  const float f = p >= 3.f    ? 1.f
                  : p >= 2.f  ? 0.8f
                  : p >= 1.f  ? 0.65f
                  : p >= 0.f  ? 0.5f
                  : p >= -2.f ? 0.05f
                              : 0.f;
  const float s = f * scan;
  float& component = move_in_x_axis ? velocity.x : velocity.y;
  if (p < -2.f || s == 0.f) {
    component = 0.f;
    return sum;
  }
  // The held object is taken out because the caller moves it through Move; left in, it would
  // travel twice.
  chain.erase(std::remove(chain.begin(), chain.end(), _liftable_transform), chain.end());
  // With something immovable in the chain nothing is shoved, and velocity stays as requested for
  // Move to trim.
  if (immovable) return sum;
  for (eng::Transform* t : chain) t->TranslateWorld(move_in_x_axis ? Vec3{s, 0, 0} : Vec3{0, s, 0});
  component = s;
  return sum;
}

void LiftableMover::_GetObstaclesInWay_HelpFn(eng::Transform* passenger, Vec2 move_dir,
                                              int num_iterations_left,
                                              std::vector<eng::Transform*>& all_obstacles) {
  // Four levels cover the held object and up to three more in a row behind it.
  if (num_iterations_left <= 0 || !passenger) return;
  // Two touching objects can find each other, so one already listed ends that branch. The size
  // test then caps the list at seven.
  if (std::find(all_obstacles.begin(), all_obstacles.end(), passenger) != all_obstacles.end()) return;
  if (all_obstacles.size() > 6) return;
  all_obstacles.push_back(passenger);
  eng::Object* o = passenger->object();
  eng::Collider2D* c = nullptr;
  if (BoxLogic* b = o->GetComponent<BoxLogic>()) c = b->ActiveCollider();
  if (!c) c = o->GetComponent<eng::Collider2D>();
  // An object without a collider stays listed and adds its weight, but the search does not go on
  // from it.
  if (!c) return;
  const eng::Bounds2D bounds = c->bounds();
  const int layer = o->layer();
  // Hides the passenger during its own casts. The layer is kept in a local because _Hide serves
  // just the held object and this search visits several.
  o->SetLayer(GL::num_layer_IGNORE);
  GL::ObjectSet hits;
  // Upward wins over sideways, and a downward or zero direction casts nothing, leaving the
  // passenger as the end of its chain.
  if (move_dir.y > 0.f)
    hits = GL::C_CastRaysAllByBounds(bounds, true, true, false, true, move_dir, GL::mask_LIFTABLE_ENEMY, 4);
  else if (move_dir.x > 0.f)
    hits = GL::C_CastRaysAllByBounds(bounds, false, false, false, true, move_dir, GL::mask_LIFTABLE_ENEMY, 4);
  else if (move_dir.x < 0.f)
    hits = GL::C_CastRaysAllByBounds(bounds, true, false, true, true, move_dir, GL::mask_LIFTABLE_ENEMY, 4);
  o->SetLayer(layer);
  for (eng::Object* hit : hits)
    _GetObstaclesInWay_HelpFn(&hit->transform(), move_dir, num_iterations_left - 1, all_obstacles);
}
