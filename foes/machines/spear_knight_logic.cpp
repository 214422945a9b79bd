// The spear knight: set-up, states, the move choice, the slice, the charge, the throw, hits and
// events.
#include "foes/machines/spear_knight_logic.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "physics_combat/projectile_logic.h"

namespace {

// Runs a spear-carrying foe as a state machine. Set-up picks the first state from the instruction,
// _GoToState sets up each state's animation, speed and routine, and the routines move on when
// _wait_time passes a limit or the surroundings demand it. The blows themselves are struck by
// string events such as "vert_slice_atk" and "spear_throw", so a state has to last long enough for
// its event to come. Between attacks the knight returns to AGGRO_IDLE, where weights based on
// distance, height and nearby bombs choose the next move. Hits can stagger it out of a state or
// end it.
constexpr FoeTraits kKnightTraits{.uses_mover = true, .uses_momentum = true, .sparkle_period = 21};
using KS = SpearKnightLogic::KNIGHT_STATE;
using COA = SpearKnightLogic::RECOMMENDED_COA;
using PT = ProjectileLogic::PROJECTILE_TYPE;
using PM = ProjectileLogic::PROJECTILE_MOVE;

}  // namespace

SpearKnightLogic::SpearKnightLogic() : CreatureFoe<SpearKnightLogic>(kKnightTraits) {}

// Sorts the hitboxes by their object's name. A name other than "Hitbox" and "Hitbox2" lands in
// _hitbox3, so an extra hitbox child would replace the one found before it.
void SpearKnightLogic::Awake() {
  FoeFrame::Awake();
  _velocity = {};
  for (Hitbox* h : gameObject()->GetComponentsInChildren<Hitbox>(true)) {
    h->SetLogicHolder(_transform);
    const std::string& name = h->gameObject()->name();
    if (name == "Hitbox")
      _hitbox = h;
    else if (name == "Hitbox2")
      _hitbox2 = h;
    else
      _hitbox3 = h;
  }
}

void SpearKnightLogic::Start() {
  _SetUpLayer(GL::num_layer_ENEMY, Mover2::MOVER_COLLISION_RULE::TEAM_ENEMY_GHOST);
  _gravity = -38.f;
  _terminal_vy = -15.f;
  _SetUpHurtbox(Hurtbox::HURTBOX_MATERIAL::HIDE, 2, {1, 2.25f}, {0, 0}, 2.f);
  // The vertical slice and the slash that ends a charge share one set of stats; the thrust in
  // between has its own. Knock-back angles are set at each blow, as they depend on the facing.
  _SetUpHitbox(_hitbox, "q1_spearknight_slash");
  _SetUpHitbox(_hitbox2, "q1_spearknight_thrust");
  _SetUpHitbox(_hitbox3, "q1_spearknight_slash");
}

// ---- set-up ----

SpearKnightLogic* SpearKnightLogic::Initialize_SpearKnight(
    const std::string& object_code, const std::string& defeated_GIS, const std::string& alerted_GIS,
    bool face_right, const std::string& instruction, const std::optional<std::string>& special_instruction,
    const std::string& sort_order) {
  _instruction = instruction;
  _momentum_x = 0;
  _can_lose_aggro = true;
  _is_mob_type = false;
  // The mere presence of a special instruction makes the knight shiny; its text is not read here.
  _shiny = special_instruction.has_value();
  _shiny_count = 0;
  W::SetUp(*this, object_code, defeated_GIS, alerted_GIS, face_right, sort_order);
  // A charge switches this hitbox on for 10, so a reused knight could otherwise start with a live
  // spear.
  if (_hitbox2) _hitbox2->Deactivate(0);
  if (instruction.empty() || instruction == "pacing")
    _GoToState(KS::IDLE, 0);
  else if (instruction == "sentry")
    _GoToState(KS::SENTRY, 0);
  else if (instruction == "sentry_alt")
    _GoToState(KS::SENTRY_ALT, 0);
  else if (instruction == "real_time_spawn")
    _GoToState(KS::SPAWNING_IN, 0);
  else if (instruction == "cutscene")
    _GoToState(KS::CUTSCENE, 0);
  else
    throw std::invalid_argument(kUnknownInstruction + instruction);
  return this;
}

