// Varidi's second fight: the attacks. The kill dash (a warp beside the player and a straight slash),
// the spin-jump fire (running shots, a leap spraying a fan), the dive bomb (the same leap, a charge at
// the top and a dive with a stomp), the corner warps, the far snipe, the busy-wait swipe and the two
// ship attacks, with the reaction to his own hits.
#include <cmath>
#include <stdexcept>

#include "bosses/first_gen/kobold_dust.h"
#include "bosses/first_gen/q1_boss_kobold2_logic.h"
#include "core/gl.h"
#include "core/i_vizu_script.h"
#include "core/qm2.h"
#include "effects/camera_logic.h"
#include "effects/juice_engine.h"
#include "effects/particle_generator.h"
#include "effects/sound_generator.h"
#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/render/animator.h"
#include "engine/render/renderer.h"
#include "physics_combat/item_generator.h"
#include "physics_combat/projectile_logic.h"
#include "script/director_logic.h"

namespace {
using S = Q1BossKobold2Logic::STATE;
using PT = ProjectileLogic::PROJECTILE_TYPE;
using PM = ProjectileLogic::PROJECTILE_MOVE;
const eng::Color kDashFlash = GL::C_HexToColor("f21cff", 255);

// Measures in x and y and leaves z out, so a depth difference between two objects can't affect the
// dive's range test or the corner draw.
float PlaneDistance(eng::Vec3 a, eng::Vec3 b) { return std::hypot(a.x - b.x, a.y - b.y); }
}  // namespace

// ---- the entries of the attack states ----

