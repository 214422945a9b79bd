// The easy turret: set-up, waking, the group-beat firing cycle, its shot, hits, shutting down and
// blowing up.
#include <stdexcept>

#include "core/gl.h"
#include "core/qm2.h"
#include "core/sprite_lib.h"
#include "effects/juice_engine.h"
#include "effects/light_engine.h"
#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"
#include "engine/render/renderer.h"
#include "foes/machines/turret_gun_logic.h"
#include "physics_combat/item_generator.h"
#include "physics_combat/projectile_logic.h"

// Runs the easy turret from set-up to its end. Set-up finishes in _Easy_GoToState, which clears
// the counters, does the entry work and picks the StateFn routine. The waiting routines lead to
// DEPLOY and then to GUN_DOWN, whose step count aims and fires. A lethal hit or
// MotherSaysDeactivate leads to _STATE_Disabled, the routine shared with the hard turret, which
// later sinks the parts and recycles the turret. The hurtbox defense of 2 set here is what IsEasy
// tests, so hits and that ending depend on it. An unknown instruction throws after the other
// fields are already set.
void TurretGunLogic::Initialize_EasyTurret(DIRECTION dir, const std::string& object_code,
                                           const std::string& defeated_GIS, const std::string& instruction,
                                           bool use_all_bright) {
  _BeginSetUp();
  _CancelOwnTweens();
  _object_code = object_code;
  _defeated_GIS = defeated_GIS;
  _target = nullptr;
  _battery_puzzle_id = -1;
  _SetBodyRotation(dir);
  _SetUpLooks(62, {1, 1.85f}, 1.6f, 11);
  if (QM2::light_eng) {
    const auto& material =
        use_all_bright ? QM2::light_eng->always_bright_group : QM2::light_eng->adaptive_light_group;
    if (base_sprite) base_sprite->SetSharedMaterial(material);
    if (gun_sprite) gun_sprite->SetSharedMaterial(material);
  }
  // The beam is hidden by zero scale and a disabled renderer, but its transform stays in use:
  // shifted by -2 on the gun's own x axis, it is the point from which
  // _EASYSTATE_AwaitTrespasserSight looks for the player.
  if (_laser_transform) {
    _laser_transform->SetLocalScale({0, 0, 0});
    _laser_transform->SetLocalPosition({-2, 0, 0});
  }
  if (laser_sprite) laser_sprite->SetEnabled(false);
  _SetGunAngle(270);
  if (_hurtbox) _hurtbox->defense = 2;
  _hp = 28;
  _target = QM2::vizu_script ? VizuPositionHelper::GetVizuTransform(this) : nullptr;
  // The slot is raised before it is read, so from a start of 0 successive easy turrets get 1, 2,
  // 3, 0 and then 1 again. GroupBeat turns the slot into a head start of 6 steps per slot.
  if (++_shooter_offset > 3) _shooter_offset = 0;
  _shoot_sync = _shooter_offset;
  if (instruction.empty())
    _Easy_GoToState(EASY_STATE::AWAIT_TRESPASSER);
  else if (instruction == "start_armed")
    _Easy_GoToState(EASY_STATE::DEPLOY);
  else if (instruction == "req_direct_sight")
    _Easy_GoToState(EASY_STATE::AWAIT_TRESPASSER_SIGHT);
  else
    throw std::invalid_argument(kBadEasyInstruction + instruction);
}

// Ends in the same shutdown as a weak lethal hit, but without recording a defeat.
void TurretGunLogic::MotherSaysDeactivate() { _Easy_GoToState(EASY_STATE::DISABLED); }

