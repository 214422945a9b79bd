/*
 * Drives five kinds of town animal: two roaming ones with moods that react to hits, and three that
 * stand still and respond to petting. An Initialize method picks the profile and, for the roamers,
 * the first state. From then on FixedUpdate advances a shared timer, runs the handler held in
 * StateFn, applies gravity and moves the body. Handlers change state through _Puki_GoToState or
 * _Perro_GoToState, which reset the timer and step counter and install the next handler. The hurt
 * level, raised by hits and partly restored from the save file, decides whether a nearby player is
 * ignored, fled from or attacked.
 */
#include "town/animal_life_logic.h"

#include <cmath>

#include "core/db.h"
#include "core/i_vizu_script.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "core/services.h"
#include "core/sprite_event_script.h"
#include "effects/juice_engine.h"
#include "effects/particle_generator.h"
#include "effects/sound_generator.h"
#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/render/animator.h"
#include "engine/render/renderer.h"
#include "physics_combat/item_generator.h"
#include "physics_combat/mover2.h"
#include "physics_combat/projectile_logic.h"
#include "script/values/gis_values.h"

using RULE = Mover2::MOVER_COLLISION_RULE;
using PUKI = AnimalLifeLogic::PUKI_STATE;
using PERRO = AnimalLifeLogic::PERRO_STATE;

// ---------------------------------------------------------------------------------------------
// Shared by the large and the small animals

namespace animal {

float Random() { return eng::engine().random().Value(); }

void Sfx(const std::string& name, eng::Vec3 at, float volume, float pan, float pitch, float deviation,
         float delay) {
  const float p = GL::M_RandomPitch(pitch, deviation);
  if (QM2::sound_g) QM2::sound_g->PlayUncommonSfx(name, at, volume, pan, p, delay);
}

void BlueSweat(eng::Vec3 at) {
  if (QM2::p_g)
    QM2::p_g->GenerateCustomParticles(ParticleGenerator::C_PART::COLOR_BITS_XSMALL, at, 1, {0, 0},
                                      DIRECTION::NONE, std::string("00aeef"), false);
}

void RedSteam(eng::Vec3 at) {
  if (QM2::p_g)
    QM2::p_g->GenerateCustomParticles(ParticleGenerator::C_PART::Q1_CLOUD, at, -1, {0.5f, 0.5f},
                                      DIRECTION::UP, std::string("ff0000"), false);
}

void RunGis(const std::string& gis, eng::Vec3 at) {
  if (!gis.empty() && QM2::services.gis_process_instructions) QM2::services.gis_process_instructions(gis, at);
}

// The fallback is returned when there is no player. Callers here pass the animal's own position,
// so an absent player is neither to the right nor above: _PlayerRight then gives false, _RunAway
// goes right and _RunToward goes left.
eng::Vec3 PlayerPosition(eng::Vec3 fallback) {
  return QM2::vizu_script && QM2::vizu_script->GetTransform() ? QM2::vizu_script->GetTransform()->position()
                                                              : fallback;
}

// Measures in the x/y plane and ignores z. With no player it returns a huge distance, so every
// "closer than" test fails and every "farther than" test passes, which lets a frightened run end
// normally.
float PlayerDistance(eng::Vec3 from) {
  if (!QM2::vizu_script || !QM2::vizu_script->GetTransform()) return 1e9f;
  const eng::Vec3 p = QM2::vizu_script->GetTransform()->position();
  return std::hypot(p.x - from.x, p.y - from.y);
}

}  // namespace animal

using animal::Random;
using animal::Sfx;

// ---------------------------------------------------------------------------------------------
// Creation and set-ups

void AnimalLifeLogic::Awake() {
  _transform = &transform();
  _platbox = GetComponent<eng::BoxCollider2D>();
  _mover2 = GetComponent<Mover2>();
  _sprite = object()->GetComponentInChildren<eng::SpriteRenderer>(true);
  _anim = object()->GetComponentInChildren<eng::Animator>(true);
  _hurtbox = object()->GetComponentInChildren<Hurtbox>(true);
  _hitbox = object()->GetComponentInChildren<Hitbox>(true);
  if (_hurtbox) _hurtbox->SetLogicHolder(_transform);
  if (_hitbox) _hitbox->SetLogicHolder(_transform);
  if (auto* events = object()->GetComponentInChildren<SpriteEventScript>(true)) events->client = this;
}

// Clears the values an earlier initialization may have left behind. It must run before the
// caller's own settings, because it resets the hurt level and overwrites the command string.
void AnimalLifeLogic::_CommonSetUp(PROFILE type, const std::string& object_code, const std::string& gis) {
  _type = type;
  _object_code = object_code;
  _gis_cmd = gis;
  _vizu_transform = QM2::vizu_script ? QM2::vizu_script->GetTransform() : nullptr;
  _gravity = -30.f;
  _terminal_vy = -13.f;
  _velocity = {};
  _hurt_lvl = 0;
  if (_mover2) _mover2->SetCollisionRule(RULE::TEAM_ENEMY_GHOST);
  _HitboxOff();
}

