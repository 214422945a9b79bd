// The beam drone: set-up, its hops around the player, the beam sequence, stuns and defeat, and its
// service as the final boss's detachable eye.
#include <cmath>

#include "core/gl.h"
#include "core/qm2.h"
#include "effects/juice_engine.h"
#include "effects/particle_generator.h"
#include "engine/core/engine.h"
#include "engine/core/numtext.h"
#include "engine/physics/physics_world.h"
#include "engine/render/animator.h"
#include "engine/render/renderer.h"
#include "foes/machines/robot_flyer_logic.h"
#include "physics_combat/item_generator.h"
#include "script/director_logic.h"
#include "script/gis_interpreter.h"
#include "script/values/gis_values.h"

namespace {

using CLINE = ParticleGenerator::CLINE_PART;

// Runs the beam drone as a state machine: it idles until the player is near, hops between points
// around its target, stops to aim and fire a beam, then flies again; a hit it survives stuns it
// first. The same routines serve the boss's eye, which adds waiting and returning states and
// reports its damage by message instead of losing health. Two fields change meaning with the
// state: _destination is the flight goal, the far end of the beam or a velocity term during a
// stun, and _momentum is the last point of the flight trail or the knock-back speed. Code that
// switches states must leave them fit for the next routine.
float Dist2D(eng::Vec3 a, eng::Vec3 b) { return eng::Vec2::Distance(a.xy(), b.xy()); }

}  // namespace

void RobotFlyerLogic::Initialize_BeamDrone(const std::string& object_code, const std::string& defeated_GIS,
                                           const std::string& instruction, bool all_bright) {
  _BeginSetUp();
  ++_life;
  _type = ENEMY_TYPE::Q1_BEAM_DRONE;
  _TakeSlot();
  // Each slot gets its own pair of consecutive numbers, 40 and 41 for slot 0, 46 and 47 for slot
  // 3, so different slots do not share one.
  _CommonLooks(40 + 2 * _MY_OFFSET_NUM, 41 + 2 * _MY_OFFSET_NUM, all_bright, true);
  _CommonSetUp(object_code, defeated_GIS, GL::num_layer_ENEMY,
               Mover2::MOVER_COLLISION_RULE::TEAM_ENEMY_GROUND_AND_LIFTABLE);
  _SetGunAngle(0);
  // A pooled flyer may have been a dying scrapper (speed 2) or a stopped saw (0).
  if (propeller_anim) propeller_anim->SetSpeed(1);
  if (_propeller_sprite) _propeller_sprite->transform().SetLocalPosition({0, 0, 0});
  // The gun sprite is drawn as the beam, so zero scale hides it until a shot stretches it.
  if (_gun_sprite) _gun_sprite->transform().SetLocalScale({0, 0, 0});
  _CommonBody(Hurtbox::HURTBOX_MATERIAL::LIFT_METAL_H, "beam_drone_loop");
  _special_behavior = 0;
  // Here this flag means that the drone takes its firing time from the shared clock; "unsync"
  // clears it and the count starts from 0.
  _in_attack_mode = true;
  if (!instruction.empty()) {
    size_t from = 0;
    // Reads the words from left to right. "start_armed" and "mother_eye" return at once, so
    // "unsync" has an effect only before them and later words are not read. An empty word, as
    // after the comma in "unsync,", throws like an unknown one.
    while (from <= instruction.size()) {
      const size_t comma = instruction.find(',', from);
      const std::string word =
          instruction.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
      if (word == "unsync") {
        _in_attack_mode = false;
      } else if (word == "start_armed") {
        // Passing through IDLE first sets the gun animation and the starting angle, which the
        // FLYING entry does not touch.
        _Drone_GoToState(DRONE_STATE::IDLE);
        _Drone_GoToState(DRONE_STATE::FLYING);
        return;
      } else if (word == "mother_eye") {
        _special_behavior = 1;
        if (_hurtbox) _hurtbox->poise = 2;
        _Drone_GoToState(DRONE_STATE::MOTHER_WAIT);
        return;
      } else {
        throw std::invalid_argument(kBadDroneArg + word);
      }
      if (comma == std::string::npos) break;
      from = comma + 1;
    }
  }
  _Drone_GoToState(DRONE_STATE::IDLE);
}

