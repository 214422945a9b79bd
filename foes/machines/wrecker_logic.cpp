// The wrecker: set-up, senses, patrol, the attack choice and its attacks, the dash grab and throw,
// hits, the powered-down state, the defeat with its countdown and explosion, events.
#include "foes/machines/wrecker_logic.h"

#include <cmath>
#include <memory>
#include <stdexcept>

#include "core/db.h"
#include "core/vizu_query_status.h"
#include "effects/particle_generator.h"
#include "effects/sound_generator.h"
#include "engine/core/forget_hooks.h"
#include "engine/physics/rigidbody2d.h"
#include "foes/machines/wreckage.h"
#include "level/level_build_logic.h"
#include "physics_combat/box_logic.h"
#include "physics_combat/fruit_logic.h"
#include "physics_combat/liftable_mover.h"
#include "physics_combat/projectile_logic.h"

namespace {

// Drives the wrecker as a state machine: _GoToState clears the wait time and counters, prepares
// the new state's pose, speed and sound, and points StateFn at its handler. From the aggro idle a
// weighted draw spends a budget of attacks, and each attack leads back to that idle. The moments
// inside a state, such as the leap, the shot, the carry poses and the throw, arrive by name in
// _OnStringEvent and change the same velocity, counters and collision set-up the handlers read. A
// defeat goes through DYING, where hp turns into a step counter, and ends in _Recycle, after which
// Initialize_Wrecker must restore all that the last life changed.
constexpr FoeTraits kWreckerTraits{.uses_mover = true, .gravity = -50.f, .terminal_vy = -25.f};
using WS = WreckerLogic::WRECKER_STATE;
using LA = WreckerLogic::LOOK_AHEAD_TYPE;
using PT = ProjectileLogic::PROJECTILE_TYPE;
using PM = ProjectileLogic::PROJECTILE_MOVE;
using Rule = Mover2::MOVER_COLLISION_RULE;
using C_PART = FoeFrame::C_PART;

void Particles(C_PART kind, eng::Vec3 at, int intensity, eng::Vec2 deviation, DIRECTION dir,
               std::optional<std::string> color) {
  if (QM2::services.particles)
    QM2::services.particles->GenerateCustomParticles(kind, at, intensity, deviation, dir, std::move(color), false);
}

// One puff of the wreck's black smoke around the wreck at (x, y) facing f.
void DeathSmoke(eng::Vec3 at, float f) {
  eng::Random& rng = eng::engine().random();
  // The puff lands in a band 3 wide and 1 high, centred 1.875 ahead of the position, the same
  // distance ahead that the explosion and the wreckage use.
  const float r1 = rng.Value(), r2 = rng.Value();
  Particles(C_PART::Q1_CLOUD, {at.x + 1.875f * f - 1.5f + 3 * r1, at.y - 1.25f + r2, 0}, -1, {0.5f, 0.5f},
            DIRECTION::UP, GL::black_color);
}

// The smoke that goes on where the wreck was: its own count and place (the pooled wrecker may live
// again meanwhile), cancelled with the room.
struct SmokeChain {
  eng::Vec3 at;
  float f;
  // Puffs so far, raised before the test in SmokeStep, so the chain stops when it reaches 30 and
  // 29 puffs are shown.
  int count = 0;
};
void SmokeStep(std::shared_ptr<SmokeChain> chain) {
  if (++chain->count >= 30) return;
  DeathSmoke(chain->at, chain->f);
  // The smoke thins out in three stages: puffs 1 to 9 are followed by 0.1, puffs 10 to 19 by 0.2
  // and later ones by 0.3, so the last puff comes about 5.6 seconds after the first.
  const float delay = chain->count < 10 ? 0.1f : chain->count < 20 ? 0.2f : 0.3f;
  eng::engine().tweens().DelayedCall(delay, [chain] { SmokeStep(chain); }, QM2::OBJ_CLR_ON_LVL_LOAD);
}

}  // namespace

WreckerLogic::WreckerLogic() : CreatureFoe<WreckerLogic>(kWreckerTraits) {}

void WreckerLogic::Awake() {
  FoeFrame::Awake();
  _velocity = {};
  Hitbox* first = nullptr;
  Hitbox* second = nullptr;
  for (Hitbox* h : gameObject()->GetComponentsInChildren<Hitbox>(true)) {
    // The first box found fills `first`; a later one goes to `second`, so a third would replace
    // the second.
    h->SetLogicHolder(_transform);
    (first ? second : first) = h;
  }
  // The order of the children doesn't matter, since the name decides: the box on "Hitbox" serves
  // the slap and the other one the crash. Start, _CrashLanding and the "backhand_atk" event rely
  // on this split.
  if (first && first->gameObject()->name() == "Hitbox") {
    _hitbox = first;
    _hitbox2 = second;
  } else {
    _hitbox = second;
    _hitbox2 = first;
  }
}

void WreckerLogic::Start() {
  _SetUpHurtbox(Hurtbox::HURTBOX_MATERIAL::METALLIC, 7, {2, 3}, {0, 0}, 2.f);
  _SetUpHitbox(_hitbox, "q1_wrecker_slap");
  _SetUpHitbox(_hitbox2, "q1_wrecker_crash");
  _gravity = -50.f;
  // The same gravity and fall limit as in kWreckerTraits; a change to one pair needs the other
  // changed too, and the crash jump's flight time depends on them.
  _terminal_vy = -25.f;
  // The first set-up came before the start: a wrecker on standby (or already dying) stays unhittable.
  if (_state == WS::STANDBY || _state == WS::DYING) _hurtbox->Activate(false, 0, 0);
}

// ---- set-up ----

void WreckerLogic::_FillBudget() {
  // One round holds six attacks, two of them dash grabs. _ChooseNextAttack refills it when the
  // round is used up, so an attack that has been spent waits for the others, except for the extra
  // dash that _AttackWeights may grant.
  _num_backhand_slap = 1;
  _num_laser_shot = 1;
  _num_dash_grab = 2;
  _num_shoot_emp = 1;
  _num_crash_jump = 1;
}

void WreckerLogic::Initialize_Wrecker(const std::string& object_code, const std::string& defeated_GIS,
                                      bool face_right, const std::string& instruction,
                                      const std::string& special_instruction) {
  (void)special_instruction;  // the wrecker has no sparkle
  _BeginSetUp();
  // A pooled wrecker forgets the bar and the hold of its last life.
  _my_health_bar.Forget();
  _grabbed_entity = nullptr;
  _grabbed_entity_is_player = false;
  // No handler is left from the last life while the fields below are being reset; the _GoToState
  // call at the end installs the new one.
  StateFn = nullptr;
  _instruction = instruction;
  _object_code = object_code;
  _defeated_GIS = defeated_GIS;
  // This line and the next three undo what DYING did to a pooled wrecker: the ignored layer, the
  // ghost tag and rule, the flat body box and the switched-off hurtbox.
  gameObject()->SetLayer(GL::num_layer_ENEMY);
  _SetTagAndRule(false);
  _StandingBody();
  if (_hurtbox) _hurtbox->Activate(true, 0, 0);
  hp = max_hp = 200;
  // The fading defeat ends with the sprite at zero alpha, so a reused wrecker would be invisible
  // without this.
  if (_sprite) _sprite->SetColor(eng::Color::White());
  _SetSortOrder(GL::M_CreateSortOrder_Objects40s());
  _TakeLoopingAudio("wrecker_walk", 1, 1, 1, 40, true, false);
  _SetFacing(face_right, false);
  _FillBudget();
  _aggroed_count = 0;
  // -1 means no life bar; 0 and 1 are the bar's index for "lifebar1" and "lifebar2". The bar isn't
  // shown here but at the "start_battle" event.
  _summon_lifebar = -1;
  _relentless = _dont_explode = false;
  bool standby = false, peaceful = false;
  // An empty instruction has to skip the loop, because the loop would read it as one empty word
  // and throw.
  if (!instruction.empty()) {
    size_t from = 0;
    while (true) {
      // Words are split at commas and compared exactly, so "lifebar1,standby" sets both, while a
      // space after the comma or a comma at the end makes an unknown word and throws.
      const size_t comma = instruction.find(',', from);
      const std::string word = instruction.substr(from, comma == std::string::npos ? comma : comma - from);
      if (word == "lifebar1")
        _summon_lifebar = 0;
      else if (word == "lifebar2")
        _summon_lifebar = 1;
      else if (word == "standby")
        standby = true;
      else if (word == "peaceful")
        peaceful = true;
      else if (word == "relentless")
        _relentless = true;
      else if (word == "dont_explode")
        _dont_explode = true;
      else
        throw std::invalid_argument(kUnknownInstruction + word);
      if (comma == std::string::npos) break;
      from = comma + 1;
    }
  }
  // This comes last because STANDBY switches off the hurtbox that was switched on above. When both
  // words are given, "peaceful" wins over "standby".
  _GoToState(peaceful ? WS::PEACEFUL : standby ? WS::STANDBY : WS::IDLE, 0);
}

