// The slime boss: set-up by variant, the state change and its routines, the attack bag and the range
// decision, the strikes, hits, defeat and script messages.
#include "bosses/first_gen/slime_boss_logic.h"

#include <cmath>
#include <stdexcept>

#include "core/gl.h"
#include "core/qm2.h"
#include "core/save_services.h"
#include "core/services.h"
#include "effects/juice_engine.h"
#include "effects/sound_generator.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/render/renderer.h"
#include "level/level_build_logic.h"
#include "physics_combat/item_generator.h"

namespace {
using S = SlimeBossLogic::SLIME_STATE;
using PT = ProjectileLogic::PROJECTILE_TYPE;
using PM = ProjectileLogic::PROJECTILE_MOVE;

struct Variant {
  int hp, defense;
  float scale;
  const char* color;
  const char* whip;
  PT spit;
};
// Row order is fixed by the set-up, which compares the row index with 1 for poison, 2 for large
// and 3 for mini. Moving a row without changing those comparisons would give a boss the numbers of
// one variant and the flags of another.
constexpr Variant kVariants[4] = {
    {150, 2, 1.f, "4fccff", "q1_slime_boss_whip1", PT::Q1_SLIME_BOSS_SPIT_1},
    {300, 4, 1.f, "49ff11", "q1_slime_boss_whip2", PT::Q1_SLIME_BOSS_SPIT_2},
    {250, 0, 1.5f, "00f4ff", "q1_slime_boss_whip3", PT::Q1_SLIME_BOSS_SPIT_1},
    {175, 2, 0.85f, "A2ED00", "q1_slime_boss_whip1", PT::Q1_ACID_SPIT},
};

float Now() { return eng::time().time; }
}  // namespace

// ---- creation and set-up ----

void SlimeBossLogic::Awake() {
  // The bag is emptied here and not in the set-up, so a boss that is set up again goes on drawing
  // from what its last life left in it.
  _velocity = {};
  FoeFrame::Awake();
  move_pool.clear();
}

void SlimeBossLogic::InitializeQ1SlimeBoss(const std::string& object_code, const std::string& defeated_GIS,
                                           const std::string& instruction, int variant) {
  _BeginLife();
  _ForgetHealthBars();
  // Lowering this flag lets the burst in the dying routine run again. With it still raised from an
  // earlier life, that routine would return early and the boss would never leave.
  _defeat_done = false;
  _object_code = object_code;
  _defeated_GIS = defeated_GIS;
  _instruction = instruction;
  _SetUpLayer(GL::num_layer_ENEMY, Mover2::MOVER_COLLISION_RULE::TEAM_ENEMY_GROUND_OWP_ONLY);
  _SetSortOrder(GL::M_CreateSortOrder_Objects30s());
  _ResetLooks();
  if (_hurtbox) _hurtbox->Activate(true, 0, 0);

  // Any number outside 0, 1 and 3 lands on row 2, so the table index stays in range: variant 3
  // gives row 3, while variants 7 and -1 both give row 2.
  const int row = variant == 0 || variant == 1 || variant == 3 ? variant : 2;
  const Variant& v = kVariants[row];
  _is_poison_type = row == 1;
  _is_anuri_type = row == 2;
  _is_mini_type = row == 3;
  _scale = v.scale;
  hp = max_hp = v.hp;
  _slime_color = v.color;
  _whip_stat = v.whip;
  _spit = v.spit;
  if (_hurtbox) _hurtbox->defense = v.defense;
  _SetUpHitbox(_hitbox, _whip_stat);
  _HitboxOff();

  // The positive x scale makes the boss start out facing left. _scale has to be set by now, and
  // _Face multiplies by it again on each later turn.
  _transform->SetLocalScale(eng::Vec3{1, 1, 1} * _scale);
  if (_sprite) _sprite->SetColor(GL::C_HexToColor(_slime_color, 255));
  _velocity = {};

  // The first state comes last because it relies on the fields above. Both valid starts use the
  // puddle profile, which switches off the hurtbox activated earlier. An unknown instruction
  // throws after the other fields have already been changed.
  if (instruction.empty())
    _GoToState(S::PUDDLE);
  else if (instruction == "sleep")
    _GoToState(S::SLEEP);
  else
    throw std::invalid_argument("Q1_SLIME BOSS enemy received an unrecognized instruction : " + instruction);
}