void TurretGunLogic::_Easy_GoToState(EASY_STATE new_state) {
  // Both counters are cleared before the switch because GUN_DOWN then writes its own start count
  // into _misc_counter.
  _wait_time = 0;
  _misc_counter = 0;
  _easy_state = new_state;
  switch (new_state) {
    case EASY_STATE::AWAIT_TRESPASSER:
      _SetHurtbox(false);
      StateFn = &TurretGunLogic::_EASYSTATE_AwaitTrespasser;
      break;
    case EASY_STATE::AWAIT_TRESPASSER_SIGHT:
      _SetHurtbox(false);
      StateFn = &TurretGunLogic::_EASYSTATE_AwaitTrespasserSight;
      break;
    case EASY_STATE::DEPLOY: {
      // The turret can be hit from the start of deployment, before its parts have risen.
      _SetHurtbox(true);
      _played_FX = false;
      _base_START_POSITION = base_sprite ? base_sprite->transform().localPosition().y : 0;
      _gun_START_POSITION = gun_sprite ? gun_sprite->transform().localPosition().y : 0;
      eng::engine()
          .tweens()
          .Value(0.f, 1.f, 0.5f,
                 [this](float t) {
                   // The sound is tied to the first tween step, not to the state change, so it
                   // follows the random delay and plays once.
                   if (!_played_FX) {
                     _played_FX = true;
                     _Sfx("turret_on", 1, 0.45f, _Pitch(1.3f, 0.05f));
                   }
                   _SetHeights(eng::mathf::LerpUnclamped(_gun_START_POSITION, _easy_gun_ACTIVE_POSITION, t),
                               eng::mathf::LerpUnclamped(_base_START_POSITION, _base_ACTIVE_POSITION, t));
                   if (t == 1) _ShakeParent(0.125f, 0.03125f);
                 })
          .SetEase(eng::Ease::InQuad)
          .SetDelay(0.5f * _Random())
          .SetHolder(gameObject());
      StateFn = &TurretGunLogic::_EASYSTATE_Deploy;
      break;
    }
    case EASY_STATE::GUN_DOWN:
      // The count starts between -59 and 180. With the timer at 100 and slot 2 it starts at 112,
      // so the first shot comes 128 steps later. The limit of 180 keeps the charge flash at 204
      // and at least 60 steps ahead of the first shot.
      _misc_counter = GroupBeat(240, 6, _shoot_sync, 180, 240);
      StateFn = &TurretGunLogic::_EASYSTATE_GunDown;
      break;
    case EASY_STATE::DISABLED:
      _SetHurtbox(false);
      _FlashDisabled();
      StateFn = &TurretGunLogic::_STATE_Disabled;
      break;
    case EASY_STATE::BLEW_UP:
      _SetHurtbox(false);
      if (base_sprite && QM2::sprite_lib)
        base_sprite->SetSprite(ItemGenerator::SpriteAt(QM2::sprite_lib->q1_tiles, 68, "q1_tiles"));
      _ShakeParent(0.5f, 0.0625f);
      // The gun drops out of sight at once, while the base stays up with its new sprite until
      // _STATE_Disabled sinks it.
      if (gun_sprite) gun_sprite->transform().SetLocalPosition({0, _gun_INACTIVE_POSITION, 0});
      eng::engine().tweens().DelayedCall(
          0.75f, [this] { _EasyTurretSparks(); }, gameObject());
      StateFn = &TurretGunLogic::_STATE_Disabled;
      break;
  }
}

void TurretGunLogic::_EASYSTATE_AwaitTrespasser() {
  if (_wait_time < 0) return;
  // The physics query runs on one step in twelve.
  if (++_misc_counter < 12) return;
  _misc_counter = 0;
  // Reacts to the player within 5, where the hard turret looks within 10 and accepts enemies too.
  if (_Trespasser(5, GL::mask_PLAYER)) _Easy_GoToState(EASY_STATE::DEPLOY);
}

void TurretGunLogic::_EASYSTATE_AwaitTrespasserSight() {
  if (_wait_time < 0) return;
  if (++_misc_counter < 12) return;
  _misc_counter = 0;
  const eng::Vec3 from = _laser_transform ? _laser_transform->position() : _Position();
  // Ground alone blocks this view and there is no distance limit, so a far player in the open also
  // wakes the turret.
  if (!eng::Physics2D::Linecast(from.xy(), _PlayerPosition().xy(), GL::mask_GROUND))
    _Easy_GoToState(EASY_STATE::DEPLOY);
}

void TurretGunLogic::_EASYSTATE_Deploy() {
  // Leaves time for the tween of 0.5 s and its random delay before aiming begins.
  if (_wait_time > 1) _Easy_GoToState(EASY_STATE::GUN_DOWN);
}

void TurretGunLogic::_EASYSTATE_GunDown() {
  const int n = ++_misc_counter;
  // The gun holds still for the first 59 counts of a cycle, then follows the player until the
  // shot.
  if (n < 60) return;
  const eng::Vec3 gun = _GunPosition();
  // The gun's angle is local to the body, so the body's rotation is taken off here and added back
  // in _ShootLaser. With the body at 180 and the player at 90, the goal is -90, and the shot
  // leaves at -90 + 180 = 90.
  const float goal = GL::M_Vector2ToAngle((_PlayerPosition() - gun).xy()) - _bodys_rotation;
  // At most 7.5 degrees a step, so a half turn takes 24 steps and a fast player can outrun the
  // aim.
  _SetGunAngle(eng::mathf::MoveTowardsAngle(GunAngle(), goal, 7.5f));
  // The flash and sound warn the player 36 steps before the shot.
  if (n == 204) {
    if (QM2::juicer && gun_sprite)
      QM2::juicer->J_BCFlashAdvanced(gun_sprite, false, GL::C_HexToColor("6800ff", 255), eng::Color::White(),
                                     0.3f, 4, eng::Ease::Linear, nullptr, true);
    _Sfx("scrapper_charge", 1, 0.4f, _Pitch(1, 0.05f));
  }
  if (n == 240) {
    _ShootLaser();
    // Later cycles run the full 240 steps from 0, which keeps the spacing that GroupBeat gave at
    // the start.
    _misc_counter = 0;
  }
}

