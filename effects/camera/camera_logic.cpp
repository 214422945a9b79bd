// The game camera's core: configurations, zoom levels, the box and the follow update.
#include "effects/camera_logic.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/camera_watch.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "effects/cam_hud_logic.h"
#include "effects/sound_generator.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "port/manager/mgr7151.h"

namespace {
// clamp that tests the lower bound first (with lo > hi it yields lo or hi).
float ClampLowFirst(float v, float lo, float hi) {
  // std::clamp may not be called with lo above hi, which happens here when a room is narrower than
  // the view.
  if (v < lo) return lo;
  if (v > hi) return hi;
  return v;
}

void CheckConfigId(int config_id) {
  if (config_id < 0 || config_id >= CameraLogic::kNumCameraConfigs)
    throw std::out_of_range("Camera configuration outside 0 to 4. Culprit: " + std::to_string(config_id));
}

void CheckZoomLevel(int level) {
  if (level < 0 || level >= CameraLogic::_num_zoom_configurations)
    throw std::out_of_range("Zoom level outside 0 to 3. Culprit: " + std::to_string(level));
}

float Now() { return eng::time().time; }
}  // namespace

// ---- lifecycle ----

void CameraLogic::Awake() {
  QM2::Register(this);
  view_cam = GetComponent<eng::Camera2D>();
  QM2::world_cam = view_cam;
  gameObject()->SetActive(true);
  _transform = &transform();
  _goal_position = {0, 0, -10};
  _restricted_goal = {0, 0, 0};
  _curr_camera_behavior = CAMERA_BEHAVIOR::FOLLOW_VIZU;
  MoveFn = &CameraLogic::_MOVE_FollowPlayer;
}

void CameraLogic::Start() {
  current_target = VizuPositionHelper::GetVizuTransform(this);
  _restricted_goal.z = _transform->position().z;  // the camera keeps the depth it was placed at
  if (view_cam) {
    const eng::Screen& s = eng::engine().screen();
    view_cam->SetForcedResolution(s.width, s.height);
  }
}

void CameraLogic::FixedUpdate() {
  const float dt = eng::time().fixedDeltaTime;
  _wait_frames += 1;
  // The offset is rebuilt from zero each fixed step; _KickStep and _ShakeStep add to it, so a kick
  // and a shake can overlap.
  _camera_action_offset = {0, 0, 0};
  if (_kick_on) _KickStep();
  if (_rotate_on) _RotateStep(dt);
  if (_shake_on) _ShakeStep(dt);
  // While an effect runs the camera moves at the fixed rate, in step with its offset, and
  // LateUpdate stands down. The flags are read after the steps because a step may just have
  // switched its effect off.
  if (_shake_on || _kick_on) CamUpdate(dt);
}

void CameraLogic::LateUpdate() {
  if (!_shake_on && !_kick_on) CamUpdate(eng::time().deltaTime);
}

// ---- configurations ----

void CameraLogic::SetOuterboxLimits(int config_id, float no_zoom, float config_width, float config_height,
                                    float zoom_allowance, float val_1, float val_2, float val_3, float val_4,
                                    float follow_behavior) {
  CheckConfigId(config_id);
  // Slot order: 0 fixed zoom level or -1, 1 and 2 room size, 3 zoom allowance, 4 to 7 min x, max
  // x, min y, max y, 8 follow behavior. SwitchCameraConfig reads by these numbers, so both must
  // change together.
  const std::array<float, _CONFIG_SIZE> values{no_zoom, config_width, config_height, zoom_allowance, val_1,
                                               val_2,   val_3,        val_4,         follow_behavior};
  // Configurations lie end to end, nine values each: number 2 fills places 18 to 26.
  std::copy(values.begin(), values.end(), _camera_configs.begin() + config_id * _CONFIG_SIZE);
}

