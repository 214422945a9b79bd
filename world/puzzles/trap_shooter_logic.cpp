// Trap shooters: set-up, messages, the plates' shots, the statues' volleys and their breaking.
#include "world/trap_shooter_logic.h"

#include <stdexcept>

#include "core/gl.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "effects/camera_logic.h"
#include "effects/juice_engine.h"
#include "engine/core/engine.h"
#include "engine/core/forget_hooks.h"
#include "engine/render/animator.h"
#include "engine/render/renderer.h"
#include "physics_combat/item_generator.h"
#include "physics_combat/projectile_logic.h"
#include "world/puzzles/puzzle_kit.h"

namespace {

using PT = ProjectileLogic::PROJECTILE_TYPE;

// Fires projectiles from wall plates and statues when a puzzle message arrives. `Activate` records
// the message and `_Fire` enforces a minimum gap; then the laser plate shoots at once and repeats
// itself, while the others start after a short delay, the statues with several darts. The repeats
// are room-bound delayed calls that share `_shot_num` or the last message as their state. Statues
// also take damage and, when broken, drop loot and go back to their pool.
float Now() { return eng::time().time; }

// The plates' shot by direction: velocity (tiles/s), knock angle, projectile angle, laser offset.
struct PlateAim {
  // Kept together so that a shot's flight, knock and picture agree on one direction.
  eng::Vec2 velocity;
  float knock_angle, angle;
  eng::Vec2 laser_offset;
};

// A plate facing left shoots at 20 tiles per second to the left, drawn at 180 degrees, and a laser
// starts 0.2 to the left of the plate's centre.
PlateAim AimOf(DIRECTION d) {
  switch (d) {
    case DIRECTION::LEFT:
      return {{-20, 0}, 135, 180, {-0.2f, 0}};
    case DIRECTION::RIGHT:
      return {{20, 0}, 45, 0, {0.2f, 0}};
    case DIRECTION::DOWN:
      return {{0, -20}, 270, 270, {0, -0.2f}};
    default:  // UP and any other
      return {{0, 20}, 90, 90, {0, 0.2f}};
  }
}

}  // namespace

void TrapShooterLogic::Awake() {
  _transform = &transform();
  // Found among the children, so the child hurtbox has to exist before this component is added.
  _hurtbox = object()->GetComponentInChildren<Hurtbox>(true);
  for (eng::SpriteRenderer* r : object()->GetComponentsInChildren<eng::SpriteRenderer>(true))
    if (r->object() != object()) {
      _sprite = r;
      break;
    }
  if (_sprite) _anim = _sprite->GetComponent<eng::Animator>();
}

void TrapShooterLogic::InitializeShooterLogic(int profile, DIRECTION dir, int /*puzzle_id*/,
                                              const std::string& object_code, int initial_state) {
  // 1.
  _object_code = object_code;
  _prev_puzzle_msg = PUZZLE_MSG::NONE;
  _direction = dir;
  // Counts as a shot, so the first message has to come at least one minimum gap after set-up.
  _last_time_fired = Now();
  // Any non-zero initial state mutes the shooter's own sounds; it still fires.
  _is_silent = initial_state != 0;
  if (profile == 0 || profile == 1) {
    // 2. plates
    _type = static_cast<PROFILE>(profile);
    puzzle::SetAnim(_anim, profile);
    if (_hurtbox) _hurtbox->Activate(false, 0.f, 0.f);
    // Undoes the mirroring that a left-facing statue sets.
    transform().SetLocalScale({1, 1, 1});
    // The picture faces right at 0 degrees and is turned for the other directions; other values
    // leave the rotation as it is.
    switch (dir) {
      case DIRECTION::LEFT:
        transform().SetLocalEulerAngles({0, 0, 180});
        break;
      case DIRECTION::RIGHT:
        transform().SetLocalEulerAngles({0, 0, 0});
        break;
      case DIRECTION::UP:
        transform().SetLocalEulerAngles({0, 0, 90});
        break;
      case DIRECTION::DOWN:
        transform().SetLocalEulerAngles({0, 0, 270});
        break;
      default:
        break;
    }
  } else if (profile == 2 || profile == 3) {
    // 3. statues
    _type = static_cast<PROFILE>(profile);
    puzzle::SetAnim(_anim, profile);
    if (_hurtbox) {
      // Profile 2 gets a hurtbox 0.75 wide and profile 3 one 0.5 wide, both 2 high.
      _hurtbox->SetColliderSize({profile == 2 ? 0.75f : 0.5f, 2.f}, {0, 0});
      _hurtbox->defense = 4;
      _hurtbox->Activate(true, 0.f, 0.f);
    }
    // Set on each set-up, because a broken statue returns to the pool with its health used up.
    hp = kStatueHp;
    if (dir == DIRECTION::RIGHT)
      transform().SetLocalScale({1, 1, 1});
    else if (dir == DIRECTION::LEFT)
      transform().SetLocalScale(GL::flipped_x);
    else
      throw std::runtime_error("Q1 Face/Snake Statues can only face in the LEFT or RIGHT directions!");
  }
}

