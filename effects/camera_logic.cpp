/*
 * Drives the game camera's position, zoom and angle. LateUpdate settles the behaviour and then
 * calls _FollowTarget, which puts the camera on whatever FollowTarget returns and keeps it within
 * the box of the current configuration. The pans write the same position through tweens, so they
 * set _follow_suspended_until and the follow stands aside until that game time has passed. A
 * configuration confines the camera only once SetOuterboxLimits has stored it and
 * SwitchCameraConfig has made it current; until then the follow has no bounds.
 */
#include "effects/camera_logic.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "core/qm2.h"
#include "effects/sound_generator.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"

void CameraLogic::Awake() {
  QM2::Register(this);
  QM2::world_cam = GetComponent<eng::Camera2D>();
}

bool CameraLogic::FollowSuspended() const { return eng::time().time < _follow_suspended_until; }

void CameraLogic::ActionPanCameraAway(eng::Vec3 camera_pan_direction, float duration, eng::Ease easing) {
  eng::Tweens& tw = eng::engine().tweens();
  // A pan still running has to go first, or two tweens would write the position in the same
  // frames.
  if (_pan_tween) tw.Cancel(_pan_tween);
  _follow_suspended_until = eng::time().time + duration;
  // The goal is relative to where the camera is at the call: from x = 10, a direction of 5 ends at
  // x = 15. If this call interrupts another pan, it starts from the point reached so far.
  _pan_tween = tw.Move(object(), transform().position() + camera_pan_direction, duration).SetEase(easing);
}

