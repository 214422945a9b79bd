// The borg: set-up, the calm and fighting states, the attack choice, the five attacks, hits, the
// break-up and events.
#include "foes/machines/borg_logic.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

#include "effects/sound_generator.h"
#include "engine/core/forget_hooks.h"
#include "engine/physics/rigidbody2d.h"
#include "foes/machines/wreckage.h"
#include "level/level_build_logic.h"
#include "physics_combat/fruit_logic.h"
#include "physics_combat/projectile_logic.h"
#include "script/director_logic.h"

namespace {

constexpr FoeTraits kBorgTraits{.uses_mover = true, .uses_momentum = true, .sparkle_period = 21};
using BS = BorgLogic::BORG_STATE;
using COA = BorgLogic::RECOMMENDED_COA;
using PT = ProjectileLogic::PROJECTILE_TYPE;
using PM = ProjectileLogic::PROJECTILE_MOVE;

// The footstep set-up of the borg's looping source (also after the hover loop and a stagger).
void FootstepSetUp(LoopingAudioHandle& loop) {
  loop.SetUp(false, 0, "borg_step", false, 1, 1, 1, 20, true);
}

}  // namespace

BorgLogic::BorgLogic() : CreatureFoe<BorgLogic>(kBorgTraits) {}

// Finds the two sword hitboxes among the children. Start loads their attack data later, so both
// pointers have to be settled here.
void BorgLogic::Awake() {
  FoeFrame::Awake();
  _velocity = {};
  _hitbox = nullptr;
  for (Hitbox* h : gameObject()->GetComponentsInChildren<Hitbox>(true)) {
    h->SetLogicHolder(_transform);
    // The name decides the role: the child called "Hitbox" makes the vertical slice, and one with
    // a different name becomes the horizontal slash. If several have other names, the last one
    // found wins.
    if (h->gameObject()->name() == "Hitbox")
      _hitbox = h;
    else
      _hitbox2 = h;
  }
}

void BorgLogic::Start() {
  _SetUpLayer(GL::num_layer_ENEMY, Mover2::MOVER_COLLISION_RULE::TEAM_ENEMY_GHOST);
  // The same value that _GoToState puts back on each state change, so the two should be changed
  // together.
  _gravity = -38.f;
  _terminal_vy = -15.f;
  if (_platbox) _platbox->SetSize({1, 2.25f});
  _SetUpHurtbox(Hurtbox::HURTBOX_MATERIAL::LIFT_METAL_H, 4, {1, 2.25f}, {0, 0}, 2.f);
  _SetUpHitbox(_hitbox, "q1_borg_vert_slash");
  _SetUpHitbox(_hitbox2, "q1_borg_hort_slash");
}

// ---- set-up ----

BorgLogic* BorgLogic::Initialize_Borg(const std::string& object_code, const std::string& defeated_GIS,
                                      const std::string& alerted_GIS, bool face_right,
                                      const std::string& instruction,
                                      const std::optional<std::string>& special_instruction,
                                      const std::string& sort_order, bool use_all_bright) {
  static constexpr float kOffsets[4][2] = {{6, 4}, {7, 5}, {7, 4}, {6, 5}};
  // The counter is shared by all borgs and moves on before it is read. From 0 the first set-up
  // takes entry 1, {7, 5}, and the fourth wraps round to entry 0, {6, 4}. Borgs set up one after
  // another therefore hover at different places around the player.
  _AIR_ROTATION_OFFSET = (_AIR_ROTATION_OFFSET + 1) % 4;
  _follow_vizu_offset_x = kOffsets[_AIR_ROTATION_OFFSET][0];
  _follow_vizu_offset_y = kOffsets[_AIR_ROTATION_OFFSET][1];
  _prev_attack = BS::IDLE;
  _instruction = instruction;
  _momentum_x = 0;
  _can_lose_aggro = true;
  _is_mob_type = false;
  _shiny = special_instruction.has_value();  // any text, an empty one too
  _shiny_count = 0;
  _misc_counter2 = 0;
  W::SetUp(*this, object_code, defeated_GIS, alerted_GIS, face_right, sort_order);
  _my_looping_audio.Stop();
  if (_hitbox2) _hitbox2->Deactivate(0);
  all_bright = use_all_bright;
  _SetSpriteMaterial(use_all_bright);
  // The first state is entered last because its entry may override the defaults written above.
  // "real_time_spawn", for example, turns _can_lose_aggro off again, and "cutscene" lowers hp to
  // 1.
  if (instruction.empty() || instruction == "pacing")
    _GoToState(BS::IDLE, 0);
  else if (instruction == "sentry")
    _GoToState(BS::SENTRY, 0);
  else if (instruction == "sentry_alt")
    _GoToState(BS::SENTRY_ALT, 0);
  else if (instruction == "real_time_spawn")
    _GoToState(BS::SPAWNING_IN, 0);
  else if (instruction == "cutscene")
    _GoToState(BS::CUTSCENE, 0);
  else
    throw std::invalid_argument(kUnknownInstruction + instruction);
  return this;
}

// Has to follow Initialize_Borg, which sets _is_mob_type back to false. The flag is read at
// defeat, where it suppresses the loot.
void BorgLogic::MakeMobType() {
  hp = 30;
  _is_mob_type = true;
}

void BorgLogic::_SetFacing(bool at_player, bool just_face_right) {
  // A player at exactly the same x counts as being on the left.
  const bool right = at_player ? _PlayerPosition().x > _Position().x : just_face_right;
  _SetFlipped(!right);
}

