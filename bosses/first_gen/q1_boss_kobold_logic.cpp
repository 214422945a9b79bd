// The kobold boss: creation, set-up, the fixed step's hooks with the poison tick, the state change,
// the move choice, warps, the spinning jump, the far snipe, the kill dash, hurt, hits taken,
// animation events and the defeat.
#include "bosses/first_gen/q1_boss_kobold_logic.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "bosses/first_gen/kobold_dust.h"
#include "core/gl.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "effects/camera_logic.h"
#include "effects/juice_engine.h"
#include "effects/particle_generator.h"
#include "effects/sound_generator.h"
#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/render/animator.h"
#include "engine/render/renderer.h"
#include "level/level_build_logic.h"
#include "physics_combat/item_generator.h"
#include "physics_combat/projectile_logic.h"

namespace {
using S = Q1BossKoboldLogic::STATE;
using EFFECT = Hitbox::ATK_EFFECT;
constexpr const char* kSwipe = "q1_kobold_boss_swipe";
constexpr const char* kSlash = "q1_kobold_boss_slash";
constexpr const char* kHitBits = "6dcff6";
constexpr eng::Color kCyan{0, 1, 1, 1};

// Tells a real ship order from the resting value: _ship_state starts as IDLE and holds a SHIP_
// state while the ship is at work. _STATE_Hurt uses this to decide whether he goes back to waiting
// for the ship.
bool IsShipMove(S s) { return s == S::SHIP_BEAM_X || s == S::SHIP_DROP_X || s == S::SHIP_CRASH_X; }
// Ignores z, so corners stored with z 0 compare correctly with positions at another depth.
float PlaneDistance(eng::Vec3 a, eng::Vec3 b) { return std::hypot(a.x - b.x, a.y - b.y); }
}  // namespace

const char* Q1BossKoboldLogic::StateName(STATE s) {
  // Indexed by the enum's integer value, so the names must stay in the order of STATE.
  // KILL_DASH_1, for example, is value 11 and takes the twelfth name. A state added in the middle
  // of the enum needs its name at the same place here.
  static constexpr const char* kNames[] = {
      "ENTRANCE_1",  "ENTRANCE_2",  "IDLE",        "HURT",        "DEFEATED",    "SPIN_JUMP_FIRE_1",
      "SPIN_JUMP_FIRE_2", "SPIN_JUMP_FIRE_3", "SPIN_JUMP_FIRE_4", "FAR_SNIPE_1", "FAR_SNIPE_2",
      "KILL_DASH_1", "KILL_DASH_2", "KILL_DASH_3", "KILL_DASH_X", "STEAL_EAT_1", "STEAL_EAT_2",
      "STEAL_EAT_3", "SHIP_BEAM_X", "SHIP_DROP_X", "SHIP_CRASH_X", "BUSY_WAIT_IDLE", "BUSY_WAIT_SWIPE"};
  const int i = static_cast<int>(s);
  return i >= 0 && i < static_cast<int>(std::size(kNames)) ? kNames[i] : "?";
}

// ---- creation and set-up ----

void Q1BossKoboldLogic::Awake() {
  FoeFrame::Awake();
  _velocity = {};
  move_pool.clear();
}

void Q1BossKoboldLogic::Initialize_Kobold(const std::string& object_code, const std::string& defeated_GIS,
                                          bool face_right) {
  _BeginSetUp();
  _ForgetHealthBars();
  gameObject()->SetTag(GL::tag_enemy_ghost);
  gameObject()->SetLayer(GL::num_layer_ENEMY);
  if (_mover2) _mover2->SetCollisionRule(Mover2::MOVER_COLLISION_RULE::TEAM_ENEMY_GHOST);
  _object_code = object_code;
  _defeated_GIS = defeated_GIS;
  hp = max_hp = 400;
  if (_hurtbox) {
    // The hurtbox stays off through the entrance pose; _STATE_Entrance2 turns it on at step 42,
    // together with the health bar.
    _hurtbox->Activate(false, 0, 0);
    _hurtbox->defense = 2;
  }
  _wait_time = 0;
  _gravity = -38.f;
  _terminal_vy = -15.f;
  _momentum = {};
  _velocity = {};
  _SetSortOrder(GL::M_CreateSortOrder_Objects40s());
  _ResetLooks();
  // Emptied so that a new fight does not go on with moves left over from an earlier one.
  move_pool.clear();
  _crashed_cieling = false;
  _bad_food_counter = 0;
  _is_poisoned = false;
  _ship_state = S::IDLE;
  // Far enough in the past that the first super-effective hit passes the one-second window in
  // ReceiveAttackResult even at game time 0.
  _prev_BIG_dmg_time = -1000.f;
  _attack_count = 0;
  _SetUpHitbox(_hitbox, kSwipe);
  _transform->SetLocalScale(face_right ? eng::Vec3{1, 1, 1} * _SCALAR : GL::flipped_x * _SCALAR);
  // Comes last because the state change reads the position and _crashed_cieling, which must
  // already hold their starting values. The routine of ENTRANCE_1 is empty, so he stands there
  // until _OnStringEvent moves him on.
  _GoToState(S::ENTRANCE_1);
}

