// The ninja: set-up, states, the attack choice and the run, the star and the sword, hits and
// events.
#include "foes/machines/ninja_logic.h"

#include <cmath>
#include <stdexcept>

#include "effects/sound_generator.h"
#include "physics_combat/projectile_logic.h"

namespace {

// Drives the ninja through a state table: _GoToState sets pose, speed and flags and picks the
// routine that _RunStateFn then runs each fixed step. Fighting moves lead back to AGGRO_IDLE,
// whose routine draws the next move from weights set by distance, recent hits and nearby bombs.
// The throw and slash routines merely wait; the star and the sword blow are released by string
// events, so the words in _OnStringEvent must match the ones sent. Hits enter through
// ReceiveAttackResult, which staggers the ninja or ends its life.
constexpr FoeTraits kNinjaTraits{.uses_mover = true, .sparkle_period = 25};
using NS = NinjaLogic::NINJA_STATE;
using COA = NinjaLogic::RECOMMENDED_COA;
using PT = ProjectileLogic::PROJECTILE_TYPE;
using PM = ProjectileLogic::PROJECTILE_MOVE;

}  // namespace

NinjaLogic::NinjaLogic() : CreatureFoe<NinjaLogic>(kNinjaTraits) {}

void NinjaLogic::Awake() {
  FoeFrame::Awake();
  _velocity = {};
}

void NinjaLogic::Start() {
  _SetUpLayer(GL::num_layer_ENEMY, Mover2::MOVER_COLLISION_RULE::TEAM_ENEMY_GHOST);
  _gravity = -38.f;
  _terminal_vy = -15.f;
  if (_platbox) _platbox->SetSize({0.875f, 1.625f});
  _SetUpHurtbox(Hurtbox::HURTBOX_MATERIAL::HIDE, 0, {1, 1.75f}, {0, 0.0625f}, 2.f);
  _SetUpHitbox(_hitbox, "q1_ninja_slash");
}

void NinjaLogic::Initialize_Ninja(const std::string& object_code, const std::string& defeated_GIS,
                                  const std::string& alerted_GIS, bool face_right,
                                  const std::string& instruction,
                                  const std::optional<std::string>& special_instruction,
                                  const std::string& sort_order) {
  _dont_run = false;
  _holding_ninja_star = false;
  _shiny = special_instruction.has_value();
  _shiny_count = 0;
  W::SetUp(*this, object_code, defeated_GIS, alerted_GIS, face_right, sort_order);
  // Starts far beyond the 1.5 s that _AttackWeights tests, so a fresh ninja gets no extra urge to
  // run.
  _time_since_last_attack = 100;
  if (_hitbox) _hitbox->Deactivate(0);
  // Every word but "dont_run" puts the ninja on a task.
  _performing_task = !instruction.empty() && instruction != "dont_run";
  if (instruction.empty()) {
    _GoToState(NS::IDLE, 0);
  } else if (instruction == "sentry") {
    _GoToState(NS::SENTRY, 0);
  } else if (instruction == "sentry_alt") {
    _GoToState(NS::SENTRY_ALT, 0);
  } else if (instruction == "cutscene") {
    _GoToState(NS::CUTSCENE, 0);
  } else if (instruction == "GIS_SPAWNED") {
    _GoToState(NS::GIS_SPAWNED, 0);
  } else if (instruction == "dont_run") {
    _dont_run = true;
    _GoToState(NS::IDLE, 0);
  } else {
    throw std::invalid_argument(kUnknownInstruction + instruction);
  }
}

void NinjaLogic::_RunStateFn() {
  // The clock advances before the routine, so a choice made in this step sees the current value.
  // It measures time since the ninja was last hit, not since it last struck.
  _time_since_last_attack += eng::time().fixedDeltaTime;
  CreatureFoe<NinjaLogic>::_RunStateFn();
}

NinjaLogic::RECOMMENDED_COA NinjaLogic::_ScanEnvironment(bool look_right, float look_ahead_x) const {
  const WarriorScan s = W::Scan(*this, look_right, look_ahead_x);
  if (s == WarriorScan::MOVE_FORWARD) return COA::MOVE_FORWARD;
  return s == WarriorScan::JUMP ? COA::JUMP : COA::TURN_BACK;
}

// ---- states ----

