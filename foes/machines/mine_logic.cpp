// The mines: creation, the set-ups of both kinds, the fixed step's hooks, events, hits, landing on a
// mine, and the rolling and flying mines' state changes and routines.
#include "foes/machines/mine_logic.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "core/gl.h"
#include "core/qm2.h"
#include "effects/juice_engine.h"
#include "effects/particle_generator.h"
#include "effects/sound_generator.h"
#include "engine/core/engine.h"
#include "engine/core/pool.h"
#include "engine/core/random.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/render/animator.h"
#include "engine/render/renderer.h"
#include "physics_combat/item_generator.h"

namespace {
using RS = MineLogic::ROLLER_STATE;
using FS = MineLogic::FLYER_STATE;
using EFFECT = Hitbox::ATK_EFFECT;
constexpr float kHiddenArtDepth = 0.9375f;  // the art inside the ground or ceiling while hidden
constexpr const char* kSmoke = "cfcaab";
constexpr const char* kFlyerBits = "c44a0d";

// The choice scales damage differently by kind: a rolling mine doubles just the number it shows, a
// flying mine takes and shows triple.
bool BombOrFlame(const Hurtbox_AttackResult& r) {
  return r.HasAttackEffect(EFFECT::BOMB) || r.HasAttackEffect(EFFECT::FLAME);
}

// Moves an angle toward the goal by at most `step` degrees along the shorter way.
float TurnToward(float angle, float goal, float step) {
  // The remainder lies between -360 and 360, and the two corrections fold it into -180 to 180.
  // From 10 toward 350 the raw 340 becomes -20, so a step of 1 gives 9 and the turn passes through
  // 0 instead of going the long way round.
  float delta = std::fmod(goal - angle, 360.f);
  if (delta > 180.f) delta -= 360.f;
  if (delta < -180.f) delta += 360.f;
  // Landing exactly on the goal keeps the angle from swinging back and forth around it.
  if (std::fabs(delta) <= step) return goal;
  return angle + (delta > 0 ? step : -step);
}

void GlobalSfx(const std::string& name, float volume, float pitch, int source) {
  if (QM2::sound_g) QM2::sound_g->PlayGlobalUncommonSfx(name, volume, pitch, source);
}
}  // namespace

// ---- creation ----

void MineLogic::Awake() {
  FoeFrame::Awake();
  _velocity = {};
}

// ---- set-ups ----

void MineLogic::_RolloMineCommonInit() {
  // Shared by both rolling set-ups. It leaves the mine hidden, unhittable and at rest but chooses
  // no state, so the caller must follow with _Rollo_GoToState.
  _BeginSetUp();
  _type = MINE_TYPE::Q1_ROLLER_MINE;
  // May be null when there is no player script; the proximity checks of both mines test _target
  // before measuring the distance.
  _target = QM2::vizu_script ? VizuPositionHelper::GetVizuTransform(this) : nullptr;
  _desensitized = false;
  gameObject()->SetTag(GL::tag_enemy_ghost);
  _ResetLooks();
  if (_sprite) _sprite->transform().SetLocalPosition({0, 0, 0});
  _SetSortOrder(GL::M_CreateSortOrder_Objects40s());
  if (_platbox) {
    _platbox->SetSize({0.9f, 0.9f});
    _platbox->SetOffset({0, 0});
  }
  // Hits do not lower a rolling mine's hp. Its states reuse the field as a counter: lure sightings
  // while hidden, steps since the last bounce once it is out.
  hp = max_hp = 1;
  _SetUpHurtbox(Hurtbox::HURTBOX_MATERIAL::METALLIC, 2, {1, 1}, {0, 0}, 1.f);
  if (_hurtbox) _hurtbox->transform().SetLocalPosition({0, 0, 0});
  _MakeRollerActive(false);
  _transform->SetLocalScale({1, 1, 1});
  _TakeLoopingAudio("rollo_beep", 1, 1, 1, 32, true, false);
  _gravity = -38.f;
  _terminal_vy = -15.f;
  _velocity = {};
  _momentum = {};
  _effective_dx = 0;
}

MineLogic* MineLogic::Initialize_Q1RollingMine(const std::string& object_code, const std::string& defeated_GIS,
                                               const std::string& instruction, bool all_bright) {
  // The word is checked before anything is touched, so a throw leaves the mine as it was.
  if (!instruction.empty() && instruction != "seek" && instruction != "hang")
    throw std::invalid_argument("Unrecognized instruction passed to Rollo-Mines! Culprit: " + instruction);
  _RolloMineCommonInit();
  _SetSpriteMaterial(all_bright);
  _object_code = object_code;
  _defeated_GIS = defeated_GIS;
  _instruction = instruction;
  // An empty instruction lets the mine find out for itself, a moment later, whether it sits in
  // floor or ceiling.
  if (instruction.empty())
    _Rollo_GoToState(RS::AUTO_RESOLVE);
  else
    _Rollo_GoToState(instruction == "seek" ? RS::SEEKING : RS::HANGING);
  return this;
}

