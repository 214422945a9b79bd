// The kobold ship: creation, set-up, commands, hits, the state change and the routines of the laser
// run, the mine fly-by, the ceiling crash and the auto-pilot.
#include "bosses/first_gen/q1_kobold_ship_logic.h"

#include <cmath>
#include <stdexcept>

#include "core/gl.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "effects/camera_logic.h"
#include "effects/juice_engine.h"
#include "effects/sound_generator.h"
#include "engine/core/engine.h"
#include "engine/core/tween.h"
#include "engine/physics/physics_world.h"
#include "engine/render/animator.h"
#include "engine/render/renderer.h"
#include "foes/machines/mine_logic.h"
#include "level/level_build_logic.h"
#include "physics_combat/item_generator.h"
#include "physics_combat/projectile_logic.h"
#include "script/director_logic.h"

namespace {
using S = Q1KoboldShipLogic::STATE;
using SYMBOL = DamageNumberLogic::SYMBOL;
using CT = ItemGenerator::COMPLEX_THING;
constexpr const char* kSparkColor = "ee1c24";

Q1KoboldShipLogic::Curve Path(const char* a, const char* b, const char* c, const char* d) {
  return {BossFrame::MapPoint(a), BossFrame::MapPoint(b), BossFrame::MapPoint(c), BossFrame::MapPoint(d)};
}

// A missing sprite gives nullptr, and SetInt ignores a null animator, so callers can pass on parts
// the prefab lacks without testing them.
eng::Animator* AnimOn(eng::SpriteRenderer* s) { return s ? s->gameObject()->GetComponent<eng::Animator>() : nullptr; }
void SetInt(eng::Animator* a, int v) {
  if (a) a->SetInteger(GL::anim, v);
}
}  // namespace

// ---- paths ----

const Q1KoboldShipLogic::Curve& Q1KoboldShipLogic::CURVE_ENTRANCE() {
  // The map points are resolved on the first call and kept from then on, so MapPoint must already
  // work by that time. The end, 63.5/57, is also where CURVE_EXIT starts, so change the two
  // together or the ship jumps when it leaves.
  static const Curve c = Path("tmx(59/49)", "tmx(60/57)", "tmx(59/54)", "tmx(63.5/57)");
  return c;
}
const Q1KoboldShipLogic::Curve& Q1KoboldShipLogic::CURVE_EXIT() {
  static const Curve c = Path("tmx(63.5/57)", "tmx(68/54)", "tmx(67/57)", "tmx(68/49)");
  return c;
}
const Q1KoboldShipLogic::Curve& Q1KoboldShipLogic::CURVE_FLYBY_WIDE() {
  // Runs from x 68 back to x 59, leftward, which is why DEPLOY_MOTHS_X flips the ship before
  // flying it. CURVE_FLYBY_NARROW goes the other way, from 61 to 66, and keeps the normal scale.
  static const Curve c = Path("tmx(68/49)", "tmx(57/62)", "tmx(70/62)", "tmx(59/49)");
  return c;
}
const Q1KoboldShipLogic::Curve& Q1KoboldShipLogic::CURVE_FLYBY_NARROW() {
  static const Curve c = Path("tmx(61/49)", "tmx(68/62)", "tmx(59/62)", "tmx(66/49)");
  return c;
}

// ---- creation and set-up ----

void Q1KoboldShipLogic::Awake() {
  gameObject()->SetTag(GL::tag_enemy_wall);
  FoeFrame::Awake();
  _ship_transform = _transform;
  _ship_sprite = _sprite;
  _ship_anim = AnimOn(_ship_sprite);
  // The gun and its parts are optional: a null _gun_transform leaves the sprite, laser hitbox,
  // beam and gun hurtbox null too, and the later code tests for that before using them.
  _gun_transform = _transform->Find("Gun");
  if (_gun_transform) {
    _gun_sprite = _gun_transform->object()->GetComponentInChildren<eng::SpriteRenderer>(true);
    _gun_anim = AnimOn(_gun_sprite);
    _hitbox_laser = _gun_transform->object()->GetComponentInChildren<Hitbox>(true);
    _laser_beam_transform = _gun_transform->Find("Beam");
  }
  _FindNamedBoxes({}, {"HullHurtbox"});
  _body_hurtbox = NamedHurtbox("HullHurtbox");
  if (_gun_transform)
    if (eng::Transform* t = _gun_transform->Find("GunHurtbox")) {
      // The box sits on a child of the gun, so the ship is named as its logic holder here; the
      // laser hitbox below gets the same holder.
      _gun_hurtbox = t->object()->GetComponent<Hurtbox>();
      if (_gun_hurtbox) _gun_hurtbox->SetLogicHolder(_transform);
    }
  if (_hitbox_laser) {
    _hitbox_laser->SetLogicHolder(_transform);
    _hitbox_laser->attack_stats = _AttackRecord("q1_kobold_ship_laser");
  }
  _velocity = {};
}

