// The hero's state machine: the routine of each state and the state entry.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "core/db.h"
#include "core/gl.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "effects/juice_engine.h"
#include "effects/particle_generator.h"
#include "effects/sound_generator.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/collider2d.h"
#include "engine/render/animator.h"
#include "engine/render/renderer.h"
#include "physics_combat/box_logic.h"
#include "physics_combat/hitbox.h"
#include "physics_combat/hurtbox.h"
#include "physics_combat/item_generator.h"
#include "physics_combat/liftable_mover.h"
#include "physics_combat/mover2.h"
#include "player/control_adapter.h"
#include "player/vizu_interacter.h"
#include "player/vizu_logic_one.h"
#include "port/virtual_controller.h"
#include "script/director_logic.h"
#include "town/cooking_interface_logic.h"
#include "town/fish_lure_logic.h"
#include "ui/heart_hud_logic.h"
#include "world/moving_ladder_logic.h"

using VS = VizuLogicOne::VIZU_STATE;
using Routine = VizuLogicOne::StateRoutine;

namespace {

// The routine of every state, by state number (none for REMOTE_CONTROLLED_FACING, which keeps the
// routine that runs).
constexpr std::array<Routine, VizuLogicOne::VIZU_STATE_COUNT> kRoutines{
    &VizuLogicOne::_STATE_BounceFreeLimited,     // BOUNCE_FREE_LIMITED
    &VizuLogicOne::_STATE_BounceRepelled,        // BOUNCE_REPELLED
    &VizuLogicOne::_STATE_LagRecovery,           // LANDING_LAG
    &VizuLogicOne::_STATE_FiredRecovery,         // GRAB_WHIFF
    &VizuLogicOne::_STATE_Hurt,                  // HURT
    &VizuLogicOne::_STATE_Default,               // DEFAULT
    &VizuLogicOne::_STATE_InAir,                 // IN_AIR
    &VizuLogicOne::_STATE_Hovering,              // HOVERING
    &VizuLogicOne::_STATE_Hovering,              // HOVERING_LOOP
    &VizuLogicOne::_STATE_Hovering,              // HOVERING_CARRY
    &VizuLogicOne::_STATE_Hovering,              // HOVERING_CARRY_LOOP
    &VizuLogicOne::_STATE_FreezeB4BounceFree,    // FREEZE_B4_BOUNCE_FREE
    &VizuLogicOne::_STATE_Ducking,               // GO_TO_DUCK
    &VizuLogicOne::_STATE_Rolling,               // ROLLING
    &VizuLogicOne::_STATE_ClimbingLadder,        // ON_LADDER
    &VizuLogicOne::_STATE_InAirCarry,            // IN_AIR_CARRY
    &VizuLogicOne::_STATE_Ducking,               // DUCK_STATE
    &VizuLogicOne::_STATE_Throwing,              // THROWING
    &VizuLogicOne::_STATE_Grab,                  // GRAB
    &VizuLogicOne::_STATE_MovingLiftable,        // LIFTING (a quick lift carries at once)
    &VizuLogicOne::_STATE_MovingLiftable,        // TRANSITION_GRAB_TO_CARRY
    &VizuLogicOne::_STATE_Carrying,              // CARRY_STATE_1
    &VizuLogicOne::_STATE_Carrying,              // CARRY_STATE_2
    &VizuLogicOne::_STATE_Leap,                  // IN_AIR_LEAPING_STATE
    &VizuLogicOne::_STATE_MovingLiftable,        // SET_LIFTABLE_DOWN_QUICK
    &VizuLogicOne::_STATE_MovingLiftable,        // SET_LIFTABLE_DOWN_pt1
    &VizuLogicOne::_STATE_MovingLiftable,        // SET_LIFTABLE_DOWN_pt2
    &VizuLogicOne::_STATE_Sprinting,             // SPRINT_STATE
    &VizuLogicOne::_STATE_Skidding,              // SKID_STATE
    &VizuLogicOne::_STATE_SlingshotAiming,       // SLINGSHOT_AIMING
    &VizuLogicOne::_STATE_FiredRecovery,         // SLINGSHOT_JUST_FIRED
    &VizuLogicOne::_STATE_CrossbowAiming,        // CROSSBOW_AIMING
    &VizuLogicOne::_STATE_FiredRecovery,         // CROSSBOW_JUST_FIRED
    &VizuLogicOne::_STATE_OcarinaGet,            // OCARINA_GET
    &VizuLogicOne::_STATE_OcarinaPlaying,        // OCARINA_PLAYING
    &VizuLogicOne::_STATE_FiredRecovery,         // OCARINA_PUTAWAY
    &VizuLogicOne::_STATE_FiredRecovery,         // OCARINA_FINISHED
    &VizuLogicOne::_STATE_FiredRecovery,         // JAVELIN_PUTAWAY
    &VizuLogicOne::_STATE_JavelinGetAndHold,     // JAVELIN_GET
    &VizuLogicOne::_STATE_PutToolAway,           // JAVELIN_THROW
    &VizuLogicOne::_STATE_JavelinGetAndHold,     // JAVELIN_GET_LEAP
    &VizuLogicOne::_STATE_FishRodCharge,         // FISH_ROD_CHARGE
    &VizuLogicOne::_STATE_FishRodCast,           // FISH_ROD_CAST
    &VizuLogicOne::_STATE_FishRodReeling,        // FISH_ROD_REELING
    &VizuLogicOne::_STATE_FishCatching,          // CAUGHT_FISH
    &VizuLogicOne::_STATE_LampCranking,          // LAMP_CRANK
    &VizuLogicOne::_STATE_LampCranking,          // LAMP_CRANK_LEAP
    &VizuLogicOne::_STATE_PutToolAway,           // LAMP_PUTAWAY
    &VizuLogicOne::_STATE_Cooking,               // COOKING
    &VizuLogicOne::_STATE_CookingRecovery,       // COOKING_SUCCESS
    &VizuLogicOne::_STATE_CookingRecovery,       // COOKING_FAIL
    &VizuLogicOne::_STATE_KoboldMissileDraw,     // SHOOT_KOBOLD_GUN
    &VizuLogicOne::_STATE_KoboldMissileDraw,     // SHOOT_KOBOLD_GUN_LEAP
    &VizuLogicOne::_STATE_PutToolAway,           // KOBOLD_GUN_PUTAWAY
    &VizuLogicOne::_STATE_EatOrDrink,            // EATING_STATE
    &VizuLogicOne::_STATE_EatOrDrink,            // DRINKING_STATE
    &VizuLogicOne::_STATE_EatOrDrink,            // EATING_FROM_BOX_STATE
    &VizuLogicOne::_STATE_HoldAttackCharge,      // ATK_HOLD_CHARGE
    &VizuLogicOne::_STATE_AttackForward,         // ATK_ONE
    &VizuLogicOne::_STATE_AttackForward,         // ATK_TWO
    &VizuLogicOne::_STATE_AttackForward,         // ATK_CHARGED
    &VizuLogicOne::_STATE_AerialAttack,          // ATK_FAIR
    &VizuLogicOne::_STATE_LeapAerialAttack,      // ATK_LEAP_FAIR
    &VizuLogicOne::_STATE_AerialAttack,          // ATK_HARPY_WHIRL (after a leap: the leap's)
    &VizuLogicOne::_STATE_Headbutt,              // ATK_HEADBUTT
    &VizuLogicOne::_STATE_SlippingDownSlope,     // SLIP_ON_SLOPE
    &VizuLogicOne::_STATE_DivedIntoWater,        // WATER_JUST_DIVED
    &VizuLogicOne::_STATE_FloatOnWater,          // WATER_FLOATING
    &VizuLogicOne::_STATE_WaterDash,             // WATER_DASH
    &VizuLogicOne::_STATE_RC_MovementNoGravity,  // REMOTE_CONTROLLED_NO_GRAV
    &VizuLogicOne::_STATE_Default,               // EXIT_REMOTE_CONTROLS
    &VizuLogicOne::_STATE_MoveToSpeakWithNpc,    // MOVE_TO_SPEAK_WITH_NPC
    nullptr,                                     // REMOTE_CONTROLLED_FACING
    &VizuLogicOne::_STATE_Paralyzed,             // ZOVI_BACKUP
    &VizuLogicOne::_STATE_Paralyzed,             // PARALYZED
    &VizuLogicOne::_STATE_TiedUp,                // TIED_UP
    &VizuLogicOne::_STATE_Recovery,              // HEADBUTT_STUN
    &VizuLogicOne::_STATE_ComboedDevoured,       // COMBOED_EATENED
    &VizuLogicOne::_STATE_Hurt,                  // UNCOMBOED_SPATOUT
    &VizuLogicOne::_STATE_KnockedOutOnFloor,     // KNOCKED_OUT_ON_FLOOR
    &VizuLogicOne::_STATE_KnockedOutOnFloor2,    // KNOCKED_OUT_ON_FLOOR_2
    &VizuLogicOne::_STATE_Sleeping,              // SLEEPING
    &VizuLogicOne::_STATE_Sleeping,              // SLEEPING_LIGHT
    &VizuLogicOne::_STATE_Sleeping,              // SLEEPING_LIGHT_STATUE
    &VizuLogicOne::_STATE_ComboedDevoured,       // DYING
    &VizuLogicOne::_STATE_MapWalking,            // MAP_MODE
};

}  // namespace