// ---- the fixed step's hooks ----

eng::Vec3 Q1BossKoboldLogic::_MoveDisplacement(eng::Vec3 displacement) {
  (void)displacement;
  // Replaces the displacement handed in by the frame. The push of light hits is added here and not
  // to _velocity, so moves that overwrite or damp _velocity neither cancel it nor keep it alive.
  return (_velocity + _momentum) * eng::time().fixedDeltaTime;
}

void Q1BossKoboldLogic::_AfterMove() {
  // Decays after the move, so a new push acts at full strength for one step. From 4 units per
  // second it goes to 3.6, then 3.24.
  _momentum = _momentum * 0.9f;
  if (!_is_poisoned) return;
  // While he is poisoned the counter runs from 1 to 51 and restarts at 0. He turns green at 42,
  // and at 51 turns white again and loses 2 hp, which makes one tick every 51 steps.
  ++_bad_food_counter;
  if (_bad_food_counter == 42 && _sprite) _sprite->SetColor({0, 1, 0, 1});
  if (_bad_food_counter > 50) {
    if (_sprite) _sprite->SetColor(eng::Color::White());
    _bad_food_counter = 0;
    hp -= 2;  // the tick never defeats him; the next hit does
    _UpdateHealthBars(hp, max_hp, true);
  }
}

bool Q1BossKoboldLogic::OnGround() const { return _mover2 && _mover2->collision_info.below; }

// ---- facing ----

void Q1BossKoboldLogic::_FaceLeft(bool left) {
  _transform->SetLocalScale(left ? eng::Vec3{1, 1, 1} * _SCALAR : GL::flipped_x * _SCALAR);
}

// Written as a negated test so that a player at exactly the same x makes him face left.
void Q1BossKoboldLogic::_TurnToPlayer(eng::Vec3 player) { _FaceLeft(!(player.x > _Position().x)); }

// ---- effects ----

void Q1BossKoboldLogic::_Flash(eng::Color color, float duration, int interval) const {
  _FlashSprite(color, eng::Color::White(), duration, interval);
}

void Q1BossKoboldLogic::_CameraShake(float duration, float intensity) const {
  BossFrame::_CameraShake(duration, intensity, 2);
}

// ---- the state change ----

