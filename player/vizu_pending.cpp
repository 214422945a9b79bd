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

// ---- hwater ----

// ---- hcombat ----

// ---- houter ----

// ---- hprobe ----
void VizuInteracter::ReturnToCheckpoint() {}
void VizuLogicOne::ChangePaletteAndStats(VIZU_PALETTE_GROUP, int, bool) {}
void VizuLogicOne::FinishColorSwap() {}
void VizuLogicOne::ChangeColorsOnly(VIZU_PALETTLE_INDEX, const std::string&) {}
void VizuLogicOne::SendCommand(const std::string&) {}
void VizuLogicOne::TIDAL_PerformAction(int, int, const std::string&, int, int, float, const std::string&,
                                       const std::string&) {}

// ---- htools ----

// ---- end ----
