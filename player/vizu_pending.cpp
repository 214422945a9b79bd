// Temporary bodies while the hero is assembled; each block empties as its owner lands.
#include "player/vizu_interacter.h"
#include "player/vizu_logic_one.h"

// ---- hcore ----

// ---- hframe ----
void VizuLogicOne::_UseUpStamina(float, bool) {}
bool VizuLogicOne::_EnoughStamina(bool) { return false; }
void VizuLogicOne::_IncurLimitBreakCost() {}
int VizuLogicOne::_MovementVx(float, float, float, bool, bool) { return 0; }
void VizuLogicOne::_MoveCancelations(bool, bool) {}
void VizuLogicOne::_SetHitboxConfiguration(int) {}
bool VizuLogicOne::_InWaterState() { return false; }
bool VizuLogicOne::_InNonGravityState() { return false; }
bool VizuLogicOne::_AttemptFlyOutOfAir() { return false; }
bool VizuLogicOne::_CanExitSleepingState() { return false; }
void VizuLogicOne::_FailLedgeDrop() {}
bool VizuLogicOne::_WallInGalesWay(bool) { return false; }
void VizuLogicOne::_IncreaseMiscCount() {}
void VizuLogicOne::_GroundImpactDust() {}
void VizuLogicOne::_EmitDustOrWaterParticle(float, float, DIRECTION, int, float, int) {}
void VizuLogicOne::_FX_SprintGlowing() {}
void VizuLogicOne::_PulseSpriteColor(eng::Color) {}
void VizuLogicOne::_ItemSpriteOperations(ITEM_SPRITE_OP) {}

// ---- hmove ----
void VizuLogicOne::_STATE_Default() {}
void VizuLogicOne::_STATE_LagRecovery() {}
void VizuLogicOne::_STATE_Ducking() {}
void VizuLogicOne::_STATE_Rolling() {}
void VizuLogicOne::_STATE_Sprinting() {}
void VizuLogicOne::_STATE_Skidding() {}
void VizuLogicOne::_STATE_Headbutt() {}
void VizuLogicOne::_STATE_SlippingDownSlope() {}
void VizuLogicOne::_STATE_MapWalking() {}
void VizuLogicOne::_STATE_InAir() {}
void VizuLogicOne::_STATE_Hovering() {}
void VizuLogicOne::_STATE_FreezeB4BounceFree() {}
void VizuLogicOne::_STATE_Leap() {}
void VizuLogicOne::_STATE_InAirCarry() {}
void VizuLogicOne::_STATE_Throwing() {}
void VizuLogicOne::_STATE_Grab() {}
void VizuLogicOne::_STATE_MovingLiftable() {}
void VizuLogicOne::_STATE_Carrying() {}

void VizuLogicOne::__NormalJumpConditions() {}
bool VizuLogicOne::IsExistGrabObjectInReach() { return false; }

// ---- hwater ----

// ---- hcombat ----
void VizuLogicOne::_EventAerialSwingOver() {}

// ---- houter ----
void VizuLogicOne::_STATE_RC_MovementNoGravity() {}
void VizuLogicOne::_STATE_MoveToSpeakWithNpc() {}
void VizuLogicOne::_STATE_Paralyzed() {}
void VizuLogicOne::_STATE_TiedUp() {}
void VizuLogicOne::_STATE_Recovery() {}
void VizuLogicOne::_STATE_ComboedDevoured() {}
void VizuLogicOne::_STATE_Sleeping() {}
float VizuLogicOne::QueryFloat(VIZU_QUERY_FLOAT) { return 0.f; }
char VizuLogicOne::GetLastZozezozozNote(float) { return ' '; }
void VizuLogicOne::EnableAbilitiesBasedOnInv(std::span<const int>) {}

// ---- hprobe ----

// ---- htools ----

// ---- end ----
