#pragma once
// The camera action: glides the game camera to a map point with an easing, or hands it an object
// to follow.
#include "script/script_action_base.h"

namespace eng {
class Transform;
}

class SA_ControlCameraLogic : public ScriptActionBase {
 public:
  // Tween kinds: 0 linear, 1 ease out quad, 2 ease in-out circ.
  enum TWEEN : int { LINEAR = 0, EASE_OUT_QUAD = 1, EASE_IN_OUT_CIRC = 2 };

  ScriptActionStatus _sa_status = ScriptActionStatus::NOT_FINISHED;
  eng::Vec3 _start_pos{}, _end_pos{};
  float _wait_time = 0;
  float _time_to_take = 0;
  int _tween_type = EASE_OUT_QUAD;
  bool _non_blocked_action = false;
  void (SA_ControlCameraLogic::*StateFn)() = nullptr;

  // x a map column, y a map row.
  void Initialize_MoveToPoint(float x_destination, float y_destination, float time_to_take, int tween_type,
                              bool non_blocking_action);
  void Initialize_FollowNpc(eng::Transform* npc_to_follow, bool non_blocking_action);
  // Elapsed time over duration.
  float PercentDone() const;

  ScriptActionStatus GetStatus() override { return _sa_status; }
  void OnEnable() override;
  void FixedUpdate() override;

  void _STATE_FocusPoint();
  void _STATE_WaitThenFinished();
  void _Finish();
};