// Spawns a mine that is not tied to a placed object: it either drops out active (FROM_EGG) or
// breaks out of the surface at once.
MineLogic* MineLogic::GIS_SpawnRollingMine(bool from_egg_or_spawner, bool is_sensitive, bool all_bright,
                                           bool fast_landing) {
  _RolloMineCommonInit();
  // Must come after the common set-up, which zeroes the velocity. The fall cap of -15 applies to
  // this mine too.
  if (fast_landing) _velocity = {0, -20, 0};
  _SetSpriteMaterial(all_bright);
  _desensitized = !is_sensitive;
  _instruction.clear();
  _object_code.clear();
  // Any non-empty text here makes _STATE_RolloArmed skip the loot, so a spawned mine drops none.
  _defeated_GIS = "NOTHING";
  if (from_egg_or_spawner) {
    _Rollo_GoToState(RS::FROM_EGG);
  } else {
    // The hidden state is entered just for its set-up: it places the art and hurtbox in the floor
    // or ceiling and sets _misc_bool, which SURFACING reads. The next line replaces it before its
    // routine can run.
    _Rollo_GoToState(_CeilingAbove() ? RS::HANGING : RS::SEEKING);
    _Rollo_GoToState(RS::SURFACING);
  }
  return this;
}

MineLogic* MineLogic::Initialize_Q1Flyer(const std::string& object_code, const std::string& defeated_GIS,
                                         const std::string& instruction, bool all_bright) {
  struct Launch {
    const char* word;
    eng::Vec3 push;
  };
  // The push becomes momentum, which loses 5% a step, so in free space it carries the mine about
  // 20 times its first step's distance. With a 0.02 s step, 12 units/s gives 0.24 units at first
  // and about 4.8 in total.
  static constexpr Launch kLaunches[] = {{"launching", {0, -12, 0}}, {"LEFT", {-12, 0, 0}},
                                         {"RIGHT", {12, 0, 0}},      {"UP", {0, 12, 0}},
                                         {"DOWN", {0, -12, 0}},      {"NONE", {0, 2, 0}},
                                         {"SPAWNER", {0, 2, 0}}};
  const Launch* launch = nullptr;
  for (const Launch& l : kLaunches)
    if (instruction == l.word) launch = &l;
  // An empty word and "narrow_sight" are valid without a push; they lead to IDLE below.
  if (!launch && !instruction.empty() && instruction != "narrow_sight") {
    // Nothing half set up stays behind in the room.
    if (eng::engine().pools().IsPooled(gameObject()) && !IsRecycled()) _Recycle();
    throw std::invalid_argument("Unrecognized instruction requested of Flying Mine. Culprit: " + instruction);
  }
  _BeginSetUp();
  _type = MINE_TYPE::Q1_FLYER_MINE;
  _object_code = object_code;
  _defeated_GIS = defeated_GIS;
  _instruction = instruction;
  _target = QM2::vizu_script ? VizuPositionHelper::GetVizuTransform(this) : nullptr;
  _SetUpLayer(GL::num_layer_ENEMY, Mover2::MOVER_COLLISION_RULE::TEAM_ENEMY_GROUND_AND_LIFTABLE);
  _SetSortOrder(GL::M_CreateSortOrder_Objects40s());
  _ResetLooks();
  if (_sprite) _sprite->transform().SetLocalPosition({0, 0, 0});
  _SetSpriteMaterial(all_bright);
  if (_platbox) {
    _platbox->SetSize({1, 1});
    _platbox->SetOffset({0, 0});
  }
  // Here hp is real health. A plain hit of 7 leaves 13, while a bomb or flame hit of 7 takes 21
  // and finishes the mine.
  hp = max_hp = 20;
  _SetUpHurtbox(Hurtbox::HURTBOX_MATERIAL::METALLIC, 2, {1, 1}, {0, 0}, 1.f);
  if (_hurtbox) _hurtbox->transform().SetLocalPosition({0, 0, 0});
  _transform->SetLocalScale({1, 1, 1});
  _TakeLoopingAudio("q1_flying_mine_spin", 1, 0.5f, 1, 40, true, true);
  // The mine hovers until a hit sets _gravity to -15; homing then bleeds that away again.
  _gravity = 0;
  _terminal_vy = -15.f;
  _velocity = {};
  _momentum = {};
  _effective_dx = 0;
  // For a flying mine this flag shrinks the box in which the idle state looks for the player.
  _desensitized = instruction == "narrow_sight";
  // A launched mine skips the watch and starts opening at once, while the push is still carrying
  // it.
  if (launch) {
    _momentum = launch->push;
    _Spin();
    _Flyer_GoToState(FS::OPENING);
  } else {
    _Flyer_GoToState(FS::IDLE);
  }
  return this;
}