bool Q1BossKobold2Logic::_EnterMove(STATE s) {
  // True means the request was served, even when a case turned it down and asked _ChooseNextMove
  // for something else. Those cases return at once, so the state picked by the nested choice isn't
  // overwritten by the rest of the case. False leaves the state to the caller.
  switch (s) {
    case S::SPIN_JUMP_FIRE_1: {
      _state = s;
      _spinfire_jumped_2x = false;
      _SetAnim(2);
      const bool right = _PlayerPosition().x > _Position().x;
      _FaceLeft(!right);
      _velocity.x = right ? _WOLF_SPD : -_WOLF_SPD;
      StateFn = &Q1BossKobold2Logic::_STATE_SpinJumpFire1;
      return true;
    }
    case S::SPIN_JUMP_FIRE_2:
    case S::DIVE_BOMB_1:
      _state = s;
      _dive_bomb_connected = false;
      // Both moves share this wind-up and the leap after it. This flag alone tells them apart: the
      // leap reads it for its height and for whether to break off into a dive at the top.
      _performing_divebomb = s == S::DIVE_BOMB_1;
      _velocity = {};
      _SetAnim(10);
      StateFn = &Q1BossKobold2Logic::_STATE_SpinJumpFire2;
      return true;
    case S::SPIN_JUMP_FIRE_3:
      _state = s;
      _Sfx("crazy_spin", 1, 0.4f, 1.6f);
      _velocity.x = FacingLeft() ? -_WOLF_SPD : _WOLF_SPD;
      // At the class's gravity of -38, a dive leap of 28 rises for about 0.74 s and a fire leap of
      // 25 for about 0.66 s, so the dive starts from higher up.
      _velocity.y = _performing_divebomb ? 28.f : 25.f;
      _SetAnim(11);
      if (_mover2) _mover2->ModifyCollisionRule(GL::mask_OWP, false);
      StateFn = &Q1BossKobold2Logic::_STATE_SpinJumpFire3;
      return true;
    case S::SPIN_JUMP_FIRE_4: {
      _state = s;
      _CommonSfx(108, 1, 0, 0.7f);
      _CameraShake(0.125f, 0.015625f, 2);
      kobold_dust::LandingPuffs(_Position());
      _velocity.x = 0;
      _SetAnim(12);
      StateFn = &Q1BossKobold2Logic::_STATE_SpinJumpFire4;
      return true;
    }
    case S::DIVE_BOMB_3:
      _state = s;
      _SetAnim(19);
      // Velocity and momentum both have to go, or what is left of the leap would carry him through
      // the pause before the dive.
      _velocity = {};
      _momentum = {};
      _Sfx("q1_kobold_boss_unsheathe", 1, 0.5f, 0.75f);
      _Flash(GL::C_HexToColor("ff00ff", 255), 1, 6, true);
      // The dive's art is drawn the other way round: unmirrored faces right here.
      _FaceLeft(_PlayerPosition().x > _Position().x);
      StateFn = &Q1BossKobold2Logic::_STATE_DiveBomb3;
      return true;
    case S::DIVE_BOMB_4:
      _state = s;
      _EnterDive();
      StateFn = &Q1BossKobold2Logic::_STATE_DiveBomb4;
      return true;
    case S::DIVE_BOMB_5:
      _state = s;
      _EnterLanding();
      StateFn = &Q1BossKobold2Logic::_STATE_DiveBomb5;
      return true;
    case S::FAR_SNIPE_1:
      _state = s;
      _PerformCornerWarp(false, -1);
      _SetAnim(0);
      StateFn = &Q1BossKobold2Logic::_STATE_FarSnipe1;
      return true;
    case S::FAR_SNIPE_2:
      _state = s;
      _FacePlayer();
      _velocity.x = 0;
      _SetAnim(3);
      if (_anim) _anim->Restart(0);  // the clip just chosen, from its start
      StateFn = &Q1BossKobold2Logic::_STATE_FarSnipe2;
      return true;
    case S::KILL_DASH_1:
      _state = s;
      _SetAnim(8);
      _Sfx("q1_kobold_boss_slash_prep", 1, 0.4f, 1.2f);
      StateFn = &Q1BossKobold2Logic::_STATE_KillDash1;
      return true;
    case S::KILL_DASH_2:
      // No room on either side of the player means no dash: another move is chosen before _state
      // or StateFn is touched.
      if (!_ChooseKillDashLocation(S::KILL_DASH_2)) {
        _ChooseNextMove();
        return true;
      }
      _state = s;
      _EnterDraw();
      StateFn = &Q1BossKobold2Logic::_STATE_KillDash2;
      return true;
    case S::KILL_DASH_2A:
      _state = s;
      _velocity.x = 0;
      _FaceLeft(_PlayerPosition().x < _Position().x);
      // Starts the draw's clock part-way. _STATE_KillDash2 leaves at 0.5, so this entry, made
      // where he stands and without a warp, gives about 0.3 s of warning in place of 0.5 s.
      _wait_time = 0.2f;
      _EnterDraw();
      StateFn = &Q1BossKobold2Logic::_STATE_KillDash2;
      return true;
    case S::KILL_DASH_3:
      _state = s;
      _EnterDash();
      StateFn = &Q1BossKobold2Logic::_STATE_KillDash3;
      return true;
    case S::KILL_DASH_X:
      _state = s;
      _SetAnim(0);
      _Sfx("q1_kobold_boss_laugh", 1, 0.4f, 1);
      StateFn = &Q1BossKobold2Logic::_STATE_KillDashX;
      return true;
    case S::SHIP_AUTO_BEAM_X:
    case S::SHIP_AUTO_MOLES_X:
      // Without the ship there is nobody to carry out the order, so another move is chosen before
      // he warps.
      if (_ship_destroyed) {
        _ChooseNextMove();
        return true;
      }
      _state = s;
      // Passing 2 or 3 overrides the weighted draw, which puts him in the upper left or upper
      // right corner with about even odds.
      _PerformCornerWarp(true, _Random() > 0.5f ? 2 : 3);
      _Sfx("q1_kobold_boss_slash_prep", 1, 0.4f, 1.2f);
      _SetAnim(6);
      // The string is kept for two uses: _STATE_ShipAutoAttack sends it later, and
      // _STATE_BusyWaitSwipe reads its ending to know which ship state to restore.
      _ship_message = s == S::SHIP_AUTO_BEAM_X ? "send_message,k_ride,auto_beam" : "send_message,k_ride,auto_mole";
      StateFn = &Q1BossKobold2Logic::_STATE_ShipAutoAttack;
      return true;
    case S::BUSY_WAIT_SWIPE:
      _state = s;
      // The swipe wait runs on a clock of its own, separate from _wait_time, and has to start from
      // zero here.
      _swipe_timer = 0;
      _Exclamation();
      _CommonSfx(199, 1, 0.5f, 1);
      _Sfx("q1_kobold_boss_slash_prep", 1, 0.4f, 1.2f);
      _SetAnim(13);
      StateFn = &Q1BossKobold2Logic::_STATE_BusyWaitSwipe;
      return true;
    default:
      return false;
  }
}