// Expects two vectors separated by a comma; fewer than two parts makes at() throw
// std::out_of_range. Each edge is pulled inward by 0.4, so edges at x = -3 and x = 3 become
// turning points at -2.6 and 2.6.
void AnimalLifeLogic::_ReadFieldEdges(const std::string& two_vectors) {
  const std::vector<std::string_view> v = gis::SplitChar(two_vectors, ',');
  _field_leftside = gis::ParseVec(v.at(0)) + eng::Vec3{0.4f, 0, 0};
  _field_rightside = gis::ParseVec(v.at(1)) - eng::Vec3{0.4f, 0, 0};
}

void AnimalLifeLogic::InitializePuki(const std::string& move_range_instructions, const std::string& gis_cmd,
                                     const std::string& object_code) {
  _CommonSetUp(PROFILE::Q1_PUKI, object_code, gis_cmd);
  object()->SetTag(GL::tag_enemy_pass);
  _ReadFieldEdges(move_range_instructions);
  if (_platbox) {
    _platbox->SetSize({1, 1});
    _platbox->SetOffset({0, 0.0625f});
  }
  // Comes after the resize so that the ray spacing is worked out with the box at its new size.
  if (_mover2) _mover2->CalculateRaySpacing();
  if (_hurtbox) {
    _hurtbox->SetColliderSize({1, 1}, {0, 0.0625f});
    _hurtbox->poise = 2;
    _hurtbox->Activate(true, 0, 0);
  }
  if (_hitbox) _hitbox->SetColliderSize(true, 1, 0.8f, {0.1f, 0.0625f});
  SaveFile* save = QM2::save_file;
  // Both records can exist at once, since "scared" is written on the way to "angry", so the
  // stronger one has to be tested first. The level is restored to the start of its band: after
  // three hits and a reload it is 2 again, and two more hits are needed to reach 4.
  if (save && save->OC_Exists(_object_code + "angry")) {
    _hurt_lvl = 4;
    _Puki_GoToState(PUKI::ANGERED_IDLE);
  } else if (save && save->OC_Exists(_object_code + "scared")) {
    _hurt_lvl = 2;
    _Puki_GoToState(PUKI::FRIGHTENED_IDLE);
  } else {
    _Puki_GoToState(PUKI::IDLE);
  }
}

void AnimalLifeLogic::InitializePerro(const std::string& instructions, const std::string& gis_cmd,
                                      const std::string& object_code) {
  _CommonSetUp(PROFILE::Q1_PERRO, object_code, gis_cmd);
  object()->SetTag(GL::tag_enemy_ghost);
  if (_platbox) {
    _platbox->SetSize({0.625f, 0.9375f});
    _platbox->SetOffset({0, 0});
  }
  if (_mover2) _mover2->CalculateRaySpacing();
  if (_hurtbox) {
    _hurtbox->SetColliderSize({0.8f, 1}, {0, 0});
    _hurtbox->poise = 1;
    _hurtbox->Activate(true, 0, 0);
  }
  _Face(Random() < 0.5f);
  if (_sprite) GL::ResolveSpriteRenderOrder(_sprite, GL::M_CreateSortOrder_Objects40s());
  // The text before the first '*' holds the field edges. An optional second part names the save
  // flag of the egg, and its presence is what makes the perro start on a nest.
  const std::vector<std::string_view> parts = gis::SplitChar(instructions, '*');
  _ReadFieldEdges(std::string(parts.at(0)));
  _egg_save_index = -1;
  SaveFile* save = QM2::save_file;
  // Saved moods win over the nest, so a scared or escaped perro never returns to it. As with the
  // puki, the higher level is tested first because the "scared" record may be present too.
  if (save && save->OC_Exists(_object_code + "escape")) {
    _hurt_lvl = 4;
    _Perro_GoToState(PERRO::FRIGHTENED_IDLE);
  } else if (save && save->OC_Exists(_object_code + "scared")) {
    _hurt_lvl = 2;
    _Perro_GoToState(PERRO::FRIGHTENED_IDLE);
  } else if (parts.size() > 1) {
    _egg_save_index = save ? save->TranslateSaveIndex(std::string(parts[1])) : -1;
    // With no save file the flag counts as unset and the perro nests.
    const bool laid = save && save->GetBool(_egg_save_index);
    _Perro_GoToState(laid ? PERRO::IDLE : PERRO::NESTING);
  } else {
    _Perro_GoToState(PERRO::IDLE);
  }
}

// These animals have no state handler and their hurtbox is switched off. FixedUpdate still applies
// gravity and moves them, so they settle on the ground below.
void AnimalLifeLogic::_StillAnimalSetUp(PROFILE type, DIRECTION dir, const std::string& tag, eng::Vec2 body,
                                        int pose) {
  _CommonSetUp(type, "", "");
  _Face(dir == DIRECTION::RIGHT);
  object()->SetTag(tag);
  // Without this, an object that was set up earlier as a puki or perro would go on running its old
  // handler.
  StateFn = nullptr;
  if (_hurtbox) _hurtbox->Activate(false, 0, 0);
  if (_platbox) {
    _platbox->SetSize(body);
    _platbox->SetOffset({0, 0});
  }
  if (_mover2) _mover2->CalculateRaySpacing();
  _SetPose(pose);
}

void AnimalLifeLogic::InitializeCamel(DIRECTION dir) {
  _StillAnimalSetUp(PROFILE::Q1_CAMEL, dir, GL::tag_enemy_pass, {1.75f, 2.f}, 20);
}

void AnimalLifeLogic::InitializeDog(DIRECTION dir) {
  _StillAnimalSetUp(PROFILE::Q1_DOG, dir, GL::tag_enemy_ghost, {1.f, 0.625f}, 30);
}