// Works from the flags, not from the table row, so a normal boss enlarged by "mod_big" changes to
// the large spike stats. Poison is tested first and therefore wins if both flags are set; mini
// alone falls through to the normal stats.
std::string SlimeBossLogic::SpikeStat() const {
  if (_is_poison_type) return "q1_slime_boss_spike2";
  if (_is_anuri_type) return "q1_slime_boss_spike3";
  return "q1_slime_boss_spike1";
}

// ---- the state change ----

void SlimeBossLogic::_GoToState(SLIME_STATE state) {
  // The reset must precede the switch. It clears the horizontal speed through _OnStateClockReset,
  // and the cases below then set their own speed or a negative clock, which a later reset would
  // wipe out.
  _ResetStateClock();
  // Grunts are kept more than two seconds apart. The two rising states play no grunt but refresh
  // the timestamp, so the rise sound is not followed at once by a grunt.
  if (Now() - _last_grunt_time > 2.f && state != S::PUDDLE && state != S::RISING_1 && state != S::RISING_2 &&
      state != S::DYING) {
    _last_grunt_time = Now();
    _SlimeSfx(_Random() < 0.5f ? "slime_boss_grunt1" : "slime_boss_grunt2", 0.4f, _Pitch(1, 0.1f));
  }
  _state = state;
  switch (state) {
    case S::SLEEP:
      _SetSizeProfile(true);
      _SetAnim(8);
      StateFn = &SlimeBossLogic::_STATE_Sleep;
      break;
    case S::PUDDLE:
      _SetSizeProfile(true);
      _SetAnim(8);
      StateFn = &SlimeBossLogic::_STATE_Puddle;
      break;
    case S::RISING_1:
      // A boss that melted for lack of reach gets up with a fresh count; otherwise its next
      // out-of-range decision would melt it again immediately.
      _cant_reach_counter = 0;
      _last_grunt_time = Now();
      _SlimeSfx("slime_boss_rise", 0.4f, _Pitch(1, 0.1f));
      _SpriteShake(1.5f, 0.03125f, 1);
      StateFn = &SlimeBossLogic::_STATE_Rising1;
      break;
    case S::RISING_2:
      _last_grunt_time = Now();
      _SetSizeProfile(false);
      _SetAnim(6);
      _WobbleAround({1, 1, 1}, 1.5f, 0.25f, 3, 1);
      StateFn = &SlimeBossLogic::_STATE_Rising2;
      break;
    case S::IDLE:
      _SetAnim(0);
      StateFn = &SlimeBossLogic::_STATE_Idle;
      break;
    case S::APPROACH_PLAYER: {
      const float speed = _is_anuri_type ? 5.f : 4.f;
      const bool right = PlayerIsRight();
      // The boss walks only if it already faces the player. In the other case the speed stays at
      // the zero left by the reset while the turn clip plays, and the next decision can start the
      // walk.
      if (right && !FacingLeft()) {
        _SetAnim(1);
        _Face(false);
        _velocity.x = speed;
      } else if (!right && FacingLeft()) {
        _SetAnim(1);
        _Face(true);
        _velocity.x = -speed;
      } else {
        _SetAnim(2);  // the turn clip turns the boss with event 5
      }
      StateFn = &SlimeBossLogic::_STATE_ApproachingOrTurning;
      break;
    }
    case S::WHIP_1:
    case S::SPIKE_1:
    case S::SHOOT_1:
      // These three states are requests, not resting places: they store the wanted attack, open a
      // new walking budget and pass straight on to the approach. The nested call sets _state and
      // StateFn, hence the return.
      _current_action = state;
      _move_counter = 0;
      _GoToState(S::APPROACH_PLAYER);
      return;
    case S::WHIP_2:
      _SetAnim(3);
      _SlimeSfx("slime_boss_prepare_atk", 0.4f, 1.15f);
      // The attack routine waits for the clock to rise above zero, so the negative start is the
      // length of the attack. _current_action is left at WHIP_1, which InformAttackResult needs to
      // recognise a landed whip.
      _wait_time = -2.583f;
      StateFn = &SlimeBossLogic::_STATE_Attacking;
      break;
    case S::SPIKE_2:
      // Overwriting the action has two effects. A spike chosen during a whip approach can no
      // longer trigger the combo, and the idle pause after a combo spike draws a new attack
      // instead of repeating SPIKE_2.
      _current_action = S::SPIKE_2;
      _SetAnim(_is_anuri_type ? 10 : 4);
      _SlimeSfx("slime_boss_prepare_atk", 0.4f, 1.15f);
      _wait_time = _is_anuri_type ? -2.3f : -2.f;
      StateFn = &SlimeBossLogic::_STATE_Attacking;
      break;
    case S::SHOOT_2:
      _SetAnim(5);
      _SlimeSfx("slime_boss_shoot", 0.4f, 1);
      _wait_time = -2.834f;
      StateFn = &SlimeBossLogic::_STATE_Attacking;
      break;
    case S::SPIKE_COMBO:
      // The combo borrows the idle routine as a short pause. The stored action tells that routine
      // to continue with SPIKE_2 rather than draw from the bag; SHRINK_1 leads to SHRINK_2 in the
      // same way.
      _current_action = S::SPIKE_COMBO;
      _SetAnim(0);
      StateFn = &SlimeBossLogic::_STATE_Idle;
      break;
    case S::SHRINK_1:
      _current_action = S::SHRINK_1;
      _SetAnim(0);
      StateFn = &SlimeBossLogic::_STATE_Idle;
      break;
    case S::SHRINK_2:
      // Replacing SHRINK_1 here keeps the idle pause after the next rise from melting the boss
      // again.
      _current_action = S::SHRINK_2;
      _SetSizeProfile(true);
      _WobbleAround({1, 1, 1}, 1, 0.25f, 2, 1);
      _SlimeSfx("slime_boss_shrink", 0.4f, _Pitch(1, 0.1f));
      _SetAnim(9);
      StateFn = &SlimeBossLogic::_STATE_Shrink;
      break;
    case S::DYING:
      _current_action = S::DYING;
      _SlimeSfx("slime_boss_death", 0.25f, 1);
      _SetAnim(7);
      _WobbleAround({1, 1, 1}, 1.5f, 0.15f, 3, 1);
      StateFn = &SlimeBossLogic::_STATE_Dying;
      break;
  }
}

