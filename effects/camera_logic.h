#pragma once
// The game camera (configurations, shakes and zooms are added with the audio-visual effects).
// Here: following the player inside the room's camera box, the pans of the room change and the
// zoom button.
#include <array>

#include "core/qm2.h"
#include "core/services.h"
#include "engine/core/object.h"
#include "engine/core/tween.h"

class CameraLogic : public eng::Component, public ICameraLogic {
 public:
  // What the camera follows.
  eng::Transform* target = nullptr;
  // Game time until which the camera's own following is suspended.
  float _follow_suspended_until = -1.f;

  // Registers as QM2::camera_control, and the engine camera on its object as QM2::world_cam.
  void Awake() override;

  // Suspends following for `duration` and moves the camera by the offset over `duration`.
  void ActionPanCameraAway(eng::Vec3 camera_pan_direction, float duration, eng::Ease easing) override;
  // Suspends following for `duration`, makes the player the target and moves the camera from
  // `start_points` to the player over `duration`. The camera keeps its own depth.
  void ActionPanCameraToVizu(eng::Vec3 start_points, float duration, eng::Ease easing) override;

  bool FollowSuspended() const;

  // ---- following ----
  // The target becomes the player's transform.
  void Start() override;
  // After every object's frame work the camera's centre goes to what it follows (FollowTarget), inside the
  // box of the configuration in force: on a followed axis clamped so that the view stays in the box (the
  // box's middle when the room is narrower than the view), on the other axis the box's middle. Nothing moves
  // while a pan suspends following, while paused or without a target. The depth is kept.
  void LateUpdate() override;
  void _FollowTarget();

  // ---- room configurations, rolls, shakes and zooms ----
  struct OuterboxConfig {
    float no_zoom_level = -1;
    float width = 0, height = 0;
    float zoom_allowance = 0;
    float left = 0, right = 0, bottom = 0, top = 0;
    int follow = 0;  // 0 none, 1 point, 2 horizontal, 3 vertical
    bool set = false;
  };
  std::array<OuterboxConfig, 5> outerbox_configs{};
  // Game time until which a roll and a shake run, with their settings.
  float _rotate_until = -1.f, _rotate_amount = 0, _rotate_iterations = 0;
  bool _rotate_clockwise = false;
  float _shake_until = -1.f, _shake_intensity = 0;
  int _shake_interval = 0, _shake_axis = 0;
  bool _player_shake = false;

  // Stores configuration slot `config_id` (0 to 4; another slot throws std::out_of_range).
  void SetOuterboxLimits(int config_id, float no_zoom_level, float width, float height, float zoom_allowance,
                         float left, float right, float bottom, float top, int follow_number);
  void ActionRotate(float duration, float rotate_amt, float num_iterations, bool rotate_clockwise);
  // Selects configuration `config_id` of the room (its bounds, follow axes and zoom), also when it
  // is already current if `level_is_loading` is set; `forced_zoom_level` -1 keeps the zoom. An id
  // outside 0 to 4 throws std::out_of_range naming it.
  int current_config = -1;
  int forced_zoom_level = -1;
  void SwitchCameraConfig(int config_id, int change_type, bool level_is_loading, int forced_zoom);
  void ActionShake(float duration, float shake_intensity, int shake_interval, int axis_xy_x_y,
                   bool player_shake);
  // Cancels the camera's tweens and zooms to the custom factor (0 or more) at once or over the
  // duration; returns the previous zoom factor.
  float ForceZoom(int zoom_level, float duration, float custom_zoom_factor);
  // A camera kick: each fixed step the direction is multiplied by the decay rate and added to the
  // camera's offset until |x| + |y| falls below 0.01 (the offset is applied with the following).
  bool _kick_on = false;
  eng::Vec2 _kick_dir{};
  float _kick_decay_rate = 0.f;
  void ActionKick(eng::Vec2 direction, float decay_rate) {
    _kick_on = true;
    _kick_dir = direction;
    _kick_decay_rate = decay_rate;
  }
  // Ends a running roll and turns the camera upright again.
  void _RealignCameraAngle() {
    _rotate_until = -1.f;
    transform().SetLocalEulerAngles({0.f, 0.f, 0.f});
  }

  // ---- stolen focus ----
  // A temporary target the camera looks at instead of `target` until game time
  // `_steal_focus_until`; then it goes back to the player.
  eng::Transform* _steal_focus_target = nullptr;
  float _steal_focus_until = -1.f;
  // Makes `temp_target` what the camera follows for `focus_time` seconds, then the player again.
  void ActionStealFocus(eng::Transform* temp_target, float focus_time);
  // What the camera follows now: the stolen-focus target while it lasts, else `target`.
  eng::Transform* FollowTarget() const;

  // ---- the zoom button ----
  // Zoom factors of the four zoom levels, closest first.
  static constexpr std::array<float, 4> kZoomFactors{4.2f, 2.8125f, 2.25f, 1.5f};
  int _zoom_config_index = 0;
  bool in_zoom_transition = false;
  // Zoom levels the button cycles through in the configuration in force: the room's allowance + 1
  // (at most 4) when it lets the player zoom, else 1.
  int UseableZoomConfigurations() const;
  // Steps to the next usable zoom level over 0.5 s (sound 13 when the view widens, 12 when it
  // narrows, global source 2). Refused with sound 20 on source 2 while a cutscene directs, a zoom
  // runs, a room loads, the player cooks, or when only one level is usable.
  void ZoomSimple();

  // ---- scripted spins ----
  // Turns the camera by `degrees` about its view axis over `duration` (at once for 0 or less).
  void SpinCamera(float degrees, float duration);
  // ---- behaviours ----
  // FOLLOW_VIZU: the player; FOCUS_POINT: someone else moves the camera, its own following is off;
  // FOLLOW_NPC: what it was handed. Outside cutscenes the camera goes back to the player.
  enum class CAMERA_BEHAVIOR : int { FOLLOW_VIZU = 0, FOCUS_POINT = 1, FOLLOW_NPC = 2 };
  CAMERA_BEHAVIOR _curr_camera_behavior = CAMERA_BEHAVIOR::FOLLOW_VIZU;
  // `hijack` first ends a stolen focus; FOLLOW_NPC makes `npc_to_follow` the target.
  void ChangeCameraBehavior(CAMERA_BEHAVIOR new_behavior, eng::Transform* npc_to_follow, bool hijack);
  // --- opening menu ---
  // Targets the player again.
  void RefindVizu() { target = VizuPositionHelper::GetVizuTransform(this); }

 private:
  eng::TweenId _pan_tween = 0;
};