void AnimalLifeLogic::InitializeCat(DIRECTION dir, const std::string& GIS_when_pet) {
  _StillAnimalSetUp(PROFILE::Q1_CAT, dir, GL::tag_enemy_ghost, {1.25f, 0.5f}, 40);
  // Has to follow the shared set-up, which stores an empty command. _misc_count serves the cat as
  // a pose toggle, not as a step counter, and starts at 0 to match pose 40.
  _gis_cmd = GIS_when_pet;
  _misc_count = 0;
}

// ---------------------------------------------------------------------------------------------
// Common mechanics

void AnimalLifeLogic::_SetPose(int pose) {
  if (_anim) _anim->SetInteger(GL::anim, pose);
}

int AnimalLifeLogic::Pose() const { return _anim ? _anim->GetInteger(GL::anim) : -1; }

// Facing has no field of its own; the sign of the root's x scale is the record that _FacingRight
// reads back.
void AnimalLifeLogic::_Face(bool right) {
  _transform->SetLocalScale(right ? eng::Vec3{1, 1, 1} : GL::flipped_x);
}

bool AnimalLifeLogic::_FacingRight() const { return _transform->localScale().x > 0; }

bool AnimalLifeLogic::_PlayerRight() const {
  return animal::PlayerPosition(_transform->position()).x > _transform->position().x;
}

void AnimalLifeLogic::_RunAway(float speed) {
  const bool right = !_PlayerRight();
  _velocity.x = right ? speed : -speed;
  _Face(right);
}

void AnimalLifeLogic::_RunToward(float speed) {
  const bool right = _PlayerRight();
  _velocity.x = right ? speed : -speed;
  _Face(right);
}

bool AnimalLifeLogic::_OnGround() const { return _mover2 && _mover2->collision_info.below; }

// Casts four rays 0.3 forward from the leading side of the body and hops when ground or a liftable
// is in the way. The direction comes from the velocity, not the facing, and zero counts as left.
// With gravity at -30, a launch speed of 10 rises about 10 * 10 / 60 = 1.67 units.
void AnimalLifeLogic::_ScanForJump() {
  if (!_OnGround() || !_platbox) return;
  const bool right = _velocity.x > 0;
  const eng::Vec2 top = GL::C_GetBoxCorner(_platbox, right, true, 0.f, 0.1f);
  const eng::Vec2 bottom = GL::C_GetBoxCorner(_platbox, right, false, 0.f, 0.1f);
  if (!GL::C_CastMultiRays(top, bottom, {right ? 0.3f : -0.3f, 0}, GL::mask_GROUND_LIFTABLE, 4)) return;
  _WobbleAdvanced(0.3f, 0.25f, 1, 0);
  _velocity.y = 10;
  // Marks the animal as airborne at once, so code later in the same step, such as the re-aiming in
  // _STATE_PukiAngeredRun, does not treat it as still grounded.
  _mover2->collision_info.below = false;
}

void AnimalLifeLogic::_Wobble(float duration, float stretch, int iterations) {
  if (QM2::juicer && _sprite)
    QM2::juicer->J_ScaleSineWobble(&_sprite->transform(), duration, stretch, iterations, eng::Ease::Linear,
                                   nullptr, 0.f);
}

void AnimalLifeLogic::_WobbleAdvanced(float duration, float stretch, int iterations, int axis_mode) {
  if (QM2::juicer && _sprite)
    QM2::juicer->J_ScaleSineWobbleAdvanced(&_sprite->transform(), {1, 1, 1}, duration, stretch, iterations,
                                           axis_mode, true, eng::Ease::Linear, nullptr, 0.f, 0.f);
}

void AnimalLifeLogic::_Shake() {
  if (QM2::juicer && _sprite)
    QM2::juicer->J_ShakeZero(&_sprite->transform(), 0.5f, 0.0625f, eng::Ease::Linear, nullptr);
}

void AnimalLifeLogic::_HitboxOff() {
  if (_hitbox && _hitbox->object()->activeSelf()) _hitbox->Deactivate(0);
}

// The handler runs before gravity and movement, so a velocity it sets takes effect in the same
// step. A handler that changes state only swaps StateFn: the new one first runs on the next step,
// while the rest of the old one continues with reset counters unless it returns.
void AnimalLifeLogic::FixedUpdate() {
  const float dt = eng::engine().time().fixedDeltaTime;
  _wait_time += dt;
  if (StateFn) (this->*StateFn)();
  // Caps the falling speed: from rest at -30 per second squared, the limit of -13 is reached after
  // about 0.43 s. Upward speed is not limited.
  _velocity.y = std::max(_velocity.y + _gravity * dt, _terminal_vy);
  if (_mover2) {
    _mover2->Move(_velocity * dt);
    if (_mover2->collision_info.above || _mover2->collision_info.below) _velocity.y = 0;
  } else {
    _transform->SetPosition(_transform->position() + _velocity * dt);
  }
}

// ---------------------------------------------------------------------------------------------
// The puki