// ---- routines ----

void SlimeBossLogic::_STATE_Sleep() {
  // Friction for a boss thrown by a script message: on the ground the speed loses a tenth per
  // step, 5 to 4.5 to 4.05, while in the air it is kept.
  if (_mover2 && _mover2->collision_info.below) _velocity.x *= 0.9f;
}

void SlimeBossLogic::_STATE_Puddle() {
  if (_wait_time < 1.5f) return;
  // The sight test runs on one step in twelve, and not before the puddle has lasted 1.5 on the
  // clock, so a boss that has just melted cannot rise at once.
  if (_CountStep() % 12 != 0) return;
  if (_SightBox(_Position(), {14, 2}, DIRECTION::LEFT_N_RIGHT)) _GoToState(S::RISING_1);
}

void SlimeBossLogic::_STATE_Rising1() {
  if (_CountStep() % 9 == 0) {
    // Drops appear at a random x up to 1.5 to either side of the centre, near the base of the
    // body.
    const eng::Vec3 p = _Position();
    _LiquidParticles({p.x - 1.5f + 3 * _Random(), p.y - 0.75f, 0}, 1, {0, 0});
  }
  if (_wait_time >= 1.5f) _GoToState(S::RISING_2);
}

void SlimeBossLogic::_STATE_Rising2() {
  if (_CountStep() % 9 == 0) {
    const eng::Vec3 p = _Position();
    _LiquidParticles({p.x - 1.5f + 3 * _Random(), p.y - 0.75f, 0}, 1, {2, 2});
  }
  if (_wait_time >= 0.8333f) {
    _GoToState(S::IDLE);
    _LiquidParticles(_Position() + eng::Vec3{0, 1.5f, 0}, 6, {2, 2});
  }
}

