// The shadow's moves: the melee attacks (run-up tilt, charged swing, jump attack, headbutt), the
// projectile tools (slingshot, crossbow, kobold missile and shotgun, javelin), the rocket hover, the
// bomb, the lamp and eating.
#include <algorithm>
#include <cmath>

#include "bosses/second_gen/shadow_logic.h"
#include "core/gl.h"
#include "core/qm2.h"
#include "core/services.h"
#include "effects/juice_engine.h"
#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/core/tween.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "physics_combat/item_generator.h"
#include "physics_combat/projectile_logic.h"
#include "world/special_liftable_logic.h"

namespace {
using S = ShadowLogic::SHADOW_STATE;
using HT = ShadowLogic::HITBOX_TYPE;
using PT = ProjectileLogic::PROJECTILE_TYPE;
using PM = ProjectileLogic::PROJECTILE_MOVE;

// Friction on the ground: x speed x 0.9, to zero below 0.01.
void Friction(ShadowLogic& s) {
  // In the air the x speed is left alone, so jumps keep their run. On the ground a speed of 7.25
  // falls below 0.01, and is set to zero, after 63 steps.
  if (!s.OnGround()) return;
  s._velocity.x *= 0.9f;
  if (std::fabs(s._velocity.x) < 0.01f) s._velocity.x = 0;
}
}  // namespace

// ---- melee ----

void ShadowLogic::_STATE_AttackRunUpTilt1() {
  // The run is steered again only on each 12th step, so the shadow commits to a direction between
  // corrections.
  if (++_misc_count % 12 == 0) _Helper_RunUpToPlayer();
  // The scan here is not limited to the player, so something else in reach can also trigger the
  // swing. After 3 seconds the swing comes even with nothing in reach, which keeps the chase from
  // running on.
  if (_ScanForPlayerInFront(HT::REG_ATTACK, false) || _wait_time > 3) _GoToState(S::ATK_RUN_UP_TILT_2);
}

void ShadowLogic::_STATE_AttackRunUpCharge1() {
  if (++_misc_count % 12 == 0) _Helper_RunUpToPlayer();
  if (_ScanForPlayerInFront(HT::CHARGED_ATTACK, false) || _wait_time > 3) _GoToState(S::ATK_CHARGED_2);
}

// Plays in phases counted by _state_count: wind-up, first swing, then a possible second swing.
// _wait_time is zeroed at each phase change, so every threshold counts from the start of its own
// phase.
void ShadowLogic::_STATE_AttackRunUpTilt2() {
  Friction(*this);
  switch (_state_count) {
    case 0:
      if (_wait_time > 0.1f) {
        _wait_time = 0;
        _state_count = 1;
        _SetAnim(17);
      }
      break;
    case 1:
      if (_wait_time > 0.4f) {
        // The width of the roll sets the chance of a second swing. With the player in reach the
        // roll spans 0 to 40 and stops below 10, so the combo goes on 75% of the time; otherwise
        // it spans 0 to 20 and goes on half the time.
        const float roll = (_ScanForPlayerInFront(HT::REG_ATTACK, true) ? 40.f : 20.f) * _Random();
        if (roll < 10) {
          _GoToState(S::AGGRO_IDLE);
          return;
        }
        _GlobalCommon(3, 1, _Pitch(1, 0.1f), 1);
        _SetAnim(18);
        _state_count = 2;
        _wait_time = 0;
      }
      break;
    default:
      if (_wait_time > 0.4f) _GoToState(S::AGGRO_IDLE);
      break;
  }
}

// Holds the charge, flashes a short tell, then releases the swing. It turns to the player at the
// tell and again at the release, so stepping behind the shadow during the charge does not avoid
// the blow.
void ShadowLogic::_STATE_AttackRunUpCharge2() {
  Friction(*this);
  switch (_state_count) {
    case 0:
      // CAN_SPEED_CHARGE shortens only this hold, from 0.72 to 0.38 seconds; the tell and the
      // recovery keep their length.
      if (_wait_time >= (CAN_SPEED_CHARGE ? 0.38f : 0.72f)) {
        _SetAnim(20);
        _SpriteShakeZero(0.25f, 0.03125f);
        _CommonSfx(29, 1, 0.4f, 1);
        _state_count = 1;
        _wait_time = 0;
        _FacePlayer();
      }
      break;
    case 1:
      if (_wait_time > 0.2f) {
        _CommonSfx(165, 1, 0.4f, 1);
        _SetAnim(27);
        _wait_time = 0;
        _state_count = 2;
        _FacePlayer();
      }
      break;
    default:
      if (_wait_time > 0.75f) _GoToState(S::AGGRO_IDLE);
      break;
  }
}