void AnimalLifeLogic::_Puki_GoToState(PUKI s) {
  _wait_time = 0;
  _misc_count = 0;
  state = static_cast<int>(s);
  const eng::Vec3 at = _transform->position();
  // Entering a charge or a tackle wind-up keeps the tint and the live hitbox, so a charging puki
  // still hurts on contact while it winds up. Any other state clears both, including TACKLE, which
  // switches them on again with its own attack stats.
  if (s != PUKI::ANGER_CHARGE && s != PUKI::TACKLE_PREP) {
    if (_sprite) _sprite->SetColor({1, 1, 1, 1});
    _HitboxOff();
  }
  switch (s) {
    case PUKI::IDLE:
      _velocity.x = 0;
      if (Random() < 0.4f) {
        Sfx(std::string("q1_puki_bleat") + (Random() < 0.5f ? "1" : "2"), at, 1, 0.4f, 1, 0.2f, 0);
        _WobbleAdvanced(0.5f, 0.15f, 1, 2);
      }
      if (_hurt_lvl < 2 && Random() < 0.3f) {
        _SetPose(6);
        // _STATE_PukiIdle waits until the timer passes 2, so starting at -2 makes this pose last
        // about 4 seconds instead of 2.
        _wait_time = -2;
      } else {
        _SetPose(0);
      }
      StateFn = &AnimalLifeLogic::_STATE_PukiIdle;
      break;
    case PUKI::GRAZE:
      break;
    case PUKI::WANDER: {
      // The field edges are checked only here, on entry. A puki may therefore cross an edge during
      // a walk, and it turns back when its next walk begins.
      bool right = _FacingRight();
      if (right && at.x > _field_rightside.x)
        right = false;
      else if (!right && at.x < _field_leftside.x)
        right = true;
      _Face(right);
      _velocity.x = right ? 3.f : -3.f;
      _SetPose(1);
      StateFn = &AnimalLifeLogic::_STATE_PukiWander;
      break;
    }
    case PUKI::HURT:
      _SetPose(5);
      // One hit leaves no lasting mark, levels 2 and 3 mean scared, and 4 or more means angry.
      // From level 2 up the timer starts at 0.75, so the 1.5 second threshold in _STATE_PukiHurt
      // is reached in half the time.
      ++_hurt_lvl;
      if (_hurt_lvl >= 4) {
        if (QM2::save_file) QM2::save_file->OC_Write(_object_code + "angry");
        _wait_time = 0.75f;
        // The command is copied and cleared before it runs, so a fifth hit finds it empty and
        // RunGis does nothing.
        const std::string gis = _gis_cmd;
        _gis_cmd.clear();
        animal::RunGis(gis, at);
      } else if (_hurt_lvl >= 2) {
        if (QM2::save_file) QM2::save_file->OC_Write(_object_code + "scared");
        _wait_time = 0.75f;
      }
      StateFn = &AnimalLifeLogic::_STATE_PukiHurt;
      break;
    case PUKI::FRIGHTENED_IDLE:
      _velocity.x = 0;
      _SetPose(0);
      StateFn = &AnimalLifeLogic::_STATE_PukiFrightIdle;
      break;
    case PUKI::FRIGHTENED_RUN:
      _RunAway(8);
      _SetPose(2);
      StateFn = &AnimalLifeLogic::_STATE_PukiFrightRun;
      break;
    case PUKI::ANGERED_IDLE:
      _SetPose(0);
      _velocity.x = 0;
      StateFn = &AnimalLifeLogic::_STATE_PukiAngeredIdle;
      break;
    case PUKI::ANGER_CHARGE:
      _RunToward(9);
      _SetPose(3);
      StateFn = &AnimalLifeLogic::_STATE_PukiAngeredRun;
      if (_hitbox) {
        _hitbox->attack_stats = ItemGenerator::TableAt(DB::AT_map, "q1_puki_body_slam");
        _hitbox->Activate(5.f, 0.f);
      }
      if (_sprite) _sprite->SetColor(GL::C_HexToColor("ff9292", 255));
      break;
    case PUKI::TACKLE_PREP:
      _SetPose(7);
      Sfx("slide", at, 1, 0.4f, 1, 0.1f, 0);
      StateFn = &AnimalLifeLogic::_STATE_PukiTacklePrep;
      break;
    case PUKI::TACKLE: {
      _SetPose(4);
      const bool right = _PlayerRight();
      if (_hitbox) {
        _hitbox->attack_stats = ItemGenerator::TableAt(DB::AT_map, "q1_puki_tackle");
        // 150 is 30 mirrored about the vertical, so the knock-back points the way the puki is
        // lunging.
        _hitbox->attack_stats.knock_back_angle = right ? 30.f : 150.f;
      }
      _velocity.x = right ? 18.f : -18.f;
      _Face(right);
      _velocity.y = 8.5f;
      if (_sprite) _sprite->SetColor(GL::C_HexToColor("ff9292", 255));
      if (QM2::sound_g) QM2::sound_g->PlayCommonSfx(107, at, 1.f, 0.3f, 0.8f, 0.f);
      if (_hitbox) _hitbox->Activate(5.f, 0.f);
      StateFn = &AnimalLifeLogic::_STATE_PukiTackle;
      break;
    }
  }
}