// Indexes the table directly, so its rows must stay in the order of the VIZU_STATE numbers and the
// argument must be a real state. The result is null for REMOTE_CONTROLLED_FACING; _GoToState
// returns from that case before the null could be stored.
VizuLogicOne::StateRoutine VizuLogicOne::RoutineOfState(VIZU_STATE state) {
  return kRoutines[static_cast<int>(state)];
}

// The states in which a carried object stays attached. _GoToState breaks the link on entry to any
// state not listed, so a new carrying state has to be added here or the load is dropped as it
// begins. Plain HOVERING is absent while HOVERING_CARRY is present, and LANDING_LAG is listed so
// that a hero can land with his load.
bool VizuLogicOne::IsHoldingState(VIZU_STATE state) {
  switch (state) {
    case VS::LANDING_LAG:
    case VS::HOVERING_CARRY:
    case VS::HOVERING_CARRY_LOOP:
    case VS::FREEZE_B4_BOUNCE_FREE:
    case VS::IN_AIR_CARRY:
    case VS::THROWING:
    case VS::GRAB:
    case VS::LIFTING:
    case VS::TRANSITION_GRAB_TO_CARRY:
    case VS::CARRY_STATE_1:
    case VS::CARRY_STATE_2:
    case VS::SET_LIFTABLE_DOWN_QUICK:
    case VS::SET_LIFTABLE_DOWN_pt1:
    case VS::SET_LIFTABLE_DOWN_pt2:
      return true;
    default:
      return false;
  }
}

void VizuLogicOne::GoToDefaultState() { _GoToState(VIZU_STATE::DEFAULT, 0.f); }

namespace {

using MB = LiftableMover::MOVE_BEHAVIOR;

// Tells what is running now. During the entry work of _GoToState that is still the previous
// state's routine, which is how WATER_JUST_DIVED knows whether he comes from outside the water.
bool IsWaterRoutine(const VizuLogicOne& v) {
  return v._RoutineIs(&VizuLogicOne::_STATE_DivedIntoWater) ||
         v._RoutineIs(&VizuLogicOne::_STATE_FloatOnWater) || v._RoutineIs(&VizuLogicOne::_STATE_WaterDash);
}

}  // namespace

// Reads the sign of the x scale; a scale of exactly 0 counts as facing right.
float VizuLogicOne::_FacingSign() const { return _transform->localScale().x < 0.f ? -1.f : 1.f; }

// Replaces the whole local scale and not only its sign, so any other scaling on the hero's
// transform is lost here.
void VizuLogicOne::_Face(bool right) {
  _transform->SetLocalScale(right ? eng::Vec3{1, 1, 1} : GL::flipped_x);
}

// With restart the animation is played from time 0 directly on the animator. Without it, or when
// there is no animator, the request goes through _PlayAnim.
void VizuLogicOne::_EntryAnim(int animation, bool restart) {
  if (restart && _anim)
    _anim->Play(animation, 0.f);
  else
    _PlayAnim(animation);
}

void VizuLogicOne::_EntrySfx(int slot, float pitch, float deviation, int src, float volume) {
  if (!QM2::sound_g) return;
  // The pitch is drawn evenly around the given value: 1 with a deviation of 0.1 gives 0.9 to 1.1.
  // A deviation of 0 draws nothing, which leaves the random sequence untouched.
  const float p =
      deviation > 0.f ? eng::engine().random().Range(pitch - deviation, pitch + deviation) : pitch;
  QM2::sound_g->PlayGlobalCommonSfx(slot, volume, p, src);
}

void VizuLogicOne::_SpriteWobble(float duration, float stretch, int swings, int xy_x_y) {
  if (QM2::juicer && _sprite_transform)
    QM2::juicer->J_ScaleSineWobbleAdvanced(_sprite_transform, {1, 1, 1}, duration, stretch, swings, xy_x_y,
                                           true, eng::Ease::Linear, nullptr, 0.f, 0.f);
}