// Has to follow Initialize_SpearKnight, which clears the flag again. The flag also withholds the
// loot on defeat.
void SpearKnightLogic::MakeMobType() {
  hp = 30;
  _is_mob_type = true;
}

// ---- states ----

void SpearKnightLogic::_GoToState(KNIGHT_STATE new_state, float new_wait_time) {
  // Set before the switch so that a case can override it: ALERTED and SUCCESSFUL_ATTACK start at
  // -0.5, which stretches the 0.5 wait of _STATE_AggroIdle to 1.
  _wait_time = new_wait_time;
  _misc_counter = _misc_counter2 = 0;
  // StateFn still holds the old routine here, so this must stay ahead of the switch. It makes a
  // knight hit halfway through its fade-in opaque again, and from then on distance no longer lets
  // it give up.
  if (_InState(&SpearKnightLogic::_STATE_SpawningIn)) {
    _can_lose_aggro = false;
    if (_sprite) _sprite->SetColor(eng::Color::White());
  }
  _state = new_state;
  switch (new_state) {
    case KS::CUTSCENE:
      _SetAnim(0);
      _velocity.x = 0;
      StateFn = nullptr;
      break;
    case KS::SPAWNING_IN:
      _SetAnim(0);
      if (_sprite) _sprite->SetColor({1, 1, 1, 0});
      _velocity = {};
      StateFn = &SpearKnightLogic::_STATE_SpawningIn;
      break;
    case KS::IDLE:
      _SetAnim(0);
      W::CalmEntry(*this);
      StateFn = &SpearKnightLogic::_STATE_Idle;
      break;
    case KS::SENTRY:
      _SetAnim(0);
      W::CalmEntry(*this);
      StateFn = &SpearKnightLogic::_STATE_Sentry;
      break;
    case KS::SENTRY_ALT:
      _SetAnim(0);
      W::CalmEntry(*this);
      StateFn = &SpearKnightLogic::_STATE_SentryAlt;
      break;
    case KS::PACE_FORWARD:
      W::PaceEntry(*this);
      StateFn = &SpearKnightLogic::_STATE_Pace;
      break;
    case KS::JUMP_FORWARD:
      _SetAnim(2);
      _velocity.x = 0;  // the leap comes with "pace_jump"
      StateFn = &SpearKnightLogic::_STATE_JumpForward;
      break;
    case KS::JUMP_LAND_IDLE:
      // The nested call sets animation 0 and leaves _state at IDLE, so the landing animation has
      // to be set after it.
      _GoToState(KS::IDLE, new_wait_time);
      W::Footstep(*this, 0.9f);
      _SetAnim(4);
      break;
    case KS::HURTING:
      _SetAnim(-1);
      W::HurtEntry(*this);
      StateFn = &SpearKnightLogic::_STATE_Hurt;
      break;
    case KS::ALERTED:
      _SetAnim(0);
      W::AlertedEntry(*this, true);
      StateFn = &SpearKnightLogic::_STATE_AggroIdle;
      _wait_time = -0.5f;
      break;
    case KS::SUCCESSFUL_ATTACK:
      // No animation is set, so the slice's own plays on through the longer pause.
      _aggroed = true;
      StateFn = &SpearKnightLogic::_STATE_AggroIdle;
      _wait_time = -0.5f;
      break;
    case KS::AGGRO_IDLE:
      _SetAnim(0);
      _velocity.x = 0;
      _aggroed = true;
      StateFn = &SpearKnightLogic::_STATE_AggroIdle;
      break;
    case KS::AGGRO_VERT_SLICE:
      _SetAnim(5);
      _velocity.x = 0;
      _aggroed = true;
      W::FacePlayer(*this);
      _Sfx("raise_weapon", 1, 0.4f, 1);
      StateFn = &SpearKnightLogic::_STATE_VertSlicing;
      break;
    case KS::AGGRO_SPEAR_THROW:
      _SetAnim(6);
      _velocity.x = 0;
      _aggroed = true;
      W::FacePlayer(*this);
      _Sfx("spearknight_grunt", 1, 0.4f, 0.95f);
      StateFn = &SpearKnightLogic::_STATE_SpearThrowing;
      break;
    case KS::AGGRO_CHARGE_ATK_1:
      _SetAnim(7);
      _velocity.x = 0;
      _aggroed = true;
      // The run that follows takes its direction from this flip; AGGRO_CHARGE_ATK_2 does not turn
      // to the player again.
      _SetFlipped(!(_PlayerPosition().x > _Position().x));
      _Sfx("spearknight_charge", 1, 0.5f, _Pitch(1, 0.05f));
      StateFn = &SpearKnightLogic::_STATE_AggroCharge1;
      break;
    case KS::AGGRO_CHARGE_ATK_2: {
      _SetAnim(8);
      _aggroed = true;
      const float d = W::Dir(*this);
      // Set once for the whole run, as _STATE_AggroCharge2 applies no friction.
      _velocity.x = 13 * d;
      // 135 facing right and 45 facing left: the levelled spear lifts the player backwards.
      if (_hitbox2) _hitbox2->attack_stats.knock_back_angle = d > 0 ? 135.f : 45.f;
      const eng::Vec3 at = _Position();
      W::Cloud(*this, {at.x - d, at.y - 0.625f, 0}, d > 0 ? DIRECTION::LEFT : DIRECTION::RIGHT);
      // Outlasts the run on purpose of reach: "charge_slice", a stagger, defeat or a new set-up
      // switches it off.
      if (_hitbox2) _hitbox2->Activate(10, 0);
      StateFn = &SpearKnightLogic::_STATE_AggroCharge2;
      break;
    }
    case KS::AGGRO_CHARGE_ATK_3:
      _SetAnim(9);
      _aggroed = true;
      _Sfx("spearknight_charge2", 1, 0.3f, 1);
      _CommonSfx(174, 1, 0.35f, 0.8f);
      StateFn = &SpearKnightLogic::_STATE_AggroCharge3;
      break;
  }
}