void TurretGunLogic::_ShootLaser() {
  const float a = GunAngle() + _bodys_rotation;
  const eng::Vec2 u = GL::M_AngleToVector2(a, 1);
  _Sfx("scrapper_shot", 1, 0.4f, _Pitch(1, 0.1f));
  const eng::Vec3 muzzle = GL::M_Vec2ToVec3(GL::M_GetPointOnCircle(_GunPosition(), 0.75f, a));
  _Particles(C_PART::SPARK_RAYS, muzzle, 0, u, DIRECTION::UP, "f7941d");
  _Particles(C_PART::Q1_CLOUD, muzzle, 0, {0.7f, 0.7f}, DIRECTION::UP, GL::white_color);
  if (QM2::item_gen)
    QM2::item_gen->SummonProjectile(muzzle)
        ->SetProjectileType(ProjectileLogic::PROJECTILE_TYPE::Q1_SCRAPPER_BULLET, nullptr)
        ->SetMovement(ProjectileLogic::PROJECTILE_MOVE::STRAIGHT, u * 20.f, a, a, 0, true, 0, 0);
  if (QM2::juicer && gun_sprite)
    QM2::juicer->J_RotateSineWobbleAdvanced(&gun_sprite->transform(),
                                            gun_sprite->transform().localEulerAngles(), 0.4f, 20, 2, false,
                                            true, eng::Ease::Linear, nullptr, 0);
}

bool TurretGunLogic::_EasyTurret_AttackResult(const Hurtbox_AttackResult& r) {
  // A beaten turret (already in its final routine) takes no further hit: two lethal hits in one step
  // would otherwise hand over its code and run its script twice.
  if (_InState(&TurretGunLogic::_STATE_Disabled)) return false;
  const int d = r.final_damage_transferred;
  const bool bomb = r.HasAttackEffect(Hitbox_ATK_EFFECT::BOMB);
  // Bombs count three times: one of 10 takes 30 and beats a fresh turret with 28, while a plain
  // hit of 10 leaves 18.
  if (bomb) {
    _hp -= 3 * d;
    _ShowDamage(3 * d, STYLE::NUM_POPUP_FALL_FLASH_RED);
  } else {
    _hp -= d;
    _ShowDamage(d, STYLE::NUM_POPUP_N_FALL);
  }
  if (_hp > 0) {
    _ShakeParent(0.25f, 0.03125f);
    return false;
  }
  // Checked before the defeat is recorded, so a turret already given back does not record one.
  if (IsRecycled()) return false;
  _RecordDefeat();
  const eng::Vec3 gun = _GunPosition();
  _Particles(C_PART::Q1_CLOUD, gun, 1, {1, 1}, DIRECTION::UP, GL::orange_color);
  // A knock-back under 11 without a bomb just switches the turret off where it stands. A harder
  // blow or a bomb goes on to throw a carcass, drop loot and leave a wrecked base.
  if (r.knock_back.Length() < 11 && !bomb) {
    _EmitSmoke();
    _EmitSmoke();
    _Sfx("q1_zombot_shutoff", 1, 0.2f, 0.9f);
    _Easy_GoToState(EASY_STATE::DISABLED);
    return true;
  }
  _Sfx("bit_bot_death", 1, 0.25f, 0.7f);
  _Particles(C_PART::SPARK_RAYS, gun, 1, {0, 0}, DIRECTION::UP, "00ffff");
  _Particles(C_PART::SPARK_DROPS, gun, 1, {0, 0}, DIRECTION::UP, "00ffff");
  if (QM2::item_gen) {
    // The carcass flies off with 1.7 times the blow's knock-back or more, the extra being random.
    QM2::item_gen->CreateCarcass(-69, gun, r.knock_back * (1.7f + 0.6f * _Random()), true, r.knock_back.x > 0,
                                 std::nullopt, std::nullopt);
    const eng::Vec3 at = _Position();
    QM2::item_gen->DropLoot({at.x, at.y + 1, at.z}, "Q1_EASY_TURRET", true);
  }
  if (QM2::juicer && base_sprite)
    QM2::juicer->J_LingeringSmoke(base_sprite->transform().position(), 4, 0.65f, 4, std::nullopt, false);
  _Easy_GoToState(EASY_STATE::BLEW_UP);
  return true;
}

void TurretGunLogic::_EasyTurretSparks() {
  // Sparks come from the base, since the gun has been lowered by the time this delayed call runs.
  const eng::Vec3 at = base_sprite ? base_sprite->transform().position() : _Position();
  _Particles(C_PART::SPARK_RAYS, at, 0, {0, 0}, DIRECTION::UP, "00ffff");
}