// ---- states ----

void BorgLogic::_IdleEntry(StateRoutine routine) {
  _SetAnim(0);
  // Picks one of three murmurs, borg_idle1 to borg_idle3.
  _Sfx("borg_idle" + std::to_string(eng::engine().random().RangeInclusive(1, 3)), 1, 0.7f, _Pitch(1, 0.1f));
  W::CalmEntry(*this);
  StateFn = routine;
}

// The single place where states change. It resets the wait time, both counters and the gravity,
// then the case sets animation, speed and the routine in StateFn that runs the state from then on.
// The counters mean something different in each routine, so each relies on starting from zero.
// Some cases replace new_wait_time with a negative value: the routine then waits for it to climb
// past 0, which makes it the length of the step.
void BorgLogic::_GoToState(BORG_STATE new_state, float new_wait_time) {
  _wait_time = new_wait_time;
  _misc_counter = 0;
  _misc_counter2 = 0;
  // ATK_HOVER_BLAST_2 lightens the gravity to -30. Restoring it here means that whichever way that
  // state ends, a hit included, the change does not outlive it.
  _gravity = -38.f;
  _state = new_state;
  const eng::Vec3 at = _Position();
  // Read before the switch, so it holds the old facing. Cases that turn to the player first and
  // then need a direction call W::Dir again instead of using f.
  const float f = W::Dir(*this);
  switch (new_state) {
    case BS::CUTSCENE:
      _SetAnim(0);
      _velocity.x = 0;
      hp = 1;
      // With no routine the borg does not leave this state by itself. It takes an event, such as
      // "fight!" or an alert, or a hit.
      StateFn = nullptr;
      break;
    case BS::SPAWNING_IN:
      _SetAnim(3);
      _SetFacing(true, false);
      _aggroed = true;
      _velocity = {};
      // Makes the give-up condition in _ChooseNextAttack false, so a borg spawned this way keeps
      // fighting however far the player goes.
      _can_lose_aggro = false;
      // Shares the falling half of the jump. Because _aggroed is already set, the landing leads
      // straight into the fight and not to idling.
      StateFn = &BorgLogic::_STATE_Jump2;
      break;
    case BS::IDLE:
      _IdleEntry(&BorgLogic::_STATE_Idle);
      break;
    case BS::PACE_FORWARD:
      W::PaceEntry(*this);
      StateFn = &BorgLogic::_STATE_Pace;
      break;
    case BS::JUMP_1:
      _SetAnim(5);
      _velocity.x = 0;
      // Replaces the wait time passed in: the crouch lasts 0.375 before _STATE_Jump1 takes off.
      _wait_time = -0.375f;
      StateFn = &BorgLogic::_STATE_Jump1;
      break;
    case BS::JUMP_2:
      _SetAnim(2);
      W::Cloud(*this, {at.x, at.y - 0.725f, 0}, DIRECTION::NONE);
      _velocity = {7 * f, 20, 0};
      StateFn = &BorgLogic::_STATE_Jump2;
      break;
    case BS::JUMP_LAND_IDLE:
      // Enters the proper idle state first, which supplies the routine and resets the counters.
      // The lines below then put the landing's own label, animation and dust on top, so they have
      // to come after this nested call.
      _GoToState(_aggroed ? BS::AGGRO_IDLE : BS::IDLE, new_wait_time);
      _state = BS::JUMP_LAND_IDLE;
      W::Footstep(*this, 0.9f);
      _SetAnim(4);
      W::Cloud(*this, {at.x + 1, at.y - 0.875f, 0}, DIRECTION::RIGHT);
      W::Cloud(*this, {at.x - 1, at.y - 0.875f, 0}, DIRECTION::LEFT);
      break;
    case BS::SENTRY:
      _IdleEntry(&BorgLogic::_STATE_Sentry);
      break;
    case BS::SENTRY_ALT:
      _IdleEntry(&BorgLogic::_STATE_SentryAlt);
      break;
    case BS::HURTING:
      _SetAnim(-1);
      // HURTING matches no attack in _AttackWeights, so after a stagger no attack has its weight
      // halved.
      _prev_attack = BS::HURTING;
      _my_looping_audio.Stop();
      // A stagger can interrupt the hover, whose loop uses the same source. Without this the
      // source would keep the hover sound when footsteps are next wanted.
      FootstepSetUp(_my_looping_audio);
      _Sfx("borg_hurt", 1, 0.35f, _Pitch(1, 0.05f), 0.25f);
      W::Wobble(*this, 0.175f, 0.3f, 2);
      W::Shake(*this, 0.75f, 0.0625f);
      W::HurtEntry(*this);
      StateFn = &BorgLogic::_STATE_Hurt;
      break;
    case BS::ALERTED:
      _SetAnim(0);
      W::AlertedEntry(*this, true);
      // _STATE_AggroIdle waits until 0.5, so starting at -0.5 gives a full second before the first
      // attack, twice the usual pause.
      _wait_time = -0.5f;
      FootstepSetUp(_my_looping_audio);
      _my_looping_audio.Stop();
      StateFn = &BorgLogic::_STATE_AggroIdle;
      break;
    case BS::AGGRO_IDLE:
      W::EnterAggroIdle(*this, 0, &BorgLogic::_STATE_AggroIdle);
      break;
    case BS::ATK_HORT_SLASH_1:
      _SetAnim(10);
      _aggroed = true;
      _velocity.x = 0;
      _prev_attack = new_state;
      _SetFacing(true, false);
      _Sfx("borg_to_swing", 1, 0.7f, 0.95f);
      StateFn = &BorgLogic::_STATE_AtkHortSlash1;
      break;
    case BS::ATK_HORT_SLASH_2: {
      _SetAnim(11);
      _aggroed = true;
      // The lunge goes the way the borg turned when the wind-up began, as it does not turn again
      // here. A player who crosses over during the wind-up is behind the blow.
      _velocity = {13 * f, 5, 0};
      // The left angle mirrors the right one: 180 - 20 = 160. It is set now so that it is ready
      // when ATK_HORT_SLASH_X switches the hitbox on.
      if (_hitbox2) _hitbox2->attack_stats.knock_back_angle = f > 0 ? 20.f : 160.f;
      const DIRECTION back = f > 0 ? DIRECTION::LEFT : DIRECTION::RIGHT;
      W::Cloud(*this, {at.x - 0.5f, at.y - 0.625f, 0}, back);
      W::Cloud(*this, {at.x + 0.5f, at.y - 0.625f, 0}, back);
      StateFn = &BorgLogic::_STATE_AtkHortSlash2;
      break;
    }
    case BS::ATK_HORT_SLASH_X:
      _SetAnim(12);
      _aggroed = true;
      _Sfx("borg_sword2", 1, 0.4f, _Pitch(1, 0.05f));
      _CommonSfx(174, 1, 0.35f, 0.8f);
      StateFn = &BorgLogic::_STATE_AtkHortSlash3;
      if (_hitbox2) _hitbox2->Activate(0.1f, 0);
      _SwordParticles();
      break;
    case BS::ATK_VERT_SLICE_1:
      _SetAnim(6);
      _aggroed = true;
      // Recorded at the run-up and not at the strike, because _AttackWeights compares with the
      // first state of each attack.
      _prev_attack = new_state;
      _SetFacing(true, false);
      _velocity.x = 6 * W::Dir(*this);
      // Only whether this is odd or even matters to _STATE_RunUpToSlash, so borgs that start
      // running together need not scan their surroundings on the same calls.
      _misc_counter = eng::engine().random().Range(0, 7);
      StateFn = &BorgLogic::_STATE_RunUpToSlash;
      break;
    case BS::ATK_VERT_SLICE_X:
      _SetAnim(13);
      _aggroed = true;
      _Sfx("borg_to_swing", 1, 0.7f, 1.1f);
      _SetFacing(true, false);
      // Sets how long the stance lasts. The blow itself comes from the animation's
      // "vert_slice_atk" event, so this time and the animation have to fit together.
      _wait_time = -1.25f;
      StateFn = &BorgLogic::_STATE_StandingAttack;
      break;
    case BS::ATK_HOVER_BLAST_1:
      _SetAnim(14);
      _aggroed = true;
      _prev_attack = new_state;
      _Sfx("borg_to_fly", 1, 0.7f, _Pitch(1, 0.1f));
      _velocity.x = 0;
      _SetFacing(true, false);
      _wait_time = -1.4f;
      StateFn = &BorgLogic::_STATE_HoverBlast1;
      break;
    case BS::ATK_HOVER_BLAST_2:
      _SetAnim(2);
      _aggroed = true;
      _SetFacing(true, false);
      _gravity = -30.f;
      _velocity = {3 * W::Dir(*this), 17, 0};
      StateFn = &BorgLogic::_STATE_HoverBlast2;
      break;
    case BS::ATK_HOVER_BLAST_3:
      _SetAnim(15);
      _aggroed = true;
      _Sfx("robo_rocket_fist_launch", 1, 0.7f, _Pitch(1, 0.1f));
      // Takes over the source that normally plays footsteps. Both ways on from the hover,
      // ATK_HOVER_FALL and HURTING, set the footsteps up again.
      _my_looping_audio.SetUp(false, -1, "borg_hover", true, 1, 0.5f, 1, 50, true);
      _my_looping_audio.Play();
      if (QM2::juicer && _sprite)
        QM2::juicer->J_RotateSineWobble(&_sprite->transform(), 1, 4, 2, false, eng::Ease::Linear, nullptr, 0);
      _Particles(C_PART::Q1_CLOUD, {at.x, at.y - 1.5f, 0}, 1, {0.7f, 0.7f}, DIRECTION::UP, "bce3f5");
      _Particles(C_PART::SPARK_RAYS, {at.x, at.y - 1.5f, 0}, 1, {0, 0}, DIRECTION::UP, GL::cyan_color);
      StateFn = &BorgLogic::_STATE_HoverBlast3;
      break;
    case BS::ATK_HOVER_FALL:
      _SetAnim(3);
      _aggroed = true;
      _Sfx("borg_jump", 1, 0.5f, _Pitch(1, 0.1f));
      FootstepSetUp(_my_looping_audio);
      _Particles(C_PART::Q1_CLOUD, {at.x, at.y - 1.5f, 0}, 1, {0.7f, 0.7f}, DIRECTION::UP, "bce3f5");
      // The drop is handled as the second half of a jump, so it ends in JUMP_LAND_IDLE and from
      // there in the next attack choice.
      StateFn = &BorgLogic::_STATE_Jump2;
      break;
    case BS::GRENADE_SHOT_X:
    case BS::ARTILLERY_SHOT_X: {
      const bool grenade = new_state == BS::GRENADE_SHOT_X;
      _SetAnim(grenade ? 16 : 17);
      _aggroed = true;
      _SetFacing(true, false);
      StateFn = &BorgLogic::_STATE_StandingAttack;
      _prev_attack = new_state;
      _Sfx("borg_to_shoot", 1, 0.7f, _Pitch(grenade ? 1.1f : 0.9f, 0.05f));
      _Sfx(grenade ? "wrecker_loadshot" : "turret_windup", 0.8f, 0.5f, 1.25f);
      // The "trans_arm" event tells the two shots apart by these values, so its limit of -2
      // depends on them.
      _wait_time = grenade ? -2.f : -2.857f;
      break;
    }
  }
}

