// The hero's state machine: the routine of each state and the state entry.
#include <array>

#include "player/vizu_logic_one.h"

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

VizuLogicOne::StateRoutine VizuLogicOne::RoutineOfState(VIZU_STATE state) {
  return kRoutines[static_cast<int>(state)];
}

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

void VizuLogicOne::_GoToState(VIZU_STATE new_state, float new_wait_time) {
  _wait_time = new_wait_time;
  _dust_timer = 0.f;
  _dmg_upon_landing = 0;
  _can_now_do_next_atk = false;
  _queued_up_next_atk_early = false;
  _wait_time_alt = 0.f;
  _misc_count = 0;
  _misc_count_HELPER = 0.f;
  if (Routine routine = RoutineOfState(new_state)) StateFn = routine;
  _curr_state_enum = new_state;
}