void Q1BossKoboldLogic::_GoToState(STATE new_state) {
  // Every change of state runs through here: the shared values are reset first, then the case sets
  // the animation, the entry effects and the routine in StateFn. Entering the current state again
  // is allowed and repeats all of its entry work, which the snipe relies on.
  _ResetStateClock();
  // Undoes the weak gravity of the kill dash, so a case that wants another value must set it after
  // this line.
  _gravity = -38.f;
  _player_at_change = _PlayerPosition();
  // Taken before a case can warp him. KILL_DASH_3 needs the old place as the start of its slash
  // and of the trail.
  _boss_at_change = _Position();
  // Turns the mask_OWP rule back on for whatever state follows the spinning jump, even when a hit
  // cuts the jump short.
  if (_mover2) _mover2->ModifyCollisionRule(GL::mask_OWP, true);
  // Until _crashed_cieling is set, both other ship moves turn into the crash. This must stand
  // before _state is stored and before the switch, so that both see the replaced state.
  if (!_crashed_cieling && (new_state == S::SHIP_BEAM_X || new_state == S::SHIP_DROP_X))
    new_state = S::SHIP_CRASH_X;
  _state = new_state;
  switch (new_state) {
    case S::ENTRANCE_1:
      _SetAnim(14);
      _velocity.x = 0;
      StateFn = &Q1BossKoboldLogic::_STATE_Entrance1;
      break;
    case S::ENTRANCE_2:
      _SetAnim(15);
      StateFn = &Q1BossKoboldLogic::_STATE_Entrance2;
      break;
    case S::IDLE:
      _SetAnim(0);
      StateFn = &Q1BossKoboldLogic::_STATE_Idle;
      break;
    case S::HURT:
      _SetAnim(1);
      StateFn = &Q1BossKoboldLogic::_STATE_Hurt;
      break;
    case S::DEFEATED:
      _SetAnim(1);
      // The win is saved on entering the state, not at the end of the long defeat sequence, so it
      // counts even if that sequence is cut off.
      if (QM2::save_file) QM2::save_file->MarkBool(QM2::save_file->TranslateSaveIndex(kDefeatedFlag), true);
      // Drops any leftover push and speed, because _MoveDisplacement would otherwise keep carrying
      // him during the defeat.
      _momentum = {};
      _velocity = {};
      StateFn = &Q1BossKoboldLogic::_STATE_Defeated;
      break;
    case S::SPIN_JUMP_FIRE_1: {
      _SetAnim(2);
      const bool right = _Random() > 0.5f;
      // Facing and speed must agree here: _WallCheckAndReverse flips both together and _ShootBeam
      // is aimed by the facing.
      _FaceLeft(!right);
      _velocity.x = right ? _WOLF_SPD : -_WOLF_SPD;
      StateFn = &Q1BossKoboldLogic::_STATE_SpinJumpFire1;
      break;
    }
    case S::SPIN_JUMP_FIRE_2:
      _SetAnim(10);
      _velocity = {};
      StateFn = &Q1BossKoboldLogic::_STATE_SpinJumpFire2;
      break;
    case S::SPIN_JUMP_FIRE_3:
      _SetAnim(11);
      _Sfx("crazy_spin", 1, 0.4f, 1.6f);
      _velocity.y = 25;
      _velocity.x = FacingLeft() ? -_WOLF_SPD : _WOLF_SPD;
      // Off only for this state; the next call of _GoToState switches it back on.
      if (_mover2) _mover2->ModifyCollisionRule(GL::mask_OWP, false);
      StateFn = &Q1BossKoboldLogic::_STATE_SpinJumpFire3;
      break;
    case S::SPIN_JUMP_FIRE_4: {
      _SetAnim(12);
      _CommonSfx(108, 1, 0, 0.7f);
      if (QM2::camera_control) QM2::camera_control->ActionShake(0.125f, 0.015625f, 2, 0, false);
      kobold_dust::LandingPuffs(_Position());
      _velocity.x = 0;
      StateFn = &Q1BossKoboldLogic::_STATE_SpinJumpFire4;
      break;
    }
    case S::FAR_SNIPE_1:
      _SetAnim(0);
      _PerformCornerWarp(false);
      StateFn = &Q1BossKoboldLogic::_STATE_FarSnipe1;
      break;
    case S::FAR_SNIPE_2:
      _SetAnim(3);
      _TurnToPlayer(_player_at_change);
      _velocity.x = 0;
      // FAR_SNIPE_2 follows itself, so the animation is started again by hand for each shot.
      if (_anim) _anim->Restart(0);
      StateFn = &Q1BossKoboldLogic::_STATE_FarSnipe2;
      break;
    case S::KILL_DASH_1:
      _SetAnim(8);
      _Sfx("q1_kobold_boss_slash_prep", 1, 0.4f, 1.2f);
      _Flash(kCyan, 0.1f, 2);
      StateFn = &Q1BossKoboldLogic::_STATE_KillDash1;
      break;
    case S::KILL_DASH_2:
      _SetAnim(4);
      // With walls on both sides of the player there is no room to appear. The nested change has
      // then already set up another state, so the case must return at once, or the lines below
      // would overwrite that state's speed, gravity and StateFn.
      if (!_ChooseKillDashLocation(S::KILL_DASH_2)) {
        _GoToNextMove();
        return;
      }
      _velocity.y = 0;
      // Nearly holds him in the air, since the warp puts him at the player's height, which may be
      // well above the ground.
      _gravity = -3;
      if (_anim) _anim->Restart(0);
      if (QM2::juicer && _sprite)
        QM2::juicer->J_ShakeZero(&_sprite->transform(), 0.5f, 0.0625f, eng::Ease::Linear, nullptr);
      _Flash(GL::C_HexToColor("f21cff", 255), 0.5f, 4);
      _played_kill_dash_sfx = false;
      _Sfx("q1_kobold_boss_unsheathe", 1, 0.5f, 1);
      StateFn = &Q1BossKoboldLogic::_STATE_KillDash2;
      break;
    case S::KILL_DASH_3: {
      const bool left = FacingLeft();
      const eng::Vec3 p = _Position();
      _velocity.x = left ? -8.f : 8.f;
      // He jumps up to 10 units ahead and stops 1 unit short of a wall. Facing left with a wall 6
      // units away, d is -5; with no wall in reach it is -10.
      const eng::RaycastHit2D hit =
          eng::Physics2D::Raycast({p.x, p.y}, {left ? -1.f : 1.f, 0}, 10, GL::mask_GROUND);
      const float d = hit ? (left ? -(hit.distance - 1) : hit.distance - 1) : (left ? -10.f : 10.f);
      _transform->SetPosition({p.x + d, p.y, 0});
      // The slash reaches 2 units past the landing point. From x 60 facing right with no wall he
      // lands at 70, e.x is 72, and the hitbox is centred at 66 with a width of 12, covering the
      // whole path.
      const eng::Vec3 e = _Position() + eng::Vec3{left ? -2.f : 2.f, 0, 0};
      if (_platbox) GL::C_UnstickPlatbox(_platbox, GL::mask_GROUND);
      _ShowWarpEffects(_boss_at_change, true);
      if (QM2::item_gen) {
        const eng::Vec3 mid = (_boss_at_change + e) * 0.5f;
        QM2::item_gen->BorrowHitbox(0.1f, true, {mid.x, mid.y, 0}, {std::fabs(e.x - _boss_at_change.x), 1.5f},
                                    _AttackRecord(kSlash), _transform, Hitbox::TEAM_ORIENTATION::ENEMY, 0);
      }
      _velocity.y = 0;
      _gravity = -3;
      _SetAnim(5);
      _Flash(GL::C_HexToColor("f21cff", 255), 0.5f, 4);
      // Counts the slashes of this move; _STATE_KillDash3 reads it to decide on another pass.
      ++_attack_count;
      StateFn = &Q1BossKoboldLogic::_STATE_KillDash3;
      break;
    }
    case S::KILL_DASH_X:
    case S::STEAL_EAT_1:
    case S::STEAL_EAT_2:
    case S::STEAL_EAT_3:
    case S::SHIP_BEAM_X:
    case S::SHIP_DROP_X:
    case S::SHIP_CRASH_X:
    case S::BUSY_WAIT_IDLE:
    case S::BUSY_WAIT_SWIPE:
      // The entry work of these states lies in the theft code, including the choice of StateFn.
      _EnterTheftState(new_state);
      break;
  }
}

