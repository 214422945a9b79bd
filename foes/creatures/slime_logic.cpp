// The slime: set-up, states, the whip, landing, defeat, drowning and the ending watchdogs.
#include "foes/creatures/slime_logic.h"

#include <cmath>
#include <string>
#include <string_view>
#include <stdexcept>

#include "core/db.h"
#include "core/gl.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "effects/juice_engine.h"
#include "effects/light_unit_logic.h"
#include "effects/sound_generator.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/collider2d.h"
#include "engine/render/animator.h"
#include "engine/render/light.h"
#include "engine/render/renderer.h"
#include "physics_combat/item_generator.h"
#include "physics_combat/projectile_logic.h"
#include "port/tv_hud_logic.h"
#include "script/director_logic.h"

namespace {
using S = SlimeLogic::Q1_SLIME_STATE;
// Drives a slime that hangs, drops, lies as a puddle, rises, chases and whips the player.
// InitializeQ1Slime resets a pooled object and picks the first state; from then on _GoToState is
// the usual way to change state, setting the boxes, the animation and the StateFn routine
// together. _wait_time measures time in the state and _misc_counter counts steps, which spaces out
// the sight tests. Animation events and hits come in through InformEvent and the attack methods,
// and a defeat ends in a fade that recycles the object. Two instructions turn the slime into a
// watchdog over the ending's signal instead.
constexpr const char* kEndSignal = "end_walkoff_occurred";
constexpr std::string_view kBackUpSignal = "BACK-UP SLIME got signal to start loading scene: ";
}  // namespace

// ---- set-up ----

void SlimeLogic::InitializeQ1Slime(const std::string& object_code, const std::string& defeat_GIS,
                                   const std::string& instruction, int variant) {
  // An empty text has to become nullopt here: the overload below takes nullopt as "start as a
  // puddle" and throws on a present but empty instruction.
  InitializeQ1Slime(object_code, defeat_GIS,
                    instruction.empty() ? std::nullopt : std::optional<std::string>(instruction), variant);
}

void SlimeLogic::InitializeQ1Slime(const std::string& object_code, const std::string& defeat_GIS,
                                   const std::optional<std::string>& instruction, int variant) {
  _BeginSetUp();
  _object_code = object_code;
  _defeated_GIS = defeat_GIS;
  _instruction = instruction.value_or("");
  if (_platbox) _platbox->SetEnabled(true);
  _SetUpLayer(GL::num_layer_ENEMY, Mover2::MOVER_COLLISION_RULE::TEAM_ENEMY_GHOST);
  _transform->SetLocalScale({1, 1, 1});
  _transform->SetEulerAngles({0, 0, 0});
  _SetSortOrder(GL::M_CreateSortOrder_Objects40s());
  if (_hurtbox) _hurtbox->Activate(true, 0, 0);
  _velocity = {};
  // Drops a light left from an earlier life before the poison branch may take a new one, so that a
  // reused object that is now a plain slime doesn't keep glowing.
  _ReleaseLight();
  _is_poison_type = variant != 0;
  if (_is_poison_type) {
    // The colour is also used by the particles of landing and defeat, so it has to be set for both
    // kinds.
    _slime_color = "49ff11";
    _SetUpHitbox("q1_poison_slime", true, {1, 1.1f}, {-0.06f, -0.17f});
    if (eng::Light2D* light = _TakeLight(GL::C_HexToColor("00ff00", 255), 5, 2, {0, 0, -1.5f}))
      if (auto* unit = light->gameObject()->GetComponent<LightUnitLogic>())
        unit->SetLightBehavior(LightUnitLogic::LIGHT_OBJ_BEHAVIOR::PULSATE_INTENSITY, 0.9f, 1.3f, 0.02f, 0);
  } else {
    _slime_color = "4fccff";
    _SetUpHitbox("q1_slime", true, {1, 1.1f}, {-0.06f, -0.17f});
  }
  _SetSpriteMaterial(_is_poison_type);
  _ResetLooks(GL::C_HexToColor(_slime_color, 255));

  if (!instruction) {
    _GoToState(S::PUDDLE);
  } else if (*instruction == "hang") {
    // The shift is relative to where the slime was placed, so the position must be set before this
    // call.
    _transform->Translate({0, 0.1564f, 0});
    _GoToState(S::HANGING);
  } else if (*instruction == "dropping") {
    _GoToState(S::DROPPING_2);
    // DROPPING_2 sets no animation of its own because it normally follows DROPPING_1, which has
    // already set 4. Starting straight in the fall, the slime must set it here.
    if (_anim) _anim->Play(4, 0.25f);
    _SetAnim(4);
    if (_mover2) _mover2->ModifyCollisionRule(GL::mask_OWP, false);
  } else if (*instruction == "ending_backup") {
    _GoToState(S::PUDDLE);
    // Must follow _GoToState, which installs _STATE_Puddle. The slime then looks like a puddle and
    // its counters are zero, but the watchdog runs in place of the puddle routine.
    StateFn = &SlimeLogic::_STATE_EndingWatchdog1;
  } else if (*instruction == "ending_backup2") {
    _GoToState(S::PUDDLE);
    StateFn = &SlimeLogic::_STATE_EndingWatchdog2;
  } else {
    throw std::invalid_argument("Q1_SLIME enemy received an unrecognized instruction : " + *instruction);
  }
}