// Puts the ship back to its first form, whatever the auto-pilot changed before, and leaves it idle
// and ready for commands.
void Q1KoboldShipLogic::Initialize() {
  _BeginSetUp();
  _ForgetHealthBars();
  _TakeLoopingAudio("q1_kobold_ship_idle", 0.3f, 0.75f, 1, 50, true, true);
  SetInt(_ship_anim, 0);
  SetInt(_gun_anim, 1);
  // Both hurtboxes start off. The gun's is switched on by LASER_BEAM_1 and the hull's by
  // _ActivateAutoPilotMode, so an idle ship of the first form offers no target.
  if (_gun_hurtbox) _gun_hurtbox->Activate(false, 0, 0);
  if (_body_hurtbox) _body_hurtbox->Activate(false, 0, 0);
  if (_laser_beam_transform)
    SetInt(_laser_beam_transform->object()->GetComponentInChildren<eng::Animator>(true), 3);
  _2ND_VERSION = false;
  _auto_go_right = true;
  _auto_beam_on = false;
  body_hp = max_body_hp = 150;
  gun_hp = 20;
  _velocity = {};
  _laser_audio_index = -1;
  // _ActivateAutoPilotMode swaps in the "q1_kobold_ship_laser2" record and moves the sprites to
  // the foreground tile layer; this line and the loop below undo both.
  if (_hitbox_laser) _hitbox_laser->attack_stats = _AttackRecord("q1_kobold_ship_laser");
  for (eng::SpriteRenderer* s : {_ship_sprite, _gun_sprite})
    if (s) s->SetSortingLayerID(GL::sort_layer_game_objects);
  StateFn = nullptr;
  _state = S::RECEIVING_COMMANDS;
}

// ---- commands ----

void Q1KoboldShipLogic::_OnStringEvent(const std::string& message) {
  // Tested before the idle check because it has to work in the middle of a run, which the commands
  // below cannot interrupt.
  if (message == "disarm") {
    _GoToState(S::AUTO_DISARMED);
    return;
  }
  if (!Idle()) return;  // commands are not queued
  if (message == "laser_beam") {
    _GoToState(S::LASER_BEAM_1);
  } else if (message == "deploy_mines") {
    _GoToState(S::DEPLOY_MOTHS_X);
  } else if (message == "crash_cieling") {
    _GoToState(S::CRASH_CIELING_1);
  } else if (message == "auto_mole" || message == "auto_beam") {
    // The first automatic command is used up by the switch to auto-pilot, whichever of the two it
    // is: "auto_mole" followed by "auto_beam" flies the plain intro pass, then a beam pass. Later
    // ones need body_hp of at least 1, so a destroyed ship makes no further automatic pass.
    if (!_2ND_VERSION)
      _ActivateAutoPilotMode();
    else if (body_hp >= 1)
      _GoToState(message == "auto_mole" ? S::AUTO_DEPLOY_MOLES_X : S::AUTO_BEAM_SERIES_X);
  } else {
    throw std::invalid_argument("Kobold Ship received an unrecognized command! Culprit: " + message);
  }
}

void Q1KoboldShipLogic::InformEvent(int event_id) { (void)event_id; }

// ---- hits ----

bool Q1KoboldShipLogic::ReceiveAttackResult(Hurtbox_AttackResult attack_result) {
  // A result without a damaged party counts as limb 0 and so as a hull hit. The return value is
  // true for the blow that destroys the ship and false for everything else, including a broken
  // gun.
  const int limb = attack_result.damaged_party ? attack_result.damaged_party->limb_number : 0;
  const int damage = attack_result.final_damage_transferred;
  if (limb == 1) {
    if (_2ND_VERSION) return false;
    _ShowDamage(damage, STYLE::NUM_POPUP_N_FALL);
    // Damage taken since LASER_BEAM_1 counts, but only a hit during the sweep breaks the laser. If
    // the gun loses all 20 points while charging, nothing happens until the next hit in
    // _STATE_LaserBeam4, which then interrupts at once.
    gun_hp -= damage;
    if (_gun_sprite) _Shake(&_gun_sprite->transform(), 0.25f, 0.0625f);
    if (_InState(&Q1KoboldShipLogic::_STATE_LaserBeam4) && gun_hp <= 0) _GoToState(S::LASER_BEAM_INTERRUPT);
    return false;
  }
  if (limb == 2 || !_2ND_VERSION) return false;
  _ShowDamage(damage, STYLE::NUM_POPUP_N_FALL);
  body_hp -= damage;
  _UpdateHealthBars(body_hp, max_body_hp, true);
  if (body_hp <= 0) {
    _GoToState(S::AUTO_DESTROYED_X);
    return true;
  }
  return false;
}

void Q1KoboldShipLogic::InformAttackResult(Hurtbox_AttackResult attack_result) {
  // The sparks, sound and pause belong to a struck hurtbox; contact with any other layer is
  // ignored.
  if (attack_result.collided_layer_mask != GL::mask_HURTBOX) return;
  if (attack_result.damaged_party)
    _Particles(C_PART::SPARK_RAYS, attack_result.damaged_party->transform().position(), 2, {0, 0},
               DIRECTION::UP, std::string(kSparkColor));
  _GlobalSfx("q1_kobold_boss_sword_hit", 1, 1.4f, 1);
  if (QM2::director) QM2::director->ActionPause(0.25f);
}

// ---- helpers ----

void Q1KoboldShipLogic::_RunStateFn() {
  // The routine runs first, so a velocity it sets or clears already counts in this step. The move
  // is added to the current position, so a tween path is followed exactly only while _velocity is
  // zero.
  CreatureFoe::_RunStateFn();
  if (gameObject()->activeInHierarchy() && (_velocity.x != 0 || _velocity.y != 0))
    _transform->SetPosition(_transform->position() + _velocity * eng::time().fixedDeltaTime);
}