// ---- the move choice ----

int Q1BossKoboldLogic::_GetMoveListAccessLevel() const {
  // The level is how many entries of move_list may be drawn, so the order of that list matters:
  // the ship moves must stay last. With 400 max hp, 261 hp gives 3 and 260 gives 5.
  return static_cast<float>(hp) / static_cast<float>(max_hp) > 0.65f ? 3 : 5;
}

void Q1BossKoboldLogic::_GoToNextMove() {
  const STATE next = DrawFromBag(move_pool, move_list, _GetMoveListAccessLevel());
  // Cleared before the change because snipe and kill dash both count in this field, and a leftover
  // count would end the next move early.
  _attack_count = 0;
  _GoToState(next);
}

// ---- warps ----

void Q1BossKoboldLogic::_PerformCornerWarp(bool top_corners_only) {
  const eng::Vec3 o = _Position();
  const eng::Vec3 p = _PlayerPosition();
  // Picks the corner farthest from the player, starting at index 2 when just the upper pair is
  // allowed. For a player at (55, 61.4) the distances are about 3.5, 20.5, 8.7 and 22, so he goes
  // to the upper right. On a tie the earlier corner stays.
  size_t best = top_corners_only ? 2 : 0;
  for (size_t i = best + 1; i < _corner_locations.size(); ++i)
    if (PlaneDistance(_corner_locations[i], p) > PlaneDistance(_corner_locations[best], p)) best = i;
  _transform->SetPosition(_corner_locations[best]);
  _ShowWarpEffects(o, false);
  // Not covered by _ShowWarpEffects alone: that returns before turning him when he already stood
  // at the chosen corner.
  _TurnToPlayer(p);
  _velocity.x = 0;
}

bool Q1BossKoboldLogic::_ChooseKillDashLocation(STATE function) {
  if (function != S::KILL_DASH_2)
    throw std::invalid_argument("Unimplemented FUNCTION was requested of 'ChooseNewLocation'! Culprit: " +
                                std::string(StateName(function)));
  const eng::Vec3 p = _PlayerPosition();
  // Looks 5 units to each side of the player, the same distance at which he will appear, so he
  // does not end up behind a wall.
  const bool right_walled = static_cast<bool>(eng::Physics2D::Raycast({p.x, p.y}, {1, 0}, 5, GL::mask_GROUND));
  const bool left_walled = static_cast<bool>(eng::Physics2D::Raycast({p.x, p.y}, {-1, 0}, 5, GL::mask_GROUND));
  if (right_walled && left_walled) return false;
  // A wall on one side forces the other side. With both sides open he alternates with the last
  // dash, and the first such dash goes to the right because the flag starts false.
  const bool right = right_walled ? false : (left_walled ? true : !_kill_dashed_right);
  _kill_dashed_right = right;
  const eng::Vec3 old = _Position();
  _transform->SetPosition({right ? p.x + 5 : p.x - 5, p.y, 0});
  if (_platbox) GL::C_UnstickPlatbox(_platbox, GL::mask_GROUND);
  // Also sets the direction of the coming slash: for a warp of 0.25 units or more it turns him
  // towards the player, and KILL_DASH_3 strikes the way he faces.
  _ShowWarpEffects(old, false);
  return true;
}

