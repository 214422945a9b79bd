// The camera's effects: shake, kick, roll, spin, the room change's pans and stolen focus.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/qm2.h"
#include "effects/camera_logic.h"
#include "engine/core/engine.h"

// The first shake sets every value; one that arrives while it runs can only strengthen it. A shake
// with 0.5 s left, intensity 0.2 and interval 4, joined by one of 0.3 s, 0.6 and 2, goes on for
// 0.5 s with offset 0.3 and interval 2, on both axes.
void CameraLogic::ActionShake(float duration, float shake_intensity, int shake_interval, int axis_xy_x_y,
                              bool player_shake) {
  if (QM2::vizu_script && QM2::vizu_script->QueryStatus(VIZU_QUERY_STATUS::ACCESS_SCREEN_SHAKE)) return;
  // _ShakeStep swings between plus and minus this value, so half of it makes the full swing equal
  // shake_intensity.
  const float intensity = shake_intensity / 2.f;
  if (!_shake_on) {
    _shake_interval = shake_interval;
    _shake_dir = 0;
    _shake_axis_xy_x_y = axis_xy_x_y;
    _shake_intensity = intensity;
    _shake_duration = duration;
    _shake_on = true;
    return;
  }
  // A player shake can start the effect but never alters one already running.
  if (player_shake) return;
  _shake_axis_xy_x_y = 0;
  _shake_intensity = std::max(_shake_intensity, intensity);
  _shake_interval = std::min(_shake_interval, shake_interval);
  _shake_duration = std::max(_shake_duration, duration);
}

void CameraLogic::ActionKick(eng::Vec2 direction, float decay_rate) {
  _kick_decay_rate = decay_rate;
  _kick_dir = direction;
  _kick_on = true;
}

void CameraLogic::ActionRotate(float duration, float rotate_amt, float num_iterations,
                               bool rotate_clockwise) {
  _rotate_actual_time = 0;
  _rotate_on = true;
  _rotate_actual_time_end = duration * 1.2f;
  _rotate_amt = rotate_amt;
  _rotate_iterations = num_iterations;
  _rotate_clockwise = rotate_clockwise;
}

// The angle runs from 0 to the amount and then snaps back to 0, so only whole turns such as 360
// end without a visible jump.
void CameraLogic::SpinCamera(float amount_to_rotate, float duration) {
  _spin_cam_amt = amount_to_rotate;
  eng::engine()
      .tweens()
      .Value(0.f, 1.f, duration,
             [this](float v) {
               _transform->SetLocalEulerAngles({0, 0, eng::mathf::Lerp(0.f, _spin_cam_amt, v)});
             })
      .OnComplete([this] { _RealignCameraAngle(); })
      .SetHolder(object());
}

void CameraLogic::_RealignCameraAngle() { transform().SetLocalEulerAngles({0, 0, 0}); }

void CameraLogic::ActionPanCameraAway(eng::Vec3 camera_pan_direction, float duration, eng::Ease tween_type) {
  // CamUpdate returns early while this timer runs; otherwise following would overwrite the
  // position the tween sets.
  _temporarily_suspend_updates_timer = duration;
  eng::engine()
      .tweens()
      .Move(object(), transform().position() + camera_pan_direction, duration)
      .SetEase(tween_type);
}

void CameraLogic::ActionPanCameraToVizu(eng::Vec3 start_points, float duration, eng::Ease tween_type) {
  _temporarily_suspend_updates_timer = duration;
  _pan_start_point = start_points;
  current_target = VizuPositionHelper::GetVizuTransform(this);
  eng::engine()
      .tweens()
      .Value(0.f, 1.f, duration,
             [this](float v) {
               // The target is read anew each tick, so the pan heads for its present place,
               // limited to the inner box, even if it moves. Without a target the start point
               // serves as the end.
               const eng::Vec3 to = current_target ? current_target->position() : _pan_start_point;
               const eng::Vec3 p = eng::Vec3::Lerp(_pan_start_point, to, v);
               auto clamp = [](float x, float lo, float hi) { return x < lo ? lo : (x > hi ? hi : x); };
               transform().SetPosition(
                   {clamp(p.x, _inner_min_x, _inner_max_x), clamp(p.y, _inner_min_y, _inner_max_y), p.z});
               if (v == 1.f) _temporarily_suspend_updates_timer = 0;
             })
      .SetEase(tween_type)
      .SetHolder(object());
}