// ---- the fixed step's hooks ----

bool MineLogic::_MoverRuns() const {
  // A rolling mine stays put while hidden or breaking out, since its body is level with the
  // surface and just its art moves. HANGING is covered as well, because it shares the seeking
  // routine.
  if (_type != MINE_TYPE::Q1_ROLLER_MINE) return true;
  return !_InState(&MineLogic::_STATE_RolloSeeking) && !_InState(&MineLogic::_STATE_RolloSurfacing);
}

bool MineLogic::_AddsGravity() const {
  if (_type != MINE_TYPE::Q1_ROLLER_MINE) return false;  // the flying mine's gravity pulls its momentum
  // On the ground no fall speed builds up, so rolling off an edge starts the fall from rest.
  return !(_mover2 && _mover2->collision_info.below);
}

float MineLogic::_FallCap() const {
  // The flying mine's fall is limited in _BeforeMove, on its momentum, so its velocity gets no cap
  // here.
  return _type == MINE_TYPE::Q1_ROLLER_MINE ? _terminal_vy : std::numeric_limits<float>::lowest();
}

void MineLogic::_BeforeMove() {
  const float dt = eng::time().fixedDeltaTime;
  if (_type == MINE_TYPE::Q1_ROLLER_MINE) {
    // Clears the landing speed that _AfterMove kept for one step. The landing check has had its
    // look at it by now.
    if (_mover2 && _mover2->collision_info.below) _velocity.y = 0;
  } else {
    // Down is negative, so max() is what limits the fall: with a cap of -15, a value of -15.2
    // becomes -15. Upward momentum is not limited.
    _momentum.y = std::max(_momentum.y + _gravity * dt, _terminal_vy);
  }
  _vy_before_move = _velocity.y;
}

eng::Vec3 MineLogic::_MoveDisplacement(eng::Vec3 displacement) {
  (void)displacement;
  // Recorded before the move so that _AfterMove can tell how far the mine really got. The
  // displacement passed in is replaced by velocity plus momentum.
  _position_before_move = _Position();
  return (_velocity + _momentum) * eng::time().fixedDeltaTime;
}

void MineLogic::_AfterMove() {
  // The distance actually covered, not the one asked for. It turns the art and tells the chase
  // that the mine is stuck against something.
  _effective_dx = _Position().x - _position_before_move.x;
  // Knock-backs and launch pushes fade this way; about half is left after 14 steps.
  _momentum = _momentum * 0.95f;
  // The flying mine steers by its own velocity; touching ground takes nothing from it. A rolling
  // mine keeps its fall speed through the step it touches down, so that the next step's landing
  // check sees how hard it came down; the step after takes it (before its move).
  if (_type == MINE_TYPE::Q1_FLYER_MINE || (_mover2 && _mover2->collision_info.below))
    _velocity.y = _vy_before_move;
}

// ---- events, hits, landings ----

void MineLogic::InformEvent(int event_id) {
  if (event_id == 66) {
    _Particles(C_PART::Q1_CLOUD, _Position(), 1, {1, 1}, DIRECTION::UP, std::nullopt);
    // The sound source is not given back: it lets itself go once the mine it follows is gone.
    eng::Pools& pools = eng::engine().pools();
    if (pools.IsPooled(gameObject())) {
      // A pooled mine may already have gone back, for instance by exploding, and must not be
      // returned twice.
      if (!pools.IsRecycled(gameObject())) pools.Recycle(gameObject());
    } else {
      gameObject()->SetActive(false);
    }
  } else if (event_id == 2) {
    _SetAnim(2);
  }
}

void MineLogic::InformAttackResult(Hurtbox_AttackResult attack_result) { (void)attack_result; }

bool MineLogic::ReceiveAttackResult(Hurtbox_AttackResult attack_result) {
  // A rolling mine answers true to any hit, as one is enough to set it off. A flying mine answers
  // true once its hp is used up and false while it lives.
  if (_type == MINE_TYPE::Q1_ROLLER_MINE) {
    _Q1Roller_AttackResult(attack_result);
    return true;
  }
  if (_type == MINE_TYPE::Q1_FLYER_MINE) return _Q1Flyer_AttackResult(attack_result);
  return false;
}