float CameraLogic::ConfigValue(int config_id, int slot) const {
  CheckConfigId(config_id);
  if (slot < 0 || slot >= _CONFIG_SIZE)
    throw std::out_of_range("Camera configuration slot outside 0 to 8. Culprit: " + std::to_string(slot));
  return _camera_configs[static_cast<size_t>(config_id * _CONFIG_SIZE + slot)];
}

void CameraLogic::SwitchCameraConfig(int config_id, int change_type, bool level_is_loading,
                                     int forced_zoom_lvl) {
  CheckConfigId(config_id);
  // Choosing the active configuration again does nothing, except during a level load, when it is
  // applied afresh.
  if (config_id == _curr_camera_config && !level_is_loading) return;
  // Every index this switch will use is checked before anything changes.
  const int no_zoom = static_cast<int>(ConfigValue(config_id, 0));
  const int allowance = static_cast<int>(ConfigValue(config_id, 3));
  if (forced_zoom_lvl != -1) CheckZoomLevel(forced_zoom_lvl);
  if (no_zoom != -1) CheckZoomLevel(no_zoom);
  // With extra levels allowed and none forced, the switch begins at level 1. A forced level has
  // the last word in _ReorientAndReadjustCamera, even over a fixed zoom.
  if (forced_zoom_lvl == -1 && allowance > 0) forced_zoom_lvl = 1;

  eng::engine().tweens().CancelAll(object());
  // A cancelled zoom may not reach _ZoomComplete, and a flag left on would make ZoomSimple refuse
  // every press.
  in_zoom_transition = false;
  _curr_camera_config = config_id;
  _no_zoom = no_zoom;
  _outer_min_x = ConfigValue(config_id, 4);
  _outer_max_x = ConfigValue(config_id, 5);
  _outer_min_y = ConfigValue(config_id, 6);
  _outer_max_y = ConfigValue(config_id, 7);
  _center_point = {(_outer_min_x + _outer_max_x) / 2.f, (_outer_min_y + _outer_max_y) / 2.f};
  const float follow = ConfigValue(config_id, 8);
  // 3 follows only y, 2 only x, 1 neither, and any other value both; an axis that is not followed
  // rests on _center_point.
  auto is = [follow](float v) { return std::fabs(follow - v) < 0.0001f; };
  if (is(3.f)) {
    _follow_vizu_x = false, _follow_vizu_y = true;
  } else if (is(2.f)) {
    _follow_vizu_x = true, _follow_vizu_y = false;
  } else if (is(1.f)) {
    _follow_vizu_x = false, _follow_vizu_y = false;
  } else {
    _follow_vizu_x = true, _follow_vizu_y = true;
  }
  // Type 1 glides to the new box through the resolving branch of CamUpdate. The flag must be set
  // before the call below, which picks a gradual or an instant zoom by it.
  if (change_type == 1) {
    _wait_time = 0;
    _resolving_camera_movement = true;
  }
  _ReorientAndReadjustCamera(ConfigValue(config_id, 1), ConfigValue(config_id, 2), allowance,
                             forced_zoom_lvl);
}