// This check also acts: when it returns true the state has already changed, and the caller must
// not start another transition. Below level 2 it always returns false, so an unharmed puki ignores
// the player.
bool AnimalLifeLogic::_Puki_HostilesNearby() {
  const eng::Vec3 at = _transform->position();
  const float d = animal::PlayerDistance(at);
  if (_hurt_lvl >= 4 && d < 8) {
    _Puki_GoToState(PUKI::ANGER_CHARGE);
    // When the player is more than 3.5 above, the charge opens with a leap: 16 * 16 / 60 is about
    // 4.3 units high. The speed changes have to follow the transition, which sets the run speed;
    // halving 9 gives 4.5.
    if (animal::PlayerPosition(at).y - at.y > 3.5f) {
      _velocity.y = 16;
      _velocity.x *= 0.5f;
    }
    return true;
  }
  if (_hurt_lvl >= 2 && _hurt_lvl <= 3 && d < 5) {
    _Puki_GoToState(PUKI::FRIGHTENED_RUN);
    return true;
  }
  return false;
}

void AnimalLifeLogic::_STATE_PukiIdle() {
  if (_OnGround()) _velocity.x *= 0.85f;
  if (_wait_time > 2 && !_Puki_HostilesNearby()) _Puki_GoToState(PUKI::WANDER);
}

// Runs until the timer passes 2, but looks for the player and for obstacles every 13 steps, so a
// scared or angry puki can react before the walk is over.
void AnimalLifeLogic::_STATE_PukiWander() {
  if (_wait_time > 2 && !_Puki_HostilesNearby()) {
    _Puki_GoToState(PUKI::IDLE);
    return;
  }
  if (++_misc_count >= 13) {
    _misc_count = 0;
    if (!_Puki_HostilesNearby()) _ScanForJump();
  }
}

// Friction and recovery both wait for the ground, so a puki knocked into the air keeps its
// horizontal speed and stays in this state until it lands, however long that takes.
void AnimalLifeLogic::_STATE_PukiHurt() {
  if (!_OnGround()) return;
  _velocity.x *= 0.85f;
  if (_wait_time <= 1.5f) return;
  if (_hurt_lvl >= 4)
    _Puki_GoToState(PUKI::ANGER_CHARGE);
  else if (_hurt_lvl < 2)
    _Puki_GoToState(PUKI::IDLE);
  else
    _Puki_GoToState(PUKI::FRIGHTENED_RUN);
}

void AnimalLifeLogic::_STATE_PukiFrightIdle() {
  if (++_misc_count >= 24) {
    _misc_count = 0;
    animal::BlueSweat(_transform->position());
    if (animal::PlayerDistance(_transform->position()) < 5) {
      _Puki_GoToState(PUKI::FRIGHTENED_RUN);
      return;
    }
  }
  if (_wait_time > 5) _Puki_GoToState(PUKI::IDLE);
}

void AnimalLifeLogic::_STATE_PukiFrightRun() {
  if (_wait_time > 2) {
    // Rewinding to 1 rather than 0 makes the first distance check come after 2 seconds and later
    // ones about every second.
    _wait_time = 1;
    if (animal::PlayerDistance(_transform->position()) > 10) {
      _Puki_GoToState(PUKI::FRIGHTENED_IDLE);
      return;
    }
  }
  // The counter runs in cycles of 14 steps: obstacle checks at 7 and 14, and at 10 an even chance
  // of doubling back if the player is within 2 units.
  ++_misc_count;
  if (_misc_count == 10 && Random() < 0.5f && animal::PlayerDistance(_transform->position()) < 2) {
    _velocity.x = _velocity.x > 0 ? -8.f : 8.f;
    _Face(_velocity.x > 0);
  }
  if (_misc_count == 7 || _misc_count == 14) _ScanForJump();
  if (_misc_count >= 14) {
    _misc_count = 0;
    animal::BlueSweat(_transform->position());
  }
}

void AnimalLifeLogic::_STATE_PukiAngeredRun() {
  if (_wait_time > 2) {
    _Puki_GoToState(PUKI::ANGERED_IDLE);
    return;
  }
  if (++_misc_count < 15) return;
  _misc_count = 0;
  const eng::Vec3 at = _transform->position();
  animal::RedSteam(at);
  Sfx("q1_puki_mad", at, 1, 0.4f, 1, 0, 0);
  // Only a player in front, within the sight box, triggers the tackle. Otherwise the puki hops if
  // blocked, or turns toward the player again if it is on the ground.
  if (GL::E_SightBox(at, {6, 2}, _FacingRight() ? DIRECTION::RIGHT : DIRECTION::LEFT, GL::mask_PLAYER)) {
    _Puki_GoToState(PUKI::TACKLE_PREP);
    return;
  }
  _ScanForJump();
  if (_OnGround()) _RunToward(9);
}

void AnimalLifeLogic::_STATE_PukiAngeredIdle() {
  if (_wait_time > 5) {
    _Puki_GoToState(PUKI::IDLE);
    return;
  }
  if (++_misc_count >= 26) {
    _misc_count = 0;
    if (_Puki_HostilesNearby()) return;
    animal::RedSteam(_transform->position());
  }
}

void AnimalLifeLogic::_STATE_PukiTacklePrep() {
  _velocity.x *= 0.9f;
  if (_wait_time > 0.6f) _Puki_GoToState(PUKI::TACKLE);
}

void AnimalLifeLogic::_STATE_PukiTackle() {
  // The tackle does damage only while fast. On the ground 18 shrinks by a tenth per step and falls
  // to about 9.6 after six steps, which switches off the hitbox and the tint; in the air the speed
  // holds.
  if (_hitbox && _hitbox->object()->activeSelf() && std::fabs(_velocity.x) < 10) {
    _HitboxOff();
    if (_sprite) _sprite->SetColor({1, 1, 1, 1});
  }
  if (_OnGround()) _velocity.x *= 0.9f;
  if (_wait_time > 1 && std::fabs(_velocity.x) < 1) _Puki_GoToState(PUKI::ANGERED_IDLE);
}