void NinjaLogic::_GoToState(NINJA_STATE new_state, float new_wait_time) {
  // Both counters are reset before the range check, so a number outside 0 to 14 still clears them
  // but leaves the state and its routine running. Some entries below overwrite the wait time
  // passed in.
  _wait_time = new_wait_time;
  _misc_counter = 0;
  if (static_cast<int>(new_state) > 14 || static_cast<int>(new_state) < 0) return;
  _state = new_state;
  switch (new_state) {
    case NS::IDLE:
      _SetAnim(0);
      W::CalmEntry(*this);
      StateFn = &NinjaLogic::_STATE_Idle;
      break;
    case NS::PACE_FORWARD:
      W::PaceEntry(*this);
      StateFn = &NinjaLogic::_STATE_Pace;
      break;
    case NS::JUMP_FORWARD:
      _SetAnim(6);
      _velocity = {4 * W::Dir(*this), 13, 0};
      StateFn = &NinjaLogic::_STATE_JumpForward;
      break;
    case NS::ALERTED:
      _SetAnim(0);
      W::AlertedEntry(*this, true);
      StateFn = &NinjaLogic::_STATE_AggroIdle;
      // Shares the AGGRO_IDLE routine, which acts once the wait passes 0.5; starting at -0.5 makes
      // an alerted ninja hesitate about 1 s instead of half a second.
      _wait_time = -0.5f;
      break;
    case NS::HURTING:
      _SetAnim(3);
      W::HurtEntry(*this);
      StateFn = &NinjaLogic::_STATE_Hurt;
      break;
    case NS::AGGRO_IDLE:
      _SetAnim(0);
      _velocity.x = 0;
      _aggroed = true;
      StateFn = &NinjaLogic::_STATE_AggroIdle;
      break;
    case NS::AGGRO_JUMP:
      _SetAnim(6);
      _aggroed = true;
      // Sets the vertical speed alone, so a jump out of a run keeps the 8 units of horizontal
      // speed.
      _velocity.y = 13;
      StateFn = &NinjaLogic::_STATE_AggroJump;
      break;
    case NS::AGGRO_RUN: {
      _SetAnim(4);
      _aggroed = true;
      const bool right = _ShouldRunByGoingRight();
      _velocity.x = right ? 8.f : -8.f;
      _SetFlipped(!right);
      // A random head start on the 7 steps a run takes before its first scan: from 4, the scan
      // first happens on the third step.
      _misc_counter = eng::engine().random().Range(0, 7);
      StateFn = &NinjaLogic::_STATE_AggroRun;
      break;
    }
    case NS::AGGRO_THROW:
      _SetAnim(2);
      _velocity.x = 0;
      _aggroed = true;
      _holding_ninja_star = false;
      StateFn = &NinjaLogic::_STATE_AggroThrow;
      break;
    case NS::AGGRO_SLASH:
      _SetAnim(5);
      _velocity.x = 0;
      _aggroed = true;
      W::FacePlayer(*this);
      _Sfx("ninja_unsheathe", 1, 0.4f, 1);
      StateFn = &NinjaLogic::_STATE_AggroSlash;
      break;
    case NS::SENTRY:
      _SetAnim(0);
      W::CalmEntry(*this);
      StateFn = &NinjaLogic::_STATE_Sentry;
      break;
    case NS::SENTRY_ALT:
      _SetAnim(0);
      W::CalmEntry(*this);
      StateFn = &NinjaLogic::_STATE_SentryAlt;
      break;
    case NS::JUMP_IN_PLACE:
      _SetAnim(0);
      _CommonSfx(199, 1, 0.5f, 1);
      if (QM2::item_gen)
        QM2::item_gen->DisplaySymbol(_Position() + eng::Vec3{0, 1, 0}, DamageNumberLogic::SYMBOL::EXCLAMATION,
                                     STYLE::HOVER_AND_FLASH_RED, nullptr);
      W::FacePlayer(*this);
      _aggroed = false;
      _velocity.x = 0;
      // The routine hops when the wait reaches 2 and then restarts it from 0, so the first hop
      // comes after 1 s and later ones 2 s apart.
      _wait_time = 1;
      StateFn = &NinjaLogic::_STATE_JumpInPlace;
      break;
    case NS::CUTSCENE:
      _SetAnim(0);
      _velocity.x = 0;
      // With no routine the ninja stays put until an event or a hit moves it to another state.
      StateFn = nullptr;
      break;
    case NS::GIS_SPAWNED:
      _SetAnim(6);
      _aggroed = true;
      _velocity = {};
      W::FacePlayer(*this);
      _Sfx("ninja_unsheathe", 1, 0.4f, 0.7f);
      StateFn = &NinjaLogic::_STATE_SpawningIn;
      break;
  }
}

