// The juice slave's transform effects: shakes, scale and rotation wobbles, full rotations, scale
// shifts, moves and displacements.
#include <cmath>

#include "effects/juice/juice_slave_logic.h"
#include "effects/juice/juice_steps.h"

namespace {
// Moves, turns and scales a target transform over time on behalf of one slave. Each set-up resets
// the slave, stores the target, its handle and the parameters in the general fields, and starts
// the tween last. The matching step routine turns each tween value into an absolute position,
// rotation or scale computed from those fields, so rounding errors do not add up from step to
// step. _Cleanup puts only shakes and back-and-forth rotations back to _anchor; the other effects
// stay where their last step left them.
constexpr float kShakeStep = 0.04f;      // seconds per shake step
constexpr float kSlowShakeStep = 0.08f;  // seconds per slow shake step
}  // namespace

void JuiceSlaveLogic::SetShakeTween(eng::Transform* target, eng::Vec3 rest, float duration,
                                    float shake_intensity, int xy_x_y, bool slow_shake,
                                    std::function<void()> complete_callback, float add_initial_delay,
                                    bool time_dependent) {
  // Comes before the field writes because it would wipe them; the other set-ups here keep the same
  // order.
  ResetForUse();
  _target_transform = target;
  _target_handle = target ? target->object() : nullptr;
  _stretch_amt = shake_intensity;
  _xy_orient = xy_x_y;
  _anchor = rest;
  _tween_kind = TWEEN_KIND::SHAKE_TWEEN;
  _tween_end_time = -1.f;  // no t seen yet
  _bool_val_a = slow_shake;
  // A 0.4 s shake gets 10 steps, or 5 when slow.
  _wait_frames = juice::Nearest(duration / (slow_shake ? kSlowShakeStep : kShakeStep));
  _dir = 0;
  _finished_callback = std::move(complete_callback);
  _StartTween(0.f, 1.f, duration, &JuiceSlaveLogic::__ShakeTween, eng::Ease::Linear, add_initial_delay,
              time_dependent);
}

// Rounds the progress to a step number k and picks the offset from k, so the target jumps between
// fixed spots. With 10 steps, t = 0.33 gives 3.3, so k = 3, and on both axes 3 % 5 = 3 shifts y by
// minus the intensity. At t = 1, k = 10 leaves remainder 0, a shift along x, so the return to rest
// is left to _Cleanup.
void JuiceSlaveLogic::__ShakeTween(float time_in_tween) {
  if (!_TargetAlive() || time_in_tween == _tween_end_time) return;
  _tween_end_time = time_in_tween;
  const int k = juice::Nearest(static_cast<float>(_wait_frames) * time_in_tween);
  _dir = k;
  const float i = _stretch_amt;
  eng::Vec3 offset{};
  if (_xy_orient == 0) {
    if (k < 0) return;
    switch (k % 5) {
      case 0:
        offset = {i, 0, 0};
        break;
      case 1:
        offset = {-i, 0, 0};
        break;
      case 2:
        offset = {0, i, 0};
        break;
      case 3:
        offset = {0, -i, 0};
        break;
      // Remainder 4 is the rest position, which closes the cycle +x, -x, +y, -y, rest.
      default:
        break;
    }
  } else {
    const int r = k % 3;  // negative for a negative k: the rest position
    const bool x = _xy_orient == 1;
    if (r == 0) offset = x ? eng::Vec3{i, 0, 0} : eng::Vec3{0, i, 0};
    if (r == 1) offset = x ? eng::Vec3{-i, 0, 0} : eng::Vec3{0, -i, 0};
  }
  _target_transform->SetLocalPosition(_anchor + offset);
}

