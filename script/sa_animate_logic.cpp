/*
 * Drives an actor's animation or facing for the cutscene director. An Initialize call stores the
 * actor and points StateFn at a state, FixedUpdate runs that state until the status is FINISHED,
 * and _Finish sets that status and alerts the director when the action is non-blocking. A blocking
 * one- or two-step animation is the exception: GetStatus answers for it from its end animation,
 * not from the status field.
 */
#include "script/sa_animate_logic.h"

#include <stdexcept>

#include "engine/core/engine.h"
#include "engine/core/numtext.h"
#include "engine/core/object.h"
#include "script/values/gis_values.h"

// Drops the state of an earlier use, so that a reused action stays idle and reports NOT_FINISHED
// until it is initialized again.
void SA_AnimateLogic::OnEnable() {
  _sa_status = ScriptActionStatus::NOT_FINISHED;
  StateFn = nullptr;
}

void SA_AnimateLogic::Initialize_OneTwoStepAnimationSA(bool non_block, IScriptActionMoveable* sa_moveable,
                                                       const std::string& start_animation,
                                                       const std::string& end_animation,
                                                       FACING_BEHAVIOR facing_behavior, float anim_speed) {
  _non_blocked_action = non_block;
  _sa_status = ScriptActionStatus::NOT_FINISHED;
  _sa_moveable = sa_moveable;
  _sa_moveable_transform = sa_moveable->SA_GetTransform();
  // Kept so that _STATE_OneTwoStep can tell which way the actor has moved when the facing is AUTO.
  _last_location = _sa_moveable_transform->position();
  _wait_time = 0;
  _start_animation = start_animation;
  _anim_spd = anim_speed;
  _end_animation = end_animation;
  if (non_block && !end_animation.empty())
    throw std::runtime_error("Non-blocked OneTwoStep animations can only send 1 animation instruction!");
  _facing_behavior = facing_behavior;
  if (facing_behavior == FACING_BEHAVIOR::FACE_LEFT || facing_behavior == FACING_BEHAVIOR::FACE_RIGHT)
    _sa_moveable->SA_SetFacing(facing_behavior);
  _sa_moveable->SA_Animate(_start_animation, _anim_spd);
  StateFn = &SA_AnimateLogic::_STATE_OneTwoStep;
}

void SA_AnimateLogic::Initialize_FlipAnimationSA(bool non_block, IScriptActionMoveable* sa_moveable,
                                                 const std::string& flip_instructions) {
  _sa_moveable = sa_moveable;
  _sa_moveable_transform = sa_moveable->SA_GetTransform();
  _non_blocked_action = non_block;
  _sa_status = ScriptActionStatus::NOT_FINISHED;
  _instruction = flip_instructions;
  StateFn = &SA_AnimateLogic::_STATE_Flip;
  // A bare "left" or "right" has at most five characters, while the shortest timed entry, such as
  // "left=1", has six. The short form turns the actor and finishes inside this call, so a
  // non-blocking action alerts the director before Initialize returns.
  if (_instruction.size() > 5) {
    _ProcessFlipEntry();
    return;
  }
  if (_instruction == "left") _sa_moveable->SA_SetFacing(FACING_BEHAVIOR::FACE_LEFT);
  if (_instruction == "right") _sa_moveable->SA_SetFacing(FACING_BEHAVIOR::FACE_RIGHT);
  _instruction.clear();
  _Finish();
}

ScriptActionStatus SA_AnimateLogic::GetStatus() {
  // A blocking animation holds nobody up: "walk" alone counts as FINISHED at once, and "walk=idle"
  // stays LAST_ACTION even after _Finish has run.
  if (StateFn == &SA_AnimateLogic::_STATE_OneTwoStep && !_non_blocked_action)
    return _end_animation.empty() ? ScriptActionStatus::FINISHED : ScriptActionStatus::LAST_ACTION;
  if (!StateFn) return ScriptActionStatus::NOT_FINISHED;
  return _sa_status;
}

void SA_AnimateLogic::ExecuteLastInstruction() {
  if (StateFn == &SA_AnimateLogic::_STATE_OneTwoStep && !_end_animation.empty())
    _sa_moveable->SA_Animate(_end_animation, -1);
}

void SA_AnimateLogic::FixedUpdate() {
  if (_sa_status != ScriptActionStatus::FINISHED && StateFn) (this->*StateFn)();
}

void SA_AnimateLogic::_STATE_OneTwoStep() {
  _wait_time += eng::time().deltaTime;
  _sa_moveable->SA_Animate(_start_animation, _anim_spd);
  if (_wait_time < 0.1f) return;
  _Finish();
  // A fixed left or right was applied at the start. AUTO compares x with the starting x after 0.1
  // s, and an actor that has not moved keeps its facing.
  if (_facing_behavior != FACING_BEHAVIOR::AUTO) return;
  const float x = _sa_moveable_transform->position().x;
  if (x > _last_location.x) _sa_moveable->SA_SetFacing(FACING_BEHAVIOR::FACE_RIGHT);
  if (x < _last_location.x) _sa_moveable->SA_SetFacing(FACING_BEHAVIOR::FACE_LEFT);
}

void SA_AnimateLogic::_ProcessFlipEntry() {
  const std::vector<std::string_view> pieces = gis::SplitChar(_instruction, ',');
  // SplitChar turns an empty list into one empty piece, which marks the end. An empty entry in the
  // middle ends the list too.
  if (pieces.empty() || pieces[0].empty()) {
    _instruction.clear();
    _Finish();
    return;
  }
  const std::string_view entry = pieces[0];
  const size_t eq = entry.find('=');
  _sa_moveable->SA_SetFacing(entry.substr(0, eq) == "left" ? FACING_BEHAVIOR::FACE_LEFT
                                                           : FACING_BEHAVIOR::FACE_RIGHT);
  _wait_time = eng::ParseFloat(eq == std::string_view::npos ? std::string_view() : entry.substr(eq + 1));
  // The pieces are views into _instruction, so the remainder is built in a separate string before
  // _instruction is overwritten.
  std::string rest;
  for (size_t i = 1; i < pieces.size(); ++i) {
    if (i > 1) rest += ',';
    rest += pieces[i];
  }
  _instruction = rest;
}

// With "left=0.5,right=0.5" the actor turns left during Initialize, right after 0.5 s, and the
// action finishes 0.5 s later.
void SA_AnimateLogic::_STATE_Flip() {
  _wait_time -= eng::time().deltaTime;
  if (_wait_time <= 0) _ProcessFlipEntry();
}

void SA_AnimateLogic::_Finish() {
  _sa_status = ScriptActionStatus::FINISHED;
  if (_non_blocked_action) _AlertDirector();
}