int RobotFlyerLogic::_GetBeamDroneTimer() const {
  if (!_in_attack_mode) return 0;
  const int timer = QM2::director ? QM2::director->global_timer : 0;
  // Places the drone in a 353-step cycle, shifted by 5 steps per slot so that drones do not fire
  // together. Values above 210 wrap to negative ones, giving -142 to 210. As flying ends at 301,
  // at least 91 steps remain before the beam. With the clock at 300, slot 2 gets 310, which
  // becomes -43, so 344 steps are left.
  int v = (timer + 5 * _MY_OFFSET_NUM) % 353;
  if (v > 210) v -= 353;
  return v;
}

void RobotFlyerLogic::_Drone_GoToState(DRONE_STATE new_state) {
  _wait_time = 0;
  _misc_counter2 = 0;
  const bool eye = IsMotherEye();
  // Read before StateFn is replaced below; the stun needs to know whether a beam is still showing
  // and must be shut off.
  const bool was_beaming = _InState(&RobotFlyerLogic::_STATE_DroneBeaming);
  _drone_state = new_state;
  switch (new_state) {
    case DRONE_STATE::IDLE:
      _SetPropAnim(eye ? 20 : 19);
      _SetGunAnim(15);
      _SetPropAngle(90);
      _misc_counter = static_cast<int>(_Random() * 10) % 10;
      _move_index = 0;
      StateFn = &RobotFlyerLogic::_STATE_DroneIdle;
      break;
    case DRONE_STATE::FLYING:
      _LoopVolumeToward(1, 0.04f);
      _GetNewDroneDestination(0);
      _misc_counter = _GetBeamDroneTimer();
      StateFn = &RobotFlyerLogic::_STATE_DroneFlying;
      break;
    case DRONE_STATE::SHOOTING_BEAM:
      _SetPropAnim(eye ? 20 : 18);
      StateFn = &RobotFlyerLogic::_STATE_DroneBeaming;
      break;
    case DRONE_STATE::STUNNED:
      _LoopVolumeToward(0, 0.5f);
      _gravity = -25;
      if (was_beaming) _ActivateLaser(LASER_ACTION::DEACTIVATE_2);
      // The stun ends once the wait passes 1, so starting at -1 keeps the eye down for 2 s instead
      // of 1.
      if (eye) _wait_time = -1;
      StateFn = &RobotFlyerLogic::_STATE_DroneStunned;
      break;
    case DRONE_STATE::EXIT:
      break;
    case DRONE_STATE::MOTHER_WAIT:
      _SetPropAnim(20);
      _SetGunAnim(15);
      _misc_counter = static_cast<int>(_Random() * 10) % 10;
      StateFn = &RobotFlyerLogic::_STATE_MotherEyeIdle;
      break;
    case DRONE_STATE::MOTHER_EYE_RETURN:
      _SetPropAnim(20);
      _ActivateLaser(LASER_ACTION::DEACTIVATE_2);
      _misc_counter = 0;
      _LoopVolumeToward(0, 0.5f);
      StateFn = &RobotFlyerLogic::_STATE_MotherEyeReturning;
      break;
  }
}

void RobotFlyerLogic::_WarpLine(eng::Vec3 from, eng::Vec3 to) {
  if (QM2::p_g) QM2::p_g->GenerateClineParticles(CLINE::Q1_WARP_EFFECT_2, from, to, GL::cyan_color);
}