void SlimeLogic::GIS_InitializeQ1Slime(const std::vector<std::string>& args) {
  InitializeQ1Slime("", "", std::optional<std::string>("dropping"), 0);
  if (args.size() < 3)
    throw std::invalid_argument("The script slime needs a position as its third argument. Culprit: " +
                                std::to_string(args.size()) + " arguments");
  // The third argument overrides the position; the first two are not read here.
  _transform->SetPosition(QM2::GIS_ParseVec(args[2]));
}

// ---- states ----

void SlimeLogic::_GoToState(Q1_SLIME_STATE state) {
  // The clock, step counter and sideways speed restart with each change, so the routines can
  // measure from their own entry. The vertical speed is kept. These resets also happen when the
  // value is out of range and the state stays as it was.
  _wait_time = 0;
  _misc_counter = 0;
  _velocity.x = 0;
  const int value = static_cast<int>(state);
  if (value < 0 || value > static_cast<int>(S::WHIP_ATTACKING)) return;
  _state = state;
  switch (state) {
    case S::HANGING:
      _SetSizeProfile(0);
      _SetAnim(6);
      StateFn = &SlimeLogic::_STATE_Hanging;
      break;
    case S::DROPPING_1:
      _SetAnim(4);
      if (QM2::juicer && _sprite)
        QM2::juicer->J_ScaleSineWobbleAdvanced(&_sprite->transform(), {1, 1, 1}, 0.55f, 0.2f, 2, 1, true,
                                               eng::Ease::Linear, nullptr, 0, 0);
      _Sfx("q1_slime_drop_prepare", 1, 0.7f, 0.9f);
      StateFn = &SlimeLogic::_STATE_Dropping1;
      break;
    case S::DROPPING_2:
      _SetSizeProfile(1);
      if (QM2::juicer && _sprite)
        QM2::juicer->J_ScaleSineWobble(&_sprite->transform(), 0.5f, 0.2f, 2, eng::Ease::Linear, nullptr, 0);
      StateFn = &SlimeLogic::_STATE_Dropping2;
      break;
    case S::PUDDLE:
      _SetSizeProfile(2);
      _SetAnim(7);
      // Levels the picture in case it was still turned when the slime became a puddle.
      if (_sprite) _sprite->transform().SetLocalEulerAngles({0, 0, 0});
      StateFn = &SlimeLogic::_STATE_Puddle;
      break;
    case S::RISING:
      _SetSizeProfile(3);
      _SetAnim(1);
      _Sfx("q1_slime_rise", 1, 0.7f, 1.1f);
      StateFn = &SlimeLogic::_STATE_Rising;
      break;
    case S::IDLE:
      _SetSizeProfile(3);
      _SetAnim(0);
      StateFn = &SlimeLogic::_STATE_Idle;
      break;
    case S::LOOK_CONFUSED:
      _SetSizeProfile(3);
      _SetAnim(0);
      _FaceRight(_FacesRight());
      StateFn = &SlimeLogic::_STATE_LookConfused;
      break;
    case S::SHRINK:
      _SetSizeProfile(2);
      _SetAnim(2);
      // SHRINK has no routine of its own and shares the puddle's. Starting at -0.5 makes the 1.5
      // second wait there last 2 seconds, which leaves time for the shrinking animation.
      _wait_time = -0.5f;
      _Sfx("q1_slime_rise", 1, 0.7f, 0.9f);
      StateFn = &SlimeLogic::_STATE_Puddle;
      break;
    case S::APPROACH_PLAYER: {
      _SetSizeProfile(3);
      _SetAnim(3);
      const bool player_right = _PlayerPosition().x > _Position().x;
      _FaceRight(player_right);
      // Direction and speed are chosen once on entry, so _STATE_ApproachPlayer has to notice when
      // the player gets behind the slime.
      _velocity.x = player_right ? 5.f : -5.f;
      StateFn = &SlimeLogic::_STATE_ApproachPlayer;
      break;
    }
    case S::WHIP_ATTACKING:
      _SetSizeProfile(3);
      _SetAnim(5);
      // No hitbox is opened yet; event 3 in InformEvent does that during the animation.
      _Sfx("q1_slime_prepare_atk", 1, 0.7f, 1);
      StateFn = &SlimeLogic::_STATE_WhipAttacking;
      break;
  }
}