// ---------------------------------------------------------------------------------------------
// The perro

void AnimalLifeLogic::_Chatter(float pitch_base) {
  Sfx(Random() < 0.5f ? "q1_perro_chatter1" : "q1_perro_chatter2", _transform->position(), 1, 0.7f,
      pitch_base, 0.1f, Random() * 0.35f);
}

// Works like the puki's version but also restores normal gravity on each change, because NESTING
// and FLY set it to zero and the next state would otherwise float.
void AnimalLifeLogic::_Perro_GoToState(PERRO s) {
  _wait_time = 0;
  _misc_count = 0;
  _gravity = -30.f;
  state = static_cast<int>(s);
  const eng::Vec3 at = _transform->position();
  switch (s) {
    case PERRO::NESTING:
      _velocity = {};
      _gravity = 0;
      _SetPose(14);
      // The timer starts between -2 and 2, and the nest handler acts once it passes 4, so the
      // first possible chatter comes after 2 to 6 seconds.
      _wait_time = -2.f + 4.f * Random();
      StateFn = &AnimalLifeLogic::_STATE_PerroNesting;
      break;
    case PERRO::IDLE:
      _velocity.x = 0;
      _SetPose(10);
      if (Random() < 0.5f) _Chatter(1.f);
      _wait_time = -Random();
      StateFn = &AnimalLifeLogic::_STATE_PerroIdle;
      break;
    case PERRO::WALK: {
      bool right;
      // Past the right edge it must go left and past the left edge it must go right; in between,
      // the direction is an even chance.
      if (at.x > _field_rightside.x)
        right = false;
      else
        right = Random() < 0.5f || at.x < _field_leftside.x;
      _Face(right);
      _velocity.x = right ? 2.5f : -2.5f;
      _SetPose(11);
      StateFn = &AnimalLifeLogic::_STATE_PerroWalk;
      break;
    }
    case PERRO::GRAZE:
      break;
    case PERRO::HURT:
      _SetPose(15);
      ++_hurt_lvl;
      if (_hurt_lvl >= 4) {
        if (QM2::save_file) QM2::save_file->OC_Write(_object_code + "escape");
        _wait_time = 1;
        const std::string gis = _gis_cmd;
        _gis_cmd.clear();
        animal::RunGis(gis, at);
      } else if (_hurt_lvl >= 2) {
        if (QM2::save_file) QM2::save_file->OC_Write(_object_code + "scared");
        _wait_time = 0.75f;
      }
      StateFn = &AnimalLifeLogic::_STATE_PerroHurt;
      break;
    case PERRO::FRIGHTENED_RUN:
      _RunAway(6);
      _SetPose(12);
      _poo_count = 0;
      Sfx("q1_perro_fly", at, 1, 0.4f, 1.3f, 0.1f, Random() * 0.35f);
      StateFn = &AnimalLifeLogic::_STATE_PerroFrightRun;
      break;
    case PERRO::FRIGHTENED_IDLE:
      _velocity.x = 0;
      _SetPose(10);
      StateFn = &AnimalLifeLogic::_STATE_PerroFrightIdle;
      break;
    case PERRO::FLY: {
      const bool right = Random() < 0.5f;
      _velocity.x = right ? 6.f : -6.f;
      _Face(right);
      _gravity = 0;
      _velocity.y = 4;
      _SetPose(13);
      Sfx("q1_perro_fly", at, 1, 0.4f, 1, 0.1f, Random() * 0.35f);
      _poo_count = 0;
      StateFn = &AnimalLifeLogic::_STATE_PerroFly;
      break;
    }
  }
}

// Same contract as _Puki_HostilesNearby: true means the transition has been made. At level 4 the
// perro takes off instead of attacking.
bool AnimalLifeLogic::_Perro_HostilesNearby() {
  const float d = animal::PlayerDistance(_transform->position());
  if (_hurt_lvl >= 4 && d < 8) {
    _Perro_GoToState(PERRO::FLY);
    return true;
  }
  if (_hurt_lvl >= 2 && _hurt_lvl <= 3 && d < 5) {
    _Perro_GoToState(PERRO::FRIGHTENED_RUN);
    return true;
  }
  return false;
}

void AnimalLifeLogic::_STATE_PerroNesting() {
  if (_wait_time <= 4) return;
  // Sets the next roll 3 to 7 seconds away, and half of the rolls stay silent.
  _wait_time = -3.f + 4.f * Random();
  if (Random() < 0.5f) _Chatter(1.f);
}

void AnimalLifeLogic::_STATE_PerroIdle() {
  if (_OnGround()) _velocity.x *= 0.85f;
  if (_wait_time > 2 && !_Perro_HostilesNearby()) _Perro_GoToState(PERRO::WALK);
}

void AnimalLifeLogic::_STATE_PerroWalk() {
  if (_wait_time > 2) {
    if (!_Perro_HostilesNearby()) _Perro_GoToState(PERRO::IDLE);
    return;
  }
  if (++_misc_count >= 13) {
    _misc_count = 0;
    if (!_Perro_HostilesNearby()) _ScanForJump();
  }
}