// Picks the next hop. The first try is a random point 6 to 8 units from the target, or from the
// drone itself if it has none; the second, used when the first is blocked almost at once, is 5
// units straight up. The function calls itself at most once.
void RobotFlyerLogic::_GetNewDroneDestination(int iteration) {
  const eng::Vec3 at = _Position();
  eng::Vec3 point;
  if (iteration == 0) {
    _Sfx("beam_drone_move", 1, 0.5f, 1);
    const eng::Vec3 around = _target ? _target->position() : at;
    const float radius = 6 + 2 * _Random();
    const eng::Vec2 p = GL::M_GetPointOnCircle(around, radius, 360 * _Random());
    point = {p.x, p.y, 0};
  } else {
    point = {at.x, at.y + 5, 0};
  }
  // Capped before the line cast, so the path tested is the one the eye will take.
  if (IsMotherEye() && point.x > 75) point.x = 75;
  const float full = Dist2D(at, point);
  const eng::RaycastHit2D hit = eng::Physics2D::Linecast(at.xy(), point.xy(), GL::mask_GROUND_LIFTABLE);
  if (hit && full > 0) {
    // Stops half a unit short of the obstacle: on a 7-unit path blocked at 3, the drone goes 2.5.
    // The lower limit of 0 keeps a very near obstacle from putting the goal behind the drone, and
    // the test of full above prevents division by zero.
    const float f = std::max(hit.distance - 0.5f, 0.f) / full;
    point = {at.x + (point.x - at.x) * f, at.y + (point.y - at.y) * f, 0};
    if (iteration != 0) {
      // A blocked second try is accepted however short it is. It returns here because the first
      // call carries on below and draws the effects for the new goal.
      _destination = point;
      return;
    }
    _destination = point;
    if (Dist2D(at, point) < 0.5f) _GetNewDroneDestination(1);
  } else {
    _destination = point;
  }
  // While flying, this field holds the point where the next piece of the trail begins.
  _momentum = at;
  const eng::Vec2 away = GL::M_GetPointOnCircle(at, 1.25f, GL::M_Vector2ToAngle((at - _destination).xy()));
  _WarpLine(at, {away.x, away.y, 0});
  _Wobble(_propeller_sprite ? &_propeller_sprite->transform() : nullptr, 0.25f, 0.15f);
  const int anim = IsMotherEye() ? 20 : 17;
  _SetPropAnim(anim);
  if (propeller_anim) propeller_anim->Play(anim, 0);
}

void RobotFlyerLogic::_STATE_DroneIdle() {
  if (_move_index == 0) {
    // Distance is checked only on every fifth step. Once the player is within 7 units, _move_index
    // turns to 1 and the restarted wait gives a half-second shake as a warning before take-off.
    if (++_misc_counter2 < 5) return;
    _misc_counter2 = 0;
    const eng::Vec3 d = _PlayerPosition() - _Position();
    if (std::sqrt(d.x * d.x + d.y * d.y) < 7) {
      _move_index = 1;
      _wait_time = 0;
      if (_propeller_sprite) _Shake(&_propeller_sprite->transform(), 0.5f, 0.0625f);
    }
    return;
  }
  if (_wait_time > 0.5f) _Drone_GoToState(DRONE_STATE::FLYING);
}

void RobotFlyerLogic::_STATE_DroneFlying() {
  ++_misc_counter;
  ++_misc_counter2;
  if (_target) {
    const float goal = GL::M_Vector2ToAngle((_target->position() - _Position()).xy());
    // Turns at most 4 degrees a step, so a quarter turn takes 23 steps.
    _SetPropAngle(eng::mathf::MoveTowardsAngle(PropellerAngle(), goal, 4));
  }
  // Entering the state has already chosen a hop, so a multiple of 84 within the first 36 steps is
  // passed over. Counting from 0, new hops come at 84, 168 and 252, and the beam follows at 301.
  if (_misc_counter % 84 == 0 && _misc_counter2 >= 37) _GetNewDroneDestination(0);
  if (_misc_counter % 6 == 0 && Dist2D(_Position(), _destination) > 1) {
    _WarpLine(_Position(), _momentum);
    _momentum = _Position();
  }
  if (_misc_counter >= 301) _Drone_GoToState(DRONE_STATE::SHOOTING_BEAM);
}