// ---- the kill dash ----

bool Q1BossKobold2Logic::_ChooseKillDashLocation(STATE function) {
  if (function != S::KILL_DASH_2)
    throw std::invalid_argument("Unimplemented FUNCTION was requested of 'ChooseNewLocation'! Culprit: " +
                                std::string(StateName(function)));
  // Casts 5 units to each side of the player, the same distance as the warp, so a side with ground
  // in the way is ruled out.
  const eng::Vec3 p = _PlayerPosition();
  const bool right_walled = static_cast<bool>(eng::Physics2D::Raycast({p.x, p.y}, {1, 0}, 5, GL::mask_GROUND));
  const bool left_walled = static_cast<bool>(eng::Physics2D::Raycast({p.x, p.y}, {-1, 0}, 5, GL::mask_GROUND));
  if (right_walled && left_walled) return false;
  // One blocked side forces the other; with both open he takes the side opposite to the last one.
  // The first open choice is the right, as _kill_dashed_right starts false. A forced side is
  // stored as well, so a dash forced to the left is followed by one on the right when there is
  // room.
  const bool right = right_walled ? false : (left_walled ? true : !_kill_dashed_right);
  _kill_dashed_right = right;
  const eng::Vec3 old = _Position();
  _transform->SetPosition({right ? p.x + 5 : p.x - 5, p.y, 0});
  // The spot was checked only with a level ray from the player, so his own box may still overlap
  // ground and is pushed out before the effects use his position.
  if (_platbox) GL::C_UnstickPlatbox(_platbox, GL::mask_GROUND);
  _ShowWarpEffects(old, false, true, true);
  return true;
}

// Shared by the warped draw and the one on the spot. With no vertical speed and gravity at -3 he
// all but hangs: over 0.5 s he sinks about 0.4 units, so the slash stays near the height at which
// he appeared.
void Q1BossKobold2Logic::_EnterDraw() {
  _velocity.y = 0;
  _gravity = -3;
  _SetAnim(4);
  if (_anim) _anim->Restart(0);  // the clip just chosen, from its start
  _SpriteShakeZero(0.5f, 0.0625f);
  _Flash(kDashFlash, 0.5f, 4);
  // Rearms the slash sound, which _STATE_KillDash2 plays once per draw.
  _played_kill_dash_sfx = false;
  _Sfx("q1_kobold_boss_unsheathe", 1, 0.5f, 1);
}

// The dash is a jump in position, not a fast run: he is placed at the far end at once, and one
// long hitbox covers the path. The speed of 8 is only the slide afterwards, which _STATE_KillDash3
// damps.
void Q1BossKobold2Logic::_EnterDash() {
  const bool left = FacingLeft();
  const eng::Vec3 old = _Position();
  _velocity.x = left ? -8.f : 8.f;
  const eng::RaycastHit2D hit = eng::Physics2D::Raycast({old.x, old.y}, {left ? -1.f : 1.f, 0}, 10, GL::mask_GROUND);
  // Stops 1 unit short of ground, or goes the full 10. Facing left from x 50 with a wall 6 away, d
  // is -5 and he lands at 45; with no wall he lands at 40.
  const float d = hit ? (left ? -(hit.distance - 1) : hit.distance - 1) : (left ? -10.f : 10.f);
  _transform->SetPosition({old.x + d, old.y, 0});
  // Reaches 2 units past the landing point. In the example of 50 to 45, e is at 43, so the hitbox
  // is 7 wide and centred on 46.5. It is taken before the unstick below, so that push doesn't
  // alter the hitbox.
  const eng::Vec3 e = _Position() + eng::Vec3{left ? -2.f : 2.f, 0, 0};
  if (_platbox) GL::C_UnstickPlatbox(_platbox, GL::mask_GROUND);
  _ShowWarpEffects(old, true, true, false);
  if (QM2::item_gen) {
    const eng::Vec3 mid = (old + e) * 0.5f;
    QM2::item_gen->BorrowHitbox(0.1f, true, {mid.x, mid.y, 0}, {std::fabs(e.x - old.x), 1.5f},
                                _AttackRecord(kSlashRecord), _transform, Hitbox::TEAM_ORIENTATION::ENEMY, 0);
  }
  _velocity.y = 0;
  _gravity = -3;
  _SetAnim(5);
  _Flash(kDashFlash, 0.5f, 4);
  // _STATE_KillDash3 reads this count to decide whether to dash again.
  ++_attack_count;
}

