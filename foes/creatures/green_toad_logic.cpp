// The toads: set-up by variant, the leap, swimming, the invisible toad's fade and tongue, own hits,
// hits and defeat.
#include "foes/creatures/green_toad_logic.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "core/gl.h"
#include "core/qm2.h"
#include "effects/camera_logic.h"
#include "effects/juice_engine.h"
#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/render/animator.h"
#include "engine/render/renderer.h"
#include "physics_combat/item_generator.h"

namespace {

// The mover asked for here is what _Grounded reads through collision_info.below; gravity is
// decided state by state in _AddsGravity.
FoeTraits ToadTraits() {
  FoeTraits t;
  t.uses_mover = true;
  return t;
}

// One row per variant.
struct ToadRow {
  int anim_base;
  const char* slam;
  Hurtbox::HURTBOX_MATERIAL material;
  int defense;
  float croak_pitch, croak_dev, death_pitch, death_dev;
  const char* loot;
  int carcass;
};

// The variant's number is the index, so the rows must stand in the order of TOAD_VARIANT: ROCK = 1
// picks the row with base 20. The table is static, so the returned reference stays valid after the
// call.
const ToadRow& Row(GreenToadLogic::TOAD_VARIANT v) {
  using M = Hurtbox::HURTBOX_MATERIAL;
  static const ToadRow rows[] = {
      {10, "q1_toad_body_slam", M::HIDE, 0, 1, 0.01f, 1, 0.01f, "Q1_TOAD", -4},
      {20, "q1_rock_toad_slam", M::TOUGH_HIDE, 4, 0.8f, 0.025f, 0.8f, 0.025f, "Q1_ROCK_TOAD", -63},
      {30, "q1_invis_toad_slam", M::TOUGH_HIDE, 4, 1.2f, 0.01f, 1, 0.01f, "Q1_INVISI_TOAD", -72},
  };
  return rows[static_cast<int>(v)];
}

}  // namespace

GreenToadLogic::GreenToadLogic() : CreatureFoe<GreenToadLogic>(ToadTraits()) {}

// ---- set-up ----

void GreenToadLogic::InitializeQ1Toad(const std::string& object_code, const std::string& defeated_GIS,
                                      bool face_right, int toad_type,
                                      const std::optional<std::string>& initial_behavior) {
  _BeginSetUp();
  if (_mover2) _mover2->SetCollisionRule(Mover2::MOVER_COLLISION_RULE::TEAM_ENEMY_GHOST);
  gameObject()->SetLayer(GL::num_layer_ENEMY);
  gameObject()->SetTag(GL::tag_enemy_ghost);
  if (_hurtbox) _hurtbox->Activate(true, 0, 0);
  _velocity = {};
  // This comes first because the row, the starting colour and the state entered below depend on
  // the variant. A number other than 0 or 1, negative ones included, gives the invisible toad.
  _toad_variant = toad_type == 0   ? TOAD_VARIANT::GREEN
                  : toad_type == 1 ? TOAD_VARIANT::ROCK
                                   : TOAD_VARIANT::INVISI;
  const ToadRow& row = Row(_toad_variant);
  _anim_start_index = row.anim_base;
  _object_code = object_code;
  _defeated_GIS = defeated_GIS;
  _target = nullptr;
  if (_sprite) _sprite->SetColor(_IsInvisible() ? eng::Color::Clear() : eng::Color::White());
  _SetSortOrder(GL::M_CreateSortOrder_Objects40s());
  _SetSpriteMaterial(false);
  // Entering a state plays an animation at once, so _anim_start_index and _target must be in place
  // before this point.
  if (!initial_behavior) {
    _GoToState(Q1_TOAD_STATE::IDLE);
  } else if (*initial_behavior == "aggroed") {
    _target = VizuPositionHelper::GetVizuTransform(this);
    _GoToState(Q1_TOAD_STATE::JUMP_PREP);
  } else {
    throw std::invalid_argument(kUnknownBehavior + *initial_behavior);
  }
  // At -1 the half-second guard in OnTriggerStay2D passes even at game time 0, since 0 - (-1) = 1,
  // so a toad placed in water can swim straight away.
  _last_time_out_of_water = -1;
  _SetFacingRight(face_right);
  hp = 20;
  // The whole attack record is replaced here; _Leap later writes the knock-back angle into it to
  // suit the direction of the leap.
  if (_hitbox) _hitbox->attack_stats = _AttackRecord(row.slam);
  if (_hurtbox) {
    _hurtbox->defense = row.defense;
    _hurtbox->hurtbox_material = row.material;
  }
}