void RobotFlyerLogic::_STATE_DroneBeaming() {
  const int c = ++_misc_counter2;
  // The drone follows the player only through step 29. The shot at step 48 therefore goes along a
  // fixed line, which leaves the player time to step out of it.
  if (c <= 29 && _target) {
    const float goal = GL::M_Vector2ToAngle((_PlayerPosition() - _Position()).xy());
    _SetPropAngle(eng::mathf::MoveTowardsAngle(PropellerAngle(), goal, 4));
  }
  if (c == 6) {
    _FlashGun(_propeller_sprite);
    _Sfx("beam_drone_charge", 1, 0.4f, _Pitch(1, 0.05f));
  }
  // The first two warning lines are drawn while the aim still moves; those at 30 and 42 show the
  // final line of fire.
  if (c == 6 || c == 18 || c == 30 || c == 42) _ActivateLaser(LASER_ACTION::WARNING_BEAM);
  if (c == 48) {
    _ActivateLaser(LASER_ACTION::FIRE_BEAM);
    // Restarts the clock used by the sine below, so the pulse begins at normal thickness. It
    // swings between 0.55 and 1.45, twice a second.
    _wait_time = 0;
  }
  if (c >= 49 && c <= 107) {
    if (_gun_sprite) {
      const eng::Vec3 s = _gun_sprite->transform().localScale();
      _gun_sprite->transform().SetLocalScale({s.x, 1 + 0.45f * std::sin(4 * 3.14159265f * _wait_time), 1});
    }
    if (c % 5 == 0) {
      _Particles(C_PART::Q1_CLOUD, _destination, -2, {1, 1}, DIRECTION::UP,
                 _Random() < 0.5f ? GL::white_color : GL::red_color);
      _Particles(C_PART::SPARK_RAYS, _destination, 0, {0, 0}, DIRECTION::UP, GL::red_color);
    }
    // Renews the short-lived hitbox at steps 60, 72, 84 and 96, after the first one made by the
    // shot at 48. From 97 on the beam fades and no new hitbox is made.
    if (c % 12 == 0) _ActivateBeamHitbox();
    if (c == 97 && QM2::juicer && _gun_sprite)
      QM2::juicer->J_ColorLerp(_gun_sprite, false, eng::Color::White(), {1, 1, 1, 0}, 0.2f, 0,
                               eng::Ease::Linear, nullptr, false, 0);
    if (c == 103) _ActivateLaser(LASER_ACTION::DEACTIVATE_1);
  }
  if (c == 109) _ActivateLaser(LASER_ACTION::DEACTIVATE_2);
  if (c >= 121) {
    _Drone_GoToState(DRONE_STATE::FLYING);
    // Must follow the state change, which has just loaded the counter from the shared clock; with
    // 0 the next beam comes after 301 flying steps.
    _misc_counter = 0;
  }
}

// Casts from a muzzle half a unit out along the drone's angle, as far as 30 units. The mask holds
// ground alone, unlike the one for hops, which includes liftable things. The end point goes into
// _destination, replacing the flight goal; entering FLYING later picks a new one.
void RobotFlyerLogic::_CastBeam(float& distance, eng::Vec3& muzzle) {
  const float angle = PropellerAngle();
  const eng::Vec2 m = GL::M_GetPointOnCircle(_Position(), 0.5f, angle);
  muzzle = {m.x, m.y, 0};
  const eng::RaycastHit2D hit =
      eng::Physics2D::Raycast(m, GL::M_AngleToVector2(angle, 1), 30, GL::mask_GROUND);
  if (hit) {
    _destination = {hit.point.x, hit.point.y, 0};
    distance = hit.distance;
  } else {
    const eng::Vec2 end = GL::M_GetPointOnCircle(_Position(), 30, angle);
    _destination = {end.x, end.y, 0};
    distance = 30;
  }
}