void SlimeBossLogic::_STATE_Idle() {
  if (_wait_time < 1) return;
  if (_current_action == S::SPIKE_COMBO)
    _GoToState(S::SPIKE_2);
  else if (_current_action == S::SHRINK_1)
    _GoToState(S::SHRINK_2);
  else
    _ChooseNextAttack();
}

void SlimeBossLogic::_STATE_ApproachingOrTurning() {
  // A decision can come from this timer or from animation event 2. A decision that enters a state
  // restarts the clock, so the timer does not repeat one the clip has just made.
  if (_wait_time >= 1) _DoAttackOrMoveAgain();
}

void SlimeBossLogic::_STATE_Attacking() {
  if (_wait_time > 0) _GoToState(S::IDLE);
}

void SlimeBossLogic::_STATE_Shrink() {
  if (_wait_time >= 1) _GoToState(S::PUDDLE);
}

void SlimeBossLogic::_STATE_Dying() {
  if (_CountStep() % 9 == 0) _LiquidParticles(_Position(), 1, {1, 1});
  // The burst waits for 2.3 on the clock and happens once per life; the flag is raised before any
  // of the effects run.
  if (_wait_time < 2.3f || _defeat_done) return;
  _defeat_done = true;
  const eng::Vec3 p = _Position();
  if (_is_poison_type || _is_mini_type) {
    _Sfx("q1_zombot_spit", 1, 0.4f, 1);
    _CreatePoisonOozes();
  }
  // Loot drops only when no defeat script was given, but the defeat is recorded in both cases.
  if (_defeated_GIS.empty()) _DropLoot("Q1_SLIME_BOSS", true);
  _RecordDefeat();
  _LiquidParticles(p + eng::Vec3{0, 3, 0}, 12, {2, 2});
  _LiquidParticles(p + eng::Vec3{0, 3, 0}, 8, {2, 2}, true);
  _CameraShake(0.25f, 0.0625f, 2, 0);
  if (QM2::juicer)
    QM2::juicer->DEPREC_J_BurstLight(eng::Color::White(), p, 8, 6, 6, -2, 35, eng::Ease::OutQuad, nullptr);
  // Clearing the routine stops the per-step work during the last second, before the delayed _Exit
  // hands the boss back.
  StateFn = nullptr;
  if (QM2::level_builder && QM2::level_builder->GetLevelName() == kReviewRoom && QM2::services.publisher)
    QM2::services.publisher->OenIosReview(kReviewKey);
  _After(1, [this] { _Exit(); });
}

// ---- the attack bag and the range decision ----

void SlimeBossLogic::_ChooseNextAttack() {
  // A full bag holds nine entries, three of each kind, so the kinds even out over nine draws. Up
  // to six equal attacks can still follow each other, when three end one bag and three begin the
  // next.
  if (move_pool.empty()) {
    for (int i = 0; i < 3; ++i)
      for (S s : {S::WHIP_1, S::SPIKE_1, S::SHOOT_1}) move_pool.push_back(s);
    Shuffle(move_pool);
  }
  const S next = move_pool.front();
  move_pool.erase(move_pool.begin());
  _GoToState(next);
}