void AnimalLifeLogic::_STATE_PerroHurt() {
  if (!_OnGround()) return;
  _velocity.x *= 0.85f;
  if (_wait_time <= 1.5f) return;
  if (_hurt_lvl >= 4)
    _Perro_GoToState(PERRO::FLY);
  else if (_hurt_lvl < 2)
    _Perro_GoToState(PERRO::IDLE);
  else
    _Perro_GoToState(PERRO::FRIGHTENED_RUN);
}

void AnimalLifeLogic::_STATE_PerroFrightIdle() {
  if (++_misc_count >= 24) {
    _misc_count = 0;
    animal::BlueSweat(_transform->position());
    if (animal::PlayerDistance(_transform->position()) < 5) {
      // An escaped perro takes off on only half of these checks, which come every 24 steps while
      // the player is near; a merely scared one runs at once.
      if (_hurt_lvl >= 4) {
        if (Random() < 0.5f) {
          _Perro_GoToState(PERRO::FLY);
          return;
        }
      } else {
        _Perro_GoToState(PERRO::FRIGHTENED_RUN);
        return;
      }
    }
  }
  if (_wait_time > 5) _Perro_GoToState(PERRO::IDLE);
}

void AnimalLifeLogic::_STATE_PerroFrightRun() {
  if (_wait_time > 2) {
    _wait_time = 1;
    // While running, _poo_count counts the timed checks instead of droppings. They fall at about
    // 2, 3, 4, 5 and 6 seconds, so a perro still pursued at the fifth takes off.
    if (++_poo_count > 4) {
      _Perro_GoToState(PERRO::FLY);
      return;
    }
    if (animal::PlayerDistance(_transform->position()) > 10) {
      _Perro_GoToState(PERRO::FRIGHTENED_IDLE);
      return;
    }
  }
  ++_misc_count;
  if (_misc_count == 10 && Random() < 0.5f && animal::PlayerDistance(_transform->position()) < 2) {
    _velocity.x = _velocity.x > 0 ? -6.f : 6.f;
    _Face(_velocity.x > 0);
  }
  if (_misc_count == 7 || _misc_count == 14) _ScanForJump();
  if (_misc_count >= 14) {
    _misc_count = 0;
    animal::BlueSweat(_transform->position());
  }
}

void AnimalLifeLogic::_STATE_PerroFly() {
  const eng::Vec3 at = _transform->position();
  // For the first 2 seconds the climb speed is held at 4 with no gravity, about 8 units if nothing
  // blocks it. Then gravity returns and the flight ends on landing.
  if (_wait_time < 2) {
    _velocity.y = 4;
  } else {
    _gravity = -30.f;
    if (_OnGround()) {
      _Perro_GoToState(PERRO::FRIGHTENED_IDLE);
      return;
    }
  }
  ++_misc_count;
  // Checks every seventh step, after the first 0.4 seconds, for a player in the box below.
  // _poo_count was zeroed at take-off and limits a flight to three droppings.
  if (_wait_time > 0.4f && _poo_count < 3 && _misc_count % 7 == 0 &&
      GL::E_SightBox(at, {2, 10}, DIRECTION::DOWN, GL::mask_PLAYER)) {
    ++_poo_count;
    Sfx("q1_cartoon_drop", at, 1, 0.5f, 1.1f, 0, 0);
    _Wobble(0.15f, 0.25f, 1);
    if (QM2::item_gen)
      QM2::item_gen->SummonProjectile({at.x, at.y - 0.4f, 0})
          ->SetProjectileType(ProjectileLogic::PROJECTILE_TYPE::Q1_PERRO_POO, nullptr)
          ->SetMovement(ProjectileLogic::PROJECTILE_MOVE::GRAVITY_THROWN, {0, -1}, 270.f, 0.f, -15.f, true,
                        0.f, 0.f)
          ->OuterMod_SpriteAngle(Random() * 360.f);
  }
  if (_misc_count >= 14) {
    _misc_count = 0;
    animal::BlueSweat(at);
  }
}

void AnimalLifeLogic::_LayEgg() {
  // This runs from a delayed call, by which time the object may have gone back to its pool; the
  // egg and its save flag are then skipped.
  if (eng::engine().pools().IsRecycled(object())) return;
  if (QM2::save_file) QM2::save_file->MarkBool(_egg_save_index, true);
  // The egg is sorted 10 below the perro's sprite, so an order of 45 gives "game_objects,35".
  const int order = _sprite ? _sprite->sortingOrder() : 40;
  if (QM2::item_gen)
    QM2::item_gen->SpawnLoot(52, 1, _transform->position(), std::nullopt, {0, 1}, false, false, true, false,
                             0.f, 5.f, "game_objects," + std::to_string(order - 10), false);
}

// ---------------------------------------------------------------------------------------------
// Hits, petting and events