void RobotFlyerLogic::_ActivateLaser(LASER_ACTION action) {
  const bool eye = IsMotherEye();
  switch (action) {
    case LASER_ACTION::DEACTIVATE_2:
      _SetPropAnim(eye ? 20 : 14);
      if (_gun_sprite) _gun_sprite->transform().SetLocalScale({0, 0, 0});
      return;
    case LASER_ACTION::DEACTIVATE_1: {
      const eng::Vec3 at = _Position();
      eng::Vec3 last{};
      for (int i = 0; i < 15; ++i) {
        const float f = 0.1f + 0.0615f * i;
        const eng::Vec3 p = at + (_destination - at) * f;
        // Thins the sparks so that neighbours lie more than 1 unit apart. On a 5-unit beam the
        // candidates are about 0.31 apart, so after one is placed the next three are skipped.
        if (Dist2D(p, last) <= 1) continue;
        last = p;
        _Particles(C_PART::LINGERING_PARTICLE, p, 2, {2 * _Random() - 1, 2 * _Random() - 1}, DIRECTION::NONE,
                   GL::red_color);
      }
      return;
    }
    case LASER_ACTION::WARNING_BEAM:
    case LASER_ACTION::FIRE_BEAM:
      break;
  }
  float d = 0;
  eng::Vec3 muzzle;
  _CastBeam(d, muzzle);
  const float angle = PropellerAngle();
  if (action == LASER_ACTION::WARNING_BEAM) {
    // The warning line runs 5 units past the point of impact and moves _destination there too; the
    // shot casts again and so gets the true end.
    const eng::Vec2 end = GL::M_GetPointOnCircle(muzzle, d + 5, angle);
    _destination = {end.x, end.y, 0};
    if (QM2::p_g) QM2::p_g->GenerateClineParticles(CLINE::FADING_LINE, muzzle, _destination, GL::cyan_color);
    return;
  }
  _SetPropAnim(eye ? 20 : 16);
  if (_gun_sprite) {
    // The previous shot faded this sprite to transparent, so without the reset a later beam would
    // be invisible.
    _gun_sprite->SetColor(eng::Color::White());
    _gun_sprite->transform().SetLocalEulerAngles({0, 0, angle});
    // The horizontal scale is the beam's length. It must be set before _ActivateBeamHitbox is
    // called below, which reads it back to size the hitbox.
    _gun_sprite->transform().SetLocalScale({d + 0.35f, 1, 1});
  }
  if (_propeller_sprite) _Shake(&_propeller_sprite->transform(), 0.95f, 0.0625f);
  const eng::Vec2 spark = GL::M_GetPointOnCircle(_Position(), 0.6f, angle);
  _Particles(C_PART::SPARK_RAYS, {spark.x, spark.y, 0}, 0, GL::M_AngleToVector2(angle, 1), DIRECTION::UP,
             GL::red_color);
  _Sfx("beam_drone_shot", 1, 0.4f, _Pitch(1.3f, 0.1f));
  _Particles(C_PART::Q1_CLOUD, _destination, -2, {1, 1}, DIRECTION::UP,
             _Random() < 0.5f ? GL::white_color : GL::red_color);
  _Particles(C_PART::SPARK_RAYS, _destination, 0, {0, 0}, DIRECTION::UP, GL::red_color);
  _ActivateBeamHitbox();
}

void RobotFlyerLogic::_ActivateBeamHitbox() {
  Hitbox_AttackStat record = _AttackRecord("q1_beam_drone");
  const float angle = PropellerAngle();
  record.knock_back_angle = angle;
  // Adding the slot number gives each drone a tag of its own, while the repeated hitboxes of one
  // drone share the same tag.
  record.atk_immune_tag = record.atk_immune_tag.value_or("") + std::to_string(_MY_OFFSET_NUM);
  const eng::Vec3 mid = (_Position() + _destination) * 0.5f;
  // With ground 10 units from the muzzle the sprite is 10.35 long and the hitbox 10.85, centred
  // between the drone and the impact point and turned to the beam's angle.
  const float length = (_gun_sprite ? _gun_sprite->transform().localScale().x : 0) + 0.5f;
  if (QM2::item_gen)
    QM2::item_gen->BorrowHitbox(0.1f, true, {mid.x, mid.y, 0}, {length, 0.2f}, record, nullptr,
                                Hitbox::TEAM_ORIENTATION::ENEMY, angle);
}

void RobotFlyerLogic::_STATE_DroneStunned() {
  const float dt = eng::time().fixedDeltaTime;
  _momentum.y = std::max(_momentum.y + _gravity * dt, _terminal_vy);
  // _destination is added as a velocity here. _BeamDrone_AttackResult sets it to zero before the
  // stun; a flight goal left in it would fling the drone away.
  _MoveBy(_destination + _momentum, dt);
  // Both parts of the push shrink by 5 percent a step, down to about half after 14 steps.
  _momentum = _momentum * 0.95f;
  if (_wait_time > 1) _Drone_GoToState(DRONE_STATE::FLYING);
}