VIZU_JUMP_RXN MineLogic::ReceiveGalesJump(eng::Transform* bouncer_transform, eng::Vec3& velocity) {
  if (QM2::services.sfx) QM2::services.sfx->PlayGlobalCommonSfx(148, 0.4f, _Pitch(1, 0.1f), 0);
  const float px = bouncer_transform ? bouncer_transform->position().x : _PlayerPosition().x;
  // The player is thrown up and away from the mine's centre, to the left when exactly above it.
  // The mine's own state does not change.
  velocity = {px > _Position().x ? 4.f : -4.f, 7, velocity.z};
  return VIZU_JUMP_RXN::BOUNCE_REPELLED;
}

bool MineLogic::_Q1Roller_AttackResult(const Hurtbox_AttackResult& attack_result) {
  const int d = attack_result.final_damage_transferred;
  if (BombOrFlame(attack_result))
    _ShowDamage(2 * d, STYLE::NUM_POPUP_FALL_FLASH_RED);
  else
    _ShowDamage(d, STYLE::NUM_POPUP_N_FALL);
  // The state change leaves the velocity alone, so the armed mine travels on with half the
  // knock-back until it bursts.
  _velocity = eng::Vec3{attack_result.knock_back.x, attack_result.knock_back.y, 0} * 0.5f;
  _Rollo_GoToState(RS::ARMED);
  // Must follow the state change, which zeroes the timer. Starting at 0.125 of the 0.25 s fuse, a
  // mine that was hit blows up in half the usual time.
  _wait_time = 0.125f;
  return true;
}

bool MineLogic::_Q1Flyer_AttackResult(const Hurtbox_AttackResult& attack_result) {
  const int d = attack_result.final_damage_transferred;
  if (BombOrFlame(attack_result)) {
    hp -= 3 * d;
    _ShowDamage(3 * d, STYLE::NUM_POPUP_FALL_FLASH_RED);
  } else {
    hp -= d;
    _ShowDamage(d, STYLE::NUM_POPUP_N_FALL);
  }
  // The hit cancels the steering, and the knock-back replaces the old momentum instead of adding
  // to it. A knock-back of (2, 3) gives a momentum of (6, 3), which gravity then bends downward.
  _velocity = {};
  _gravity = -15.f;
  _momentum = {3 * attack_result.knock_back.x, attack_result.knock_back.y, _momentum.z};
  _Particles(C_PART::COLOR_BITS_XSMALL, _Position(), 2, {0, 0}, DIRECTION::NONE, std::string(kFlyerBits));
  if (QM2::juicer && _sprite)
    QM2::juicer->J_ScaleSineWobble(&_sprite->transform(), 0.25f, 0.15f, 2, eng::Ease::Linear, nullptr, 0);
  if (hp <= 0) {
    // Further hits on a dying mine must not enter the state again, or its one-second countdown
    // would start over.
    if (!_InState(&MineLogic::_STATE_Q1FlyerAboutToExplode)) _Flyer_GoToState(FS::ABOUT_TO_EXPLODE);
    return true;
  }
  // A hit wakes an idle mine even if it has not seen the player. In the other states the routine
  // and its timer run on and just the animation changes.
  if (_InState(&MineLogic::_STATE_Q1FlyerIdle))
    _Flyer_GoToState(FS::OPENING);
  else
    _SetAnim(3);
  return false;
}

// ---- helpers ----

bool MineLogic::_CeilingAbove() const {
  const eng::Vec3 p = _Position();
  // The line runs downward from one unit above the centre, so a hit within 0.1 of its start means
  // solid ground overhead. A floor half a unit below the centre is met at distance 1.5 and does
  // not count.
  const eng::RaycastHit2D hit = eng::Physics2D::Linecast({p.x, p.y + 1}, {p.x, p.y - 1}, GL::mask_GROUND);
  return hit && hit.distance < 0.1f;
}

void MineLogic::_MakeRollerActive(bool is_active) {
  // Layer, collision rule and hurtbox change together; a hidden mine meets ground alone and cannot
  // be struck.
  gameObject()->SetLayer(is_active ? GL::num_layer_ENEMY : GL::num_layer_CUSTOMPARTICLE);
  if (_mover2)
    _mover2->SetCollisionRule(is_active ? Mover2::MOVER_COLLISION_RULE::TEAM_ENEMY
                                        : Mover2::MOVER_COLLISION_RULE::TEAM_ENEMY_GROUND_ONLY);
  if (_hurtbox) _hurtbox->Activate(is_active, 0, 0);
}

void MineLogic::_SetAnimSpeed(float speed) {
  if (_anim) _anim->SetSpeed(speed);
}

// Without an animator this reports full speed, so the speed ramp in _STATE_Q1FlyerBuildSpeed has
// nothing to do.
float MineLogic::_AnimSpeed() const { return _anim ? _anim->speed() : 1.f; }

void MineLogic::_Spin() {
  if (QM2::juicer && _sprite)
    QM2::juicer->J_RotateTween(&_sprite->transform(), 360, {0, 0, 0}, 1, eng::Ease::OutCirc, nullptr, true);
}

