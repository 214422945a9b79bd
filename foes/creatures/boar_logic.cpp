// The boar: set-up by type, states and attack choice, the jump, charge, whip and spores, hits and
// the slow defeat.
#include "foes/creatures/boar_logic.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "core/gl.h"
#include "core/projectile_services.h"
#include "core/qm2.h"
#include "effects/camera_logic.h"
#include "effects/juice_engine.h"
#include "engine/core/engine.h"
#include "engine/core/tween.h"
#include "engine/physics/collider2d.h"
#include "engine/render/animator.h"
#include "engine/render/renderer.h"
#include "physics_combat/item_generator.h"
#include "physics_combat/projectile_logic.h"

namespace {

// Drives the boar's life from set-up to removal through one state machine: _GoToState does the
// entry work of a state and points StateFn at the function that then runs step by step. Calm
// states look for the player and lead to ALERTED. From there AGGRO_IDLE pauses, _ChooseNextAttack
// draws an attack by weight, and the attack's states lead back to AGGRO_IDLE. Hits, ally alerts
// and animation events can cut in from outside. The states share _wait_time and _misc_counter,
// which are reset on each change, so neither carries over. Initialize_Boar has to run before
// anything that reads the type's row.
FoeTraits BoarTraits() {
  FoeTraits t;
  t.uses_mover = true;
  t.uses_momentum = true;
  return t;
}

using PT = ProjectileLogic::PROJECTILE_TYPE;
using PM = ProjectileLogic::PROJECTILE_MOVE;

// One row per type: boxes, attack records, hurtbox, sort order, loot and debris.
struct BoarRow {
  int hp;
  eng::Vec2 body, hurt;
  const char* tusks_stat;
  eng::Vec2 tusks_size, tusks_offset;
  const char* hoofs_stat;
  eng::Vec2 hoofs_size, hoofs_offset;
  int defense;
  float poise;
  Hurtbox::HURTBOX_MATERIAL material;
  int sort_order;
  const char* death_cry;
  const char* loot;
  // None means this type flings no rocks; _DebrisAttack then returns without doing anything.
  std::optional<PT> debris;
};

// The type's number is used directly as the index, so the rows must stay in the order of the
// enumeration. The table is built once, on the first call, and the returned reference stays valid
// for the whole run.
const BoarRow& Row(BoarLogic::BOAR_TYPE type) {
  using M = Hurtbox::HURTBOX_MATERIAL;
  static const BoarRow rows[] = {
      {160,
       {2.375f, 1.5f},
       {2.475f, 1.6f},
       "q1_boar_charge",
       {0.6f, 1.4f},
       {-0.45f, -0.2f},
       "q1_boar_stomp",
       {2.6f, 0.75f},
       {0.125f, 0},
       1,
       2.5f,
       M::TOUGH_HIDE,
       47,
       "boar_death",
       "Q1_BOAR",
       PT::Q1_BOAR_ROCK},
      {70,
       {1.5f, 1},
       {1.6f, 1.1f},
       "q1_babyboar_charge",
       {0.65f, 0.65f},
       {-0.65f, -0.15f},
       "q1_babyboar_stomp",
       {1.75f, 0.55f},
       {0.125f, 0},
       0,
       1,
       M::HIDE,
       48,
       "baby_boar_death",
       "Q1_BABYBOAR",
       std::nullopt},
      {200,
       {2.5f, 1.625f},
       {2.6f, 1.725f},
       "q1_arboar_charge",
       {0.6f, 1.5f},
       {-0.35f, -0.175f},
       "q1_arboar_stomp",
       {2.75f, 0.75f},
       {0.125f, -0.1f},
       3,
       3,
       M::TOUGH_HIDE,
       46,
       "boar_death",
       "Q1_PLANTBOAR",
       PT::Q1_ARBOAR_ROCK},
  };
  return rows[static_cast<int>(type)];
}

const std::string kDust = "8c6239";
const eng::Color kFlashRed = GL::C_HexToColor("FF8181", 255);

}  // namespace

BoarLogic::BoarLogic() : CreatureFoe<BoarLogic>(BoarTraits()) {}

// Sorts the child hitboxes by object name: "Hitbox" becomes the tusks and any other name the
// hoofs, so renaming the child in the template would swap their roles. The spore splinter hook is
// written again by each boar, with the same function.
void BoarLogic::Awake() {
  FoeFrame::Awake();
  ProjectileServices::fire_spore_splinter = &BoarLogic::FireSporeSplinter;
  _velocity = {};
  std::vector<Hitbox*> boxes = gameObject()->GetComponentsInChildren<Hitbox>(true);
  for (Hitbox* h : boxes) {
    h->SetLogicHolder(_transform);
    if (h->gameObject()->name() == "Hitbox")
      _hitbox_tusks = h;
    else
      _hitbox_hoofs = h;
  }
}

// ---- set-up ----

