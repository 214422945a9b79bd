#pragma once
// The move action: walks an actor to an x, jumps or hops it between two points, or drops it to the
// ground, moving it through its own collision; the actor obeys the script until the move ends.
#include "script/script_action_base.h"

class SA_MoveNpcLogic : public ScriptActionBase {
 public:
  ScriptActionStatus _sa_status = ScriptActionStatus::NOT_FINISHED;
  bool _non_blocked_action = false;
  IScriptActionMoveable* _sa_moveable = nullptr;
  eng::Transform* _sa_moveable_transform = nullptr;
  void (SA_MoveNpcLogic::*StateFn)() = nullptr;
  eng::Vec3 _velocity{};
  eng::Vec2 _starting_position{}, _ending_position{};
  bool _sync_with_animate = false;
  int _num_jumps = 0;
  float _wait_time = 0;
  float _time_to_take = 0;
  // The jump's apex height while jumping, the gravity while dropping; the last vertical velocity.
  float _misc_float_1 = 0;
  float _initial_delay_time = 0;
  float _apex_height = 0;

  void Initialize_SimpleWalk(bool non_block, IScriptActionMoveable* sa_moveable, float destination_x,
                             float move_x_speed, float time_to_take, bool sync_with_sa_animate);
  // The apex is start height + relative_rise_in_y unless that is 0, else 127 - apex_of_jump_y (a map
  // row).
  void Initialize_JumpNpc(bool non_block, IScriptActionMoveable* sa_moveable, float destination_x,
                          float apex_of_jump_y, float relative_rise_in_y, float move_x_speed,
                          float time_to_take, int num_jumps, bool sync_with_sa_animate, float initial_delay);
  // terminal_vy has no effect.
  void Initialize_GroundNpc(bool non_block, IScriptActionMoveable* sa_moveable, float gravity,
                            float terminal_vy, bool sync_with_sa_animate);
  // Ends the move now, wherever the actor is.
  void HaltWalkAnimation();

  ScriptActionStatus GetStatus() override { return _sa_status; }
  IScriptActionMoveable* Get_SA_Subject() override { return _sa_moveable; }
  void OnEnable() override;
  void FixedUpdate() override;

  void _STATE_SimpleWalk();
  void _STATE_InitialDelay();
  void _STATE_Jump();
  void _STATE_Drop();

 private:
  void _CommonSetUp(bool non_block, IScriptActionMoveable* sa_moveable, bool sync_with_sa_animate);
  float _DurationFor(float start_x, float destination_x, float move_x_speed, float time_to_take) const;
  // Finish: status, broadcast when synced, the actor's speed (x to 0, y to vy, as chosen), handing
  // it back.
  void _Finish(bool zero_x, bool set_y, float vy);
};