void MineLogic::_RollSprite() {
  if (!_sprite) return;
  eng::Transform& t = _sprite->transform();
  eng::Vec3 e = t.localEulerAngles();
  // Rolls the art like a wheel of diameter 1, whose circumference is pi: moving 0.1 to the right
  // turns it about 11.5 degrees clockwise. A blocked mine stops turning because the distance is
  // the measured one.
  e.z -= _effective_dx * 360.f / 3.14159265f;
  t.SetLocalEulerAngles(e);
}

// ---- the rolling mine ----

void MineLogic::_Rollo_GoToState(ROLLER_STATE state) {
  // Timer, counter and animation speed are reset first, so a state that needs other starting
  // values sets them in its case, and a caller sets them after this call.
  _wait_time = 0;
  _misc_counter = 0;
  _SetAnimSpeed(1);
  switch (state) {
    case RS::AUTO_RESOLVE:
      StateFn = &MineLogic::_STATE_AutoResolve;
      break;
    case RS::SEEKING:
    case RS::HANGING: {
      const bool seeking = state == RS::SEEKING;
      if (_sprite) {
        _sprite->transform().SetLocalEulerAngles({0, 0, seeking ? 0.f : 180.f});
        _sprite->transform().SetLocalPosition({0, seeking ? -kHiddenArtDepth : kHiddenArtDepth, 0});
      }
      if (_hurtbox) _hurtbox->transform().SetLocalPosition({0, seeking ? -kHiddenArtDepth : kHiddenArtDepth, 0});
      _SetAnim(10);
      // While hidden and surfacing, true means in the floor and false in the ceiling. CHASING
      // reuses the flag for its direction.
      _misc_bool = seeking;
      hp = 0;
      // A random head start on the 0.2 s scan interval keeps mines created together from all
      // scanning in the same step.
      _wait_time = _Random() * 0.2f;
      StateFn = &MineLogic::_STATE_RolloSeeking;
      break;
    }
    case RS::SURFACING: {
      // The mine can be hit from the moment it starts to emerge, not just once it is fully out.
      _MakeRollerActive(true);
      _Sfx("q1_unburrow", 1, 0.4f, _Pitch(1, 0.1f));
      const bool clockwise = _Random() > 0.5f;
      if (QM2::juicer && _sprite) {
        if (_misc_bool)
          QM2::juicer->J_RotateSineWobble(&_sprite->transform(), 0.6f, 20, 1, clockwise, eng::Ease::Linear,
                                          nullptr, 0);
        else
          QM2::juicer->J_RotateSineWobbleAdvanced(&_sprite->transform(), {0, 0, 180}, 0.6f, 20, 1, clockwise,
                                                  true, eng::Ease::Linear, nullptr, 0);
      }
      StateFn = &MineLogic::_STATE_RolloSurfacing;
      break;
    }
    case RS::CHASING:
      if (LoopingAudioLogic* loop = _my_looping_audio.get()) loop->Play();
      // One short of the landing check's threshold: the routine's first count makes it 25, so a
      // hard landing can show its bounce straight away.
      hp = 24;
      // The direction is chosen once, on entry; the mine does not turn round if the player gets
      // past it.
      _misc_bool = _PlayerPosition().x > _Position().x;
      StateFn = &MineLogic::_STATE_RolloChasing;
      break;
    case RS::ARMED:
      _SetAnimSpeed(5);
      _Sfx("rollo_last_alarm", 1, 0.3f, 1);
      StateFn = &MineLogic::_STATE_RolloArmed;
      break;
    case RS::FROM_EGG:
      _MakeRollerActive(true);
      _SetAnim(10);
      hp = 24;
      StateFn = &MineLogic::_STATE_RolloEggPrep;
      break;
    default:
      // Returning here keeps both StateFn and _roller_state as they were.
      return;  // only the counters and the speed change
  }
  _roller_state = state;
}

void MineLogic::_STATE_AutoResolve() {
  if (_wait_time > 0.05f) _Rollo_GoToState(_CeilingAbove() ? RS::HANGING : RS::SEEKING);
}