// Reacts only to hits on a hurtbox during the draw, the dash or the dive; swipes and other attacks
// leave his state alone. A dive hit is only noted and the dive goes on, while a dash hit ends the
// chain.
void Q1BossKobold2Logic::InformAttackResult(Hurtbox_AttackResult attack_result) {
  if (attack_result.collided_layer_mask != GL::mask_HURTBOX) return;
  const bool dash = _InState(&Q1BossKobold2Logic::_STATE_KillDash2) || _InState(&Q1BossKobold2Logic::_STATE_KillDash3);
  const bool dive = _InState(&Q1BossKobold2Logic::_STATE_DiveBomb4);
  if (!dash && !dive) return;
  _GlobalSfx("q1_kobold_boss_sword_hit", 1, 1);
  if (attack_result.damaged_party)
    _Particles(C_PART::SPARK_RAYS, attack_result.damaged_party->transform().position(), 2, {0, 0}, DIRECTION::UP,
               std::string("ee1c24"));
  _HitStop();
  if (dive) {
    // Read by _EnterLanding, which then leaves out the crash wind.
    _dive_bomb_connected = true;
    return;
  }
  _attack_count += 10;
  // He can't be hit while he gloats. _STATE_KillDashX turns the hurtbox back on, so a new way out
  // of that state must do the same.
  if (_hurtbox) _hurtbox->Activate(false, 0, 0);
  _VizuCommand(VIZU_CMD::KO_CUTSCENE_FLOOR_INVINCIBLE, 2);
  _GoToState(S::KILL_DASH_X);
}

void Q1BossKobold2Logic::_STATE_KillDash1() {
  // The factor applies per step, so he brakes far harder on the ground: after ten steps about 20%
  // of the speed is left there, against 66% in the air.
  _velocity.x *= OnGround() ? 0.85f : 0.96f;
  if (_wait_time > 0.7f) _GoToState(S::KILL_DASH_2);
}

void Q1BossKobold2Logic::_STATE_KillDash2() {
  // The sound comes 0.2 s before the dash itself, as a cue to the player.
  if (!_played_kill_dash_sfx && _wait_time > 0.3f) {
    _Sfx("q1_kobold_boss_slash", 1, 0.5f, _Pitch(1, 0.1f));
    _played_kill_dash_sfx = true;
  }
  if (_wait_time > 0.5f) _GoToState(S::KILL_DASH_3);
}

void Q1BossKobold2Logic::_STATE_KillDash3() {
  _velocity.x *= 0.9f;
  kobold_dust::DashDust(_CountStep(), OnGround(), FacingLeft(), _Position());
  // From a count of 0 the dashes raise it to 1, 2 and 3, so two repeats follow at 0.6 s each.
  // After the third this test fails, and he stands open until 2 s have passed.
  if (_wait_time > 0.6f && _attack_count <= 2)
    _GoToState(S::KILL_DASH_2);
  else if (_wait_time > 2)
    _ChooseNextMove();
}

void Q1BossKobold2Logic::_STATE_KillDashX() {
  _velocity.x *= 0.9f;
  if (_wait_time > 2) {
    if (_hurtbox) _hurtbox->Activate(true, 0, 0);
    _ChooseNextMove();
  }
}

// ---- the spin-jump fire ----

