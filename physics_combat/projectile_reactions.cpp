// Placeholder hit reactions: a PROJ_END result ends the projectile, everything else flies on.
// The reactions of every kind replace these.
#include "physics_combat/projectile_logic.h"

namespace {

void EndOnProjEnd(ProjectileLogic* p, const Hurtbox_AttackResult& r) {
  if (r.atk_status == Hitbox_ATK_STATUS::PROJ_END) p->_CleanUp();
}

}  // namespace

void ProjectileLogic::InformAttackResult(Hurtbox_AttackResult attack_result) {
  if (_cleaned_up) return;
  EndOnProjEnd(this, attack_result);
}

void ProjectileLogic::OnTriggerEnter2D(eng::Collider2D* /*other*/) {}
void ProjectileLogic::_ReflectProjectile(Hurtbox_AttackResult attack_result) {
  EndOnProjEnd(this, attack_result);
}
eng::RaycastHit2D ProjectileLogic::_SpecialJavelinScan(eng::Vec2 /*javelin_scan_start*/) { return {}; }
void ProjectileLogic::_JavelinRepelledRxn(eng::Vec2 /*collision_pt*/) {}
void ProjectileLogic::_LeaveBorrowedHitbox(Hitbox_TEAM_ORIENTATION /*team*/) {}
void ProjectileLogic::_HandleBlueLaserRxn(Hurtbox_AttackResult attack_result) {
  EndOnProjEnd(this, attack_result);
}
void ProjectileLogic::_HandleVoltBallRxn(Hurtbox_AttackResult attack_result, bool /*is_red_laser*/) {
  EndOnProjEnd(this, attack_result);
}
void ProjectileLogic::_HandleSlingRockRxn(Hurtbox_AttackResult attack_result) {
  EndOnProjEnd(this, attack_result);
}
void ProjectileLogic::_HandleJavelinRxn(Hurtbox_AttackResult attack_result) {
  EndOnProjEnd(this, attack_result);
}
void ProjectileLogic::_HandleShadowJavelinRxn(Hurtbox_AttackResult attack_result) {
  EndOnProjEnd(this, attack_result);
}
void ProjectileLogic::_HandleEnemyRockRxn(Hurtbox_AttackResult attack_result) {
  EndOnProjEnd(this, attack_result);
}
void ProjectileLogic::_HandleDartRxn(Hurtbox_AttackResult attack_result) {
  EndOnProjEnd(this, attack_result);
}
void ProjectileLogic::_HandleVizuArrowRxn(Hurtbox_AttackResult attack_result) {
  EndOnProjEnd(this, attack_result);
}
void ProjectileLogic::_HandleKnightJavelinRxn(Hurtbox_AttackResult attack_result) {
  EndOnProjEnd(this, attack_result);
}
void ProjectileLogic::_HandleHarpyDropRxn(Hurtbox_AttackResult attack_result, int /*drop_kind*/) {
  EndOnProjEnd(this, attack_result);
}
void ProjectileLogic::_HandleShrapnelRxn(Hurtbox_AttackResult attack_result, bool /*from_mole_mine*/) {
  EndOnProjEnd(this, attack_result);
}
void ProjectileLogic::_HandleBitBotBulletRxn(Hurtbox_AttackResult attack_result, bool /*is_vizus*/) {
  EndOnProjEnd(this, attack_result);
}
void ProjectileLogic::_HandleSlimeBossSpitRxn(Hurtbox_AttackResult attack_result, bool /*is_poison*/) {
  EndOnProjEnd(this, attack_result);
}
void ProjectileLogic::_HandleAcidSpitRxn(Hurtbox_AttackResult attack_result) {
  EndOnProjEnd(this, attack_result);
}
void ProjectileLogic::_HandleLavaRockRxn(Hurtbox_AttackResult attack_result) {
  EndOnProjEnd(this, attack_result);
}
void ProjectileLogic::_HandleChandelierRxn(Hurtbox_AttackResult attack_result) {
  EndOnProjEnd(this, attack_result);
}
void ProjectileLogic::_HandleFireSpitRxn(Hurtbox_AttackResult attack_result) {
  EndOnProjEnd(this, attack_result);
}
void ProjectileLogic::_HandleDuriFruitRxn(Hurtbox_AttackResult attack_result) {
  EndOnProjEnd(this, attack_result);
}
void ProjectileLogic::_HandleNinjaStarRxn(Hurtbox_AttackResult attack_result) {
  EndOnProjEnd(this, attack_result);
}
void ProjectileLogic::_HandleFellRockRxn(Hurtbox_AttackResult attack_result,
                                         std::optional<std::string> /*cloud_color*/) {
  EndOnProjEnd(this, attack_result);
}
void ProjectileLogic::_HandleDugRockRxn(Hurtbox_AttackResult attack_result) {
  EndOnProjEnd(this, attack_result);
}
void ProjectileLogic::_HandleToadRockRxn(Hurtbox_AttackResult attack_result, bool /*is_boulder*/) {
  EndOnProjEnd(this, attack_result);
}
void ProjectileLogic::_HandlePerroPooRxn(Hurtbox_AttackResult attack_result) {
  EndOnProjEnd(this, attack_result);
}
void ProjectileLogic::_HandleNetRxn(Hurtbox_AttackResult attack_result) { EndOnProjEnd(this, attack_result); }
void ProjectileLogic::_HandleSporeRxn(Hurtbox_AttackResult attack_result, bool /*is_spore*/) {
  EndOnProjEnd(this, attack_result);
}
void ProjectileLogic::_HandleBorgFireRxn(Hurtbox_AttackResult attack_result) {
  EndOnProjEnd(this, attack_result);
}
void ProjectileLogic::_HandleKoboldBulletRxn(Hurtbox_AttackResult attack_result) {
  EndOnProjEnd(this, attack_result);
}
void ProjectileLogic::_HandleQ1VizuBullet(Hurtbox_AttackResult attack_result) {
  EndOnProjEnd(this, attack_result);
}
void ProjectileLogic::_HandleMissileRxn(Hurtbox_AttackResult attack_result, bool /*is_vizus*/) {
  EndOnProjEnd(this, attack_result);
}
void ProjectileLogic::_HandleMotherMissileRxn(Hurtbox_AttackResult attack_result) {
  EndOnProjEnd(this, attack_result);
}
void ProjectileLogic::_HandlePhalanxBombardRxn(Hurtbox_AttackResult attack_result) {
  EndOnProjEnd(this, attack_result);
}
void ProjectileLogic::_HandlePhalanxHomingRxn(Hurtbox_AttackResult attack_result, bool /*is_alt*/) {
  EndOnProjEnd(this, attack_result);
}