// Profiles are 0 for hanging, 1 for falling, 2 for a puddle and 3 for standing. The hurtbox and
// the body box have separate tables, so a puddle can be hit over a width of 1.42 while its body is
// 1.125 wide.
void SlimeLogic::_SetSizeProfile(int profile) {
  struct Box {
    eng::Vec2 size, offset;
  };
  static constexpr Box kHurt[4] = {{{1.125f, 0.1875f}, {0, 0.25f}},
                                   {{1, 1.1f}, {-0.06f, -0.17f}},
                                   {{1.42f, 0.1875f}, {0, -0.3f}},
                                   {{1.125f, 0.75f}, {0, 0}}};
  static constexpr Box kBody[4] = {{{1.125f, 0.1875f}, {0, 0.25f}},
                                   {{1.125f, 0.75f}, {0, 0}},
                                   {{1.125f, 0.1875f}, {0, -0.25f}},
                                   {{1.125f, 0.6875f}, {0, 0}}};
  if (profile < 0 || profile > 3) return;
  if (_hurtbox) _hurtbox->SetColliderSize(kHurt[profile].size, kHurt[profile].offset);
  if (_platbox) {
    _platbox->SetSize(kBody[profile].size);
    _platbox->SetOffset(kBody[profile].offset);
    // The mover's rays depend on the body box, so their spacing is worked out again after a
    // resize.
    if (_mover2) _mover2->CalculateRaySpacing();
  }
  // Falling is the one profile that hurts by contact, and it restores the size and knock setting
  // that the whip changes. The other profiles close the hitbox, so a whip strike cannot outlast a
  // change to one of them.
  if (profile == 1 && _hitbox) {
    _hitbox->SetColliderSize(true, 1, 1.1f, {-0.06f, -0.17f});
    _hitbox->attack_stats.multi_directional_knock = true;
    _HitboxOn(5);
  } else {
    _HitboxOff();
  }
}

bool SlimeLogic::_AddsGravity() const {
  // Gravity stays off while the slime clings to the ceiling and while it wobbles before the drop.
  return !_InState(&SlimeLogic::_STATE_Hanging) && !_InState(&SlimeLogic::_STATE_Dropping1);
}

void SlimeLogic::_FaceRight(bool right) {
  _transform->SetLocalScale(right ? eng::Vec3{1, 1, 1} : GL::flipped_x);
}

bool SlimeLogic::_FacesRight() const { return _transform->localScale().x >= 0; }

bool SlimeLogic::_SeesPlayerEvery12th(eng::Vec2 size, DIRECTION dir) {
  // The modulo comes first so that the physics query is skipped on eleven steps out of twelve.
  // Callers must advance _misc_counter themselves, or the test would run on each step or not at
  // all.
  return _misc_counter % 12 == 0 && _SightBox(_Position(), size, dir) != nullptr;
}

void SlimeLogic::_STATE_Hanging() {
  if (_wait_time < 0.15f) return;
  // Restarting the clock here makes the look downward repeat at intervals of 0.15 seconds instead
  // of on each step.
  _wait_time = 0;
  if (_SightBox(_Position(), {4.5f, 6}, DIRECTION::DOWN)) _GoToState(S::DROPPING_1);
}