void Q1BossKoboldLogic::_ShowWarpEffects(eng::Vec3 old_position, bool using_warp_slash) {
  // Callers must move him first and pass the place he left, because the new end of the trail is
  // read from his current position.
  const eng::Vec3 n = _Position();
  auto at = [&](float f) { return old_position + (n - old_position) * f; };
  auto line = [&] {
    if (QM2::p_g) QM2::p_g->GenerateClineParticles(ParticleGenerator::CLINE_PART::Q1_WARP_EFFECT, old_position, n,
                                                   std::nullopt);
  };
  auto lingering = [&] {
    // Spread from 0 to 7/8 of the way, so the last one stops short of where he stands now.
    for (int i = 0; i < 8; ++i)
      _Particles(C_PART::LINGERING_PARTICLE, at(static_cast<float>(i) / 8.f), 0, {1, 1}, DIRECTION::UP,
                 std::string("a863db"));
  };
  // The slash trail leaves his facing alone. He has just passed through the player, and turning
  // him here would reverse the direction of the dash that follows.
  if (using_warp_slash) {
    line();
    lingering();
    const DIRECTION dir = FacingLeft() ? DIRECTION::LEFT : DIRECTION::RIGHT;
    for (float f : {0.f, 1.f / 3.f, 2.f / 3.f})
      _Particles(C_PART::AFTER_IMAGE, at(f), 0, {0, 0}, dir, std::string("f21cff"));
    return;
  }
  if (PlaneDistance(old_position, n) < 0.25f) return;
  // Uses the facing from before the turn below, so the image left behind looks the way he stood.
  _Particles(C_PART::AFTER_IMAGE, old_position, 1, {0, 0}, FacingLeft() ? DIRECTION::LEFT : DIRECTION::RIGHT,
             std::string("a863db"));
  _Sfx("q1_kobold_warp2", 1, 0.5f, 1);
  _TurnToPlayer(_PlayerPosition());
  line();
  line();
  lingering();
}

void Q1BossKoboldLogic::_WallCheckAndReverse() {
  if (!_platbox) return;
  // Taken from the speed and not from the facing. A speed of exactly 0 checks the left side.
  const bool right = _velocity.x > 0;
  const eng::Vec2 top = GL::C_GetBoxCorner(_platbox, right, true, 0, 0);
  const eng::Vec2 bottom = GL::C_GetBoxCorner(_platbox, right, false, 0, 0.25f);
  if (GL::C_CastMultiRays(top, bottom, {right ? 0.2f : -0.2f, 0}, GL::mask_GROUND, 4)) {
    _velocity.x = -_velocity.x;
    // Turned along with the speed; the beams of the running part would otherwise fire backwards
    // after a bounce.
    _FaceLeft(!FacingLeft());
  }
}

// ---- shots ----

void Q1BossKoboldLogic::_ShootBeam(float gun_angle, float bullet_displacement) {
  // The shot starts on a circle around him, not at his centre; d is the unit direction, later
  // scaled to a speed of 20.
  const eng::Vec2 s = GL::M_GetPointOnCircle(_Position(), bullet_displacement, gun_angle);
  const eng::Vec2 d = GL::M_AngleToVector2(gun_angle, 1);
  _CommonSfx(113, 1, 0.2f, _Pitch(0.9f, 0.1f));
  _Particles(C_PART::SINGLE_SPARK_RAY, {s.x, s.y, 0}, 0, d, DIRECTION::NONE, GL::red_color);
  if (!QM2::item_gen) return;
  if (ProjectileLogic* p = QM2::item_gen->SummonProjectile({s.x, s.y, 0}))
    p->SetProjectileType(ProjectileLogic::PROJECTILE_TYPE::Q1_KOBOLD_BULLET, nullptr)
        ->SetMovement(ProjectileLogic::PROJECTILE_MOVE::STRAIGHT, d * 20.f, gun_angle, 0, 0, true, 0, 0);
}

