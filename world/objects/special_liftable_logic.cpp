/*
 * Gives a liftable object one of several behaviours: a bucket that fills with water, a dandelion
 * puff that wears out, a bomb with a fuse, or a flint that sparks when struck. SetBehavior stores
 * the kind and a state function, and FixedUpdate counts a step and then calls that function. The
 * OUTSIDE_ hooks mostly act by changing the shared counters, which the next step or hit then
 * reads. Those counters change meaning with the kind: _int_01 holds the bucket's water or the
 * puff's remaining life, and _is_remote_bomb also marks a full bucket. SetBehavior must therefore
 * run each time the object takes on a role, after Awake has found the parts.
 */
#include "world/special_liftable_logic.h"

#include <cmath>
#include <numbers>
#include <optional>
#include <string>

#include "core/db.h"
#include "core/gl.h"
#include "core/qm2.h"
#include "core/sprite_lib.h"
#include "effects/juice_engine.h"
#include "effects/light_engine.h"
#include "effects/sound_generator.h"
#include "engine/core/engine.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/animator.h"
#include "engine/render/renderer.h"
#include "physics_combat/box_logic.h"
#include "physics_combat/hitbox.h"
#include "physics_combat/item_generator.h"

namespace {

using B = SpecialLiftableLogic_SPECIAL_BEHAVIOR;
using P = ParticleGenerator_C_PART;
using EFFECT = Hitbox_ATK_EFFECT;

void Particles(P kind, eng::Vec3 at, int intensity, eng::Vec2 deviation, DIRECTION dir,
               std::optional<std::string> color = std::nullopt) {
  if (QM2::services.particles)
    QM2::services.particles->GenerateCustomParticles(kind, at, intensity, deviation, dir, std::move(color),
                                                     false);
}

// Gives a pitch around 1: a spread of 0.1 stays between 0.9 and 1.1.
float RandomPitch(float spread) { return 1.f + eng::engine().random().Range(-spread, spread); }

}  // namespace

void SpecialLiftableLogic::Awake() {
  _transform = &transform();
  _sprite = gameObject()->GetComponentInChildren<eng::SpriteRenderer>(true);
  // The animator is looked for on the sprite's own object, so without a sprite both it and the
  // sprite transform stay null.
  if (_sprite) {
    _anim = _sprite->gameObject()->GetComponent<eng::Animator>();
    _sprite_transform = &_sprite->transform();
  }
  _bl = GetComponent<BoxLogic>();
}

void SpecialLiftableLogic::SetBehavior(SPECIAL_BEHAVIOR behavior) {
  _wait_frames = 0;
  // Undoes the faster playback that a burning fuse sets at step 138.
  if (_anim) _anim->SetSpeed(1.f);
  type = behavior;
  switch (behavior) {
    case B::WALNUT:
      if (_anim) _anim->SetEnabled(false);
      BoxLogic::ShowLiftableSprite(_sprite, 8);
      gameObject()->SetTag(GL::tag_special_bucket);
      _is_remote_bomb = false;
      _int_01 = 0;
      _fixed_angle_on_grab = true;
      StateFn = &SpecialLiftableLogic::_STATE_WaterBucket;
      break;
    case B::DANDY_ATTACHED:
    case B::DANDY_FREE:
      if (_anim) _anim->SetEnabled(false);
      BoxLogic::ShowLiftableSprite(_sprite, 11);
      gameObject()->SetTag(GL::tag_dandy_puff);
      _fixed_angle_on_grab = true;
      // A free puff starts with 400 units of life. Each call of OUTSIDE_AirCarry takes 1 and an
      // ordinary hit takes 101. A puff still on its stem gets its 400 when a hit knocks it loose.
      if (behavior == B::DANDY_FREE) _int_01 = 400;
      StateFn =
          behavior == B::DANDY_FREE ? &SpecialLiftableLogic::_STATE_Idle : &SpecialLiftableLogic::_STATE_Stem;
      break;
    case B::Q1_VIZU_BOMB:
      if (_anim) {
        _anim->SetEnabled(true);
        _anim->SetInteger(GL::anim, 0);
      }
      if (_sprite && QM2::light_eng) _sprite->SetSharedMaterial(QM2::light_eng->adaptive_light_group);
      if (QM2::sound_g) {
        // The bomb holds this sound source until _ReleaseBombSound, which both the explosion and
        // sinking in water call before recycling the object.
        _my_looping_audio = QM2::sound_g->RequestLoopingAudioObj();
        _my_looping_audio.Follow(_transform);
      }
      _BombSound(25, false);
      _is_remote_bomb = false;
      StateFn = &SpecialLiftableLogic::_STATE_BombFuse;
      break;
    case B::NONE:
    case B::Q1_FLINT:
      if (_anim) _anim->SetEnabled(false);
      SetEnabled(false);
      // Returns early so that the enabling line below is skipped. A flint needs no step work, as
      // it acts only when OUTSIDE_ReceiveDamage is called.
      return;
  }
  SetEnabled(true);
}