void SlimeLogic::_STATE_Dropping1() {
  if (_wait_time > 0.5f) _GoToState(S::DROPPING_2);
}

void SlimeLogic::_STATE_Dropping2() {
  // Ground contact is ignored for the first 0.3 seconds of the fall.
  if (_wait_time > 0.3f && _mover2 && _mover2->collision_info.below) _Land();
}

void SlimeLogic::_Land() {
  _CommonSfx(144, 1, 0.4f, _Pitch(1, 0.05f));
  _Particles(C_PART::LIQUID_SMALL, _Position(), 4, {0.5f, 0.5f}, DIRECTION::NONE, _slime_color);
  if (QM2::juicer && _sprite)
    QM2::juicer->J_ScaleSineWobbleAdvanced(&_sprite->transform(), {1, 1, 1}, 0.3f, 0.3f, 1, 1, true,
                                           eng::Ease::Linear, nullptr, 0, 0);
  if (_is_poison_type) {
    _Sfx("q1_zombot_spit", 1, 0.4f, 1);
    // Throws three oozes with velocities (-5, 5), (0, 7) and (5, 5).
    _CreatePoisonOozes(_Position(), true, 5, 5, false);
  }
  // Changing to PUDDLE also closes the contact hitbox that was open during the fall.
  _GoToState(S::PUDDLE);
}

void SlimeLogic::_STATE_Puddle() {
  ++_misc_counter;
  if (_wait_time >= 1.5f && _SeesPlayerEvery12th({7, 2}, DIRECTION::LEFT_N_RIGHT)) _GoToState(S::RISING);
}

void SlimeLogic::_STATE_Rising() {
  if (_wait_time > 0.375f) _GoToState(S::IDLE);
}

void SlimeLogic::_STATE_Idle() {
  ++_misc_counter;
  // Both the sight test and the 3 second limit wait for a twelfth step, so the slime gives up
  // slightly after 3 seconds.
  if (_wait_time < 0.4f || _misc_counter % 12 != 0) return;
  if (_SightBox(_Position(), {7, 2}, DIRECTION::LEFT_N_RIGHT))
    _GoToState(S::APPROACH_PLAYER);
  else if (_wait_time > 3)
    _GoToState(S::LOOK_CONFUSED);
}

void SlimeLogic::_STATE_LookConfused() {
  ++_misc_counter;
  // 48 is a multiple of 12, so on a turning step the sight test below also runs, and it already
  // looks in the new direction.
  if (_misc_counter % 48 == 0) _FaceRight(!_FacesRight());
  if (_SeesPlayerEvery12th({7, 3}, _FacesRight() ? DIRECTION::RIGHT : DIRECTION::LEFT))
    _GoToState(S::APPROACH_PLAYER);
  else if (_wait_time > 3)
    _GoToState(S::SHRINK);
}

void SlimeLogic::_STATE_ApproachPlayer() {
  ++_misc_counter;
  if (_misc_counter % 12 != 0) return;
  const float dx = _PlayerPosition().x - _Position().x;
  // Catches a player who has jumped over or run past. With speed 5 and dx -2 the slime whips
  // although the distance is above 1.5. It doesn't turn round first, so the whip goes the way it
  // was walking.
  const bool passed = (_velocity.x < 0 && dx > 0) || (_velocity.x > 0 && dx < 0);
  if (passed || std::fabs(dx) <= 1.5f)
    _GoToState(S::WHIP_ATTACKING);
  else if (_wait_time > 1.5f)
    _GoToState(S::IDLE);
}

void SlimeLogic::_STATE_WhipAttacking() {
  if (_wait_time > 0.667f) _GoToState(S::IDLE);
}