void Q1BossKoboldLogic::_ShootMissile() {
  // Counted before anything is summoned, so the snipe still comes to its end when there is no item
  // generator.
  ++_attack_count;
  _CommonSfx(116, 1, 0.2f, _Pitch(0.9f, 0.1f));
  const eng::Vec3 me = _Position();
  // Aimed at where the player is at the moment of firing, while his facing was set from the place
  // at the state's start. The two can differ if the player runs past him.
  const eng::Vec3 to = _PlayerPosition() - me;
  const float a = GL::M_Vector2ToAngle({to.x, to.y});
  const eng::Vec2 s = GL::M_GetPointOnCircle(me, 1.75f, a);
  const eng::Vec2 d = GL::M_AngleToVector2(a, 1);
  if (QM2::item_gen)
    if (ProjectileLogic* p = QM2::item_gen->SummonProjectile({s.x, s.y, 0}))
      p->SetProjectileType(ProjectileLogic::PROJECTILE_TYPE::Q1_KOBOLD_MISSILE, nullptr)
          ->SetMovement(ProjectileLogic::PROJECTILE_MOVE::STRAIGHT_BUILDUP, d * 30.f, a, 0, 1.25f, d.x > 0, -15, 0);
  _Particles(C_PART::SPARK_RAYS, {s.x, s.y, 0}, 0, d, DIRECTION::UP, GL::red_color);
  if (QM2::juicer && _sprite)
    QM2::juicer->J_RotateSineWobble(&_sprite->transform(), 0.25f, 6, 1, FacingLeft(), eng::Ease::Linear, nullptr, 0);
}

// ---- hits taken ----

bool Q1BossKoboldLogic::ReceiveAttackResult(Hurtbox_AttackResult attack_result) {
  // While he steals and eats, hits are dropped before any damage, popup or knock-back, so nothing
  // can break the theft sequence.
  if (_InState(&Q1BossKoboldLogic::_STATE_StealEat1) || _InState(&Q1BossKoboldLogic::_STATE_StealEat2) ||
      _InState(&Q1BossKoboldLogic::_STATE_StealEat3))
    return false;
  // Keeps the defeat from being started a second time by a late hit.
  if (_InState(&Q1BossKoboldLogic::_STATE_Defeated) || IsDefeated()) return false;
  bool big = false;
  if (attack_result.HasAttackEffect(EFFECT::SUPER_EFFECTIVE)) {
    const float now = eng::time().time;
    // A super-effective hit within a second of the last accepted one is ignored whole, and does
    // not extend the window. At 99 each, four of them take 396 of his 400 hp, so a fifth is
    // needed.
    if (now - _prev_BIG_dmg_time < 1) return false;
    _prev_BIG_dmg_time = now;
    hp -= 99;
    _ShowDamage(99, STYLE::NUM_POPUP_FALL_FLASH_RED);
    big = true;
  } else if (attack_result.HasAttackEffect(EFFECT::BOMB)) {
    hp -= 20;
    _ShowDamage(20, STYLE::NUM_POPUP_FALL_FLASH_RED);
  } else {
    hp -= attack_result.final_damage_transferred;
    _ShowDamage(attack_result.final_damage_transferred, STYLE::NUM_POPUP_N_FALL);
  }
  _UpdateHealthBars(hp, max_hp, true);
  // Checked before the knock-back, so the last hit goes to the defeat and not to the hurt state.
  // hp may be below 0 here.
  if (hp <= 0) {
    _Defeat();
    return true;
  }
  if (QM2::juicer && _sprite)
    QM2::juicer->J_ScaleSineWobble(&_sprite->transform(), 0.175f, 0.3f, 2, eng::Ease::Linear, nullptr, 0);
  _Particles(C_PART::COLOR_BITS_XSMALL, _Position(), 2, {1, 1}, DIRECTION::UP, std::string(kHitBits));
  const eng::Vec2 kb = attack_result.knock_back;
  // Light hits push him without breaking his move. A knock-back of (6, 8) has length 10 and
  // becomes a momentum of (3, 4); one of (9, 12) has length 15, passes the limit and sends him to
  // HURT at full speed. A super-effective hit does so whatever its knock-back.
  if (!big && std::hypot(kb.x, kb.y) <= 14.5f) {
    _Sfx("q1_kobold_boss_hurt1", 1, 0.5f, _Pitch(1, 0.1f));
    _momentum = eng::Vec3{kb.x, kb.y, 0} * 0.5f;
    return false;
  }
  _Sfx("q1_kobold_boss_hurt2", 1, 0.5f, _Pitch(1, 0.1f));
  _velocity = {kb.x, kb.y, 0};
  // Turns him towards the side the blow came from: thrown to the right he faces left. A purely
  // vertical knock-back also faces him left.
  _FaceLeft(!(kb.x < 0));
  // The HURT case leaves _velocity alone, so the speed set above carries him. _ship_state is
  // untouched too, which lets _STATE_Hurt take up the wait for the ship again.
  _GoToState(S::HURT);
  return false;
}