void BorgLogic::_STATE_Jump1() {
  // _misc_counter serves as a flag so that the jump sound plays once, just after the crouch
  // begins.
  if (_misc_counter == 0 && _wait_time > -0.35f) {
    _Sfx("borg_jump", 1, 0.5f, _Pitch(1, 0.1f));
    _misc_counter = 1;
  }
  W::Friction(*this);
  if (_wait_time > 0) _GoToState(BS::JUMP_2, 0);
}

void BorgLogic::_STATE_Jump2() {
  if (_wait_time > 0.1f) W::Friction(*this);
  // Changes to the falling animation once, on the first call after the top of the jump.
  if (_misc_counter == 0 && _velocity.y < 0) {
    _SetAnim(3);
    _misc_counter = 1;
  }
  // The minimum of 0.5 keeps the ground the borg has just left from counting as a landing.
  if (_wait_time > 0.5f && W::Grounded(*this)) _GoToState(BS::JUMP_LAND_IDLE, 0);
}

void BorgLogic::_STATE_SentryAlt() {
  _STATE_Sentry();
  // The sentry look may have moved the borg to another state. Turning after that would act on a
  // state that has already ended.
  if (!_InState(&BorgLogic::_STATE_SentryAlt)) return;
  W::SentryTurn(*this, BS::SENTRY_ALT);
}