void ShadowLogic::_STATE_JumpAtk() {
  // The damping must come before the hold on the next line. For the first six steps the hold
  // overwrites it with _jump_vy, giving a steady climb; after that the speed shrinks by 15% a
  // step. Once the rise has stopped, for instance under a ceiling, the hold no longer applies.
  if (_velocity.y > 0) _velocity.y *= 0.85f;
  if (++_misc_count <= 6 && _velocity.y > 0) _velocity.y = _jump_vy;
  if (_state_count == 0) {
    // The attack clip waits until the climb has nearly run out. Because 6.5 is below _jump_vy, the
    // held part of the climb cannot trigger it.
    if (_velocity.y < 6.5f) {
      _CommonSfx(178, 1, 0.4f, _Pitch(1, 0.1f));
      _SetAnim(19);
      _state_count = 1;
    }
  } else if (_state_count == 1) {
    if (OnGround()) {
      _SetAnim(4);
      _EmitDustParticle(-0.3f, -0.75f, DIRECTION::LEFT);
      _EmitDustParticle(0.3f, -0.75f, DIRECTION::RIGHT);
      _Wobble(0.25f, 0.15f, 2);
      _state_count = 2;
      _wait_time = 0;
    }
  }
  // A separate test rather than an else, so the landing step itself already brakes.
  if (_state_count == 2) {
    _velocity.x *= 0.9f;
    if (_wait_time > 0.2f) {
      _GoToState(S::AGGRO_IDLE);
      return;
    }
  }
  // Ends a jump that has not landed after 2 seconds. A normal landing leaves earlier, 0.2 seconds
  // after touchdown.
  if (_wait_time > 2) _GoToState(S::AGGRO_IDLE);
}

// Crouches for 0.6 seconds, sprints until something is met or the player is passed, then lunges
// for half a second. The sprint has no time limit of its own: ground ahead, a target ahead or a
// passed player ends it. The step that starts the sprint falls through and already probes ahead.
void ShadowLogic::_STATE_AttackHeadbutt() {
  if (_state_count == 0) {
    if (_wait_time < 0.6f) return;
    _wait_time = 0;
    _SetAnim(21);
    _state_count = 1;
    // The speed is taken from the facing before _FacePlayer turns the shadow, so this order
    // decides which way the sprint goes.
    _velocity.x = Forward() * _max_vx_sprint;
    _CommonSfx(179, 1, 0.4f, _Pitch(1, 0.1f));
    _FacePlayer();  // the sprint keeps the direction it started in
  }
  const DIRECTION back = FacingRight() ? DIRECTION::LEFT : DIRECTION::RIGHT;
  _dust_timer += eng::time().fixedDeltaTime;
  if (_dust_timer > 0.15f) {
    _dust_timer = 0;
    _EmitDustParticle(0, -0.75f, back);
  }
  const eng::Vec3 p = _Position();
  if (_state_count == 1) {
    // The box is 2 wide and centred 1.7 ahead, so it covers 0.7 to 2.7 in front of the shadow and
    // is met before the bodies touch.
    eng::Collider2D* hit =
        eng::Physics2D::OverlapBox({p.x + Forward() * 1.7f, p.y}, {2, 1}, 0, GL::mask_GROUND_LIFTABLE_PLAYER);
    if (hit) {
      // Ground ends the charge in a skid, while a player or liftable object starts the lunge at
      // 1.3 times sprint speed, about 14.1.
      if (hit->gameObject()->layer() == GL::num_layer_GROUND) {
        _GoToState(S::WEAKENED_SKIDDING);
        return;
      }
      _state_count = 2;
      _SetAnim(39);
      _velocity.x = Forward() * _max_vx_sprint * 1.3f;
      _Particles(C_PART::Q1_CLOUD, {p.x, p.y - 0.75f, 0}, -1, {0.7f, 0.7f}, back, std::string("ffffff"));
      _GlobalCommon(107, 1, _Pitch(0.7f, 0.1f), 1);
      _GlobalCommon(111, 1, 1, 2);
      _WobbleAround({1, 1, 1}, 0.25f, 0.2f, 1, 1);
      if (_hitbox_head) {
        // Knocks the target up and forward; 140 is 40 mirrored for facing left. It is set before
        // Activate so the hit carries the angle of the current facing.
        _hitbox_head->attack_stats.knock_back_angle = FacingRight() ? 40.f : 140.f;
        _hitbox_head->Activate(0.5f, 0);
      }
      _wait_time = 0;
    }
    const float px = _PlayerPosition().x;
    // Counts the steps in which the player is behind the direction of travel. The shadow
    // overshoots for 30 such steps and gives up on the next; the count is not cleared here if the
    // player gets in front again.
    if ((_velocity.x > 0 && px < p.x) || (_velocity.x < 0 && px > p.x)) {
      if (++_misc_count > 30) {
        _GoToState(S::WEAKENED_SKIDDING);
        return;
      }
    }
  } else if (_state_count == 2) {
    if (_wait_time > 0.5f) _GoToState(S::WEAKENED_SKIDDING);
  }
}

