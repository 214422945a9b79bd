// The phalanx's bread and butter: drifting between travel points, the beak cannon with its ammo bag
// and clip, the five shot kinds and the shield-drone swarm.
#include <cmath>
#include <numbers>

#include "bosses/second_gen/phalanx_logic.h"
#include "core/gl.h"
#include "core/qm2.h"
#include "effects/juice_engine.h"
#include "effects/sound_generator.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/core/tween.h"
#include "engine/render/renderer.h"
#include "foes/creatures/varmint_logic.h"
#include "level/level_build_logic.h"
#include "physics_combat/projectile_logic.h"

namespace {
using PT = ProjectileLogic::PROJECTILE_TYPE;
using PM = ProjectileLogic::PROJECTILE_MOVE;
constexpr float kPi = std::numbers::pi_v<float>;
// The fixed physics step rather than the frame time, so drift and the mouth's colour advance
// evenly per simulation step.
float Dt() { return eng::time().fixedDeltaTime; }
}  // namespace

// The velocity is the remaining way to _destination read as units per second, capped at max_spd.
// With a cap of 8, a goal 20 units off gives speed 8 and one 3 units off gives 3, so she brakes as
// she nears it. A zero distance skips the division.
void PhalanxLogic::_UpdateSpeedAndDirection(float max_spd, bool face_the_player, float scale) {
  const eng::Vec3 p = _Position();
  _velocity.x = _destination.x - p.x;
  _velocity.y = _destination.y - p.y;
  const float len = std::hypot(_velocity.x, _velocity.y);
  if (len > max_spd) {
    _velocity.x *= max_spd / len;
    _velocity.y *= max_spd / len;
  }
  // When facing the player with no player transform set, this is false and the sprite gets the
  // flipped scale.
  const bool right = face_the_player ? (_gales_transform && _gales_transform->position().x > p.x) : _velocity.x > 0;
  transform().SetLocalScale(right ? eng::Vec3{scale, scale, scale} : GL::flipped_x * scale);
}

void PhalanxLogic::_STATE_AttackBreadButter() {
  if (_state_phase == 0) {
    _destination = _GetNextTravelLocation();
    _state_phase = 10;
    _wait_time = 0;
  }
  if (_state_phase == 10) {
    _UpdateSpeedAndDirection(8, true, 1);
    // Eases in over the first second. The velocity is rebuilt from the distance just above, so the
    // factor does not compound: at 0.25 s a capped speed of 8 becomes 2.
    if (_wait_time < 1) _velocity = _velocity * _wait_time;
    if (_Arrived(1)) {
      _state_phase = 20;
      _wait_time = 0;
    }
  }
  if (_state_phase == 20) {
    // Here the velocity is not rebuilt, so the factor does compound and she glides to a near stop:
    // after 50 steps about 36 percent is left. After two seconds phase 0 picks the next travel
    // point.
    _velocity = _velocity * 0.98f;
    if (_wait_time > 2) _state_phase = 0;
  }
  transform().SetPosition(_Position() + _velocity * Dt());
  if (++_misc_counter > 180) {
    _misc_counter = 0;
    // The state is left only between clips, with the clip empty or full. A clip already begun is
    // played out first, so _bread_attacks_left can drop below zero.
    if (_bread_attacks_left <= 0 && (_leftover_ammo == 0 || _leftover_ammo == _CURR_MAX_AMMO)) {
      _ChooseNextAttack();
      return;
    }
    --_bread_attacks_left;
    _AnimateSkull(SKULL_ANIM::FIRE_ROAR);
  }
  // The phase grows by 7 pi per second, which makes 3.5 colour cycles per second.
  _ball_fx_anim_timer += Dt() * 7 * kPi;
  _SetColor(_sprite_circle_mouth,
            eng::Color::Lerp(eng::Color::White(), {1, 0, 0, 1}, 0.25f * std::sin(_ball_fx_anim_timer)));
}

// ---- the beak cannon ----

