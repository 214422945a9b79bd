// The robot flyers' shared frame (parts, the step's moves, hit dispatch, events, effects) and the
// flying scrapper.
#include "foes/machines/robot_flyer_logic.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "core/gl.h"
#include "core/qm2.h"
#include "core/sprite_event_script.h"
#include "effects/juice_engine.h"
#include "effects/light_engine.h"
#include "engine/core/engine.h"
#include "engine/core/forget_hooks.h"
#include "engine/core/numtext.h"
#include "engine/render/animator.h"
#include "engine/render/renderer.h"
#include "foes/machines/turret_gun_logic.h"
#include "physics_combat/item_generator.h"
#include "physics_combat/projectile_logic.h"

namespace {

FoeTraits FlyerTraits() {
  FoeTraits t;
  t.gravity = 0;
  t.terminal_vy = -25;
  return t;  // no frame mover: the kinds that fly move with their own after the routine
}

}  // namespace

RobotFlyerLogic::RobotFlyerLogic() : CreatureFoe<RobotFlyerLogic>(FlyerTraits()) {}

// Each lookup may find nothing, and then its pointer is left unset. That is why the later methods
// test each animator, sprite and transform before use; a new use needs the same test.
void RobotFlyerLogic::Awake() {
  FoeFrame::Awake();
  _destination = {};
  auto find = [this](std::string_view name) -> eng::Object* {
    eng::Transform* t = _transform->Find(name);
    return t ? t->object() : nullptr;
  };
  if (eng::Object* p = find("Propeller")) {
    propeller_anim = p->GetComponent<eng::Animator>();
    _propeller_sprite = p->GetComponent<eng::SpriteRenderer>();
  }
  if (eng::Object* g = find("Graphic")) _graphic_parent = &g->transform();
  // The gun is searched for under Graphic, not under the robot itself, so a robot without a
  // Graphic child has no gun parts either.
  if (_graphic_parent)
    if (eng::Transform* gun = _graphic_parent->Find("Gun")) {
      gun_anim = gun->object()->GetComponent<eng::Animator>();
      _gun_sprite = gun->object()->GetComponent<eng::SpriteRenderer>();
    }
  _flyer_mover = gameObject()->GetComponent<Mover2>();
  _platbox = gameObject()->GetComponent<eng::BoxCollider2D>();
}

// What every kind's set-up does alike: its texts, its target, its layer and mover rule, and the
// pictures back to white and upright.
void RobotFlyerLogic::_CommonSetUp(const std::string& object_code, const std::string& defeated_GIS, int layer,
                                   Mover2::MOVER_COLLISION_RULE rule) {
  _object_code = object_code;
  _defeated_GIS = defeated_GIS;
  // With no vizu_script there is no target, so code that follows _target must test it first, as
  // the mother eye's return move does.
  _target = QM2::vizu_script ? VizuPositionHelper::GetVizuTransform(this) : nullptr;
  _SetUpLayer(layer);
  if (_flyer_mover) _flyer_mover->SetCollisionRule(rule);
  if (_propeller_sprite) _propeller_sprite->SetColor(eng::Color::White());
  if (_gun_sprite) _gun_sprite->SetColor(eng::Color::White());
  if (_graphic_parent) _graphic_parent->SetLocalEulerAngles({0, 0, 0});
  _SetPropAngle(0);
}

// The free flyers' body (the drone and the scrapper): a unit box, 20 hit points, a hurtbox the
// player's shots pass, no gravity and their own looping sound.
void RobotFlyerLogic::_CommonBody(Hurtbox::HURTBOX_MATERIAL material, const char* loop) {
  if (_platbox) {
    _platbox->SetSize({1, 1});
    _platbox->SetOffset({0, 0});
  }
  // A set-up that wants other hit points must write them after this call, as the puzzler scrapper
  // does.
  _hp = 20;
  if (_hurtbox) {
    _hurtbox->IMMUNE_TAG_clear();
    _hurtbox->gameObject()->SetTag("dont_shoot");
  }
  _SetUpHurtbox(material, 2, {0.5f, 0.5f}, {0, 0}, 1.f);
  _HitboxOff();
  _transform->SetLocalScale({1, 1, 1});
  _TakeLoopingAudio(loop, 1, 0.5f, 1, 40, true);
  _gravity = 0;
  _terminal_vy = -25;
  _destination = {};
}