void Q1BossKoboldLogic::_Defeat() {
  _DefeatGuard();
  for (int i : {4, 5, 6}) _Particles(C_PART::POW_BURST, _Position(), i, {0, 0}, DIRECTION::RIGHT, std::nullopt);
  if (_hurtbox) _hurtbox->Activate(false, 0, 0);
  // Stops the poison tick in _AfterMove, which would go on taking hp and recolouring him; the
  // white below clears a green tint that may be showing.
  _is_poisoned = false;
  if (_sprite) _sprite->SetColor(eng::Color::White());
  _CameraShake(0.1f, 0.0625f);
  _Particles(C_PART::COLOR_BITS_XSMALL, _Position(), 5, {1, 1}, DIRECTION::UP, std::string(kHitBits));
  _GlobalSfx("q1_kobold_boss_sword_hit", 1, 1);
  _Music("varidi_theme", 0, 1, false);
  _Flash(GL::C_HexToColor(GL::red_color, 255), 2, 4);
  _GoToState(S::DEFEATED);
}

// ---- animation events and script texts ----

void Q1BossKoboldLogic::InformEvent(int event_id) {
  // Numbered cues from outside the state routines. They change animations, sounds and attacks but
  // not the state, so a move's timing stays with its routine.
  switch (event_id) {
    case 0:
      _SetAnim(0);
      break;
    case 1: {
      const eng::Vec3 p = _Position();
      GL::E_PlayFootstepSfx({p.x, p.y}, 1, _Pitch(1, 0.1f), 0.5f, false, 0, false, 2);
      break;
    }
    case 2:
      _ShootMissile();
      break;
    case 3:
      _Sfx("q1_kobold_boss_slash_prep", 1, 0, 0.7f);
      _SetAnim(9);
      break;
    case 4: {
      _Sfx("q1_kobold_boss_slash", 1, 0.5f, 1.5f);
      const bool left = FacingLeft();
      // Set before the hitbox goes on, so that the swipe throws its target up and away from the
      // side he faces.
      if (_hitbox) _hitbox->attack_stats.knock_back_angle = left ? 135.f : 45.f;
      kobold_dust::SwipePuffs(_Position(), left);
      _HitboxOn(0.1f);
      break;
    }
    case 5:
      _SetAnim(18);
      break;
    case 9:
      _Sfx("q1_varidi_programming", 1, 0, 1);
      break;
    case 10:
      _OrderShip();
      break;
    default:
      break;
  }
}

void Q1BossKoboldLogic::_OnStringEvent(const std::string& message) {
  // Accepted only in the entrance pose, so a repeated message cannot restart the fight. The other
  // branch takes exactly the two-letter names 8a to 8g and passes them on as the stolen item's
  // frame.
  if (message == "start_fight") {
    if (_InState(&Q1BossKoboldLogic::_STATE_Entrance1)) _GoToState(S::ENTRANCE_2);
  } else if (message.size() == 2 && message[0] == '8' && message[1] >= 'a' && message[1] <= 'g') {
    _PlaceStolenItem(message);
  }
}

// ---- routines ----

void Q1BossKoboldLogic::_STATE_Entrance1() {}

void Q1BossKoboldLogic::_STATE_Entrance2() {
  // Steps are compared for equality, so each cue comes once per entry; the end of the state is
  // measured in seconds instead.
  const int n = _CountStep();
  if (n == 30) {
    _Music("varidi_theme", 1, 1, true);
  } else if (n == 42) {
    if (_hurtbox) _hurtbox->Activate(true, 0, 0);
    _ShowHealthBar(0, "ff0000", static_cast<float>(hp) / static_cast<float>(max_hp), true, false);
  } else if (n == 60) {
    _Sfx("q1_kobold_boss_laugh", 1, 0.4f, 1);
  }
  if (_wait_time > 3) _GoToNextMove();
}

void Q1BossKoboldLogic::_STATE_Idle() {
  if (OnGround()) _velocity.x *= 0.85f;
  if (_wait_time > 1) _GoToNextMove();
}

void Q1BossKoboldLogic::_STATE_Hurt() {
  if (OnGround()) _velocity.x *= 0.85f;
  // Both conditions must hold: a long throw keeps him hurt until he lands, however much time has
  // passed.
  if (!(_wait_time > 1 && OnGround())) return;
  if (_platbox) GL::C_UnstickPlatbox(_platbox, GL::mask_GROUND);
  if (IsShipMove(_ship_state)) {
    // A hit during a ship move does not call off the order. He returns to waiting, in an upper
    // corner for SHIP_BEAM_X and in any corner for the other two.
    const bool top = _ship_state == S::SHIP_BEAM_X;
    _GoToState(S::BUSY_WAIT_IDLE);
    _PerformCornerWarp(top);
  } else {
    _GoToNextMove();
  }
}