void Q1KoboldShipLogic::_Fly(const Curve& c, float time, eng::Ease ease) {
  // MoveBezier takes the end's control point before the start's, the same order as Curve's fields.
  // Swapping the middle two would bend the path the wrong way.
  eng::engine().tweens().MoveBezier(gameObject(), c.start, c.end_control, c.start_control, c.end, time).SetEase(ease);
}

void Q1KoboldShipLogic::_Sway(eng::Transform* t, float duration, float degrees, int iterations, bool clockwise,
                              bool converge) {
  if (QM2::juicer && t)
    QM2::juicer->J_RotateSineWobbleAdvanced(t, {0, 0, 0}, duration, degrees, iterations, clockwise, converge,
                                            eng::Ease::Linear, nullptr, 0);
}

void Q1KoboldShipLogic::_Shake(eng::Transform* t, float duration, float intensity) {
  if (QM2::juicer && t) QM2::juicer->J_ShakeZero(t, duration, intensity, eng::Ease::Linear, nullptr);
}

void Q1KoboldShipLogic::_HumIn() {
  if (LoopingAudioLogic* loop = _my_looping_audio.get()) loop->AdjustVolumeGradually(1, 0.05f);
}

void Q1KoboldShipLogic::_HumOut() {
  if (LoopingAudioLogic* loop = _my_looping_audio.get()) loop->AdjustVolumeGradually(0, 0.01f);
}

void Q1KoboldShipLogic::_CameraShake(float duration, float intensity) const {
  // This two-argument version hides the frame's function of the same name, so the frame's has to
  // be called with its class name.
  BossFrame::_CameraShake(duration, intensity, 2);
}

void Q1KoboldShipLogic::_CameraRotate(float duration, float degrees, int iterations, bool clockwise) const {
  if (QM2::camera_control) QM2::camera_control->ActionRotate(duration, degrees, static_cast<float>(iterations), clockwise);
}

// The kind is a COMPLEX_THING passed as an int and cast back here. With graphics_only true the
// blast is for show.
void Q1KoboldShipLogic::_Explosion(int kind, eng::Vec3 at, bool graphics_only) const {
  if (QM2::item_gen) QM2::item_gen->CreateExplosion(static_cast<CT>(kind), at, graphics_only);
}

void Q1KoboldShipLogic::_Warning(eng::Vec3 at, float goal_scale, float extra_time) const {
  if (!QM2::item_gen) return;
  if (DamageNumberLogic* d =
          QM2::item_gen->DisplaySymbol(at, SYMBOL::WARNING_TRIANGLE, STYLE::STAY_IN_PLACE_FLASH_RED, nullptr)) {
    d->MOD_SetGoalScaleSize(goal_scale);
    if (extra_time > 0) d->MOD_AddDuration(extra_time);
  }
}

float Q1KoboldShipLogic::_FiringAngle() const {
  // The local angle does not change when the ship is flipped by its negative x scale, though the
  // gun then points the other way. A gun at 315, down to the right, therefore fires toward 225,
  // down to the left, while the ship faces left.
  const float a = _gun_transform ? _gun_transform->localEulerAngles().z : 0;
  return _FacingLeft() ? GL::M_MirrorAngle_X_axis(a) : a;
}

eng::RaycastHit2D Q1KoboldShipLogic::_CastBeam(float angle) {
  const eng::Vec3 g = _gun_transform ? _gun_transform->position() : _Position();
  const eng::RaycastHit2D hit =
      eng::Physics2D::Raycast({g.x, g.y}, GL::M_AngleToVector2(angle, 1), 30, GL::mask_GROUND);
  // The x scale is the length, so ground 12 units away gives a scale of 12. On a miss the beam
  // keeps the length of the last hit.
  if (hit && _laser_beam_transform) _laser_beam_transform->SetLocalScale({hit.distance, 1, 1});
  return hit;
}

void Q1KoboldShipLogic::_BeamHitEffects(eng::Vec2 at) const {
  _Particles(C_PART::Q1_CLOUD, {at.x, at.y, 0}, -1, {1, 1}, DIRECTION::UP, GL::black_color);
  _Particles(C_PART::SPARK_RAYS, {at.x, at.y, 0}, 0, {0, 0}, DIRECTION::UP, GL::red_color);
}

// Clears what an earlier run left on the ship. It must come before a run starts its own tweens,
// sways or laser, because it cancels all of these on the ship and the gun.
void Q1KoboldShipLogic::ResetAttributesAndOrientation() {
  eng::Tweens& tweens = eng::engine().tweens();
  for (eng::Transform* t : {_ship_transform, _gun_transform, _ship_sprite ? &_ship_sprite->transform() : nullptr}) {
    if (!t) continue;
    // Running tweens are cancelled before the angles and the gun's position are set below;
    // otherwise they would go on writing over the reset values.
    tweens.CancelAll(t->object());
    if (QM2::juicer) QM2::juicer->StopTransformEffectsOn(t);
  }
  if (_ship_sprite) _ship_sprite->transform().SetLocalEulerAngles({0, 0, 0});
  _ship_transform->SetLocalEulerAngles({0, 0, 0});
  if (_gun_transform) {
    _gun_transform->SetLocalEulerAngles({0, 0, 0});
    _gun_transform->SetLocalPosition({0, 0, 0});
  }
  _laser_audio_index = -1;
  gun_hp = 20;
  if (_hitbox_laser) _hitbox_laser->Deactivate(0);
  if (_laser_beam_transform) _laser_beam_transform->SetLocalScale({0.5f, 1, 1});
}