void SpecialLiftableLogic::FixedUpdate() {
  // The count goes up before the state function runs, so a state function sees 1 on its first step
  // after SetBehavior.
  const int before = _wait_frames++;
  // Starts the countdown animation once, on the first step, and not for a bomb already made
  // remote. The child count is tested because the animator sits on the second child.
  if (before == 0 && type == B::Q1_VIZU_BOMB && !_is_remote_bomb && _transform->childCount() > 1) {
    if (auto* fuse = _transform->GetChild(1)->object()->GetComponent<eng::Animator>())
      fuse->Play(eng::Animator::StringToHash("bomb_count"));
  }
  if (StateFn) (this->*StateFn)();
}

// Runs the fuse in physics steps: smoke every 12 steps, faster animation at 138, a new animation
// and sound at 180, and the explosion at 240.
void SpecialLiftableLogic::_STATE_BombFuse() {
  const int a = _wait_frames;
  const eng::Vec3 at = _transform->position();
  if (a % 12 == 0) {
    // An armed remote bomb waits with a negative count. Leaving here keeps it from smoking
    // whenever that count is a multiple of 12.
    if (a <= 0) return;
    // The smoke is black up to step 132 and red from step 144, the first multiple of 12 past 140.
    Particles(P::Q1_CLOUD, at + eng::Vec3{0, 0.6f, 0}, -1, {0.5f, 0.5f}, DIRECTION::UP,
              a < 140 ? "000000" : "ff0000");
  }
  if (a == 138 && _anim) _anim->SetSpeed(1.5f);
  if (a == 180) {
    if (_anim) _anim->SetInteger(GL::anim, 1);
    _BombSound(26, false);
  }
  // The comparison must be >= and not ==. Hooks set the count to 240 and FixedUpdate raises it to
  // 241 before this line sees it.
  if (a >= 240) {
    StateFn = nullptr;
    _ReleaseBombSound();
    if (QM2::item_gen)
      QM2::item_gen->CreateExplosion(_is_remote_bomb ? ItemGenerator::COMPLEX_THING::Q1_REMOTE_BOMB
                                                     : ItemGenerator::COMPLEX_THING::Q1_BOMB,
                                     at, false);
    eng::engine().pools().Recycle(object());
  }
}

// Called with false, it arms the bomb: the count drops to INT_MIN, so far below zero that the fuse
// in effect stands still. Called with true, it sets off a bomb that is waiting that way. A bomb
// whose fuse is already burning keeps its count and only changes its kind of explosion.
void SpecialLiftableLogic::MakeIntoRemoteBomb(bool make_explode) {
  if (!make_explode) {
    _BombSound(213, true);
    if (_anim) _anim->SetInteger(GL::anim, 2);
    _wait_frames = INT_MIN;
  } else if (_wait_frames < 0) {
    Particles(P::Q1_CLOUD, _transform->position() + eng::Vec3{0, 0.6f, 0}, -1, {0.5f, 0.5f}, DIRECTION::UP,
              "ff0000");
    // Leaves a short delay: the count reaches 240 on the 14th step after this.
    _wait_frames = 226;
  }
  _is_remote_bomb = true;
}