BoarLogic* BoarLogic::Initialize_Boar(const std::string& object_code,
                                      const std::optional<std::string>& defeated_GIS, bool face_right,
                                      const std::string& instruction,
                                      const std::optional<std::string>& initial_behavior) {
  _BeginSetUp();
  _object_code = object_code;
  _defeat_script = defeated_GIS;
  _defeated_GIS = defeated_GIS.value_or("");
  _instruction = instruction;
  if (_hitbox_tusks) _hitbox_tusks->Deactivate(0);
  if (_hitbox_hoofs) _hitbox_hoofs->Deactivate(0);
  if (_hurtbox) _hurtbox->Activate(true, 0, 0);
  // Being endangered changes gravity to -48, and defeat switches the tag and the mover's rule to
  // the ghost values. Set-up puts these back, so that an object used again does not start with the
  // traits of its last fight.
  _gravity = -38.f;
  _endangered = _fling_debris_high = false;
  if (_sprite) _sprite->SetColor(eng::Color::White());
  _prev_x_pos = 0;
  _collided_with_wall = false;
  gameObject()->SetLayer(GL::num_layer_ENEMY);
  if (_mover2) _mover2->SetCollisionRule(Mover2::MOVER_COLLISION_RULE::TEAM_ENEMY_GROUND_AND_LIFTABLE);
  gameObject()->SetTag(GL::tag_enemy_wall);
  _pointless_acts_num = 0;
  _is_sniper = _can_lose_aggro = false;
  _velocity = {};
  _momentum_x = 0;
  _flash_counter = 0;
  _prev_attack = BOAR_STATE::IDLE;

  // Any instruction other than "baby" or "plant" gives the normal boar. The type must be known
  // before the row is fetched and before the first state is entered, since the animation offset,
  // sounds and sizes depend on it.
  _type = instruction == "baby"    ? BOAR_TYPE::BABY
          : instruction == "plant" ? BOAR_TYPE::PLANT
                                   : BOAR_TYPE::NORMAL;
  const BoarRow& row = Row(_type);
  if (_platbox) _platbox->SetSize(row.body);
  _SetUpHurtbox(row.material, row.defense, row.hurt);
  if (_hurtbox) _hurtbox->poise = row.poise;
  if (_hitbox_tusks) {
    _hitbox_tusks->SetColliderSize(true, row.tusks_size.x, row.tusks_size.y, row.tusks_offset);
    _hitbox_tusks->attack_stats = _AttackRecord(row.tusks_stat);
  }
  if (_hitbox_hoofs) {
    _hitbox_hoofs->SetColliderSize(true, row.hoofs_size.x, row.hoofs_size.y, row.hoofs_offset);
    _hitbox_hoofs->attack_stats = _AttackRecord(row.hoofs_stat);
  }
  _SetSortOrder("game_objects," + std::to_string(row.sort_order));
  _SetSpriteMaterial(false);
  hp = max_hp = row.hp;

  _TakeLoopingAudio("boar_charge_hoof", 1, 0.95f, 1, 40, true);
  _SetFacingRight(face_right);
  // The home position for WALKING, which turns back towards it once the boar has strayed more than
  // 12 units.
  _origin_x = _Position().x;

  // The first state is entered last, when type, facing and home are settled. No behavior at all
  // means IDLE; a text that matches none of the branches throws, by which time the rest of the
  // set-up has already been applied.
  const std::string behavior = initial_behavior.value_or("");
  if (!initial_behavior) {
    _GoToState(BOAR_STATE::IDLE, 0);
  } else if (behavior == "aggroed") {
    _GoToState(BOAR_STATE::ALERTED, 0);
  } else if (behavior == "can_lose_aggro") {
    _can_lose_aggro = true;
    _GoToState(BOAR_STATE::IDLE, 0);
  } else if (behavior == "sentry") {
    _GoToState(BOAR_STATE::IDLE_SENTRY, 0);
  } else if (behavior == "sniper") {
    _is_sniper = true;
    _GoToState(BOAR_STATE::SNIPE_INACTIVE, 0);
  } else if (behavior == "special") {
    _GoToState(BOAR_STATE::WAIT_SPECIAL, 0);
  } else {
    throw std::invalid_argument(kUnknownBehavior + behavior);
  }
  return this;
}

// ---- small helpers ----

void BoarLogic::_PlayAnim(int anim_id) { _SetAnim(anim_id + _AnimOffset()); }

void BoarLogic::_SetFacingRight(bool right) { _SetFlipped(!right); }

// With the player at exactly the same x the boar faces left, because the comparison is strict.
void BoarLogic::_FacePlayer() { _SetFacingRight(_PlayerPosition().x > _Position().x); }

bool BoarLogic::_SpotPlayer() const {
  return _SightBox(_Position(), {12, 10}, FacesRight() ? DIRECTION::RIGHT : DIRECTION::LEFT) != nullptr;
}

// Without a mover this is false, so the states that wait for the ground would not move on.
bool BoarLogic::_Grounded() const { return _mover2 && _mover2->collision_info.below; }

void BoarLogic::_SendOutAlerts() const { _AlertAllies({20, 20}); }

void BoarLogic::_Dust(eng::Vec3 at, float deviation, DIRECTION dir) const {
  _Particles(C_PART::Q1_CLOUD, at, -1, {deviation, deviation}, dir, kDust);
}

void BoarLogic::_StopHoofLoop() {
  if (LoopingAudioLogic* loop = _my_looping_audio.get()) loop->Stop();
}

// ---- states ----