// ---- the state change ----

void Q1KoboldShipLogic::_StraightPass(float height, float speed, bool beam) {
  // Has to precede the flip below, since it switches the laser hitbox off.
  ResetAttributesAndOrientation();
  _Sfx("q1_kobold_ship_enter", 1, 0, 1.2f);
  _HumIn();
  if (beam && _gun_transform) {
    _gun_transform->SetLocalPosition({0, -1, 0});
    _gun_transform->SetLocalEulerAngles({0, 0, -45});
    // Clearing the flag first makes the flip turn the beam on, whatever state the last pass ended
    // in.
    _auto_beam_on = false;
    _FlipLaserBeam();
  }
  if (_auto_go_right) {
    _transform->SetLocalScale({1, 1, 1});
    _transform->SetPosition({_FIELD_LEFT, height, 0});
    _velocity = {speed, 0, 0};
  } else {
    _transform->SetLocalScale(GL::flipped_x);
    _transform->SetPosition({_FIELD_RIGHT, height, 0});
    _velocity = {-speed, 0, 0};
  }
  // The intro pass takes its turn as well: after Initialize it flies to the right, and the first
  // mine or beam pass then comes from the right edge.
  _auto_go_right = !_auto_go_right;
}

void Q1KoboldShipLogic::_GoToState(STATE new_state) {
  // Restarts _wait_time and the step count, so the times and step numbers in the routines are
  // measured from the entry into their state.
  _ResetStateClock();
  _state = new_state;
  // This state and AUTO_DESTROYED_X return before the scale is reset below, so the ship keeps its
  // facing, which _FlipLaserBeam needs for its ray.
  if (new_state == S::AUTO_DISARMED) {
    // The current routine is what tells whether a beam pass is on, so this test has to come before
    // StateFn is cleared.
    if (_InState(&Q1KoboldShipLogic::_STATE_AutoBeamX)) {
      // Set to true so that the flip always ends with the beam off, even if the pulse was in its
      // dark phase. AUTO_DESTROYED_X does the same.
      _auto_beam_on = true;
      _FlipLaserBeam();
    }
    StateFn = nullptr;
    return;
  }
  if (new_state == S::AUTO_DESTROYED_X) {
    for (int i : {4, 5, 6}) _Particles(C_PART::POW_BURST, _Position(), i, {0, 0}, DIRECTION::RIGHT, std::nullopt);
    _CameraShake(0.1f, 0.0625f);
    _GlobalSfx("q1_kobold_boss_sword_hit", 1, 1);
    _Sfx("wrecker_power_down", 1, 0, 1.05f);
    RunGis("DELAY,1|send_message,varidi,ship_break", {0, 0, 0});
    _ExitHealthBar(1);
    _auto_beam_on = true;
    _FlipLaserBeam();
    // With the hull's hurtbox off, further hits cannot destroy the ship a second time while it
    // falls.
    if (_body_hurtbox) _body_hurtbox->Activate(false, 0, 0);
    _Explosion(static_cast<int>(CT::Q1_KOBOLD_MISSILE), _Position(), true);
    if (_ship_sprite) {
      _Shake(&_ship_sprite->transform(), 0.5f, 0.3f);
      _Sway(&_ship_sprite->transform(), 3, 30, 3, false, true);
    }
    if (QM2::juicer)
      for (eng::SpriteRenderer* s : {_gun_sprite, _ship_sprite})
        if (s) QM2::juicer->J_ColorFlash(s, false, 1, eng::Ease::Linear, nullptr);
    // Only the vertical part is set, so a ship hit during a pass keeps its forward speed and falls
    // at a slant. From a pass at height 111 it takes about 2.3 s to sink the 23 units to 88, where
    // _STATE_AutoDestroyedX ends the fall.
    _velocity.y = -10;
    StateFn = &Q1KoboldShipLogic::_STATE_AutoDestroyedX;
    return;
  }
  // All remaining states start out facing right; the mine fly-by and the passes to the left flip
  // the ship again afterwards.
  _transform->SetLocalScale({1, 1, 1});
  switch (new_state) {
    case S::RECEIVING_COMMANDS:
      if (_gun_hurtbox) _gun_hurtbox->Activate(false, 0, 0);
      StateFn = nullptr;
      break;
    case S::LASER_BEAM_1:
      if (_gun_hurtbox) _gun_hurtbox->Activate(true, 0, 0);
      // Refills gun_hp to 20, so damage from an earlier laser run does not carry over. It also
      // cancels tweens, so _Fly has to come after it.
      ResetAttributesAndOrientation();
      _Fly(CURVE_ENTRANCE(), 1, eng::Ease::OutQuad);
      if (_ship_sprite) _Sway(&_ship_sprite->transform(), 7, 1.5f, 3, true, false);
      _Sfx("q1_kobold_ship_enter", 1, 0, 1.2f);
      _HumIn();
      StateFn = &Q1KoboldShipLogic::_STATE_LaserBeam1;
      break;
    case S::LASER_BEAM_2: {
      // A missing boss fails with the name map's error, as a missing room object should.
      const auto* names = QM2::services.director_names;
      eng::Transform* boss = names ? names->at(kBossName) : nullptr;
      const bool boss_right = boss && boss->position().x > _Position().x;
      if (_gun_transform) {
        // The gun starts on the side away from the boss: 185 points left and slightly down, 355
        // right and slightly down. A boss on the right gives 185, and the sweep then ends on the
        // boss's side. Without a name map it starts at 355.
        _gun_transform->SetLocalEulerAngles({0, 0, boss_right ? 185.f : 355.f});
        _Sfx("q1_kobold_ship_deploy", 1, 0, 1.2f);
        eng::engine().tweens().MoveLocal(_gun_transform->object(), {0, -1, 0}, 0.5f).SetEase(eng::Ease::InQuad);
      }
      StateFn = &Q1KoboldShipLogic::_STATE_LaserBeam2;
      break;
    }
    case S::LASER_BEAM_3:
      _Sfx("q1_kobold_ship_charge_laser", 1, 0, 1);
      if (_gun_sprite) _Shake(&_gun_sprite->transform(), 1, 0.0625f);
      StateFn = &Q1KoboldShipLogic::_STATE_LaserBeam3;
      break;
    case S::LASER_BEAM_4:
      SetInt(_gun_anim, 2);
      if (_hitbox_laser) _hitbox_laser->Activate(4, 0);
      if (_gun_transform) {
        // Tells the two starting angles apart: 355 is above 350 and goes to 185, while 185 goes to
        // 355. The turn is 170 degrees either way, less than half a circle, so it passes through
        // 270, straight down, and crosses the floor.
        const float to = _gun_transform->localEulerAngles().z > 350 ? 185.f : 355.f;
        eng::engine().tweens().RotateLocal(_gun_transform->object(), {0, 0, to}, 4);
      }
      _CommonSfx(104, 1, 0.8f, _Pitch(1.3f, 0.1f));
      // The index is kept so that LASER_BEAM_INTERRUPT can stop the sound before it has played
      // out.
      if (QM2::sound_g) _laser_audio_index = QM2::sound_g->PlayUncommonSfx("q1_kobold_ship_laser", _Position(), 1, 0.4f, 1, 0);
      _CameraRotate(0.25f, 2, 2, false);
      StateFn = &Q1KoboldShipLogic::_STATE_LaserBeam4;
      break;
    case S::LASER_BEAM_X:
      // Reached both after a full sweep and after an interrupt, so it restores the gun's position,
      // the beam's length and the animation for either case.
      if (_gun_transform)
        eng::engine().tweens().MoveLocal(_gun_transform->object(), {0, 0, 0}, 0.5f).SetEase(eng::Ease::OutQuad);
      _Sfx("q1_kobold_ship_deploy", 1, 0, 0.8f);
      if (_laser_beam_transform) _laser_beam_transform->SetLocalScale({0.5f, 1, 1});
      SetInt(_gun_anim, 1);
      _Fly(CURVE_EXIT(), 1, eng::Ease::InQuad);
      _Sfx("q1_kobold_ship_enter", 1, 0, 0.8f);
      _HumOut();
      StateFn = &Q1KoboldShipLogic::_STATE_LaserBeam5;
      break;
    case S::LASER_BEAM_INTERRUPT: {
      if (_gun_hurtbox) _gun_hurtbox->Activate(false, 0, 0);
      eng::Tweens& tweens = eng::engine().tweens();
      for (eng::Transform* t : {_ship_sprite ? &_ship_sprite->transform() : nullptr, _gun_transform}) {
        if (!t) continue;
        // Stops the gun's sweep where it is. This has to happen before the new shakes below, which
        // it would otherwise end as well.
        tweens.CancelAll(t->object());
        if (QM2::juicer) QM2::juicer->StopTransformEffectsOn(t);
      }
      _Sway(_ship_transform, 2.4f, 6, 3, true, false);
      if (_ship_sprite) _Shake(&_ship_sprite->transform(), 0.5f, 0.0625f);
      if (_gun_sprite) _Shake(&_gun_sprite->transform(), 0.5f, 0.0625f);
      _CameraShake(0.25f, 0.0625f);
      if (_hitbox_laser) _hitbox_laser->Deactivate(0);
      if (_laser_beam_transform) _laser_beam_transform->SetLocalScale({0.5f, 1, 1});
      SetInt(_gun_anim, 1);
      if (_laser_audio_index != -1 && QM2::sound_g) QM2::sound_g->StopSfx(_laser_audio_index);
      // Cleared after the stop, so a later interrupt cannot stop a sound through an old index.
      _laser_audio_index = -1;
      if (QM2::juicer && _gun_sprite) QM2::juicer->J_ColorFlash(_gun_sprite, false, 0.5f, eng::Ease::Linear, nullptr);
      const eng::Vec3 gun = _gun_transform ? _gun_transform->position() : _Position();
      if (QM2::sound_g) QM2::sound_g->PlayUncommonSfx("q1_zombot_shutoff", gun, 1, 0.4f, 0.6f, 0);
      _Explosion(static_cast<int>(CT::Q1_BOMB), gun, true);
      StateFn = &Q1KoboldShipLogic::_STATE_LaserBeamInterrupted;
      break;
    }
    case S::DEPLOY_MOTHS_X:
      _transform->SetLocalScale(GL::flipped_x);
      ResetAttributesAndOrientation();
      _Fly(CURVE_FLYBY_WIDE(), 4, eng::Ease::InOutSine);
      if (_ship_sprite) _Sway(&_ship_sprite->transform(), 4, 1.5f, 1, true, false);
      _Sfx("q1_kobold_ship_enter", 1, 0, 1.2f);
      _HumIn();
      StateFn = &Q1KoboldShipLogic::_STATE_DeployMinesX;
      break;
    case S::CRASH_CIELING_1:
      StateFn = &Q1KoboldShipLogic::_STATE_CrashCieling1;
      break;
    case S::CRASH_CIELING_X:
      ResetAttributesAndOrientation();
      _Fly(CURVE_FLYBY_NARROW(), 3.5f, eng::Ease::Linear);
      if (_ship_sprite) _Sway(&_ship_sprite->transform(), 4, 4, 1, true, false);
      _Sfx("q1_kobold_ship_enter", 1, 0, 1.2f);
      _HumIn();
      StateFn = &Q1KoboldShipLogic::_STATE_CrashCielingX;
      break;
    case S::AUTO_INTRO_X:
      _StraightPass(111, 14, false);
      StateFn = &Q1KoboldShipLogic::_STATE_AutoIntroX;
      break;
    case S::AUTO_DEPLOY_MOLES_X:
      _StraightPass(111, 14, false);
      StateFn = &Q1KoboldShipLogic::_STATE_AutoMinesX;
      break;
    case S::AUTO_WAIT_X:
      // Parks the ship away from the field between passes. The next run sets its own starting
      // point, and with StateFn null the ship accepts commands again.
      _transform->SetPosition({0, 0, 0});
      _HumOut();
      _velocity = {};
      StateFn = nullptr;
      break;
    case S::AUTO_BEAM_SERIES_X:
      _StraightPass(113, 7, true);
      StateFn = &Q1KoboldShipLogic::_STATE_AutoBeamX;
      break;
    default:
      break;
  }
}