void SlimeLogic::_STATE_EndingWatchdog1() {
  if (_wait_time < 0.5f) return;
  _wait_time = 0;
  // Zero means the signal has not been seen. Once it has, the counter goes from 1 to 14 in 13
  // ticks of half a second and the next tick loads the level, about 7 seconds after the signal was
  // noticed.
  if (_misc_counter == 0) {
    if (QM2::save_file && QM2::save_file->OC_Exists(kEndSignal)) {
      _misc_counter = 1;
      eng::Log::Info(std::string(kBackUpSignal).append("0"));
    }
    return;
  }
  if (_misc_counter > 13) {
    QM2::LoadLevel("q1_daea_next", 100, {0, 0, 0}, false, 1, false, false);
    if (QM2::director) {
      QM2::director->StartCommand(DB::GetLine("SLIMES_LOG"), nullptr, true);
      QM2::director->is_directing = true;
    }
    eng::Log::Info("BACK-UP SLIME started the cutscene!");
    // Puts the ordinary puddle routine back, so the load is started once and not again on later
    // ticks.
    _GoToState(S::PUDDLE);
    return;
  }
  ++_misc_counter;
  eng::Log::Info(std::string(kBackUpSignal).append(std::to_string(_misc_counter)));
}

void SlimeLogic::_STATE_EndingWatchdog2() {
  // While the signal exists the routine stays installed and sets the screen and the directing flag
  // again on each step. Without it, the first step turns the slime into an ordinary puddle and
  // puts the "slime_screen" object away.
  if (QM2::save_file && QM2::save_file->OC_Exists(kEndSignal)) {
    if (QM2::tv_hud) QM2::tv_hud->DirectSetScreen(1);
    if (QM2::director) QM2::director->is_directing = true;
    return;
  }
  _GoToState(S::PUDDLE);
  if (auto* names = QM2::services.director_names) {
    auto it = names->find("slime_screen");
    if (it != names->end() && it->second) {
      eng::Object* screen = it->second->object();
      eng::Pools& pools = eng::engine().pools();
      if (pools.IsPooled(screen) && !pools.IsRecycled(screen)) pools.Recycle(screen);
    }
  }
}

// ---- events ----

void SlimeLogic::InformEvent(int event_id) {
  switch (event_id) {
    case 347:
      // Lifts a puddle straight to IDLE without the rising state. A shrinking slime reacts too,
      // because it runs the same routine.
      if (_InState(&SlimeLogic::_STATE_Puddle)) _GoToState(S::IDLE);
      break;
    case 3:
      _Sfx("q1_slime_attack", 1, 0.7f, 1);
      if (!_hitbox) break;
      // The angles mirror each other: 10 degrees when facing right and 180 - 10 = 170 when facing
      // left.
      _hitbox->attack_stats.knock_back_angle = _FacesRight() ? 10.f : 170.f;
      _hitbox->SetColliderSize(true, 1.5f, 0.4f, {0.98f, 0.44f});
      _hitbox->attack_stats.multi_directional_knock = false;
      _hitbox->Activate(0.1f, 0);
      break;
    case 2:
      _GoToState(S::DROPPING_2);
      break;
    default:
      break;
  }
}

void SlimeLogic::InformAttackResult(Hurtbox_AttackResult attack_result) {
  if (attack_result.collided_layer_mask == GL::mask_HURTBOX && _InState(&SlimeLogic::_STATE_WhipAttacking) &&
      !_is_poison_type)
    _wait_time = -1;
}

// ---- defeat ----

bool SlimeLogic::ReceiveAttackResult(Hurtbox_AttackResult attack_result) {
  // A second hit while the slime fades out finds the defeat begun and changes nothing.
  if (!_DefeatGuard()) return false;
  // Noted before the defeat steps below, since the poison throw depends on whether the slime was
  // on the ceiling when hit.
  const bool was_hanging = _InState(&SlimeLogic::_STATE_Hanging);
  _ShowDamage(attack_result.final_damage_transferred);
  _RecordDefeat();
  _Particles(C_PART::LIQUID_SMALL, _Position(), 6, {0.5f, 0.5f}, DIRECTION::NONE, _slime_color);
  _Particles(C_PART::LIQUID_BIG, _Position(), 4, {0.5f, 0.5f}, DIRECTION::NONE, _slime_color);
  _Sfx("q1_slime_pop", 1, 0.25f, _Pitch(1, 0.1f));
  _DropLoot("Q1_SLIME", true);
  _DefeatEffectsAndFade(true);
  if (_is_poison_type) {
    const eng::Vec3 at = _Position();
    if (QM2::juicer)
      QM2::juicer->J_SparkLight(GL::C_HexToColor("00ff00", 255), at, 0.3f, 4, 5, 3, -2, eng::Ease::Linear,
                                nullptr, true);
    // From the ceiling the oozes leave at (-2.5, -1), (0, -1.4) and (2.5, -1), so they go
    // downward; otherwise they are thrown upward as in _Land.
    const float speed = was_hanging ? 2.5f : 5.f, vy = was_hanging ? -1.f : 5.f;
    // The position and speeds are captured by value and the slime itself is not, because it may
    // have been recycled or reused before the delay ends.
    eng::engine().tweens().DelayedCall(0.11f, [at, speed, vy] {
      if (QM2::sound_g) QM2::sound_g->PlayUncommonSfx("q1_zombot_spit", at, 1, 0.4f, 1, 0);
      _CreatePoisonOozes(at, true, speed, vy, false);
    });
  }
  return true;
}