// Starts a chain of move functions: glide to the target, stay for focus_time, glide back, then
// follow again. CamUpdate runs them only when it is not resolving a camera movement.
void CameraLogic::ActionStealFocus(eng::Transform* temp_target, float focus_time) {
  _temp_target = temp_target;
  _time_to_focus = focus_time;
  _safety_timeout = 3.f;
  MoveFn = &CameraLogic::_MOVE_TempFocusNewTarget;
}

void CameraLogic::ClearActions() {
  _shake_on = false;
  _kick_on = false;
}

namespace {
bool Within(eng::Vec3 a, eng::Vec3 b, float d) { return std::hypot(a.x - b.x, a.y - b.y) <= d; }
}  // namespace

void CameraLogic::_MOVE_TempFocusNewTarget() {
  const eng::Vec3 goal = _temp_target ? _temp_target->position() : _transform->position();
  _ElasticMoveTransform(_transform, goal, 0.1f);
  // CamUpdate holds the camera inside the box after each move, so a target beyond it is never
  // reached; the 3 second limit then ends the glide.
  _safety_timeout -= _dt;
  if (Within(_transform->position(), goal, 0.1f) || _safety_timeout < 0.f)
    MoveFn = &CameraLogic::_MOVE_TempFocusStay;
}

void CameraLogic::_MOVE_TempFocusStay() {
  _time_to_focus -= _dt;
  if (_time_to_focus <= 0.f) {
    _temp_target = nullptr;
    _safety_timeout = 3.f;
    MoveFn = &CameraLogic::_MOVE_ReturnToPlayer;
  }
}

void CameraLogic::_MOVE_ReturnToPlayer() {
  _ElasticMoveTransform(_transform, _goal_position, 0.1f);
  _safety_timeout -= _dt;
  if (Within(_transform->position(), _goal_position, 0.1f) || _safety_timeout < 0.f)
    MoveFn = &CameraLogic::_MOVE_FollowPlayer;
}

// ---- fixed-step effect steps ----

void CameraLogic::_KickStep() {
  // The decay comes before the use: direction (0.4, 0) with rate 0.5 gives offsets 0.2, 0.1, 0.05
  // and so on, and the kick ends at 0.00625, the first sum below 0.01. A rate of 1 would keep it
  // going.
  _kick_dir = _kick_dir * _kick_decay_rate;
  if (std::fabs(_kick_dir.x) + std::fabs(_kick_dir.y) < 0.01f) _kick_on = false;
  _camera_action_offset = _camera_action_offset + eng::Vec3{_kick_dir.x, _kick_dir.y, 0};
}

void CameraLogic::_RotateStep(float dt) {
  const float t = _rotate_actual_time + dt;
  _rotate_actual_time = t;
  const float end = _rotate_actual_time_end;
  if (t >= end) {
    _rotate_on = false;
    _transform->SetLocalEulerAngles({0, 0, 0});
    return;
  }
  // Each iteration is half a sine wave, and the whole fades linearly to zero. Duration 1 gives an
  // end of 1.2; with amount 10 and one iteration, t = 0.6 yields sin(pi/2) * 10 * 0.5 = 5 degrees.
  float z = std::sin(t / end * _rotate_iterations * eng::mathf::PI) * _rotate_amt * (end - t) / end;
  if (_rotate_clockwise) z = -z;
  _transform->SetLocalEulerAngles({0, 0, z});
}

void CameraLogic::_ShakeStep(float dt) {
  _shake_duration -= dt;
  if (_shake_duration <= 0.f) {
    _shake_on = false;
    return;
  }
  // An interval of 0 never turns the direction; a negative one acts as its absolute value.
  const int interval = std::abs(_shake_interval);
  // _wait_frames counts all fixed steps, not those since the shake began, so the first turn can
  // come sooner than a full interval.
  if (interval != 0 && _wait_frames % interval == 0) _shake_dir += 1;
  const float i = _shake_intensity;
  eng::Vec3 add{};
  if (_shake_axis_xy_x_y == 0) {
    static constexpr float kX[4] = {1, -1, 0, 0}, kY[4] = {0, 0, 1, -1};
    // The offset goes right, left, up, down. _shake_dir starts at 0 and only grows, which keeps
    // the index in 0 to 3.
    const int d = _shake_dir % 4;
    add = {kX[d] * i, kY[d] * i, 0};
  } else if (_shake_axis_xy_x_y == 1) {
    add = {_shake_dir % 2 == 0 ? i : -i, 0, 0};
  } else {
    add = {0, _shake_dir % 2 == 0 ? i : -i, 0};
  }
  _camera_action_offset = _camera_action_offset + add;
}