void ShadowLogic::InformAttackResult(Hurtbox_AttackResult attack_result) {
  // Other attacks also report their hits here, but only the headbutt stuns the shadow that lands
  // it.
  if (!_InState(&ShadowLogic::_STATE_AttackHeadbutt)) return;
  // This compares whole masks instead of testing bits, so a result that combines several layers is
  // ignored.
  if (attack_result.collided_layer_mask != GL::mask_HURTBOX && attack_result.collided_layer_mask != GL::mask_GROUND)
    return;
  const eng::Vec3 p = _Position();
  _Particles(C_PART::POW_BURST, {p.x + Forward() * 0.75f, p.y, 0}, 0, {0, 0}, DIRECTION::RIGHT, std::nullopt);
  _GlobalCommon(112, 1, _Pitch(1, 0.1f), 1);
  _GoToState(S::WEAKENED_HEADBUTT);
}

void ShadowLogic::_STATE_WeakHeadButt() {
  Friction(*this);
  if (_wait_time > 2) _GoToState(S::AGGRO_IDLE);
}

void ShadowLogic::_STATE_Skidding() {
  _dust_timer += eng::time().fixedDeltaTime;
  if (_dust_timer > 0.1f) {
    _dust_timer = 0;
    _EmitDustParticle(_velocity.x > 0 ? 0.5f : -0.5f, -0.75f, FacingRight() ? DIRECTION::RIGHT : DIRECTION::LEFT);
  }
  // The slide ends below speed 1: a sprint of 10.875 takes 21 steps, a lunge of about 14.1 takes
  // 23. The shadow then turns round, towards where it came from.
  _velocity.x *= 0.89f;
  if (std::fabs(_velocity.x) < 1) {
    _FaceRight(!FacingRight());
    _GoToState(S::AGGRO_IDLE);
  }
}

// ---- projectile tools ----

void ShadowLogic::_STATE_Slingshot() {
  // Draws, picks an aim, holds it, then fires one rock or three. Phase 10 is the shared recovery,
  // reached through the default case, so the single shot skips phases 3 and 4.
  ++_misc_count;
  if (_state_count <= 1 && _misc_count % 9 == 0) _CommonSfx(1, 1, 0.4f, 1);
  switch (_state_count) {
    case 0:
      if (_wait_time > 0.25f) {
        _SetAnim(11);
        _state_count = 1;
        _wait_time = 0;
      }
      break;
    case 1:
      if (_wait_time > 0.2f) {
        _SetSlingShotAim();
        // The aim 0, 1 or 2 picks clip 10, 11 or 12, so the pose shows the player which angle is
        // coming.
        _SetAnim(10 + _con_count);
        _FacePlayer();
        _state_count = 2;
        _wait_time = 0;
      }
      break;
    case 2:
      if (_wait_time > 0.35f) {
        _SetAnim(9);
        _Wobble(0.5f, 0.15f, 2);
        _wait_time = 0;
        _ShootSlingRock(0);
        _state_count = CAN_MULTI_SLINGSHOT ? 3 : 10;
      }
      break;
    case 3:
      if (_wait_time > 0.01f) {
        // The extra rocks leave one after the other, 6 degrees below and above the first. With the
        // low aim the three angles are 10, 4 and 16.
        _ShootSlingRock(-6);
        _state_count = 4;
        _wait_time = 0;
      }
      break;
    case 4:
      if (_wait_time > 0.01f) {
        _ShootSlingRock(6);
        _state_count = 10;
        _wait_time = 0;
      }
      break;
    default:
      if (_wait_time > 1) _GoToState(S::AGGRO_IDLE);
      break;
  }
}