// ---- hooks ----

void SpecialLiftableLogic::OUTSIDE_Grabbed() {
  if (_fixed_angle_on_grab) _transform->SetEulerAngles({0, 0, 0});
  if (type == B::DANDY_ATTACHED || type == B::DANDY_FREE) _Wobble(0.7f, 0.09f, 2);
}

void SpecialLiftableLogic::OUTSIDE_Thrown() {
  if (type == B::Q1_VIZU_BOMB && _bl) _bl->OUTERMOD_artificial_bounces(1);
}

void SpecialLiftableLogic::OUTSIDE_Collision() {
  // A hard throw skips the rest of the fuse, and the bomb goes off on the next step.
  if (type == B::Q1_VIZU_BOMB && _bl && _bl->thrown_with_great_force) _wait_frames = 240;
}

// Water puts a bomb out: it is recycled without an explosion. Other kinds ignore the water.
void SpecialLiftableLogic::OUTSIDE_WaterSubmerged() {
  if (type != B::Q1_VIZU_BOMB) return;
  if (QM2::sound_g)
    QM2::sound_g->PlayCommonSfx(156, _transform->position(), 1.f, 0.4f, RandomPitch(0.1f), 0.f);
  _ReleaseBombSound();
  StateFn = nullptr;
  eng::engine().pools().Recycle(object());
}

void SpecialLiftableLogic::OUTSIDE_ReceiveDamage(const Hitbox_AttackStat& attack_stats) {
  const eng::Vec3 at = _transform->position();
  switch (type) {
    case B::DANDY_ATTACHED:
      Particles(P::DUST_CLOUD, at, 0, {1, 1}, DIRECTION::RIGHT);
      Particles(P::DANDY_PUFF, at, 5, {0, 0}, DIRECTION::RIGHT);
      // It comes off its stem.
      Particles(P::DANDY_PUFF, at, 5, {0, 0}, DIRECTION::RIGHT);
      _Wobble(0.7f, 0.12f, 2);
      if (auto* rb = GetComponent<eng::Rigidbody2D>()) rb->SetGravityScale(0.5f);
      StateFn = &SpecialLiftableLogic::_STATE_Idle;
      // The new kind and the 400 units of life belong together, because hits on a free puff are
      // ignored when its life is 0 or less.
      type = B::DANDY_FREE;
      _int_01 = 400;
      break;
    case B::DANDY_FREE:
      // A puff with no life left is already popping, so further hits must not start the pop again.
      if (_int_01 <= 0) break;
      if (attack_stats.HasAttackEffect(EFFECT::BOMB))
        _int_01 = -101;
      else
        _int_01 -= 101;
      if (_int_01 > 0) {
        _UpdateDandyAppearance();
        Particles(P::DUST_CLOUD, at, 0, {1, 1}, DIRECTION::RIGHT);
      } else {
        _Pop();
      }
      break;
    case B::Q1_VIZU_BOMB:
      if (QM2::sound_g) QM2::sound_g->PlayCommonSfx(28, at, 1.f, 0.5f, 1.f, 0.f);
      // Fire or a blast shortens the fuse to 6 more steps, which lets bombs set each other off
      // with a small delay. A bomb already past 233 keeps its own count, so a hit never postpones
      // the explosion. An armed remote bomb is set off too, since its count is negative.
      if ((attack_stats.HasAttackEffect(EFFECT::BOMB) || attack_stats.HasAttackEffect(EFFECT::FLAME)) &&
          _wait_frames <= 233)
        _wait_frames = 234;
      break;
    case B::Q1_FLINT: {
      // A pure push of wind strikes no sparks.
      if (attack_stats.IsExclusivelyThisAtkEffect(EFFECT::WIND_PUSH)) break;
      Particles(P::SPARK_RAYS, at, 1, {0, 0}, DIRECTION::UP, "ffff00");
      Particles(P::SPARK_DROPS, at, 1, {0, 0}, DIRECTION::UP, "f26c4f");
      if (QM2::juicer)
        QM2::juicer->J_SparkLight(GL::C_HexToColor("f26c4f", 255), at, 0.4f, 4, 5.f, 2.5f, -2.f,
                                  eng::Ease::Linear, nullptr, true);
      if (QM2::item_gen) {
        Hitbox* h = QM2::item_gen->BorrowHitbox(0.1f, false, at, {1, 1}, DB::AT_map.at("q1_flint"), nullptr,
                                                Hitbox_TEAM_ORIENTATION::FRIENDLY, 0.f);
        // Keeps the spark's hitbox from harming objects on the liftable layer.
        if (h) h->DoNotHarmLayer(GL::num_layer_LIFTABLE);
      }
      break;
    }
    default:
      break;
  }
}

