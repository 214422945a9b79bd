#pragma once
// The animation action: plays a start animation on an actor and, at the end of its group, an end
// animation ("walk=idle"), or turns the actor by a flip list ("left=0.5,right=0.5").
#include <string>

#include "script/script_action_base.h"

class SA_AnimateLogic : public ScriptActionBase {
 public:
  ScriptActionStatus _sa_status = ScriptActionStatus::NOT_FINISHED;
  bool _non_blocked_action = false;
  IScriptActionMoveable* _sa_moveable = nullptr;
  eng::Transform* _sa_moveable_transform = nullptr;
  void (SA_AnimateLogic::*StateFn)() = nullptr;
  eng::Vec3 _last_location{};
  // The flip list still to run.
  std::string _instruction;
  FACING_BEHAVIOR _facing_behavior = FACING_BEHAVIOR::NONE;
  std::string _start_animation;
  float _anim_spd = 1;
  // "" is none.
  std::string _end_animation;
  float _wait_time = 0;

  // An end animation on a non-blocking action fails with "Non-blocked OneTwoStep animations can only
  // send 1 animation instruction!".
  void Initialize_OneTwoStepAnimationSA(bool non_block, IScriptActionMoveable* sa_moveable,
                                        const std::string& start_animation, const std::string& end_animation,
                                        FACING_BEHAVIOR facing_behavior, float anim_speed);
  void Initialize_FlipAnimationSA(bool non_block, IScriptActionMoveable* sa_moveable,
                                  const std::string& flip_instructions);

  ScriptActionStatus GetStatus() override;
  void ExecuteLastInstruction() override;
  IScriptActionMoveable* Get_SA_Subject() override { return _sa_moveable; }
  void OnEnable() override;
  void FixedUpdate() override;

  void _STATE_OneTwoStep();
  void _STATE_Flip();
  void _ProcessFlipEntry();
  void _Finish();
};