void PhalanxLogic::_BeakCannonFire() {
  _WobbleNode(head_transform, {1, 1, 1}, 0.75f, 0.05f, 5, 0);
  // The barrel may be the boss's own transform; tweening that one would squash the whole body
  // instead of the muzzle.
  if (mouth_barrel_transform && mouth_barrel_transform != &transform())
    eng::engine().tweens().Scale(mouth_barrel_transform->object(), {0, 0, 1}, 0.1f);
  const eng::Vec3 mouth = mouth_barrel_transform ? mouth_barrel_transform->position() : _Position();
  const eng::Vec3 player = _PlayerPosition();
  const float aim = GL::M_Vector2ToAngle({player.x - mouth.x, player.y - mouth.y});
  switch (_curr_beak_proj_type) {
    case 0:
      _Snd("phalanx_homing_shot", 1, 1);
      for (float o : {75.f, 0.f, -75.f}) _ShootHomingBullet(o);
      break;
    case 1:
      _Snd("phalanx_v_shot", 1, 1);
      // Aim and muzzle are stored before the first bullet because _ShootVBullet reads the start
      // point, and the delayed follow-ups use both again. The V keeps its shape even if boss or
      // player moves meanwhile.
      _V_shot_start_angle = aim;
      _V_start_pos = {mouth.x, mouth.y};
      _ShootVBullet(_V_shot_start_angle);
      _num_V_shots = 0;
      _AfterUnbound(0.05f, [this] { _ShootVFollowup(); });
      break;
    case 2:
      if (QM2::sound_g) QM2::sound_g->PlayUncommonSfx("mother_missile", _Position(), 1, 0.2f, _Pitch(1.15f, 0.1f), 0);
      _ShootClusterBombs(0);
      break;
    case 3:
      _Snd("phalanx_homing2_shot", 1, 1);
      for (float o : {75.f, 0.f, -75.f}) _ShootHomingBulletAlt(o);
      break;
    case 4:
      _Snd("phalanx_shield", 1, 1);
      // 7 matches no case here and no jewel colour. A shield clip loaded by _DepleteAmmo holds one
      // round, so the call at the end replaces this value at once with the next kind.
      _curr_beak_proj_type = 7;
      _shields_to_summon = 7;
      _SummonShieldDrone();
      break;
    default:
      break;
  }
  // Runs for the default case too, so a kind without a shot still uses up its round and the clip
  // moves on.
  _DepleteAmmo(false);
}

namespace {
struct Shot {
  PT kind;
  float speed, spin;
  int sparks;
  const std::string* color;
};
}  // namespace

static void Fire(PhalanxLogic& b, const Shot& s, float angle, eng::Vec3 at) {
  const eng::Vec2 dir = GL::M_AngleToVector2(angle, 1);
  PhalanxLogic::_Projectile(s.kind, at, PM::STRAIGHT, dir * s.speed, angle, angle, 0, true, s.spin);
  (void)b;
}

// Aims from the mouth at the player, turns by the offset and starts the bullet half a unit out in
// that direction. With the player straight along +x and an offset of 75, it starts about (0.13,
// 0.48) from the mouth.
void PhalanxLogic::_ShootHomingBullet(float angle_offset) {
  const eng::Vec3 mouth = mouth_barrel_transform ? mouth_barrel_transform->position() : _Position();
  const eng::Vec3 player = _PlayerPosition();
  const float a = GL::M_Vector2ToAngle({player.x - mouth.x, player.y - mouth.y}) + angle_offset;
  const eng::Vec2 p = GL::M_GetPointOnCircle(mouth, 0.5f, a);
  Fire(*this, {PT::PHALANX_HOMING, 15, 15, 0, &GL::red_color}, a, {p.x, p.y, 0});
  _Particles(C_PART::SPARK_RAYS, {p.x, p.y, 0}, 0, GL::M_AngleToVector2(a, 1), DIRECTION::UP, GL::red_color);
}

void PhalanxLogic::_ShootHomingBulletAlt(float angle_offset) {
  const eng::Vec3 mouth = mouth_barrel_transform ? mouth_barrel_transform->position() : _Position();
  const eng::Vec3 player = _PlayerPosition();
  const float a = GL::M_Vector2ToAngle({player.x - mouth.x, player.y - mouth.y}) + angle_offset;
  const eng::Vec2 p = GL::M_GetPointOnCircle(mouth, 0.5f, a);
  Fire(*this, {PT::PHALANX_HOMING_ALT, 22, 10, 0, &GL::green_color}, a, {p.x, p.y, 0});
  _Particles(C_PART::SPARK_RAYS, {p.x, p.y, 0}, 0, GL::M_AngleToVector2(a, 1), DIRECTION::UP, GL::green_color);
}

// The cannon passes offset 0, so this is one bomb straight at the player, with an extra cloud at
// the mouth itself rather than at the bullet's start point.
void PhalanxLogic::_ShootClusterBombs(float angle_offset) {
  const eng::Vec3 mouth = mouth_barrel_transform ? mouth_barrel_transform->position() : _Position();
  const eng::Vec3 player = _PlayerPosition();
  const float a = GL::M_Vector2ToAngle({player.x - mouth.x, player.y - mouth.y}) + angle_offset;
  const eng::Vec2 p = GL::M_GetPointOnCircle(mouth, 0.5f, a);
  Fire(*this, {PT::PHALANX_CLUSTER, 15, 8, 2, &GL::cyan_color}, a, {p.x, p.y, 0});
  _Particles(C_PART::SPARK_RAYS, {p.x, p.y, 0}, 2, GL::M_AngleToVector2(a, 1), DIRECTION::UP, GL::cyan_color);
  _Particles(C_PART::Q1_CLOUD, mouth, 1, {1, 1}, DIRECTION::UP, GL::white_color);
}

void PhalanxLogic::_ShootVBullet(float shot_angle) {
  const eng::Vec3 at{_V_start_pos.x, _V_start_pos.y, 0};
  Fire(*this, {PT::PHALANX_V_SHOT, 19, 0, 0, &GL::red_color}, shot_angle, at);
  _Particles(C_PART::SPARK_RAYS, at, 0, GL::M_AngleToVector2(shot_angle, 1), DIRECTION::UP, GL::red_color);
}