void CameraLogic::_ReorientAndReadjustCamera(float room_width, float room_height, int zoom_allowance,
                                             int forced_zoom_lvl) {
  // a and b hold the highest level, counted from 1, whose table width or height is smaller than
  // the room's; 0 means that none fits.
  int a = 0, b = 0;
  for (int n = _num_zoom_configurations; n >= 1; --n)
    if (ViewWidthOf(n - 1) < room_width) {
      a = n;
      break;
    }
  for (int n = _num_zoom_configurations; n >= 1; --n)
    if (ViewHeightOf(n - 1) < room_height) {
      b = n;
      break;
    }
  // With a = 3, b = 2 and allowance 3, the smallest of 3, 2 and 4 leaves two levels. The outer max
  // keeps one level even in a room too small for any.
  _useable_zoom_configurations = std::max(1, std::min({a, b, zoom_allowance + 1}));
  if (_zoom_config_index >= _useable_zoom_configurations)
    _zoom_config_index = _useable_zoom_configurations - 1;
  if (_no_zoom != -1) _zoom_config_index = _no_zoom;
  // The order settles who wins: the previous index, cut to the usable range, gives way to a fixed
  // zoom, and that to a forced level.
  _zoom_config_index = forced_zoom_lvl == -1 ? std::max(_zoom_config_index, 0) : forced_zoom_lvl;
  // With an axis held at the centre the fit is not considered, and the count follows from the
  // allowance alone: allowance 2 gives three levels.
  if (!(_follow_vizu_x && _follow_vizu_y)) _useable_zoom_configurations = zoom_allowance + 1;

  const float factor = ZoomFactorOf(_zoom_config_index);
  if (_resolving_camera_movement)
    _ZoomAdvanced(factor, 0.5f, eng::Ease::InOutQuad, true);
  else
    _ZoomTween(factor);

  // The box keeps the view the screen shows at the level's factor inside the room, so the view
  // reaches the room's edges (the table's extents only decide which levels fit a room; at the
  // closer levels they are wider than the screen's view).
  const eng::Vec2 view = _ViewExtentsAt(_zoom_config_index);
  // Half a view is taken off each side. A room from 0 to 40 with a view 16 wide gives 8 to 32. One
  // from 0 to 10 gives 8 and 2, the wrong way round, which the follow branch of CamUpdate turns
  // into the middle, 5.
  const float w = view.x, h = view.y;
  _inner_min_x = _outer_min_x + w / 2.f;
  _inner_max_x = _outer_max_x - w / 2.f;
  _inner_min_y = _outer_min_y + h / 2.f;
  _inner_max_y = _outer_max_y - h / 2.f;
  forceChangeInner();
  eng::Log::Info("Inner Min: (" + std::to_string(_inner_min_x) + ", " + std::to_string(_inner_min_y) +
                 "), Inner Max: (" + std::to_string(_inner_max_x) + ", " + std::to_string(_inner_max_y) +
                 ")");
  eng::Log::Info("Outer Min: (" + std::to_string(_outer_min_x) + ", " + std::to_string(_outer_min_y) +
                 "), Outer Max: (" + std::to_string(_outer_max_x) + ", " + std::to_string(_outer_max_y) +
                 ")");
}

// Measures the view as it is now, unlike _ReorientAndReadjustCamera, which uses the chosen level's
// final view. CamUpdate calls it while a zoom runs so the box keeps up with the changing view.
void CameraLogic::RecalculateInnerBoxLimits() {
  if (!view_cam) return;
  const eng::Vec2 view = view_cam->viewSize();
  _inner_min_x = _outer_min_x + view.x / 2.f;
  _inner_max_x = _outer_max_x - view.x / 2.f;
  _inner_min_y = _outer_min_y + view.y / 2.f;
  _inner_max_y = _outer_max_y - view.y / 2.f;
  forceChangeInner();
}