void SpearKnightLogic::_STATE_SentryAlt() {
  if (W::SentryLook(*this, 10, false, 12)) return;
  W::SentryTurn(*this, KS::SENTRY_ALT);
}

void SpearKnightLogic::_STATE_JumpForward() {
  W::Friction(*this);
  // The counter makes this a one-time switch to the falling animation.
  if (_misc_counter == 0 && _velocity.y < 0) {
    _misc_counter = 1;
    _SetAnim(3);
  }
  // The knight still stands on the ground until "pace_jump" lifts it; without the wait it would
  // count as landed before it had leapt.
  if (_wait_time > 0.5f && W::Grounded(*this)) _GoToState(KS::JUMP_LAND_IDLE, 0);
}

void SpearKnightLogic::_STATE_SpawningIn() {
  // Fades in at double rate: half visible at 0.25, fully at 0.5, when the first move is chosen.
  if (_sprite) _sprite->SetColor({1, 1, 1, std::min(1.f, 2 * _wait_time)});
  if (_wait_time <= 0.5f) return;
  if (_sprite) _sprite->SetColor(eng::Color::White());
  _ChooseNextAttack();
}

void SpearKnightLogic::_STATE_AggroIdle() {
  W::Friction(*this);
  if (_wait_time > 0.5f) _ChooseNextAttack();
}