// ---- the step ----

void RobotFlyerLogic::_RunStateFn() {
  CreatureFoe::_RunStateFn();  // the routine, then the free flyers' own move
  // The routine just run may have ended this robot's life, for example through _GiveBack, and a
  // robot handed back must not be moved any more.
  if (!gameObject()->activeInHierarchy()) return;
  const float dt = eng::time().fixedDeltaTime;
  if (_type == ENEMY_TYPE::Q1_BEAM_DRONE) {
    // Here _destination is a point. The speed is three times the remaining gap, so the drone slows
    // as it nears: with a step of 0.02 s it covers 6% of the gap each time.
    if (_InState(&RobotFlyerLogic::_STATE_DroneFlying))
      _MoveBy((_destination - _Position()) * 3.f, dt);
    else if (IsMotherEye() && _InState(&RobotFlyerLogic::_STATE_MotherEyeReturning) && _target)
      _MoveBy((_target->position() - _Position()) * 5.f, dt);
  } else if (_type == ENEMY_TYPE::Q1_FLYING_SCRAPPER) {
    // Gravity is negative and builds up in _momentum.y, with _terminal_vy as the floor. The
    // damping below also limits the fall: at a steady -25 and a step of 0.02 s, the speed used for
    // the move settles near -10.
    _momentum.y = std::max(_momentum.y + _gravity * dt, _terminal_vy);
    // For the scrapper _destination holds a steering velocity, not a point as it does for the
    // drone. It is added to the momentum, so steering and knock-back act together.
    _MoveBy(_destination + _momentum, dt);
    // The damping is per step and not scaled by dt, so its strength depends on the step rate. A
    // push of 12 goes 12, 11.4, 10.83 and so on.
    _momentum = _momentum * 0.95f;
  }
}

// Moves through the mover when there is one, so its collision rule applies, and otherwise sets the
// position directly. The z part is dropped so that a chase cannot change the robot's depth.
void RobotFlyerLogic::_MoveBy(eng::Vec3 velocity, float dt) {
  eng::Vec3 move = velocity * dt;
  move.z = 0;
  if (_flyer_mover)
    _flyer_mover->Move(move);
  else
    _transform->SetPosition(_Position() + move);
}

// ---- shared pieces ----

void RobotFlyerLogic::_TakeSlot() {
  _AIR_ROTATION_OFFSET = (_AIR_ROTATION_OFFSET + 1) % 6;
  _MY_OFFSET_NUM = _AIR_ROTATION_OFFSET;
}

// The sorting orders are set even without a light engine; only the materials need one.
// gun_always_bright affects the gun alone, while all_bright covers both sprites.
void RobotFlyerLogic::_CommonLooks(int gun_order, int propeller_order, bool all_bright,
                                   bool gun_always_bright) {
  if (_gun_sprite) _gun_sprite->SetSortingOrder(gun_order);
  if (_propeller_sprite) _propeller_sprite->SetSortingOrder(propeller_order);
  if (!QM2::light_eng) return;
  const auto& bright = QM2::light_eng->always_bright_group;
  const auto& adaptive = QM2::light_eng->adaptive_light_group;
  if (_gun_sprite) _gun_sprite->SetSharedMaterial(all_bright || gun_always_bright ? bright : adaptive);
  if (_propeller_sprite) _propeller_sprite->SetSharedMaterial(all_bright ? bright : adaptive);
}

void RobotFlyerLogic::_SetPropAnim(int v) {
  if (propeller_anim) propeller_anim->SetInteger(GL::anim, v);
}
void RobotFlyerLogic::_SetGunAnim(int v) {
  if (gun_anim) gun_anim->SetInteger(GL::anim, v);
}
void RobotFlyerLogic::_SetPropAngle(float a) {
  if (_propeller_sprite) _propeller_sprite->transform().SetLocalEulerAngles({0, 0, a});
}
void RobotFlyerLogic::_SetGunAngle(float a) {
  if (_gun_sprite) _gun_sprite->transform().SetLocalEulerAngles({0, 0, a});
}
float RobotFlyerLogic::PropellerAngle() const {
  return _propeller_sprite ? _propeller_sprite->transform().localEulerAngles().z : 0;
}
float RobotFlyerLogic::GunAngle() const {
  return _gun_sprite ? _gun_sprite->transform().localEulerAngles().z : 0;
}