void Q1BossKoboldLogic::_STATE_SpinJumpFire1() {
  _WallCheckAndReverse();
  // Fires on every 25th step: the counter is set back to 0 by hand, so counting begins again after
  // each beam.
  if (_CountStep() > 24) {
    _misc_counter = 0;
    _ShootBeam(FacingLeft() ? 180.f : 0.f, 2);
  }
  if (_wait_time > 3) _GoToState(S::SPIN_JUMP_FIRE_2);
}

void Q1BossKoboldLogic::_STATE_SpinJumpFire2() {
  if (_wait_time > 0.3f) _GoToState(S::SPIN_JUMP_FIRE_3);
}

void Q1BossKoboldLogic::_STATE_SpinJumpFire3() {
  _WallCheckAndReverse();
  const int n = _CountStep();
  // The sweep is fixed once. Facing left it runs 180, 200, 220 and so on; facing right it runs
  // 360, 340, 320. A bounce off a wall later in the jump turns him but not the sweep.
  if (n == 13) {
    _spin_fire_angle = FacingLeft() ? 180.f : 360.f;
    _spin_fire_offset = FacingLeft() ? 20.f : -20.f;
  }
  if (_wait_time > 0.25f && n % 5 == 0) {
    _ShootBeam(_spin_fire_angle, 1.5f);
    _spin_fire_angle += _spin_fire_offset;
  }
  // The short delay keeps the ground contact of the take-off from counting as the landing.
  if (_wait_time > 0.2f && OnGround()) _GoToState(S::SPIN_JUMP_FIRE_4);
}

void Q1BossKoboldLogic::_STATE_SpinJumpFire4() {
  if (_wait_time > 1.3f) _GoToNextMove();
}

void Q1BossKoboldLogic::_STATE_FarSnipe1() {
  if (_wait_time > 1) _GoToState(S::FAR_SNIPE_2);
}

void Q1BossKoboldLogic::_STATE_FarSnipe2() {
  if (_wait_time > 1.6f) {
    // The count rises in _ShootMissile and not here. With one missile per pass he fires four times
    // before the next move is drawn.
    if (_attack_count < 4)
      _GoToState(S::FAR_SNIPE_2);
    else
      _GoToNextMove();
  }
}

void Q1BossKoboldLogic::_STATE_KillDash1() {
  _velocity.x *= OnGround() ? 0.85f : 0.96f;
  if (_wait_time > 0.7f) _GoToState(S::KILL_DASH_2);
}

void Q1BossKoboldLogic::_STATE_KillDash2() {
  // The flag is needed because the time test stays true for the rest of the state, and the sound
  // would start again on every step.
  if (!_played_kill_dash_sfx && _wait_time > 0.4f) {
    _Sfx("q1_kobold_boss_slash", 1, 0.5f, _Pitch(1, 0.1f));
    _played_kill_dash_sfx = true;
  }
  if (_wait_time > 0.6f) _GoToState(S::KILL_DASH_3);
}

void Q1BossKoboldLogic::_STATE_KillDash3() {
  _velocity.x *= 0.9f;
  kobold_dust::DashDust(_CountStep(), OnGround(), FacingLeft(), _Position());
  // The count is 1 after the first slash and 2 after the second, and both lead to another pass.
  // After the third it is 3, so he rests until 2 seconds are over.
  if (_wait_time > 0.6f && _attack_count <= 2)
    _GoToState(S::KILL_DASH_2);
  else if (_wait_time > 2)
    _GoToNextMove();
}

void Q1BossKoboldLogic::_STATE_Defeated() {
  const int n = _CountStep();
  if (n == 30) {
    _GlobalSfx("q1_kobold_boss_bad_food", 1, 1);
    _ExitHealthBar(0);
  } else if (n == 120) {
    const eng::Vec3 old = _Position();
    // Lifts him 20 units out of view. Gravity must go to 0 as well, or he would fall back into the
    // arena during the closing line.
    _transform->SetPosition({old.x, old.y + 20, 0});
    _ShowWarpEffects(old, false);
    _gravity = 0;
  } else if (n == 156) {
    RunGis("cutscene,take_control$false,line$VARIDI_BOSS_END", {0, 0, 0});
  } else if (n == 564) {
    _GlobalSfx("victory_fanfare", 1, 1);
  } else if (n == 636) {
    LevelBuildLogic::BroadcastPuzzleMsg(2, PUZZLE_MSG::FLIP_OFF);
    const std::string pack = ScriptPack(7);
    if (!pack.empty()) RunGis(pack, {0, 0, 0});
    _Music("astral_garden", 1, 0.25f, false);
    // Cleared before he is recycled, so that no routine of the finished fight stays attached.
    StateFn = nullptr;
    _Recycle();
    // If the fight ended before the ceiling was broken, the ship is sent the order now.
    if (!_crashed_cieling) RunGis("send_message,k_ride,crash_cieling", {0, 0, 0});
  }
}