void MineLogic::_STATE_RolloSeeking() {
  // The area query runs about five times a second instead of every step.
  if (_wait_time < 0.2f) return;
  _wait_time = 0;
  const eng::Vec3 p = _Position();
  // In the floor the box reaches 3 to each side, 3 up and 1 down. In the ceiling it reaches 2.5 to
  // each side and 6 down, with nothing above.
  const eng::Vec2 a = _misc_bool ? eng::Vec2{p.x - 3, p.y + 3} : eng::Vec2{p.x - 2.5f, p.y};
  const eng::Vec2 b = _misc_bool ? eng::Vec2{p.x + 3, p.y - 1} : eng::Vec2{p.x + 2.5f, p.y - 6};
  for (eng::Collider2D* c : eng::Physics2D::OverlapAreaAll(a, b, GL::mask_PLAYER | GL::mask_FISH_LURE)) {
    const int layer = c->gameObject()->layer();
    if (layer == GL::num_layer_PLAYER) {
      _Rollo_GoToState(RS::SURFACING);
      return;
    }
    // A lure has to be seen eight times, and hp keeps the tally between scans. One lure collider
    // staying in the box brings the mine out after roughly 1.6 s, while the player does so on
    // first sight.
    if (layer == GL::num_layer_FISHLURE && ++hp >= 8) {
      _Rollo_GoToState(RS::SURFACING);
      return;
    }
  }
}

void MineLogic::_STATE_RolloSurfacing() {
  if (!_sprite) {
    _Rollo_GoToState(RS::CHASING);
    return;
  }
  eng::Transform& art = _sprite->transform();
  eng::Vec3 local = art.localPosition();
  // Slides the art toward 0 from either side without crossing it. From 0.9375 at 0.03 a step,
  // 0.0075 is left after 31 steps, which the check below accepts as arrived.
  local.y = local.y > 0 ? std::max(0.f, local.y - 0.03f) : std::min(0.f, local.y + 0.03f);
  art.SetLocalPosition(local);
  if (_hurtbox) _hurtbox->transform().SetLocalPosition(local);
  // Puffs on the 8th, 16th and 24th step of the 31-step climb.
  if (_misc_counter % 8 == 7) {
    const eng::Vec3 p = _Position();
    // The fraction of the scaled timer serves as a cheap scatter from 0 to 1, spreading the clouds
    // over the mine's width.
    const float f = _wait_time * 360.f - std::floor(_wait_time * 360.f);
    if (_misc_bool) {
      _Particles(C_PART::COLOR_BITS_XSMALL, p, 1, {0, 0}, DIRECTION::UP, std::string(kSmoke));
      _Particles(C_PART::Q1_CLOUD, {p.x - 0.5f + f, p.y - 0.5f, 0}, -2, {0.7f, 0.7f}, DIRECTION::NONE,
                 std::nullopt);
    } else {
      if (QM2::p_g) QM2::p_g->NEWTYPE_BitsConicalBlast(9, 270, 90, 1, p, kSmoke, 5, 3, true);
      _Particles(C_PART::Q1_CLOUD, {p.x - 0.5f + f, p.y + 0.5f, 0}, -2, {0.7f, 0.7f}, DIRECTION::DOWN,
                 std::nullopt);
    }
  }
  ++_misc_counter;
  if (std::fabs(local.y) <= 0.01f) {
    art.SetLocalPosition({0, 0, 0});
    if (_hurtbox) _hurtbox->transform().SetLocalPosition({0, 0, 0});
    _Rollo_GoToState(RS::CHASING);
  }
}

void MineLogic::_STATE_RolloEggPrep() {
  // For its first second the mine just falls and bounces; it neither rolls by itself nor looks for
  // targets.
  if (_wait_time > 1) {
    _Rollo_GoToState(RS::CHASING);
    return;
  }
  _RolloHandleLandings();
}

void MineLogic::_STATE_RolloChasing() {
  // Speeds up evenly over 0.4 s, for example 2.5 at 0.2 s, then holds 5. After 0.5 s the speed is
  // no longer written, so whatever the mover leaves of it stays.
  if (_wait_time < 0.5f) _velocity.x = (_misc_bool ? 5.f : -5.f) * std::min(_wait_time / 0.4f, 1.f);
  _RollSprite();
  const int n = ++_misc_counter;
  const eng::Vec3 p = _Position();
  bool armed = false;
  // The three triggers take turns, one a step, so each is tested about every third step: the
  // player up to 4 above, a hurtbox one unit ahead, the player close by. A desensitized mine skips
  // the first and halves the radius of the last.
  switch (n % 3) {
    case 1:
      armed = !_desensitized && eng::Physics2D::Raycast({p.x, p.y}, {0, 1}, 4, GL::mask_PLAYER);
      break;
    case 2: {
      const float ahead = _velocity.x >= 0 ? 1.f : -1.f;
      armed = eng::Physics2D::OverlapPoint({p.x + ahead, p.y}, GL::mask_HURTBOX) != nullptr;
      break;
    }
    default:
      armed = _target && _DistanceToPlayer() < (_desensitized ? 1.f : 2.f);
      break;
  }
  if (armed) {
    _Rollo_GoToState(RS::ARMED);
    return;
  }
  // A mine that hardly moves has run into something and arms itself. The 0.4 s of grace keeps the
  // slow start from counting as stuck.
  if (_wait_time > 0.4f && std::fabs(_effective_dx) < 0.01f) {
    _Rollo_GoToState(RS::ARMED);
    return;
  }
  if (_misc_counter > 60) {
    _misc_counter = 0;
    if (LoopingAudioLogic* loop = _my_looping_audio.get()) loop->Play();
  }
  _RolloHandleLandings();
}