void JuiceSlaveLogic::SetScaleSineTween(eng::Transform* target, eng::Vec3 base_scale, float duration,
                                        float stretch_add, int num_iterations, int xy_x_y,
                                        bool converge_to_zero, eng::Ease tween_type,
                                        std::function<void()> complete_callback, float tween_offset,
                                        float add_initial_delay, bool time_dependent) {
  ResetForUse();
  _target_transform = target;
  _target_handle = target ? target->object() : nullptr;
  _tween_kind = TWEEN_KIND::SCALE_SINE_TWEEN;
  // Swing completes one full wave per 2 units of t, so 3 iterations with offset 0 run from 0 to 6.
  // An offset of 0.5 starts the wobble at full swing.
  _tween_end_time = 2.f * static_cast<float>(num_iterations) + tween_offset;
  _stretch_amt = stretch_add;
  _bool_val_a = converge_to_zero;
  _xy_orient = xy_x_y;
  _anchor = base_scale;
  _finished_callback = std::move(complete_callback);
  _StartTween(tween_offset, _tween_end_time, duration, &JuiceSlaveLogic::__ScaleSineTween, tween_type,
              add_initial_delay, time_dependent);
}

// On both axes with stretch 0.2 and no decay, t = 0.5 gives a = 0.2: x grows by 0.2 and y shrinks
// by 0.2. With decay and an end of 6, a is 0.2 x 5.5 / 6, about 0.183.
void JuiceSlaveLogic::__ScaleSineTween(float time_in_tween) {
  if (!_TargetAlive()) return;
  const float a = juice::Swing(time_in_tween, _stretch_amt, _bool_val_a, _tween_end_time);
  eng::Vec3 add = _xy_orient == 0   ? eng::Vec3{a, -a, 0}
                  : _xy_orient == 1 ? eng::Vec3{a, 0, 0}
                                    : eng::Vec3{0, -a, 0};
  _target_transform->SetLocalScale(_anchor + add);
}

void JuiceSlaveLogic::SetRotateSineTween(eng::Transform* target, eng::Vec3 rest_rotation, float duration,
                                         float rotate_amt, int num_iterations, bool rotate_clockwise,
                                         bool converge_to_zero, eng::Ease tween_type,
                                         std::function<void()> complete_callback, float add_initial_delay,
                                         bool time_dependent) {
  ResetForUse();
  _target_transform = target;
  _target_handle = target ? target->object() : nullptr;
  _tween_kind = TWEEN_KIND::ROTATE_BACK_FORTH_TWEEN;
  _tween_end_time = 2.f * static_cast<float>(num_iterations);
  _stretch_amt = rotate_amt;
  _bool_val_a = converge_to_zero;
  _xy_orient = rotate_clockwise ? 1 : 0;
  _anchor = rest_rotation;
  _finished_callback = std::move(complete_callback);
  _StartTween(0.f, _tween_end_time, duration, &JuiceSlaveLogic::__RotateTween, tween_type, add_initial_delay,
              time_dependent);
}

void JuiceSlaveLogic::__RotateTween(float time_in_tween) {
  if (!_TargetAlive()) return;
  const float a = juice::Swing(time_in_tween, _stretch_amt, _bool_val_a, _tween_end_time);
  // Only z of the rest rotation is used, and x and y are written as 0; _Cleanup later writes the
  // whole _anchor. With a rest z of 10 and a swing of 15, clockwise gives -5, otherwise 25.
  _target_transform->SetLocalEulerAngles({0, 0, _xy_orient == 1 ? _anchor.z - a : _anchor.z + a});
}

void JuiceSlaveLogic::SetFullRotationTween(eng::Transform* target, float degrees_to_rotate,
                                           eng::Vec3 anchor_rotation, float duration, eng::Ease tween_type,
                                           std::function<void()> complete_callback, bool time_dependent) {
  ResetForUse();
  _target_transform = target;
  _target_handle = target ? target->object() : nullptr;
  _tween_kind = TWEEN_KIND::ROTATE_TWEEN;
  _tween_end_time = degrees_to_rotate;
  _anchor = anchor_rotation;
  _finished_callback = std::move(complete_callback);
  _StartTween(0.f, 1.f, duration, &JuiceSlaveLogic::__FullRotationTween, tween_type, 0.f, time_dependent);
}