// ---- helpers ----

void WreckerLogic::_SetFacing(bool face_right, bool override_face_player) {
  // With the override the first argument is ignored, which is why callers that face the player
  // just pass false. A player at exactly the same x counts as being on the left.
  if (override_face_player) face_right = _PlayerPosition().x > _Position().x;
  // The unflipped sprite looks left, so facing right is a negative x scale. Local offsets on this
  // object are therefore mirrored with the facing.
  if (_transform) _transform->SetLocalScale({face_right ? -1.25f : 1.25f, 1.25f, 1});
}

void WreckerLogic::_SetTagAndRule(bool ghost) {
  // Tag and collision rule change together. The leap and the dash turn the wrecker into a ghost;
  // the landing, the end of the dash and the power-down make it a wall again.
  gameObject()->SetTag(ghost ? GL::tag_enemy_ghost : GL::tag_enemy_wall);
  if (_mover2)
    _mover2->SetCollisionRule(ghost ? Rule::TEAM_ENEMY_GROUND_AND_LIFTABLE : Rule::TEAM_ENEMY_NO_LIFTABLE_AND_OWP);
}

void WreckerLogic::_StandingBody() {
  if (!_platbox) return;
  // The lower edge is at -2.875 / 2 = -1.4375. The crouched box of _CrashLanding and the flat one
  // of DYING keep that same edge, so swapping boxes neither lifts the wrecker nor sinks it into
  // the floor. Keep this when changing a size or an offset.
  _platbox->SetSize({1.875f, 2.875f});
  _platbox->SetOffset({0, 0});
}

WreckerLogic::LOOK_AHEAD_TYPE WreckerLogic::_ScanEnvironment(bool look_right, float look_ahead_x) const {
  const eng::Vec3 at = _Position();
  // Four points are tested in one column ahead. From (10, 5), facing right with a reach of 2, they
  // are at x = 12 and y = 5.25, 3.75, 3 and 2.
  const float x = at.x + (look_right ? look_ahead_x : -look_ahead_x);
  const int mask = GL::mask_GROUND_LIFTABLE;
  eng::Collider2D* high = eng::Physics2D::OverlapPoint({x, at.y + 0.25f}, mask);
  eng::Collider2D* mid = eng::Physics2D::OverlapPoint({x, at.y - 1.25f}, mask);
  eng::Collider2D* low = eng::Physics2D::OverlapPoint({x, at.y - 2}, mask);
  eng::Collider2D* deep = eng::Physics2D::OverlapPoint({x, at.y - 3}, mask);
  // The order of the tests decides the answer: a liftable in the way comes before a wall, and a
  // wall before the floor. A block hit just by the high point, such as a low ceiling, isn't an
  // obstacle.
  if (mid && mid->gameObject()->layer() == GL::num_layer_LIFTABLE) return LA::LIFTABLE;
  if (mid) return high ? LA::HIGH_WALL : LA::SMALL_WALL;
  if (low || deep) return LA::NO_OBSTACLE;
  // One-way platforms aren't in the mask used above, so a line between the middle and the low
  // point looks for one before the gap is called a chasm.
  return eng::Physics2D::Linecast({x, at.y - 1.25f}, {x, at.y - 2}, GL::mask_OWP) ? LA::NO_OBSTACLE : LA::CHASM;
}

void WreckerLogic::_PlayWreckerNoise() {
  // One draw decides both whether to sound and which noise: a quarter of the range for each of the
  // three noises and a quarter for silence.
  const float r = _Random();
  if (r > 0.75f) return;
  _Sfx(r < 0.25f ? "wrecker_noise1" : r < 0.5f ? "wrecker_noise2" : "wrecker_noise3", 1, 0.2f, _Pitch(1, 0.1f));
}

void WreckerLogic::_FootPuffs() {
  const eng::Vec3 at = _Position();
  _Particles(C_PART::Q1_CLOUD, {at.x - 1.25f, at.y - 1.75f, 0}, -1, {1, 1}, DIRECTION::LEFT, GL::white_color);
  _Particles(C_PART::Q1_CLOUD, {at.x + 1.25f, at.y - 1.75f, 0}, -1, {1, 1}, DIRECTION::RIGHT, GL::white_color);
}

void WreckerLogic::_TrailPuffs() {
  const eng::Vec3 at = _Position();
  const DIRECTION back = FacesRight() ? DIRECTION::LEFT : DIRECTION::RIGHT;
  _Particles(C_PART::Q1_CLOUD, {at.x - 1.5f * _F(), at.y - 0.75f, 0}, -1, {0.7f, 0.7f}, back, "ffffff");
  _Particles(C_PART::Q1_CLOUD, {at.x, at.y - 1.5f, 0}, -1, {0.7f, 0.7f}, back, "ffffff");
}

void WreckerLogic::_HeadSmoke(const std::string& color) {
  const eng::Vec3 at = _Position();
  for (eng::Vec2 p : {eng::Vec2{0, 2.25f}, eng::Vec2{-1.5f, 1.5f}, eng::Vec2{1.5f, 1.5f}})
    _Particles(C_PART::Q1_CLOUD, {at.x + p.x, at.y + p.y, 0}, -1, {0.7f, 0.7f}, DIRECTION::UP, color);
}

void WreckerLogic::_SpriteShake(float duration, float intensity, bool slow) {
  if (QM2::juicer && _sprite)
    QM2::juicer->J_ShakeAdvanced(&_sprite->transform(), {0, 0, 0}, duration, intensity, 0, slow, eng::Ease::Linear,
                                 nullptr, 0, true);
}

eng::Vec3 WreckerLogic::_Muzzle() const {
  const eng::Vec3 at = _Position();
  // The warning lines, the laser shots and the grenade all start here, so moving this point moves
  // them together.
  return {at.x + 0.84375f * _F(), at.y + 0.875f, 0};
}

float WreckerLogic::_SpreadAngle(int i) const {
  // _misc_counter holds the spread picked on entry to AGGRO_SHOTGUN_FIRE and must stay untouched
  // until the shot. Facing right, the tight spread gives 350, 355, 360, 365 and 370 degrees, which
  // is 10 either side of level; the wide one runs from 300 to 420 in steps of 30, which is 60
  // either side.
  const bool tight = _misc_counter == 1;
  const float base = tight ? (FacesRight() ? 350.f : 170.f) : (FacesRight() ? 300.f : 120.f);
  return base + (tight ? 5.f : 30.f) * i;
}

// ---- states ----