// Uses up the puff while it carries the player. From 400, the first 399 calls slow the descent,
// and the 400th breaks the connection and pops the puff. Paused time costs nothing.
void SpecialLiftableLogic::OUTSIDE_AirCarry() {
  if (type != B::DANDY_FREE || QM2::game_paused) return;
  --_int_01;
  if (_int_01 >= 1) {
    if (QM2::vizu_script) QM2::vizu_script->SendVizuCommand(VIZU_CMD::SLOW_DESCENT, 0.f);
    _UpdateDandyAppearance();
  } else {
    if (QM2::vizu_script) QM2::vizu_script->SendVizuCommand(VIZU_CMD::LIFT_CONNECTION_BROKE, 0.f);
    StateFn = &SpecialLiftableLogic::_STATE_Idle;
    _Pop();
  }
}

// ---- dandelions ----

void SpecialLiftableLogic::_Wobble(float duration, float stretch, int iterations) {
  if (QM2::juicer && _sprite_transform)
    QM2::juicer->J_ScaleSineWobble(_sprite_transform, duration, stretch, iterations, eng::Ease::Linear,
                                   nullptr, 0.f);
}

void SpecialLiftableLogic::_UpdateDandyAppearance() {
  if (type != B::DANDY_FREE || !_sprite || !QM2::sprite_lib) return;
  // Less life selects a later picture: 299 gives slot 12, 198 gives 13 and 97 gives 14.
  const int slot = 14 - _int_01 / 100;
  const SpriteLib::Sprites& table = QM2::sprite_lib->liftable_sprites;
  if (slot < 0 || slot >= static_cast<int>(table.size())) return;
  // While the puff is carried this method runs on every call, so the particles and wobble must
  // wait for an actual change of picture.
  if (table[static_cast<size_t>(slot)] == _sprite->sprite()) return;
  _sprite->SetSprite(table[static_cast<size_t>(slot)]);
  Particles(P::DANDY_PUFF, _transform->position(), 5, {0, 0}, DIRECTION::RIGHT);
  _Wobble(0.7f, 0.12f, 2);
}

// The puff is destroyed when the wobble ends, or at once if there is no juicer to run it.
void SpecialLiftableLogic::_Pop() {
  StateFn = &SpecialLiftableLogic::_STATE_Idle;
  if (QM2::juicer && _sprite_transform)
    QM2::juicer->J_ScaleSineWobble(
        _sprite_transform, 0.25f, 0.9f, 1, eng::Ease::Linear, [this] { _DandyDestruction(); }, 0.f);
  else
    _DandyDestruction();
}