void BorgLogic::_STATE_AggroIdle() {
  W::Friction(*this);
  if (_wait_time > 0.5f) _ChooseNextAttack();
}

void BorgLogic::_STATE_AtkHortSlash1() {
  if (_wait_time > 1.125f) _GoToState(BS::ATK_HORT_SLASH_2, 0);
}

void BorgLogic::_STATE_AtkHortSlash2() {
  // The 0.2 gives the lunge time to leave the ground, otherwise the slash would come at take-off.
  if (_wait_time > 0.2f && W::Grounded(*this)) _GoToState(BS::ATK_HORT_SLASH_X, 0);
}

void BorgLogic::_STATE_AtkHortSlash3() {
  // Slides to a stop after landing, losing 12% of the speed on each grounded call. From 13 it
  // takes 39 such calls to fall below 0.1, where the next line cuts the rest to zero.
  if (W::Grounded(*this)) _velocity.x *= 0.88f;
  if (std::fabs(_velocity.x) < 0.1f) _velocity.x = 0;
  if (_wait_time > 1) _GoToState(BS::AGGRO_IDLE, 0);
}

// Runs at the player until one of four things brings the slice: the player is seen within 3 ahead,
// the way forward is not clear, the time is up, or the borg has overrun the player and its time
// runs out faster.
void BorgLogic::_STATE_RunUpToSlash() {
  if (_SpotPlayer(3, false, true)) {
    _GoToState(BS::ATK_VERT_SLICE_X, 0);
    return;
  }
  // Halves the cost of the scan by skipping every second call. The overrun and time checks below
  // are skipped with it, while the look for the player above still runs each time.
  if (++_misc_counter % 2 == 0) return;
  if (_ScanEnvironment(FacesRight(), 0.5f) != COA::MOVE_FORWARD) {
    _GoToState(BS::ATK_VERT_SLICE_X, 0);
    return;
  }
  const float px = _PlayerPosition().x, x = _Position().x;
  // Once the player is behind, each check adds 0.1 on top of the normal time. About 30 such checks
  // would use up the limit of 3 alone, so the borg does not run on for long.
  if (FacesRight() ? px < x : px > x) _wait_time += 0.1f;
  if (_wait_time > 3) _GoToState(BS::ATK_VERT_SLICE_X, 0);
}

// Shared by the vertical slice, the grenade and the artillery. It only brakes and waits for the
// negative time set at entry to run out; the strikes and shots arrive through _OnStringEvent.
void BorgLogic::_STATE_StandingAttack() {
  W::Friction(*this);
  if (_wait_time > 0) _GoToState(BS::AGGRO_IDLE, 0);
}

void BorgLogic::_STATE_HoverBlast1() {
  if (_misc_counter == 0 && _wait_time > -0.35f) {
    _Sfx("borg_jump", 1, 0.5f, _Pitch(1, 0.1f));
    _misc_counter = 1;
  }
  W::Friction(*this);
  if (_wait_time > 0) _GoToState(BS::ATK_HOVER_BLAST_2, 0);
}

void BorgLogic::_STATE_HoverBlast2() {
  if (_misc_counter == 0 && _velocity.y < 0) {
    _misc_counter = 1;
    _SetAnim(3);
  }
  if (_misc_counter == 1) {
    // From the top of the hop the speed shrinks for ten calls, the one that notices the top
    // included, so the borg slows in the air before hovering. By itself the damping leaves about a
    // fifth of the speed, 0.85 to the tenth power.
    _velocity = _velocity * 0.85f;
    if (++_misc_counter2 >= 10) _GoToState(BS::ATK_HOVER_BLAST_3, 0);
  }
  // A way out if the borg does not turn downward. When the line above has just changed the state,
  // _wait_time is 0 again, so the hover is not entered twice.
  if (_wait_time > 5) _GoToState(BS::ATK_HOVER_BLAST_3, 0);
}