void RobotFlyerLogic::_FlashGun(eng::SpriteRenderer* sprite) {
  if (QM2::juicer && sprite)
    QM2::juicer->J_BCFlashAdvanced(sprite, false, GL::C_HexToColor("6800ff", 255), eng::Color::White(), 0.3f,
                                   4, eng::Ease::Linear, nullptr, true);
}
void RobotFlyerLogic::_Shake(eng::Transform* t, float duration, float intensity) {
  if (QM2::juicer && t) QM2::juicer->J_ShakeZero(t, duration, intensity, eng::Ease::Linear, nullptr);
}
void RobotFlyerLogic::_Wobble(eng::Transform* t, float duration, float stretch) {
  if (QM2::juicer && t)
    QM2::juicer->J_ScaleSineWobble(t, duration, stretch, 2, eng::Ease::Linear, nullptr, 0);
}
// The spin of the juice engine's rotation tween, by the degrees as the robot's effects give them.
void RobotFlyerLogic::_Spin(eng::Transform* t, float degrees, float duration) {
  if (QM2::juicer && t)
    QM2::juicer->J_RotateTween(t, degrees, {0, 0, 0}, duration, eng::Ease::OutCirc, nullptr, true);
}

void RobotFlyerLogic::_LoopVolumeToward(float volume, float per_step) {
  if (LoopingAudioLogic* loop = _my_looping_audio.get()) loop->AdjustVolumeGradually(volume, per_step);
}

// The routine is cleared before the object goes back, so no state function stays set on a recycled
// robot.
void RobotFlyerLogic::_GiveBack() {
  StateFn = nullptr;
  _Recycle();
}

// Removes the robot without recording a defeat or dropping loot. The carcass comes first because
// it needs the robot's position and propeller angle.
void RobotFlyerLogic::_Desummon(int profile, eng::Vec2 velocity) {
  if (QM2::item_gen)
    QM2::item_gen->CreateCarcass(profile, _Position(), velocity, true, true, std::nullopt,
                                 eng::FormatFloat(PropellerAngle()));
  StateFn = nullptr;
  eng::Pools& pools = eng::engine().pools();
  // A pooled robot goes back to its pool, and the inner test keeps it from being recycled twice.
  // One that was not pooled is only switched off.
  if (pools.IsPooled(gameObject())) {
    if (!pools.IsRecycled(gameObject())) pools.Recycle(gameObject());
  } else {
    gameObject()->SetActive(false);
  }
  _my_looping_audio = {};  // the source gives itself back once its robot is gone
}

// ---- outer interfaces ----

bool RobotFlyerLogic::ReceiveAttackResult(Hurtbox_AttackResult attack_result) {
  switch (_type) {
    case ENEMY_TYPE::Q1_BIT_BOT:
      _BitBot_AttackResult(attack_result);
      return false;
    case ENEMY_TYPE::Q1_SAW_BOT:
      _SawBot_AttackResult(attack_result);
      return false;
    case ENEMY_TYPE::Q1_FLYING_SCRAPPER:
      return _FlyingScrapper_AttackResult(attack_result);
    case ENEMY_TYPE::Q1_BEAM_DRONE:
      return _BeamDrone_AttackResult(attack_result);
  }
  return false;
}

void RobotFlyerLogic::InformAttackResult(Hurtbox_AttackResult attack_result) {
  if (attack_result.collided_layer_mask == GL::mask_HURTBOX) _Sfx("q1_kobold_boss_sword_hit", 1, 0, 1.2f);
}

void RobotFlyerLogic::InformEvent(int event_id) {
  if (event_id == 2) {
    _SetPropAnim(2);
  } else if (event_id == 3) {
    if (_type == ENEMY_TYPE::Q1_SAW_BOT) _StopSawBot();
  } else if (event_id == 66) {
    if (_type == ENEMY_TYPE::Q1_BEAM_DRONE && !IsMotherEye()) {
      // The gap to the destination becomes the carcass's velocity, so it carries on the way the
      // drone was heading. A destination 3 right and 1 up gives (3, 1).
      const eng::Vec3 d = _destination - _Position();
      _Desummon(-85, {d.x, d.y});
    } else if (_type == ENEMY_TYPE::Q1_BIT_BOT) {
      _Desummon(-87, {0, 0});
    }
  }
}