SpearKnightLogic::AttackWeights SpearKnightLogic::_AttackWeights() const {
  const float d = _DistanceToPlayer2D();
  AttackWeights w{10, 10, 10};
  if (d < 3.5f) {
    w.slice = 40;
  } else if (d > 8.5f) {
    w.charge = 55;
    w.spear_throw = 40;
  }
  if (std::fabs(_PlayerPosition().y - _Position().y) > 4) w.spear_throw += 30;
  if (W::BombNear(*this)) w.charge += 40;
  return w;
}

void SpearKnightLogic::_ChooseNextAttack() {
  // Comes first: a knight that gives up must not be sent into an attack as well.
  if (W::GiveUp(*this, _can_lose_aggro && _DistanceToPlayer2D() > 8, 8)) return;
  const AttackWeights w = _AttackWeights();
  const float r = _Random() * (w.slice + w.charge + w.spear_throw);
  static constexpr KNIGHT_STATE kMoves[] = {KS::AGGRO_VERT_SLICE, KS::AGGRO_CHARGE_ATK_1,
                                            KS::AGGRO_SPEAR_THROW};
  // The weights must be listed in the order of kMoves, as the picked index selects the state.
  _GoToState(kMoves[PickWeighted({w.slice, w.charge, w.spear_throw}, r)], 0);
}

void SpearKnightLogic::_STATE_VertSlicing() {
  W::Friction(*this);
  if (_wait_time > 1.375f) _GoToState(KS::AGGRO_IDLE, 0);
}

void SpearKnightLogic::_STATE_SpearThrowing() {
  W::Friction(*this);
  if (_wait_time > 2) _GoToState(KS::AGGRO_IDLE, 0);
}

void SpearKnightLogic::_STATE_AggroCharge1() {
  // The wind-up takes no friction, so the slow advance from "charge_start" carries on until the
  // run replaces it.
  if (_wait_time > 0.857f) _GoToState(KS::AGGRO_CHARGE_ATK_2, 0);
}

// Spreads its checks over a cycle of four steps: surroundings, whether the player was passed, the
// time limit, then the spear tip against the ground. The last one restarts the cycle. Each check
// therefore reacts up to three steps late.
void SpearKnightLogic::_STATE_AggroCharge2() {
  const int c = _misc_counter++;
  if (c == 0) {
    const COA scan = _ScanEnvironment(FacesRight(), 1);
    if (scan == COA::TURN_BACK_WALL && W::Grounded(*this)) {
      _GoToState(KS::AGGRO_CHARGE_ATK_3, 0);
    } else if (scan == COA::JUMP && W::Grounded(*this)) {
      // The hop leaves state and sideways speed alone, so the charge goes on over the obstacle.
      _velocity.y = 12;
      W::Wobble(*this, 0.25f, 0.15f, 2);
    }
  } else if (c == 1) {
    const float px = _PlayerPosition().x, x = _Position().x;
    // Once the player is behind, each cycle adds 0.2 on top of the passing time, so an overshot
    // charge ends sooner than the limit of 2.
    if (FacesRight() ? px < x : px > x) _wait_time += 0.2f;
  } else if (c == 2) {
    if (_wait_time > 2) _GoToState(KS::AGGRO_CHARGE_ATK_3, 0);
  } else {
    // _misc_counter2 allows one clang per run; _GoToState clears it for the next charge.
    if (_misc_counter2 == 0 && _hitbox2) {
      const eng::Vec3 p = _hitbox2->transform().position();
      if (eng::Physics2D::OverlapPoint({p.x, p.y}, GL::mask_GROUND)) {
        W::ClangIfInGround(*this, _hitbox2);
        _misc_counter2 = 1;
      }
    }
    _misc_counter = 0;
  }
}

void SpearKnightLogic::_STATE_AggroCharge3() {
  // Slides to a halt on the ground only: ten steps bring 13 down to about 5.6, while a knight in
  // the air keeps its speed. AGGRO_IDLE cuts off what is left.
  if (W::Grounded(*this)) _velocity.x *= 0.92f;
  if (std::fabs(_velocity.x) < 0.1f) _velocity.x = 0;
  if (_wait_time > 0.8f) _GoToState(KS::AGGRO_IDLE, 0);
}