void BorgLogic::_STATE_HoverBlast3() {
  // Steers on every fifth call only and keeps its velocity in between, so the borg follows the
  // player with a slight lag.
  if (++_misc_counter >= 5) {
    _misc_counter = 0;
    _UpdateSpeedAndDirection(8);
    _SetFacing(true, false);
  }
  ++_misc_counter2;
  // A flash and a charging sound announce the volley 36 calls before its first shot.
  if (_misc_counter2 == 204) {
    if (QM2::juicer && _sprite)
      QM2::juicer->J_BCFlashAdvanced(_sprite, false, GL::C_HexToColor("6800ff", 255), eng::Color::White(), 0.3f,
                                     4, eng::Ease::Linear, nullptr, true);
    _Sfx("scrapper_charge", 1, 0.4f, _Pitch(1, 0.05f));
  } else if (_misc_counter2 == 240 || _misc_counter2 == 246 || _misc_counter2 == 252) {
    _ShootEyeLaser();
    // Going back to 36 and not to 0 shortens the later rounds: the first shot comes after 240
    // calls, the next volley's first shot 204 calls after this one. The warning at 204 is passed
    // again each round.
    if (_misc_counter2 == 252) _misc_counter2 = 36;
  }
  // Measured in time and not in volleys, so the hover may end between a warning and its shots.
  if (_wait_time > 10) _GoToState(BS::ATK_HOVER_FALL, 0);
}

// ---- the attack choice ----

BorgLogic::AttackWeights BorgLogic::_AttackWeights() const {
  const eng::Vec3 at = _Position(), player = _PlayerPosition();
  const float d = _DistanceToPlayer2D();
  AttackWeights w;
  // Each weight starts at 10 and is only raised where the attack suits the player's position, so
  // no attack is ever ruled out.
  if (_SightBox({at.x, at.y + 0.85f, at.z}, {8.5f, 3.5f}, DIRECTION::LEFT_N_RIGHT)) w.vert_slice = 60;
  if (_SpotPlayer(7, false, true)) w.hort_slash = 60;
  if (d > 12 || player.y > at.y + 4) w.hover = 60;
  if (d > 8.5f) w.grenade = w.artillery = 50;
  // Halved after the raising, so a repeat is less likely but still possible. With the player 13
  // away, both slashes at 10 and a hover just done, the hover has 60 / 2 = 30 against 50 each for
  // grenade and artillery: 30 of 150, or one chance in five.
  switch (_prev_attack) {
    case BS::ATK_VERT_SLICE_1: w.vert_slice /= 2; break;
    case BS::ATK_HORT_SLASH_1: w.hort_slash /= 2; break;
    case BS::ATK_HOVER_BLAST_1: w.hover /= 2; break;
    case BS::GRENADE_SHOT_X: w.grenade /= 2; break;
    case BS::ARTILLERY_SHOT_X: w.artillery /= 2; break;
    default: break;
  }
  return w;
}

void BorgLogic::_ChooseNextAttack() {
  // When this reports that the borg has given up, no attack may be started, as that would make it
  // aggressive again.
  if (W::GiveUp(*this, _DistanceToPlayer2D() > 8 && _can_lose_aggro, 8)) return;
  const AttackWeights w = _AttackWeights();
  const float r = _Random() * (w.vert_slice + w.hort_slash + w.hover + w.grenade + w.artillery);
  // PickWeighted returns an index into this table, so the attacks and the weights passed below
  // have to stay in the same order.
  static constexpr BORG_STATE kAttacks[] = {BS::ATK_VERT_SLICE_1, BS::ATK_HORT_SLASH_1, BS::ATK_HOVER_BLAST_1,
                                            BS::GRENADE_SHOT_X, BS::ARTILLERY_SHOT_X};
  _GoToState(kAttacks[PickWeighted({w.vert_slice, w.hort_slash, w.hover, w.grenade, w.artillery}, r)], 0);
}

// ---- attacks ----

eng::Vec3 BorgLogic::_ShotOrigin() const {
  const eng::Vec3 at = _Position();
  return {at.x + 1.0625f * W::Dir(*this), at.y + 0.84375f, 0};
}

// Called by the "vert_slice_atk" event at the moment the sword comes down. The knock-back angle is
// written before the hitbox is switched on, so that a hit cannot use the angle of an earlier slice
// made the other way.
void BorgLogic::_VertSliceStrike() {
  const eng::Vec3 at = _Position();
  const bool right = FacesRight();
  _Sfx("borg_sword1", 1, 0.4f, _Pitch(1, 0.05f));
  if (_hitbox) {
    _hitbox->attack_stats.knock_back_angle = right ? 40.f : 140.f;
    _hitbox->Activate(0.1f, 0);
  }
  _SwordParticles();
  W::Cloud(*this, {at.x + (right ? -1.5f : 1.5f), at.y - 0.625f, 0}, right ? DIRECTION::LEFT : DIRECTION::RIGHT);
  W::Gust("q1_viking_wind", right ? 150.f : 30.f, {at.x + (right ? -1.f : 1.f), at.y - 0.5f, 0}, {2, 1});
}