void ShadowLogic::_SetSlingShotAim() {
  const bool low = _ScanForPlayerInFront(HT::SLINGSHOT_LOW, true);
  const bool mid = _ScanForPlayerInFront(HT::SLINGSHOT_MID, true);
  const float low_w = low ? 30.f : 10.f;
  const float mid_w = mid ? 40.f : 20.f;
  // The low aim wins with the share low_w has of the total: 30 of 70 when both scans see the
  // player, 10 of 30 when neither does.
  const float roll = _Random() * (low_w + mid_w);
  if (roll < low_w)
    _con_count = 0;
  else
    _con_count = roll < (mid ? 20.f : 10.f) ? 1 : 2;  // the split between middle and high
}

void ShadowLogic::_ShootSlingRock(float angle_offset) {
  static constexpr float kAngles[3] = {10, 30, 55};
  // _con_count is shared with other states, so the clamp keeps the index inside the table.
  const float angle = kAngles[std::clamp(_con_count, 0, 2)] + angle_offset;
  eng::Vec2 dir = GL::M_AngleToVector2(angle, 1);
  // Only x is mirrored, so the rock rises by the same angle on both sides.
  dir.x *= Forward();
  const eng::Vec2 v = dir * 18.f;
  _CommonSfx(6, 1, 0.4f, _Pitch(1.1f, 0.1f));
  _Projectile(PT::Q1_SHADOW_ROCK, _Position(), PM::GRAVITY_THROWN, v, v.x > 0 ? 70.f : 110.f, 0, -10, true, 0);
}

void ShadowLogic::_STATE_Crossbow() {
  if (_state_count == 0) {
    const eng::Vec3 to = _PlayerPosition() - _Position();
    const float target = GL::M_Vector2ToAngle({to.x, to.y});
    // _dust_timer holds the aim in degrees here. It turns at most 4 degrees a step along the
    // shorter way, so a fast player can outrun it, and the bolt flies where the aim has got to,
    // not straight at the player.
    _dust_timer = eng::mathf::MoveTowardsAngle(_dust_timer, target, 4);
    const int sector = GL::M_AngleToQuadrant(_dust_timer, 8);
    int anim = 73 + sector;
    // Straight up and straight down each have two clips, one per side. In sector 2 an aim of 100
    // gives clip 81 and 80 gives 75; in sector 6 an aim of 280 gives 79 and 260 gives 82.
    if (sector == 6) anim = _dust_timer > 270 ? 79 : 82;
    if (sector == 2) anim = _dust_timer > 90 ? 81 : 75;
    _SetAnim(anim);
    if (_wait_time > 1.25f) {
      _SetAnim(83);
      _ShootCrossBow();
      _wait_time = 0;
      _state_count = CAN_CROSSBOW_MULTI ? 1 : 2;
    }
  } else if (_state_count == 1) {
    // The aim is no longer updated after the first phase, so the second bolt follows the same line
    // as the first.
    if (_wait_time > 0.05f) {
      _ShootCrossBow();
      _state_count = 2;
      _wait_time = 0;
    }
  } else if (_wait_time > 0.6f) {
    _CommonSfx(173, 1, 0.4f, _Pitch(1, 0.1f));
    _GoToState(S::AGGRO_IDLE);
    return;
  }
  if (_wait_time > 2) _GoToState(S::AGGRO_IDLE);
}