void BoarLogic::_GoToState(BOAR_STATE new_state, float new_wait_time) {
  // The timer counts up and the states compare it with a limit, so the start value shifts the
  // length: entering AGGRO_IDLE (limit 1) with 0.35 leaves 0.65 s, with -1 it lasts 2 s. Timer and
  // counter are reset before the range check, so a number outside 0 to 18 restarts them but keeps
  // the present state.
  _wait_time = new_wait_time;
  _misc_counter = 0;
  if (static_cast<int>(new_state) > 18 || static_cast<int>(new_state) < 0) return;
  _state = new_state;
  const eng::Vec3 at = _Position();
  switch (new_state) {
    case BOAR_STATE::IDLE:
      _Stop();
      _PlayAnim(0);
      StateFn = &BoarLogic::_STATE_Idle;
      break;
    case BOAR_STATE::IDLE_SENTRY:
      _Stop();
      _PlayAnim(0);
      StateFn = &BoarLogic::_STATE_IdleSentry;
      break;
    case BOAR_STATE::GRAZING:
      _Stop();
      _PlayAnim(1);
      StateFn = &BoarLogic::_STATE_Grazing;
      break;
    case BOAR_STATE::WALKING: {
      _Stop();
      bool goal_right;
      // More than 12 units from home the boar always heads back; nearer than that the direction is
      // a coin toss.
      if (std::fabs(at.x - _origin_x) > 12)
        goal_right = at.x < _origin_x;
      else
        goal_right = _Random() < 0.5f;
      if (goal_right == FacesRight()) {
        // _STATE_Walking starts to move only after the counter passes 60. A boar that already
        // faces its goal starts at 50 and sets off after about 10 steps, while one that has to
        // turn starts at 0 and stands for about 60.
        _misc_counter = 50;
        _PlayAnim(2);
      } else {
        if (QM2::juicer && _sprite)
          QM2::juicer->J_ScaleSineWobble(&_sprite->transform(), 0.25f, 0.075f, 2, eng::Ease::Linear, nullptr,
                                         0);
        _PlayAnim(0);
        _SetFacingRight(goal_right);
        _misc_counter = 0;
      }
      StateFn = &BoarLogic::_STATE_Walking;
      break;
    }
    case BOAR_STATE::ALERTED:
      // The call for allies comes a second after the boar itself is alerted and does not ask which
      // state it is in by then. The lambda holds the bare this pointer, so the object must still
      // exist when it runs.
      eng::engine().tweens().DelayedCall(
          1.f, [this] { _SendOutAlerts(); }, QM2::OBJ_CLR_ON_LVL_LOAD);
      if (QM2::item_gen)
        QM2::item_gen->DisplaySymbol(at + eng::Vec3{0, 1, 0}, DamageNumberLogic::SYMBOL::EXCLAMATION,
                                     STYLE::HOVER_AND_FLASH_RED, nullptr);
      _CommonSfx(199, 1, 0.5f, 1);
      _PlayAnim(0);
      _velocity = {0, 5, 0};
      // Replaces the time the caller passed in. The alert shares _STATE_AggroIdle, whose limit is
      // 1, so the little hop and the pause last 1.5 s before the first attack.
      _wait_time = -0.5f;
      StateFn = &BoarLogic::_STATE_AggroIdle;
      break;
    case BOAR_STATE::AGGRO_IDLE:
      _Stop();
      _PlayAnim(0);
      StateFn = &BoarLogic::_STATE_AggroIdle;
      break;
    case BOAR_STATE::JUMP_1:
      _Sfx("boar_snort", 1, 0.7f, _TypePitch(0.85f, 1.1f));
      _Stop();
      _PlayAnim(6);
      StateFn = &BoarLogic::_STATE_Jump1;
      break;
    case BOAR_STATE::JUMP_2: {
      _FacePlayer();
      _Sfx("heavy_jump", 1, 0.8f, _TypePitch(0.9f, 1.1f));
      if (_type == BOAR_TYPE::PLANT && QM2::camera_control)
        QM2::camera_control->ActionKick({0, 0.25f}, 0.75f);
      _PlayAnim(7);
      // The expected flight time, used to land on the player. Leaving the ground at 20 and
      // returning to the same height takes 2 * 20 / 38 = 1.05 s, or 2 * 20 / 48 = 0.83 s with the
      // stronger gravity of an endangered boar. Changing the jump speed or either gravity means
      // changing these numbers too.
      const float t = _endangered ? 0.84f : 1.06f;
      _velocity.y = 20;
      // The clamp limits the reach. A player 5 units away gives 5 / 1.06 = 4.7, but one 15 units
      // away gives 14.2, which is cut to 10, so the boar comes down after about 10.6 units.
      _velocity.x = std::clamp((_PlayerPosition().x - at.x) / t, -10.f, 10.f);
      StateFn = &BoarLogic::_STATE_Jump2;
      break;
    }
    case BOAR_STATE::JUMP_RECOVERY:
      _Landing();
      StateFn = &BoarLogic::_STATE_JumpRecovery;
      break;
    case BOAR_STATE::CHARGE_1:
      _Stop();
      _FacePlayer();
      _PlayAnim(3);
      _Sfx("boar_prepare_charge", 1, 0.7f, _TypePitch(0.85f, 1.1f));
      StateFn = &BoarLogic::_STATE_Charge1;
      break;
    case BOAR_STATE::CHARGE_2: {
      // The last turn before the run: _STATE_Charge2 does not face the player again, so the
      // direction chosen here holds until the charge ends.
      _FacePlayer();
      if (LoopingAudioLogic* loop = _my_looping_audio.get()) loop->Play();
      _PlayAnim(4);
      const bool right = FacesRight();
      // The angle is mirrored about the vertical (180 - 55 = 125), so that a hit throws the target
      // ahead of the boar whichever way it runs.
      if (_hitbox_tusks) _hitbox_tusks->attack_stats.knock_back_angle = right ? 55.f : 125.f;
      const float speed = _endangered ? 18.f : 11.f;
      _velocity.x = right ? speed : -speed;
      // The starting point for the wall test in _STATE_Charge2, which compares positions five
      // steps apart.
      _prev_x_pos = at.x;
      _collided_with_wall = false;
      if (_hitbox_tusks) {
        _hitbox_tusks->Activate(10, 0);
        _hitbox_tusks->DoNotHarmLayer(GL::num_layer_GROUND);
      }
      StateFn = &BoarLogic::_STATE_Charge2;
      break;
    }
    // Unlike the rebound this does not call _Stop: the charge's speed is kept and
    // _STATE_ChargeSlow wears it down.
    case BOAR_STATE::CHARGE_SLOW:
      _Sfx("boar_slide", 1, 0.8f, _TypePitch(0.8f, 1));
      _StopHoofLoop();
      if (_hitbox_tusks) _hitbox_tusks->Deactivate(0);
      _PlayAnim(6);
      StateFn = &BoarLogic::_STATE_ChargeSlow;
      break;
    case BOAR_STATE::CHARGE_REBOUND:
      _StopHoofLoop();
      if (_hitbox_tusks) _hitbox_tusks->Deactivate(0);
      _Sfx("boar_rebound", 1, 0.6f, _TypePitch(0.8f, 1));
      _PlayAnim(5);
      _Stop();
      StateFn = &BoarLogic::_STATE_ChargeRebound;
      break;
    case BOAR_STATE::WHIP_1:
      _Sfx("boar_snort", 1, 0.7f, _TypePitch(0.85f, 1.1f));
      _Stop();
      _FacePlayer();
      _PlayAnim(12);
      StateFn = &BoarLogic::_STATE_Whip;
      break;
    case BOAR_STATE::SHOOT_1:
      _Sfx("arboar_shoot_prep", 1, 0.7f, _TypePitch(0.85f, 1.1f));
      _Stop();
      _PlayAnim(13);
      _FacePlayer();
      StateFn = &BoarLogic::_STATE_Shoot;
      break;
    case BOAR_STATE::SNIPE_INACTIVE:
    case BOAR_STATE::WAIT_SPECIAL:
      _Stop();
      _PlayAnim(0);
      // With no state function the boar waits for a "wake_sniper" or "wake_special" event.
      // ReceiveAttackResult also turns hits away while StateFn is null.
      StateFn = nullptr;
      break;
    case BOAR_STATE::HURT:
      // A hit can arrive in the middle of a charge or a jump, so the hoof sound and both hitboxes
      // are switched off here, whichever attack was under way.
      _StopHoofLoop();
      if (_hitbox_tusks) _hitbox_tusks->Deactivate(0);
      if (_hitbox_hoofs) _hitbox_hoofs->Deactivate(0);
      _PlayAnim(10);
      StateFn = &BoarLogic::_STATE_Hurt;
      break;
    case BOAR_STATE::DEFEATED:
      _StopHoofLoop();
      if (_hitbox_tusks) _hitbox_tusks->Deactivate(0);
      if (_hitbox_hoofs) _hitbox_hoofs->Deactivate(0);
      if (_mover2) _mover2->SetCollisionRule(Mover2::MOVER_COLLISION_RULE::TEAM_ENEMY_GHOST);
      gameObject()->SetTag(GL::tag_enemy_ghost);
      _Sfx(Row(_type).death_cry, 1, 0.5f, _Pitch(1, 0.05f));
      _PlayAnim(11);
      StateFn = &BoarLogic::_STATE_Defeated;
      break;
  }
}