// _tween_end_time holds degrees here, not a time. The angle counts from 0 whatever the target's
// rotation was: 360 degrees at t = 0.25 gives z = -90.
void JuiceSlaveLogic::__FullRotationTween(float time_in_tween) {
  if (!_TargetAlive()) return;
  _target_transform->SetLocalEulerAngles({0, 0, -(_tween_end_time * time_in_tween)});
}

void JuiceSlaveLogic::SetScaleShiftTween(eng::Transform* target, eng::Vec3 to, eng::Vec3 from, float duration,
                                         eng::Ease tween_type, float add_initial_delay) {
  ResetForUse();
  _target_transform = target;
  _target_handle = target ? target->object() : nullptr;
  _tween_kind = TWEEN_KIND::SCALE_SHIFT;
  // y goes to _tween_end_time and x to _stretch_amt, the reverse of SetMoveTween, and the step
  // routine has to read them back the same way. to.z is dropped.
  _tween_end_time = to.y;
  _stretch_amt = to.x;
  _anchor = from;
  _StartTween(0.f, 1.f, duration, &JuiceSlaveLogic::__ScaleShiftTween, tween_type, add_initial_delay, true);
}

void JuiceSlaveLogic::__ScaleShiftTween(float time_in_tween) {
  if (!_TargetAlive()) return;
  _target_transform->SetLocalScale(
      eng::Vec3::Lerp(_anchor, {_stretch_amt, _tween_end_time, 1}, time_in_tween));
}

void JuiceSlaveLogic::SetMoveTween(eng::Transform* target, eng::Vec3 new_position, float duration,
                                   eng::Ease tween_type) {
  ResetForUse();
  _target_transform = target;
  _target_handle = target ? target->object() : nullptr;
  _tween_kind = TWEEN_KIND::MOVE_TWEEN;
  _tween_end_time = new_position.x;
  _stretch_amt = new_position.y;
  // The start is read once, in world space. Its z is drawn to 0 along with the move: a start z of
  // 4 is 2 at t = 0.5.
  _anchor = target ? target->position() : eng::Vec3{};
  _StartTween(0.f, 1.f, duration, &JuiceSlaveLogic::__MoveTween, tween_type, 0.f, true);
}

void JuiceSlaveLogic::__MoveTween(float time_in_tween) {
  if (!_TargetAlive()) return;
  _target_transform->SetPosition(eng::Vec3::Lerp(_anchor, {_tween_end_time, _stretch_amt, 0}, time_in_tween));
}

void JuiceSlaveLogic::SetDisplacementTween(eng::Transform* target, eng::Vec3 local_displacement,
                                           float duration, eng::Ease tween_type, float add_initial_delay,
                                           bool time_dependent) {
  ResetForUse();
  _target_transform = target;
  _target_handle = target ? target->object() : nullptr;
  _tween_kind = TWEEN_KIND::LOCAL_DISPLACEMENT_TWEEN;
  _anchor = local_displacement;
  // Written here and not left to the first step, so the target is already displaced during an
  // initial delay, even if its object is inactive.
  if (target) target->SetLocalPosition(local_displacement);
  _StartTween(0.f, 1.f, duration, &JuiceSlaveLogic::__DisplacementTween, tween_type, add_initial_delay,
              time_dependent);
}

void JuiceSlaveLogic::__DisplacementTween(float time_in_tween) {
  // No alive check: the target is moved whatever its state (it must still exist).
  if (!_target_transform || !_target_handle.get()) return;
  // _anchor is the displacement, not a rest position: from (4, 0, 0), t = 0.25 gives (3, 0, 0).
  _target_transform->SetLocalPosition(eng::Vec3::Lerp(_anchor, {0, 0, 0}, time_in_tween));
}