void BorgLogic::_SwordParticles() {
  const eng::Vec3 at = _Position();
  const float f = W::Dir(*this);
  const DIRECTION fwd = f > 0 ? DIRECTION::RIGHT : DIRECTION::LEFT;
  const DIRECTION back = f > 0 ? DIRECTION::LEFT : DIRECTION::RIGHT;
  W::Cloud(*this, {at.x - 0.35f * f, at.y - 0.625f, 0}, back);
  W::Cloud(*this, {at.x + 1.35f * f, at.y - 0.625f, 0}, fwd);
  W::Cloud(*this, {at.x + 2.35f * f, at.y - 0.625f, 0}, fwd);
  for (int i = 0; i < 5; ++i) {
    const float u1 = _Random(), u2 = _Random(), u3 = _Random();
    const eng::Vec3 p{at.x + f * (0.75f + 2 * u1), at.y - 1.25f + 2.5f * u2, 0};
    // Sparks fly forward and up: 5 to 50 degrees when facing right, and the mirror image, 130 to
    // 175, when facing left.
    const float angle = f > 0 ? 5 + 45 * u3 : 130 + 45 * u3;
    _Particles(C_PART::LINGERING_PARTICLE, p, 2, GL::M_AngleToVector2(angle, 3), DIRECTION::NONE, GL::red_color);
  }
}

// Steers to the nearer of two places above the player, one on each side; a tie goes to the right.
// The gap itself becomes the velocity, so the borg slows as it arrives. With the player at (0, 0),
// offsets 6 and 4 and the borg at (10, 4), the goal is (6, 4) and the velocity (-4, 0).
void BorgLogic::_UpdateSpeedAndDirection(float max_spd) {
  const eng::Vec3 at = _Position(), p = _PlayerPosition();
  const eng::Vec2 left{p.x - _follow_vizu_offset_x, p.y + _follow_vizu_offset_y};
  const eng::Vec2 right{p.x + _follow_vizu_offset_x, p.y + _follow_vizu_offset_y};
  const eng::Vec2 me{at.x, at.y};
  const eng::Vec2 goal = eng::Vec2::Distance(me, left) < eng::Vec2::Distance(me, right) ? left : right;
  eng::Vec2 v = goal - me;
  // Eases into the hover during its first second: at 0.5 the velocity (-4, 0) becomes (-2, 0). It
  // comes before the cap, so a distant goal can still give full speed early.
  if (_wait_time < 1) v = v * _wait_time;
  if (v.Length() > max_spd) v = v.Normalized() * max_spd;
  _velocity = {v.x, v.y, 0};
}

void BorgLogic::_ShootEyeLaser() {
  const eng::Vec3 at = _Position(), p = _PlayerPosition();
  const eng::Vec3 o{at.x, at.y + 0.5f, 0};
  // Aimed afresh for each shot at where the player is now, without leading, so a moving player can
  // outrun the beam's line.
  const float theta = GL::M_Vector2ToAngle({p.x - o.x, p.y - o.y});
  const eng::Vec2 u = GL::M_AngleToVector2(theta, 1);
  _Sfx("bit_bot_shot", 1, 0.4f, _Pitch(1, 0.1f));
  _Particles(C_PART::SPARK_RAYS, o, 0, u, DIRECTION::UP, "f7941d");
  _Particles(C_PART::Q1_CLOUD, o, 0, {0.7f, 0.7f}, DIRECTION::UP, GL::white_color);
  if (QM2::item_gen)
    QM2::item_gen->SummonProjectile(o)
        ->SetProjectileType(PT::Q1_BIT_BOT_BULLET, nullptr)
        ->SetMovement(PM::STRAIGHT, u * 30.f, theta, theta, 0, true, 0, 0);
  if (QM2::juicer && _sprite)
    QM2::juicer->J_RotateSineWobble(&_sprite->transform(), 0.4f, 10, 1, u.x > 0, eng::Ease::Linear, nullptr, 0);
}

void BorgLogic::_ShootGrenade() {
  const eng::Vec3 s = _ShotOrigin(), p = _PlayerPosition(), at = _Position();
  eng::Object* bomb = QM2::services.level_builder ? QM2::services.level_builder->CreateObjectAtRuntime(
                                                        LevelBuildLogic_RUNTIME_OBJ::Q1_CACTI_BOMB, s)
                                                  : nullptr;
  FruitLogic* fruit = bomb ? bomb->GetComponent<FruitLogic>() : nullptr;
  if (fruit) fruit->Initialize(6, "", "", "", DIRECTION::NONE);
  eng::Rigidbody2D* rb = bomb ? bomb->GetComponent<eng::Rigidbody2D>() : nullptr;
  eng::Vec2 v;
  // If the player has got behind the borg since it last turned, the bomb gets a fixed short toss
  // forward. An aimed arc would send it backwards through the borg.
  if (p.x > at.x && !FacesRight()) {
    v = {-7, 5};
  } else if (p.x < at.x && FacesRight()) {
    v = {7, 5};
  } else {
    const float d = eng::Vec2::Distance({s.x, s.y}, {p.x, p.y});
    // The bomb's own gravity scale goes into the calculation so that the arc matches how it will
    // fall; without a body a scale of 1 is assumed.
    v = GL::M_CalculateProjectileArcVelocity(s, p, d * 0.5f * 3.1415927f / 1.5f,
                                             (rb ? rb->gravityScale() : 1.f) * -9.8f);
  }
  if (v.Length() > 30) v = v.Normalized() * 30;
  if (rb) {
    rb->SetVelocity(v);
    rb->SetAngularVelocity(0);
    // The spin follows the direction of the throw, so the bomb seems to roll forward through the
    // air.
    rb->AddTorque(v.x <= 0 ? 75.f : -75.f);
  }
  if (QM2::sound_g) QM2::sound_g->PlayUncommonSfx("wrecker_grenade_launch", s, 1, 0.5f, 1.3f, 0);
  _Particles(C_PART::SPARK_RAYS, s, 0, v, DIRECTION::UP, "f7941d");
  _Particles(C_PART::Q1_CLOUD, s, 1, {0.7f, 0.7f}, DIRECTION::UP, GL::white_color);
}