void Q1BossKobold2Logic::_WallCheckAndReverse() {
  const float x = _Position().x;
  const bool right = _velocity.x > 0;
  // Turns him only while he is heading outward. At x 60.5 moving right he is reversed once; on the
  // next step he is still past the bound but moving left, so he isn't flipped back.
  if ((right && x > _RIGHT_BOUNDS) || (!right && x < _LEFT_BOUNDS)) {
    _velocity.x = -_velocity.x;
    _FaceLeft(!FacingLeft());
  }
}

// The angle is in degrees, 0 to the right and 180 to the left. The shot starts on a circle around
// him, bullet_displacement away, and flies outward at 20. From the second phase on the bullet type
// changes, both for the run and for the leap.
void Q1BossKobold2Logic::_ShootBeam(float gun_angle, float bullet_displacement) {
  const eng::Vec2 s = GL::M_GetPointOnCircle(_Position(), bullet_displacement, gun_angle);
  _CommonSfx(113, 1, 0.2f, _Pitch(0.9f, 0.1f));
  const eng::Vec2 d = GL::M_AngleToVector2(gun_angle, 1);
  _Particles(C_PART::SINGLE_SPARK_RAY, {s.x, s.y, 0}, 0, d, DIRECTION::NONE, GL::red_color);
  _Projectile(_MACH_2 ? PT::Q1_VARIDI_BULLET : PT::Q1_KOBOLD_BULLET, {s.x, s.y, 0}, PM::STRAIGHT, d * 20.f,
              gun_angle, 0, 0, true, 0);
}

void Q1BossKobold2Logic::_STATE_SpinJumpFire1() {
  _WallCheckAndReverse();
  const int n = _CountStep();
  // Between two turns toward the player this fires at counts 18, 36 and 54, level and in the
  // direction he faces.
  if (n % 18 == 0) _ShootBeam(FacingLeft() ? 180.f : 0.f, 2);
  if (n > 60) {
    // Restarts the count, so he turns toward the player about once every 60 steps and can overrun
    // the player in between.
    _misc_counter = 0;
    const bool right = _PlayerPosition().x > _Position().x;
    _FaceLeft(!right);
    _velocity.x = right ? _WOLF_SPD : -_WOLF_SPD;
  }
  if (_wait_time > 3.25f) _GoToState(S::SPIN_JUMP_FIRE_2);
}

void Q1BossKobold2Logic::_STATE_SpinJumpFire2() {
  if (_wait_time > 0.3f) _GoToState(S::SPIN_JUMP_FIRE_3);
}

void Q1BossKobold2Logic::_STATE_SpinJumpFire3() {
  // 1.
  _WallCheckAndReverse();
  // 2.
  const int n = _CountStep();
  // The fan's direction is fixed once, from his facing at this count; a later turn at a wall
  // doesn't change it. Facing left the shots go 180, 200, 220 and facing right 360, 340, 320, so
  // both sweep downward from level.
  if (n == 13) {
    _spin_fire_angle = FacingLeft() ? 180.f : 360.f;
    _spin_fire_offset = FacingLeft() ? 20.f : -20.f;
  }
  // 3.
  if (_wait_time > 0.25f && n % 5 == 0) {
    _ShootBeam(_spin_fire_angle, 1.5f);
    // After the second jump the step changes sign and the fan sweeps back the way it came.
    _spin_fire_angle += _spinfire_jumped_2x ? -_spin_fire_offset : _spin_fire_offset;
  }
  // 4.
  if (_performing_divebomb && _velocity.y <= 0) {
    // The top of the leap is where the upward speed runs out. The return matters: the tests below
    // would otherwise act on a state that has just been left. It also keeps a dive leap from
    // reaching the second jump or the landing.
    _GoToState(S::DIVE_BOMB_3);
    return;
  }
  // 5.
  if (_MACH_2 && _wait_time > 1.2f && !_spinfire_jumped_2x) {
    _Sfx("crazy_spin", 1, 0.4f, 1.6f);
    _Particles(C_PART::Q1_CLOUD, _Position(), 2, {1, 1}, DIRECTION::UP, GL::white_color);
    _Wobble(0.25f, 0.15f, 2);
    // Allows one extra jump per run of the move; SPIN_JUMP_FIRE_1 clears it. By 1.2 s a leap of 25
    // is already on its way down.
    _spinfire_jumped_2x = true;
    _velocity.y = 20;
  }
  // 6.
  if (_wait_time > 0.2f && OnGround()) {
    if (!_MACH_3) {
      _GoToState(S::SPIN_JUMP_FIRE_4);
    } else {
      _GoToState(S::KILL_DASH_2A);
      // The dash raises 5 to 6, above the limit of 2 in _STATE_KillDash3, so the landing leads to
      // a single dash and not a chain.
      _attack_count = 5;
    }
  }
}