void Q1KoboldShipLogic::_ActivateAutoPilotMode() {
  _2ND_VERSION = true;
  body_hp = max_body_hp = 150;
  if (_body_hurtbox) {
    // The hull takes damage only when both _2ND_VERSION and this hurtbox are on;
    // ReceiveAttackResult ignores hull hits without the flag.
    _body_hurtbox->defense = 2;
    _body_hurtbox->Activate(true, 0, 0);
  }
  // A bar that is already held is updated to the full value; a second one is not opened.
  if (HealthBar(1).Held())
    _UpdateHealthBars(body_hp, max_body_hp, false);
  else
    _ShowHealthBar(1, GL::white_color, static_cast<float>(body_hp) / static_cast<float>(max_body_hp), true, true);
  if (_hitbox_laser) _hitbox_laser->attack_stats = _AttackRecord("q1_kobold_ship_laser2");
  for (eng::SpriteRenderer* s : {_ship_sprite, _gun_sprite})
    if (s) s->SetSortingLayerID(GL::sort_layer_fg_tiles);
  _GoToState(S::AUTO_INTRO_X);
}

// Toggles the pulsing beam. Callers that need a certain result set _auto_beam_on to the opposite
// value first.
void Q1KoboldShipLogic::_FlipLaserBeam() {
  _auto_beam_on = !_auto_beam_on;
  if (_auto_beam_on) {
    _Sfx("beam_drone_shot", 1, 0, 1);
    if (_hitbox_laser) _hitbox_laser->Activate(1, 0);
    return;
  }
  // Skips 24 of the 36 steps that _STATE_AutoBeamX counts between flips. The beam thus stays dark
  // for 12 steps and lit for 36: a switch-off at step 72 moves the count to 96, and step 108
  // lights it again.
  _misc_counter += 24;
  if (_laser_beam_transform) _laser_beam_transform->SetLocalScale({0.5f, 1, 1});
  if (_hitbox_laser) _hitbox_laser->Deactivate(0);
  const eng::Vec3 g = _gun_transform ? _gun_transform->position() : _Position();
  // Casts its own ray because _CastBeam would stretch the beam again just after it was shortened.
  const eng::RaycastHit2D hit =
      eng::Physics2D::Raycast({g.x, g.y}, GL::M_AngleToVector2(_FiringAngle(), 1), 30, GL::mask_GROUND);
  if (!hit) return;
  for (int i = 0; i < 5; ++i) {
    // The puffs cover the part of the beam nearest the ground: with a hit 10 units away they
    // appear 10, 9, 8, 7 and 6 units from the gun.
    const float f = 0.1f * static_cast<float>(i);
    const eng::Vec3 at{hit.point.x + (g.x - hit.point.x) * f, hit.point.y + (g.y - hit.point.y) * f, 0};
    _Particles(C_PART::Q1_CLOUD, at, -1, {0.5f, 0.5f}, DIRECTION::UP, GL::red_color);
  }
}