bool RobotFlyerLogic::_BeamDrone_AttackResult(const Hurtbox_AttackResult& r) {
  // An eye on its way home takes no damage and cannot be stunned off its course.
  if (_InState(&RobotFlyerLogic::_STATE_MotherEyeReturning)) return false;
  int d = r.final_damage_transferred;
  const bool bomb = r.HasAttackEffect(Hitbox_ATK_EFFECT::BOMB);
  const bool eye = IsMotherEye();
  if (eye) {
    // The eye's own _hp stays untouched. A hit of 4 counts as 15, or as 23 from a bomb, and that
    // number is sent to the boss in the message below.
    d = bomb ? 5 * d + 3 : 3 * d + 3;
    _ShowDamage(d, STYLE::NUM_POPUP_FALL_FLASH_RED);
  } else if (bomb) {
    _hp -= 2 * d;
    _ShowDamage(2 * d, STYLE::NUM_POPUP_FALL_FLASH_RED);
  } else {
    _hp -= d;
    _ShowDamage(d, STYLE::NUM_POPUP_N_FALL);
  }
  _destination = {};
  _gravity = -25;
  _momentum = {3 * r.knock_back.x, r.knock_back.y, 0};
  const bool heavy = bomb || r.knock_back.Length() >= 13;
  _Particles(C_PART::COLOR_BITS_XSMALL, _Position(), 2, {0, 0}, DIRECTION::NONE, "c44a0d");
  auto spin = [this, &r] {
    if (QM2::juicer && _graphic_parent)
      QM2::juicer->J_RotateTween(_graphic_parent, r.knock_back.x < 0 ? -720.f : 720.f, {1, 1, 1}, 1,
                                 eng::Ease::OutCirc, nullptr, true);
  };
  // The eye takes this branch whatever its _hp, so a hit never runs the defeat code for it.
  if (_hp > 0 || eye) {
    _Shake(_graphic_parent, 0.25f, 0.0625f);
    if (eye) {
      GisInterpreter::GIS_ProcessInstructions("send_message,great_mother,dmg-" + std::to_string(d),
                                              {0, 0, 0});
      spin();
      if (_propeller_sprite) {
        if (QM2::juicer)
          QM2::juicer->J_ScaleSineWobble(&_propeller_sprite->transform(), 0.25f, 0.65f, 2, eng::Ease::Linear,
                                         nullptr, 0);
        if (QM2::juicer) QM2::juicer->J_RainbowFlash(_propeller_sprite, 0.5f);
      }
    } else {
      if (heavy)
        spin();
      else if (QM2::juicer && _graphic_parent)
        QM2::juicer->J_RotateSineWobble(_graphic_parent, 1, 7.5f * r.knock_back.Length(), 2, false,
                                        eng::Ease::Linear, nullptr, 0);
      _Wobble(_propeller_sprite ? &_propeller_sprite->transform() : nullptr, 0.25f, 0.15f);
      _Sfx(_Random() < 0.5f ? "beam_drone_hurt1" : "beam_drone_hurt2", 1, 0.4f, _Pitch(1, 0.15f), 0.15f);
    }
    // Not yet back in the boss's socket: a message above may have moved the eye home.
    if (!_InState(&RobotFlyerLogic::_STATE_MotherEyeReturning) && gameObject()->activeInHierarchy())
      _Drone_GoToState(DRONE_STATE::STUNNED);
    return false;
  }
  // A drone already given back stops here, so a further hit cannot repeat the record, the carcass
  // or the loot.
  if (IsRecycled()) return false;
  _ReleaseLoopingAudio();
  _Sfx("bit_bot_death", 1, 0.25f, _Pitch(1, 0.1f));
  _Sfx(_Random() < 0.5f ? "beam_drone_hurt1" : "beam_drone_hurt2", 1, 0.4f, _Pitch(0.75f, 0.15f), 0.25f);
  const eng::Vec3 at = _Position();
  _Particles(C_PART::SPARK_RAYS, at, 1, {0, 0}, DIRECTION::UP, GL::cyan_color);
  _Particles(C_PART::Q1_CLOUD, at, 1, {1, 1}, DIRECTION::UP, GL::white_color);
  const eng::Vec2 kb = r.knock_back;
  const bool right = kb.x > 0;
  // A bomb or a knock-back of 13 or more breaks the drone into two pieces thrown at different
  // speeds; a lighter blow leaves a single one.
  if (heavy) {
    _LeaveCarcass(-81, kb * (0.8f + 0.4f * _Random()), true, right, std::nullopt);
    _LeaveCarcass(-80, kb * (1.7f + 0.6f * _Random()), true, right, std::nullopt);
  } else {
    _LeaveCarcass(-79, kb * (1.7f + 0.6f * _Random()), true, right, std::nullopt);
  }
  if (QM2::item_gen) QM2::item_gen->DropLoot({at.x, at.y + 1, at.z}, "Q1_EVIL_EYE", true);
  _RecordDefeat();
  // Comes last, since the carcass, the loot and the defeat record belong to the life that ends
  // here.
  _GiveBack();
  return true;
}