bool AnimalLifeLogic::ReceiveAttackResult(Hurtbox_AttackResult attack_result) {
  // A tackling puki or a flying perro shakes and cries out but takes no knock-back and no hurt
  // level. Otherwise the knock-back is set before the HURT state, which leaves the velocity alone,
  // and the animal turns to face where the blow came from.
  const eng::Vec3 at = _transform->position();
  const eng::Vec2 kb = attack_result.knock_back;
  if (_type == PROFILE::Q1_PUKI) {
    _Shake();
    Sfx("q1_puki_angry", at, 1, 0.5f, 1, 0, 0);
    if (PukiState() == PUKI::TACKLE_PREP || PukiState() == PUKI::TACKLE) return false;
    _velocity = {kb.x, kb.y, 0};
    _Face(!(kb.x > 0));
    _Puki_GoToState(PUKI::HURT);
  } else if (_type == PROFILE::Q1_PERRO) {
    _Shake();
    Sfx("q1_perro_hurt", at, 1, 0.5f, 1, 0, 0);
    if (PerroState() == PERRO::FLY) return false;
    _velocity = {kb.x, kb.y, 0};
    _Face(!(kb.x > 0));
    _Perro_GoToState(PERRO::HURT);
  }
  return false;
}

void AnimalLifeLogic::InformAttackResult(Hurtbox_AttackResult attack_result) {
  // The type has to be tested first, because state is one integer that holds either the puki's or
  // the perro's enum value.
  if (_type != PROFILE::Q1_PUKI || PukiState() != PUKI::TACKLE) return;
  if (attack_result.collided_layer_mask == GL::mask_GROUND) return;
  if (QM2::sound_g) QM2::sound_g->PlayGlobalCommonSfx(112, 1.f, GL::M_RandomPitch(1.f, 0.1f), 1);
  // Rebounds at half speed: 18 becomes -9, which is under the limit of 10, so the next run of
  // _STATE_PukiTackle switches the hitbox off.
  _velocity.x *= -0.5f;
}

VIZU_JUMP_RXN AnimalLifeLogic::ReceiveGalesJump(eng::Transform* /*bouncer_transform*/,
                                                eng::Vec3& /*velocity*/) {
  if (_type != PROFILE::Q1_PUKI && _type != PROFILE::Q1_CAMEL) return VIZU_JUMP_RXN::NOTHING;
  _Wobble(0.175f, 0.2f, 1);
  Sfx("q1_puki_bounce", _transform->position(), 1, 0.5f, 1, 0, 0);
  return VIZU_JUMP_RXN::BOUNCE_FREE;
}

void AnimalLifeLogic::InformEvent(int event_id) {
  switch (event_id) {
    case 31:
      _WobbleAdvanced(0.3f, 0.1f, 1, 0);
      _SetPose(30);
      break;
    case 30:
      _Face(!_PlayerRight());
      break;
    case 0:
      // Calms a puki for good: without erasing the records, the next InitializePuki would restore
      // the old level. The current state is not cut short; the new level counts from the next
      // check that reads it.
      _hurt_lvl = 0;
      if (QM2::save_file) {
        QM2::save_file->OC_Erase(_object_code + "angry");
        QM2::save_file->OC_Erase(_object_code + "scared");
      }
      break;
    default:
      break;
  }
}

void AnimalLifeLogic::InformStringEvent(const std::string& message) {
  if (message == "hugged") _Petted();
}

void AnimalLifeLogic::_Petted() {
  const eng::Vec3 at = _transform->position();
  switch (_type) {
    case PROFILE::Q1_CAT:
      if (Random() < 0.97f)
        Sfx("meow", at, 1, 0.5f, 1, 0.25f, 0);
      else
        Sfx("dog_woof", at, 1, 0.5f, 1, 0.15f, 0);
      _WobbleAdvanced(0.3f, 0.1f, 1, 0);
      // Unlike the commands run on a hurt animal, this one is kept and runs at each petting.
      animal::RunGis(_gis_cmd, at);
      _SetPose(_misc_count == 0 ? 41 : 40);
      _misc_count = _misc_count == 0 ? 1 : 0;
      break;
    case PROFILE::Q1_DOG:
      Sfx("dog_woof", at, 1, 0.5f, 1, 0.15f, 0);
      _WobbleAdvanced(0.3f, 0.1f, 1, 0);
      _SetPose(31);
      _Face(!_PlayerRight());
      break;
    case PROFILE::Q1_CAMEL:
      Sfx("cow_moo", at, 1, 0.5f, 1, 0.15f, 0);
      _WobbleAdvanced(0.3f, 0.1f, 1, 1);
      break;
    case PROFILE::Q1_PUKI:
    case PROFILE::Q1_PERRO: {
      _Wobble(0.25f, 0.15f, 2);
      Sfx("q1_puki_bounce", at, 1, 0.3f, 1, 0.1f, 0);
      const bool perro = _type == PROFILE::Q1_PERRO;
      if (perro) {
        // The nest has to be tested before the change to IDLE below. That change also ends the
        // nesting, so petting again does not schedule a second egg.
        if (PerroState() == PERRO::NESTING)
          eng::engine().tweens().DelayedCall(
              0.15f, [this] { _LayEgg(); }, object());
        _Perro_GoToState(PERRO::IDLE);
      } else {
        _Puki_GoToState(PUKI::IDLE);
      }
      const float speed = perro ? 5.f : 4.f;
      // Follows the transition because entering IDLE zeroes the horizontal speed. The animal hops
      // away from the player, and clearing the ground flag keeps the idle handler from braking it
      // as though it were still standing. The hurt level stays, so an angry puki can charge again
      // once its idle wait is over.
      _velocity.x = _PlayerRight() ? -speed : speed;
      _velocity.y = 7;
      if (_mover2) _mover2->collision_info.below = false;
      break;
    }
  }
}