void WreckerLogic::_GoToState(WRECKER_STATE new_state, float new_wait_time) {
  // The wait time and both counters are cleared before the switch, so that a case can give them a
  // starting value of its own, as PACE_FORWARD, ALERTED and AGGRO_SHOTGUN_FIRE do.
  _wait_time = new_wait_time;
  _misc_counter = 0;
  _misc_counter2 = 0;
  if (_anim) _anim->SetSpeed(1);
  // A number outside the 19 states keeps the current state and handler, though its wait time,
  // counters and animation speed have already been reset.
  if (static_cast<int>(new_state) < 0 || static_cast<int>(new_state) > 18) return;
  _state = new_state;
  const eng::Vec3 at = _Position();
  switch (new_state) {
    case WS::PEACEFUL:
      _SetAnim(0);
      _velocity.x = 0;
      StateFn = &WreckerLogic::_STATE_Peaceful;
      break;
    case WS::STANDBY:
      _SetAnim(0);
      if (_hurtbox) _hurtbox->Activate(false, 0, 0);
      _velocity.x = 0;
      // With no handler the wrecker waits for the "start_battle" event, which also switches its
      // hurtbox back on. ReceiveGalesJump reads the empty StateFn as a sign not to wake it.
      StateFn = nullptr;
      break;
    case WS::IDLE:
    case WS::TURN_AROUND:
      // Turning shares the idle handler and differs in its animation. The flip itself comes with
      // the "turned" event, which then puts the idle animation back.
      _SetAnim(new_state == WS::IDLE ? 0 : 3);
      _velocity.x = 0;
      StateFn = &WreckerLogic::_STATE_Idle;
      break;
    case WS::PACE_FORWARD:
      _SetAnim(1);
      _PlayWreckerNoise();
      _SetFacing(FacesRight(), false);
      _velocity.x = 2.75f * _F();
      // A random head start towards the seventh step, so the first look ahead doesn't come after
      // the same number of steps each time.
      _misc_counter = eng::engine().random().Range(0, 7);
      StateFn = &WreckerLogic::_STATE_Pace;
      break;
    case WS::JUMP_FORWARD:
      _SetAnim(2);
      _PlayWreckerNoise();
      _velocity = {4 * _F(), 13, 0};
      _Sfx("wrecker_servo", 1, 0.35f, 1);
      _FootPuffs();
      StateFn = &WreckerLogic::_STATE_JumpForward;
      break;
    case WS::CLEAR_LIFTABLES:
      // The same animation number as the second slap state; the handler just waits for the time to
      // run out and then idles.
      _SetAnim(4);
      _velocity.x = 0;
      StateFn = &WreckerLogic::_STATE_ClearLiftables;
      break;
    case WS::ALERTED:
      _SetAnim(0);
      if (!_relentless && QM2::item_gen) {
        if (DamageNumberLogic* mark = QM2::item_gen->DisplaySymbol(
                {at.x, at.y + 1, 0}, DamageNumberLogic::SYMBOL::EXCLAMATION, STYLE::HOVER_AND_FLASH_RED, nullptr))
          mark->MOD_SetGoalScaleSize(1);
      }
      _Sfx("wrecker_noise_alert", 1, 0.2f, 1.1f);
      // The number of attacks the wrecker will choose without noticing the player again before it
      // gives up; _AttackWeights sets it back to 6 on a sighting.
      _aggroed_count = 6;
      _velocity.x = 0;
      // Starting below zero stretches the pause: the aggro idle attacks once the wait time passes
      // 0.5, so an alerted wrecker waits 1.5 in all, and a wait time passed in by the caller has
      // no effect here.
      _wait_time = -1;
      StateFn = &WreckerLogic::_STATE_AggroIdle;
      break;
    case WS::AGGRO_IDLE:
      _SetAnim(0);
      _velocity.x = 0;
      _PlayWreckerNoise();
      StateFn = &WreckerLogic::_STATE_AggroIdle;
      break;
    case WS::AGGRO_SLAP_ATK_1:
      _SetAnim(10);
      // The turn must come before the speed is set, because _F() reads the new facing.
      _SetFacing(false, true);
      _velocity.x = 5 * _F();
      StateFn = &WreckerLogic::_STATE_SlapAttack1;
      break;
    case WS::AGGRO_SLAP_ATK_2:
      _SetAnim(4);
      _Sfx("wrecker_servo", 1, 0.35f, 0.95f);
      _velocity.x = 0;
      StateFn = &WreckerLogic::_STATE_SlapAttack2;
      break;
    case WS::AGGRO_SHOTGUN_FIRE:
      _SetAnim(5);
      _velocity.x = 0;
      _SpriteShake(0.75f, 0.03125f, true);
      _SetFacing(false, true);
      // A coin toss between the tight spread (1) and the wide one (0). It must come before
      // _GunSmoke, which already draws its lines along the chosen angles.
      _misc_counter = _Random() >= 0.5f ? 1 : 0;
      _GunSmoke();
      _HeadSmoke(GL::red_color);
      _Sfx("wrecker_laser_charge", 1, 0.25f, 1);
      StateFn = &WreckerLogic::_STATE_ShotgunFire;
      break;
    case WS::AGGRO_EMP_FIRE:
      _SetAnim(5);
      _velocity.x = 0;
      _SpriteShake(0.75f, 0.03125f, true);
      _SetFacing(false, true);
      _HeadSmoke("00ffff");
      _Sfx("wrecker_loadshot", 1, 0.25f, 1);
      StateFn = &WreckerLogic::_STATE_EmpGrenadeFire;
      break;
    case WS::AGGRO_JUMP_CRASH_1:
      _SetAnim(8);
      _velocity.x = 0;
      _SetFacing(false, true);
      _Sfx("wrecker_servo", 1, 0.35f, 0.8f);
      StateFn = &WreckerLogic::_STATE_JumpCrash1;
      break;
    case WS::AGGRO_JUMP_CRASH_2:
      _CrashLanding();
      StateFn = &WreckerLogic::_STATE_JumpCrash2;
      break;
    case WS::AGGRO_DASH_GRAB:
      _SetAnim(6);
      _SetFacing(false, true);
      _velocity.x = 0;
      // The index is kept so that a successful grab can stop the dash sound early; -1 stands for
      // no sound.
      _dash_sfx_index = QM2::sound_g ? QM2::sound_g->PlayUncommonSfx("wrecker_dash", at, 1, 0.25f,
                                                                     _Pitch(1, 0.1f), 0)
                                     : -1;
      StateFn = &WreckerLogic::_STATE_DashGrab;
      break;
    case WS::AGGRO_GRAB_N_THROW:
      _SetAnim(7);
      if (QM2::sound_g) QM2::sound_g->StopSfx(_dash_sfx_index);
      if (_grabbed_entity_is_player) {
        if (QM2::vizu_script) QM2::vizu_script->SendVizuCommand(VIZU_CMD::COMBOED_EATENED, 0);
        if (QM2::camera_control) QM2::camera_control->RefindVizu();
        _Sfx("wrecker_grab_throw", 1, 0.25f, 1.1f);
      } else if (_grabbed_entity) {
        _Sfx("wrecker_grab_throw", 1, 0.25f, 0.9f);
        BoxLogic* box = _grabbed_entity->object()->GetComponent<BoxLogic>();
        LiftableMover* carrier = QM2::vizu_script ? QM2::vizu_script->GetLiftableMover() : nullptr;
        // If the player is carrying this very box, the connection is broken first; otherwise the
        // player's carrier and _Carry would both be placing it.
        if (box && carrier && carrier->_logic == box) {
          carrier->BreakConnection({0, 0}, false);
          QM2::vizu_script->SendVizuCommand(VIZU_CMD::LIFT_CONNECTION_BROKE, 0);
        }
        if (box && box->_rb) {
          // While held, the box is placed by _Carry, so physics must not move it. _Release makes
          // it dynamic again, which is why each way out of the hold has to pass through there.
          box->_rb->SetIsKinematic(true);
          box->_rb->SetVelocity({0, 0});
        }
        if (box) box->set_thrown_by_player(false);
      }
      StateFn = &WreckerLogic::_STATE_GrabAndThrow;
      break;
    case WS::EMP_DISABLED:
      _SetAnim(-1);
      _velocity.x = 0;
      W::Shake(*this, 1, 0.03125f);
      _Sfx("wrecker_power_down", 1, 0.35f, 1);
      if (QM2::juicer && _sprite)
        QM2::juicer->J_BCFlashAdvanced(_sprite, false, {0, 1, 1, 1}, eng::Color::White(), 2, 6, eng::Ease::Linear,
                                       nullptr, true);
      // The power-down can strike in the middle of a leap, a dash or a crouch, so the solid rule
      // and the standing box are restored here instead of waiting for events of the interrupted
      // move.
      _SetTagAndRule(false);
      _StandingBody();
      if (QM2::vizu_script) QM2::vizu_script->SendVizuCommand(VIZU_CMD::UNSTICK_ENEMY_COLLISIONS, 0);
      // Whatever is held is let go without the throwing hitbox; otherwise a box would stay
      // kinematic and the player would stay swallowed.
      if (_grabbed_entity) _OnStringEvent("dropped");
      StateFn = &WreckerLogic::_STATE_EmpDisabled;
      break;
    case WS::DYING:
      _SetAnim(-2);
      _velocity.x = 0;
      gameObject()->SetTag(GL::tag_enemy_ghost);
      gameObject()->SetLayer(GL::num_layer_IGNORE);
      if (_mover2) _mover2->SetCollisionRule(Rule::TEAM_ENEMY_GROUND_AND_LIFTABLE);
      if (_platbox) {
        // A flat box for the fallen body, with its lower edge still at -1.4375; the "fall_body"
        // event later shifts it towards the side the wreck falls to.
        _platbox->SetSize({1, 0.25f});
        _platbox->SetOffset({0, -1.3125f});
      }
      if (_hurtbox) _hurtbox->Activate(false, 0, 0);
      _SpriteShake(0.75f, 0.0625f, false);
      // From here on hp counts steps for the dying handlers, which time the beeps by it.
      hp = 0;
      StateFn = _dont_explode ? &WreckerLogic::_STATE_DyingFade : &WreckerLogic::_STATE_DyingExplode;
      break;
  }
}

