// The tentacle: set-up, its five states, its animation events and hits.
#include "foes/creatures/tentacle_logic.h"

#include <stdexcept>

#include "core/gl.h"
#include "core/qm2.h"
#include "effects/juice_engine.h"
#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"
#include "engine/render/renderer.h"

namespace {

FoeTraits TentacleTraits() { return FoeTraits{}; }

const eng::Color kFlashRed = GL::C_HexToColor("ff4242", 255);

}  // namespace

TentacleLogic::TentacleLogic() : CreatureFoe<TentacleLogic>(TentacleTraits()) {}

// ---- set-up ----

void TentacleLogic::SetTentacle(TENTACLE_TYPE tentacle_type, bool is_mutant) {
  _BeginSetUp();
  gameObject()->SetTag(GL::tag_enemy_ghost);
  _type = tentacle_type;
  _is_mutant = is_mutant;
  _wait_time = 0;
  // Only the man-eater branch below picks a state, so another type is left with none instead of
  // the one from an earlier use.
  StateFn = nullptr;
  // The same object can be set up again, so immunities and the tint left by a flash are cleared
  // before new ones are added.
  if (_hurtbox) _hurtbox->IMMUNE_TAG_clear();
  if (_sprite) _sprite->SetColor(eng::Color::White());
  transform().SetEulerAngles({0, 0, 0});
  _SetSortOrder("game_objects,41");
  if (tentacle_type == TENTACLE_TYPE::Q1_MANEATERS) {
    _SetAnim(is_mutant ? 11 : 1);
    _SetUpHitbox(is_mutant ? "q1_mutanteater_tentacle" : "q1_maneater_tentacle", true, {2.25f, 0.75f},
                 {0.75f, 0.375f});
    hp = 6;
    if (_hurtbox) {
      _hurtbox->defense = 0;
      _hurtbox->SetColliderSize({0.75f, 1.5f}, {0, 0.25f});
      // Off while it is still underground. The "tendril_emerged" event switches it on, or entering
      // IDLE if that comes first.
      _hurtbox->Activate(false, 0, 0);
      _hurtbox->IMMUNE_TAG_add("cacti_bomb");
      _hurtbox->IMMUNE_TAG_add("cacti_dart");
    }
    _FacePlayer();
    _GoToState_Tendril(TENDRIL_STATE::EMERGING);
  }
  const eng::Vec3 at = _Position();
  // The ray starts at the spawn point, so a spawn at y 10 with ground 1.2 below ends at y 8.8. The
  // state is already entered by now, which is why a miss goes through _Exit to clear it again.
  const eng::RaycastHit2D ground = eng::Physics2D::Raycast({at.x, at.y}, {0, -1}, 3, GL::mask_GROUND);
  if (!ground) {
    _Exit();
    return;
  }
  transform().SetPosition({at.x, at.y - ground.distance, at.z});
}

// A player at exactly the same x counts as being on the left.
void TentacleLogic::_FacePlayer() { _SetFlipped(!(_PlayerPosition().x > _Position().x)); }

void TentacleLogic::_Shake(float duration, float intensity) {
  if (QM2::juicer && _sprite)
    QM2::juicer->J_ShakeAdvanced(&_sprite->transform(), {0, 0, 0}, duration, intensity, 1, false,
                                 eng::Ease::Linear, nullptr, 0, true);
}

void TentacleLogic::_Exit() {
  // The hitbox goes off and the state is cleared before recycling, so a lash cut short leaves
  // nothing running.
  if (_hitbox) _hitbox->Deactivate(0);
  StateFn = nullptr;
  _Recycle();
}

// ---- states ----

void TentacleLogic::_GoToState_Tendril(TENDRIL_STATE state) {
  // Entering a state zeroes its clock, so a caller that wants another start value must set
  // _wait_time after this call.
  _wait_time = 0;
  // The mutant's animations sit 10 higher: whipping is 3 for the plain one and 13 for the mutant.
  const int extra = _is_mutant ? 10 : 0;
  _state = state;
  switch (state) {
    case TENDRIL_STATE::EMERGING:
      _SetAnim(1 + extra);
      _Sfx("q1_burrowing", 1, 0.4f, 1);
      StateFn = &TentacleLogic::_STATE_Tendril_Emerge;
      break;
    case TENDRIL_STATE::IDLE:
      _SetAnim(0 + extra);
      if (_hurtbox) _hurtbox->Activate(true, 0, 0);
      StateFn = &TentacleLogic::_STATE_Tendril_Idle;
      break;
    case TENDRIL_STATE::WHIPPING:
      _SetAnim(3 + extra);
      if (_hurtbox) _hurtbox->Activate(true, 0, 0);
      _Sfx("q1_slime_prepare_atk", 1, 0.7f, 1);
      StateFn = &TentacleLogic::_STATE_Tendril_Whipping;
      break;
    case TENDRIL_STATE::HURT:
      _SetAnim(4 + extra);
      StateFn = &TentacleLogic::_STATE_Tendril_Hurt;
      break;
    case TENDRIL_STATE::RETRACTING:
      _SetAnim(2 + extra);
      if (_hurtbox) _hurtbox->Activate(false, 0, 0);
      _Sfx("q1_unburrow", 1, 0.4f, 1);
      StateFn = &TentacleLogic::_STATE_TendrilRetracting;
      break;
  }
}