void VizuLogicOne::_SpriteRotationWobble(float duration, float degrees, int swings) {
  if (QM2::juicer && _sprite_transform)
    QM2::juicer->J_RotateSineWobble(_sprite_transform, duration, degrees, swings, false, eng::Ease::Linear,
                                    nullptr, 0.f);
}

// Runs on entry to each of the four hover states, loop states included, so each such entry costs
// 17.5 stamina.
void VizuLogicOne::_HoverStart() {
  // The wobble is twice as strong out of a leap. This works only because the new routine has not
  // been stored yet when the entry work runs.
  _SpriteRotationWobble(1.f, _RoutineIs(&VizuLogicOne::_STATE_Leap) ? 8.f : 4.f, 2);
  // _GoToState stops the looping sound before it reaches the entry work; started any earlier, this
  // one would be cut off at once.
  if (QM2::sound_g) QM2::sound_g->PlayVizuLoopingSfx(93, 1.f);
  _UseUpStamina(17.5f);
  if (!QM2::p_g) return;
  const eng::Vec3 at = _transform->position() + eng::Vec3{0.f, -0.825f, 0.f};
  eng::Random& r = eng::engine().random();
  for (int i = 0; i < 7; ++i) {
    // Drawn into variables first, which fixes the order of the two draws; as function arguments
    // their order would be up to the compiler.
    const float r1 = r.Value(), r2 = r.Value();
    QM2::p_g->GenerateCustomParticles(ParticleGenerator::C_PART::LINGERING_PARTICLE, at, 2,
                                      GL::M_AngleToVector2(240.f + 60.f * r1, 3.f + 2.f * r2),
                                      DIRECTION::NONE, "ffffff", false);
  }
}

// Moves the liftable to its new place at once and lets only its picture travel. Code that asks for
// the object's position gets the final place from the first moment, while the player sees it
// slide.
void VizuLogicOne::_PlaceLiftableWithTween(eng::Vec3 new_position, float duration, eng::Ease ease,
                                           float delay) {
  BoxLogic* box = _liftable_mover ? _liftable_mover->_logic : nullptr;
  eng::Transform* lift = _liftable_mover ? _liftable_mover->_liftable_transform : nullptr;
  if (!lift) return;
  // Read before the move, since the difference between the old and the new place is what the
  // graphic has to be shifted back by.
  const eng::Vec3 was = lift->position();
  lift->SetPosition(new_position);
  // The graphic starts where the object was and slides to its place on the object.
  eng::Transform* graphic = box && box->_sprite ? &box->_sprite->transform() : nullptr;
  // With no separate graphic there is nothing to slide, and the object simply appears at its new
  // place.
  if (!graphic || graphic == lift) return;
  // The tween's goal, in local space, so it must be read before the graphic is shifted. Being
  // local, it stays right even if the object moves on during the slide.
  const eng::Vec3 rest = graphic->localPosition();
  // Moving the object from (2, 0) to (0, 1.5) carries its graphic along by (-2, 1.5); adding was -
  // new_position, (2, -1.5), puts the picture back where it was seen.
  graphic->SetPosition(graphic->position() + (was - new_position));
  eng::engine()
      .tweens()
      .MoveLocal(graphic->object(), rest, duration)
      .SetEase(ease)
      .SetDelay(delay)
      .SetHolder(graphic->object());
}

void VizuLogicOne::_LeaveLadderOnStateChange(VIZU_STATE new_state) {
  // The hero keeps its ladder reference; only the ladder lets go of it.
  if (new_state != VIZU_STATE::ON_LADDER && my_ladder) my_ladder->DetachFromLadder(_transform);
}