// ---- helpers ----

void GreenToadLogic::_PlayAnim(int value) {
  if (_anim) _anim->SetInteger(GL::anim_state, value);
}

eng::Vec3 GreenToadLogic::_TargetPosition() const {
  return _target ? _target->position() : _PlayerPosition();
}

// Looks through a box on the side the toad faces. Ground between the two cancels the sighting
// without a change of state, so _STATE_Idle tries again a second later.
void GreenToadLogic::_ScanForTargetToAttack() {
  const eng::Vec3 at = _Position();
  eng::Collider2D* seen = _SightBox(at, {8, 5}, FacesRight() ? DIRECTION::RIGHT : DIRECTION::LEFT);
  if (!seen) return;
  const eng::Vec3 there = seen->transform().position();
  if (GL::E_ObstacleBlockingSight({at.x, at.y}, {there.x, there.y}, GL::mask_GROUND)) return;
  _target = &seen->transform();
  _GoToState(Q1_TOAD_STATE::JUMP_PREP);
}

void GreenToadLogic::_Shiver() {
  if (QM2::juicer && _sprite)
    QM2::juicer->J_ShakeAdvanced(&_sprite->transform(), {0, 0, 0}, 1, 0.03125f, 0, true, eng::Ease::Linear,
                                 nullptr, 0, true);
}

// ---- states ----

void GreenToadLogic::_GoToState(Q1_TOAD_STATE state) {
  // The timers restart even when the number lies outside 0 to 5 and the state itself stays as it
  // was.
  _wait_time = 0;
  _misc_counter = 0;
  if (static_cast<int>(state) < 0 || static_cast<int>(state) > 5) return;
  // This must come before the switch: the JUMPING case calls _Leap, which turns the hitbox on
  // again, and a later switch-off would disarm the slam.
  if (state != Q1_TOAD_STATE::JUMP_PREP && _hitbox) _hitbox->Deactivate(0.05f);
  _state = state;
  switch (state) {
    case Q1_TOAD_STATE::IDLE:
      _PlayAnim(_anim_start_index);
      StateFn = &GreenToadLogic::_STATE_Idle;
      break;
    case Q1_TOAD_STATE::JUMP_PREP:
      _PlayAnim(_anim_start_index + 1);
      // An even chance picks the coming leap, and _Leap reads the choice from _is_shaking. The
      // shiver announces the high hop and a red cloud the flat leap; the invisible toad gives no
      // cloud.
      if (_Random() < 0.5f) {
        _is_shaking = true;
        _Shiver();
      } else {
        _is_shaking = false;
        if (!_IsInvisible()) {
          const eng::Vec3 at = _Position();
          _Particles(C_PART::Q1_CLOUD, {at.x, at.y + 0.6f, 0}, -1, {0.5f, 0.5f}, DIRECTION::UP,
                     GL::red_color);
        }
      }
      StateFn = &GreenToadLogic::_STATE_JumpPrep;
      break;
    case Q1_TOAD_STATE::JUMPING:
      _Leap();
      StateFn = &GreenToadLogic::_STATE_Jumping;
      break;
    case Q1_TOAD_STATE::TONGUE_ATK:
      _Shiver();
      // The number is the invisible toad's base 30 plus 6, written out because _STATE_JumpPrep
      // sends no other variant here.
      _PlayAnim(36);
      _SetFacingRight(_PlayerPosition().x > _Position().x);
      _Sfx("q1_slime_prepare_atk", 1, 0.7f, 0.8f);
      StateFn = &GreenToadLogic::_STATE_TongueAtk;
      break;
    case Q1_TOAD_STATE::HURT:
      _PlayAnim(_anim_start_index + 4);
      StateFn = &GreenToadLogic::_STATE_Hurt;
      break;
    case Q1_TOAD_STATE::SWIMMING:
      _velocity.x *= 0.5f;
      _PlayAnim(_anim_start_index + 5);
      StateFn = &GreenToadLogic::_STATE_Swimming;
      break;
  }
}