// ---- the scrapper ----

void RobotFlyerLogic::Initialize_Scrapper(const std::string& object_code, const std::string& defeated_GIS,
                                          const std::string& instruction, DIRECTION launch_direction,
                                          bool all_bright) {
  _BeginSetUp();
  ++_life;
  _type = ENEMY_TYPE::Q1_FLYING_SCRAPPER;
  _TakeSlot();
  // One pair per slot: how far to the side of the player and how far above the robot hovers. The
  // table must keep as many rows as _TakeSlot has slots.
  static constexpr float kOffsets[6][2] = {{6, 4}, {7, 5}, {7, 4}, {6, 5}, {5, 5}, {5, 4}};
  _follow_vizu_offset_x = kOffsets[_MY_OFFSET_NUM][0];
  _follow_vizu_offset_y = kOffsets[_MY_OFFSET_NUM][1];
  // Each slot gets its own pair of drawing orders, 40 and 41 for slot 0 up to 50 and 51 for slot
  // 5, so overlapping robots from different slots do not interleave their parts.
  _CommonLooks(40 + 2 * _MY_OFFSET_NUM, 41 + 2 * _MY_OFFSET_NUM, all_bright, false);
  _instruction = instruction;
  _CommonSetUp(object_code, defeated_GIS, GL::num_layer_ENEMY,
               Mover2::MOVER_COLLISION_RULE::TEAM_ENEMY_GROUND_AND_LIFTABLE);
  if (_propeller_sprite) _propeller_sprite->transform().SetLocalPosition({0, 0.65599f, 0});
  _SetGunAngle(90);
  if (_gun_sprite) _gun_sprite->transform().SetLocalScale({1, 1, 1});
  _CommonBody(Hurtbox::HURTBOX_MATERIAL::METALLIC, "flying_scrapper_spin");
  // Every branch sets _momentum, because _CommonBody does not clear it and a reused robot could
  // otherwise start with its old motion. A launched robot skips the idle wait; at a step of 0.02
  // s, damping limits a push of 12 to about 4.8 units.
  if (instruction == "launching") {
    switch (launch_direction) {
      case DIRECTION::LEFT:
        _momentum = {-12, 0, 0};
        break;
      case DIRECTION::RIGHT:
        _momentum = {12, 0, 0};
        break;
      case DIRECTION::UP:
        _momentum = {0, 12, 0};
        break;
      case DIRECTION::NONE:
        _momentum = {0, 2, 0};
        break;
      default:
        _momentum = {0, -12, 0};
        break;
    }
    _Spin(_graphic_parent, 360, 1);
    _Scrapper_GoToState(SCRAPPER_STATE::DEPLOYING);
  } else if (instruction == "puzzler") {
    // This must follow _CommonBody, which sets 20. The huge value also makes _ShootBullet choose
    // the V2 bullet.
    _hp = INT_MAX;
    _follow_vizu_offset_x = 7;
    _follow_vizu_offset_y = 5;
    _momentum = {};
    _Scrapper_GoToState(SCRAPPER_STATE::IDLE);
  } else {
    _momentum = {};
    _Scrapper_GoToState(SCRAPPER_STATE::IDLE);
  }
}

