#include "effects/camera_logic.h"

#include <stdexcept>
#include <string>

#include "core/qm2.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"

void CameraLogic::Awake() {
  QM2::Register(this);
  QM2::world_cam = GetComponent<eng::Camera2D>();
}

bool CameraLogic::FollowSuspended() const { return eng::time().time < _follow_suspended_until; }

void CameraLogic::ActionPanCameraAway(eng::Vec3 camera_pan_direction, float duration, eng::Ease easing) {
  eng::Tweens& tw = eng::engine().tweens();
  if (_pan_tween) tw.Cancel(_pan_tween);
  _follow_suspended_until = eng::time().time + duration;
  _pan_tween = tw.Move(object(), transform().position() + camera_pan_direction, duration).SetEase(easing);
}

void CameraLogic::ActionPanCameraToVizu(eng::Vec3 start_points, float duration, eng::Ease easing) {
  eng::Tweens& tw = eng::engine().tweens();
  if (_pan_tween) tw.Cancel(_pan_tween);
  _follow_suspended_until = eng::time().time + duration;
  target = VizuPositionHelper::GetVizuTransform(this);
  const float depth = transform().position().z;
  eng::Vec3 from{start_points.x, start_points.y, depth};
  transform().SetPosition(from);
  _pan_tween = tw.Value(0.f, 1.f, duration,
                        [this, from, depth](float t) {
                          eng::Vec3 to = target ? target->position() : from;
                          eng::Vec3 p = eng::Vec3::Lerp(from, {to.x, to.y, depth}, t);
                          transform().SetPosition(p);
                        })
                   .SetEase(easing)
                   .SetHolder(object());
}

void CameraLogic::SetOuterboxLimits(int config_id, float no_zoom_level, float width, float height,
                                    float zoom_allowance, float left, float right, float bottom, float top,
                                    int follow_number) {
  OuterboxConfig& c = outerbox_configs.at(static_cast<size_t>(config_id));
  c = {no_zoom_level, width, height, zoom_allowance, left, right, bottom, top, follow_number, true};
}

void CameraLogic::SwitchCameraConfig(int config_id, int /*change_type*/, bool level_is_loading,
                                     int forced_zoom) {
  if (config_id < 0 || config_id >= static_cast<int>(outerbox_configs.size()))
    throw std::out_of_range("Camera configuration outside 0 to 4. Culprit: " + std::to_string(config_id));
  if (config_id == current_config && !level_is_loading) return;
  current_config = config_id;
  forced_zoom_level = forced_zoom;
}

void CameraLogic::ActionRotate(float duration, float rotate_amt, float num_iterations,
                               bool rotate_clockwise) {
  _rotate_until = eng::time().time + duration;
  _rotate_amount = rotate_amt;
  _rotate_iterations = num_iterations;
  _rotate_clockwise = rotate_clockwise;
}

void CameraLogic::ActionShake(float duration, float shake_intensity, int shake_interval, int axis_xy_x_y,
                              bool player_shake) {
  _shake_until = eng::time().time + duration;
  _shake_intensity = shake_intensity;
  _shake_interval = shake_interval;
  _shake_axis = axis_xy_x_y;
  _player_shake = player_shake;
}

float CameraLogic::ForceZoom(int /*zoom_level*/, float duration, float custom_zoom_factor) {
  eng::Camera2D* cam = GetComponent<eng::Camera2D>();
  float previous = cam ? cam->zoom() : 1.f;
  eng::Tweens& tw = eng::engine().tweens();
  tw.CancelAll(object());
  if (!cam || custom_zoom_factor < 0.f) return previous;
  if (duration <= 0.f) {
    cam->SetZoom(custom_zoom_factor);
  } else {
    tw.Value(previous, custom_zoom_factor, duration, [cam](float z) { cam->SetZoom(z); })
        .SetEase(eng::Ease::InOutQuad)
        .SetHolder(object());
  }
  return previous;
}

void CameraLogic::ActionStealFocus(eng::Transform* temp_target, float focus_time) {
  _steal_focus_target = temp_target;
  _steal_focus_until = eng::time().time + focus_time;
  // Back to the player when the focus ends.
  target = VizuPositionHelper::GetVizuTransform(this);
}

eng::Transform* CameraLogic::FollowTarget() const {
  if (_steal_focus_target && eng::time().time < _steal_focus_until) return _steal_focus_target;
  return target;
}