// ---- attacks ----

void SpearKnightLogic::_VertSlice() {
  _Sfx("spearknight_slice", 1, 0.4f, _Pitch(1, 0.05f));
  const bool right = FacesRight();
  if (_hitbox) {
    // 150 mirrors 30, so the player is knocked up and away from the knight on either side. It is
    // set before the hitbox goes live.
    _hitbox->attack_stats.knock_back_angle = right ? 30.f : 150.f;
    _hitbox->Activate(0.1f, 0);
  }
  W::ClangIfInGround(*this, _hitbox);
  const eng::Vec3 at = _Position();
  const float d = W::Dir(*this);
  const DIRECTION back = right ? DIRECTION::LEFT : DIRECTION::RIGHT;
  W::Cloud(*this, {at.x - 0.5f * d, at.y - 0.625f, 0}, back);
  W::Cloud(*this, {at.x - 1.5f * d, at.y - 0.625f, 0}, back);
  W::Gust("q1_viking_wind", right ? 150.f : 30.f, {at.x, at.y - 0.5f, 0}, {2, 1});
}

// Aims at the player but at most 15 degrees off the level. Facing right with an aim of 350, the
// difference wraps to -10 and the throw goes out at -10; unwrapped, 350 would be clamped to +15
// and fly upward instead. Facing left with an aim of 200, 20 is cut to 15 and gives 195.
float SpearKnightLogic::_ThrowAngle() const {
  const eng::Vec3 at = _Position(), player = _PlayerPosition();
  const float aim = GL::M_Vector2ToAngle({player.x - at.x, player.y - at.y});
  const float facing = FacesRight() ? 0.f : 180.f;
  float delta = std::fmod(aim - facing + 540.f, 360.f) - 180.f;  // the shorter way, in [-180, 180)
  delta = std::clamp(delta, -15.f, 15.f);
  return facing + delta;
}

void SpearKnightLogic::_ThrowSpear() {
  const eng::Vec3 at = _Position();
  const float d = W::Dir(*this);
  _Sfx("spearknight_throw", 1, 0.4f, 1);
  if (!QM2::item_gen) return;
  const float a = _ThrowAngle();
  const eng::Vec2 v = GL::M_AngleToVector2(a, 15);
  // Starts one unit ahead and 0.75 up, though the angle was measured from the knight's own
  // position. As that angle stays within 15 degrees of the facing, the sign of v.x below tells
  // left from right.
  QM2::item_gen->SummonProjectile({at.x + d, at.y + 0.75f, 0})
      ->SetProjectileType(PT::Q1_KNIGHT_JAVELIN, nullptr)
      ->SetMovement(PM::STRAIGHT, v, v.x > 0 ? 20.f : 160.f, a, 0, true, 0, 0);
}

void SpearKnightLogic::_ChargeSlice() {
  // The thrust ends before the slash begins, so the two are not live together.
  if (_hitbox2) _hitbox2->Deactivate(0);
  const bool right = FacesRight();
  if (_hitbox3) {
    _hitbox3->attack_stats.knock_back_angle = right ? 30.f : 150.f;
    _hitbox3->Activate(0.1f, 0);
  }
  W::ClangIfInGround(*this, _hitbox3);
  const eng::Vec3 at = _Position();
  const float d = W::Dir(*this);
  const DIRECTION ahead = right ? DIRECTION::RIGHT : DIRECTION::LEFT;
  W::Cloud(*this, {at.x + 3 * d, at.y - 0.625f, 0}, ahead);
  W::Cloud(*this, {at.x + 2 * d, at.y - 0.625f, 0}, ahead);
}

// ---- events and hits ----