void NinjaLogic::_STATE_SentryAlt() {
  _STATE_Sentry();
  // The shared look may already have changed the state; without this check the turn would run on
  // top of the new one.
  if (!_InState(&NinjaLogic::_STATE_SentryAlt)) return;
  W::SentryTurn(*this, NS::SENTRY_ALT);
}

void NinjaLogic::_STATE_JumpForward() {
  W::Friction(*this);
  // The half second keeps the ground contact of the take-off from being taken for the landing.
  if (_wait_time > 0.5f && W::Grounded(*this)) _GoToState(NS::IDLE, 0);
}

void NinjaLogic::_STATE_JumpInPlace() {
  ++_misc_counter;
  if (W::Grounded(*this)) _SetAnim(0);
  // Works in a cycle of 37 steps: one look for the player at step 18, one turn toward the player
  // at step 37. The early return means a hop due on step 18 waits for the next step.
  if (_misc_counter == 18) {
    if (_SpotPlayer(kValues.view, false, true)) _GoToState(NS::ALERTED, 0);
    return;
  }
  if (_misc_counter >= 37) {
    W::FacePlayer(*this);
    _misc_counter = 0;
  }
  if (_wait_time >= 2) {
    _wait_time = 0;
    _velocity.y = 8;
    _SetAnim(6);
  }
}

void NinjaLogic::_STATE_AggroIdle() {
  if (_wait_time > 0.5f) _ChooseNextAttack();
}

void NinjaLogic::_STATE_AggroJump() {
  if (_wait_time > 0.5f && W::Grounded(*this)) _GoToState(NS::AGGRO_IDLE, 0);
}

void NinjaLogic::_STATE_AggroRun() {
  if (_misc_counter < 7) {
    ++_misc_counter;
    if (_misc_counter < 7) return;
  }
  if (_wait_time > 2.5f) _GoToState(NS::AGGRO_IDLE, 0);
  const COA scan = _ScanEnvironment(FacesRight(), 0.75f);
  if (scan == COA::JUMP)
    _GoToState(NS::AGGRO_JUMP, 0);
  else if (scan == COA::TURN_BACK)
    _GoToState(NS::AGGRO_IDLE, 0);
}

void NinjaLogic::_STATE_AggroThrow() {
  if (_wait_time > 2) _GoToState(NS::AGGRO_IDLE, 0);
}

void NinjaLogic::_STATE_AggroSlash() {
  if (_wait_time > 2) _GoToState(NS::AGGRO_IDLE, 0);
}

void NinjaLogic::_STATE_SpawningIn() {
  if (W::Grounded(*this)) _GoToState(NS::AGGRO_THROW, 0);
}

// Weights are relative and need not add up to 100. At distance 6 they are 10, 10 and 60, so a star
// has 60 chances in 80; a hit within the last 1.5 s raises run to 50, leaving the star 60 in 120.
// "dont_run" lowers the run weight only within 5 units, and a near bomb adds 200 even then.
NinjaLogic::AttackWeights NinjaLogic::_AttackWeights() const {
  const float d = _DistanceToPlayer2D();
  AttackWeights w;
  if (d > 5)
    w = {10, 10, 60};
  else if (d > 3.5f)
    w = {_dont_run ? 20.f : 70.f, 40, 10};
  else
    w = {_dont_run ? 20.f : 60.f, 60, 10};
  if (_time_since_last_attack < 1.5f) w.run += 40;
  if (W::BombNear(*this)) w.run += 200;
  return w;
}

void NinjaLogic::_ChooseNextAttack() {
  if (W::GiveUp(*this, std::fabs(_PlayerPosition().y - _Position().y) > 5, 6)) return;
  const AttackWeights w = _AttackWeights();
  // The draw is scaled to the total, and kMoves must keep the order of the weights passed below.
  // With 10, 10, 60 and a random value of 0.5, r is 40, past the first two shares, so the star is
  // thrown.
  const float r = _Random() * (w.run + w.slash + w.star);
  static constexpr NINJA_STATE kMoves[] = {NS::AGGRO_RUN, NS::AGGRO_SLASH, NS::AGGRO_THROW};
  _GoToState(kMoves[PickWeighted({w.run, w.slash, w.star}, r)], 0);
}

// ---- attacks ----