// The single way into a state. Shared clean-up comes first, then the entry work of the new state,
// and the routine and state number are stored at the very end. Until then _RoutineIs still answers
// for the old state, and several cases depend on that. An early return skips the storing but not
// the clean-up, so after a refused ATK_HOLD_CHARGE the old routine goes on with its timers and
// counters zeroed.
void VizuLogicOne::_GoToState(VIZU_STATE new_state, float new_wait_time) {
  // 1. Timers and counters.
  _wait_time = new_wait_time;
  // These resets come before the switch so that a case can give its own start value, as
  // FISH_ROD_CHARGE does with this timer.
  _dust_timer = 0.f;
  _dmg_upon_landing = 0;
  _can_now_do_next_atk = false;
  _queued_up_next_atk_early = false;
  _wait_time_alt = 0.f;
  _misc_count = 0;
  _misc_count_HELPER = 0.f;
  // 2. 3. The animator runs; the snapshot leaves map mode.
  if (_anim && !_anim->enabled()) _anim->SetEnabled(true);
  if (_control) _control->isInMapMode = false;
  // 4. A held food or drink vanishes.
  if (_RoutineIs(&VizuLogicOne::_STATE_EatOrDrink) && _item_sprite) {
    // Only the alpha is cleared; the tint and the object stay. The hiding comes before the entry
    // work, so going from one meal straight to the next hides the old item first and then takes
    // out the new one.
    eng::Color c = _item_sprite->color();
    c.a = 0.f;
    _item_sprite->SetColor(c);
  }
  // 5. Off the moving ladder.
  _LeaveLadderOnStateChange(new_state);
  // 6. The carry link breaks outside the holding states.
  if (_liftable_mover && _liftable_mover->enabled() && !IsHoldingState(new_state))
    _liftable_mover->BreakConnection({0, 0}, false);
  // 7. Animator speed.
  if (_anim && std::fabs(_anim->speed() - 1.f) > 1e-4f) _anim->SetSpeed(1.f);
  // 8. Interactions are forgotten (a limited bounce keeps them).
  if (new_state != VIZU_STATE::BOUNCE_FREE_LIMITED && QM2::vizu_interacter)
    QM2::vizu_interacter->NoInteractionsCurrently();
  //  9. 10. 11. Looping sound, climb limit, the instrument's muffle.
  if (QM2::sound_g) QM2::sound_g->StopVizuLoopingSfx();
  // The normal limit, restored on each state change; MAP_MODE lowers it to 0 afterwards in its own
  // case.
  if (_mover2) _mover2->max_climb_angle = 50.f;
  if (QM2::sound_g) {
    if (new_state == VIZU_STATE::OCARINA_PLAYING)
      QM2::sound_g->Ocarina_MuffleToggle(true, 0.1f);
    else
      QM2::sound_g->Ocarina_MuffleToggle(false, 0.02f);
  }

  // 12. The entry work, then the routine.
  StateRoutine routine = RoutineOfState(new_state);
  // Taken once, before any case turns the hero. A case that calls _Face and needs the direction
  // afterwards has to read the sign again, as SPRINT_STATE does.
  const float facing = _FacingSign();
  const bool facing_right = facing > 0.f;
  const DIRECTION behind = facing_right ? DIRECTION::LEFT : DIRECTION::RIGHT;
  const float lr = _control ? _control->LEFT_RIGHT_AXIS : 0.f;
  // Read after the carry link may have been broken above, so true means the load has survived this
  // state change.
  const bool holding = _liftable_mover && _liftable_mover->enabled();
  VirtualController* vc = _control ? _control->vc : nullptr;
  // 0 without a save model, which makes the crossbow cases fall back to the ordinary bow.
  const int tool_id = QM2::save_file ? QM2::save_file->tool_hud_ID : 0;
  bool rescan_signs = false;  // DEFAULT and EXIT_REMOTE_CONTROLS: the probe's signs, after the routine
  switch (new_state) {
    case VIZU_STATE::BOUNCE_FREE_LIMITED:
      _EntryAnim(3);
      break;
    case VIZU_STATE::BOUNCE_REPELLED:
      _EntryAnim(3);
      _SpriteRotationWobble(0.7f, 8.f, 2);
      break;
    case VIZU_STATE::LANDING_LAG:
      _GroundImpactDust();
      // A sprint press within the last 12 frames turns the landing into a roll.
      if (_control && _control->num_frames_since_last_SPRINT_PRESSED < 13) {
        if (std::fabs(lr) > 0.8f) {
          eng::Vec3 sc = _transform->localScale();
          // Turns the hero towards the stick while keeping the size of his scale. It has to happen
          // before the roll begins, because ROLLING takes its direction from the sign of the
          // scale.
          sc.x = std::fabs(sc.x) * (lr > 0.f ? 1.f : -1.f);
          _transform->SetLocalScale(sc);
        }
        _GoToState(VIZU_STATE::ROLLING, 0.55f);
        // Set after the nested call, which zeroes the timer itself.
        _dust_timer = -0.15f;
        // The nested call has already stored the rolling routine. Going on from here would
        // overwrite it with the landing one.
        return;
      }
      if (holding) {
        _EntryAnim(23);
        _SpriteWobble(0.25f, 0.15f, 2);
      } else {
        _EntryAnim(4);
      }
      break;
    case VIZU_STATE::GRAB_WHIFF:
      _EntryAnim(119, true);
      if (QM2::sound_g) QM2::sound_g->PlayCommonSfx(155, _transform->position(), 1.f, 0.f, 1.f, 0.f);
      // Replaces the caller's wait time. GRAB_WHIFF shares _STATE_FiredRecovery with the fired and
      // put-away states, and each of them sets its own negative start: the further below zero, the
      // later the timer reaches a given mark.
      _wait_time = -0.417f;
      break;
    case VIZU_STATE::HURT:
      _EntryAnim(35);
      openRocket = false;
      _MoveCancelations(false, false);
      // The caller passes the number of bounces hidden in the wait time: -3 gives |-3 + 0.9| =
      // 2.1, cut to 2 bounces, and 0 gives 0.9, cut to none.
      _hurt_bounces_left = static_cast<int>(std::fabs(new_wait_time + 0.9f));
      break;
    case VIZU_STATE::DEFAULT:
      // The aiming path may still be showing when aiming is broken off, so the return to DEFAULT
      // hides it.
      if (path) path->object()->SetActive(false);
      _SetHitboxConfiguration(0);
      rescan_signs = true;
      break;
    case VIZU_STATE::IN_AIR:
      // The jump animation needs both upward speed and the jump button; a hero who falls or is
      // thrown upwards gets animation 3.
      _EntryAnim(velocity.y > 0.f && _control && _control->JUMP_PRESSED ? 2 : 3);
      if (std::fabs(lr) > 0.5f) _Face(lr > 0.f);
      break;
    case VIZU_STATE::HOVERING:
    case VIZU_STATE::HOVERING_CARRY:
      _EntryAnim(new_state == VIZU_STATE::HOVERING ? 66 : 67);
      _EntrySfx(94, 1.f, 0.f, 2);
      _HoverStart();
      break;
    case VIZU_STATE::HOVERING_LOOP:
    case VIZU_STATE::HOVERING_CARRY_LOOP:
      _EntryAnim(new_state == VIZU_STATE::HOVERING_LOOP ? 68 : 69);
      _HoverStart();
      break;
    case VIZU_STATE::FREEZE_B4_BOUNCE_FREE:
      momentum = {0, 0};
      velocity = {0, 0};
      break;
    case VIZU_STATE::GO_TO_DUCK:
      _EntryAnim(4);
      _SetHitboxConfiguration(1);
      break;
    case VIZU_STATE::ROLLING:
      // Restarted from the beginning, so a roll that follows a roll is seen as a new one.
      _EntryAnim(5, true);
      _SetHitboxConfiguration(2);
      // The speed follows the scale, so the facing has to be settled before this state is entered.
      velocity.x = _transform->localScale().x == -1.f ? -max_vx_sprint : max_vx_sprint;
      _EmitDustOrWaterParticle(0.f, -0.75f, behind, 4, 0.f, 1);
      _EntrySfx(107, 1.f, 0.1f, 1);
      break;
    case VIZU_STATE::ON_LADDER:
      _EntryAnim(6);
      momentum = {0, 0};
      velocity = {0, 0};
      break;
    case VIZU_STATE::IN_AIR_CARRY:
      _EntryAnim(velocity.y > 0.f ? 24 : 25);
      // The old routine is still in place, so this notes whether the hero was leaping when he
      // entered the carried flight. Several cases below use the same flag as a "began in a leap"
      // mark, because one routine serves both variants.
      _is_sprinting = _RoutineIs(&VizuLogicOne::_STATE_Leap);
      break;
    case VIZU_STATE::DUCK_STATE:
      // Sets the same hitbox configuration as GO_TO_DUCK but starts no animation, so the one
      // already playing goes on.
      _SetHitboxConfiguration(1);
      break;
    case VIZU_STATE::THROWING:
      _EntryAnim(26);
      if (vc) {
        vc->SetConfirmButtonRequest(false, ConfirmButtonType::Grab);
        vc->SwapGrabType(false, GrabButtonType::Grate);
      }
      break;
    case VIZU_STATE::GRAB:
      _EntryAnim(46);
      _EntrySfx(246, 1.f, 0.1f, 0);
      _SpriteWobble(0.25f, 0.15f, 1);
      break;
    case VIZU_STATE::LIFTING: {
      BoxLogic* box = _liftable_mover ? _liftable_mover->_logic : nullptr;
      const bool heavy = box && box->weight >= 4.f;
      // A heavy load, weight 4 or more, takes the slow lift without the head space being tested; a
      // lighter one does so only when something blocks the space above. The mover must exist here.
      if (heavy || !_liftable_mover->HeadSpaceAboveVizuClear()) {
        _EntryAnim(heavy ? 107 : 40);
        if (heavy) _SpriteWobble(0.35f, 0.15f, 1);
        _liftable_mover->SetBehavior(MB::RISE_ABOVE_VIZU);
        routine = &VizuLogicOne::_STATE_MovingLiftable;
      } else {
        _EntryAnim(115);
        _liftable_mover->SetBehavior(MB::SKIP_TO_TOP_OF_VIZU);
        const eng::Vec3 at = _transform->position();
        // The object is above the head at once; its graphic waits 0.125 s and then rises for 0.2
        // s, arriving after 0.325 s.
        _PlaceLiftableWithTween({at.x, at.y + _liftable_mover->_ideal_distance, at.z}, 0.2f,
                                eng::Ease::InQuad, 0.125f);
        _wait_time = -0.25f;
        _SpriteWobble(0.25f, 0.15f, 1);
        _EntrySfx(227, 1.f, 0.1f, 0);
        if (vc) vc->SwapGrabType(true, GrabButtonType::Grate);
        // Overrides the table's routine: a quick lift behaves as carrying from its first run,
        // although the state number stays LIFTING. IS_CARRYING_LIFTABLE therefore already answers
        // yes.
        routine = &VizuLogicOne::_STATE_Carrying;
      }
      break;
    }
    case VIZU_STATE::TRANSITION_GRAB_TO_CARRY:
      _EntryAnim(41);
      _liftable_mover->SetBehavior(MB::GET_OVER_VIZU_HEAD);
      break;
    case VIZU_STATE::CARRY_STATE_1:
      _EntryAnim(23);
      _liftable_mover->SetBehavior(MB::CARRIED_BY_VIZU);
      break;
    case VIZU_STATE::CARRY_STATE_2:
      _EntryAnim(23);
      // unused
      break;
    case VIZU_STATE::IN_AIR_LEAPING_STATE:
      _EntryAnim(129);
      velocity.x = facing * max_vx_sprint;
      y_last_frame = 0.f;
      // The flame button is offered only to a hero who can hover.
      if (DEBUG_CAN_HOVER && vc) vc->SwapGrabType(true, GrabButtonType::FlameAttack);
      break;
    case VIZU_STATE::SET_LIFTABLE_DOWN_QUICK:
      _EntryAnim(128);
      _liftable_mover->SetBehavior(MB::SKIP_TO_BOTTOM_OF_VIZU);
      // The reverse of the quick lift: the object is on its spot immediately and the graphic
      // follows over 0.2 s without a delay.
      _PlaceLiftableWithTween(_liftable_mover->_location_to_drop_box, 0.2f, eng::Ease::OutQuad, 0.f);
      _SpriteWobble(0.25f, 0.15f, 1);
      _EntrySfx(227, 0.7f, 0.1f, 0);
      break;
    case VIZU_STATE::SET_LIFTABLE_DOWN_pt1:
      _EntryAnim(42);
      // With free space in front the two-part way of setting down is skipped. The nested call
      // replaces the animation just started and stores its own routine, so this case must return.
      if (_liftable_mover->SpaceInFrontOfVizuClear()) {
        _GoToState(VIZU_STATE::SET_LIFTABLE_DOWN_QUICK, 0.f);
        return;
      }
      _liftable_mover->SetBehavior(MB::GET_AWAY_FROM_VIZU);
      break;
    case VIZU_STATE::SET_LIFTABLE_DOWN_pt2:
      _EntryAnim(43);
      _liftable_mover->SetBehavior(MB::DROPPED_BY_VIZU);
      break;
    case VIZU_STATE::SPRINT_STATE: {
      _EntryAnim(21);
      _Face(lr > 0.f);
      // Read again after _Face, because `facing` still holds the direction from before the turn.
      const float sign = _FacingSign();
      _EmitDustOrWaterParticle(-0.3f * sign, -0.75f, sign > 0.f ? DIRECTION::LEFT : DIRECTION::RIGHT, -1, 0.f,
                               1);
      velocity.x = sign * max_vx_sprint;
      _FX_SprintGlowing();
      break;
    }
    case VIZU_STATE::SKID_STATE:
      _EntryAnim(58);
      // In water the spray is thrown forward, against the braking; on dry ground the dust goes
      // behind him.
      if (_percent_submersed_in_water > 0.f) {
        _EmitDustOrWaterParticle(-0.3f * facing, -0.75f, facing_right ? DIRECTION::RIGHT : DIRECTION::LEFT, 4,
                                 0.8f * facing, 1);
        if (QM2::sound_g)
          QM2::sound_g->PlayCommonSfx(141, _transform->position(), 1.f, 0.4f,
                                      eng::engine().random().Range(0.9f, 1.1f), 0.f);
      } else {
        _EmitDustOrWaterParticle(-0.3f * facing, -0.75f, behind, -1, 0.f, 1);
      }
      _EntrySfx(174, 1.f, 0.1f, 1);
      break;
    case VIZU_STATE::SLINGSHOT_AIMING:
      _EntryAnim(8);
      // Freezes the aiming animation. The clean-up above brings the speed back to 1 on each state
      // change, so this has to follow it, and the next state starts at normal speed without
      // further care.
      if (_anim) _anim->SetSpeed(0.f);
      _EntrySfx(1, 1.f, 0.f, 2, 0.25f);
      if (_aim_reticule1_sprite) _aim_reticule1_sprite->SetColor({1, 1, 1, 1});
      _MovementVx(0.f, acceleration_x, 0.f, false, true);
      // Holding up while drawing starts the aim at the upper limit; otherwise it starts at the
      // lower one.
      _sling_angle = _control && _control->UP_DOWN_AXIS > 0.75f ? _sling_upper_limit : _sling_lower_limit;
      // NaN equals no number, so the first comparison with the current angle cannot find it
      // unchanged.
      _last_sling_angle = std::numeric_limits<float>::quiet_NaN();
      break;
    case VIZU_STATE::SLINGSHOT_JUST_FIRED:
      _EntryAnim(9);
      if (path) path->object()->SetActive(false);
      if (_aim_reticule_trans) _aim_reticule_trans->object()->SetActive(false);
      _wait_time = -0.25f;
      break;
    case VIZU_STATE::CROSSBOW_AIMING: {
      _EntryAnim(facing_right ? 73 : 77);
      ChangePaletteAndStats(VIZU_PALETTE_GROUP::CROSSBOW, tool_id == 38 ? 1 : 0, false);
      _crossbolt_angle = facing_right ? 0.f : 180.f;
      if (_aim_reticule1_sprite) _aim_reticule1_sprite->SetColor({1, 1, 1, 1});
      // The original facing is kept here because the next line turns the hero to the unflipped
      // scale; from then on the aim is carried by the angle, 0 for right and 180 for left.
      _BowAimingStartRight = facing_right;
      _transform->SetLocalScale({1, 1, 1});
      const float a = _crossbolt_angle * 3.14159265358979f / 180.f;
      // A point on a circle around the local origin: 0 degrees gives (distance, 0) and 180 degrees
      // gives (-distance, 0), apart from rounding.
      _true_reticule_pos = {_reticule_distance * std::cos(a), _reticule_distance * std::sin(a), 0.f};
      if (_aim_reticule_trans) _aim_reticule_trans->SetLocalPosition(_true_reticule_pos);
      _EntrySfx(195, 1.2f, 0.1f, 1);
      _cross_locked_left = false;
      _cross_locked_right = false;
      if (_control) _control->ResetMouse();
      break;
    }
    case VIZU_STATE::CROSSBOW_JUST_FIRED: {
      _EntryAnim(83);
      if (_aim_reticule_trans) _aim_reticule_trans->object()->SetActive(false);
      float recoil = 3.f;
      if (tool_id == 38) {
        ChangePaletteAndStats(VIZU_PALETTE_GROUP::CROSSBOW, 1, false);
        // The upgraded bow recovers sooner: its timer starts at -0.25 instead of -0.5, its
        // animation runs 1.6 times as fast and its recoil is half as strong.
        _wait_time = -0.25f;
        if (_anim) _anim->SetSpeed(1.6f);
        recoil = 1.5f;
      } else {
        ChangePaletteAndStats(VIZU_PALETTE_GROUP::CROSSBOW, 0, false);
        _wait_time = -0.5f;
      }
      // The shot pushes him back only in the air; on the ground his speed is left alone.
      if (_mover2 && !_mover2->collision_info.below) velocity.x = -recoil * facing;
      break;
    }
    case VIZU_STATE::OCARINA_GET:
      _EntryAnim(playingFlute ? 108 : 98);
      _EntrySfx(172, 1.f, 0.f, 2);
      break;
    case VIZU_STATE::OCARINA_PLAYING:
      _EntryAnim(playingFlute ? 114 : 104);
      _is_sprinting = false;
      // Each playing session starts with an empty song, so GetLastZozezozozNote returns a blank
      // until a new note has been stored.
      _curr_song.clear();
      break;
    case VIZU_STATE::OCARINA_PUTAWAY:
    case VIZU_STATE::OCARINA_FINISHED: {
      const bool put_away = new_state == VIZU_STATE::OCARINA_PUTAWAY;
      _EntryAnim(put_away ? (playingFlute ? 109 : 99) : (playingFlute ? 116 : 106));
      if (vc) vc->SetCancelButtonType(CancelButtonType::Default);
      _wait_time = put_away ? -0.395f : -2.286f;
      break;
    }
    case VIZU_STATE::JAVELIN_PUTAWAY:
      _EntryAnim(63);
      _wait_time = -0.25f;
      break;
    case VIZU_STATE::JAVELIN_GET:
    case VIZU_STATE::JAVELIN_GET_LEAP:
      _EntryAnim(13);
      // Both states run _STATE_JavelinGetAndHold; this flag is what still tells the leaping start
      // from the standing one.
      _is_sprinting = new_state == VIZU_STATE::JAVELIN_GET_LEAP;
      _played_charge_fx = false;
      break;
    case VIZU_STATE::JAVELIN_THROW:
      _EntryAnim(15);
      break;
    case VIZU_STATE::FISH_ROD_CHARGE:
      _EntryAnim(93);
      // Puts the lure of an earlier cast away before a new charge; the cast itself brings it back
      // as IN_AIR.
      if (_fish_lure_logic) _fish_lure_logic->GoToState(FishLureLogic::LURE_STATE::INACTIVE);
      _played_charge_fx = false;
      _dust_timer = 0.15f;
      break;
    case VIZU_STATE::FISH_ROD_CAST:
      _EntryAnim(94);
      break;
    case VIZU_STATE::FISH_ROD_REELING:
      _EntryAnim(95);
      break;
    case VIZU_STATE::CAUGHT_FISH:
      _EntryAnim(96);
      break;
    case VIZU_STATE::LAMP_CRANK:
    case VIZU_STATE::LAMP_CRANK_LEAP:
      _EntryAnim(55);
      _EntrySfx(172, 1.f, 0.f, 2);
      _is_sprinting = new_state == VIZU_STATE::LAMP_CRANK_LEAP;
      break;
    case VIZU_STATE::LAMP_PUTAWAY:
      _EntryAnim(56);
      if (vc) vc->SetCancelButtonType(CancelButtonType::Default);
      _EntrySfx(173, 1.f, 0.f, 2);
      _wait_time = 0.f;
      break;
    case VIZU_STATE::COOKING:
      _EntryAnim(88);
      // The fire's x coordinate decides the facing, so the hero turns to it wherever he stood
      // before.
      _Face(_fire_location > _transform->position().x);
      if (QM2::sound_g) QM2::sound_g->PlayVizuLoopingSfx(202, 1.f);
      if (_cook_interface) _cook_interface->InitiateCookingMinigame(DEBUG_CAN_COOK_BETTER);
      if (DEBUG_CAN_COOK_BETTER) ChangePaletteAndStats(VIZU_PALETTE_GROUP::COOK_WARE, 1, false);
      break;
    case VIZU_STATE::COOKING_SUCCESS:
      _EntryAnim(89);
      _wait_time = -3.f;
      break;
    case VIZU_STATE::COOKING_FAIL:
      _EntryAnim(92);
      _wait_time = -3.111f;
      break;
    case VIZU_STATE::SHOOT_KOBOLD_GUN:
    case VIZU_STATE::SHOOT_KOBOLD_GUN_LEAP:
      _EntryAnim(47, true);
      _is_sprinting = new_state == VIZU_STATE::SHOOT_KOBOLD_GUN_LEAP;
      break;
    case VIZU_STATE::KOBOLD_GUN_PUTAWAY:
      _EntryAnim(49);
      _wait_time = 0.05f;
      break;
    case VIZU_STATE::EATING_STATE:
    case VIZU_STATE::DRINKING_STATE:
    case VIZU_STATE::EATING_FROM_BOX_STATE:
      _EntryAnim(new_state == VIZU_STATE::EATING_STATE     ? 32
                 : new_state == VIZU_STATE::DRINKING_STATE ? 33
                                                           : 84);
      // Shows the item for the meal. Leaving the state needs no counterpart in the other cases,
      // since step 4 of the clean-up makes it vanish on any state change.
      _ItemSpriteOperations(ITEM_SPRITE_OP::TAKE_OUT_TO_CONSUME);
      break;
    case VIZU_STATE::ATK_HOLD_CHARGE:
      // Refused while crouching: the state running keeps its routine and number.
      if (isDucking) return;
      _EntryAnim(28);
      _is_sprinting = false;
      _played_charge_fx = false;
      break;
    case VIZU_STATE::ATK_ONE:
    case VIZU_STATE::ATK_TWO:
      _EntryAnim(new_state == VIZU_STATE::ATK_ONE ? 17 : 18);
      _EntrySfx(3, 1.f, 0.1f, 1);
      break;
    case VIZU_STATE::ATK_CHARGED:
      _EntryAnim(27, true);
      _EntrySfx(165, 1.f, 0.f, 2);
      break;
    case VIZU_STATE::ATK_FAIR:
    case VIZU_STATE::ATK_LEAP_FAIR:
      _EntryAnim(19);
      // Must come after the clean-up has set the speed to 1; the next state change takes the
      // faster pace away again.
      if (_anim) _anim->SetSpeed(1.35f);
      _EntrySfx(178, 1.f, 0.1f, 1);
      _is_sprinting = new_state == VIZU_STATE::ATK_LEAP_FAIR;
      break;
    case VIZU_STATE::ATK_HARPY_WHIRL:
      _EntryAnim(86);
      _UseUpStamina(35.f);
      _EntrySfx(178, 1.f, 0.1f, 1);
      // Asks about the routine being left. After a leap the whirl uses the leap's aerial routine
      // in place of the one in the table, so moving this test behind the assignment of StateFn
      // would break it.
      if (_RoutineIs(&VizuLogicOne::_STATE_Leap)) {
        _is_sprinting = true;
        routine = &VizuLogicOne::_STATE_LeapAerialAttack;
      } else {
        _is_sprinting = false;
      }
      break;
    case VIZU_STATE::ATK_HEADBUTT: {
      _EntryAnim(39);
      const bool left = _transform->localScale().x == -1.f;
      velocity.x = (left ? -1.3f : 1.3f) * max_vx_sprint;
      const eng::Vec3 at = _transform->position();
      if (QM2::p_g)
        QM2::p_g->GenerateCustomParticles(ParticleGenerator::C_PART::Q1_CLOUD, {at.x, at.y - 0.75f, at.z}, -1,
                                          {0.7f, 0.7f}, behind, "ffffff", false);
      _EntrySfx(107, 0.7f, 0.1f, 1);
      _EntrySfx(111, 1.f, 0.f, 2);
      _SpriteWobble(0.25f, 0.2f, 1, 1);
      if (_hitbox_head) {
        // The knock-back is mirrored with the facing: 30 degrees to the right, 150 to the left.
        _hitbox_head->attack_stats.knock_back_angle = left ? 150.f : 30.f;
        // Computed afresh from the attack table on each headbutt, so the buff is added once and
        // does not pile up over several attacks. Both stats are written before the hitbox is
        // activated.
        _hitbox_head->attack_stats.damage_amount =
            ItemGenerator::TableAt(DB::AT_map, "q1_vizu_headbutt").damage_amount + _atk_buff_power;
        _hitbox_head->Activate(0.5f, 0.f);
      }
      break;
    }
    case VIZU_STATE::SLIP_ON_SLOPE: {
      _EntryAnim(71);
      const eng::Vec2 angles = _mover2 ? _mover2->VizuScanSlopeAngles() : eng::Vec2{};
      _Face(angles.x > angles.y);
      if (QM2::sound_g) QM2::sound_g->PlayVizuLoopingSfx(192, 1.f);
      _SpriteRotationWobble(0.5f, 6.f, 2);
      break;
    }
    case VIZU_STATE::WATER_JUST_DIVED: {
      _EntryAnim(DEBUG_CAN_SWIM ? 38 : 138);
      if (_aim_reticule_trans) _aim_reticule_trans->object()->SetActive(false);
      const eng::Vec3 at = _transform->position();
      GL::E_ScareFish({at.x, at.y}, 6.f, 1.f);
      // Uses the fall time as it arrives; the next line then reduces it by 0.02 and caps it at 1
      // for the splash and the rise rate.
      _SpriteWobble(0.4f, 0.15f * _fall_time, 2);
      _fall_time = std::min(_fall_time - 0.02f, 1.f);
      // Moving from one water state to another makes no splash. The test works because StateFn
      // still holds the routine from before the dive.
      if (!IsWaterRoutine(*this)) {
        std::string color = "ffffff";
        // The colour is passed by address so that the search can supply that of the water; white
        // is the start value.
        const eng::Vec3 surface = GL::E_FindWaterSurface(at, 2.f, &color);
        const bool deep = _fall_time >= 0.7f;
        if (deep)
          _EntrySfx(142, 1.f, 0.f, 2, 1.f);
        else
          _EntrySfx(141, 1.f, 0.f, 2, 0.75f);
        if (QM2::p_g)
          QM2::p_g->GenerateCustomParticles(ParticleGenerator::C_PART::ANIM_WATER_SPLASH, surface,
                                            deep ? 2 : 1, {}, DIRECTION::UP, color, false);
      }
      // A harder fall gives a slower rise. An incoming fall time of 0.52 becomes 0.5, which is
      // below 0.7 and so a small splash, and gives 16 + 44 * 0.5 = 38; a capped fall time of 1
      // gives 16.
      _water_rise_rate = 16.f + 44.f * (1.f - _fall_time);
      _SetHitboxConfiguration(0);
      break;
    }
    case VIZU_STATE::WATER_FLOATING:
      _EntryAnim(DEBUG_CAN_SWIM ? 36 : 136);
      _SetHitboxConfiguration(0);
      break;
    case VIZU_STATE::WATER_DASH: {
      _EntryAnim(DEBUG_CAN_SWIM ? 70 : 139);
      const eng::Vec3 at = _transform->position();
      GL::E_ScareFish({at.x, at.y}, 5.f, 1.f);
      break;
    }
    case VIZU_STATE::REMOTE_CONTROLLED_NO_GRAV:
      velocity = {0, 0};
      momentum = {0, 0};
      // Body collider and hurtbox are both switched off so that a script can move him freely.
      // EXIT_REMOTE_CONTROLS is the entry that switches both on again.
      if (_platbox) _platbox->SetEnabled(false);
      if (_hurtbox) _hurtbox->_DeActivateHurtbox();
      break;
    case VIZU_STATE::EXIT_REMOTE_CONTROLS:
      _EntryAnim(0);
      // Marks him as standing straight away, so ON_GROUND answers yes before the mover has made
      // its next check.
      if (_mover2) _mover2->collision_info.below = true;
      if (_platbox) _platbox->SetEnabled(true);
      if (_hurtbox) _hurtbox->_ActivateHurtbox();
      if (_sprite) GL::ResolveSpriteRenderOrder(_sprite, "game_objects,50");
      rescan_signs = true;
      break;
    case VIZU_STATE::MOVE_TO_SPEAK_WITH_NPC: {
      _EntryAnim(1);
      const bool right = _transform->position().x < _position_x_to_speak_with_npc;
      _Face(right);
      // Walks at a fixed 2.5 units a second towards the stored x position, whichever side it lies
      // on.
      velocity.x = right ? 2.5f : -2.5f;
      break;
    }
    case VIZU_STATE::REMOTE_CONTROLLED_FACING:
      // Only the state number changes; the routine running goes on.
      _curr_state_enum = new_state;
      // Leaving here keeps the table's null for this state out of StateFn.
      return;
    case VIZU_STATE::ZOVI_BACKUP: {
      _EntryAnim(35);
      const eng::Vec3 at = _transform->position();
      if (QM2::p_g)
        for (int intensity : {4, 5, 6})
          QM2::p_g->GenerateCustomParticles(ParticleGenerator::C_PART::POW_BURST, at, intensity, {},
                                            DIRECTION::RIGHT, std::nullopt, false);
      if (QM2::sound_g) QM2::sound_g->PlayGlobalUncommonSfx("q1_kobold_boss_sword_hit", 1.f, 1.f, 2);
      // The interception cutscene; a script that cannot run is reported and the backup goes on.
      if (QM2::services.gis_process_instructions) {
        // An exception that escaped would leave the change half done, with the clean-up finished
        // but the old routine still stored. Catching it lets the entry run on to its end.
        try {
          QM2::services.gis_process_instructions(
              "CONTINUE_IF,OC_ABSENT,zovi_in_progress|cutscene,take_control$true,line$ZOVI_INTERCEPTS",
              {0, 0, 0});
        } catch (const std::exception& e) {
          eng::Log::Error(std::string("The interception script failed: ") + e.what(), "VizuLogicOne");
        }
      }
      _finished_consuming = false;
      break;
    }
    case VIZU_STATE::PARALYZED:
      _EntryAnim(35);
      _finished_consuming = false;
      break;
    case VIZU_STATE::TIED_UP:
      _EntryAnim(127);
      if (QM2::juicer && _sprite_transform)
        QM2::juicer->J_RotateTween(_sprite_transform, 360.f, _sprite_transform->localEulerAngles(), 0.35f,
                                   eng::Ease::OutCirc, nullptr, true);
      _finished_consuming = false;
      break;
    case VIZU_STATE::HEADBUTT_STUN:
      _EntryAnim(53);
      _SpriteWobble(1.75f, 0.1f, 3);
      break;
    case VIZU_STATE::COMBOED_EATENED:
      _EntryAnim(35);
      velocity = {0, 0};
      momentum = {0, 0};
      break;
    case VIZU_STATE::UNCOMBOED_SPATOUT:
      _EntryAnim(35);
      break;
    case VIZU_STATE::KNOCKED_OUT_ON_FLOOR:
    // Both floor states look the same and differ only in the routine the table gives them.
    case VIZU_STATE::KNOCKED_OUT_ON_FLOOR_2:
      _EntryAnim(65);
      break;
    case VIZU_STATE::SLEEPING: {
      _EntryAnim(16);
      velocity = {0, 0};
      momentum = {0, 0};
      _transform->SetPosition(_transform->position() + eng::Vec3{0.026f * facing, 0.125f, 0.f});
      VizuStats& st = QM2::vizu_interacter->stats;
      // A full sleep restores all health. The stats are changed first and then handed to the heart
      // display, which is optional, whereas the interacter must exist here.
      st.hp = st.max_hp;
      if (QM2::hud_heart) QM2::hud_heart->J_UpdateHealth(st.hp, st.max_hp, false, false);
      break;
    }
    case VIZU_STATE::SLEEPING_LIGHT:
    case VIZU_STATE::SLEEPING_LIGHT_STATUE: {
      _EntryAnim(121);
      _transform->SetPosition(_transform->position() + eng::Vec3{0.f, -0.282f, 0.f});
      // Written after the clean-up has zeroed the counter; 2 is the value by which QueryStatus
      // counts a light sleeper as asleep.
      _misc_count = 2;
      VizuStats& st = QM2::vizu_interacter->stats;
      if (new_state == VIZU_STATE::SLEEPING_LIGHT_STATUE)
        st.hp = st.max_hp;
      else
        st.hp = std::max(st.hp, st.max_hp / 2);
      if (QM2::hud_heart) {
        QM2::hud_heart->J_UpdateHealth(st.hp, st.max_hp, false, false);
        QM2::hud_heart->ForceCancelBlareSfx();
      }
      if (vc) {
        // Hands the controls back in the in-game layout, with any special confirm request cleared.
        vc->ResetConfirmButtonRequest();
        vc->SetControllerLayout(ControllerLayout::InGame_A);
      }
      break;
    }
    case VIZU_STATE::DYING:
      _EntryAnim(35);
      if (QM2::director) QM2::director->CloseAllDialoguers();
      _MoveCancelations(false, false);
      // Hurtbox and body are both switched off before the game over screen is requested, so the
      // dying hero takes no further part in hits or collisions.
      if (_hurtbox) _hurtbox->_DeActivateHurtbox();
      if (_platbox) _platbox->SetEnabled(false);
      _song_freezeout_period = 0.f;
      if (QM2::save_file) QM2::save_file->GoToGameOverScreen();
      break;
    case VIZU_STATE::MAP_MODE:
      _EntryAnim(29);
      _SetHitboxConfiguration(10);
      momentum = {0, 0};
      velocity = {0, 0};
      _is_sprinting = false;
      // Has to follow the clean-up, which sets the limit to 50; the same holds for isInMapMode
      // below, which the clean-up clears. The next state change undoes both.
      if (_mover2) _mover2->max_climb_angle = 0.f;
      _secs_until_foe_spawn = 0.f;
      eng::Log::Info("went to map anim", "VizuLogicOne");
      if (_control) _control->isInMapMode = true;
      break;
  }
  // Stored only now, because the cases above ask which routine was running before. `routine` may
  // differ from the table's entry, after a quick lift or a whirl out of a leap, so the state
  // number alone does not tell what runs.
  StateFn = routine;
  _curr_state_enum = new_state;
  // Standing again (or back from remote controls), the probe looks for the door, person or save
  // point in reach once the new routine is in place: asked before, it would find him still hurt or
  // in the air and forget the door until he stepped off and on (so a hero who lands where he
  // arrived, in front of the door, can use it at once).
  if (rescan_signs && QM2::vizu_interacter) QM2::vizu_interacter->ScanForInteractSigns(nullptr);
}