void CameraLogic::ActionPanCameraToVizu(eng::Vec3 start_points, float duration, eng::Ease easing) {
  eng::Tweens& tw = eng::engine().tweens();
  if (_pan_tween) tw.Cancel(_pan_tween);
  _follow_suspended_until = eng::time().time + duration;
  target = VizuPositionHelper::GetVizuTransform(this);
  // The camera keeps its own depth throughout; start_points.z is ignored.
  const float depth = transform().position().z;
  eng::Vec3 from{start_points.x, start_points.y, depth};
  transform().SetPosition(from);
  _pan_tween = tw.Value(0.f, 1.f, duration,
                        [this, from, depth](float t) {
                          // The target's position is read at every step, not once at the start, so
                          // the pan still ends on a player who moves meanwhile. Without a target
                          // the camera stays at the starting point.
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
  // at() rejects a bad id with std::out_of_range; a negative one becomes a huge index in the cast
  // and is rejected too.
  OuterboxConfig& c = outerbox_configs.at(static_cast<size_t>(config_id));
  c = {no_zoom_level, width, height, zoom_allowance, left, right, bottom, top, follow_number, true};
}

void CameraLogic::SwitchCameraConfig(int config_id, int /*change_type*/, bool level_is_loading,
                                     int forced_zoom) {
  if (config_id < 0 || config_id >= static_cast<int>(outerbox_configs.size()))
    throw std::out_of_range("Camera configuration outside 0 to 4. Culprit: " + std::to_string(config_id));
  // Asking for the configuration already in force is ignored, forced_zoom included, unless a level
  // is loading.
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
  // Read before the tweens are cancelled and the zoom changes, so the caller gets the factor it
  // would need to restore. It is 1 without a camera.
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
  // Stolen focus needs no clean-up step: once the time is over, the same call yields the ordinary
  // target again. The pointer is used until then, so its object must live that long.
  if (_steal_focus_target && eng::time().time < _steal_focus_until) return _steal_focus_target;
  return target;
}

void CameraLogic::Start() {
  // A target assigned before Start is kept.
  if (!target) target = VizuPositionHelper::GetVizuTransform(this);
}

void CameraLogic::LateUpdate() {
  // Outside a cutscene any other behaviour lasts only until the next LateUpdate, which returns the
  // camera to the player. A null director_is_directing counts as no cutscene.
  if (_curr_camera_behavior != CAMERA_BEHAVIOR::FOLLOW_VIZU &&
      !(QM2::services.director_is_directing && *QM2::services.director_is_directing)) {
    _curr_camera_behavior = CAMERA_BEHAVIOR::FOLLOW_VIZU;
    target = VizuPositionHelper::GetVizuTransform(this);
  }
  if (_curr_camera_behavior == CAMERA_BEHAVIOR::FOCUS_POINT) return;
  _FollowTarget();
}

void CameraLogic::ChangeCameraBehavior(CAMERA_BEHAVIOR new_behavior, eng::Transform* npc_to_follow,
                                       bool hijack) {
  if (hijack) _steal_focus_until = -1.f;
  _curr_camera_behavior = new_behavior;
  if (new_behavior == CAMERA_BEHAVIOR::FOLLOW_NPC) target = npc_to_follow;
}

void CameraLogic::_FollowTarget() {
  eng::Transform* follow = FollowTarget();
  // With a null target the camera stays where it is.
  if (!follow || QM2::game_paused || FollowSuspended()) return;
  eng::Vec3 pos = transform().position();
  const eng::Vec3 goal = follow->position();
  float x = goal.x, y = goal.y;
  if (current_config >= 0 && outerbox_configs[static_cast<size_t>(current_config)].set) {
    const OuterboxConfig& c = outerbox_configs[static_cast<size_t>(current_config)];
    const eng::Camera2D* cam = GetComponent<eng::Camera2D>();
    // Without a camera component the view has no size, so the box limits the camera's centre
    // directly.
    const eng::Vec2 view = cam ? cam->viewSize() : eng::Vec2{};
    // Follow number 0 follows on both axes, 2 on x only and 3 on y only; an axis that isn't
    // followed rests at the middle of the box.
    const bool follow_x = c.follow == 0 || c.follow == 2;
    const bool follow_y = c.follow == 0 || c.follow == 3;
    auto inside = [](float v, float lo, float hi, float half, bool follow) {
      const float in_lo = lo + half, in_hi = hi - half;
      if (!follow) return (lo + hi) * 0.5f;
      // With a box from 0 to 40 and half a view of 10, the centre may run from 10 to 30, so a
      // target at 35 gives 30. If the box is 0 to 16, the limits cross (10 and 6) and the middle,
      // 8, is used. This test must precede std::clamp, whose behaviour is undefined when the low
      // limit exceeds the high one.
      if (in_lo > in_hi) return (in_lo + in_hi) * 0.5f;
      return std::clamp(v, in_lo, in_hi);
    };
    x = inside(x, c.left, c.right, view.x * 0.5f, follow_x);
    y = inside(y, c.bottom, c.top, view.y * 0.5f, follow_y);
  }
  transform().SetPosition({x, y, pos.z});
}

int CameraLogic::UseableZoomConfigurations() const {
  if (current_config < 0) return 1;
  const OuterboxConfig& c = outerbox_configs[static_cast<size_t>(current_config)];
  if (!c.set || c.no_zoom_level != -1.f) return 1;
  // The allowance counts the levels beyond the first: 2 gives three usable levels. The result
  // stays between 1 and the size of the factor table.
  return std::clamp(static_cast<int>(c.zoom_allowance) + 1, 1, static_cast<int>(kZoomFactors.size()));
}

void CameraLogic::ZoomSimple() {
  const bool directing = QM2::services.director_is_directing && *QM2::services.director_is_directing;
  const bool cooking = QM2::vizu_script && QM2::vizu_script->QueryStatus(VIZU_QUERY_STATUS::IS_COOKING);
  const int usable = UseableZoomConfigurations();
  if (directing || in_zoom_transition || QM2::level_load_in_progress || cooking || usable <= 1) {
    if (QM2::sound_g) QM2::sound_g->PlayGlobalCommonSfx(20, 1.f, 1.f, 2);
    return;
  }
  // Wraps within the usable levels; with three of them the index runs 0, 1, 2, 0.
  _zoom_config_index = (_zoom_config_index + 1) % usable;
  eng::Camera2D* cam = GetComponent<eng::Camera2D>();
  if (!cam) return;
  const float from = cam->zoom(), to = kZoomFactors[static_cast<size_t>(_zoom_config_index)];
  if (QM2::sound_g) QM2::sound_g->PlayGlobalCommonSfx(from > to ? 13 : 12, 1.f, 1.f, 2);
  // Refuses further presses until the tween completes, so that two zoom tweens from this button
  // never overlap.
  in_zoom_transition = true;
  eng::engine()
      .tweens()
      .Value(from, to, 0.5f, [cam](float z) { cam->SetZoom(z); })
      .SetEase(eng::Ease::InOutQuad)
      .OnComplete([this] { in_zoom_transition = false; })
      .SetHolder(object());
}

void CameraLogic::SpinCamera(float degrees, float duration) {
  eng::Vec3 goal = transform().localEulerAngles();
  // The turn is added to the present angle: at 10 degrees, a spin of 90 aims for 100.
  goal.z += degrees;
  if (duration <= 0.f) {
    transform().SetLocalEulerAngles(goal);
    return;
  }
  eng::engine().tweens().RotateLocal(object(), goal, duration).SetHolder(object());
}