void ShadowLogic::_ShootCrossBow() {
  const float aim = _dust_timer;
  // The aim as a signed angle: facing right from -90 to 90.
  const float signed_aim = std::remainder(aim, 360.f);
  // The bolt's direction decides the facing, not the player's position: an aim of 300 becomes -60
  // and faces right, 200 becomes -160 and faces left.
  _FaceRight(signed_aim >= -90 && signed_aim <= 90);
  _CommonSfx(196, 1, 0.4f, CAN_CROSSBOW_MULTI ? _Pitch(1.25f, 0.1f) : _Pitch(1, 0.1f));
  const eng::Vec2 m = GL::M_GetPointOnCircle(_Position(), 0.75f, aim);
  const eng::Vec3 muzzle{m.x, m.y, 0};
  _Particles(C_PART::SPARK_RAYS, muzzle, 0, GL::M_AngleToVector2(aim, 1), DIRECTION::UP, std::string("f7941d"));
  _Particles(C_PART::Q1_CLOUD, muzzle, 1, {0.7f, 0.7f}, DIRECTION::UP, GL::white_color);
  _Projectile(PT::Q1_SHADOW_ARROW, muzzle, PM::STRAIGHT, GL::M_AngleToVector2(aim, 25), aim, aim, 0, true, 0);
}

void ShadowLogic::_STATE_KoboldMissile() {
  // This brake also wears off the recoil that _ShootKoboldGun sets: 9, then 7.2, then 5.76.
  _velocity.x *= 0.8f;
  if (_state_count == 0 && _wait_time > 0.3f) {
    _ShootKoboldGun(true);
    _state_count = 1;
  }
  if (_wait_time > 0.9f) _GoToState(S::AGGRO_IDLE);
}

void ShadowLogic::_STATE_KoboldShotty() {
  // Both branches brake x alike; only the climb is damped as well. The hop is held for five steps,
  // one fewer than in the jump attack.
  if (_velocity.y > 0) {
    _velocity.x *= 0.8f;
    _velocity.y *= 0.85f;
  } else {
    _velocity.x *= 0.8f;
  }
  if (++_misc_count <= 5 && _velocity.y > 0) _velocity.y = _jump_vy;
  if (_state_count == 0 && _wait_time > 0.3f) {
    _kobold_bullets_shot = 0;
    _ShootKoboldGun(false);
    _state_count = 1;
  }
  if (_wait_time > 0.9f) _GoToState(S::AGGRO_IDLE);
}

void ShadowLogic::_ShootKoboldGun(bool shooting_kobold_missile) {
  const eng::Vec3 p = _Position();
  const eng::Vec3 muzzle{p.x + 1.2f * Forward(), p.y + 0.025f, 0};
  if (QM2::juicer)
    QM2::juicer->J_SparkLight(eng::Color(1, 0, 0, 1), muzzle, 0.5f, 4, 5, 4, -2, eng::Ease::Linear, nullptr, true);
  _Particles(C_PART::SPARK_RAYS, muzzle, 0, {1, 0}, DIRECTION::UP, GL::red_color);
  _Particles(C_PART::Q1_CLOUD, muzzle, 1, {0.7f, 0.7f}, DIRECTION::UP, GL::red_color);
  if (shooting_kobold_missile) {
    _CommonSfx(116, 1, 0.4f, _Pitch(0.9f, 0.1f));
    // The angle handed to the missile points from the muzzle back to the shadow, roughly opposite
    // to its flight.
    const eng::Vec3 back = p - muzzle;
    if (ProjectileLogic* m =
            _Projectile(PT::Q1_VIZU_MISSILE, muzzle, PM::STRAIGHT_BUILDUP, {30 * Forward(), 0},
                        GL::M_Vector2ToAngle({back.x, back.y}), 0, 1.25f, FacingRight(), -15))
      m->OuterMod_TeamOrientation(Hitbox::TEAM_ORIENTATION::ENEMY);
  } else {
    _CommonSfx(226, 1, 0.4f, _Pitch(1.2f, 0.1f));
    _RockSprite(0.15f, 8, 1, false);
    _kobold_bullets_shot = 0;
    // The tween runs on for 0.1 seconds, in which the shadow may be gone or its pooled object in
    // use again. The reference covers the first case and the life number the second, so a new
    // shadow does not fire an old one's bullets.
    eng::Ref<ShadowLogic> self(this);
    const int life = Life();
    eng::engine().tweens().Value(0.f, 1.f, 0.1f, [self, life](float v) {
      ShadowLogic* s = self.get();
      if (s && s->Life() == life) s->_ShootKoboldGunHelper(v);
    });
  }
  // Recoil: both speeds are overwritten, not added to, so the kick is the same whatever the shadow
  // was doing.
  _momentum_x = -9 * Forward();
  _velocity.x = -9 * Forward();
}