void CameraLogic::forceChangeInner() {
  if (!Mgr7151::IsWidescreen()) return;
  // Built once on first use; the keys point at string literals, which live as long as the program.
  // The lookup is exact, so Q1_ and q1_ are different names and must match _room_to_load.
  static const std::unordered_map<std::string_view, float> kFactors{
      {"Q1_marlo_01", 3.2f},
      {"Q1_marlo_03", 3.2f},
      {"q1_marlo_song", 3.2f},
      {"q1_marlo_speed", 3.2f},
      {"Q1_marlo_test_11", 3.2f},
      {"Q1_marlo_test_12", 3.2f},
      {"Q1_marlo_test_13", 3.2f},
      {"Q1_marlo_test_14", 3.2f},
      {"Q1_marlo_test_21", 3.2f},
      {"Q1_marlo_test_24", 3.2f},
      {"Q1_marlo_test_32", 3.2f},
      {"q1_geo_head_office", 3.2f},
      {"q1_geo_inn", 3.2f},
      {"q1_first_geo_elevator", 3.2f},
      {"q1_ex_geo_09d", 3.2f},
      {"q1_wheat_path_01a", 3.2f},
      {"q1_wheat_path_02a", 3.2f},
      {"q1_ex_ouroboros_05b", 3.2f},
      {"q1_ex_ouroboros_05d", 3.2f},
      {"q1_panselo_shop", 3.2f},
      {"q1_panselo_perro_coop", 3.2f},
      {"Q1_atai_house_03", 3.2f},
      {"q1_atai_house_01", 3.2f},
      {"q1_atai_tower_right", 3.2f},
      {"q1_atai_well_03a", 3.2f},
      {"Q1_daea_grocer", 3.2f},
      {"Q1_daea_tunnel_03", 3.2f},
      {"Q1_daea_guard_station", 3.2f},
      {"q1_daea_windmill_01", 3.2f},
      {"q1_daea_windmill_02", 3.2f},
      {"Q1_sunflower_road_02a", 3.2f},
      {"q1_pillars_01c", 3.2f},
      {"q1_pillars_03c", 3.2f},
      {"Q1_marlo_test_22", 3.025f},
      {"Q1_marlo_test_23", 3.025f},
      {"q1_atai_hidden_room", 3.025f},
      {"q1_ex_castle_02", 3.025f},
      {"q1_ex_geo_10a", 3.025f},
      {"q1_ex_geo_10b", 3.025f},
      {"q1_ex_geo_10c", 3.025f},
      {"q1_pooki_house_01", 3.025f},
      {"q1_pooki_house_02", 3.025f},
      {"q1_bandit_lair_atri", 3.f},
      {"q1_bandit_lair_stealth_01", 3.f},
      {"q1_barn_town_house", 3.f},
      {"q1_pristine_city_stairs", 3.f},
      {"q1_sphere_outside_teleport", 3.f},
      {"q1_subterra_switch", 3.f},
      {"q1_subterra_switch_3", 3.f},
      {"q1_the_wall_storeroom", 3.f},
      {"q1_bridge_daetai_02a", 3.75f},
      {"q1_panselo_tower_right", 3.75f},
      {"q1_mul_caves_08a", 3.3f},
      {"Q1_bridge_atelo_02b", 3.5f},
  };
  const std::string& room = QM2::_room_to_load;
  if (auto it = kFactors.find(room); it != kFactors.end()) {
    _ZoomTween(it->second);
  } else if (room == "q1_megaliths_04") {
    _ZoomTween(2.25f);
    _inner_min_x = 22.f;
    _inner_max_x = 104.f;
  } else if (room == "q1_anuri_temple_01a") {
    // Only a box that ends left of 40 is changed, so a configuration further right in the room
    // keeps its limit.
    if (_inner_max_x < 40.f) _inner_max_x = 18.f;
  } else if (room == "q1_panselo_house_01_hall") {
    if (_inner_min_x > 40.f) _inner_min_x = 53.f;
  }
}

void CameraLogic::ChangeCameraBehavior(CAMERA_BEHAVIOR new_behavior, eng::Transform* npc_to_follow,
                                       bool hijack) {
  if (hijack) MoveFn = &CameraLogic::_MOVE_FollowPlayer;
  // A behavior other than FOLLOW_VIZU lasts only while the director is directing or Vizu is
  // fishing; otherwise CamUpdate puts FOLLOW_VIZU back.
  _curr_camera_behavior = new_behavior;
  if (new_behavior == CAMERA_BEHAVIOR::FOLLOW_NPC) {
    current_target = npc_to_follow;
    _resolving_camera_movement = true;
    _wait_time = 0;
  }
}

void CameraLogic::RefindVizu() {
  current_target = VizuPositionHelper::GetVizuTransform(this);
  _curr_camera_behavior = CAMERA_BEHAVIOR::FOLLOW_NPC;
  _resolving_camera_movement = true;
  _wait_time = 0;
}