void BorgLogic::_ShootArtillery(int n) {
  const eng::Vec3 s = _ShotOrigin();
  // The shots 0, 1 and 2 go faster and higher: facing right they start at (5, 5), (10, 7) and (15,
  // 9), which spreads them over near, middle and far ground. The sound rises with them, from 1.3
  // to 1.5.
  const eng::Vec2 v{(5.f + 5 * n) * W::Dir(*this), 5.f + 2 * n};
  const bool right = v.x > 0;
  if (QM2::item_gen)
    QM2::item_gen->SummonProjectile(s)
        ->SetProjectileType(PT::Q1_BORG_FIRE, nullptr)
        ->SetMovement(PM::GRAVITY_THROWN, v, right ? 70.f : 110.f, 0, -25, right, right ? -15.f : 15.f, 0);
  if (QM2::sound_g) QM2::sound_g->PlayUncommonSfx("borg_shot", s, 1, 0.4f, 1.3f + 0.1f * n, 0);
  _Particles(C_PART::SPARK_RAYS, s, 0, v, DIRECTION::UP, "f7941d");
  _Particles(C_PART::Q1_CLOUD, s, 1, {0.7f, 0.7f}, DIRECTION::UP, GL::white_color);
}

void BorgLogic::InformAttackResult(Hurtbox_AttackResult r) {
  if (!W::HitThePlayer(r)) return;
  // _STATE_StandingAttack also runs the two shooting attacks, so the state alone does not prove a
  // sword blow. The slice's hitbox has to be switched on as well.
  const bool slicing = _InState(&BorgLogic::_STATE_StandingAttack) && _hitbox &&
                       _hitbox->gameObject()->activeSelf() && _hitbox->enabled();
  if (!_InState(&BorgLogic::_STATE_AtkHortSlash3) && !slicing) return;
  _Particles(C_PART::SPARK_RAYS, _PlayerPosition(), 2, {0, 0}, DIRECTION::UP, GL::red_color);
}

// ---- hits and defeat ----

void BorgLogic::Borg_BreakIntoPieces(eng::Vec3 position, bool head_only, eng::Vec2 killing_knockback) {
  if (QM2::services.particles)
    QM2::services.particles->GenerateCustomParticles(C_PART::SPARK_RAYS, {position.x, position.y + 0.65f, 0}, 1,
                                                     {0, 0}, DIRECTION::UP, GL::orange_color, false);
  const WreckageParts parts{.head = -75, .body = -76, .side = [] { return -77; }, .low = -78, .dx = 0.5f, .tint = std::nullopt};
  // The callback holds its own copy of the position, so it does not depend on this call's
  // variables or on a borg that may be gone.
  ThrowWreckage(parts, position, killing_knockback, head_only, false, [position] {
    if (QM2::sound_g)
      QM2::sound_g->PlayUncommonSfx("q1_metal_sweetener", position, 1, 0.4f, GL::M_RandomPitch(1.05f, 0.05f), 0);
  });
}

// Takes the damage and returns true only when this hit defeats the borg. A survivor either
// staggers, which breaks off its attack, or is merely pushed and carries on. A defeated one
// records the defeat, perhaps drops loot, leaves its remains and is recycled last, because the
// steps before still read its position.
bool BorgLogic::ReceiveAttackResult(Hurtbox_AttackResult r) {
  const int damage = r.final_damage_transferred;
  _ShowDamage(damage);
  hp -= damage;
  const eng::Vec2 kb = r.knock_back;
  if (hp > 0) {
    W::SendOutAlerts(*this);
    if (W::Staggers(kb)) {
      _Particles(C_PART::COLOR_BITS_XSMALL, _Position(), 2, {1, 1}, DIRECTION::UP, "80b8ef");
      _velocity = {kb.x, 2 * kb.y, 0};
      _GoToState(BS::HURTING, 0);
      // Written after the state change so that nothing in the HURTING entry can replace it.
      _wait_time = -0.5f;
    } else {
      // A light blow leaves StateFn alone, so an attack under way goes on while the borg is
      // pushed.
      _momentum_x = kb.x;
      _velocity.y = kb.y;
      W::Wobble(*this, 0.175f, 0.1f, 2);
    }
    return false;
  }
  // If the guard refuses, hp has been lowered but there is no record, loot or carcass, and the
  // caller is told that nobody was defeated.
  if (!_DefeatGuard()) return false;
  const bool bomb = r.HasAttackEffect(Hitbox_ATK_EFFECT::BOMB);
  const float angle = GL::M_Vector2ToAngle(kb);
  _shiny = false;
  if (_hitbox2) _hitbox2->Deactivate(0);
  _RecordDefeat();
  if (QM2::camera_control) QM2::camera_control->ActionShake(0.1f, 0.0625f, 2, 0, false);
  _Particles(C_PART::COLOR_BITS, _Position(), 3, {1, 1}, DIRECTION::UP, "80b8ef");
  _Sfx("q1_zombot_shutoff", 1, 0.25f, _Pitch(1, 0.1f));
  // A borg with a defeat script drops nothing here, and neither does a mob borg.
  if (!_is_mob_type && _defeated_GIS.empty()) _DropLoot("Q1_BORG", true);
  // A bomb breaks the borg apart even when its knock-back is too weak to stagger.
  if (W::Staggers(kb) || bomb) {
    if (angle == 45.f || angle == 135.f) {
      _Sfx("wrecker_grenade_ping", 1, 0.5f, _Pitch(0.65f, 0.1f));
      if (QM2::director) QM2::director->ActionPause(0.05f);
      _LeaveCarcass(-74, kb, true, kb.x > 0, std::nullopt);
      Borg_BreakIntoPieces(_Position(), true, kb);
    } else {
      Borg_BreakIntoPieces(_Position(), false, kb * 1.65f);
    }
  } else {
    _LeaveCarcass(-73, kb, true, kb.x > 0, std::nullopt);
  }
  // Cleared before recycling so that no state routine is left to run on a borg that has gone.
  StateFn = nullptr;
  _Recycle();
  return true;
}

