// The crossbow knight: set-up, states, the attack choice and the run, the aim and the volley, the
// shove, hits and events.
#include "foes/machines/bow_knight_logic.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "effects/sound_generator.h"
#include "physics_combat/projectile_logic.h"

namespace {

// Runs the knight as a state machine: _GoToState does the entry work of a state and stores its
// step function in StateFn, and that function watches _wait_time and _misc_counter to decide when
// to leave. Calm states end when the player is spotted, an alert arrives or a hit lands. From then
// on the knight keeps returning to _ChooseNextAttack, which rolls between running, shoving and
// shooting. A shot passes through an aim state into a volley state and empties the crossbow, so a
// later shooting pick becomes a reload. Movement, sight and damage steps common to warriors come
// from the W helpers.
constexpr FoeTraits kBowKnightTraits{.uses_mover = true, .sparkle_period = 25};
using KS = BowKnightLogic::KNIGHT_STATE;
using COA = BowKnightLogic::RECOMMENDED_COA;
using PT = ProjectileLogic::PROJECTILE_TYPE;
using PM = ProjectileLogic::PROJECTILE_MOVE;

}  // namespace

BowKnightLogic::BowKnightLogic() : CreatureFoe<BowKnightLogic>(kBowKnightTraits) {}

void BowKnightLogic::Awake() {
  FoeFrame::Awake();
  _velocity = {};
}

void BowKnightLogic::Start() {
  _SetUpLayer(GL::num_layer_ENEMY, Mover2::MOVER_COLLISION_RULE::TEAM_ENEMY_GHOST);
  _gravity = -38.f;
  _terminal_vy = -15.f;
  if (_platbox) _platbox->SetSize({0.6875f, 1.75f});
  _SetUpHurtbox(Hurtbox::HURTBOX_MATERIAL::HIDE, 2, {0.8125f, 1.75f}, {0, 0}, 2.f);
  _SetUpHitbox(_hitbox, "q1_bowknight_shove");
}

BowKnightLogic* BowKnightLogic::Initialize_BowKnight(const std::string& object_code,
                                                     const std::string& defeated_GIS,
                                                     const std::string& alerted_GIS, bool face_right,
                                                     const std::string& instruction,
                                                     const std::optional<std::string>& special_instruction,
                                                     const std::string& sort_order) {
  // The flags are reset before a state is entered, because the entry can change them: SPAWNING_IN
  // turns _can_lose_aggro off again. MakeMobType has to follow this call, since the mob flag is
  // cleared here.
  _is_sniper = false;
  _can_lose_aggro = true;
  _is_mob_type = false;
  // Only the presence of the value counts, so an empty string also makes the knight shiny.
  _shiny = special_instruction.has_value();
  _shiny_count = 0;
  W::SetUp(*this, object_code, defeated_GIS, alerted_GIS, face_right, sort_order);
  // Starts far beyond the 1.25 s window in _AttackWeights, so a fresh knight does not act as if it
  // had just been hit.
  _time_since_last_attack = 100;
  _bolts_loaded = true;
  _performing_task = false;
  _aim_sfx_index = -1;
  if (_hitbox) _hitbox->Deactivate(0);
  if (instruction.empty() || instruction == "pacing") {
    _GoToState(KS::IDLE, 0);
  } else if (instruction == "sniper") {
    // A sniper shares the sentry state; the flag alone widens its sight box and lowers its urge to
    // run.
    _is_sniper = true;
    _GoToState(KS::SENTRY, 0);
  } else if (instruction == "sentry") {
    _GoToState(KS::SENTRY, 0);
  } else if (instruction == "sentry_alt") {
    _GoToState(KS::SENTRY_ALT, 0);
  } else if (instruction == "jump_in_place") {
    _GoToState(KS::JUMP_IN_PLACE, 0);
  } else if (instruction == "real_time_spawn") {
    _GoToState(KS::SPAWNING_IN, 0);
  } else {
    throw std::invalid_argument(kUnknownInstruction + instruction);
  }
  return this;
}