void CameraLogic::getOuterPosition(float& minX, float& maxX, float& minY, float& maxY) const {
  minX = std::min(_outer_min_x, _outer_max_x);
  maxX = std::max(_outer_min_x, _outer_max_x);
  minY = std::min(_outer_min_y, _outer_max_y);
  maxY = std::max(_outer_min_y, _outer_max_y);
}

// The limits are sorted because a room smaller than the view leaves them reversed: 8 and 2 come
// out as 2 and 8.
void CameraLogic::getInnerPosition(float& minX, float& maxX, float& minY, float& maxY) const {
  minX = std::min(_inner_min_x, _inner_max_x);
  maxX = std::max(_inner_min_x, _inner_max_x);
  minY = std::min(_inner_min_y, _inner_max_y);
  maxY = std::max(_inner_min_y, _inner_max_y);
}

// ---- zoom ----

const std::array<float, 12>& CameraLogic::_zoom_configurations() {
  // The table is picked once and kept while the flag is set, so a change of the screen's shape
  // does not reach it. Each level takes three values: factor, view width, view height.
  if (!_zoom_table_chosen) {
    _zoom_configurations_base = Mgr7151::IsHeightscreen() ? kZoomTableHeight : kZoomTableNormal;
    _zoom_table_chosen = true;
  }
  return _zoom_configurations_base;
}

float CameraLogic::ZoomFactorOf(int level) {
  CheckZoomLevel(level);
  return _zoom_configurations()[static_cast<size_t>(level * _ZOOM_CONFIG_SIZE)];
}
float CameraLogic::ViewWidthOf(int level) {
  CheckZoomLevel(level);
  return _zoom_configurations()[static_cast<size_t>(level * _ZOOM_CONFIG_SIZE + 1)];
}
float CameraLogic::ViewHeightOf(int level) {
  CheckZoomLevel(level);
  return _zoom_configurations()[static_cast<size_t>(level * _ZOOM_CONFIG_SIZE + 2)];
}

eng::Vec2 CameraLogic::_ViewExtentsAt(int level) {
  // Works out the view at a level the camera may not have reached yet: 20 by 12 at zoom 2 becomes
  // 16 by 9.6 at factor 2.5. Without a camera the table's extents stand in.
  const float factor = ZoomFactorOf(level);
  if (!view_cam) return {ViewWidthOf(level), ViewHeightOf(level)};
  // The view's extents shrink as the factor grows.
  return view_cam->viewSize() * (view_cam->zoom() / factor);
}

float CameraLogic::CurrentZoomFactor() const { return view_cam ? view_cam->zoom() : 1.f; }

float CameraLogic::ForceZoom(int zoom_level, float duration, float custom_zoom_lvl) {
  // A negative custom_zoom_lvl means use the level. The lookup comes first, so a bad level throws
  // before any tween is cancelled.
  const float target = custom_zoom_lvl < 0.f ? ZoomFactorOf(zoom_level) : custom_zoom_lvl;
  const float previous = CurrentZoomFactor();
  eng::engine().tweens().CancelAll(object());
  in_zoom_transition = false;
  // A custom factor leaves the level index alone, so the next ZoomSimple press steps on from the
  // old level.
  if (custom_zoom_lvl < 0.f) _zoom_config_index = zoom_level;
  if (duration == 0.f)
    _ZoomTween(target);
  else
    _ZoomAdvanced(target, duration, eng::Ease::InOutQuad, true);
  return previous;
}

void CameraLogic::MapZoom(float duration) {
  _ZoomAdvanced(CurrentZoomFactor() + 1.f, duration, eng::Ease::Linear, true);
}

void CameraLogic::_ZoomAdvanced(float target_zoom_level, float time_to_zoom, eng::Ease lean_type,
                                bool override_prev_zoom) {
  if (in_zoom_transition && !override_prev_zoom) return;
  in_zoom_transition = true;
  eng::engine()
      .tweens()
      .Value(CurrentZoomFactor(), target_zoom_level, time_to_zoom, [this](float z) { _ZoomTween(z); })
      .SetEase(lean_type)
      .OnComplete([this] { _ZoomComplete(); })
      .SetHolder(object());
}