void BorgLogic::_LeaveTheRoom() {
  StateFn = nullptr;
  _Recycle();
}

void BorgLogic::OnTriggerEnter2D(eng::Collider2D* other) {
  if (!W::IsZone(other, "off_map")) return;
  // The looping source is given back before W::OffMap takes over the borg's removal.
  _ReleaseLoopingAudio();
  StateFn = nullptr;
  W::OffMap(*this, other);
}

// ---- events ----

void BorgLogic::InformEvent(int event_id) {
  if (event_id == 0) {
    W::Footstep(*this, _Pitch(1, 0.1f));
  } else if (event_id == 1) {
    W::Footstep(*this, _Pitch(1, 0.1f));
    const eng::Vec3 at = _Position();
    W::Cloud(*this, {at.x, at.y - 0.625f, 0}, DIRECTION::RIGHT);
  } else if (event_id == 66) {
    // Event 66 takes the borg out leaving a carcass thrown straight up, but without recording a
    // defeat or dropping loot.
    _LeaveCarcass(-86, {0, 10}, true, !FacesRight(), std::nullopt);
    _Sfx("borg_hurt", 1, 0.35f, _Pitch(1, 0.05f), 0.25f);
    // Handed to the script interpreter because of the delay: the borg itself is removed on the
    // next line and could not play it later.
    GisInterpreter::GIS_ProcessInstructions("DELAY,1|uncommon_sfx,q1_zombot_shutoff", {0, 0, 0});
    _LeaveTheRoom();
  } else if (IsAlertEvent(event_id) && hp > 0 && !_aggroed) {
    _GoToState(BS::ALERTED, 0);
  }
}

// The animations call in here by name, which keeps blows and shots in step with what is drawn.
// Renaming an event in one place only ends in the exception at the bottom.
void BorgLogic::_OnStringEvent(const std::string& e) {
  if (e == "run_anim") {
    _SetAnim(6);
  } else if (e == "play_idle") {
    _SetAnim(0);
  } else if (e == "face_player") {
    _SetFacing(true, false);
  } else if (e == "body_wobble") {
    W::Wobble(*this, 0.25f, 0.1f, 1);
  } else if (e == "fight!") {
    _GoToState(BS::AGGRO_IDLE, 0);
  } else if (e == "vert_slice_atk") {
    _VertSliceStrike();
  } else if (e == "hover_jump_shake") {
    W::Shake(*this, 0.7f, 0.03125f);
  } else if (e == "shake_b4_art") {
    _SetFacing(true, false);
    W::Shake(*this, 0.5f, 0.03125f);
  } else if (e == "vert_shake") {
    W::Shake(*this, 0.35f, 0.03125f);
  } else if (e == "throw_ready") {
    _SetFacing(true, false);
    W::Shake(*this, 0.35f, 0.03125f);
  } else if (e == "fire_proj") {
    _ShootGrenade();
  } else if (e == "trans_arm") {
    const eng::Vec3 at = _Position();
    // Red marks the artillery and cyan the grenade. The grenade's wait starts at -2 and only
    // rises, so it is never below the limit; the artillery starts at -2.857 and is below it for
    // the first 0.857.
    _Particles(C_PART::SPARK_RAYS, {at.x + W::Dir(*this), at.y, 0}, 0, {0, 0}, DIRECTION::UP,
               _wait_time < -2 ? GL::red_color : GL::cyan_color);
  } else if (e == "artillery1") {
    _Sfx("arboar_launch", 1, 0.5f, 0.7f);
    _ShootArtillery(0);
  } else if (e == "artillery2") {
    _ShootArtillery(1);
  } else if (e == "artillery3") {
    _ShootArtillery(2);
  } else {
    throw std::invalid_argument(kUnknownEvent + e);
  }
}

namespace {
// The offsets that spread the next foe's motion start again with the engine.
void ForgetBorgRotation() {
  BorgLogic::_AIR_ROTATION_OFFSET = 0;
}
// Exists for its initializer, which registers the reset while the program's static data is being
// set up. After a reset the first borg again gets entry 1 of the offsets.
[[maybe_unused]] const bool kBorgRotationForgotten = eng::AddForgetHook(&ForgetBorgRotation);
}  // namespace