void WreckerLogic::_STATE_Peaceful() {
  W::Friction(*this);
  // The player is looked for on each twelfth step; unlike the idle, this state doesn't begin to
  // pace when no one is seen.
  if (++_misc_counter < 12) return;
  _misc_counter = 0;
  if (_SpotPlayer(12, false, true)) _GoToState(WS::ALERTED, 0);
}

void WreckerLogic::_STATE_Idle() {
  W::Friction(*this);
  if (++_misc_counter >= 12) {
    _misc_counter = 0;
    if (_SpotPlayer(12, false, true)) {
      _GoToState(WS::ALERTED, 0);
      return;
    }
  }
  if (_wait_time > 2) _GoToState(WS::PACE_FORWARD, 0);
}

void WreckerLogic::_STATE_Pace() {
  if (++_misc_counter < 7) return;
  _misc_counter = 0;
  if (_SpotPlayer(12, false, true)) {
    _GoToState(WS::ALERTED, 0);
    return;
  }
  switch (_ScanEnvironment(FacesRight(), 2)) {
    case LA::NO_OBSTACLE:
      // A rest is taken just when the way is free; an obstacle found on the same look is dealt
      // with first, even after 3 seconds.
      if (_wait_time > 3) _GoToState(WS::IDLE, 0);
      break;
    case LA::CHASM:
    case LA::HIGH_WALL:
      _GoToState(WS::TURN_AROUND, 0);
      break;
    case LA::SMALL_WALL:
      _GoToState(WS::JUMP_FORWARD, 0);
      break;
    case LA::LIFTABLE:
      _GoToState(WS::CLEAR_LIFTABLES, 0);
      break;
  }
}

void WreckerLogic::_STATE_JumpForward() {
  W::Friction(*this);
  // The minimum time keeps the ground contact at take-off from being taken for the landing.
  if (_wait_time > 0.5f && W::Grounded(*this)) _GoToState(WS::IDLE, 0);
}

void WreckerLogic::_STATE_ClearLiftables() {
  if (_wait_time > 1) _GoToState(WS::IDLE, 0);
}

void WreckerLogic::_STATE_AggroIdle() {
  W::Friction(*this);
  if (_wait_time <= 0.5f) return;
  // A relentless wrecker doesn't give up. Otherwise the count falls by one with each choice: from
  // 6, with no further sighting, six attacks follow, then the question mark and the plain idle.
  if (_relentless || _aggroed_count > 0) {
    _ChooseNextAttack();
    return;
  }
  const eng::Vec3 at = _Position();
  if (QM2::item_gen) {
    if (DamageNumberLogic* mark = QM2::item_gen->DisplaySymbol({at.x, at.y + 1, 0}, DamageNumberLogic::SYMBOL::QUESTION,
                                                               STYLE::HOVER_AND_FLASH_RED, nullptr))
      mark->MOD_SetGoalScaleSize(1.25f);
  }
  _Sfx("wrecker_noise_alert", 1, 0.2f, 1.1f);
  _GoToState(WS::IDLE, 0);
}

void WreckerLogic::_STATE_SlapAttack1() {
  ++_misc_counter;
  // Even steps look for the player and odd ones for a low wall to hop over, so each check runs at
  // half the step rate. If no one comes within reach in 1.5 seconds, the slap is swung anyway.
  if (_misc_counter % 2 == 0) {
    if (_SpotPlayer(3, false, true)) {
      _GoToState(WS::AGGRO_SLAP_ATK_2, 0);
      return;
    }
  } else if (_ScanEnvironment(FacesRight(), 2) == LA::SMALL_WALL) {
    _FootPuffs();
    _velocity.y = 12;
  }
  if (_wait_time > 1.5f) _GoToState(WS::AGGRO_SLAP_ATK_2, 0);
}

void WreckerLogic::_STATE_SlapAttack2() {
  if (_wait_time > 1) _GoToState(WS::AGGRO_IDLE, 0);
}

void WreckerLogic::_STATE_ShotgunFire() {
  if (_wait_time > 1.375f) _GoToState(WS::AGGRO_IDLE, 0);
}

void WreckerLogic::_STATE_EmpGrenadeFire() {
  if (_wait_time > 2) _GoToState(WS::AGGRO_IDLE, 0);
}

void WreckerLogic::_STATE_JumpCrash1() {
  // The fallback for a leap whose fall the ray test below didn't catch; the first second is left
  // out because the wrecker still stands on the ground during the wind-up.
  if (_wait_time > 1 && W::Grounded(*this)) {
    _GoToState(WS::AGGRO_JUMP_CRASH_2, 0);
    return;
  }
  if (_velocity.y < 0) {
    // While falling, four rays from the box's lower edge look 0.75 down, so the landing pose,
    // hitbox and effects start just before contact.
    if (_platbox && GL::C_CastMultiRays(GL::C_GetBoxCorner(_platbox, false, false, 0, 0),
                                        GL::C_GetBoxCorner(_platbox, true, false, 0, 0), {0, -0.75f},
                                        GL::mask_GROUND_LIFTABLE, 4)) {
      _GoToState(WS::AGGRO_JUMP_CRASH_2, 0);
      return;
    }
  } else if (++_misc_counter % 6 == 0) {
    _TrailPuffs();
  }
  // A way out if no landing is ever found, for example over a bottomless drop.
  if (_wait_time > 10) _GoToState(WS::AGGRO_IDLE, 0);
}

void WreckerLogic::_STATE_JumpCrash2() {
  if (_wait_time > 3) _GoToState(WS::AGGRO_IDLE, 0);
}

void WreckerLogic::_CrashLanding() {
  const eng::Vec3 at = _Position();
  const float f = _F();
  _velocity.x = 0;
  _SetAnim(9);
  _SetTagAndRule(false);
  if (_hitbox2) {
    // Knock-back goes up and forward: 30 degrees to the right, mirrored to 150 on the left. It is
    // set before the hitbox is activated, so the hit carries the right direction.
    _hitbox2->attack_stats.knock_back_angle = f > 0 ? 30.f : 150.f;
    _hitbox2->Activate(0.1f, 0);
  }
  // Bound to the wrecker's object: the wave never comes after it is gone.
  eng::engine().tweens().DelayedCall(0.05f, [this] { _ActivateWindHitbox(); }, gameObject());
  if (_platbox) {
    // A crouched box, 1.5 high instead of 2.875, with the same lower edge; the "stood_up" event
    // brings the standing box back.
    _platbox->SetOffset({0, -0.6875f});
    _platbox->SetSize({1.875f, 1.5f});
  }
  _Sfx("q1_boss_stomp", 1, 0.2f, 0.65f);
  _Particles(C_PART::POW_BURST, at, 4, {0, 0}, DIRECTION::RIGHT, std::nullopt);
  W::Wobble(*this, 0.25f, 0.075f, 2);
  if (QM2::camera_control) {
    QM2::camera_control->ActionRotate(0.4f, 8.5f, 2, false);
    QM2::camera_control->ActionShake(1.2f, 0.12f, 2, 0, false);
  }
  for (float dx : {4.5f * f, 2.5f * f, -1.5f * f})
    _Particles(C_PART::Q1_CLOUD, {at.x + dx, at.y - 2, 0}, 1, {1, 1}, DIRECTION::UP, std::nullopt);
  if (QM2::vizu_script) QM2::vizu_script->SendVizuCommand(VIZU_CMD::SHOCK_WAVE_STUN, 0);
}

