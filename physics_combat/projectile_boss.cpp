// Placeholder boss routines: the routines do nothing, the reactions end on PROJ_END. The bird-machine
// boss's steering, feathers, cluster bomb and nest replace these.
#include "physics_combat/projectile_logic.h"

void ProjectileLogic::_ExtraStateFn_PhalanxHoming() {}
void ProjectileLogic::_ExtraStateFn_PhalanxHoming2() {}
void ProjectileLogic::_ExtraStateFn_PhalanxFeather_CCW() {}
void ProjectileLogic::_ExtraStateFn_PhalanxFeather_CW() {}
void ProjectileLogic::_ExtraStateFn_PhalanxFeather_Exit() {}
void ProjectileLogic::_ExtraStateFn_PhalanxCluster() {}
void ProjectileLogic::_ExtraStateFn_PhalanxShield() {}
void ProjectileLogic::_HandlePhalanxFeather(Hurtbox_AttackResult attack_result) {
  if (attack_result.atk_status == Hitbox_ATK_STATUS::PROJ_END) _CleanUp();
}
void ProjectileLogic::_HandlePhalanxCluster(Hurtbox_AttackResult attack_result) {
  if (attack_result.atk_status == Hitbox_ATK_STATUS::PROJ_END) _CleanUp();
}
void ProjectileLogic::_HandleQ1PhalanxNest(Hurtbox_AttackResult attack_result) {
  if (attack_result.atk_status == Hitbox_ATK_STATUS::PROJ_END) _CleanUp();
}
