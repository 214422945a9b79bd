/*
 * Moves an actor by script: a timed walk, one or more jumps, or a drop to the ground. Each
 * Initialize call goes through _CommonSetUp, which takes control of the actor, and then picks a
 * state for FixedUpdate to run. The states turn a target position or a speed into a displacement
 * for SA_Move. _Finish gives the actor back, after which a non-blocking action alerts the
 * director.
 */
#include "script/sa_move_npc_logic.h"

#include <algorithm>
#include <cmath>

#include "core/gl.h"
#include "core/qm2.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "script/director_logic.h"

namespace {
// Downward speed applied in each walking step, so that the actor is pressed to the ground while
// its x is driven.
constexpr float kWalkFallSpeed = -6.f;
float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }
}  // namespace

void SA_MoveNpcLogic::OnEnable() {
  _sa_status = ScriptActionStatus::NOT_FINISHED;
  StateFn = nullptr;
}

// Shared start of the moves. It clears the clock, the velocity and _misc_float_1, which a reused
// action still holds from its last move, so callers set their own values afterwards.
void SA_MoveNpcLogic::_CommonSetUp(bool non_block, IScriptActionMoveable* sa_moveable,
                                   bool sync_with_sa_animate) {
  _non_blocked_action = non_block;
  _sync_with_animate = sync_with_sa_animate;
  _sa_status = ScriptActionStatus::NOT_FINISHED;
  _sa_moveable = sa_moveable;
  _sa_moveable_transform = sa_moveable->SA_GetTransform();
  _wait_time = 0;
  _velocity = {};
  _misc_float_1 = 0;
  _sa_moveable->SA_SubmitToDirectorControl(true);
}

// A negative time asks for the duration to be worked out from the speed: from x 10 to 16 at speed
// 3 takes 2 s. A time of 0 is kept and ends the move in its first step.
float SA_MoveNpcLogic::_DurationFor(float start_x, float destination_x, float move_x_speed,
                                    float time_to_take) const {
  return time_to_take >= 0 ? time_to_take : std::fabs(destination_x - start_x) / move_x_speed;
}

void SA_MoveNpcLogic::Initialize_SimpleWalk(bool non_block, IScriptActionMoveable* sa_moveable,
                                            float destination_x, float move_x_speed, float time_to_take,
                                            bool sync_with_sa_animate) {
  _CommonSetUp(non_block, sa_moveable, sync_with_sa_animate);
  _starting_position.x = _sa_moveable_transform->position().x;
  _ending_position.x = destination_x;
  _time_to_take = _DurationFor(_starting_position.x, destination_x, move_x_speed, time_to_take);
  _velocity.y = kWalkFallSpeed;
  StateFn = &SA_MoveNpcLogic::_STATE_SimpleWalk;
}

void SA_MoveNpcLogic::Initialize_JumpNpc(bool non_block, IScriptActionMoveable* sa_moveable,
                                         float destination_x, float apex_of_jump_y, float relative_rise_in_y,
                                         float move_x_speed, float time_to_take, int num_jumps,
                                         bool sync_with_sa_animate, float initial_delay) {
  _CommonSetUp(non_block, sa_moveable, sync_with_sa_animate);
  const eng::Vec3 at = _sa_moveable_transform->position();
  _starting_position = {at.x, at.y};
  _ending_position.x = destination_x;
  // With the actor at height 40, a rise of 8 gives an apex of 48. With no rise, map row 80 gives
  // 47.
  _apex_height = relative_rise_in_y != 0 ? at.y + relative_rise_in_y : 127.f - apex_of_jump_y;
  _time_to_take = _DurationFor(at.x, destination_x, move_x_speed, time_to_take);
  _num_jumps = num_jumps;
  _initial_delay_time = initial_delay;
  StateFn = initial_delay > 0 ? &SA_MoveNpcLogic::_STATE_InitialDelay : &SA_MoveNpcLogic::_STATE_Jump;
}

void SA_MoveNpcLogic::Initialize_GroundNpc(bool non_block, IScriptActionMoveable* sa_moveable, float gravity,
                                           float terminal_vy, bool sync_with_sa_animate) {
  (void)terminal_vy;
  _CommonSetUp(non_block, sa_moveable, sync_with_sa_animate);
  // The drop continues the actor's own motion but discards any upward speed, so it starts falling
  // at once.
  _velocity = _sa_moveable->SA_GetSpeed();
  if (_velocity.y > 0) _velocity.y = 0;
  // Added to the vertical speed as it is, so a downward pull must be negative.
  _misc_float_1 = gravity;
  StateFn = &SA_MoveNpcLogic::_STATE_Drop;
}

void SA_MoveNpcLogic::FixedUpdate() {
  _wait_time += eng::time().deltaTime;
  if (_sa_status != ScriptActionStatus::FINISHED && StateFn) (this->*StateFn)();
}