// Unlike ReceiveAttackResult, this records no defeat, drops no loot and throws no poison; it
// shares the guard, the splash and the fade.
void SlimeLogic::KilledByBoss() {
  if (!_DefeatGuard()) return;
  _Particles(C_PART::LIQUID_SMALL, _Position(), 6, {0.5f, 0.5f}, DIRECTION::NONE, _slime_color);
  _Particles(C_PART::LIQUID_BIG, _Position(), 4, {0.5f, 0.5f}, DIRECTION::NONE, _slime_color);
  _Sfx("q1_slime_pop", 1, 0.5f, _Pitch(1, 0.1f));
  _DefeatEffectsAndFade(false);
}

void SlimeLogic::_DefeatEffectsAndFade(bool set_animation) {
  _HitboxOff();
  if (set_animation) _SetAnim(0);
  // With both boxes closed, the fading slime can neither hurt nor be hit.
  if (_hurtbox) _hurtbox->Activate(false, 0, 0);
  if (!QM2::juicer || !_sprite) {
    // Without a fade there is no end callback to recycle the slime, so it has to be done here.
    _Recycle();
    return;
  }
  QM2::juicer->J_ScaleSineWobble(&_sprite->transform(), 0.3f, 1.5f, 1, eng::Ease::Linear, nullptr, 0);
  // The fade's end recycles this life only: a room change may have recycled and reused the object.
  const eng::Handle self = gameObject()->handle();
  QM2::juicer->J_AlphaFade(_sprite, false, 0, 1, 0.2f, 0, eng::Ease::Linear, [this, self] {
    // A reused slime is no longer defeated and one already in the pool is recycled, so in either
    // case the late callback does nothing.
    if (self.get() && IsDefeated() && !IsRecycled()) _Recycle();
  });
}

void SlimeLogic::_CreatePoisonOozes(eng::Vec3 emit_location, bool create_three, float proj_spd_x, float vy,
                                    bool smoky_acid) {
  if (!QM2::item_gen) return;
  using P = ProjectileLogic;
  for (int i = -1; i <= 1; ++i) {
    // The index gives the side: -1 goes left, 1 goes right, and 0 is replaced below by a straight
    // throw 1.4 times as fast.
    eng::Vec2 v{proj_spd_x * static_cast<float>(i), vy};
    if (i == 0) v = create_three ? eng::Vec2{0, 1.4f * vy} : eng::Vec2{proj_spd_x, vy};
    QM2::item_gen->SummonProjectile(emit_location)
        ->SetProjectileType(
            smoky_acid ? P::PROJECTILE_TYPE::Q1_ACID_SPIT_V2 : P::PROJECTILE_TYPE::Q1_ACID_SPIT, nullptr)
        ->SetMovement(P::PROJECTILE_MOVE::GRAVITY_THROWN, v, v.x > 0 ? 70.f : 110.f, 0, -20, true, 0, 0);
  }
}

// ---- water ----

void SlimeLogic::OnTriggerStay2D(eng::Collider2D* other) {
  // Stay events repeat while the boxes overlap, so a slime that has already drowned is turned away
  // here.
  if (!other || !_platbox || other->gameObject()->layer() != GL::num_layer_WATER || IsRecycled()) return;
  // Drowning needs at least 70 percent of the body box under water, so a slime touching the
  // surface survives. It then goes straight to the pool, without the defeat steps, loot or fade.
  if (GL::C_GetWaterSubmersionPercent(_platbox->bounds(), other->bounds()) < 0.7f) return;
  GL::E_GenerateWaterSplash(_Position(), 0, true, 141, 1, 0.4f, DIRECTION::UP);
  _Recycle();
}