void BowKnightLogic::MakeMobType() {
  hp = 20;
  _is_mob_type = true;
}

void BowKnightLogic::_RunStateFn() {
  // ReceiveAttackResult sets this clock to zero, so it measures the time since the knight was last
  // hit, not since it last attacked.
  _time_since_last_attack += eng::time().fixedDeltaTime;
  CreatureFoe<BowKnightLogic>::_RunStateFn();
}

bool BowKnightLogic::_SpotPlayer() const {
  return _is_sniper ? W::SpotPlayer(*this, 15, false, true, 12) : W::SpotPlayer(*this, 10, false, true, 2);
}

BowKnightLogic::RECOMMENDED_COA BowKnightLogic::_ScanEnvironment(bool look_right, float look_ahead_x) const {
  const WarriorScan s = W::Scan(*this, look_right, look_ahead_x);
  if (s == WarriorScan::MOVE_FORWARD) return COA::MOVE_FORWARD;
  return s == WarriorScan::JUMP ? COA::JUMP : COA::TURN_BACK;
}

// ---- states ----

void BowKnightLogic::_GoToState(KNIGHT_STATE new_state, float new_wait_time) {
  // The timer and counter restart before the range check, so a number outside 0 to 15 leaves the
  // old state running with fresh timing.
  _wait_time = new_wait_time;
  _misc_counter = 0;
  // Must run while StateFn still holds the old state. A knight hit halfway through its fade would
  // otherwise stay see-through.
  if (_InState(&BowKnightLogic::_STATE_SpawningIn) && _sprite) _sprite->SetColor(eng::Color::White());
  if (static_cast<int>(new_state) > 15 || static_cast<int>(new_state) < 0) return;
  _state = new_state;
  switch (new_state) {
    case KS::SPAWNING_IN:
      _SetAnim(0);
      if (_sprite) _sprite->SetColor({1, 1, 1, 0});
      _velocity = {};
      _can_lose_aggro = false;
      StateFn = &BowKnightLogic::_STATE_SpawningIn;
      break;
    case KS::IDLE:
      W::EnterCalm(*this, 0, &BowKnightLogic::_STATE_Idle);
      break;
    case KS::PACE_FORWARD:
      W::PaceEntry(*this);
      StateFn = &BowKnightLogic::_STATE_Pace;
      break;
    case KS::JUMP_FORWARD:
      _SetAnim(16);
      _velocity = {4 * W::Dir(*this), 13, 0};
      StateFn = &BowKnightLogic::_STATE_JumpForward;
      break;
    case KS::ALERTED:
      _SetAnim(8);
      W::AlertedEntry(*this, true);
      _CommonSfx(195, 1, 0.35f, 1.4f);
      StateFn = &BowKnightLogic::_STATE_AggroIdle;
      // The alert has no step function of its own and borrows the aggro idle, which ends past 0.5
      // s. Starting at -0.5 makes the first attack choice come after about 1 s instead of 0.5 s,
      // whatever wait the caller passed.
      _wait_time = -0.5f;
      break;
    case KS::HURTING:
      _SetAnim(-1);
      if (_anim) _anim->Restart(0);
      W::HurtEntry(*this);
      StateFn = &BowKnightLogic::_STATE_Hurt;
      break;
    case KS::AGGRO_IDLE:
      W::EnterAggroIdle(*this, 3, &BowKnightLogic::_STATE_AggroIdle);
      break;
    case KS::AGGRO_JUMP:
      _SetAnim(6);
      _aggroed = true;
      // Only the vertical speed is set, so a jump out of a run keeps the run's 8 units of sideways
      // speed.
      _velocity.y = 13;
      StateFn = &BowKnightLogic::_STATE_AggroJump;
      break;
    case KS::AGGRO_RUN: {
      _SetAnim(4);
      _aggroed = true;
      const bool right = _ShouldRunByGoingRight();
      _velocity.x = right ? 8.f : -8.f;
      _SetFlipped(!right);
      // A random head start staggers the first look at the terrain. Starting at 4, the counter
      // passes 5 and 6 and the third step is the first to scan.
      _misc_counter = eng::engine().random().Range(0, 7);
      StateFn = &BowKnightLogic::_STATE_AggroRun;
      break;
    }
    case KS::AGGRO_RELOAD:
      _SetAnim(9);
      _velocity.x = 0;
      _CommonSfx(195, 1, 0.35f, _Pitch(1, 0.1f));
      StateFn = &BowKnightLogic::_STATE_Reload;
      break;
    case KS::AGGRO_SHOOT_1:
      _SetAnim(12);
      _velocity.x = 0;
      _aggroed = true;
      // The index is kept so that a hit during the aim can cut the sound off; without a sound
      // generator it stays -1.
      _aim_sfx_index = QM2::sound_g ? QM2::sound_g->PlayUncommonSfx("bowknight_aim", _Position(), 1, 0.35f,
                                                                    _Pitch(1, 0.1f), 0)
                                    : -1;
      W::ShakeAdvanced(*this, 0.0625f, 0.0625f, 2);
      W::Wobble(*this, 1.5f, 0.075f, 2);
      StateFn = &BowKnightLogic::_STATE_AggroShoot1;
      break;
    case KS::AGGRO_SHOOT_2:
      _SetAnim(7);
      // Firing on entry ties one volley to one entry; the step function then only waits out the
      // recovery.
      _ShootCrossBolts();
      StateFn = &BowKnightLogic::_STATE_AggroShoot2;
      break;
    case KS::AGGRO_SHOVE:
      _SetAnim(5);
      _velocity.x = 0;
      _aggroed = true;
      // Facing is settled here, but the blow itself waits for the "shove" string event, which uses
      // the direction the knight has by then.
      W::FacePlayer(*this);
      W::ShakeAdvanced(*this, 0.286f, 0.03125f, 1);
      StateFn = &BowKnightLogic::_STATE_AggroShove;
      break;
    case KS::SENTRY:
      W::EnterCalm(*this, 0, &BowKnightLogic::_STATE_Sentry);
      break;
    case KS::SENTRY_ALT:
      W::EnterCalm(*this, 0, &BowKnightLogic::_STATE_SentryAlt);
      break;
    case KS::JUMP_IN_PLACE:
      _SetAnim(0);
      _aggroed = false;
      _velocity.x = 0;
      // Hops are due at 2 s, so the first comes 1 s after entry and later ones, which restart from
      // 0, about 2 s apart.
      _wait_time = 1;
      StateFn = &BowKnightLogic::_STATE_JumpInPlace;
      break;
  }
}