void SA_MoveNpcLogic::_STATE_SimpleWalk() {
  const float dt = eng::time().deltaTime;
  const float progress = _time_to_take > 0 ? std::min(1.f, _wait_time / _time_to_take) : 1.f;
  const float target_x = _starting_position.x + (_ending_position.x - _starting_position.x) * progress;
  // The speed is measured from where the actor really is, so ground lost to a collision is made up
  // in the next step. Walking from 10 to 16 in 2 s, the target after 0.5 s is 11.5; an actor at
  // 11.4 with a step of 0.02 s gets speed 5.
  _velocity.x = (target_x - _sa_moveable_transform->position().x) / dt;
  _sa_moveable->SA_Move(eng::Vec3{_velocity.x, kWalkFallSpeed, _velocity.z} * dt);
  if (_wait_time < _time_to_take) return;
  _Finish(true, false, 0);
  const eng::Vec3 at = _sa_moveable_transform->position();
  // Puts the actor on the exact destination x even if something held it back. Its height stays as
  // the walk left it.
  _sa_moveable_transform->SetPosition({_ending_position.x, at.y, at.z});
  if (_non_blocked_action) _AlertDirector();
}

void SA_MoveNpcLogic::_STATE_InitialDelay() {
  if (_wait_time <= _initial_delay_time) return;
  // Restarts the clock so that the delay does not count as part of the jump.
  _wait_time = 0;
  StateFn = &SA_MoveNpcLogic::_STATE_Jump;
}

void SA_MoveNpcLogic::_STATE_Jump() {
  const float dt = eng::time().deltaTime;
  const float a = _time_to_take > 0 ? _wait_time / _time_to_take : 1.f;
  const float e = Clamp01(GL::EQ_EaseInOutQuad(a, 0, 1, 1));
  const float target_x = _starting_position.x + (_ending_position.x - _starting_position.x) * e;
  // The first half rises from the start height to the apex and the second returns to the start
  // height. From 40 with an apex of 48, the target is 48 at half time and 40 at the end. Clamping
  // the easing keeps a late last step from overshooting.
  const float target_y = a <= 0.5f ? _starting_position.y + (_apex_height - _starting_position.y) *
                                                                Clamp01(GL::EQ_EaseOutQuad(2 * a, 0, 1, 1))
                                   : _apex_height + (_starting_position.y - _apex_height) *
                                                        Clamp01(GL::EQ_EaseInQuad(2 * (a - 0.5f), 0, 1, 1));
  const eng::Vec3 at = _sa_moveable_transform->position();
  _velocity.x = (target_x - at.x) / dt;
  _velocity.y = (target_y - at.y) / dt;
  _sa_moveable->SA_Move(eng::Vec3{_velocity.x, _velocity.y, _velocity.z} * dt);
  if (_wait_time >= _time_to_take) {
    // A count of 0 or 1 gives one jump and 3 gives three. The director hears only of the last one.
    if (--_num_jumps > 0) {
      _wait_time = 0;
    } else {
      _Finish(false, true, _misc_float_1);
      if (_non_blocked_action) _AlertDirector();
      return;
    }
  }
  // Remembers this step's vertical speed. The final step returns before this line, so _Finish
  // leaves the actor with the speed of the step before, or 0 if there was none.
  _misc_float_1 = _velocity.y;
}

void SA_MoveNpcLogic::_STATE_Drop() {
  const float dt = eng::time().deltaTime;
  // Sideways speed halves with each step, not with time: 8 becomes 4, then 2.
  _velocity.x *= 0.5f;
  _velocity.y += _misc_float_1 * dt;
  _sa_moveable->SA_Move(_velocity * dt);
  if (!_sa_moveable->SA_Query(ScriptActionQuery::IS_ON_GROUND)) return;
  _Finish(true, true, 0);
  if (_non_blocked_action) _AlertDirector();
}

// Stops the actor's x speed without moving it to the destination and leaves its vertical speed
// alone. Does nothing if no actor was ever set.
void SA_MoveNpcLogic::HaltWalkAnimation() {
  if (!_sa_moveable) return;
  _Finish(true, false, 0);
  if (_non_blocked_action) _AlertDirector();
}

void SA_MoveNpcLogic::_Finish(bool zero_x, bool set_y, float vy) {
  _sa_status = ScriptActionStatus::FINISHED;
  if (_sync_with_animate && QM2::director) QM2::director->BroadcastToPendingBlockingActions(_sa_moveable);
  if (zero_x || set_y) _sa_moveable->SA_SetSpeed(zero_x, set_y, 0, vy);
  // Control goes back last, once the scripted speed is in place.
  _sa_moveable->SA_SubmitToDirectorControl(false);
}