// Once endangered, the boar flashes red on every 61st step, on top of whatever its state does. At
// 0 hp the flashing ends, as _STATE_Defeated darkens the same sprite.
void BoarLogic::_RunStateFn() {
  CreatureFoe<BoarLogic>::_RunStateFn();
  if (!_endangered || hp <= 0) return;
  if (++_flash_counter < 61) return;
  _flash_counter = 0;
  if (QM2::juicer && _sprite)
    QM2::juicer->J_BCFlashAdvanced(_sprite, false, kFlashRed, eng::Color::White(), 0.2f, 4, eng::Ease::Linear,
                                   nullptr, true);
}

// Every 12th step a look; seen: alerted (true when it was).
bool BoarLogic::_LookEvery12thStep() {
  if (++_misc_counter % 12 != 0 || !_SpotPlayer()) return false;
  _GoToState(BOAR_STATE::ALERTED, 0);
  return true;
}

void BoarLogic::_STATE_Idle() {
  if (_LookEvery12thStep()) return;
  // After 2 s without seeing the player: 60 percent grazing, 40 percent walking.
  if (_wait_time > 2) _GoToState(_Random() < 0.6f ? BOAR_STATE::GRAZING : BOAR_STATE::WALKING, 0);
}

void BoarLogic::_STATE_IdleSentry() { _LookEvery12thStep(); }

void BoarLogic::_STATE_Grazing() {
  if (_LookEvery12thStep()) return;
  if (_wait_time > 3.143f) _GoToState(BOAR_STATE::IDLE, 0);
}

void BoarLogic::_STATE_Walking() {
  if (_LookEvery12thStep()) return;
  if (_misc_counter == 60) _PlayAnim(2);
  if (_misc_counter > 60) {
    const float goal = FacesRight() ? 4.f : -4.f;
    // The speed grows by 0.1 a step, so a full walk of 4 is reached after 40 steps.
    _velocity.x = eng::mathf::MoveTowards(_velocity.x, goal, 0.1f);
  }
  if (_wait_time > 3) _GoToState(BOAR_STATE::IDLE, 0);
}

void BoarLogic::_STATE_AggroIdle() {
  if (_wait_time > 1) _ChooseNextAttack();
}

// Weights are relative, not percentages. Only the plant boar is given whip and shoot weights here:
// the whip is favoured within 5 units, the spores grow likelier with distance. Example: a normal
// boar 8 units away has jump 130 and charge 100, so it jumps in 130 of 230 cases.
BoarLogic::AttackWeights BoarLogic::_AttackWeights(float d) const {
  AttackWeights w;
  w.jump = d < 10 ? 130.f : 70.f;
  w.charge = 100;
  if (_type == BOAR_TYPE::PLANT) {
    w.whip = d < 5 ? 220.f : 20.f;
    w.shoot = d > 10 ? 220.f : d > 7.5f ? 160.f : d > 5 ? 100.f : 40.f;
  }
  // After running into a wall, jumping off is favoured over charging again. This comes before the
  // halving for a repeated attack, so both add up: at 8 units after a blocked charge, jump is 260
  // and charge 50 / 2 = 25.
  if (_collided_with_wall) {
    w.jump *= 2;
    w.charge = 50;
  }
  switch (_prev_attack) {
    case BOAR_STATE::JUMP_1:
      w.jump /= 2;
      break;
    case BOAR_STATE::CHARGE_1:
      w.charge /= 2;
      break;
    case BOAR_STATE::WHIP_1:
      w.whip /= 2;
      break;
    case BOAR_STATE::SHOOT_1:
      w.shoot /= 2;
      break;
    default:
      break;
  }
  return w;
}