void MineLogic::_RolloHandleLandings() {
  // Counts steps since the last bounce. The reset below means at least 25 more steps before the
  // next one, so a single landing cannot repeat its clouds and sound.
  ++hp;
  // The fall speed can still be read on the ground because _AfterMove restores it for the step of
  // the touchdown.
  if (!(_velocity.y < -5 && hp > 24 && _mover2 && _mover2->collision_info.below)) return;
  hp = 0;
  const eng::Vec3 p = _Position();
  if (QM2::juicer && _sprite)
    QM2::juicer->J_ScaleSineWobble(&_sprite->transform(), 0.25f, 0.25f, 1, eng::Ease::Linear, nullptr, 0);
  _Particles(C_PART::Q1_CLOUD, {p.x - 0.5f, p.y - 0.5f, 0}, -2, {0.7f, 0.7f}, DIRECTION::LEFT, std::nullopt);
  _Particles(C_PART::Q1_CLOUD, {p.x + 0.5f, p.y - 0.5f, 0}, -2, {0.7f, 0.7f}, DIRECTION::RIGHT, std::nullopt);
  _Sfx("rollo_bounce", 1, 0.35f, _Pitch(1, 0.15f));
}

void MineLogic::_STATE_RolloArmed() {
  _RollSprite();
  if (_wait_time < 0.25f) return;
  _ReleaseLoopingAudio();
  // The position is copied first because the explosion is created after the mine has been
  // recycled.
  const eng::Vec3 at = _Position();
  _RecordDefeat();
  if (_defeated_GIS.empty()) _DropLoot("Q1_ROLLO_MINE", true);
  // Cleared before recycling so that no routine is left to run on a mine that has already burst.
  StateFn = nullptr;
  _Recycle();
  if (QM2::item_gen) QM2::item_gen->CreateExplosion(ItemGenerator::COMPLEX_THING::Q1_SHRAPNEL_BOMB_1, at, false);
}

// ---- the flying mine ----

void MineLogic::_Flyer_GoToState(FLYER_STATE state) {
  _wait_time = 0;
  _misc_counter = 0;
  _SetAnimSpeed(1);
  switch (state) {
    case FS::IDLE:
      _SetAnim(0);
      // Staggers the sight checks of mines set up together: a start of 0 checks on the fifth step,
      // 3 on the second, and 4 or more on the first.
      _misc_counter = eng::engine().random().RangeInclusive(0, 9);
      StateFn = &MineLogic::_STATE_Q1FlyerIdle;
      break;
    case FS::OPENING:
      _Sfx("q1_flying_mine_open", 1, 0.5f, 1);
      _SetAnim(1);
      StateFn = &MineLogic::_STATE_Q1FlyerOpen;
      break;
    case FS::BUILD_SPEED:
      // Overrides the speed of 1 set above. The routine adds 0.025 a step, so full speed takes
      // about 36 steps, or comes with the change to HOMING if that is sooner.
      _SetAnimSpeed(0.1f);
      _SetAnim(2);
      if (LoopingAudioLogic* loop = _my_looping_audio.get()) loop->AdjustVolumeGradually(1, 0.04f);
      StateFn = &MineLogic::_STATE_Q1FlyerBuildSpeed;
      break;
    case FS::HOMING:
      _SetAnim(2);
      StateFn = &MineLogic::_STATE_Q1FlyerHoming;
      break;
    case FS::ABOUT_TO_EXPLODE:
      _SetAnim(3);
      // Set here as well as by a hit, so the dying mine sinks however it got into this state.
      _gravity = -15.f;
      if (LoopingAudioLogic* loop = _my_looping_audio.get()) loop->Stop();
      _Sfx("q1_flying_mine_fail", 1, 0.5f, _Pitch(1, 0.1f));
      if (QM2::juicer && _sprite) {
        QM2::juicer->J_BCFlashAdvanced(_sprite, false, eng::Color{0, 1, 1, 1}, eng::Color::White(), 1, 4,
                                       eng::Ease::Linear, nullptr, true);
        QM2::juicer->J_RotateSineWobble(&_sprite->transform(), 0.6f, 27, 2, false, eng::Ease::Linear, nullptr,
                                        0);
      }
      StateFn = &MineLogic::_STATE_Q1FlyerAboutToExplode;
      break;
    default:
      return;  // only the counters and the speed change
  }
  _flyer_state = state;
}