bool SlimeBossLogic::_IsItTimeToShrink(bool attack_in_range) {
  if (attack_in_range) {
    _cant_reach_counter = 0;
    return false;
  }
  // The first two misses return false and the third starts the melt. The count then stays at three
  // until RISING_1 clears it.
  if (++_cant_reach_counter > 2) {
    _GoToState(S::SHRINK_1);
    return true;
  }
  return false;
}

// Decides after each stretch of walking: attack if the range fits, walk on while the budget lasts,
// otherwise attack from afar or melt.
void SlimeBossLogic::_DoAttackOrMoveAgain() {
  ++_move_counter;
  const eng::Vec3 p = _PlayerPosition(), b = _Position();
  const float dy = std::fabs(p.y - b.y), dx = std::fabs(p.x - b.x);
  bool in_range = false;
  S attack = _current_action;
  if (_current_action == S::WHIP_1) {
    // The whip also has a minimum distance. For a normal boss with dy 1, dx 5 always gives a whip,
    // dx 3 gives a spike three times in four, and dx 1.2 counts as out of range.
    in_range = dy < 3 && dx > 1.5f && dx < WhipRange();
    attack = dx < 3.5f && _Random() < 0.75f ? S::SPIKE_2 : S::WHIP_2;
  } else if (_current_action == S::SPIKE_1) {
    in_range = dy < 4 && dx < SpikeRange();
    attack = S::SPIKE_2;
  } else if (_current_action == S::SHOOT_1) {
    in_range = dy < 6 && dx < ShootRange();
    attack = S::SHOOT_2;
  } else {
    return;  // not walking toward an attack
  }
  if (in_range) {
    _IsItTimeToShrink(true);
    _GoToState(attack);
    return;
  }
  if (_move_counter < 10) {
    // Half of the walks cost a second point, so the budget runs out somewhere between the sixth
    // and the tenth decision, and the length of a chase varies.
    if (_Random() > 0.5f) ++_move_counter;
    _GoToState(S::APPROACH_PLAYER);
    return;
  }
  // With the budget spent the attack is made even though it is out of range, unless this is the
  // third such miss in a row.
  if (!_IsItTimeToShrink(false)) _GoToState(attack);
}

// ---- body ----

void SlimeBossLogic::_SetSizeProfile(bool is_puddle) {
  _HitboxOff();
  // As a puddle the boss has its hurtbox off. It stays off through RISING_1 and comes back with
  // the standing profile in RISING_2.
  if (_hurtbox) _hurtbox->Activate(!is_puddle, 0, 0);
}

void SlimeBossLogic::_Face(bool left) {
  _transform->SetLocalScale(left ? eng::Vec3{1, 1, 1} * _scale : GL::flipped_x * _scale);
}

void SlimeBossLogic::_Exit() { _Recycle(); }

// ---- strikes ----

void SlimeBossLogic::_WhipStrike() {
  _Sfx("q1_slime_attack", 1, 0.7f, 1);
  const bool left = FacingLeft();
  if (_hitbox) {
    // The two angles mirror each other about the vertical, 180 - 25 = 155, so the knock points
    // away from the boss on both sides.
    _hitbox->attack_stats.knock_back_angle = left ? 155.f : 25.f;
    _hitbox->attack_stats.multi_directional_knock = false;
  }
  _HitboxOn(0.1f);
  const eng::Vec3 b = _Position();
  const float reach = _is_anuri_type ? 19.5f : 13.f;
  const int n = _is_anuri_type ? 6 : 4;
  const eng::Vec3 end{left ? b.x - reach : b.x + reach, b.y - 0.5f, 0};
  // Effects mark the whip's path from the first step outward, sinking half a unit by the end. Both
  // sizes space them 3.25 apart: 13 / 4 and 19.5 / 6. Where no water splash is made, a cloud takes
  // its place.
  for (int k = 1; k <= n; ++k) {
    const float t = static_cast<float>(k) / n;
    const eng::Vec3 at = b + (end - b) * t;
    if (!GL::E_GenerateWaterSplash(at, 1, true, 141, 1, 0.4f, DIRECTION::UP))
      _Particles(C_PART::Q1_CLOUD, at, 1, {1, 1}, DIRECTION::UP, std::nullopt);
  }
}