void Q1BossKobold2Logic::_STATE_SpinJumpFire4() {
  if (_wait_time > _WOLF_RECOVERY_LAG + 0.3f) _ChooseNextMove();
}

// ---- the dive bomb ----

void Q1BossKobold2Logic::_EnterDive() {
  // 1.
  if (_mover2) _mover2->SetCollisionRule(Mover2::MOVER_COLLISION_RULE::TEAM_ENEMY_GROUND_ONLY);
  // 2. never upward
  const eng::Vec2 dir = GL::M_Vector3MakeSum1(_PlayerPosition() - _Position());
  _velocity = {60 * dir.x, 60 * dir.y, 0};
  // A player above him would give an upward dive, so the vertical part is mirrored: (40, 20)
  // becomes (40, -20). The aim is taken once here; _STATE_DiveBomb4 doesn't steer.
  if (_velocity.y > 0) _velocity.y = -_velocity.y;
  // Kept apart from _velocity, which may have changed by the time _EnterLanding needs the
  // direction.
  _dive_vx = _velocity.x;
  // 3. the dive's art: unmirrored toward +x
  const float a = GL::M_Vector2ToAngle({_velocity.x, _velocity.y});
  if (_velocity.x > 0) {
    _FaceLeft(true);
    // Turns only the sprite, not the body. A dive at 290 degrees needs no turn; one at 300 turns
    // it by 10.
    if (_sprite) _sprite->transform().SetLocalEulerAngles({0, 0, a - 290});
  } else {
    _FaceLeft(false);
    if (_sprite) _sprite->transform().SetLocalEulerAngles({0, 0, GL::M_MirrorAngle_X_axis(a) - 290});
  }
  // 4.
  _Sfx("q1_kobold_boss_slash", 1, 0.5f, 0.75f);
  _Sfx("megalith_beam", 1, 0, 1.3f);
  // 5.
  _dive_bomb_fx_vec = _Position();
}

void Q1BossKobold2Logic::_EnterLanding() {
  // 1.
  if (_dive_hitbox) _dive_hitbox->Deactivate(0);
  // 2.
  _velocity = {_dive_vx > 0 ? 4.f : -4.f, 15, 0};
  _momentum = {};
  _SetAnim(21);
  // 3.
  _Sfx("q1_boss_stomp", 1, 0.2f, 0.65f);
  _Particles(C_PART::POW_BURST, _Position(), 2, {0, 0}, DIRECTION::RIGHT, std::nullopt);
  _Particles(C_PART::POW_BURST, _Position(), 1, {0, 0}, DIRECTION::RIGHT, std::nullopt);
  _Wobble(0.25f, 0.075f, 2);
  if (QM2::camera_control) QM2::camera_control->ActionRotate(0.4f, 8.5f, 2, false);
  _CameraShake(1.2f, 0.12f, 2);
  // 4.
  _VizuCommand(VIZU_CMD::SHOCK_WAVE_STUN, 0);
  // 5. a dive that missed raises the crash wind
  if (!_dive_bomb_connected && QM2::item_gen)
    QM2::item_gen->BorrowHitbox(0.1f, false, _Position(), {5, 5}, _AttackRecord(kCrashWindRecord), _transform,
                                Hitbox::TEAM_ORIENTATION::NEUTRAL, 0);
}

void Q1BossKobold2Logic::_STATE_DiveBomb3() {
  // Set anew each step to cancel gravity; the small rise adds up to about 0.25 units over the 1 s
  // hover.
  _velocity = {0, 0.25f, 0};
  _momentum = {};
  if (_wait_time > 1) _GoToState(S::DIVE_BOMB_4);
}

