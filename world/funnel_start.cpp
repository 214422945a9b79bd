#include "world/funnel_start.h"

#include "core/gl.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "engine/core/engine.h"
#include "engine/core/numtext.h"
#include "engine/physics/collider2d.h"
#include "level/level_build_logic.h"

void FunnelStart::Awake() {
  _bc = GetComponent<eng::BoxCollider2D>();
  object()->SetTag("door");
  _center_point = {};
}

void FunnelStart::InitializeFunnelStart(
    DOOR_PROFILE profile, float suggested_width, float suggested_height, const std::string& lvl_to_open,
    int lvl_end_id, const std::string& opened_ql, const std::string& ql_to_open_lock,
    const std::string& unlocked_GIS, float transition_time, eng::Vec3 pan_amount, bool half_pan_only,
    float add_off_y, const std::string& /*sort_format_string*/, const std::string& /*color_string*/,
    const std::string& summon_text_ptr, const std::string& override_center_pt, bool always_starts_closed,
    bool skirt_owp) {
  object()->SetLayer(GL::num_layer_INTERACTIVE);
  _ql_to_open_lock = ql_to_open_lock;
  _unlocked_GIS = unlocked_GIS;
  _transition_time = transition_time;
  _pan_amount = pan_amount;
  _level_end_id = lvl_end_id;
  _profile = profile;
  _level_name_to_open = lvl_to_open;
  _summon_text_ptr = summon_text_ptr;
  _half_pan_only = half_pan_only;
  const eng::Vec3 p = transform().position();
  if (!opened_ql.empty()) {
    _object_code.clear();
    _is_open = QM2::save_file && QM2::save_file->QL_EvaluateExpression(opened_ql);
  } else {
    _object_code = LevelBuildLogic::level_name + "door" + eng::FormatFloat(p.x) + "_" + eng::FormatFloat(p.y);
    _is_open = QM2::save_file && QM2::save_file->OC_Exists(_object_code) && !always_starts_closed;
  }
  eng::Vec2 box{suggested_width, suggested_height};
  switch (profile) {
    case DOOR_PROFILE::MAP_NODE:
    case DOOR_PROFILE::TOUCH_TRIGGER:
    case DOOR_PROFILE::NONE_BACK:
    case DOOR_PROFILE::NONE_FRONT:
    case DOOR_PROFILE::TELEPORTER:
      _is_open = true;  // the profiles without a graphic are always open
      break;
    case DOOR_PROFILE::SPHERE_BACK:
      box = {1.f, 0.5f};
      break;
    case DOOR_PROFILE::FAE_DOOR_LEFTSIDE:
    case DOOR_PROFILE::FAE_DOOR_RIGHTSIDE:
      box = {0.5f, 2.f};
      break;
    default:
      box = {1.f, 2.f};
      break;
  }
  if (profile != DOOR_PROFILE::MAP_NODE && profile != DOOR_PROFILE::TOUCH_TRIGGER) _center_point = p;
  if (add_off_y != 0.f) _center_point.y += add_off_y;
  if (!override_center_pt.empty()) _center_point = QM2::GIS_ParseVec(override_center_pt);
  if (_bc) {
    _bc->SetIsTrigger(true);
    if (skirt_owp) {
      _bc->SetSize({box.x, 0.5f});
      _bc->SetOffset({0.f, -0.75f});
    } else {
      _bc->SetSize(box);
      _bc->SetOffset({0.f, 0.f});
    }
  }
}

void FunnelStart::OnTriggerEnter2D(eng::Collider2D* other) {
  if (_profile != DOOR_PROFILE::TOUCH_TRIGGER || !other) return;
  eng::Object* o = other->object();
  const bool player = o->CompareTag("Player") ||
                      (o->transform().parent() && o->transform().parent()->object()->CompareTag("Player"));
  if (!player) return;
  _EnterDoor();
}

void FunnelStart::_EnterDoor() {
  if (QM2::vizu_script) QM2::vizu_script->SendVizuCommand(VIZU_CMD::OPEN_REMOTE_CONTROLS_NO_GRAV, 0.f);
  QM2::LoadLevel(_level_name_to_open, _level_end_id, _pan_amount, false, _transition_time, _half_pan_only,
                 false);
}

void FunnelStart::Interact() {
  if (_is_open) {
    _EnterDoor();
    return;
  }
  if (!_ql_to_open_lock.empty()) {
    if (!QM2::save_file || !QM2::save_file->QL_EvaluateExpression(_ql_to_open_lock)) return;  // stays locked
    _is_open = true;
    if (!_object_code.empty())
      QM2::save_file->OC_WriteAndDoGisCmd(_object_code, _unlocked_GIS, transform().position());
    else if (!_unlocked_GIS.empty() && QM2::services.gis_process_instructions)
      QM2::services.gis_process_instructions(_unlocked_GIS, transform().position());
    return;
  }
  _is_open = true;
  if (QM2::save_file && !_object_code.empty()) QM2::save_file->OC_Write(_object_code);
}