void ShadowLogic::_ShootKoboldGunHelper(float tween_val) {
  // Turns the tween's progress into the number of bullets due so far: at 0.5, 2.5 rounds to the
  // even 2, and at 1 all five are due. The loop catches up when a long frame skips some of them.
  const int n = static_cast<int>(eng::mathf::RoundHalfEven(5 * tween_val));
  while (_kobold_bullets_shot < n) {
    // Read again for each bullet, because the recoil moves the shadow during the burst.
    const eng::Vec3 p = _Position();
    const eng::Vec3 at{p.x + 1.2f * Forward(), p.y + 0.025f, 0};
    // Fans the bullets 25 degrees apart: -50, -25, 0, 25 and 50 facing right, 130 to 230 facing
    // left.
    const float angle = (FacingRight() ? -50.f : 130.f) + 25.f * static_cast<float>(_kobold_bullets_shot);
    if (ProjectileLogic* b = _Projectile(PT::Q1_VIZU_BULLET, at, PM::STRAIGHT,
                                         GL::M_AngleToVector2(angle, 12 + 8 * _Random()),
                                         FacingRight() ? 45.f : 135.f, 0, 0, true, 0))
      b->OuterMod_TeamOrientation(Hitbox::TEAM_ORIENTATION::ENEMY);
    ++_kobold_bullets_shot;
  }
}

void ShadowLogic::_STATE_Javelin() {
  if (_velocity.y > 0) {
    _velocity.x *= 0.95f;
    _velocity.y *= 0.85f;
  } else {
    _velocity.x *= 0.95f;
  }
  if (++_misc_count <= 6 && _velocity.y > 0) _velocity.y = _jump_vy;
  switch (_state_count) {
    case 0:
      if (_wait_time > 0.3f) {
        _SetAnim(15);
        _state_count = 1;
        _wait_time = 0;
      }
      break;
    case 1:
      if (_wait_time > 0.09f) {
        _ThrowJavelin();
        _wait_time = 0;
        _state_count = 2;
      }
      break;
    default:
      if (_wait_time > 0.21f && OnGround()) {
        // Landing allows the next throw. Entering the same state again chains javelins until
        // _con_count exceeds 2.
        _GoToState(_con_count > 2 ? S::AGGRO_IDLE : S::ATK_JAVELIN);
        return;
      }
      break;
  }
  // Counted from the throw, since each phase zeroes the timer; a shadow still in the air by then
  // drops the rest of the chain.
  if (_wait_time > 1) _GoToState(S::AGGRO_IDLE);
}

void ShadowLogic::_ThrowJavelin() {
  const eng::Vec3 p = _Position();
  eng::Vec3 at{p.x + 0.3f * Forward(), p.y + 0.2188f, 0};
  // With ground within 1 ahead, the start moves from 0.3 in front of the centre to 0.2 behind it,
  // so the javelin does not begin inside the wall.
  if (eng::Physics2D::Raycast({at.x, at.y}, {Forward(), 0}, 1, GL::mask_GROUND)) at.x -= 0.5f * Forward();
  _CommonSfx(103, 1, 0.4f, _Pitch(1, 0.1f));
  const bool right = Forward() > 0;
  _Projectile(PT::Q1_SHADOW_JAVELIN, at, PM::STRAIGHT, {16 * Forward(), 0}, right ? 30.f : 150.f, 0, 0, right, 0);
}

// ---- rocket hover, bomb, lamp and food ----

