/*
 * Holds a script up for a time, or until the camera move has come far enough. InitializeWaitTimer
 * picks the state that Update runs, and each state clears StateFn when it ends, so the end is
 * reported once.
 */
#include "script/sa_system_logic.h"

#include "core/qm2.h"
#include "engine/core/engine.h"
#include "script/director_logic.h"

void SA_SystemLogic::OnEnable() {
  _sa_status = ScriptActionStatus::NOT_FINISHED;
  StateFn = nullptr;
}

void SA_SystemLogic::InitializeWaitTimer(bool non_block, float time_to_wait, bool is_hacky_autocam) {
  StateFn = is_hacky_autocam ? &SA_SystemLogic::_STATE_CameraProgressWait : &SA_SystemLogic::_STATE_WaitTimer;
  _non_blocked_action = non_block;
  _sa_status = ScriptActionStatus::NOT_FINISHED;
  // Seconds for the plain wait, but a fraction for the camera wait, where 0.5 means halfway.
  _wait_timer = time_to_wait;
}

void SA_SystemLogic::Update() {
  if (StateFn) (this->*StateFn)();
}

void SA_SystemLogic::_STATE_WaitTimer() {
  _wait_timer -= eng::time().deltaTime;
  if (_wait_timer > 0) return;
  _sa_status = ScriptActionStatus::FINISHED;
  StateFn = nullptr;
  if (_non_blocked_action) _AlertDirector();
}

void SA_SystemLogic::_STATE_CameraProgressWait() {
  // Without a director this wait goes on.
  if (!QM2::director || QM2::director->CheckMoveCamPercentage() < _wait_timer) return;
  _sa_status = ScriptActionStatus::FINISHED;
  StateFn = nullptr;
  QM2::director->ForceAutoClose();
}