void BowKnightLogic::_STATE_SentryAlt() {
  if (W::SentryLook(*this, 9, false, kValues.view)) return;
  W::SentryTurn(*this, KS::SENTRY_ALT);
}

void BowKnightLogic::_STATE_JumpForward() {
  W::Friction(*this);
  // The counter serves as a one-time flag, so the falling animation is set once, at the first step
  // of descent.
  if (_misc_counter == 0 && _velocity.y < 0) {
    _misc_counter = 1;
    _SetAnim(17);
  }
  // The half second keeps the ground the knight is just leaving from counting as the landing.
  if (_wait_time > 0.5f && W::Grounded(*this)) _GoToState(KS::IDLE, 0);
}

void BowKnightLogic::_STATE_JumpInPlace() {
  ++_misc_counter;
  _SetAnim(W::Grounded(*this) ? 0 : _velocity.y > 0 ? 16 : 17);
  // Looks for the player on every ninth step. Such a step returns early, so a hop due on it slips
  // to the next one.
  if (_misc_counter > 8) {
    _misc_counter = 0;
    if (_SpotPlayer()) _GoToState(KS::ALERTED, 0);
    return;
  }
  if (_wait_time >= 2) {
    _wait_time = 0;
    _velocity.y = 8;
    _SetAnim(16);
  }
}

