#pragma once
// The game camera (QM2::camera_control): one orthographic camera that follows the player (or
// another target) inside the box of the room's camera configuration in force, with four zoom
// levels the zoom button cycles through, and the fire-and-forget effects every subsystem triggers
// on it (shake, kick, roll, spin, the two pans of a room change, stolen focus).
//
// Positions are world units (one 16-pixel tile, y up). A larger zoom factor shows less.
//
// Update order: every fixed step `_wait_frames` + 1, the action offset is set to zero, then the
// kick, roll and shake steps run (each while it is on), then CamUpdate if a shake or kick is still
// on. Every frame (after the frame's updates) CamUpdate runs while neither a shake nor a kick is
// on. So the camera follows once a frame normally and once a fixed step while a shake or kick runs.
#include <array>
#include <cstdint>

#include "core/services.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/tween.h"

namespace eng {
class Camera2D;
}

class CameraLogic : public eng::Component, public ICameraLogic {
 public:
  // FOLLOW_VIZU: the player; FOCUS_POINT: someone else moves the camera, its own following is off;
  // FOLLOW_NPC: `current_target`, whatever it is. Outside cutscenes and fishing the camera goes
  // back to FOLLOW_VIZU by itself.
  enum class CAMERA_BEHAVIOR : int { FOLLOW_VIZU = 0, FOCUS_POINT = 1, FOLLOW_NPC = 2 };
  using MoveRoutine = void (CameraLogic::*)();

  // ---- zoom table and configurations ----
  static constexpr int _num_zoom_configurations = 4;
  static constexpr int _ZOOM_CONFIG_SIZE = 3;  // factor, view width, view height
  static constexpr int _CONFIG_SIZE = 9;
  static constexpr int kNumCameraConfigs = 5;
  // The slots of a configuration record.
  enum CONFIG_SLOT : int {
    NO_ZOOM = 0,
    CONFIG_WIDTH = 1,
    CONFIG_HEIGHT = 2,
    ZOOM_ALLOWANCE = 3,
    OUTER_MIN_X = 4,
    OUTER_MAX_X = 5,
    OUTER_MIN_Y = 6,
    OUTER_MAX_Y = 7,
    FOLLOW_BEHAVIOR = 8,
  };
  // The two fixed tables (screens of 16:9 or wider, and taller screens), level 0 closest.
  static constexpr std::array<float, 12> kZoomTableNormal{4.2f,  28.44f, 12.f, 2.8125f, 35.56f, 16.f,
                                                          2.25f, 35.56f, 20.f, 1.5f,    53.34f, 30.f};
  static constexpr std::array<float, 12> kZoomTableHeight{3.75f, 28.44f, 12.f, 2.8125f, 28.44f, 12.f,
                                                          2.25f, 35.56f, 20.f, 1.5f,    53.34f, 30.f};

  // ---- fields, in order ----
  // The zoom table in use; picked by Mgr7151::IsHeightscreen on first use (_zoom_configurations).
  std::array<float, 12> _zoom_configurations_base{};
  bool _zoom_table_chosen = false;
  int _useable_zoom_configurations = 4;
  int _zoom_config_index = 0;
  int _no_zoom = 0;  // -1: the player may zoom; else the fixed zoom level
  bool in_zoom_transition = false;
  int _curr_camera_config = 0;
  eng::Transform* _transform = nullptr;
  eng::Transform* current_target = nullptr;
  eng::Camera2D* view_cam = nullptr;
  float follow_lag = 1.f;  // damper of the follow move; 1 snaps to the goal
  bool _resolving_camera_movement = false;
  bool _follow_vizu_x = true, _follow_vizu_y = true;
  eng::Vec2 _center_point{};
  // Five configurations of 9 floats: no_zoom, config_width, config_height, zoom_allowance,
  // outer min x, max x, min y, max y, follow_behavior (1 point, 2 horizontal, 3 vertical, else both).
  std::array<float, kNumCameraConfigs * _CONFIG_SIZE> _camera_configs{};
  eng::Vec3 _camera_action_offset{};
  eng::Vec3 _goal_position{0, 0, -10};
  eng::Vec3 _restricted_goal{};
  MoveRoutine MoveFn = &CameraLogic::_MOVE_FollowPlayer;
  CAMERA_BEHAVIOR _curr_camera_behavior = CAMERA_BEHAVIOR::FOLLOW_VIZU;
  int _wait_frames = 0;
  float _wait_time = 0;  // seconds since the current glide began
  float _outer_min_x = 0, _outer_max_x = 0, _outer_min_y = 0, _outer_max_y = 0;
  float _inner_min_x = 0, _inner_max_x = 0, _inner_min_y = 0, _inner_max_y = 0;
  // While above 0 CamUpdate only counts it down (the pans).
  float _temporarily_suspend_updates_timer = 0;
  // effects
  bool _shake_on = false;
  int _shake_interval = 0;  // fixed steps between direction changes
  int _shake_dir = 0;
  int _shake_axis_xy_x_y = 0;  // 0 both axes, 1 x only, else y only
  float _shake_intensity = 0;  // half of what the caller asked for
  float _shake_duration = 0;   // seconds left
  float _spin_cam_amt = 0;
  bool _kick_on = false;
  float _kick_decay_rate = 0;
  eng::Vec2 _kick_dir{};
  bool _rotate_on = false;
  float _rotate_actual_time = 0;
  float _rotate_actual_time_end = 0;  // the roll's length: duration x 1.2
  float _rotate_amt = 0;
  bool _rotate_clockwise = false;
  float _rotate_iterations = 0;
  eng::Transform* _temp_target = nullptr;
  float _time_to_focus = 0;
  float _safety_timeout = 0;
  eng::Vec3 _pan_start_point{};
  float _elastic_move_timer = -1000.f;  // game time of the last elastic move