void BoarLogic::_ChooseNextAttack() {
  if (_is_sniper) {
    _prev_attack = BOAR_STATE::SHOOT_1;
    _GoToState(BOAR_STATE::SHOOT_1, 0);
    return;
  }
  const eng::Vec3 player = _PlayerPosition(), at = _Position();
  // A boar that can lose interest counts the choices made while the player is more than 9 units
  // above or below it. Each choice within that height takes one off again, down to 0. At five it
  // calms down to IDLE and picks no attack.
  if (_can_lose_aggro) {
    if (std::fabs(player.y - at.y) > 9) {
      if (++_pointless_acts_num >= 5) {
        _pointless_acts_num = 0;
        _GoToState(BOAR_STATE::IDLE, 0);
        return;
      }
    } else {
      _pointless_acts_num = std::max(0, _pointless_acts_num - 1);
    }
  }
  const AttackWeights w = _AttackWeights(std::fabs(player.x - at.x));
  // Cleared only after the weights were taken, so one collision sways exactly one draw.
  _collided_with_wall = false;
  // The draw lands in one of four stretches laid end to end. Plant boar 4 units away: jump 130,
  // charge 100, whip 220, shoot 40, together 490. A draw of 300 is past 230 but not past 450, so
  // it whips.
  const float r = _Random() * (w.jump + w.charge + w.whip + w.shoot);
  BOAR_STATE choice;
  if (r <= w.jump)
    choice = BOAR_STATE::JUMP_1;
  else if (r <= w.jump + w.charge)
    choice = BOAR_STATE::CHARGE_1;
  else if (r <= w.jump + w.charge + w.whip)
    choice = BOAR_STATE::WHIP_1;
  else
    choice = BOAR_STATE::SHOOT_1;
  _prev_attack = choice;
  _GoToState(choice, 0);
}

void BoarLogic::_STATE_Jump1() {
  if (++_misc_counter % 13 == 0) _FacePlayer();
  if (_wait_time > (_endangered ? 0.5f : 1.f)) _GoToState(BOAR_STATE::JUMP_2, 0);
}

void BoarLogic::_STATE_Jump2() {
  // The landing counts only once the boar has begun to fall; otherwise the ground contact at
  // take-off could end the jump at once. The hoofs do damage only on the way down.
  if (_misc_counter == 0 && _velocity.y < 0) {
    _misc_counter = 1;  // falling
    _PlayAnim(8);
    if (_hitbox_hoofs) _hitbox_hoofs->Activate(3, 0);
  }
  if (_misc_counter == 1 && _Grounded()) _GoToState(BOAR_STATE::JUMP_RECOVERY, 0);
}

// The entry work of JUMP_RECOVERY: ends the hoof attack, shows the impact and flings the rocks.
// The borrowed hitbox at the feet is separate from the hoofs and lasts 0.1 s.
void BoarLogic::_Landing() {
  _Stop();
  if (_hitbox_hoofs) _hitbox_hoofs->Deactivate(0);
  _Sfx("heavy_stomp", 1, 0.6f, _TypePitch(0.8f, 1));
  if (QM2::camera_control) QM2::camera_control->ActionShake(0.25f, 0.0625f, 2, 0, false);
  const eng::Vec3 at = _Position();
  _Particles(C_PART::COLOR_BITS, at, 7, {1, 1}, DIRECTION::UP, "7f5c44");
  _PlayAnim(9);
  const float dx = _type == BOAR_TYPE::BABY ? 0.75f : 1.25f;
  _Dust({at.x - dx, at.y - 0.875f, 0}, 0.7f, DIRECTION::LEFT);
  _Dust({at.x + dx, at.y - 0.875f, 0}, 0.7f, DIRECTION::RIGHT);
  if (_type != BOAR_TYPE::BABY) {
    if (_endangered) {
      // An endangered boar throws two pairs of rocks. The flag makes the first pair fly high;
      // _DebrisAttack clears it, so the pair 0.1 s later flies low.
      _fling_debris_high = true;
      _DebrisAttack();
      eng::engine().tweens().DelayedCall(
          0.1f, [this] { _DebrisAttack(); }, QM2::OBJ_CLR_ON_LVL_LOAD);
    } else {
      _DebrisAttack();
    }
  }
  if (QM2::item_gen)
    QM2::item_gen->BorrowHitbox(0.1f, false, {at.x, at.y - 1, 0}, {2, 2}, _AttackRecord("q1_boar_wind"),
                                nullptr, Hitbox_TEAM_ORIENTATION::ENEMY, 0);
}

void BoarLogic::_DebrisAttack() {
  const std::optional<PT> kind = Row(_type).debris;
  if (!kind || !QM2::item_gen) return;
  const eng::Vec3 at = _Position();
  const bool high = _fling_debris_high;
  for (int side : {-1, 1}) {
    // The high pair rises steeply (4 across, 12 up), the low pair goes flatter and wider (7
    // across, 6 up). The side, -1 or 1, mirrors speed, start point, angle and spin.
    const eng::Vec2 v = high ? eng::Vec2{4.f * side, 12} : eng::Vec2{7.f * side, 6};
    QM2::item_gen->SummonProjectile({at.x + 1.25f * side, at.y - 0.25f, 0})
        ->SetProjectileType(*kind, nullptr)
        ->SetMovement(PM::GRAVITY_THROWN, v, side < 0 ? 110.f : 70.f, 0, -20, true, side < 0 ? 15.f : -15.f,
                      0);
  }
  _fling_debris_high = false;
}

void BoarLogic::_STATE_JumpRecovery() {
  // An endangered boar enters the pause with 0.65 instead of 0.35, so it waits 0.35 s rather than
  // 0.65 s before the next attack.
  if (_wait_time > 0.5f) _GoToState(BOAR_STATE::AGGRO_IDLE, _endangered ? 0.65f : 0.35f);
}

void BoarLogic::_STATE_Charge1() {
  if (++_misc_counter % 18 == 0) _FacePlayer();
  if (_wait_time > (_endangered ? 0.8f : 1.6f)) _GoToState(BOAR_STATE::CHARGE_2, 0);
}