void TrapShooterLogic::Activate(PUZZLE_MSG new_message) {
  if (!isActiveAndEnabled()) return;
  // Stored before firing, because the laser's beat reads it to decide whether to go on. A message
  // that fires nothing still matters: it is what stops the beat.
  _prev_puzzle_msg = new_message;
  if (new_message == PUZZLE_MSG::ACTIVATE || new_message == PUZZLE_MSG::FLIP_ON) _Fire();
}

void TrapShooterLogic::_Fire() {
  const float gap = _type == PROFILE::Q1_PLATE_LASER ? kLaserMinGap : kOtherMinGap;
  // Requests inside the gap are dropped, not queued.
  if (Now() - _last_time_fired < gap) return;
  _last_time_fired = Now();
  // Each volley starts from its first dart; the delayed dart calls count up from here.
  _shot_num = 0;
  switch (_type) {
    case PROFILE::Q1_PLATE_ARROW:
      puzzle::Later(kVolleyStart, [this] { _FirePlateArrow(); });
      break;
    case PROFILE::Q1_PLATE_LASER:
      _FirePlateLaser();
      break;
    case PROFILE::Q1_SNAKE_STATUE:
      puzzle::Later(kVolleyStart, [this] { _FireSnakeDarts(); });
      break;
    case PROFILE::Q1_FACE_STATUE:
      puzzle::Later(kVolleyStart, [this] { _FireFaceDarts(); });
      break;
  }
}

void TrapShooterLogic::_PlateShot(int projectile_type, eng::Vec3 from) {
  // Without the item generator the sound and smoke still play, but nothing is shot.
  if (!QM2::item_gen) return;
  const PlateAim aim = AimOf(_direction);
  QM2::item_gen->SummonProjectile(from)
      ->SetProjectileType(static_cast<PT>(projectile_type), nullptr)
      ->SetMovement(ProjectileLogic::PROJECTILE_MOVE::STRAIGHT, aim.velocity, aim.knock_angle, aim.angle, 0.f,
                    true, 0.f, 0.f);
}

void TrapShooterLogic::_FirePlateLaser() {
  // The beat ends at its next tick once the last message is neither ACTIVATE nor FLIP_ON.
  if (_prev_puzzle_msg != PUZZLE_MSG::ACTIVATE && _prev_puzzle_msg != PUZZLE_MSG::FLIP_ON) return;
  // Books the next beat before shooting, so one ACTIVATE keeps the laser firing until another kind
  // of message arrives.
  puzzle::Later(kLaserBeat, [this] { _FirePlateLaser(); });
  // Moves the gap test in `_Fire` along with each beat, so a repeated ACTIVATE within
  // `kLaserMinGap` of the latest shot can't start a second chain.
  _last_time_fired = Now();
  // The time is shared by all laser plates, so a row of them firing together makes one sound per
  // `kSharedShotSound`. A silent plate doesn't touch the time and so can't mute the others.
  if (!_is_silent && Now() - _PREV_TRAP_LASER_SHOOT_TIME > kSharedShotSound) {
    _Sfx("q1_kobold_shoot", 0.f, 1.1f, 0.f);
    _PREV_TRAP_LASER_SHOOT_TIME = Now();
  }
  const eng::Vec3 at = transform().position();
  puzzle::Particles(ParticleGenerator_C_PART::Q1_CLOUD, at, -1, {0.5f, 0.5f}, _direction,
                    std::string(GL::white_color));
  const eng::Vec2 off = AimOf(_direction).laser_offset;
  _PlateShot(static_cast<int>(PT::Q1_PLATE_LASER), {at.x + off.x, at.y + off.y, 0.f});
}