// ---- the final boss's eye ----

void RobotFlyerLogic::GreatMother_PopEyeOutOfSocket(eng::Vec3 socket_position) {
  _transform->SetPosition(socket_position);
  _target = QM2::vizu_script ? VizuPositionHelper::GetVizuTransform(this) : nullptr;
  if (_gun_sprite) _gun_sprite->transform().SetLocalScale({0, 0, 0});
  _Drone_GoToState(DRONE_STATE::FLYING);
  const float r = _Random();
  // Entering FLYING has just picked a random goal; this replaces it with one of three set points,
  // so the eye's first hop out of the socket is predictable. Doing it before the state change
  // would lose it.
  _destination = gis::ParseVec(r < 0.34f ? "tmx(71/29)" : r < 0.67f ? "tmx(71/31)" : "tmx(71/33)");
  _destination.z = 0;
}

void RobotFlyerLogic::GreatMother_ReturnToSocket(eng::Transform* eye_socket) {
  _target = eye_socket;
  _momentum = _Position();
  _destination = eye_socket ? eye_socket->position() : _Position();
  const eng::Vec3 at = _Position();
  const eng::Vec2 away = GL::M_GetPointOnCircle(at, 1.25f, GL::M_Vector2ToAngle((at - _destination).xy()));
  _WarpLine(at, {away.x, away.y, 0});
  _Drone_GoToState(DRONE_STATE::MOTHER_EYE_RETURN);
}

void RobotFlyerLogic::_STATE_MotherEyeReturning() {
  ++_misc_counter;
  ++_misc_counter2;
  if (!_target) return;
  // The socket's position is read anew each step, so aim and arrival test follow it if it moves.
  // Without a target the eye only counts and stays in this state.
  const eng::Vec3 socket = _target->position();
  const float goal = GL::M_Vector2ToAngle((socket - _Position()).xy());
  _SetPropAngle(eng::mathf::MoveTowardsAngle(PropellerAngle(), goal, 4));
  if (_misc_counter % 6 == 0 && Dist2D(_Position(), socket) > 1) {
    _WarpLine(_Position(), _momentum);
    _momentum = _Position();
  }
  if (Dist2D(_Position(), socket) < 0.5f) {
    _Drone_GoToState(DRONE_STATE::MOTHER_WAIT);
    const eng::Vec3 at = _Position();
    // On arrival the eye is parked 100 units higher. The message goes out last, when state and
    // position are settled, so nothing here overwrites what the script does in answer.
    _transform->SetPosition({at.x, at.y + 100, at.z});
    GisInterpreter::GIS_ProcessInstructions("send_message,great_mother,eye_returned", {0, 0, 0});
  }
}

void RobotFlyerLogic::GreatMother_DestroyedReplaced() {
  _ReleaseLoopingAudio();
  const eng::Vec3 at = _Position();
  if (QM2::director) {
    auto it = QM2::director->name_transform_map.find("dead_eye");
    if (it != QM2::director->name_transform_map.end() && it->second) {
      it->second->SetPosition(at);
      if (it->second->childCount() > 0) _Shake(it->second->GetChild(0), 0.25f, 0.2f);
    }
  }
  if (QM2::p_g) {
    QM2::p_g->GenerateClineParticles(CLINE::LIGHTNING, {at.x - 5, at.y - 5, 0}, {at.x + 5, at.y + 5, 0},
                                     std::nullopt);
    QM2::p_g->GenerateClineParticles(CLINE::LIGHTNING, {at.x - 5, at.y + 5, 0}, {at.x + 5, at.y - 5, 0},
                                     std::nullopt);
  }
  _GiveBack();
}