void Q1KoboldShipLogic::_DropRock(eng::Vec3 location) {
  // The sign stands in the rock's column at the fixed height 61, however high the rock starts.
  _Warning({location.x, 61, 0}, 1, 0);
  if (!QM2::item_gen) return;
  if (ProjectileLogic* p = QM2::item_gen->SummonProjectile(location)) {
    p->SetProjectileType(ProjectileLogic::PROJECTILE_TYPE::Q1_FELL_ROCK, nullptr)
        ->SetMovement(ProjectileLogic::PROJECTILE_MOVE::GRAVITY_THROWN, {0, -1}, 270, -20, -15, true, 5, 0);
    if (p->_sprite && QM2::sprite_lib)
      p->_sprite->SetSprite(ItemGenerator::SpriteAt(QM2::sprite_lib->projectile_sprites, 16, "projectile_sprites"));
    p->OuterMod_SpriteAngle(_Random() * 360.f);
  }
}

// ---- laser run ----

void Q1KoboldShipLogic::_STATE_LaserBeam1() {
  // The limits in the laser routines match the tweens begun on entry: 1 s to fly in, 0.5 s to
  // lower the gun, 4 s to sweep. Change them together. With 1 s of charging and 1.5 s to leave, an
  // unbroken run lasts about 8 s.
  if (_wait_time > 1) _GoToState(S::LASER_BEAM_2);
}