void PhalanxLogic::_ShootVFollowup() {
  const int k = ++_num_V_shots;
  _ShootVBullet(_V_shot_start_angle + 3.5f * k);
  _ShootVBullet(_V_shot_start_angle - 3.5f * k);
  // Pairs leave at 3.5, 7, 10.5 and 14 degrees to both sides. The call with k = 3 still books
  // another, so k = 4 is the last: nine bullets with the opening one, over 0.2 s.
  if (k <= 3) _AfterUnbound(0.05f, [this] { _ShootVFollowup(); });
}

void PhalanxLogic::_SummonShieldDrone() {
  // Counted down before the spawn, so a drone that cannot be created still uses its turn and the
  // chain ends. Starting at 7, the last call comes about 0.6 s after the first.
  --_shields_to_summon;
  const eng::Vec3 mouth = mouth_barrel_transform ? mouth_barrel_transform->position() : _Position();
  if (QM2::level_builder)
    if (eng::Object* o =
            QM2::level_builder->CreateObjectAtRuntime(LevelBuildLogic::RUNTIME_OBJ::Q1_KRILL, mouth, DIRECTION::NONE))
      if (auto* v = o->GetComponent<VarmintLogic>()) v->InitializeShieldDrone(_num_V_shots == 1);
  if (_shields_to_summon > 0) _AfterUnbound(0.099f, [this] { _SummonShieldDrone(); });
}

// ---- ammo ----

void PhalanxLogic::_DepleteAmmo(bool recursed_call) {
  if (--_leftover_ammo > 0) return;
  // The refill must come before the clip is loaded below, since it also sets _CURR_MAX_AMMO.
  if (_ammo_type_list.empty()) _ReplenishBreadNButterAmmo();
  _curr_beak_proj_type = _ammo_type_list.front();
  _ammo_type_list.erase(_ammo_type_list.begin());
  _leftover_ammo = _CURR_MAX_AMMO;
  if (_curr_beak_proj_type == 4) {
    _leftover_ammo = 1;
    // Drones are passed over when the room is crowded or few attacks remain: the single round is
    // spent at once and the next kind loaded. This goes one level deep, because a bag holds kind 4
    // at most once and a refill does not put the current kind first.
    if (NumVarmints(true) > 7 || _bread_attacks_left <= 3) _DepleteAmmo(true);
  }
  // The nested call leaves this to the outer one, so a skipped drone clip does not book the jewel
  // update twice.
  if (!recursed_call) _After(1, [this] { _UpdateJewel4Ammo(); });
}

// Lower health widens the bag: at 75 percent it holds kinds 0, 1 and 2. Each kind goes in once, so
// all of them come up before a refill.
void PhalanxLogic::_ReplenishBreadNButterAmmo() {
  const float f = static_cast<float>(_hp) / _max_hp;
  _ammo_type_list.clear();
  if (f > 0.9f)
    _AddToList(_ammo_type_list, {0});
  else if (f > 0.8f)
    _AddToList(_ammo_type_list, {0, 1});
  else if (f > 0.7f)
    _AddToList(_ammo_type_list, {0, 1, 2});
  else if (f > 0.6f)
    _AddToList(_ammo_type_list, {0, 1, 2, 3});
  else
    _AddToList(_ammo_type_list, {0, 1, 2, 3, 4});
  if (_ammo_type_list.size() > 1) {
    _RandomizeList(_ammo_type_list);
    // Keeps the new bag from opening with the kind just used. With a single kind there is nothing
    // to swap.
    if (_ammo_type_list.front() == _curr_beak_proj_type) std::swap(_ammo_type_list.front(), _ammo_type_list.back());
  }
  _CURR_MAX_BREAD_ATKS = 12;
  _CURR_MAX_AMMO = f > 0.3f ? 3 : f > 0.15f ? 2 : 1;
}

void PhalanxLogic::_AddToList(std::vector<int>& list, std::initializer_list<int> numbers) {
  list.insert(list.end(), numbers.begin(), numbers.end());
}

void PhalanxLogic::_RandomizeList(std::vector<int>& list) { Shuffle(list); }

void PhalanxLogic::_UpdateJewel4Ammo() {
  // The same between-clips test that ends the attack state, so the jewel goes dark when no further
  // shot is due.
  if (_bread_attacks_left <= 0 && (_leftover_ammo <= 0 || _leftover_ammo == _CURR_MAX_AMMO)) {
    _AnimateJewel(JEWEL_ANIM::DEFAULT_NOTHING);
    return;
  }
  static constexpr JEWEL_ANIM kJewel[] = {JEWEL_ANIM::MAGNETA, JEWEL_ANIM::ORANGE, JEWEL_ANIM::BLUE, JEWEL_ANIM::GREEN,
                                          JEWEL_ANIM::WHITE};
  // The range check guards the five-entry table, as the kind can hold 7 for a while.
  if (_curr_beak_proj_type >= 0 && _curr_beak_proj_type < 5) _AnimateJewel(kJewel[_curr_beak_proj_type]);
}