void SlimeBossLogic::_SpikeStrike() {
  // The sizes follow the body scale: 3.56 times 1.5 is 5.34, and times 0.85 is about 3.02. The
  // strike uses a borrowed hitbox, leaving the whip's own box alone.
  const float s = _is_mini_type ? 3.02f : _is_anuri_type ? 5.34f : 3.56f;
  _BorrowHitbox(SpikeStat(), 0.1f, false, _Position(), {s, s}, false);
}

void SlimeBossLogic::_SpitVolley() {
  _WobbleAround({1, 1, 1}, 1, 0.17f, 2, 1);
  const bool right = !FacingLeft();
  const float c = _is_anuri_type ? 1.5f : 1.f;
  const eng::Vec3 b = _Position();
  const eng::Vec3 mouth{right ? b.x + c : b.x - c, b.y + c, 0};
  _LiquidParticles(mouth, 6, {0.3f, 0.3f});
  _Sfx("q1_zombot_spit", 1, 0.4f, 1);
  for (int k = 0; k < 3; ++k) {
    // Each glob flies faster and higher than the one before. Facing right the speeds are (6, 5),
    // (12, 6) and (18, 7); facing left the x part changes sign, and the spin turns the other way.
    const eng::Vec2 v{(right ? 6.f : -6.f) * (k + 1), 5.f + k};
    const float spin = (12.f + 6.f * k) * (right ? -1.f : 1.f);
    _Projectile(_spit, mouth, PM::GRAVITY_THROWN, v, v.x > 0 ? 70.f : 110.f, 360.f * _Random(), -20, right,
                spin);
  }
}

void SlimeBossLogic::_CreatePoisonOozes() {
  const eng::Vec3 at = _Position() + eng::Vec3{0, 1.5f, 0};
  // A symmetric fan of five, always of the acid type whatever the variant spits. The middle one
  // has no x speed and so takes the 110 angle.
  for (eng::Vec2 v :
       {eng::Vec2{-12, 3}, eng::Vec2{-5, 5}, eng::Vec2{0, 7}, eng::Vec2{5, 5}, eng::Vec2{12, 3}})
    _Projectile(PT::Q1_ACID_SPIT, at, PM::GRAVITY_THROWN, v, v.x > 0 ? 70.f : 110.f, 0, -20, true, 0);
}

// ---- hits ----

bool SlimeBossLogic::ReceiveAttackResult(Hurtbox_AttackResult attack_result) {
  // Hits after defeat are ignored, so true is returned only for the hit that starts the dying
  // state. hp is not clamped and can fall below zero.
  if (IsDefeated()) return false;
  const int damage = attack_result.final_damage_transferred;
  _ShowDamage(damage, STYLE::NUM_POPUP_N_FALL);
  _LiquidParticles(_Position(), 6, {0.5f, 0.5f});
  hp -= damage;
  _UpdateHealthBars(hp, max_hp, true);
  _Wobble(0.15f, 0.12f, 1);
  if (hp > 0) return false;
  if (!_DefeatGuard()) return false;
  for (int slot = 0; slot < kHealthBarSlots; ++slot) _ExitHealthBar(slot);
  _HitboxOff();
  if (_hurtbox) _hurtbox->Activate(false, 0, 0);
  _GoToState(S::DYING);
  return true;
}