void MineLogic::_STATE_Q1FlyerIdle() {
  if (++_misc_counter < 5) return;
  _misc_counter = 0;
  const eng::Vec2 box = _desensitized ? eng::Vec2{6.5f, 4} : eng::Vec2{10, 8};
  if (_SightBox(_Position(), box, DIRECTION::LEFT_N_RIGHT)) _Flyer_GoToState(FS::OPENING);
}

void MineLogic::_STATE_Q1FlyerOpen() {
  if (_wait_time > 0.8f) _Flyer_GoToState(FS::BUILD_SPEED);
}

void MineLogic::_STATE_Q1FlyerBuildSpeed() {
  if (_AnimSpeed() < 1) _SetAnimSpeed(_AnimSpeed() + 0.025f);
  if (_wait_time > 0.7f) _Flyer_GoToState(FS::HOMING);
}

void MineLogic::_STATE_Q1FlyerHoming() {
  // Contact range is tested first, before any steering. Without a target the mine can still end by
  // its time limit.
  if (_target && _DistanceToPlayer() < 0.65f) {
    _Q1Flyer_Explode();
    return;
  }
  // Gravity left over from a hit halves in about 17 steps, so a struck mine sags and then recovers
  // its flight.
  _gravity *= 0.96f;
  const int n = ++_misc_counter;
  const eng::Vec2 d = GL::M_Vector3MakeSum1(_PlayerPosition() - _Position()) * 10.f;
  // The course is corrected every 12th step, and between corrections the mine flies straight on,
  // which gives the player room to dodge.
  if (n % 12 == 0) {
    const eng::Vec2 v = GL::M_Vec2VelocityChange({_velocity.x, _velocity.y}, d, 0.5f);
    _velocity = {v.x, v.y, _velocity.z};
  }
  if (_sprite) {
    eng::Transform& art = _sprite->transform();
    eng::Vec3 e = art.localEulerAngles();
    // Leans up to 10 degrees toward the player's side, 350 being -10, and rights itself at half
    // that rate when the player is mostly above or below.
    if (std::fabs(d.x) >= 3)
      e.z = TurnToward(e.z, d.x > 0 ? 350.f : 10.f, 1);
    else
      e.z = TurnToward(e.z, 0, 0.5f);
    art.SetLocalEulerAngles(e);
  }
  // The time limit counts from the start of homing. A hit the mine survives does not extend it,
  // since that leaves the state and its timer alone.
  if (_wait_time > 9) {
    _Q1Flyer_Explode();
    return;
  }
  // The warning quickens as the limit nears: a beep every 24 steps after 3 s, every 12 after 6 s
  // and every 6 after 8 s, the last two also flipping the colour. Longest times are tested first
  // so that the fastest rhythm wins.
  int period = 0;
  bool toggle = false;
  if (_wait_time > 8) {
    period = 6;
    toggle = true;
  } else if (_wait_time > 6) {
    period = 12;
    toggle = true;
  } else if (_wait_time > 3) {
    period = 24;
  }
  if (period == 0 || n % period != 0) return;
  GlobalSfx("q1_beep", 1, 1, 2);
  if (toggle && _sprite) {
    const bool white = _sprite->color() == eng::Color::White();
    _sprite->SetColor(white ? GL::C_HexToColor("ff6060", 255) : eng::Color::White());
  }
}

void MineLogic::_STATE_Q1FlyerAboutToExplode() {
  // Every 12th step the dying mine throws itself at the player's current position, while gravity
  // pulls on its momentum, so it can still do harm before the blast.
  if (++_misc_counter % 12 == 0) {
    _Particles(C_PART::Q1_CLOUD, _Position(), -1, {0.7f, 0.7f}, DIRECTION::NONE, GL::black_color);
    const eng::Vec2 lunge = GL::M_Vector3MakeSum1(_PlayerPosition() - _Position()) * 4.f;
    _velocity = {lunge.x, lunge.y, 0};
  }
  if (_wait_time > 1) _Q1Flyer_Explode();
}

void MineLogic::_Q1Flyer_Explode() {
  // Kept because the closing sound is played after the mine has gone back.
  const eng::Vec3 at = _Position();
  _RecordDefeat();
  // A defeat script takes the place of loot, as with the rolling mine.
  if (_defeated_GIS.empty()) _DropLoot("Q1_FLYING_MINE", true);
  if (QM2::item_gen) QM2::item_gen->CreateExplosion(ItemGenerator::COMPLEX_THING::Q1_MOTH_BOMB, at, false);
  _Particles(C_PART::COLOR_BITS, at, 4, {0, 0}, DIRECTION::NONE, std::string(kFlyerBits));
  StateFn = nullptr;
  _Recycle();
  if (QM2::services.sfx) QM2::services.sfx->PlayCommonSfx(149, at, 1, 0.4f, _Pitch(0.9f, 0.1f), 0);
}