void BowKnightLogic::_STATE_SpawningIn() {
  // Opacity grows at twice the timer: 0.25 s gives 0.5, and 0.5 s gives full. The cap covers the
  // last step, where the timer is already past 0.5.
  if (_sprite) _sprite->SetColor({1, 1, 1, std::min(1.f, 2 * _wait_time)});
  if (_wait_time <= 0.5f) return;
  if (_sprite) _sprite->SetColor(eng::Color::White());
  _ChooseNextAttack();
}

void BowKnightLogic::_STATE_AggroIdle() {
  if (_wait_time > 0.5f) _ChooseNextAttack();
}

void BowKnightLogic::_STATE_AggroJump() {
  if (_misc_counter == 0 && _velocity.y < 0) {
    _misc_counter = 1;
    _SetAnim(2);
  }
  if (_wait_time > 0.5f && W::Grounded(*this)) {
    _GoToState(KS::AGGRO_IDLE, 0);
    // Set after the state change, because entering the aggro idle picks an animation of its own
    // that would replace this one.
    _SetAnim(15);
  }
}

void BowKnightLogic::_STATE_AggroRun() {
  // Holds back the scan until the counter reaches 7; from then on it stays there and the terrain
  // is checked each step.
  if (_misc_counter < 7) {
    ++_misc_counter;
    if (_misc_counter < 7) return;
  }
  if (_wait_time > 2.5f) _GoToState(KS::AGGRO_IDLE, 0);
  const COA scan = _ScanEnvironment(FacesRight(), 0.75f);
  if (scan == COA::JUMP)
    _GoToState(KS::AGGRO_JUMP, 0);
  else if (scan == COA::TURN_BACK)
    _GoToState(KS::AGGRO_IDLE, 0);
}

void BowKnightLogic::_STATE_Reload() {
  if (_wait_time <= 0.5f) return;
  // Loading does not force a shot: the next choice is rolled afresh, with shooting at 30 instead
  // of 10 in the middle range.
  _bolts_loaded = true;
  _ChooseNextAttack();
}

BowKnightLogic::AttackWeights BowKnightLogic::_AttackWeights() const {
  // Beyond 5 units shooting dominates: at 8 units the weights are run 10, shove 10 and shoot 80 +
  // 10 = 90. The distance part stops growing at 12 units, where shoot reaches 130.
  const float d = _DistanceToPlayer2D();
  const bool close =
      GL::E_SightBox(_Position(), {3.325f, 2}, DIRECTION::LEFT_N_RIGHT, GL::mask_PLAYER) != nullptr;
  AttackWeights w;
  if (d > 5)
    w = {10, 10, std::min(10 * d, 120.f) + 10};
  else if (close)
    w = {10, 70, 10};
  else
    w = {70, 30, _bolts_loaded ? 30.f : 10.f};
  // A recent hit pushes the knight to make room. Hit a second ago with the player 2 units off and
  // inside the box, run 10 becomes 50 and shove 70 becomes 120, against shoot 10.
  if (_time_since_last_attack < 1.25f) {
    w.run += 40;
    if (d < 3.5f) w.shove += 50;
  }
  if (W::BombNear(*this)) w.run += 150;
  // Applied last so that it also shrinks the bonuses: a distant sniper near a bomb gets (10 + 150)
  // × 0.34 = 54.4.
  if (_is_sniper) w.run *= 0.34f;
  return w;
}

void BowKnightLogic::_ChooseNextAttack() {
  // A true answer ends the choice without a roll. With _can_lose_aggro off the height test is
  // false at any height.
  if (W::GiveUp(*this, _can_lose_aggro && std::fabs(_PlayerPosition().y - _Position().y) > 5, 7)) return;
  const AttackWeights w = _AttackWeights();
  // The roll is scaled by the sum, so the weights need not add up to 100. With 10, 10 and 90, a
  // random 0.15 gives 16.5, which lies past run and inside shove.
  const float r = _Random() * (w.run + w.shove + w.shoot);
  const int pick = PickWeighted({w.run, w.shove, w.shoot}, r);
  if (pick == 0)
    _GoToState(KS::AGGRO_RUN, 0);
  else if (pick == 1)
    _GoToState(KS::AGGRO_SHOVE, 0);
  else
    _GoToState(_bolts_loaded ? KS::AGGRO_SHOOT_1 : KS::AGGRO_RELOAD, 0);
}