void Q1BossKobold2Logic::_STATE_DiveBomb4() {
  // 1.
  if (_misc_counter < 1200 && PlaneDistance(_Position(), _PlayerPosition()) < 6.5f) {
    _SetAnim(20);
    // Marks the strike clip as started without a flag of its own: the counter is now past the 1200
    // tested above. As 1200 is a multiple of 3, the trail's rhythm below isn't disturbed.
    _misc_counter += 1200;
    _Sfx("borg_sword2", 1, 0.4f, _Pitch(1, 0.05f));
  }
  // 2. the trail
  if (_CountStep() % 3 == 0) {
    // Each piece runs from the last stored point to where he is now, so the point has to be moved
    // on only after the drawing.
    _ShowWarpEffects(_dive_bomb_fx_vec, false, false, false);
    _dive_bomb_fx_vec = _Position();
  }
  // 3.
  if (OnGround() || _wait_time > 2) _GoToState(S::DIVE_BOMB_5);
}

void Q1BossKobold2Logic::_STATE_DiveBomb5() {
  // The counter serves as a phase here, not a step count: 0 is the hop, 1 is the recovery on the
  // ground.
  if (_misc_counter == 0) {
    if (_wait_time > 0.2f && OnGround()) {
      // Restarts the clock so that the recovery gets its own 0.25 s, however long the hop took.
      _wait_time = 0;
      _velocity.x = 0;
      _misc_counter = 1;
      _SetAnim(22);
      eng::Vec3 s = _transform->localScale();
      // Leaves the dive's reversed facing for the usual one. After a dive to the right the scale
      // was unmirrored; mirrored, it faces right again under the usual rule.
      s.x = -s.x;
      _transform->SetLocalScale(s);
    }
    return;
  }
  if (_wait_time > 0.25f) _ChooseNextMove();
}

// ---- corner warps and the far snipe ----

int Q1BossKobold2Logic::_CornerByDistance(eng::Vec3 player, float r) {
  float d[4], sum = 0;
  for (size_t i = 0; i < 4; ++i) sum += d[i] = PlaneDistance(_corner_locations[i], player);
  const float pick = r * sum;
  float run = 0;
  for (int i = 0; i < 4; ++i) {
    run += d[i];
    if (pick < run) return i;
  }
  // Reached when r is exactly 1, since pick then equals the full sum and isn't below it.
  return 0;
}

void Q1BossKobold2Logic::_PerformCornerWarp(bool top_corners_only, int custom_loc_index) {
  (void)top_corners_only;
  int index = _CornerByDistance(_PlayerPosition(), _Random());
  if (custom_loc_index != -1) index = custom_loc_index;
  const eng::Vec3 old = _Position();
  _transform->SetPosition(_corner_locations[static_cast<size_t>(index)]);
  _ShowWarpEffects(old, false, true, true);
  // Has to follow the move, as the side the player is on depends on the new corner.
  _FacePlayer();
  _velocity.x = 0;
}

void Q1BossKobold2Logic::_STATE_FarSnipe1() {
  if (_wait_time > 1) _GoToState(S::FAR_SNIPE_2);
}

void Q1BossKobold2Logic::_STATE_FarSnipe2() {
  if (_wait_time <= _WOLF_RECOVERY_LAG + 0.6f) return;
  // Missile volleys and swipes share this count. From 0, the fourth one brings it past 3 and ends
  // the move.
  if (_attack_count > 3) {
    _ChooseNextMove();
  } else if (_SightBox(_Position(), {4.5f, 1}, DIRECTION::LEFT_N_RIGHT)) {
    // Tells _STATE_BusyWaitSwipe to choose a new move afterwards and not to resume a ship attack.
    _swiped_during_ship_atk = false;
    ++_attack_count;
    _GoToState(S::BUSY_WAIT_SWIPE);
  } else {
    // Entering the same state again turns him to the player and restarts the clip for the next
    // shot.
    _GoToState(S::FAR_SNIPE_2);
  }
}