void Q1KoboldShipLogic::_STATE_LaserBeam2() {
  if (_wait_time > 0.5f) _GoToState(S::LASER_BEAM_3);
}

void Q1KoboldShipLogic::_STATE_LaserBeam3() {
  if (_wait_time > 1) _GoToState(S::LASER_BEAM_4);
}

void Q1KoboldShipLogic::_STATE_LaserBeam4() {
  const int n = _CountStep();
  // The plain local angle is enough here, since _GoToState has set the ship facing right and no
  // mirroring is needed.
  const float angle = _gun_transform ? _gun_transform->localEulerAngles().z : 0;
  const eng::RaycastHit2D hit = _CastBeam(angle);
  if (n % 4 == 0) {
    if (QM2::camera_control) QM2::camera_control->ActionShake(0.05f, 0.03125f, 2, 0, false);
    if (hit) _BeamHitEffects(hit.point);
  }
  if (_wait_time > 4) {
    const eng::Vec3 g = _gun_transform ? _gun_transform->position() : _Position();
    // Without ground in reach the beam's end is taken 30 units out, the length of the ray, so the
    // puffs still follow the whole line, starting at the far end.
    const eng::Vec2 end = hit ? hit.point : eng::Vec2{g.x, g.y} + GL::M_AngleToVector2(angle, 1) * 30.f;
    for (int i = 0; i < 10; ++i) {
      const float f = 0.1f * static_cast<float>(i);
      _Particles(C_PART::Q1_CLOUD, {end.x + (g.x - end.x) * f, end.y + (g.y - end.y) * f, 0}, -1, {0.5f, 0.5f},
                 DIRECTION::UP, GL::red_color);
    }
    _GoToState(S::LASER_BEAM_X);
  }
}

void Q1KoboldShipLogic::_STATE_LaserBeam5() {
  // Longer than the 1 s exit flight, so the ship has come to rest before it accepts a new command.
  if (_wait_time > 1.5f) _GoToState(S::RECEIVING_COMMANDS);
}

void Q1KoboldShipLogic::_STATE_LaserBeamInterrupted() {
  if (_wait_time > 1.5f) _GoToState(S::LASER_BEAM_X);
}

// ---- mine fly-by ----

void Q1KoboldShipLogic::_STATE_DeployMinesX() {
  const int n = _CountStep();
  // Two mines per fly-by, each released at the ship's position in that step. The state ends with
  // the 4 s path.
  if (n == 97 || n == 138) {
    _GlobalSfx("q1_deploy_metal", 1, 1);
    const eng::Vec3 p = _Position();
    if (QM2::level_builder)
      if (eng::Object* o = QM2::level_builder->CreateObjectAtRuntime(LevelBuildLogic::RUNTIME_OBJ::Q1_FLYING_MINE,
                                                                     {p.x - 0.106f, p.y - 0.5f, 0}, DIRECTION::NONE))
        FoeLogic<MineLogic>(*o).Initialize_Q1Flyer("", "", "launching", true);
  } else if (n == 144) {
    _HumOut();
  } else if (n == 168) {
    _Sfx("q1_kobold_ship_enter", 1, 0, 0.8f);
  }
  if (_wait_time > 4) _GoToState(S::RECEIVING_COMMANDS);
}

// ---- ceiling crash ----