void BowKnightLogic::_AimAtPlayer() {
  const eng::Vec3 at = _Position(), player = _PlayerPosition();
  _aim_angle = GL::M_Vector2ToAngle({player.x - at.x, player.y - at.y});
}

void BowKnightLogic::_STATE_AggroShoot1() {
  // One count a fixed step: a new aim every 6th, the red puff at the 60th (1.2 s), the white one
  // and the half-second shake at the 90th (1.8 s), both inside the 2 s aim.
  ++_misc_counter;
  if (_misc_counter % 6 == 0) {
    _AimAtPlayer();
    // Mirrored sectors share an animation, such as 0 with 4 and 1 with 3; the turn toward the
    // player supplies left or right.
    static constexpr int kSectorAnims[] = {12, 13, 14, 13, 12, 11, 10, 11};
    const int sector = std::clamp(GL::M_AngleToQuadrant(_aim_angle, 8), 0, 7);
    _SetAnim(kSectorAnims[sector]);
    W::FacePlayer(*this);
  }
  // Both counts are multiples of 6, so the puff sits on an angle taken in this same step.
  if (_misc_counter == 60 || _misc_counter == 90) {
    const eng::Vec2 p = GL::M_GetPointOnCircle(_Position(), 1, _aim_angle);
    if (_misc_counter == 90) W::Shake(*this, 0.5f, 0.03125f);
    _Particles(C_PART::Q1_CLOUD, {p.x, p.y, 0}, -1, {0.8f, 0.8f}, DIRECTION::UP,
               _misc_counter == 60 ? GL::red_color : GL::white_color);
  }
  if (_wait_time > 2) {
    // Aims once more before the change of state, since entering AGGRO_SHOOT_2 fires at once with
    // the stored angle, which could be several steps old.
    _AimAtPlayer();
    _GoToState(KS::AGGRO_SHOOT_2, 0);
  }
}

void BowKnightLogic::_STATE_AggroShoot2() {
  if (_wait_time > 0.75f) _GoToState(KS::AGGRO_IDLE, 0);
}

void BowKnightLogic::_STATE_AggroShove() {
  if (_wait_time > 1) _GoToState(KS::AGGRO_IDLE, 0);
}

// ---- attacks ----

void BowKnightLogic::_NextVolley(float& first, float& second) const {
  first = _aim_angle;
  // With an aim of 30 degrees the side bolt flies at 26 while the flag is off and at 34 while it
  // is on.
  second = _skip_first_bolt ? _aim_angle + 4 : _aim_angle - 4;
}

void BowKnightLogic::_ShootCrossBolts() {
  _bolts_loaded = false;
  _Sfx("bowknight_shot", 1, 0.35f, _Pitch(1, 0.075f));
  const eng::Vec2 m2 = GL::M_GetPointOnCircle(_Position(), 0.75f, _aim_angle);
  const eng::Vec3 m{m2.x, m2.y, 0};
  _Particles(C_PART::SPARK_RAYS, m, 0, GL::M_AngleToVector2(_aim_angle, 1), DIRECTION::UP, "f7941d");
  _Particles(C_PART::Q1_CLOUD, m, 1, {0.7f, 0.7f}, DIRECTION::UP, GL::white_color);
  float middle = 0, side = 0;
  _NextVolley(middle, side);
  if (QM2::item_gen)
    for (float a : {side, middle})
      QM2::item_gen->SummonProjectile(m)
          ->SetProjectileType(PT::Q1_KNIGHT_ARROW, nullptr)
          ->SetMovement(PM::STRAIGHT, GL::M_AngleToVector2(a, 20), a, a, 0, true, 0, 0);
  // Flipped only after _NextVolley has read it, so successive volleys put the side bolt on
  // alternate sides.
  _skip_first_bolt = !_skip_first_bolt;
}