void CameraLogic::_ZoomTween(float value) {
  if (view_cam) view_cam->SetZoom(value);
}

void CameraLogic::_ZoomComplete() {
  in_zoom_transition = false;
  // The box of the transition's last update was measured on the view one step short of the end.
  RecalculateInnerBoxLimits();
}

bool CameraLogic::_Directing() const {
  return QM2::services.director_is_directing && *QM2::services.director_is_directing;
}

bool CameraLogic::_LureFishing() const {
  return CameraWatch::fish_lure && CameraWatch::fish_lure->LureIsFishing();
}

// Covers fewer cases than ZoomSimple: during a zoom, a level load or with a single level the icon
// can stay white though a press is refused.
bool CameraLogic::CamCanChange() const {
  if (_Directing() || _resolving_camera_movement) return false;
  return !(QM2::vizu_script && QM2::vizu_script->QueryStatus(VIZU_QUERY_STATUS::IS_COOKING));
}

void CameraLogic::ZoomSimple() {
  const bool cooking = QM2::vizu_script && QM2::vizu_script->QueryStatus(VIZU_QUERY_STATUS::IS_COOKING);
  if (_Directing() || in_zoom_transition || _resolving_camera_movement || _no_zoom != -1 ||
      _useable_zoom_configurations == 1 || QM2::level_load_in_progress || cooking) {
    if (QM2::sound_g) QM2::sound_g->PlayGlobalCommonSfx(20, 1.f, 1.f, 2);
    CamHudLogic::JuiceCamHud(true);
    return;
  }
  CamHudLogic::JuiceCamHud(false);
  if (CameraWatch::cooking) CameraWatch::cooking->ClearRestoreZoomAfterCooking();
  // Steps round: with three levels 0, 1, 2 and back to 0. The separate case for 0 avoids a
  // remainder by zero.
  _zoom_config_index = _useable_zoom_configurations == 0
                           ? _zoom_config_index + 1
                           : (_zoom_config_index + 1) % _useable_zoom_configurations;
  const float to = ZoomFactorOf(_zoom_config_index);
  // Slot 13 sounds when the factor falls and the view widens, slot 12 otherwise; the current
  // factor must be read before the zoom starts.
  if (QM2::sound_g) QM2::sound_g->PlayGlobalCommonSfx(CurrentZoomFactor() > to ? 13 : 12, 1.f, 1.f, 2);
  _ZoomAdvanced(to, 0.5f, eng::Ease::InOutQuad, false);
}

// ---- following ----

void CameraLogic::_ElasticMoveTransform(eng::Transform* mover_transform, eng::Vec3 goal_pos, float damper) {
  // The time stamp makes CamUpdate skip its own smoothing for the next 0.04 s, so the two kinds of
  // smoothing do not add up.
  _elastic_move_timer = Now();
  if (!mover_transform) return;
  // Scaled to 60 updates a second: damper 0.1 covers a tenth of the way at 1/60 s and a fifth at
  // 1/30 s.
  mover_transform->SetPosition(eng::Vec3::Lerp(mover_transform->position(), goal_pos, _dt * damper * 60.f));
}

void CameraLogic::_MOVE_FollowPlayer() {
  if (_LureFishing() && current_target) _goal_position = current_target->position();
  if (std::fabs(follow_lag - 1.f) < 0.0001f)
    _transform->SetPosition(_goal_position);
  else
    _ElasticMoveTransform(_transform, _goal_position, follow_lag);
}