void WreckerLogic::_ActivateWindHitbox() {
  if (!QM2::item_gen) return;
  const eng::Vec3 at = _Position();
  QM2::item_gen->BorrowHitbox(0.1f, false, {at.x + 2.5f * _F(), at.y - 2, 0}, {6, 6},
                              _AttackRecord("q1_wrecker_crash_wind"), _transform, Hitbox_TEAM_ORIENTATION::NEUTRAL,
                              0);
}

// ---- the attack choice ----

WreckerLogic::AttackWeights WreckerLogic::_AttackWeights(bool& close) {
  const eng::Vec3 at = _Position(), p = _PlayerPosition();
  // True when the player is on the side the wrecker faces away from; at an equal x it is false.
  const bool behind = (p.x > at.x && !FacesRight()) || (p.x < at.x && FacesRight());
  AttackWeights w;
  close = _SpotPlayer(3.25f, behind, false);
  if (close) {
    // Working out the weights also changes state: a sighting renews the aggro count, and a recent
    // shock can hand back a dash grab. Call this once for each choice.
    _aggroed_count = 6;
    w.slap = 110;
    w.emp = 10;
  } else {
    w.slap = 10;
    w.emp = 70;
  }
  if (_SpotPlayer(10, behind, false)) {
    _aggroed_count = 6;
    w.crash = 110;
    // For 7 seconds after the player was shocked the grab is strongly favoured, and a spent dash
    // is renewed. With a full budget and the player close, the weights are slap 110, dash 410,
    // shotgun 70, emp 10 and crash 110, so the dash takes 410 of 710, about 58 percent.
    if (eng::time().time - PREV_VIZU_EMP_SHOCK_TIME < 7) {
      w.dash = 410;
      if (_num_dash_grab == 0) _num_dash_grab = 1;
    } else {
      w.dash = 110;
    }
  } else {
    w.dash = 10;
    w.crash = 10;
  }
  w.shotgun = 70;
  // Spent attacks are struck out last, so that no distance rule above can bring them back; this
  // must also stay behind the renewed dash grab.
  if (_num_backhand_slap == 0) w.slap = 0;
  if (_num_dash_grab == 0) w.dash = 0;
  if (_num_laser_shot == 0) w.shotgun = 0;
  if (_num_shoot_emp == 0) w.emp = 0;
  if (_num_crash_jump == 0) w.crash = 0;
  return w;
}

void WreckerLogic::_ChooseNextAttack() {
  // Counted down before the weights are worked out, because a sighting there sets the count to 6
  // again and must have the last word.
  --_aggroed_count;
  // Refilled before the draw, so at least one weight is above zero.
  if (_BudgetLeft() <= 0) _FillBudget();
  bool close = false;
  const AttackWeights w = _AttackWeights(close);
  // The order here has to match the case numbers of the switch below.
  const float weights[] = {w.slap, w.dash, w.shotgun, w.emp, w.crash};
  float total = 0;
  for (float x : weights) total += x;
  const float r = _Random() * total;
  float sum = 0;
  int pick = -1;
  for (int i = 0; i < 5; ++i) {
    sum += weights[i];
    // Example: weights 10, 110, 70, 70 and 110 add up to 370; a draw of 0.5 gives r = 185, the
    // running sum goes 10, 120, 190, and index 2, the shotgun, is picked. The strict comparison
    // keeps a zero weight from being chosen.
    if (sum > r) {
      pick = i;
      break;
    }
  }
  switch (pick) {
    case 0:
      --_num_backhand_slap;
      // A player already close is struck at once; otherwise the wrecker first runs up to them.
      _GoToState(close ? WS::AGGRO_SLAP_ATK_2 : WS::AGGRO_SLAP_ATK_1, 0);
      break;
    case 1:
      --_num_dash_grab;
      _GoToState(WS::AGGRO_DASH_GRAB, 0);
      break;
    case 2:
      --_num_laser_shot;
      _GoToState(WS::AGGRO_SHOTGUN_FIRE, 0);
      break;
    case 3:
      --_num_shoot_emp;
      _GoToState(WS::AGGRO_EMP_FIRE, 0);
      break;
    case 4:
      --_num_crash_jump;
      _GoToState(WS::AGGRO_JUMP_CRASH_1, 0);
      break;
    default:
      // With no pick the state stays as it is, and the aggro idle chooses again on its next step.
      break;
  }
}

// ---- attacks ----

void WreckerLogic::_GunSmoke() {
  if (!QM2::p_g) return;
  const eng::Vec3 m = _Muzzle();
  for (int i = 0; i < 5; ++i) {
    // The lines follow the same five angles as the shots in _FireShotGun, so they show the player
    // where the lasers will go.
    const eng::Vec2 end = GL::M_GetPointOnCircle(m, 20, _SpreadAngle(i));
    QM2::p_g->GenerateClineParticles(ParticleGenerator::CLINE_PART::FADING_LINE, {end.x, end.y, 0}, m,
                                     GL::red_color);
  }
}

void WreckerLogic::_FireShotGun() {
  const eng::Vec3 m = _Muzzle();
  _Particles(C_PART::POW_BURST, m, 0, {0, 0}, DIRECTION::NONE, GL::red_color);
  _Particles(C_PART::POW_BURST, m, 1, {0, 0}, DIRECTION::NONE, GL::white_color);
  if (QM2::item_gen)
    for (int i = 0; i < 5; ++i) {
      const float a = _SpreadAngle(i);
      QM2::item_gen->SummonProjectile(m)
          ->SetProjectileType(PT::Q1_WRECKER_LASER, nullptr)
          ->SetMovement(PM::STRAIGHT, GL::C_GetVector2FromAngle(a, 20), a, a, 0, true, 0, 0);
    }
  if (QM2::sound_g) QM2::sound_g->PlayUncommonSfx("wrecker_laser_shot", m, 1, 0.25f, 1, 0);
}

void WreckerLogic::_FireGrenade() {
  const eng::Vec3 m = _Muzzle();
  const float f = _F();
  const DIRECTION fwd = f > 0 ? DIRECTION::RIGHT : DIRECTION::LEFT;
  _Particles(C_PART::POW_BURST, m, 0, {0, 0}, DIRECTION::NONE, "00ffff");
  _Particles(C_PART::POW_BURST, m, 1, {0, 0}, DIRECTION::NONE, GL::white_color);
  _Particles(C_PART::Q1_CLOUD, {m.x + 0.5f * f, m.y, 0}, -1, {0.7f, 0.7f}, fwd, GL::black_color);
  _Particles(C_PART::Q1_CLOUD, {m.x + 1.5f * f, m.y, 0}, -1, {0.7f, 0.7f}, fwd, GL::black_color);
  eng::Object* bomb = QM2::services.level_builder ? QM2::services.level_builder->CreateObjectAtRuntime(
                                                        LevelBuildLogic_RUNTIME_OBJ::Q1_WRECKER_BOMB, m)
                                                  : nullptr;
  if (FruitLogic* fruit = bomb ? bomb->GetComponent<FruitLogic>() : nullptr)
    fruit->Initialize(2, "", "", "", DIRECTION::NONE);
  if (eng::Rigidbody2D* rb = bomb ? bomb->GetComponent<eng::Rigidbody2D>() : nullptr) {
    const eng::Vec2 v{10 * f, 0};
    rb->SetVelocity(v);
    rb->SetAngularVelocity(0);
    // The torque follows the flight: negative, which is clockwise, to the right and positive to
    // the left, so the bomb tumbles forwards either way.
    rb->AddTorque(v.x > 0 ? -75.f : 75.f);
  }
  if (QM2::sound_g) QM2::sound_g->PlayUncommonSfx("wrecker_grenade_launch", m, 1, 0.25f, 1, 0);
}