// Clears the timer, the step count and the rotor speed before the switch, so a case that wants
// other values sets them afterwards. Gravity is not reset here: the pull from a hit or stun lasts
// into the next state.
void RobotFlyerLogic::_Scrapper_GoToState(SCRAPPER_STATE new_state) {
  _wait_time = 0;
  _misc_counter = 0;
  if (propeller_anim) propeller_anim->SetSpeed(1);
  _scrapper_state = new_state;
  switch (new_state) {
    case SCRAPPER_STATE::IDLE:
      _SetPropAnim(0);
      _SetGunAnim(3);
      // A random start from 0 to 9 keeps idle scrappers from all measuring the distance on the
      // same step. The remainder keeps the value below 10 even if _Random() gives exactly 1.
      _misc_counter = static_cast<int>(_Random() * 10) % 10;
      StateFn = &RobotFlyerLogic::_STATE_ScrapperIdle;
      break;
    case SCRAPPER_STATE::DEPLOYING:
      _Sfx("flying_scrapper_open", 1, 0.5f, _Pitch(1, 0.05f));
      _SetPropAnim(1);
      _SetGunAnim(3);
      StateFn = &RobotFlyerLogic::_STATE_ScrapperDeploying;
      break;
    case SCRAPPER_STATE::BUILD_SPEED:
      // The routine adds 0.025 a step from here. At a step of 0.02 s, the 0.7 s of this state
      // bring it to about 0.975, and entering the next state sets it to 1.
      if (propeller_anim) propeller_anim->SetSpeed(0.1f);
      _SetPropAnim(2);
      _LoopVolumeToward(1, 0.04f);
      StateFn = &RobotFlyerLogic::_STATE_ScrapperBuildSpeed;
      break;
    case SCRAPPER_STATE::FLYING_AND_ATTACKING:
      _SetPropAnim(2);
      // The count starts from a beat worked out with this robot's slot. The flying routine tests
      // for exactly 204 and 240, so a start at or past either number would miss that moment.
      _misc_counter = TurretGunLogic::GroupBeat(240, 5, _MY_OFFSET_NUM, 180, 240);
      StateFn = &RobotFlyerLogic::_STATE_ScrapperFlyingNAttacking;
      break;
    case SCRAPPER_STATE::STUNNED:
      _gravity = -25;
      if (propeller_anim) propeller_anim->SetSpeed(0);
      if (QM2::juicer && _graphic_parent)
        QM2::juicer->J_RotateSineWobble(_graphic_parent, 0.75f, 30, 2, false, eng::Ease::Linear, nullptr, 0);
      _SetGunAngle(GunAngle() + (_Random() > 0.5f ? 40.f : -40.f));
      StateFn = &RobotFlyerLogic::_STATE_ScrapperStunned;
      break;
    case SCRAPPER_STATE::ABOUT_TO_EXPLODE:
      if (propeller_anim) propeller_anim->SetSpeed(2);
      _gravity = -25;
      if (LoopingAudioLogic* loop = _my_looping_audio.get()) loop->Stop();
      _Sfx("q1_flying_mine_fail", 1, 0.5f, _Pitch(0.7f, 0.05f));
      if (QM2::juicer && _propeller_sprite)
        QM2::juicer->J_BCFlashAdvanced(_propeller_sprite, false, GL::C_HexToColor(GL::cyan_color, 255),
                                       eng::Color::White(), 1, 4, eng::Ease::Linear, nullptr, true);
      if (QM2::juicer && _graphic_parent)
        QM2::juicer->J_RotateSineWobble(_graphic_parent, 1, 75, 2, false, eng::Ease::Linear, nullptr, 0);
      StateFn = &RobotFlyerLogic::_STATE_ScrapperDying;
      break;
    case SCRAPPER_STATE::LAUNCH:
      break;
  }
}

// The distance is measured on every fifth step only. A player 6 across and 6 up is about 8.5 away
// and wakes the robot; 7 and 6 is about 9.2 and does not.
void RobotFlyerLogic::_STATE_ScrapperIdle() {
  if (++_misc_counter < 5) return;
  _misc_counter = 0;
  const eng::Vec3 d = _PlayerPosition() - _Position();
  if (std::sqrt(d.x * d.x + d.y * d.y) < 9) _Scrapper_GoToState(SCRAPPER_STATE::DEPLOYING);
}

void RobotFlyerLogic::_STATE_ScrapperDeploying() {
  if (_wait_time > 0.83f) _Scrapper_GoToState(SCRAPPER_STATE::BUILD_SPEED);
}

void RobotFlyerLogic::_STATE_ScrapperBuildSpeed() {
  if (propeller_anim && propeller_anim->speed() < 1)
    propeller_anim->SetSpeed(propeller_anim->speed() + 0.025f);
  if (_wait_time > 0.7f) _Scrapper_GoToState(SCRAPPER_STATE::FLYING_AND_ATTACKING);
}

// The rotor stays stopped; the robot drops under its gravity and knock-back.
void RobotFlyerLogic::_STATE_ScrapperStunned() {
  if (_wait_time > 1) _Scrapper_GoToState(SCRAPPER_STATE::FLYING_AND_ATTACKING);
}