void TrapShooterLogic::_FirePlateArrow() {
  _Sfx("q1_blow_dart", 0.4f, GL::M_RandomPitch(1.f, 0.1f), 0.f);
  // The reload sound follows the shot by 0.35 s.
  _Sfx("q1_trap_arrow_reload", 0.4f, GL::M_RandomPitch(1.f, 0.1f), 0.35f);
  const eng::Vec3 at = transform().position();
  puzzle::Particles(ParticleGenerator_C_PART::Q1_CLOUD, at, -1, {0.5f, 0.5f}, _direction, std::nullopt);
  _PlateShot(static_cast<int>(PT::Q1_PLATE_ARROW), at);
}

// Statues face left or right, so the dart flies along x and `AimOf` isn't needed. The smoke can be
// offset from the point where the dart starts.
void TrapShooterLogic::_Helper_FireDart(eng::Vec3 spawn_position, eng::Vec3 smoke_offset) {
  puzzle::Particles(ParticleGenerator_C_PART::Q1_CLOUD, spawn_position + smoke_offset, -1, {0.5f, 0.5f},
                    _direction, std::nullopt);
  _Sfx("q1_blow_dart", 0.4f, GL::M_RandomPitch(1.4f, 0.1f), 0.f);
  if (!QM2::item_gen) return;
  const bool left = _direction == DIRECTION::LEFT;
  QM2::item_gen->SummonProjectile(spawn_position)
      ->SetProjectileType(PT::Q1_BLOW_DART, nullptr)
      ->SetMovement(ProjectileLogic::PROJECTILE_MOVE::STRAIGHT, {left ? -20.f : 20.f, 0}, left ? 135.f : 45.f,
                    0.f, 0.f, !left, 0.f, 0.f);
}

void TrapShooterLogic::_ReloadSound() {
  _Sfx("q1_trap_arrow_reload", 0.4f, GL::M_RandomPitch(1.f, 0.1f), 0.35f);
}

void TrapShooterLogic::_FireSnakeDarts() {
  const eng::Vec3 at = transform().position();
  const bool left = _direction == DIRECTION::LEFT;
  eng::Vec3 from;
  // The three darts leave from different points. For a statue at x = 10 facing right they start at
  // x 9.875, 10.5 and 10, and at -0.125, 0.25 and 0.8125 from its height; facing left mirrors the
  // x offsets.
  if (_shot_num == 0)
    from = {at.x + (left ? 0.125f : -0.125f), at.y - 0.125f, at.z};
  else if (_shot_num == 1)
    from = {at.x + (left ? -0.5f : 0.5f), at.y + 0.25f, at.z};
  else
    from = {at.x, at.y + 0.8125f, at.z};
  // The start point is chosen above, before the count goes up. The count becomes 1 and 2 after the
  // first two darts, which book the next one, and 3 after the last, which plays the reload sound.
  if (++_shot_num <= 2)
    puzzle::Later(kDartsApart, [this] { _FireSnakeDarts(); });
  else
    _ReloadSound();
  _Helper_FireDart(from, {0, 0, 0});
}

void TrapShooterLogic::_FireFaceDarts() {
  const eng::Vec3 at = transform().position();
  // Reads the side from the scale, which set-up mirrors for LEFT.
  const bool facing_right = transform().localScale().x > 0.f;
  const float d = facing_right ? -0.3f : 0.3f;
  // The first dart leaves low and the second high; `_shot_num` going from 0 to 1 to 2 ends the
  // volley after two.
  const eng::Vec3 from{at.x + d, at.y + (_shot_num == 0 ? -0.65625f : 0.15625f), at.z};
  if (++_shot_num <= 1)
    puzzle::Later(kDartsApart, [this] { _FireFaceDarts(); });
  else
    _ReloadSound();
  // The smoke offset cancels `d`, so the smoke appears at the statue's own x while the dart starts
  // 0.3 behind it.
  _Helper_FireDart(from, {facing_right ? 0.3f : -0.3f, 0, 0});
}