void WreckerLogic::_SetCrashJumpSpeed() {
  // With a gravity of -50, a start at 25 rises for about half a second to 6.25 units and takes
  // about as long to fall, hence the divisor of 0.98 below.
  _velocity.y = 25;
  if (QM2::camera_control) QM2::camera_control->ActionKick({0, 0.25f}, 0.75f);
  const float r = _Random();
  if (r < 0.5f) {
    // Aims to land 1.5 short of the player. A player 8 away gives 6.5 / 0.98, about 6.6; one 14
    // away would give 12.8 and is held to 10; one nearer than 1.5 gives a small drift backwards.
    float vx = (std::fabs(_PlayerPosition().x - _Position().x) - 1.5f) * _F() / 0.98f;
    if (std::fabs(vx) > 10) vx = vx > 0 ? 10.f : -10.f;
    _velocity.x = vx;
  } else {
    // The other half of the leaps ignore the player: a quarter drift right and a quarter left,
    // whichever way the wrecker faces.
    _velocity.x = r < 0.75f ? 3.f : -3.f;
  }
}

// ---- the grab ----

void WreckerLogic::_STATE_DashGrab() {
  const eng::Vec3 at = _Position();
  const float f = _F();
  if (++_misc_counter % 6 == 0) _TrailPuffs();
  // Two opposite corners of the reach, mirrored by the facing: for a wrecker at (0, 0) facing
  // right, the area from (1.5, 1.5) to (3.5, -0.75).
  const eng::Vec2 a{at.x + 1.5f * f, at.y + 1.5f}, b{at.x + 3.5f * f, at.y - 0.75f};
  // _misc_counter2 is the brake flag set by the "dash_stop" event; from then on a tenth of the
  // speed is lost at each step. The grab stays possible while braking.
  if (_misc_counter2 != 0) _velocity.x *= 0.9f;
  if (_misc_counter % 2 == 1) {
    if (_ScanEnvironment(FacesRight(), 2) == LA::SMALL_WALL) _velocity.y = 12;
  } else if (eng::Collider2D* c = eng::Physics2D::OverlapArea(a, b, GL::mask_PLAYER_LIFTABLE)) {
    _grabbed_entity_is_player = c->gameObject()->layer() == GL::num_layer_PLAYER;
    // A player who is already swallowed can't be taken a second time; the flag is cleared so that
    // it doesn't describe a hold that didn't happen.
    if (_grabbed_entity_is_player && QM2::vizu_script &&
        QM2::vizu_script->QueryStatus(VIZU_QUERY_STATUS::IS_COMBO_DEVOURED)) {
      _grabbed_entity_is_player = false;
      return;
    }
    // Both grab fields must be set before the state change, because the grab's set-up reads them
    // to tell the player from a box.
    _grabbed_entity = &c->transform();
    _GoToState(WS::AGGRO_GRAB_N_THROW, 0);
    return;
  }
  if (_wait_time > 1.25f) _GoToState(WS::AGGRO_IDLE, 0);
}

void WreckerLogic::_STATE_GrabAndThrow() {
  if (_velocity.x != 0) {
    _velocity.x *= 0.9f;
    // Shrinking by a tenth would not reach zero by itself, so small speeds are cut off. From the
    // dash's full 10.5 this takes 36 steps.
    if (std::fabs(_velocity.x) < 0.25f) _velocity.x = 0;
  }
  if (_wait_time > 1.625f) _GoToState(WS::AGGRO_IDLE, 0);
}

void WreckerLogic::_Carry(eng::Vec2 offset) {
  if (!_grabbed_entity) return;
  const eng::Vec3 at = _Position();
  _grabbed_entity->SetPosition({at.x + offset.x * _F(), at.y + offset.y, 0});
  if (_grabbed_entity_is_player && QM2::camera_control) QM2::camera_control->RefindVizu();
}

void WreckerLogic::_Release(bool thrown) {
  if (!_grabbed_entity) return;
  // The release point is set first, for a throw and a drop alike, so the thing leaves from ahead
  // of the wrecker whichever carry pose came last.
  _Carry({3.125f, 1.796875f});
  if (_grabbed_entity_is_player) {
    if (QM2::vizu_script) QM2::vizu_script->SendVizuCommand(VIZU_CMD::UNCOMBOED_SPAT_OUT, 0);
  } else if (BoxLogic* box = _grabbed_entity->object()->GetComponent<BoxLogic>()) {
    if (box->_rb) box->_rb->SetIsKinematic(false);
    if (thrown) box->thrown_with_great_force = true;
  }
  if (thrown && QM2::item_gen) {
    DB::t_temp_attack_stat = _AttackRecord("q1_wrecker_throw");
    // The record is copied into the shared temporary one before its angle is changed, so the
    // stored attack keeps its own. 350 and 190 both point 10 degrees below level, to the right and
    // to the left.
    DB::t_temp_attack_stat.knock_back_angle = FacesRight() ? 350.f : 190.f;
    const eng::Vec3 p = _grabbed_entity->position();
    // When the release point lies inside the ground, the hitbox grows from 1 by 1 to 4 by 4, so
    // that it still reaches out of the wall.
    const bool in_ground = eng::Physics2D::OverlapPoint({p.x, p.y}, GL::mask_GROUND) != nullptr;
    QM2::item_gen->BorrowHitbox(0.1f, true, p, in_ground ? eng::Vec2{4, 4} : eng::Vec2{1, 1},
                                DB::t_temp_attack_stat, nullptr, Hitbox_TEAM_ORIENTATION::ENEMY, 0);
  }
  // Clearing the hold makes a second "throw" or "dropped" event do nothing.
  _grabbed_entity = nullptr;
}

// ---- hits, power-down and defeat ----

bool WreckerLogic::ReceiveAttackResult(Hurtbox_AttackResult r) {
  // Once the collapse has begun no hit counts again (hp counts dying steps from then on).
  if (IsDefeated() || IsRecycled()) return false;
  // The bonus for a powered-down wrecker is added before the electric factor: a hit of 4 counts 9,
  // and an electric one (4 + 5) x 5 = 45.
  if (_InState(&WreckerLogic::_STATE_EmpDisabled)) r.final_damage_transferred += 5;
  const bool electric = r.HasAttackEffect(Hitbox_ATK_EFFECT::ELECTRIC);
  if (electric) r.final_damage_transferred *= 5;
  _ShowDamage(r.final_damage_transferred, electric ? STYLE::NUM_POPUP_FALL_FLASH_RED : STYLE::NUM_POPUP_N_FALL);
  hp -= r.final_damage_transferred;
  _my_health_bar.Update(hp, max_hp, true);
  if (hp > 0) {
    if (r.knock_back.Length() >= 10) {
      W::Wobble(*this, 0.15f, 0.25f, 2);
      _Particles(C_PART::COLOR_BITS_XSMALL, _Position(), 2, {1, 1}, DIRECTION::UP, "325664");
    } else {
      W::Wobble(*this, 0.075f, 0.25f, 2);
    }
    // An electric hit powers the wrecker down from any living state, and starts the full time
    // again if it is already down. Other hits don't interrupt it while it is aggroed; they just
    // alert one that isn't.
    if (electric)
      _GoToState(WS::EMP_DISABLED, 0);
    else if (_aggroed_count <= 0)
      _GoToState(WS::ALERTED, 0);
    return false;
  }
  if (!_DefeatGuard()) return false;
  // The hold has to end before DYING, where no more throw events are to be relied on; dropping it
  // here frees the player or the box.
  if (_grabbed_entity) _OnStringEvent("dropped");
  _my_health_bar.Exit();
  _RecordDefeat();
  if (QM2::camera_control) QM2::camera_control->ActionShake(0.1f, 0.0625f, 2, 0, false);
  _Sfx("wrecker_noise_alert", 1, 0, 0.65f);
  _Sfx("q1_zombot_shutoff", 1, 0.2f, 0.75f);
  _Particles(C_PART::COLOR_BITS_XSMALL, _Position(), 5, {1, 1}, DIRECTION::UP, "325664");
  _ReleaseLoopingAudio();
  _GoToState(WS::DYING, 0);
  return true;
}

