#pragma once
// The system action: a plain wait, or a wait for the first non-blocking camera move to reach a
// fraction of its way, which then closes the current bubble.
#include "script/script_action_base.h"

class SA_SystemLogic : public ScriptActionBase {
 public:
  ScriptActionStatus _sa_status = ScriptActionStatus::NOT_FINISHED;
  bool _non_blocked_action = false;
  void (SA_SystemLogic::*StateFn)() = nullptr;
  float _wait_timer = 0;

  void InitializeWaitTimer(bool non_block, float time_to_wait, bool is_hacky_autocam);
  ScriptActionStatus GetStatus() override { return _sa_status; }
  void OnEnable() override;
  void Update() override;

  void _STATE_WaitTimer();
  void _STATE_CameraProgressWait();
};