void TentacleLogic::_STATE_Tendril_Emerge() {
  if (_wait_time >= 1) _GoToState_Tendril(TENDRIL_STATE::IDLE);
}

void TentacleLogic::_STATE_Tendril_Idle() {
  // Each return to IDLE restarts the five seconds, so a tentacle that keeps lashing or being hit
  // stays up longer.
  if (_wait_time > 5) _GoToState_Tendril(TENDRIL_STATE::RETRACTING);
}

void TentacleLogic::_STATE_Tendril_Whipping() {
  // Normally "tendril_whip_finish" ends the lash. This limit frees the tentacle if that event does
  // not come within 1.5 seconds.
  if (_wait_time > 1.5f) _GoToState_Tendril(TENDRIL_STATE::IDLE);
}

void TentacleLogic::_STATE_Tendril_Hurt() {
  if (_wait_time > 1) _GoToState_Tendril(hp <= 0 ? TENDRIL_STATE::RETRACTING : TENDRIL_STATE::IDLE);
}

void TentacleLogic::_STATE_TendrilRetracting() {
  if (_wait_time > 1) _Exit();
}

// ---- events ----

void TentacleLogic::_OnStringEvent(const std::string& event_msg) {
  const eng::Vec3 at = _Position();
  if (event_msg == "master_defeated") {
    _GoToState_Tendril(TENDRIL_STATE::RETRACTING);
  } else if (event_msg == "tendril_retreat") {
    _Particles(C_PART::COLOR_BITS_XSMALL, at, 3, {0, 0}, DIRECTION::UP, "d5b75e");
  } else if (event_msg == "tendril_attempt") {
    // A finished lash sets the clock to -1, so attempts are ignored for the second it takes to
    // climb back to 0.
    if (_wait_time < 0) return;
    // The box reaches 1.875 to both sides and 0.75 up: at (10, 2) it covers x 8.125 to 11.875 and
    // y 2 to 2.75. The player may be behind, hence the turn before the lash.
    eng::Collider2D* player =
        eng::Physics2D::OverlapArea({at.x - 1.875f, at.y + 0.75f}, {at.x + 1.875f, at.y}, GL::mask_PLAYER);
    if (!player) return;
    _FacePlayer();
    _GoToState_Tendril(TENDRIL_STATE::WHIPPING);
  } else if (event_msg == "tendril_whip_prepare") {
    _Shake(0.3f, 0.03125f);
  } else if (event_msg == "tendril_whip") {
    _Sfx("q1_slime_attack", 1, 0.7f, 1);
    if (_hitbox) {
      // 140 is 40 mirrored (180 - 40), so the victim is thrown away from the tentacle on either
      // side. It is set before the hitbox goes live.
      _hitbox->attack_stats.knock_back_angle = transform().localScale().x > 0 ? 40.f : 140.f;
      _hitbox->Activate(0.1f, 0);
    }
  } else if (event_msg == "tendril_whip_finish") {
    _GoToState_Tendril(TENDRIL_STATE::IDLE);
    _wait_time = -1;
  } else if (event_msg == "tendril_emerged") {
    _Particles(C_PART::COLOR_BITS_XSMALL, at, 3, {0, 0}, DIRECTION::UP, "d5b75e");
    if (_hurtbox) _hurtbox->Activate(true, 0, 0);
  } else {
    throw std::runtime_error(kUnknownEvent + event_msg);
  }
}

// ---- hits ----

bool TentacleLogic::ReceiveAttackResult(Hurtbox_AttackResult attack_result) {
  if (_type != TENTACLE_TYPE::Q1_MANEATERS) return false;
  const int damage = attack_result.final_damage_transferred;
  hp -= damage;
  _ShowDamage(damage);
  if (_hitbox) _hitbox->Deactivate(0);
  // This also breaks off a lash. HURT leaves the hurtbox as it is, so the fatal case below has to
  // switch it off itself.
  _GoToState_Tendril(TENDRIL_STATE::HURT);
  if (hp <= 0) {
    if (_hurtbox) _hurtbox->Activate(false, 0, 0);
    if (QM2::juicer && _sprite)
      QM2::juicer->J_BCFlashAdvanced(_sprite, false, kFlashRed, eng::Color::White(), 0.5f, 3,
                                     eng::Ease::Linear, nullptr, true);
    _Shake(1, 0.0625f);
  } else {
    _Shake(0.5f, 0.0625f);
    // A survivor starts half-way through the one-second HURT state and recovers in half a second.
    // It must follow the state change, which zeroes the clock.
    _wait_time = 0.5f;
  }
  return false;
}