void WreckerLogic::_STATE_EmpDisabled() {
  ++_misc_counter;
  if (_misc_counter % 12 == 0 && QM2::p_g)
    QM2::p_g->NEWTYPE_GraphicBurst(true, 15, GL::M_GetLocationWithDevi(_Position(), {1, 1}), eng::Color::White(), 1,
                                   _Random() * 360, 0.2f, 0.1f);
  if (_misc_counter % 30 == 0) _HeadSmoke(_wait_time > 6.5f ? GL::white_color : GL::black_color);
  // The counter wraps from 61 to 1, giving a 60-step cycle for the sound and shake; sparks come at
  // each twelfth step and smoke at each thirtieth.
  if (_misc_counter > 60) {
    _misc_counter = 1;
    if (QM2::sound_g) QM2::sound_g->PlayCommonSfx(90, _Position(), 1, 0.3f, 0.8f, 0);
    // The shaking stops half a second before the power returns, and the smoke above turns white
    // after 6.5, as signs of the coming recovery.
    if (_wait_time < 7.5f) W::Shake(*this, 1, 0.03125f);
  }
  if (_wait_time > 8) {
    _HeadSmoke(GL::white_color);
    _Sfx("wrecker_power_up", 1, 0.35f, 1);
    if (QM2::juicer && _sprite)
      QM2::juicer->J_ScaleSineWobbleAdvanced(&_sprite->transform(), {1, 1, 1}, 0.5f, 0.075f, 2, 0, true,
                                             eng::Ease::Linear, nullptr, 0, 0);
    _GoToState(WS::AGGRO_IDLE, 0);
    // Set after _GoToState, which would clear it; the first attack then comes after a pause of 1
    // instead of 0.5.
    _wait_time = -0.5f;
  }
}

void WreckerLogic::_STATE_DyingFade() {
  ++hp;
  // Alpha falls from 1 at 8 seconds to 0 at 10; at 9 it is 0.5.
  if (_wait_time > 8 && _sprite) _sprite->SetColor({1, 1, 1, (10 - _wait_time) * 0.5f});
  if (_wait_time >= 10) {
    StateFn = nullptr;
    _Recycle();
  }
}

void WreckerLogic::_STATE_DyingExplode() {
  ++hp;
  // Each phase adds 1, 2 or 3 per step, so a puff comes about every 25, then 13, then 9 steps
  // while the countdown speeds up.
  if (_misc_counter2 > 24) {
    _misc_counter2 = 0;
    _EmitDeathSmoke();
  }
  auto beep = [] {
    if (QM2::sound_g) QM2::sound_g->PlayGlobalUncommonSfx("q1_beep", 1, 1, 2);
  };
  auto flash = [this](float duration, int frames) {
    if (QM2::juicer && _sprite)
      QM2::juicer->J_BCFlashAdvanced(_sprite, false, {1, 0, 0, 1}, eng::Color::White(), duration, frames,
                                     eng::Ease::Linear, nullptr, true);
  };
  if (_wait_time > 9) {
    // The place and facing are read before _Recycle and copied into the smoke chain, which goes on
    // after this object has been given back.
    const eng::Vec3 at = _Position();
    const float f = _F();
    _ExplosionFX();
    // With a knock-back of (0, 8) the body piece flies up at 20, the sides leave level at 20 to
    // either side, and the low pieces go up and down at 12.
    _BreakIntoPieces({0, 8});
    _misc_counter = 0;
    SmokeStep(std::make_shared<SmokeChain>(SmokeChain{at, f, 0}));
    for (eng::Vec2 p : {eng::Vec2{1.5f * f, 0}, eng::Vec2{-0.35f + 1.5f * f, 1.5f}, eng::Vec2{0.35f + 1.5f * f, 3}})
      if (QM2::item_gen) QM2::item_gen->DropLoot({at.x + p.x, at.y + p.y, 0}, "Q1_WRECKER", true);
    StateFn = nullptr;
    _Recycle();
    return;
  }
  if (_wait_time > 8) {
    _misc_counter2 += 3;
    // _misc_counter marks the flash stage, 0 to 1 to 2, so each flash starts once instead of at
    // each step. The first lasts 1.5 seconds, up to the second, which fills the last one.
    if (_misc_counter == 1) {
      _misc_counter = 2;
      _SpriteShake(1, 0.0625f, false);
      flash(1, 4);
    }
    if (hp % 5 == 0) beep();
  } else if (_wait_time > 6.5f) {
    _misc_counter2 += 2;
    if (_misc_counter == 0) {
      _misc_counter = 1;
      flash(1.5f, 6);
    }
    if (hp % 10 == 0) beep();
  } else if (_wait_time > 3.5f) {
    _misc_counter2 += 1;
    if (hp % 20 == 0) beep();
  }
}

void WreckerLogic::_EmitDeathSmoke() { DeathSmoke(_Position(), _F()); }

void WreckerLogic::_ExplosionFX() {
  const eng::Vec3 at = _Position();
  const float f = _F();
  // The centre lies ahead of the position, over the fallen body, not over the spot where the
  // wrecker stood.
  const eng::Vec3 c{at.x + 1.875f * f, at.y - 1, 0};
  _Sfx("big_explosion", 1, 0.5f, 1.15f);
  if (QM2::camera_control) {
    QM2::camera_control->ActionShake(1, 0.12f, 2, 0, false);
    QM2::camera_control->ActionRotate(0.5f, 10, 2, false);
  }
  for (int n : {5, 8, 11}) _Particles(C_PART::POW_BURST, c, n, {0, 0}, DIRECTION::RIGHT, std::nullopt);
  _Particles(C_PART::SPARK_RAYS, c, 1, {0, 0}, DIRECTION::UP, GL::red_color);
  _Particles(C_PART::POW_BURST, c, 1, {1, 1}, DIRECTION::RIGHT, std::nullopt);
  if (!QM2::item_gen) return;
  using CT = ItemGenerator::COMPLEX_THING;
  QM2::item_gen->CreateExplosion(CT::Q1_CUTSCENE_BOMB, {at.x - 2.5f + 1.875f * f, at.y - 1.25f, 0}, false);
  QM2::item_gen->CreateExplosion(CT::Q1_CUTSCENE_BOMB, {at.x + 2.5f + 1.875f * f, at.y - 1.25f, 0}, false);
  QM2::item_gen->CreateExplosion(CT::Q1_CUTSCENE_BOMB, {at.x + 1.875f * f, at.y, 0}, false);
  QM2::item_gen->BorrowHitbox(0.1f, false, c, {10, 10}, _AttackRecord("q1_wrecker_wind"), _transform,
                              Hitbox_TEAM_ORIENTATION::NEUTRAL, 0);
}

void WreckerLogic::_BreakIntoPieces(eng::Vec2 k) {
  const eng::Vec3 at = _Position();
  _Sfx("q1_metal_sweetener", 1, 0.4f, _Pitch(1.05f, 0.05f));
  const WreckageParts parts{
      .head = -21, .body = -24, .side = [] { return -22; }, .low = -23, .dx = 1, .tint = std::nullopt};
  ThrowWreckage(parts, {at.x + 1.875f * _F(), at.y, 0}, k, false, false);
}

// ---- the player, zones and events ----

VIZU_JUMP_RXN WreckerLogic::ReceiveGalesJump(eng::Transform* bouncer_transform, eng::Vec3& velocity) {
  if (QM2::services.sfx) QM2::services.sfx->PlayGlobalCommonSfx(148, 0.4f, GL::M_RandomPitch(1, 0.1f), 0);
  // The player is pushed away from the wrecker's middle, 4 sideways and 7 up; without a bouncer
  // the push goes left.
  const bool right_of = bouncer_transform && bouncer_transform->position().x > _Position().x;
  velocity = {right_of ? 4.f : -4.f, 7, velocity.z};
  if (_aggroed_count <= 0 && StateFn) _GoToState(WS::ALERTED, 0);
  return VIZU_JUMP_RXN::BOUNCE_FREE_LIMITED;
}