void CameraLogic::CamUpdate(float dt) {
  if (QM2::game_paused || !_transform) return;
  _dt = dt;
  if (_temporarily_suspend_updates_timer > 0.f) {
    _temporarily_suspend_updates_timer -= dt;
    return;
  }
  if (_curr_camera_behavior != CAMERA_BEHAVIOR::FOLLOW_VIZU) {
    const bool fishing = QM2::vizu_script && QM2::vizu_script->QueryStatus(VIZU_QUERY_STATUS::IS_FISHING);
    if (!_Directing() && !fishing) {
      _curr_camera_behavior = CAMERA_BEHAVIOR::FOLLOW_VIZU;
      current_target = VizuPositionHelper::GetVizuTransform(this);
      _resolving_camera_movement = true;
      _wait_time = 0;
    }
    // FOCUS_POINT leaves the position alone, so shake and kick offsets are not applied either.
    if (_curr_camera_behavior == CAMERA_BEHAVIOR::FOCUS_POINT) return;
  }
  _wait_time += dt;
  const float now = Now();
  const float loaded = QM2::services.time_level_loaded ? *QM2::services.time_level_loaded : -1.f;
  const bool smooth = QM2::save_file && QM2::save_file->smoothcam_enabled &&
                      now - _elastic_move_timer > 0.04f &&
                      static_cast<double>(now) - static_cast<double>(loaded) >= 0.2;
  const eng::Vec3 cam = _transform->position();
  const eng::Vec3 target = current_target ? current_target->position() : cam;
  // At 1/60 s the goal moves a third of the way to the target; from 0.05 s on the cap stops it
  // overshooting.
  const float k = std::min(1.f, dt * 20.f);
  _goal_position.x =
      _follow_vizu_x ? (smooth ? eng::mathf::Lerp(cam.x, target.x, k) : target.x) : _center_point.x;
  _goal_position.y =
      _follow_vizu_y ? (smooth ? eng::mathf::Lerp(cam.y, target.y, k) : target.y) : _center_point.y;

  if (_resolving_camera_movement) {
    if (in_zoom_transition) RecalculateInnerBoxLimits();
    // Here the goal is clamped, not the camera, so the camera can glide in from outside the new
    // box.
    _restricted_goal.x =
        _follow_vizu_x ? ClampLowFirst(_goal_position.x, _inner_min_x, _inner_max_x) : _goal_position.x;
    _restricted_goal.y =
        _follow_vizu_y ? ClampLowFirst(_goal_position.y, _inner_min_y, _inner_max_y) : _goal_position.y;
    if (_LureFishing()) _restricted_goal = target;
    // The damper grows with the waiting time, so the glide starts gently: at 1/60 s it covers half
    // the remaining way per update after 1 s.
    _ElasticMoveTransform(_transform, _restricted_goal, _wait_time * 0.5f);
    const eng::Vec3 p = _transform->position();
    const bool arrived = std::hypot(p.x - _restricted_goal.x, p.y - _restricted_goal.y) <= 0.01f;
    // The 2 s limit ends the phase even if the goal keeps moving or a zoom still runs, since
    // CamCanChange bars changes until then.
    if ((arrived && !in_zoom_transition) || _wait_time > 2.f) _resolving_camera_movement = false;
  } else {
    (this->*MoveFn)();
    if (in_zoom_transition) RecalculateInnerBoxLimits();
    const eng::Vec3 p = _transform->position();
    // Reversed limits mean the view is larger than the room, so the axis rests in the middle: 8
    // and 2 give 5. An unfollowed axis takes the goal exactly, even if MoveFn has only glided part
    // of the way.
    auto axis = [](float v, float goal, float lo, float hi, bool followed) {
      if (lo > hi) return (lo + hi) / 2.f;
      return followed ? ClampLowFirst(v, lo, hi) : goal;
    };
    _restricted_goal.x = axis(p.x, _goal_position.x, _inner_min_x, _inner_max_x, _follow_vizu_x);
    _restricted_goal.y = axis(p.y, _goal_position.y, _inner_min_y, _inner_max_y, _follow_vizu_y);
    // The stored depth undoes any z the move took from its goal.
    _transform->SetPosition({_restricted_goal.x, _restricted_goal.y, _restricted_goal.z});
  }
  // Added after the clamp, or the box would swallow a shake at the room's edge.
  _transform->SetPosition(_transform->position() + _camera_action_offset);
}