// The fade runs after the state routine, so a step that has just entered the tongue attack is
// already exempt. From full alpha it takes 67 steps of 0.015 to reach zero.
void GreenToadLogic::_RunStateFn() {
  CreatureFoe<GreenToadLogic>::_RunStateFn();
  if (!_IsInvisible() || !_sprite || _InState(&GreenToadLogic::_STATE_TongueAtk)) return;
  const eng::Color c = _sprite->color();
  if (c.a <= 0) return;
  _sprite->SetColor({1, 1, 1, std::max(0.f, c.a - 0.015f)});
}

// The first second is a rest, also after a landing. With no target the timer restarts, so the
// sight test runs once a second and not at every step.
void GreenToadLogic::_STATE_Idle() {
  _velocity.x = 0;
  if (_wait_time < 1) return;
  _wait_time = 0;
  if (!_target)
    _ScanForTargetToAttack();
  else
    _GoToState(Q1_TOAD_STATE::JUMP_PREP);
}

void GreenToadLogic::_STATE_JumpPrep() {
  _velocity.x = 0;
  if (_wait_time < 0.5f) return;
  // The tongue needs the player inside a low box covering both sides; otherwise the invisible toad
  // leaps like the others.
  if (_IsInvisible() && _SightBox(_Position(), {5.5f, 1}, DIRECTION::LEFT_N_RIGHT))
    _GoToState(Q1_TOAD_STATE::TONGUE_ATK);
  else
    _GoToState(Q1_TOAD_STATE::JUMPING);
}

// Starts from a speed of 1 with the direction's sign and scales it. A high hop to the right gives
// (4, 14.5), a flat leap to the left (-9, 8). A target exactly overhead counts as left.
void GreenToadLogic::_Leap() {
  const bool right = _TargetPosition().x > _Position().x;
  _SetFacingRight(right);
  _velocity.x = right ? 1.f : -1.f;
  if (_hitbox) {
    // The two angles mirror each other about the vertical: 180 - 45 = 135.
    _hitbox->attack_stats.knock_back_angle = right ? 45.f : 135.f;
    _hitbox->Activate(50, 0);
  }
  if (_is_shaking) {
    _velocity.x *= 4;
    _velocity.y = 14.5f;
  } else {
    _velocity.x *= 9;
    _velocity.y = 8;
  }
  _PlayAnim(_anim_start_index + 2);
  const ToadRow& row = Row(_toad_variant);
  _Sfx("frog_croak", 1, 0.7f, _Pitch(row.croak_pitch, row.croak_dev));
}

void GreenToadLogic::_STATE_Jumping() {
  if (_velocity.y < 0) _PlayAnim(_anim_start_index + 3);
  // Ground contact is ignored for the first 0.2 s, since the contact from the take-off could
  // otherwise end the leap at once.
  if (_wait_time <= 0.2f || !_Grounded()) return;
  _GoToState(Q1_TOAD_STATE::IDLE);
  const eng::Vec3 at = _Position();
  // A short ray downwards tells a landing over water, which gets a sound, from one on dry ground,
  // where the invisible toad raises dust on both sides.
  if (eng::Physics2D::Raycast({at.x, at.y}, {0, -1}, 1, GL::mask_WATER)) {
    _CommonSfx(144, 1, 0.6f, _Pitch(1, 0.1f));
  } else if (_IsInvisible()) {
    _Particles(C_PART::Q1_CLOUD, {at.x - 0.4f, at.y - 0.5f, 0}, -1, {0.5f, 0.5f}, DIRECTION::LEFT,
               std::nullopt);
    _Particles(C_PART::Q1_CLOUD, {at.x + 0.4f, at.y - 0.5f, 0}, -1, {0.5f, 0.5f}, DIRECTION::RIGHT,
               std::nullopt);
  }
}