void BowKnightLogic::_ShoveAttack() {
  _Sfx("bowknight_shove", 1, 0.4f, _Pitch(1, 0.1f));
  const eng::Vec3 at = _Position();
  const float d = W::Dir(*this);
  W::Cloud(*this, {at.x + 0.5f, at.y - 0.625f, 0}, DIRECTION::RIGHT);
  W::Cloud(*this, {at.x - 0.5f, at.y - 0.625f, 0}, DIRECTION::LEFT);
  W::Cloud(*this, {at.x + 1.5f * d, at.y - 0.625f, 0}, d > 0 ? DIRECTION::RIGHT : DIRECTION::LEFT);
  if (_hitbox) {
    // 150 is 180 - 30, the same upward push mirrored to the left. It is set before the hitbox goes
    // live so that the first contact already uses it.
    _hitbox->attack_stats.knock_back_angle = d > 0 ? 30.f : 150.f;
    _hitbox->Activate(0.1f, 0);
  }
}

void BowKnightLogic::_StopAimSound() {
  if (QM2::sound_g && _aim_sfx_index >= 0) QM2::sound_g->StopSfx(_aim_sfx_index);
  // Forgetting the index makes a second call do nothing.
  _aim_sfx_index = -1;
}

// ---- events and hits ----

void BowKnightLogic::InformEvent(int event_id) {
  if (event_id == 0 || event_id == 1) {
    if (event_id == 1) {
      const eng::Vec3 at = _Position();
      _Particles(C_PART::COLOR_BITS_XSMALL, {at.x, at.y + 1, 0}, 1, {0, 0}, DIRECTION::UP, "6dcff6");
    }
    W::Footstep(*this, _Pitch(1, 0.1f));
  } else if (IsAlertEvent(event_id) && !_performing_task && !_aggroed) {
    // Reached only by a calm knight, so an ally's alert cannot break off an attack already under
    // way.
    _GoToState(KS::ALERTED, 0);
  }
}

void BowKnightLogic::_OnStringEvent(const std::string& e) {
  // An unlisted word ends in a throw, so any new event word sent to the knight needs a branch
  // here.
  if (e == "play_aggro_idle")
    _SetAnim(3);
  else if (e == "equip_wpn")
    W::ShakeAdvanced(*this, 0.0625f, 0.0625f, 2);
  else if (e == "shove")
    _ShoveAttack();
  else
    throw std::invalid_argument("");
}

bool BowKnightLogic::ReceiveAttackResult(Hurtbox_AttackResult attack_result) {
  W::TakeDamage(*this, attack_result);
  _time_since_last_attack = 0;
  // Checked before the stagger, which replaces the aiming state this test relies on.
  if (_InState(&BowKnightLogic::_STATE_AggroShoot1)) _StopAimSound();
  const eng::Vec2 kb = attack_result.knock_back;
  if (hp > 0) {
    W::SendOutAlerts(*this);
    _Sfx("bowknight_hurt", 1, 0.5f, _Pitch(1, 0.05f));
    W::Stagger(*this, kb, KS::HURTING);
    return false;
  }
  if (!_DefeatGuard()) return false;
  _ReleaseLoopingAudio();
  _RecordDefeat();
  W::DefeatFx(*this);
  _Sfx("bowknight_defeat", 1, 0.3f, 1, 0.25f);
  _LeaveCarcass(-26, kb * 2.4f, true, kb.x > 0, std::nullopt);
  if (!_is_mob_type) _DropLoot("Q1_BOWKNIGHT", true);
  // Cleared before the knight goes back to the pool, so no state step is left to run on it.
  StateFn = nullptr;
  _Recycle();
  return true;
}