void ShadowLogic::_STATE_RocketsAtk() {
  const float dt = eng::time().fixedDeltaTime;
  if (_velocity.y > 0) _velocity.y *= 0.85f;
  if (++_misc_count <= 6 && _velocity.y > 0) _velocity.y = _jump_vy;
  if (_state_count == 0) {
    // The rockets light only when the fall is faster than 4, well past the top of the jump. A jump
    // that does not get there in 2 seconds is given up before the hover sound is raised.
    if (_velocity.y < -4) {
      _SetAnim(66);
      _CommonSfx(94, 1, 0.4f, 1);
      if (LoopingAudioLogic* loop = _my_looping_audio2.get()) loop->AdjustVolumeGradually(1, 0.2f);
      _state_count = 1;
      _wait_time = 0;
      const eng::Vec3 p = _Position();
      for (int i = 0; i < 7; ++i) {
        const float u = _Random(), w = _Random();
        _Particles(C_PART::LINGERING_PARTICLE, {p.x, p.y - 0.825f, 0}, 2, GL::M_AngleToVector2(240 + 60 * w, 3 + 2 * u),
                   DIRECTION::NONE, GL::white_color);
      }
    } else {
      if (_wait_time > 2) _GoToState(S::AGGRO_IDLE);
      return;
    }
  } else if (_state_count == 1) {
    // Brakes the fall into a level hover. Speeds below 0.1 snap to zero, as the factor alone would
    // never quite reach it.
    _velocity.y *= 0.87f;
    if (std::fabs(_velocity.y) < 0.1f) _velocity.y = 0;
    const float goal = Forward() * _max_vx_run;
    // Changes x speed by at most 0.1 a step without overshooting; from rest it takes 73 steps to
    // reach 7.25.
    _velocity.x += std::clamp(goal - _velocity.x, -0.1f, 0.1f);
    const eng::Vec3 p = _Position();
    // Facing left the diagonal is mirrored through both axes, so it looks down and ahead.
    const eng::Vec2 ray = FacingRight() ? eng::Vec2{1, 1} : eng::Vec2{-1, -1};
    const bool blocked = static_cast<bool>(eng::Physics2D::Raycast({p.x, p.y}, ray, 1, GL::mask_GROUND));
    if (_wait_time > 1.75f || blocked) {
      _state_count = 2;
      _wait_time = 0;
      if (LoopingAudioLogic* loop = _my_looping_audio2.get()) loop->AdjustVolumeGradually(0, 0.1f);
      _SetAnim(3);
    }
    _dust_timer += dt;
    if (_dust_timer > 0.075f) {
      // Subtracting the interval instead of zeroing the timer keeps the leftover time, so the
      // exhaust rate stays even.
      _dust_timer -= 0.075f;
      ++_misc_count;
      const bool odd = _misc_count % 2 != 0;
      const float nx = odd ? p.x - 0.225f : p.x + 0.225f;
      // The nozzle on the trailing side puffs 0.1875 lower than the other, matching the forward
      // tilt of the hover.
      const bool behind = FacingRight() ? nx < p.x : nx > p.x;
      const float ny = p.y - (behind ? 1.0125f : 0.825f);
      _Particles(C_PART::LINGERING_PARTICLE, {nx, ny, 0}, 2, GL::M_AngleToVector2(260 + 20 * _Random(), 3),
                 DIRECTION::NONE, std::string("fbd815"));
    }
  }
  if (_state_count == 2) {
    _velocity.x *= 0.9f;
    if (OnGround()) {
      _GoToState(S::AGGRO_IDLE);
      return;
    }
  }
  if (_wait_time > 2) _GoToState(S::AGGRO_IDLE);
}

// Conjures the bomb overhead, throws it 0.2 seconds later and recovers. The phases are timed only,
// so they run to the end even if no bomb could be made.
void ShadowLogic::_STATE_AttackBomb() {
  switch (_state_count) {
    case 0:
      if (_wait_time > 0.2f) {
        _wait_time = 0;
        _state_count = 1;
        _SpawnBomb();
        _SetAnim(23);
      }
      break;
    case 1:
      if (_wait_time > 0.2f) {
        _wait_time = 0;
        _state_count = 2;
        _FacePlayer();
        _ThrowBomb();
        _SetAnim(26);
      }
      break;
    case 2:
      if (_wait_time > 0.357f) {
        _wait_time = 0;
        _state_count = 3;
        _SetAnim(0);
      }
      break;
    default:
      if (_wait_time > 0.25f) _GoToState(S::AGGRO_IDLE);
      break;
  }
}