void BoarLogic::_STATE_Charge2() {
  ++_misc_counter;
  const eng::Vec3 at = _Position(), player = _PlayerPosition();
  const bool moving_right = _velocity.x > 0;
  // The counter runs in rounds of five steps. Once the boar has run past the player, each round
  // adds 0.2 s to the timer, so the charge reaches its limit of 4 sooner than it would while still
  // approaching.
  if (_misc_counter == 2 && moving_right && at.x > player.x) _wait_time += 0.2f;
  if (_misc_counter == 3 && !moving_right && at.x < player.x) _wait_time += 0.2f;
  if (_misc_counter == 5) {
    _misc_counter = 0;
    _Dust({at.x - 0.5f + _Random(), at.y - 0.75f, 0}, 0.8f,
          moving_right ? DIRECTION::LEFT : DIRECTION::RIGHT);
    // Less than 0.1 units of progress in five steps means something blocks the way. The flag set
    // here makes the next attack choice favour the jump.
    if (std::fabs(at.x - _prev_x_pos) < 0.1f) {
      _GoToState(BOAR_STATE::CHARGE_REBOUND, 0);
      _collided_with_wall = true;
      return;
    }
    _prev_x_pos = at.x;
  }
  if (_wait_time > 4) _GoToState(BOAR_STATE::CHARGE_SLOW, 0);
}

void BoarLogic::_STATE_ChargeSlow() {
  ++_misc_counter;
  if (std::fabs(_velocity.x) > 3 && _misc_counter % 6 == 0) {
    const eng::Vec3 at = _Position();
    _Dust({at.x - 0.5f + _Random(), at.y - 0.75f, 0}, 0.7f,
          _velocity.x > 0 ? DIRECTION::LEFT : DIRECTION::RIGHT);
  }
  // The speed fades only on the ground. From 11 it drops below 3, where the dust stops, after 26
  // steps.
  if (_Grounded()) _velocity.x *= 0.95f;
  if (_wait_time > 1.2f) _GoToState(BOAR_STATE::AGGRO_IDLE, 0);
}

void BoarLogic::_STATE_ChargeRebound() {
  if (_wait_time > 1.429f) _GoToState(BOAR_STATE::AGGRO_IDLE, _endangered ? -0.5f : -1.f);
}

void BoarLogic::_STATE_Whip() {
  if (_wait_time > 1.6f) _GoToState(BOAR_STATE::AGGRO_IDLE, 0);
}

void BoarLogic::_STATE_Shoot() {
  // The counter stays 0 until the animation's "shoot" event fires spore 0 and sets it to 1. The
  // next two steps then fire spores 1 and 2 and leave it at 3, so one event gives three spores.
  if (_misc_counter == 1 || _misc_counter == 2) {
    _Fire(_misc_counter);
    ++_misc_counter;
  }
  if (_wait_time > 2.25f) _GoToState(BOAR_STATE::AGGRO_IDLE, 0);
}

void BoarLogic::_STATE_Hurt() {
  // Timer and friction matter only on the ground: a boar knocked into the air stays hurt until it
  // lands, however long that takes. ReceiveAttackResult starts the timer at -1, so the state lasts
  // at least 1.1 s.
  if (!_Grounded()) return;
  _velocity.x *= 0.85f;
  if (_wait_time > 0.1f) _GoToState(BOAR_STATE::AGGRO_IDLE, 0);
}

void BoarLogic::_STATE_Defeated() {
  const eng::Vec3 at = _Position();
  if (_Grounded()) {
    _velocity.x *= 0.85f;
    if (_misc_counter == 0 && _wait_time > 0.1f) {
      _misc_counter = 1;  // the thud, once
      if (QM2::camera_control) QM2::camera_control->ActionShake(0.25f, 0.03125f, 2, 0, false);
      _CommonSfx(139, 1, 0.6f, _TypePitch(0.6f, 0.9f));
      _Dust({at.x - 0.75f, at.y - 0.875f, 0}, 0.7f, DIRECTION::LEFT);
      _Dust({at.x + 0.75f, at.y - 0.875f, 0}, 0.7f, DIRECTION::RIGHT);
    }
  }
  // From 6 to 8 s the body shrinks towards 0.4 and darkens towards black, a small amount each
  // step. The sign of the x scale is kept, or a mirrored boar would turn round while shrinking.
  if (_wait_time > 6) {
    const eng::Vec3 s = _transform->localScale();
    const float size = eng::mathf::MoveTowards(std::fabs(s.x), 0.4f, 0.004f);
    _transform->SetLocalScale({s.x < 0 ? -size : size, eng::mathf::MoveTowards(s.y, 0.4f, 0.004f), s.z});
    if (_sprite) {
      const eng::Color c = _sprite->color();
      _sprite->SetColor({eng::mathf::MoveTowards(c.r, 0, 0.006f), eng::mathf::MoveTowards(c.g, 0, 0.006f),
                         eng::mathf::MoveTowards(c.b, 0, 0.006f), c.a});
    }
  }
  if (_wait_time <= 8) return;
  _Particles(C_PART::Q1_CLOUD, at, 5, {1, 1}, DIRECTION::UP, "9e578d");
  _Particles(C_PART::Q1_CLOUD, at, 6, {1, 1}, DIRECTION::UP, "6e579e");
  _CommonSfx(101, 1, 0.7f, _Pitch(1, 0.1f));
  _ReleaseLoopingAudio();
  _RecordDefeat();
  // Loot drops only when no defeat script was given. The recycling comes last, after the sound,
  // the record and the loot are dealt with.
  if (!_defeat_script) _DropLoot(Row(_type).loot, true);
  _Recycle();
}

// ---- the plant boar's whip and spores ----

void BoarLogic::_WhipStrike() {
  const eng::Vec3 at = _Position();
  const float dir = FacesRight() ? 1.f : -1.f;
  for (float f : {0.32f, 0.64f, 0.96f})
    _Particles(C_PART::Q1_CLOUD, {at.x + dir * 5 * f, at.y, 0}, 1, {1, 1}, DIRECTION::UP, std::nullopt);
  if (!QM2::item_gen) return;
  Hitbox_AttackStat stat = _AttackRecord("q1_arboar_whip");
  stat.knock_back_angle = dir > 0 ? 45.f : 135.f;
  // The box's centre lies half its width ahead (4.8125 / 2 = 2.40625), so it reaches from the
  // boar's middle to 4.8125 units in front. Changing the width means changing the offset with it.
  // The three puffs at 1.6, 3.2 and 4.8 units mark the same reach.
  QM2::item_gen->BorrowHitbox(0.1f, true, {at.x + dir * 2.40625f, at.y - 0.325f, 0}, {4.8125f, 0.75f}, stat,
                              _transform, Hitbox_TEAM_ORIENTATION::ENEMY, 0);
}