// Alpha gains 0.025 per step, so a fully faded toad is solid after 40 steps. The hit itself comes
// from the "tongue" event. The way out is JUMP_PREP and not IDLE, so it can lash again without
// resting.
void GreenToadLogic::_STATE_TongueAtk() {
  if (_sprite) {
    const eng::Color c = _sprite->color();
    _sprite->SetColor({1, 1, 1, std::min(1.f, c.a + 0.025f)});
  }
  if (_wait_time > 2) _GoToState(Q1_TOAD_STATE::JUMP_PREP);
}

void GreenToadLogic::_STATE_Hurt() {
  // In the air the knock-back speed is left alone. The timer is not restarted on landing, so a
  // toad thrown for over a second goes to rest on its first grounded step.
  if (!_Grounded()) return;
  _velocity.x *= 0.87f;
  if (_wait_time > 1) _GoToState(Q1_TOAD_STATE::IDLE);
}

void GreenToadLogic::_STATE_Swimming() {
  if (!_target) _target = VizuPositionHelper::GetVizuTransform(this);
  const float dt = eng::time().fixedDeltaTime;
  const bool right = _TargetPosition().x > _Position().x;
  _SetFacingRight(right);
  // Gains speed at 4 units per second squared up to 4, so a toad drifting the wrong way brakes
  // before it turns.
  _velocity.x = right ? std::min(4.f, _velocity.x + 4 * dt) : std::max(-4.f, _velocity.x - 4 * dt);
  // The push is zero at a share of 0.5, upward when deeper and downward when shallower: at 0.7 it
  // is (0.7 - 0.5) * 10 = 2 per second. The factor 0.9 damps the bobbing. Gravity is off in this
  // state.
  _velocity.y = _velocity.y * 0.9f + dt * (_percent_submersed_in_water - 0.5f) * 10;
  if (_wait_time <= 4) return;
  if (_percent_submersed_in_water >= 0.9f) {
    _wait_time = 3.5f;  // too deep to leap: again in 0.5 s
    return;
  }
  // _GoToState runs _Leap at once, so the high hop must be chosen before the call.
  _is_shaking = true;
  _GoToState(Q1_TOAD_STATE::JUMPING);
  if (_platbox) GL::E_GenerateWaterSplashViaBounds(_Position(), _platbox->bounds(), false, 144, 1, 0.4f);
  // The stamp keeps OnTriggerStay2D from sending the toad back to SWIMMING for half a second,
  // while its body may still overlap the water.
  _last_time_out_of_water = eng::time().time;
}

// ---- water ----

void GreenToadLogic::OnTriggerStay2D(eng::Collider2D* other) {
  if (!other || other->gameObject()->layer() != GL::num_layer_WATER || !_platbox) return;
  // Measured before the early return, because _STATE_Swimming needs a fresh share for its buoyancy
  // while it is already swimming.
  _percent_submersed_in_water = GL::C_GetWaterSubmersionPercent(_platbox->bounds(), other->bounds());
  if (_percent_submersed_in_water <= 0.6f || eng::time().time - _last_time_out_of_water <= 0.5f ||
      _InState(&GreenToadLogic::_STATE_Swimming))
    return;
  _GoToState(Q1_TOAD_STATE::SWIMMING);
  // No splash in the level's first half second, so toads that start out in water settle in
  // quietly.
  if (GL::SecsSinceLevelLoaded() > 0.5f)
    GL::E_GenerateWaterSplashViaBounds(_Position(), _platbox->bounds(), false, 141, 1, 0.4f);
}

// ---- events, own hits ----