// Picks the nearer of two hover points, left and right above the player; a tie goes right. With
// the player at (10, 0) and offsets 7 and 5 they are (3, 5) and (17, 5), and a robot at (8, 6)
// takes the left one.
eng::Vec3 RobotFlyerLogic::_GetDestination() const {
  const eng::Vec3 p = _PlayerPosition();
  const eng::Vec3 at = _Position();
  const eng::Vec3 l{p.x - _follow_vizu_offset_x, p.y + _follow_vizu_offset_y, 0};
  const eng::Vec3 r{p.x + _follow_vizu_offset_x, p.y + _follow_vizu_offset_y, 0};
  const float dl = eng::Vec2::Distance(l.xy(), at.xy()), dr = eng::Vec2::Distance(r.xy(), at.xy());
  return dl < dr ? l : r;
}

void RobotFlyerLogic::_STATE_ScrapperFlyingNAttacking() {
  // Gravity left from a hit fades by 4% a step, -25, -24, -23.04, so the robot pulls out of its
  // fall gradually instead of stopping dead.
  _gravity *= 0.96f;
  const int n = ++_misc_counter;
  // Steering is worked out anew every 12 steps and the velocity holds in between, so the robot
  // reacts to the player with a short lag.
  if (n % 12 == 0) {
    const eng::Vec2 desired = GL::M_Vector3MakeSum1((_GetDestination() - _Position()) * 10.f) * 10.f;
    const eng::Vec2 v = GL::M_Vec2VelocityChange(_destination.xy(), desired, 0.25f);
    _destination = {v.x, v.y, 0};
  }
  const float goal = GL::M_Vector2ToAngle((_PlayerPosition() - _Position()).xy());
  // The gun turns at most 2 degrees a step, so a quarter turn takes 45 steps and a quick player
  // can get ahead of the aim.
  _SetGunAngle(eng::mathf::MoveTowardsAngle(GunAngle(), goal, 2));
  // The flash and charge sound warn the player 36 steps before the shot, about 0.72 s at a step of
  // 0.02 s. A stun in between restarts the count and so puts off the shot.
  if (n == 204) {
    _FlashGun(_gun_sprite);
    _Sfx("scrapper_charge", 1, 0.4f, _Pitch(1, 0.05f));
  }
  if (n == 240) {
    _ShootBullet();
    _misc_counter = 0;
  }
}

// The shot follows the gun's present angle, not the direction to the player, so the slow turn
// above decides whether it hits. Bullet and effects start 0.75 from the robot's centre.
void RobotFlyerLogic::_ShootBullet() {
  const float angle = GunAngle();
  const eng::Vec2 dir = GL::M_AngleToVector2(angle, 1);
  const eng::Vec3 muzzle = GL::M_Vec2ToVec3(GL::M_GetPointOnCircle(_Position(), 0.75f, angle));
  _Sfx("scrapper_shot", 1, 0.4f, _Pitch(1, 0.1f));
  _Particles(C_PART::SPARK_RAYS, muzzle, 0, dir, DIRECTION::UP, "f7941d");
  _Particles(C_PART::Q1_CLOUD, muzzle, 0, {0.7f, 0.7f}, DIRECTION::UP, GL::white_color);
  using PT = ProjectileLogic::PROJECTILE_TYPE;
  if (QM2::item_gen)
    QM2::item_gen->SummonProjectile(muzzle)
        ->SetProjectileType(_hp >= 1001 ? PT::Q1_SCRAPPER_BULLET_V2 : PT::Q1_SCRAPPER_BULLET, nullptr)
        ->SetMovement(ProjectileLogic::PROJECTILE_MOVE::STRAIGHT, dir * 20.f, angle, angle, 0, true, 0, 0);
  if (QM2::juicer && _graphic_parent)
    QM2::juicer->J_RotateSineWobble(_graphic_parent, 0.4f, 30, 1, dir.x > 0, eng::Ease::Linear, nullptr, 0);
}