ProjectileLogic* Q1BossKobold2Logic::_Missile(float angle) {
  const eng::Vec2 s = GL::M_GetPointOnCircle(_Position(), 1.75f, angle);
  const eng::Vec2 d = GL::M_AngleToVector2(angle, 1);
  ProjectileLogic* p = _Projectile(PT::Q1_KOBOLD_MISSILE2, {s.x, s.y, 0}, PM::STRAIGHT_BUILDUP, d * 30.f, angle, 0,
                                   1.25f, d.x > 0, -15);
  _Particles(C_PART::SPARK_RAYS, {s.x, s.y, 0}, 0, d, DIRECTION::UP, GL::red_color);
  return p;
}

void Q1BossKobold2Logic::_ShootMach1Missile() {
  ++_attack_count;
  _CommonSfx(116, 1, 0.2f, _Pitch(0.9f, 0.1f));
  const eng::Vec3 to = _PlayerPosition() - _Position();
  _Missile(GL::M_Vector2ToAngle({to.x, to.y}));
  _RockSprite(0.25f, 6, 1, FacingLeft());
}

void Q1BossKobold2Logic::_ShootMach2Missiles() {
  // Counts the volley once, however many missiles it holds or the filter below drops.
  ++_attack_count;
  _CommonSfx(116, 1, 0.2f, _Pitch(0.9f, 0.1f));
  _RockSprite(0.25f, 6, 1, FacingLeft());
  const eng::Vec3 to = _PlayerPosition() - _Position();
  const float a = GL::M_Vector2ToAngle({to.x, to.y});
  std::vector<float> angles = _shoot_threes ? std::vector<float>{a - 15, a, a + 15}
                                            : std::vector<float>{a - 12.5f, a + 12.5f};
  // Separates the floor corners at 107.5 from the top ones at 116.5.
  const bool low = _Position().y < 110;
  for (float c : angles) {
    // The shortest turn between c and straight down.
    const float diff = std::fabs(std::remainder(c - 270.f, 360.f));
    // Near the floor, missiles within 80 degrees of straight down are dropped. With the player
    // level on the left the pair is 167.5 and 192.5; the second is 77.5 from down, so only the
    // upper one flies.
    if (low && diff < 80) continue;
    _Missile(c);
  }
  // Drawn for the next volley; the first is a pair, as the flag starts false.
  _shoot_threes = _Random() >= 0.5f;
}

// ---- the busy-wait swipe ----

void Q1BossKobold2Logic::_Swipe() {
  _Sfx("q1_kobold_boss_slash", 1, 0.5f, 1.5f);
  const bool left = FacingLeft();
  // Knocks the target up and away on the side he faces. It is set before the hitbox goes live, so
  // the hit uses the current side.
  if (_swipe_hitbox) _swipe_hitbox->attack_stats.knock_back_angle = left ? 135.f : 45.f;
  kobold_dust::SwipePuffs(_Position(), left);
  if (_swipe_hitbox) _swipe_hitbox->Activate(0.1f, 0);
}

void Q1BossKobold2Logic::_STATE_BusyWaitSwipe() {
  _swipe_timer += eng::time().fixedDeltaTime;
  if (_CountStep() % 18 == 0) _FacePlayer();
  if (_swipe_timer > 2) {
    if (_swiped_during_ship_atk) {
      // Back to the ship attack without a state change: its timer and counter go on.
      _InstallRoutine(&Q1BossKobold2Logic::_STATE_ShipAutoAttack);
      // Set by hand because installing the routine directly doesn't go through _EnterMove.
      _state = _ship_message.ends_with("auto_mole") ? S::SHIP_AUTO_MOLES_X : S::SHIP_AUTO_BEAM_X;
    } else {
      _ChooseNextMove();
    }
  }
}

// ---- the ship attacks ----

void Q1BossKobold2Logic::_STATE_ShipAutoAttack() {
  const int n = _CountStep();
  // Equality, not a minimum, so the order goes out at one count and isn't repeated on later steps.
  if (n == 90) RunGis(_ship_message, _Position());
  if (_wait_time > 7) {
    _ChooseNextMove();
  } else if (_wait_time > 2 && n % 5 == 0 && _SightBox(_Position(), {4.5f, 1}, DIRECTION::LEFT_N_RIGHT)) {
    // Makes the swipe return here once its 2 s are over.
    _swiped_during_ship_atk = true;
    _GoToState(S::BUSY_WAIT_SWIPE);
  }
}
