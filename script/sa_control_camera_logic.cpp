/*
 * Moves the game camera, or makes it follow an object, as a timed action. Initialize switches the
 * camera's behavior and picks a state, and FixedUpdate advances the clock and runs that state
 * until _Finish. Without a camera the clock still runs, so the action ends and a waiting script
 * can go on.
 */
#include "script/sa_control_camera_logic.h"

#include <cmath>

#include "core/gl.h"
#include "core/qm2.h"
#include "effects/camera_logic.h"
#include "engine/core/engine.h"

void SA_ControlCameraLogic::OnEnable() {
  _sa_status = ScriptActionStatus::NOT_FINISHED;
  StateFn = nullptr;
}

void SA_ControlCameraLogic::Initialize_MoveToPoint(float x_destination, float y_destination,
                                                   float time_to_take, int tween_type,
                                                   bool non_blocking_action) {
  _sa_status = ScriptActionStatus::NOT_FINISHED;
  CameraLogic* camera = QM2::camera_control;
  _start_pos = camera ? camera->transform().position() : eng::Vec3{};
  // Map rows count downwards and world y upwards: row 27 becomes y 100. The camera keeps its z.
  _end_pos = {x_destination, 127.f - y_destination, _start_pos.z};
  _time_to_take = time_to_take;
  _tween_type = tween_type;
  _non_blocked_action = non_blocking_action;
  _wait_time = 0;
  StateFn = &SA_ControlCameraLogic::_STATE_FocusPoint;
  if (camera) camera->ChangeCameraBehavior(CameraLogic::CAMERA_BEHAVIOR::FOCUS_POINT, nullptr, false);
}

// Finishes just after 0.1 s, because following has no end of its own. The action does not switch
// the camera back.
void SA_ControlCameraLogic::Initialize_FollowNpc(eng::Transform* npc_to_follow, bool non_blocking_action) {
  _wait_time = 0;
  _non_blocked_action = non_blocking_action;
  _sa_status = ScriptActionStatus::NOT_FINISHED;
  StateFn = &SA_ControlCameraLogic::_STATE_WaitThenFinished;
  if (QM2::camera_control)
    QM2::camera_control->ChangeCameraBehavior(CameraLogic::CAMERA_BEHAVIOR::FOLLOW_NPC, npc_to_follow, false);
}

float SA_ControlCameraLogic::PercentDone() const { return std::fabs(_wait_time / _time_to_take); }

void SA_ControlCameraLogic::FixedUpdate() {
  // The clock also runs after the finish, so PercentDone can go beyond 1.
  _wait_time += eng::time().deltaTime;
  if (_sa_status != ScriptActionStatus::FINISHED && StateFn) (this->*StateFn)();
}

void SA_ControlCameraLogic::_STATE_FocusPoint() {
  CameraLogic* camera = QM2::camera_control;
  if (_wait_time < _time_to_take) {
    // The linear case and unknown tween kinds use this ratio: from x 10 to 30 in 2 s, the camera
    // is at 15 after 0.5 s. A duration of 0 does not enter this branch, so nothing is divided by
    // it.
    float fraction = _wait_time / _time_to_take;
    if (_tween_type == EASE_IN_OUT_CIRC) fraction = GL::EQ_EaseInOutCirc(_wait_time, 0, 1, _time_to_take);
    if (_tween_type == EASE_OUT_QUAD) fraction = GL::EQ_EaseOutQuad(_wait_time, 0, 1, _time_to_take);
    if (camera) camera->transform().SetPosition(_start_pos + (_end_pos - _start_pos) * fraction);
    return;
  }
  _Finish();
  // Lands exactly on the target, whatever the last step's fraction was.
  if (camera) camera->transform().SetPosition(_end_pos);
}

void SA_ControlCameraLogic::_STATE_WaitThenFinished() {
  if (_wait_time > 0.1f) _Finish();
}

void SA_ControlCameraLogic::_Finish() {
  _sa_status = ScriptActionStatus::FINISHED;
  if (_non_blocked_action) _AlertDirector();
}