void BoarLogic::_ShootEvent() {
  const eng::Vec3 at = _Position();
  const float dir = FacesRight() ? 1.f : -1.f;
  const eng::Vec3 muzzle{at.x + dir, at.y + 1.5f, 0};
  _Particles(C_PART::SPARK_RAYS, muzzle, 0, {dir, 1}, DIRECTION::UP, "f7941d");
  _Particles(C_PART::Q1_CLOUD, muzzle, 1, {0.7f, 0.7f}, DIRECTION::UP, GL::white_color);
  const float player_x = _PlayerPosition().x;
  const bool behind = FacesRight() ? player_x < at.x : player_x > at.x;
  // Decides the aim for all three spores of this volley. A player behind the boar is not aimed at:
  // the spores go to a fixed spot 8.5 units ahead. With the player in front this still happens in
  // 40 percent of cases.
  _shoot_forward = behind || _Random() < 0.4f;
  _Sfx("arboar_launch", 1, 0.4f, _shoot_forward ? 1.15f : 0.85f);
  _Fire(0);
  _misc_counter = 1;
}

void BoarLogic::_Fire(int spore_index) {
  if (_is_sniper) {
    _SnipeFire(spore_index);
    return;
  }
  if (!QM2::item_gen) return;
  const eng::Vec3 at = _Position();
  const float dir = FacesRight() ? 1.f : -1.f;
  const eng::Vec3 muzzle{at.x + dir, at.y + 1.5f, 0};
  eng::Vec3 target = _shoot_forward ? eng::Vec3{at.x + dir * 8.5f, at.y, 0} : _PlayerPosition();
  // Spores 1 and 2 land 4 units to either side of spore 0's target. The player's position is read
  // anew for each spore, so an aimed volley follows a moving player slightly.
  if (spore_index == 1) target.x -= 4;
  if (spore_index == 2) target.x += 4;
  // The gravity of -25 is given both to this calculation and to the projectile's movement; if the
  // two differed, the spore would miss the target.
  const eng::Vec2 v = GL::M_CalculateProjectileArcVelocity(muzzle, target, 7.5f, -25);
  // Taken from the flight and not from the boar's facing, because the shift can put the target
  // behind the muzzle. Facing right at x = 0 the muzzle is at 1; with the player at 3, spore 1
  // aims at -1 and flies left.
  const bool right = v.x > 0;
  QM2::item_gen->SummonProjectile(muzzle)
      ->SetProjectileType(PT::Q1_ARBOAR_SPORE, nullptr)
      ->SetMovement(PM::GRAVITY_THROWN, v, right ? 70.f : 110.f, 0, -25, right, right ? -15.f : 15.f, 0);
}

// A sniper's spores do not leave its muzzle. Each starts 20 units above the player and 2 to 6
// units to the left, then flies straight at the player's position, shifted like the normal volley,
// with a speed from 22 to 30.
void BoarLogic::_SnipeFire(int spore_index) {
  if (!QM2::item_gen) return;
  const eng::Vec3 player = _PlayerPosition();
  const eng::Vec3 start{player.x - 2 - 4 * _Random(), player.y + 20, 0};
  eng::Vec3 target = player;
  if (spore_index == 1) target.x -= 4;
  if (spore_index == 2) target.x += 4;
  const float angle = GL::M_Vector2ToAngle({target.x - start.x, target.y - start.y});
  const eng::Vec2 v = GL::M_AngleToVector2(angle, 22 + 8 * _Random());
  QM2::item_gen->SummonProjectile(start)
      ->SetProjectileType(PT::Q1_ARBOAR_SPORE, nullptr)
      ->SetMovement(PM::STRAIGHT, v, angle, angle, 0, true, 0, 0);
}

// Called through the hook set in Awake, not by a particular boar, so it may not rely on any boar's
// fields. The direction mirrors the speed, the angle (70 or 110) and the spin.
void BoarLogic::FireSporeSplinter(eng::Vec3 origin, bool going_right) {
  if (!QM2::item_gen) return;
  QM2::item_gen->SummonProjectile(origin)
      ->SetProjectileType(PT::Q1_ARBOAR_SPLINT, nullptr)
      ->SetMovement(PM::GRAVITY_THROWN, {going_right ? 8.f : -8.f, 5.f}, going_right ? 70.f : 110.f, 0.f,
                    -25.f, going_right, going_right ? -15.f : 15.f, 0.f);
}

// ---- events ----

void BoarLogic::_BoarFallFx() {
  if (QM2::camera_control) QM2::camera_control->ActionShake(0.25f, 0.0625f, 2, 0, false);
  _CommonSfx(139, 1, 0.6f, 0.6f);
  const eng::Vec3 at = _Position();
  _Particles(C_PART::COLOR_BITS, at, 7, {1, 1}, DIRECTION::UP, "7f5c44");
  _Dust({at.x - 1.25f, at.y - 0.875f, 0}, 0.7f, DIRECTION::LEFT);
  _Dust({at.x + 1.25f, at.y - 0.875f, 0}, 0.7f, DIRECTION::RIGHT);
}