void GreenToadLogic::_OnStringEvent(const std::string& event_msg) {
  if (event_msg == "tongue") _Tongue();
}

void GreenToadLogic::_Tongue() {
  _Sfx("q1_slime_attack", 1, 0.7f, 0.8f);
  Hitbox_AttackStat stat = _AttackRecord("q1_invisi_toad_tongue");
  const bool right = FacesRight();
  // The lash throws its victim at a low angle, mirrored for the left side: 180 - 15 = 165.
  stat.knock_back_angle = right ? 15.f : 165.f;
  const eng::Vec3 at = _Position();
  if (QM2::item_gen)
    QM2::item_gen->BorrowHitbox(0.1f, true, {at.x + (right ? 1.5f : -1.5f), at.y, 0}, {2.6875f, 0.5f}, stat,
                                _transform, Hitbox_TEAM_ORIENTATION::ENEMY, 0);
}

// A damage of 9 divides the results. Below it, a hit on a liftable or on the player's own hurtbox
// switches the slam off, while another hurtbox leaves it on. From 9 up, the poison sound and green
// cloud play and the slam stays on.
void GreenToadLogic::InformAttackResult(Hurtbox_AttackResult r) {
  if (r.final_damage_transferred < 9) {
    bool off = r.collided_layer_mask == GL::mask_LIFTABLE;
    if (r.collided_layer_mask == GL::mask_HURTBOX && r.damaged_party && QM2::vizu_script) {
      eng::Object* player_hurtbox = QM2::vizu_script->GetVizuObject(VIZU_OBJ_REQ::HURTBOX_GAME_OBJ);
      off = player_hurtbox && r.damaged_party->gameObject() == player_hurtbox;
    }
    if (off && _hitbox) _hitbox->Deactivate(0);
    return;
  }
  _Sfx("q1_poison_creep", 1, 0.5f, _Pitch(1.2f, 0.05f));
  if (r.damaged_party)
    _Particles(C_PART::Q1_CLOUD, r.damaged_party->transform().position(), 1, {1, 1}, DIRECTION::UP, "00ff00");
}

// ---- hits ----

bool GreenToadLogic::ReceiveAttackResult(Hurtbox_AttackResult attack_result) {
  _ShowDamage(attack_result.final_damage_transferred);
  hp -= attack_result.final_damage_transferred;
  if (hp > 0) {
    // The toad is made solid here, and _RunStateFn fades it out again from the next steps on.
    if (_IsInvisible() && _sprite) _sprite->SetColor(eng::Color::White());
    if (QM2::juicer && _sprite)
      QM2::juicer->J_ShakeZero(&_sprite->transform(), 0.5f, 0.0625f, eng::Ease::Linear, nullptr);
    _Particles(C_PART::LIQUID_SMALL, _Position(), 4, {1, 1}, DIRECTION::NONE, "4dd260");
    // The knock-back replaces the old speed before HURT is entered, and _STATE_Hurt lets it act
    // until the toad touches ground.
    _velocity = {attack_result.knock_back.x, attack_result.knock_back.y, 0};
    _GoToState(Q1_TOAD_STATE::HURT);
    // A hit from behind also gives it a target, so after its rest it leaps without having to see
    // the player.
    if (!_target) _target = VizuPositionHelper::GetVizuTransform(this);
    return false;
  }
  if (!_DefeatGuard()) return false;
  _RecordDefeat();
  if (QM2::camera_control) QM2::camera_control->ActionShake(0.1f, 0.0625f, 2, 0, false);
  const ToadRow& row = Row(_toad_variant);
  _Sfx("frog_die", 1, 0.7f, _Pitch(row.death_pitch, row.death_dev));
  // Carcass and loot are made before _Recycle, while the toad is still in play. The result is true
  // for a defeat alone.
  _LeaveCarcass(row.carcass, attack_result.knock_back * 1.4f, false, false, std::nullopt);
  _DropLoot(row.loot, true);
  _Recycle();
  return true;
}