void Q1KoboldShipLogic::_STATE_CrashCieling1() {
  // Each step number comes up once, so each case fires once. When the boss is already defeated
  // this routine stays set, Idle() remains false, and "disarm" is the one command that still gets
  // through.
  const int n = _CountStep();
  switch (n) {
    case 24: {
      _GlobalSfx("q1_warning_beep", 0.6f, 1);
      const eng::Vec3 base = MapPoint("tmx(58/55.5)");
      // Six signs, 2.2 apart, cover 11 units. The rocks at step 92 start from the same map column
      // with the same spacing, so they fall where the signs stood.
      for (int i = 0; i < 6; ++i) _Warning(base + eng::Vec3{2.2f * static_cast<float>(i), 0, 0}, 1.1f, 0.5f);
      break;
    }
    case 66:
      _Explosion(static_cast<int>(CT::Q1_BOMB), MapPoint("tmx(57/54)"), true);
      break;
    case 79:
      _CameraRotate(0.25f, 5, 1, false);
      // The three cutscene bombs are created with graphics_only false, unlike the smaller blasts
      // between them, and each comes with a camera turn in alternating direction.
      _Explosion(static_cast<int>(CT::Q1_CUTSCENE_BOMB), MapPoint("tmx(59/55.5)"), false);
      _GlobalSfx("q1_cartoon_drop", 0.5f, 1);
      break;
    case 92: {
      const eng::Vec3 base = MapPoint("tmx(58/50)");
      for (int i = 0; i < 6; ++i) {
        const float f = static_cast<float>(i);
        // Each rock starts 3 units higher than the one to its left, the last one 15 above the
        // first, so they come down one after another from left to right.
        _DropRock(base + eng::Vec3{2.2f * f, 3 * f, 0});
      }
      _Explosion(static_cast<int>(CT::Q1_BOMB), MapPoint("tmx(62/54)"), true);
      break;
    }
    case 106:
      _CameraRotate(0.25f, 5, 1, true);
      _Explosion(static_cast<int>(CT::Q1_CUTSCENE_BOMB), MapPoint("tmx(63.5/55.5)"), false);
      _GlobalSfx("q1_cartoon_drop", 0.5f, 1);
      break;
    case 119:
      _Explosion(static_cast<int>(CT::Q1_BOMB), MapPoint("tmx(66/54)"), true);
      break;
    case 132:
      _CameraRotate(0.25f, 5, 1, false);
      _Explosion(static_cast<int>(CT::Q1_CUTSCENE_BOMB), MapPoint("tmx(68/55.5)"), false);
      _GlobalSfx("q1_cartoon_drop", 0.5f, 1);
      RunGis("ANY_alpha_tween,sunbeam,0.35,time$0.5", {0, 0, 0});
      break;
    case 145:
      _Explosion(static_cast<int>(CT::Q1_BOMB), MapPoint("tmx(70/54)"), true);
      break;
    default:
      break;
  }
  // After the boss's defeat the ship stays here once the sequence has played.
  if (_wait_time > 3 && !(QM2::save_file && QM2::save_file->QL_EvaluateExpression("SI_TRUE,DEFEATED_VARIDI")))
    _GoToState(S::CRASH_CIELING_X);
}

void Q1KoboldShipLogic::_STATE_CrashCielingX() {
  const int n = _CountStep();
  if (n == 120)
    _GlobalSfx("q1_kobold_ship_beep", 1, 1);
  else if (n == 144)
    _HumOut();
  else if (n == 168)
    _Sfx("q1_kobold_ship_enter", 1, 0, 0.8f);
  // Equal to the flight time given to _Fly for CURVE_FLYBY_NARROW, so keep the two the same.
  if (_wait_time > 3.5f) _GoToState(S::RECEIVING_COMMANDS);
}

// ---- auto-pilot ----

void Q1KoboldShipLogic::_STATE_AutoIntroX() {
  const int n = _CountStep();
  if (n == 24 || n == 84) _GlobalSfx("q1_kobold_ship_beep", 1, 1);
  if (_wait_time > 4) _GoToState(S::AUTO_WAIT_X);
}

void Q1KoboldShipLogic::_STATE_AutoMinesX() {
  const int n = _CountStep();
  if (n == 30 || n == 60 || n == 90 || n == 120) {
    _GlobalSfx("q1_deploy_metal", 1, 1);
    const eng::Vec3 g = _gun_transform ? _gun_transform->position() : _Position();
    // Half a unit ahead of the gun in the flight direction and 1 below it: a gun at 40/111 facing
    // right drops the mine at 40.5/110.
    const eng::Vec3 at{g.x + (_FacingLeft() ? -0.5f : 0.5f), g.y - 1, 0};
    if (QM2::level_builder)
      if (eng::Object* o =
              QM2::level_builder->CreateObjectAtRuntime(LevelBuildLogic::RUNTIME_OBJ::Q1_ROLLO_MINE, at, DIRECTION::NONE))
        FoeLogic<MineLogic>(*o).GIS_SpawnRollingMine(true, true, true, true);
  }
  if (_wait_time > 4) _GoToState(S::AUTO_WAIT_X);
}

void Q1KoboldShipLogic::_STATE_AutoBeamX() {
  const int n = _CountStep();
  if (n % 36 == 0) _FlipLaserBeam();
  if (_gun_transform) {
    // Swings the gun between 225 and 315 around straight down, once every 2 s: 270 at the start,
    // 315 after 0.5 s, 225 after 1.5 s. The 6 s pass holds three full swings.
    const float t = std::sin(_wait_time * 3.14159265f) * 0.5f + 0.5f;
    _gun_transform->SetLocalEulerAngles({0, 0, 225.f + (315.f - 225.f) * t});
  }
  if (_auto_beam_on) {
    // Cast after the gun has turned, so the beam's length fits the angle of this step.
    const eng::RaycastHit2D hit = _CastBeam(_FiringAngle());
    if (_misc_counter % 4 == 0) {
      _CameraShake(0.25f, 0.03125f);
      if (hit) _BeamHitEffects(hit.point);
    }
  }
  if (_wait_time > 6) _GoToState(S::AUTO_WAIT_X);
}

void Q1KoboldShipLogic::_STATE_AutoDestroyedX() {
  // The fall itself is done by the velocity in _RunStateFn; this routine only waits for the
  // height.
  if (_Position().y >= 88) return;
  _Sfx("big_explosion", 1, 0.5f, 1.15f);
  _CameraShake(1, 0.12f);
  _CameraRotate(0.5f, 10, 2, false);
  for (int i : {8, 11}) _Particles(C_PART::POW_BURST, _Position(), i, {0, 0}, DIRECTION::RIGHT, std::nullopt);
  // Without this the wreck would go on sinking, because the move by velocity does not depend on
  // the state.
  _velocity = {};
  StateFn = nullptr;
}