// Bombs count three times, in hit points and in the number shown: a hit of 6 leaves 2 of 20, and
// one of 7 kills. Returns true once no hit points are left.
bool RobotFlyerLogic::_FlyingScrapper_AttackResult(const Hurtbox_AttackResult& r) {
  const int d = r.final_damage_transferred;
  if (r.HasAttackEffect(Hitbox_ATK_EFFECT::BOMB)) {
    _hp -= 3 * d;
    _ShowDamage(3 * d, STYLE::NUM_POPUP_FALL_FLASH_RED);
  } else {
    _hp -= d;
    _ShowDamage(d, STYLE::NUM_POPUP_N_FALL);
  }
  // Steering is dropped and the momentum replaced, not added to, so the knock-back and gravity
  // alone move the robot. A knock-back of (4, 2) becomes (12, 2).
  _destination = {};
  _gravity = -25;
  _momentum = {3 * r.knock_back.x, r.knock_back.y, 0};
  _Particles(C_PART::COLOR_BITS_XSMALL, _Position(), 2, {0, 0}, DIRECTION::NONE, "c44a0d");
  _Wobble(_propeller_sprite ? &_propeller_sprite->transform() : nullptr, 0.25f, 0.15f);
  if (LoopingAudioLogic* loop = _my_looping_audio.get()) {
    loop->ChangeAudioProperties(0, 0.5f, 1);
    loop->AdjustVolumeGradually(1, 0.01f);
  }
  if (_hp > 0) {
    // A hit on an idle scrapper makes it open up instead of stunning it. In any other state a hit
    // it survives starts the one-second stun afresh.
    _Scrapper_GoToState(_InState(&RobotFlyerLogic::_STATE_ScrapperIdle) ? SCRAPPER_STATE::DEPLOYING
                                                                        : SCRAPPER_STATE::STUNNED);
    return false;
  }
  // Further hits on a dying scrapper still push it, but must not enter the state again, as that
  // would restart its timer and delay the explosion.
  if (!_InState(&RobotFlyerLogic::_STATE_ScrapperDying))
    _Scrapper_GoToState(SCRAPPER_STATE::ABOUT_TO_EXPLODE);
  return true;
}

// For one second the scrapper smokes, spins its gun and is steered toward the player every 12
// steps while gravity pulls it down, so the explosion may come close to the player.
void RobotFlyerLogic::_STATE_ScrapperDying() {
  if (++_misc_counter % 12 == 0) {
    const eng::Vec3 at = _Position();
    _Particles(C_PART::Q1_CLOUD, {at.x, at.y + 0.75f, at.z}, -1, {0.7f, 0.7f}, DIRECTION::NONE,
               GL::black_color);
    const eng::Vec2 to = GL::M_Vector3MakeSum1(_PlayerPosition() - at) * 4.f;
    _destination = {to.x, to.y, 0};
  }
  _SetGunAngle(GunAngle() + 12);
  if (_wait_time <= 1) return;
  // The position is saved now because the loot, carcass and sound are placed after _GiveBack, when
  // the robot's own position should no longer be relied on.
  const eng::Vec3 at = _Position();
  _RecordDefeat();
  if (QM2::item_gen) QM2::item_gen->CreateExplosion(ItemGenerator::COMPLEX_THING::Q1_BOMB, at, false);
  _Particles(C_PART::COLOR_BITS, at, 4, {0, 0}, DIRECTION::NONE, "c44a0d");
  _GiveBack();
  if (QM2::item_gen) {
    QM2::item_gen->DropLoot({at.x, at.y + 1, at.z}, "Q1_FLYING_SCRAPPER", true);
    // The carcass is thrown upward with a random sideways speed: a _Random() of 0.25 in both
    // places gives -5 across and 22.5 up.
    QM2::item_gen->CreateCarcass(-29, at, {20 * _Random() - 10, 10 * _Random() + 20}, true, true,
                                 std::nullopt, std::nullopt);
  }
  if (QM2::services.sfx) QM2::services.sfx->PlayCommonSfx(149, at, 1, 0.4f, _Pitch(0.9f, 0.1f), 0);
}

namespace {
// The offsets that spread the next foe's motion start again with the engine.
void ForgetFlyerRotation() {
  RobotFlyerLogic::_AIR_ROTATION_OFFSET = 0;
}
// The constant exists for its initialiser, which registers the hook when the program's statics are
// set up. Nothing reads the value, hence the attribute.
[[maybe_unused]] const bool kFlyerRotationForgotten = eng::AddForgetHook(&ForgetFlyerRotation);
}  // namespace