void NinjaLogic::_ThrowNinjaStar() {
  const bool right = FacesRight();
  if (QM2::item_gen)
    QM2::item_gen->SummonProjectile(_Position())
        ->SetProjectileType(PT::Q1_NINJA_STAR, nullptr)
        ->SetMovement(PM::STRAIGHT, {right ? 9.f : -9.f, 0}, right ? 70.f : 110.f, 0, 0, right, -15, 0);
  _Sfx("ninja_throw", 1, 0.4f, 1);
}

void NinjaLogic::_SlashSword() {
  _Sfx("ninja_slash", 1, 0.4f, _Pitch(1, 0.05f));
  const eng::Vec3 at = _Position();
  const float d = W::Dir(*this);
  W::Cloud(*this, {at.x + 0.5f, at.y - 0.625f, 0}, DIRECTION::RIGHT);
  W::Cloud(*this, {at.x - 0.5f, at.y - 0.625f, 0}, DIRECTION::LEFT);
  W::Cloud(*this, {at.x + 1.5f * d, at.y - 0.625f, 0}, d > 0 ? DIRECTION::RIGHT : DIRECTION::LEFT);
  if (_hitbox) {
    // Set before the hitbox goes live, so the blow pushes away from the ninja: 30 degrees to the
    // right, or its mirror image 150 to the left.
    _hitbox->attack_stats.knock_back_angle = d > 0 ? 30.f : 150.f;
    _hitbox->Activate(0.1f, 0);
  }
}

// ---- events and hits ----

void NinjaLogic::InformEvent(int event_id) {
  if (event_id == 0)
    W::Footstep(*this, _Pitch(1, 0.1f));
  else if (IsAlertEvent(event_id) && !_performing_task && !_aggroed)
    _GoToState(NS::ALERTED, 0);
}

void NinjaLogic::_OnStringEvent(const std::string& e) {
  if (e == "prepare_throw") {
    W::Shake(*this, 0.3f, 0.03125f);
  } else if (e == "hold_star") {
    // Facing is settled here, when the star appears in the hand; the later "throw" event uses that
    // facing without turning again.
    W::FacePlayer(*this);
    _holding_ninja_star = true;
  } else if (e == "throw") {
    _holding_ninja_star = false;
    _ThrowNinjaStar();
  } else if (e == "prepare_slash") {
    W::ShakeAdvanced(*this, 0.3f, 0.03125f, 1);
  } else if (e == "slash") {
    _SlashSword();
  } else if (e == "jump_in_place") {
    // In other states the word is accepted and does nothing, whereas an unknown word throws.
    if (_InState(&NinjaLogic::_STATE_Sentry) || _InState(&NinjaLogic::_STATE_SentryAlt))
      _GoToState(NS::JUMP_IN_PLACE, 0);
  } else if (e == "fight!") {
    _GoToState(NS::AGGRO_IDLE, 0);
  } else {
    throw std::invalid_argument("");
  }
}

bool NinjaLogic::ReceiveAttackResult(Hurtbox_AttackResult attack_result) {
  // Damage comes off first, because the test of hp further down decides between stagger and
  // defeat.
  W::TakeDamage(*this, attack_result);
  _time_since_last_attack = 0;
  const eng::Vec2 kb = attack_result.knock_back;
  if (_holding_ninja_star) {
    _holding_ninja_star = false;
    const eng::Vec3 at = _Position();
    if (QM2::sound_g)
      QM2::sound_g->PlayUncommonSfx("q1_star_hit", {at.x, at.y + 0.5f, 0}, 1, 0.5f, _Pitch(1.3f, 0.05f), 0);
    // The star flies against the horizontal push and 1.5 times as high: a knock-back of (4, 2)
    // sends it off at (-4, 3).
    _LeaveCarcass(-8, {-kb.x, 1.5f * kb.y}, true, kb.x > 0, std::nullopt);
  }
  if (hp > 0) {
    W::SendOutAlerts(*this);
    _Sfx("ninja_hurt", 1, 0.5f, _Pitch(1, 0.05f));
    W::Stagger(*this, kb, NS::HURTING);
    return false;
  }
  // Past this guard come the one-time effects: the record, the carcass and the loot. A refused hit
  // returns false before any of them.
  if (!_DefeatGuard()) return false;
  _ReleaseLoopingAudio();
  _RecordDefeat();
  W::DefeatFx(*this);
  _Sfx("ninja_defeat", 1, 0.5f, 1);
  _LeaveCarcass(-18, kb * 2.4f, true, kb.x > 0, std::nullopt);
  // A ninja that carries an alert script leaves no loot.
  if (_alerted_GIS.empty()) _DropLoot("Q1_NINJA", true);
  StateFn = nullptr;
  _Recycle();
  return true;
}