void SpearKnightLogic::InformEvent(int event_id) {
  if (event_id == 0 || event_id == 1) {
    W::Footstep(*this, _Pitch(1, 0.1f));
    if (event_id == 1) {
      const eng::Vec3 at = _Position();
      W::Cloud(*this, {at.x, at.y - 0.625f, 0}, DIRECTION::RIGHT);
    }
  } else if (IsAlertEvent(event_id) && hp > 0 && !_aggroed) {
    _GoToState(KS::ALERTED, 0);
  }
}

// Carries out the moments inside an animation. Apart from "charge_if_idle", an event acts whatever
// state the knight is in; an unknown one throws.
void SpearKnightLogic::_OnStringEvent(const std::string& e) {
  if (e == "vert_slice_atk") {
    _VertSlice();
  } else if (e == "charge_start") {
    _velocity.x = 4 * W::Dir(*this);
  } else if (e == "pace_jump") {
    W::Footstep(*this, 1.2f);
    _velocity = {5 * W::Dir(*this), 13, 0};
  } else if (e == "play_idle") {
    _SetAnim(0);
  } else if (e == "body_wobble") {
    W::Wobble(*this, 0.25f, 0.1f, 1);
  } else if (e == "charge_if_idle") {
    // Pacing, leaping and fighting knights ignore this event.
    if (_InState(&SpearKnightLogic::_STATE_Idle) || _InState(&SpearKnightLogic::_STATE_Sentry) ||
        _InState(&SpearKnightLogic::_STATE_SentryAlt))
      _GoToState(KS::AGGRO_CHARGE_ATK_1, 0);
  } else if (e == "spear_throw") {
    _ThrowSpear();
  } else if (e == "throw_ready") {
    W::FacePlayer(*this);
    W::Shake(*this, 0.35f, 0.03125f);
  } else if (e == "face_player") {
    W::FacePlayer(*this);
  } else if (e == "fight!") {
    // Also the way out of CUTSCENE, which has no routine to leave by itself.
    _GoToState(KS::AGGRO_IDLE, 0);
  } else if (e == "charge_slice") {
    _ChargeSlice();
  } else {
    throw std::invalid_argument(kUnknownEvent + e);
  }
}

void SpearKnightLogic::InformAttackResult(Hurtbox_AttackResult attack_result) {
  // Only a slice that lands earns the longer pause; hits by the charge or the javelin change
  // nothing here.
  if (W::HitThePlayer(attack_result) && _InState(&SpearKnightLogic::_STATE_VertSlicing))
    _GoToState(KS::SUCCESSFUL_ATTACK, 0);
}

bool SpearKnightLogic::ReceiveAttackResult(Hurtbox_AttackResult attack_result) {
  W::TakeDamage(*this, attack_result);
  const eng::Vec2 kb = attack_result.knock_back;
  // Tested after the damage is taken. True is returned just for the hit that defeats the knight.
  if (hp > 0) {
    W::SendOutAlerts(*this);
    if (W::Staggers(kb)) {
      // A stagger breaks off a charge, so its spear must go dead too; a mere flinch leaves state
      // and spear as they are.
      if (_hitbox2) _hitbox2->Deactivate(0);
      _Sfx("spearknight_hurt", 1, 0.5f, _Pitch(1, 0.05f), 0.25f);
      W::Stagger(*this, kb, KS::HURTING);
    } else {
      W::Flinch(*this, kb);
    }
    return false;
  }
  // Keeps a second hit from repeating the loot, the record and the carcass.
  if (!_DefeatGuard()) return false;
  _shiny = false;
  if (_hitbox2) _hitbox2->Deactivate(0);
  _RecordDefeat();
  W::DefeatFx(*this);
  _Sfx("spearknight_defeat", 1, 0.5f, _Pitch(1, 0.05f));
  if (!_is_mob_type) _DropLoot("Q1_SPEARKNIGHT", true);
  _LeaveCarcass(-30, kb, true, kb.x > 0, std::nullopt);
  StateFn = nullptr;
  // Last, because the effects, loot and carcass above still belong to the knight in play.
  _Recycle();
  return true;
}