void WreckerLogic::OnTriggerEnter2D(eng::Collider2D* other) {
  if (!W::IsZone(other, "wrecker_crash")) return;
  // The bar goes with the wrecker.
  _my_health_bar.Exit();
  // Leaving through this zone isn't a defeat: the level's instruction 0 is run, and neither loot
  // nor wreckage is made.
  if (QM2::level_builder) GisInterpreter::GIS_ProcessInstructions(QM2::level_builder->_GIS_PAK_instruction_map[0], {0, 0, 0});
  StateFn = nullptr;
  _Recycle();
}

void WreckerLogic::InformEvent(int event_id) {
  if (event_id != 0) return;
  if (LoopingAudioLogic* loop = _my_looping_audio.get()) {
    // The loop is stopped first so that the single sound doesn't lie over it; the random pitch
    // keeps repeats from sounding alike.
    loop->Stop();
    loop->PlayOneShot(_Pitch(1, 0.1f));
  }
}

void WreckerLogic::_OnStringEvent(const std::string& e) {
  const eng::Vec3 at = _Position();
  const float f = _F();
  // The poses of the throw in order, with x measured ahead of the wrecker: drawn in low from 2.5
  // to about 1.64, raised in front, then overhead and slightly behind. _Release then puts the
  // thing 3.125 ahead.
  static constexpr struct {
    const char* name;
    eng::Vec2 offset;
  } kCarry[] = {{"9a", {2.5f, -0.3125f}},    {"9b", {1.71875f, -0.3125f}},  {"9c", {1.640625f, -0.3125f}},
                {"9d", {1.953125f, 1.953125f}}, {"9e", {0, 2.57812f}},    {"9f", {-0.625f, 2.5f}},
                {"9g", {-1.015625f, 2.578125f}}};
  for (const auto& c : kCarry)
    if (e == c.name) {
      _Carry(c.offset);
      return;
    }
  if (e == "servo") {
    _Sfx("wrecker_servo", 1, 0.35f, 1.05f);
  } else if (e == "backhand_atk") {
    _Sfx("q1_fat_swing", 1, 0.35f, 0.9f);
    if (_hitbox) _hitbox->attack_stats.knock_back_angle = f > 0 ? 30.f : 150.f;
    _FootPuffs();
    _Particles(C_PART::Q1_CLOUD, {at.x + 2.5f * f, at.y - 1.75f, 0}, -1, {1, 1},
               f > 0 ? DIRECTION::RIGHT : DIRECTION::LEFT, GL::white_color);
    if (_hitbox) _hitbox->Activate(0.1f, 0);
  } else if (e == "face_player_to_atk") {
    // A wrecker whose aggro count has run out keeps its facing instead of turning to the player.
    if (_aggroed_count >= 1) _SetFacing(false, true);
  } else if (e == "gun_smoke") {
    // Aiming is renewed at each of these events, while "fire_gun" doesn't turn, so the shot goes
    // the way the last smoke showed.
    _SetFacing(false, true);
    if (_InState(&WreckerLogic::_STATE_ShotgunFire)) {
      _GunSmoke();
      _HeadSmoke(GL::red_color);
    } else {
      _HeadSmoke("00ffff");
    }
  } else if (e == "fire_gun") {
    // The laser and the grenade share one animation and its events, so the current handler tells
    // which gun goes off.
    if (_InState(&WreckerLogic::_STATE_ShotgunFire))
      _FireShotGun();
    else
      _FireGrenade();
  } else if (e == "crash_jump") {
    _Sfx("wrecker_jump", 1, 0.2f, 1);
    _SetCrashJumpSpeed();
    _FootPuffs();
    // A ghost from the leap until _CrashLanding makes it solid again.
    _SetTagAndRule(true);
  } else if (e == "stood_up") {
    _StandingBody();
    if (QM2::vizu_script) QM2::vizu_script->SendVizuCommand(VIZU_CMD::UNSTICK_ENEMY_COLLISIONS, 0);
  } else if (e == "turned") {
    _SetFacing(!FacesRight(), false);
    _SetAnim(0);
  } else if (e == "play_idle") {
    _SetAnim(0);
  } else if (e == "start_battle") {
    if (_hurtbox) _hurtbox->Activate(true, 0, 0);
    _GoToState(WS::ALERTED, 0);
    // The bar is shown at the start of the fight with the hp it has by then, so a peaceful wrecker
    // hurt beforehand begins with a partly empty bar.
    if (_summon_lifebar != -1)
      _my_health_bar.Show(_summon_lifebar, "ff0000", static_cast<float>(hp) / max_hp, true, false);
  } else if (e == "dash_grab") {
    _velocity.x = 10.5f * f;
    _Particles(C_PART::Q1_CLOUD, {at.x - 1.5f * f, at.y, 0}, -1, {0.7f, 0.7f},
               f > 0 ? DIRECTION::LEFT : DIRECTION::RIGHT, GL::white_color);
    if (QM2::juicer && _sprite) {
      QM2::juicer->J_ScaleSineWobbleAdvanced(&_sprite->transform(), {1, 1, 1}, 0.8f, 0.15f, 2, 1, true,
                                             eng::Ease::Linear, nullptr, 0, 0);
      // The tilt and its return, bound to the sprite's object they turn.
      eng::Transform* t = &_sprite->transform();
      eng::Object* sprite = _sprite->gameObject();
      auto tilt = [t, sprite](float from, float to) {
        eng::engine()
            .tweens()
            .Value(from, to, 0.4f, [t](float a) { t->SetLocalEulerAngles({0, 0, a}); })
            .SetHolder(sprite);
      };
      tilt(0, 5);
      // The sprite leans to 5 degrees over 0.4 seconds, and the way back starts just as that ends,
      // so the two tweens don't set the same angle at once.
      eng::engine().tweens().DelayedCall(0.4f, [tilt] { tilt(5, 0); }, sprite);
    }
    _SetTagAndRule(true);
  } else if (e == "dash_stop") {
    _misc_counter2 = 1;
    _SetTagAndRule(false);
  } else if (e == "throw" || e == "dropped") {
    _Release(e == "throw");
  } else if (e == "fall_knees") {
    if (QM2::camera_control) QM2::camera_control->ActionShake(0.4f, 0.03125f, 2, 0, false);
    _SpriteShake(0.65f, 0.0625f, false);
    _Sfx("wrecker_fall", 1, 0.2f, 1);
  } else if (e == "fall_body") {
    // Facing right is a negative x scale, so this negative offset lies ahead of the wrecker on
    // either side, where the body falls.
    if (_platbox) _platbox->SetOffset({-1.125f, -1.3125f});
    if (QM2::camera_control) QM2::camera_control->ActionShake(0.5f, 0.0625f, 2, 0, false);
    for (float dx : {-2.5f, 0.f, 2.5f})
      _Particles(C_PART::Q1_CLOUD, {at.x + dx + 1.875f * f, at.y - 1.5f, 0}, 1, {1, 1}, DIRECTION::UP, std::nullopt);
  } else {
    // An unknown event name throws, so a new animation event needs a branch here, even if it has
    // nothing to do.
    throw std::invalid_argument("");
  }
}

namespace {
// Game times kept for the whole game: a new engine's clock starts at 0 again, and so do they.
void ForgetWreckerShockTime() {
  // The shock time is shared by all wreckers and compared with the engine's clock; a value left
  // from a longer run would lie in the future and count as a recent shock.
  WreckerLogic::PREV_VIZU_EMP_SHOCK_TIME = 0.f;
}
// The variable exists for its initializer, which registers the hook when the program loads;
// nothing reads it.
[[maybe_unused]] const bool kWreckerShockTimeForgotten = eng::AddForgetHook(&ForgetWreckerShockTime);
}  // namespace