bool TrapShooterLogic::ReceiveAttackResult(Hurtbox_AttackResult attack_result) {
  const eng::Vec3 at = transform().position();
  // 1.
  const bool bombed = attack_result.HasAttackEffect(Hitbox_ATK_EFFECT::BOMB);
  // Bombs count double: a transferred damage of 3 takes 6 off, and the number shown is 6 as well.
  const int damage = attack_result.final_damage_transferred * (bombed ? 2 : 1);
  hp -= damage;
  if (QM2::item_gen)
    QM2::item_gen->DisplayNumber(at, damage,
                                 bombed ? ItemGenerator::DISPLAY_STYLE::NUM_POPUP_FALL_FLASH_RED
                                        : ItemGenerator::DISPLAY_STYLE::NUM_POPUP_N_FALL,
                                 nullptr);
  // 2.
  if (hp >= 1) {
    if (JuiceEngine* juice = puzzle::Juice(); juice && _sprite)
      juice->J_ShakeZero(&_sprite->transform(), 0.125f, 0.03125f, eng::Ease::Linear, nullptr);
    puzzle::Particles(ParticleGenerator_C_PART::COLOR_BITS_XSMALL, at, 3, {1, 1}, DIRECTION::NONE,
                      std::string("a09565"));
    return false;
  }
  // 3. broken, unless it already went back to its pool
  if (eng::engine().pools().IsRecycled(object())) return false;
  if (QM2::save_file) QM2::save_file->OC_WriteAndDoGisCmd(_object_code, "", at);
  if (QM2::camera_control) QM2::camera_control->ActionShake(0.1f, 0.0625f, 2, 0, false);
  puzzle::Particles(ParticleGenerator_C_PART::COLOR_BITS, at, 6, {1, 1}, DIRECTION::NONE,
                    std::string("a09565"));
  puzzle::Particles(ParticleGenerator_C_PART::Q1_CLOUD, at, 2, {1, 1}, DIRECTION::NONE,
                    std::string(GL::white_color));
  if (_type == PROFILE::Q1_SNAKE_STATUE)
    puzzle::Particles(ParticleGenerator_C_PART::Q1_DEBRIS_SNAKE_STATUE, at, 3, attack_result.knock_back,
                      DIRECTION::NONE, std::nullopt);
  _Sfx("q1_rock_break", 0.4f, GL::M_RandomPitch(1.f, 0.1f), 0.f);
  if (QM2::item_gen) QM2::item_gen->DropLoot(at, "Q1_DART_STATUE", true);
  // Comes last, after the effects and the loot; `at` was copied at the top, so they all use the
  // place where the statue stood.
  eng::engine().pools().Recycle(object());
  return true;
}

void TrapShooterLogic::_Sfx(const std::string& name, float pan, float pitch, float delay) {
  // Every sound of the shooter goes through here, so `_is_silent` is tested in one place; the
  // shared laser sound tests it as well, to leave the shared time alone.
  if (!_is_silent) puzzle::SfxDelayed(name, transform().position(), 1.f, pan, pitch, delay);
}

namespace {
// Game times kept for the whole game: a new engine's clock starts at 0 again, and so do they.
void ForgetTrapShotTime() {
  // With a clock back at 0 and an old time of 500, the difference would be negative and laser
  // plates would stay mute until the clock passed 500 again.
  TrapShooterLogic::_PREV_TRAP_LASER_SHOOT_TIME = 0.f;
}
// The constant exists so that the hook is registered during static initialisation; its value isn't
// read.
[[maybe_unused]] const bool kTrapShotTimeForgotten = eng::AddForgetHook(&ForgetTrapShotTime);
}  // namespace