void BoarLogic::_OnStringEvent(const std::string& e) {
  const eng::Vec3 at = _Position();
  if (e == "hoof_smoke") {
    _Sfx("crow_flap", 1, 0.5f, _Pitch(1, 0.1f));
    _Dust({at.x, at.y - 0.75f, 0}, 0.5f, FacesRight() ? DIRECTION::LEFT : DIRECTION::RIGHT);
  } else if (e == "whip_attack") {
    _WhipStrike();
  } else if (e == "whip_sfx") {
    _Sfx("slime_boss_whip", 1, 0.35f, _Pitch(1, 0.1f));
  } else if (e == "shoot") {
    _ShootEvent();
  } else if (e == "play_idle") {
    _PlayAnim(0);
  } else if (e == "body_shake" || e == "body_shake_small") {
    if (QM2::juicer && _sprite)
      QM2::juicer->J_ShakeZero(&_sprite->transform(), e == "body_shake" ? 0.5f : 0.25f, 0.03125f,
                               eng::Ease::Linear, nullptr);
  } else if (e == "wake_sniper") {
    _GoToState(BOAR_STATE::SHOOT_1, 0);
  } else if (e == "wake_special") {
    // Skips CHARGE_1, so a woken special boar runs at once without the wind-up.
    _GoToState(BOAR_STATE::CHARGE_2, 0);
  } else if (e == "boar_fall") {
    _BoarFallFx();
  }
}

void BoarLogic::InformEvent(int event_id) {
  if (!IsAlertEvent(event_id)) return;
  // Only a calm boar reacts to an ally's alert; one that is already fighting, hurt or defeated
  // would otherwise have its state cut short.
  if (_InState(&BoarLogic::_STATE_Idle) || _InState(&BoarLogic::_STATE_Grazing) ||
      _InState(&BoarLogic::_STATE_Walking) || _InState(&BoarLogic::_STATE_IdleSentry))
    _GoToState(BOAR_STATE::ALERTED, 0);
}

// Striking a hurtbox or a liftable object ends the charge with a rebound. Unlike the wall test
// this leaves _collided_with_wall alone, so the next attack choice is not tilted towards the jump.
void BoarLogic::InformAttackResult(Hurtbox_AttackResult attack_result) {
  if (!_InState(&BoarLogic::_STATE_Charge2)) return;
  if (attack_result.collided_layer_mask == GL::mask_HURTBOX ||
      attack_result.collided_layer_mask == GL::mask_LIFTABLE)
    _GoToState(BOAR_STATE::CHARGE_REBOUND, 0);
}

// Writes the jumper's new velocity through the reference: 4 units sideways, away from the boar,
// and 7 up, with z kept. Without a bouncer, or at exactly the same x, the push goes left.
VIZU_JUMP_RXN BoarLogic::ReceiveGalesJump(eng::Transform* bouncer_transform, eng::Vec3& velocity) {
  if (QM2::juicer && _sprite)
    QM2::juicer->J_ScaleSineWobble(&_sprite->transform(), 0.175f, 0.15f, 1, eng::Ease::Linear, nullptr, 0);
  _Sfx("q1_puki_bounce", 1, 0.5f, 1);
  const bool right_of_boar = bouncer_transform && bouncer_transform->position().x > _Position().x;
  velocity = {right_of_boar ? 4.f : -4.f, 7, velocity.z};
  return VIZU_JUMP_RXN::BOUNCE_REPELLED;
}

// ---- hits ----

bool BoarLogic::ReceiveAttackResult(Hurtbox_AttackResult attack_result) {
  if (_is_sniper || !StateFn) return false;
  // A defeated boar stays in the room for 8 s; it is defeated once.
  if (IsDefeated()) return false;
  const int damage = attack_result.final_damage_transferred;
  _ShowDamage(damage);
  hp -= damage;
  // Happens once per life, at 35 percent of the full hit points: for the baby's 70 that is 24
  // left, since 25 / 70 is still 0.357. From then on the wind-ups are shorter, the charge is
  // faster and the jump's gravity stronger.
  if (!_endangered && static_cast<float>(hp) / static_cast<float>(max_hp) <= 0.35f) {
    _endangered = true;
    _gravity = -48.f;
  }
  const eng::Vec2 kb = attack_result.knock_back;
  if (hp <= 0) {
    if (!_DefeatGuard()) return false;
    if (_hurtbox) _hurtbox->Activate(false, 0, 0);
    _Particles(C_PART::COLOR_BITS_XSMALL, _Position(), 5, {1, 1}, DIRECTION::UP, "6dcff6");
    _velocity = {kb.x, 1.5f * kb.y, 0};
    if (QM2::juicer && _sprite)
      QM2::juicer->J_ScaleSineWobble(&_sprite->transform(), 0.6f, 0.3f, 3, eng::Ease::Linear, nullptr, 0);
    _GoToState(BOAR_STATE::DEFEATED, 0);
    return true;
  }
  // A knock-back of 10 or more breaks off the current action. A weaker one only pushes the boar,
  // and the attack under way goes on.
  if (kb.Length() >= 10) {
    if (_Random() < 0.6f) _Sfx("boar_hurt", 1, 0.5f, _Pitch(1, 0.05f), 0.25f);
    if (QM2::juicer && _sprite)
      QM2::juicer->J_ScaleSineWobble(&_sprite->transform(), 0.5f, 0.15f, 3, eng::Ease::Linear, nullptr, 0);
    _Particles(C_PART::COLOR_BITS_XSMALL, _Position(), 2, {1, 1}, DIRECTION::UP, "6dcff6");
    _velocity = {kb.x, 1.5f * kb.y, 0};
    _GoToState(BOAR_STATE::HURT, 0);
    // Must follow _GoToState, which overwrites the timer.
    _wait_time = -1;
  } else {
    _momentum_x = kb.x;
    // In mid-jump the vertical speed is left alone, so a light hit cannot change the height or the
    // time of the jump.
    if (!_InState(&BoarLogic::_STATE_Jump2)) _velocity.y = kb.y;
    if (QM2::juicer && _sprite)
      QM2::juicer->J_ScaleSineWobble(&_sprite->transform(), 0.175f, 0.15f, 2, eng::Ease::Linear, nullptr, 0);
    if (_InState(&BoarLogic::_STATE_Walking) || _InState(&BoarLogic::_STATE_Idle) ||
        _InState(&BoarLogic::_STATE_Grazing))
      _GoToState(BOAR_STATE::ALERTED, 0);
  }
  _AlertAllies({16, 10});
  return false;
}