void SpecialLiftableLogic::_DandyDestruction() {
  // (The body may have been recycled, or set up as another kind, while the pop wobbled.)
  if (eng::engine().pools().IsRecycled(object()) || type != B::DANDY_FREE) return;
  const eng::Vec3 at = _sprite_transform ? _sprite_transform->position() : _transform->position();
  Particles(P::DANDY_PUFF, at, 10, {0, 0}, DIRECTION::RIGHT);
  Particles(P::DUST_CLOUD, at, 0, {1, 1}, DIRECTION::RIGHT);
  if (QM2::sound_g) QM2::sound_g->PlayUncommonSfx("pop_01", at, 1.f, 0.f, RandomPitch(0.05f), 0.f);
  eng::engine().pools().Recycle(object());
}

// ---- the bomb's sound source ----

void SpecialLiftableLogic::_BombSound(int common_sfx, bool loop) {
  // Reuses the one source requested in SetBehavior, so a new sound takes the place of the fuse's
  // earlier one.
  _my_looping_audio.SetUp(true, common_sfx, "", loop, 1.f, 0.95f, 1.f, 40.f, true);
  _my_looping_audio.Play();
}

void SpecialLiftableLogic::_ReleaseBombSound() {
  if (_my_looping_audio) _my_looping_audio.Release();
  // Emptying the handle means that a second call finds nothing to release.
  _my_looping_audio = {};
}

// ---- operations for animation events and bound controls ----

void SpecialLiftableLogic::Carried() {
  if (type == B::DANDY_ATTACHED || type == B::DANDY_FREE) _Wobble(0.7f, 0.09f, 2);
}

void SpecialLiftableLogic::UnCarried() { Carried(); }

void SpecialLiftableLogic::OUTSIDE_SendMessage(SPECIAL_LIFTABLE_MSG special_msg) {
  // Testing the state function rather than the kind limits this to a bomb whose fuse is still
  // active, including a remote bomb that is waiting.
  if (special_msg == SPECIAL_LIFTABLE_MSG::TRIGGER_EXPLOSION &&
      StateFn == &SpecialLiftableLogic::_STATE_BombFuse)
    _wait_frames = 240;
}

void SpecialLiftableLogic::AddWaterToBucket(int water_amt) {
  if (type != B::WALNUT || _is_remote_bomb) return;  // (for the bucket the flag means "full")
  float z = std::fabs(_transform->eulerAngles().z);
  // Folds angles just below a full turn back to small ones: a tilt of 340 becomes 15 and counts as
  // upright, while 90 stays 90 and spills the water.
  z = std::fmod(z, 325.f);
  if (z < 35.f) {
    _int_01 += water_amt;
    // The bucket is full from 51 on. After that the test at the top returns early, so tilting no
    // longer empties it.
    if (_int_01 > 50) {
      _is_remote_bomb = true;
      BoxLogic::ShowLiftableSprite(_sprite, 9);
    }
  } else {
    _int_01 = 0;
  }
}

void SpecialLiftableLogic::Juice(int juice_type) {
  if ((juice_type != 0 && juice_type != 1) || !_sprite_transform) return;
  eng::Transform* sprite = _sprite_transform;
  eng::engine()
      .tweens()
      .Value(0.f, 4.f, juice_type == 1 ? 1.f : 0.2f,
             [sprite](float t) {
               // The sprite gets wider as it gets flatter, and the swing fades as t nears 4. At t
               // = 0.5, k is about 0.13, giving a scale of 1.13 by 0.87.
               const float k = (4.f - t) * 0.15f * std::sin(std::numbers::pi_v<float> * t) * 0.25f;
               sprite->SetLocalScale({1.f + k, 1.f - k, 1.f});
             })
      .SetHolder(QM2::OBJ_CLR_ON_LVL_LOAD)
      .OnComplete([sprite] {
        sprite->SetLocalScale({1, 1, 1});
      });
}