void ShadowLogic::_SpawnBomb() {
  _GlobalCommon(109, 1, 1, 2);
  if (!QM2::services.level_builder) return;
  eng::Object* bomb = QM2::services.level_builder->CreateObjectAtRuntime(LevelBuildLogic_RUNTIME_OBJ::Q1_VIZU_BOMB,
                                                                        _Position() + eng::Vec3{0, 1, 0},
                                                                        DIRECTION::NONE);
  if (!bomb) return;
  if (auto* fuse = bomb->GetComponent<SpecialLiftableLogic>()) fuse->_wait_frames = 100;
  if (auto* body = bomb->GetComponent<eng::Rigidbody2D>()) body->SetIsKinematic(false);
}

void ShadowLogic::_ThrowBomb() {
  _CommonSfx(228, 1, 0.4f, _Pitch(1, 0.1f));
  Hitbox_AttackStat stats = _AttackRecord("q1_vizu_roll_atk");
  stats.knock_back_angle = FacingRight() ? 25.f : 155.f;
  // The throw grows with the distance to the player, within 8 to 14: 5 away gives 6.5, raised to
  // 8; 8 away gives 10.4; 12 away gives 15.6, cut to 14.
  stats.knock_back_force = std::clamp(1.3f * std::fabs(_PlayerPosition().x - _Position().x), 8.f, 14.f);
  // The bomb gets no speed directly. The throw is a small hitbox, alive for 0.1 seconds at the
  // spot above the shadow where _SpawnBomb puts the bomb, and its knock-back is what sends it off.
  if (QM2::item_gen)
    QM2::item_gen->BorrowHitbox(0.1f, true, _Position() + eng::Vec3{0, 1, 0}, {0.25f, 0.25f}, stats, nullptr,
                                Hitbox::TEAM_ORIENTATION::ENEMY, 0);
}

void ShadowLogic::_STATE_Lamp() {
  _velocity.x *= 0.95f;
  ++_misc_count;
  // The lamp comes out on the 18th step. The counter then restarts, so the sound repeats every 20
  // steps from that moment.
  if (_state_count == 0 && _misc_count == 18) {
    _SetAnim(57);
    _state_count = 1;
    _misc_count = 0;
    _GlobalCommon(158, 1, 1, 2);
  } else if (_misc_count % 20 == 0) {
    _GlobalCommon(158, 1, 1, 2);
  }
  // _con_count is the hp to compare with, so any loss counts as a hit. Pushing the timer past 5
  // sends a hit through the same exit as running out of time.
  if (hp < _con_count) _wait_time = 6;
  if (_wait_time > 5) {
    _Wobble(0.4f, 0.1f, 2);
    _GoToState(S::AGGRO_IDLE);
    _GlobalCommon(173, 1, 1, 2);
    // Set after _GoToState, so this clip replaces whichever one entering the idle state chose.
    _SetAnim(56);
  }
}

void ShadowLogic::_STATE_EatFood() {
  _velocity.x *= 0.95f;
  if (++_misc_count % 24 == 0) _GlobalCommon(201, 1, _Pitch(1, 0.1f), 1);
  // A hit since the last step interrupts the meal before this step can heal.
  if (hp < _con_count) {
    _GoToState(S::AGGRO_IDLE);
    _Wobble(0.4f, 0.1f, 2);
    return;
  }
  _con_count = hp;
  if (_wait_time > 2) {
    // Taking off 1 instead of zeroing puts the first bite at 2 seconds and the later ones 1 second
    // apart.
    _wait_time -= 1;
    ++_state_count;
    hp = std::min(max_hp, hp + 10);
    // The mark must rise with the heal. If it stayed at 200 while hp went to 210, a hit for 5
    // would leave 205 and the meal would not be interrupted.
    _con_count = hp;
    _GlobalCommon(161, 1, 1, 2);
    if (QM2::item_gen)
      if (DamageNumberLogic* n = QM2::item_gen->DisplayNumber(_Position(), 10, STYLE::HOVER_AND_FLASH_GREEN, nullptr))
        n->MOD_AddDuration(0.5f)->MOD_SetGoalScaleSize(1);
    _UpdateHealthBars(hp, max_hp, false);
    // Stops after four bites, at most 40 hp, or as soon as the bar is full.
    if (_state_count > 3 || hp == max_hp) {
      _Wobble(0.4f, 0.1f, 2);
      _GoToState(S::AGGRO_IDLE);
    }
  }
}