void SlimeBossLogic::InformAttackResult(Hurtbox_AttackResult attack_result) {
  // WHIP_2 leaves the action at WHIP_1, so this matches a whip in progress. The mask must equal
  // the hurtbox mask exactly; a whip that meets something else lets the attack run its course.
  if (_current_action == S::WHIP_1 && attack_result.collided_layer_mask == GL::mask_HURTBOX)
    _GoToState(S::SPIKE_COMBO);
}

// ---- events and messages ----

void SlimeBossLogic::InformEvent(int event_id) {
  switch (event_id) {
    case -2:
      _SpriteShake(1.5f, 0.0625f, 0);
      _FlashSprite(GL::C_HexToColor(GL::red_color, 255), GL::C_HexToColor(_slime_color, 255), 1.5f, 4);
      break;
    case -1:
      _GoToState(S::IDLE);
      break;
    case 0:
      _SetAnim(0);
      break;
    case 1:
      _Face(!FacingLeft());
      break;
    case 2:
      // Event 2 is not tied to a state; during other actions _DoAttackOrMoveAgain falls into its
      // last branch and does nothing but count.
      _DoAttackOrMoveAgain();
      break;
    case 3:
      _WhipStrike();
      break;
    case 4:
      _SpriteShake(0.5f, 0.03125f, 0, true);
      break;
    case 5:
      // Turns toward the player wherever the boss faced before, unlike event 1, which flips the
      // current side.
      _Face(!PlayerIsRight());
      break;
    case 6:
      _SpikeStrike();
      break;
    case 7:
      _Sfx("slime_boss_spike", 1, 0.35f, _Pitch(1, 0.1f));
      break;
    case 8:
      _Sfx("slime_boss_whip", 1, 0.35f, _Pitch(1, 0.1f));
      break;
    case 9:
      _Sfx("slime_boss_move", 1, 0.5f, _Pitch(1, 0.1f));
      break;
    case 10:
      _SpriteShake(0.7f, 0.03125f, 0);
      break;
    case 11:
      _SpitVolley();
      break;
    default:
      break;
  }
}

void SlimeBossLogic::_OnStringEvent(const std::string& message) {
  if (message == "awaken") {
    _GoToState(S::RISING_1);
  } else if (message == "get_life_bar" || message == "get_life_bar2" || message == "get_life_bar3") {
    const int slot = message == "get_life_bar" ? 0 : message == "get_life_bar2" ? 1 : 2;
    // Repeating the message does not add a second bar to a held slot, but the sort order is
    // applied each time.
    if (!HealthBar(slot).Held())
      _ShowHealthBar(slot, "ff0000", static_cast<float>(hp) / static_cast<float>(max_hp), true, false);
    static constexpr const char* kSort[3] = {"game_objects,34", "game_objects,32", "game_objects,33"};
    _SetSortOrder(kSort[slot]);
  } else if (message == "mod_big") {
    // Health is refilled to 200 and size, ranges and spike change, while defense, colour, whip
    // stat and spit type stay those of the original row.
    hp = max_hp = 200;
    _scale = 1.5f;
    _is_anuri_type = true;
    _transform->SetLocalScale(eng::Vec3{1, 1, 1} * _scale);
    _transform->SetPosition(_Position() + eng::Vec3{0, 0.5f, 0});
    _SetSortOrder("game_objects,30");
  } else if (message == "throw_left") {
    // A sideways throw lasts only until the next state change, which zeroes the x speed; a
    // sleeping boss slides to rest instead.
    _velocity = {-5, 6, 0};
  } else if (message == "throw_right") {
    _velocity = {5, 6, 0};
  }
}

// ---- effects ----

void SlimeBossLogic::_SlimeSfx(const std::string& name, float pan, float pitch) const {
  _Sfx(name, 1, pan, pitch);
}

void SlimeBossLogic::_LiquidParticles(eng::Vec3 at, int count, eng::Vec2 deviation, bool big) const {
  _Particles(big ? C_PART::LIQUID_BIG : C_PART::LIQUID_SMALL, at, count, deviation, DIRECTION::NONE,
             _slime_color);
}