  // ---- lifecycle ----
  // Registers as QM2::camera_control and its engine camera as QM2::world_cam; caches the transform.
  void Awake() override;
  // The target becomes the player; the forced resolution becomes the screen's.
  void Start() override;
  // The fixed-step effects, then CamUpdate while a shake or kick runs.
  void FixedUpdate() override;
  // CamUpdate while neither a shake nor a kick runs (after the frame's updates).
  void LateUpdate() override;

  // ---- configurations ----
  // Stores configuration `config_id` (0 to 4; another id throws std::out_of_range naming it).
  void SetOuterboxLimits(int config_id, float no_zoom, float config_width, float config_height,
                         float zoom_allowance, float val_1, float val_2, float val_3, float val_4,
                         float follow_behavior);
  // Makes configuration `config_id` current: change_type 1 glides there, 0 jumps. The id in force
  // without `level_is_loading` does nothing. forced_zoom_lvl -1: no forced level. An id outside
  // 0 to 4 or a zoom level outside 0 to 3 throws std::out_of_range before anything changes.
  void SwitchCameraConfig(int config_id, int change_type, bool level_is_loading,
                          int forced_zoom_lvl) override;
  // The configuration's slot value (id 0 to 4, slot 0 to 8).
  float ConfigValue(int config_id, int slot) const;
  // `hijack` first ends a stolen focus; FOLLOW_NPC makes `npc_to_follow` the target and glides.
  void ChangeCameraBehavior(CAMERA_BEHAVIOR new_behavior, eng::Transform* npc_to_follow, bool hijack);
  // The player becomes the target as FOLLOW_NPC, gliding there.
  void RefindVizu();
  // The outer or inner box, each pair ordered.
  void getOuterPosition(float& minX, float& maxX, float& minY, float& maxY) const override;
  int CurrentCameraConfig() const override { return _curr_camera_config; }
  void getInnerPosition(float& minX, float& maxX, float& minY, float& maxY) const;

  // ---- zoom ----
  // The zoom table in use (12 floats: factor, width, height per level).
  const std::array<float, 12>& _zoom_configurations();
  static float ScaleZoomFactor() { return 1.f; }
  // Factor, view width and view height of zoom level 0 to 3 (another throws std::out_of_range).
  float ZoomFactorOf(int level);
  float ViewWidthOf(int level);
  float ViewHeightOf(int level);
  // Width and height the screen shows at zoom level 0 to 3 (the table's without an engine camera).
  eng::Vec2 _ViewExtentsAt(int level);
  // Cancels every tween on the camera object and zooms to zoom_level's factor (custom_zoom_lvl < 0,
  // the index becomes zoom_level) or to custom_zoom_lvl (the index stays); at once for duration 0.
  // Returns the factor before the call.
  float ForceZoom(int zoom_level, float duration, float custom_zoom_lvl);
  // Zooms to the current factor + 1 over `duration` (the fade to black of a zoom-in room change).
  void MapZoom(float duration) override;
  // The zoom button (see the .cpp for the refusals and the sounds).
  void ZoomSimple();
  // False while a cutscene directs, a glide resolves or the player cooks.
  bool CamCanChange() const;
  // The camera's current zoom factor (1 without an engine camera).
  float CurrentZoomFactor() const;

  // ---- effects ----
  void ActionShake(float duration, float shake_intensity, int shake_interval, int axis_xy_x_y,
                   bool player_shake);
  // A decaying kick: each fixed step direction x decay, added to the offset, until |x| + |y| < 0.01.
  void ActionKick(eng::Vec2 direction, float decay_rate);
  // A damped roll over duration x 1.2 with num_iterations half-swings.
  void ActionRotate(float duration, float rotate_amt, float num_iterations, bool rotate_clockwise);
  // Turns the camera by amount_to_rotate degrees over duration, then upright again.
  void SpinCamera(float amount_to_rotate, float duration);
  void _RealignCameraAngle();
  void ActionPanCameraAway(eng::Vec3 camera_pan_direction, float duration, eng::Ease tween_type) override;
  void ActionPanCameraToVizu(eng::Vec3 start_points, float duration, eng::Ease tween_type) override;
  // Glides to temp_target, holds focus_time seconds, glides back (each glide gives up after 3 s).
  void ActionStealFocus(eng::Transform* temp_target, float focus_time);
  // Switches shake and kick off at once.
  void ClearActions();

  // ---- steps (public for the debug overlay and tests) ----
  void CamUpdate(float dt);
  void RecalculateInnerBoxLimits();
  // The per-room overrides of wide screens.
  void forceChangeInner();
  void _ReorientAndReadjustCamera(float room_width, float room_height, int zoom_allowance,
                                  int forced_zoom_lvl);
  void _ZoomAdvanced(float target_zoom_level, float time_to_zoom, eng::Ease lean_type,
                     bool override_prev_zoom);
  void _ZoomTween(float value);
  void _ZoomComplete();
  void _ElasticMoveTransform(eng::Transform* mover_transform, eng::Vec3 goal_pos, float damper);
  void _MOVE_FollowPlayer();
  void _MOVE_TempFocusNewTarget();
  void _MOVE_TempFocusStay();
  void _MOVE_ReturnToPlayer();
  void _KickStep();
  void _RotateStep(float dt);
  void _ShakeStep(float dt);

 private:
  float _dt = 0;  // elapsed time of the update in progress
  bool _LureFishing() const;
  bool _Directing() const;
};
