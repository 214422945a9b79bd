// Carcasses: set-up by profile, the frame step, bounces, water and animation events.
#include "physics_combat/carcass_logic.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/gl.h"
#include "core/qm2.h"
#include "core/sprite_event_script.h"
#include "core/sprite_lib.h"
#include "effects/camera_logic.h"
#include "effects/juice_engine.h"
#include "effects/sound_generator.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/numtext.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/animator.h"
#include "engine/render/renderer.h"
#include "physics_combat/item_generator.h"

namespace {

float Rand() { return eng::engine().random().Value(); }

// Does nothing while no particle service is set, so callers need no check of their own. The sound
// helpers below treat a missing sound generator the same way.
void Particles(ParticleGenerator_C_PART kind, eng::Vec3 at, int intensity, eng::Vec2 deviation, DIRECTION dir,
               const std::optional<std::string>& color) {
  if (QM2::services.particles)
    QM2::services.particles->GenerateCustomParticles(kind, at, intensity, deviation, dir, color, false);
}

void CommonSfx(int slot, eng::Vec3 at, float vol, float pan, float pitch) {
  if (QM2::sound_g) QM2::sound_g->PlayCommonSfx(slot, at, vol, pan, pitch, 0.f);
}

void UncommonSfx(const std::string& name, eng::Vec3 at, float vol, float pan, float pitch) {
  if (QM2::sound_g) QM2::sound_g->PlayUncommonSfx(name, at, vol, pan, pitch, 0.f);
}

constexpr auto kCloud = ParticleGenerator_C_PART::Q1_CLOUD;

}  // namespace

// The renderer and the picture's transform are taken from the object that holds the animator, so
// all three are set together. The search covers inactive children as well, since a pooled object
// may be woken with its picture switched off.
void CarcassLogic::Awake() {
  _transform = &transform();
  _rb = GetComponent<eng::Rigidbody2D>();
  _cc = GetComponent<eng::CircleCollider2D>();
  _bc = GetComponent<eng::BoxCollider2D>();
  _anim = gameObject()->GetComponentInChildren<eng::Animator>(true);
  if (_anim) {
    _sprite = _anim->GetComponent<eng::SpriteRenderer>();
    _graphic_transform = &_anim->transform();
    // Registers this carcass as the receiver of its animation's events, which arrive in
    // InformStringEvent.
    if (auto* events = _anim->GetComponent<SpriteEventScript>()) events->client = this;
  }
  if (!_material_carcass_regular)
    _material_carcass_regular = eng::Physics2D::Material("Materials/Carcass_Regular");
  if (!_material_no_bounce) _material_no_bounce = eng::Physics2D::Material("Materials/Carcass_NoBounce");
}

// ---- set-up ----

void CarcassLogic::SetProfile(int carcass_profile, eng::Vec2 initial_velocity,
                              bool set_carcass_facing_directly, bool carcass_faces_right,
                              std::optional<std::string> loot_drop_string,
                              std::optional<std::string> tint_color) {
  // The common part. A shrink still running from the previous use stops here.
  eng::engine().tweens().CancelAll(gameObject());
  // The once-only flags of Update and OnTriggerStay2D are cleared here. A reused carcass that kept
  // them would neither splash, shrivel nor puff again.
  _splashed_in_water = _started_shriveling_process = _emitted_death_smoke_particles = false;
  // Undoes the kinematic state that a floating carcass was left in by OnTriggerStay2D.
  _rb->SetIsKinematic(false);
  // Has to come before __SetProperties, which reads the body's velocity back to choose the facing.
  _rb->SetVelocity(initial_velocity);
  gameObject()->SetLayer(GL::num_layer_DEAD);
  // Stored ahead of the profile lookup, because the _Exit of an unrecognized profile drops this
  // loot.
  _loot_drop_string = std::move(loot_drop_string);
  _time_to_exit = 10.f;
  _sprite->SetSortingLayerID(GL::sort_layer_game_objects);
  _sprite->SetSortingOrder(64);
  _graphic_transform->SetLocalEulerAngles({0, 0, 0});

  const Profile* p = FindProfile(carcass_profile);
  if (!p) {
    // Nothing of a previous use may stay on: say so and leave (the drop group still drops).
    eng::Log::Error("CreateCarcass received an unrecognized carcass profile. Culprit: " +
                    std::to_string(carcass_profile));
    _Exit();
    return;
  }
  const auto& material = p->no_bounce_material ? _material_no_bounce : _material_carcass_regular;
  if (p->shape == Profile::Shape::BOX)
    __UseBoxCollider(p->size.x, p->size.y, material, p->offset.x, p->offset.y);
  else if (p->shape == Profile::Shape::CIRCLE)
    __UseCircleCollider(p->size.x, material);
  else
    __UseNoCollider();
  // Every profile gets gravity scale 4; the water reactions later scale that value down or replace
  // it.
  __SetRigidProperties(4.f, p->fixed_angle, p->mass, p->water);
  int picture = p->picture;
  // A negative alt_picture means the profile has one picture only. Otherwise each of the two is
  // shown about half the time.
  if (p->alt_picture >= 0 && !(Rand() > 0.5f)) picture = p->alt_picture;
  __SetGraphicOrAnimation(picture, p->animated, p->scale, p->tinted ? tint_color : std::nullopt);
  __SetProperties(p->bounces, 0.f, set_carcass_facing_directly, carcass_faces_right, p->bounce_effect,
                  p->bounce_sound, p->death_snd, p->exit_effect);
  // A negative life asks for a random one: 10 seconds plus up to 3 more, so a draw of 0.5 gives
  // 11.5. A life of 0 is valid and ends the carcass on its next Update.
  _time_to_exit = p->life >= 0.f ? p->life : 10.f + 3.f * Rand();
  if (p->fg_tiles) _sprite->SetSortingLayerID(GL::sort_layer_fg_tiles);
  _sprite->SetSortingOrder(p->order);
  // For this kind the tint text carries an angle in degrees instead of a colour: "90" turns the
  // picture to 270.
  if (p->extra == Profile::Extra::ANGLE_FROM_TINT)
    _graphic_transform->SetLocalEulerAngles({0, 0, eng::ParseFloat(tint_color.value_or("")) + 180.f});
  // spin_a is the fixed part of the torque and spin_b the random part. With 10 and 5 and a draw of
  // 0.4 the torque is 12, or -12 when the carcass is launched to the right. A launch with no
  // sideways speed keeps the positive sign.
  if (p->spin_a != 0.f || p->spin_b != 0.f) {
    float torque = p->spin_a + p->spin_b * Rand();
    _rb->AddTorque(initial_velocity.x > 0.f ? -torque : torque);
  }
  // These rolls turn only the picture, not the body, so the collider keeps its own angle while the
  // picture spins.
  if ((p->extra == Profile::Extra::ROLL_540 || p->extra == Profile::Extra::ROLL_360) && QM2::juicer) {
    float degrees = p->extra == Profile::Extra::ROLL_540 ? 540.f : 360.f;
    QM2::juicer->J_RotateTween(_graphic_transform, initial_velocity.x > 0.f ? degrees : -degrees, {0, 0, 180},
                               0.75f, eng::Ease::OutCirc, nullptr, true);
    QM2::juicer->J_ShakeZero(_graphic_transform, 1.f, 0.03125f, eng::Ease::Linear, nullptr);
  }
}

// Exactly one collider may be on after set-up, since _ActiveCollider tells the shape in use by
// whether the box is enabled. That is why each of these routines also switches off the collider it
// does not use.
void CarcassLogic::__UseBoxCollider(float width, float height,
                                    const std::shared_ptr<const eng::PhysicsMaterial2D>& rb_material,
                                    float offset_x, float offset_y) {
  _cc->SetEnabled(false);
  _bc->SetSize({width, height});
  _bc->SetOffset({offset_x, offset_y});
  _bc->SetSharedMaterial(rb_material);
  _bc->SetEnabled(true);
}

void CarcassLogic::__UseCircleCollider(float radius,
                                       const std::shared_ptr<const eng::PhysicsMaterial2D>& rb_material) {
  _bc->SetEnabled(false);
  _cc->SetRadius(radius);
  _cc->SetSharedMaterial(rb_material);
  _cc->SetEnabled(true);
}

void CarcassLogic::__UseNoCollider() {
  _bc->SetEnabled(false);
  _cc->SetEnabled(false);
}

// Gravity, drag and the water behaviour are written on every set-up because OnTriggerStay2D
// changes them in water, and the pooled body would otherwise carry them into its next use.
void CarcassLogic::__SetRigidProperties(float rb_gravity, bool rb_fixed_angle, float rb_mass,
                                        WATER_PHYSICS_ATTR water_physics_attr) {
  _rb->SetGravityScale(rb_gravity);
  _rb->SetDrag(0.f);
  _rb->SetFixedRotation(rb_fixed_angle);
  _rb->SetMass(rb_mass);
  _water_physics_attr = water_physics_attr;
}

// An animated carcass picks its clip through the animator's integer. A still one has the animator
// switched off, so that it cannot replace the sprite set here.
void CarcassLogic::__SetGraphicOrAnimation(int index_id, bool is_animated, float carcass_scale_size,
                                           const std::optional<std::string>& tint_color) {
  if (is_animated) {
    _anim->SetEnabled(true);
    _anim->SetInteger(GL::anim, index_id);
  } else {
    _anim->SetEnabled(false);
    if (QM2::sprite_lib)
      _sprite->SetSprite(
          ItemGenerator::SpriteAt(QM2::sprite_lib->carcass_sprites, index_id, "carcass_sprites"));
  }
  _local_scale = carcass_scale_size;
  // The size goes on the root while the facing goes on the picture's own transform, so neither
  // overwrites the other. Writing it also undoes the shrinking of an earlier shrivel.
  _transform->SetLocalScale({carcass_scale_size, carcass_scale_size, carcass_scale_size});
  // Without a tint the colour returns to white, which clears the black or transparent colour left
  // by an earlier exit. The value is kept as the base for the fade in Update.
  _sprite_color = tint_color ? GL::C_HexToColor(*tint_color, 255) : eng::Color::White();
  _sprite->SetColor(_sprite_color);
}

void CarcassLogic::__SetProperties(int num_bounces, float crash_threshold, bool set_facing_directly,
                                   bool carcass_faces_right, BOUNCE_EFFECT bounce_effect,
                                   BOUNCE_SOUND bounce_snd, DEATH_THROES_SFX death_throe_snd,
                                   EXIT_EFFECT exit_effect) {
  _num_bounces = num_bounces;
  _crash_threshold = crash_threshold;
  _bounce_effect = bounce_effect;
  _bounce_sound = bounce_snd;
  _death_snd = death_throe_snd;
  _exit_effect = exit_effect;
  // Unless the caller dictates the facing, the carcass faces the way it flies. The unflipped
  // picture faces left, so a carcass with no sideways speed faces left too.
  bool faces_right = set_facing_directly ? carcass_faces_right : _rb->velocity().x > 0.f;
  _graphic_transform->SetLocalScale(faces_right ? GL::flipped_x : eng::Vec3{1, 1, 1});
}

// ---- the frame step ----

void CarcassLogic::Update() {
  eng::Vec2 v = _rb->velocity();
  // The sum of both axis speeds, not the true length: (3, -4) gives 7. It is sampled each frame so
  // that _SoundEffects can judge an impact by the speed before it, as the collision itself changes
  // the velocity.
  _last_frame_velocity = std::fabs(v.x) + std::fabs(v.y);
  _time_to_exit -= eng::time().deltaTime;
  if (_time_to_exit < 5.f) {
    if (_exit_effect == EXIT_EFFECT::FADE_AWAY) {
      eng::Color c = _sprite_color;
      // Opacity falls in a straight line over the last five seconds, so 2.5 seconds left gives
      // 0.5. It replaces the alpha of the base colour.
      c.a = _time_to_exit / 5.f;
      _sprite->SetColor(c);
    } else if (_exit_effect == EXIT_EFFECT::SHRINK_N_PUFF) {
      // Water contact may already have started the shrivel; the flag keeps it from being started a
      // second time.
      if (_time_to_exit < 2.f && !_started_shriveling_process) _StartShrivel();
      // The fade to clear takes exactly the 0.2 seconds that are left. The darkening begun at 2
      // seconds lasts 1.75, so it is over at 0.25 and the two colour changes do not overlap.
      if (_time_to_exit < 0.2f && !_emitted_death_smoke_particles) {
        if (QM2::juicer)
          QM2::juicer->J_ColorLerp(_sprite, false, _sprite->color(), eng::Color::Clear(), 0.2f, 0.f,
                                   eng::Ease::Linear, nullptr, false, 0.f);
        // A carcass that has splashed leaves without smoke, but the sound below still plays, at a
        // lower pitch.
        if (!_splashed_in_water) {
          eng::Vec3 at = _transform->position() + _CARCASS_SMOKE_OFFSET;
          Particles(kCloud, at, 5, {1, 1}, DIRECTION::UP, std::string("9e578d"));
          Particles(kCloud, at, 6, {1, 1}, DIRECTION::UP, std::string("6e579e"));
        }
        CommonSfx(101, _transform->position(), 1.f, 0.7f,
                  _splashed_in_water ? GL::M_RandomPitch(0.7f, 0.1f) : GL::M_RandomPitch(1.f, 0.1f));
        _emitted_death_smoke_particles = true;
      }
    }
  }
  if (_time_to_exit <= 0.f) _Exit();
}

void CarcassLogic::_StartShrivel() {
  if (QM2::juicer)
    QM2::juicer->J_ColorLerp(_sprite, false, _sprite->color(), eng::Color::Black(), 1.75f, 0.f,
                             eng::Ease::Linear, nullptr, false, 0.f);
  // Lasts as long as the 2 seconds that remain when the shrivel starts, so the shrinking ends as
  // the carcass leaves.
  eng::engine().tweens().Scale(gameObject(), {0.65f, 0.65f, 1.f}, 2.f);
  _PlayDeathThroesSfx();
  _started_shriveling_process = true;
}

void CarcassLogic::_PlayDeathThroesSfx() {
  if (_death_snd == DEATH_THROES_SFX::SPIDER)
    UncommonSfx("spider_death", _transform->position(), 1.f, 0.65f, 1.f);
}

// Several paths can end a carcass: the clock, the last bounce, water and a failed set-up. The
// recycled check makes a repeated call harmless, so the loot drops once and the object returns to
// the pool once.
void CarcassLogic::_Exit() {
  if (eng::engine().pools().IsRecycled(gameObject())) return;
  if (_loot_drop_string && QM2::item_gen)
    QM2::item_gen->DropLoot(_transform->position(), *_loot_drop_string, _rb->velocity().x > 0.f);
  eng::engine().pools().Recycle(gameObject());
}

// ---- contacts ----

eng::Collider2D* CarcassLogic::_ActiveCollider() const {
  if (_bc->enabled()) return _bc;
  return _cc;
}

// Once the carcass has splashed, smoke appears only when the caller says the exit is caused by the
// water itself. The sound plays either way.
void CarcassLogic::_BigPuff(bool in_water) {
  CommonSfx(101, _transform->position(), 1.f, 0.7f, GL::M_RandomPitch(1.f, 0.1f));
  if (in_water || !_splashed_in_water) {
    eng::Vec3 at = _transform->position() + _CARCASS_SMOKE_OFFSET;
    Particles(kCloud, at, 5, {1, 1}, DIRECTION::UP, std::string("9e578d"));
    Particles(kCloud, at, 6, {1, 1}, DIRECTION::UP, std::string("6e579e"));
  }
}

void CarcassLogic::_SmallPuff(bool in_water) {
  CommonSfx(101, _transform->position(), 1.f, 0.7f, GL::M_RandomPitch(1.f, 0.1f));
  if (in_water || !_splashed_in_water)
    Particles(kCloud, _transform->position(), 1, {1, 1}, DIRECTION::UP, std::nullopt);
}

void CarcassLogic::_ShakePicture(float duration) {
  if (QM2::juicer)
    QM2::juicer->J_ShakeZero(_graphic_transform, duration, 0.03125f, eng::Ease::Linear, nullptr);
}

// Each contact uses up one bounce, and the first contact with none left brings the carcass to
// rest. With 2 bounces the third contact is the final one; with 0 the first is.
void CarcassLogic::OnCollisionEnter2D(const eng::Collision2D&) {
  if (_num_bounces > 0) {
    --_num_bounces;
    if (!_splashed_in_water) {
      // This effect skips the cloud and the picture reactions but keeps the sound. In water the
      // cloud is left out for all effects.
      if (_bounce_effect == BOUNCE_EFFECT::NONE_NO_SMOKE) {
        _SoundEffects();
        return;
      }
      Particles(kCloud, _transform->position(), 1, {1, 1}, DIRECTION::UP, std::nullopt);
    }
    if (_bounce_effect == BOUNCE_EFFECT::SMALL_SHAKE) {
      _ShakePicture(0.125f);
    } else if (_bounce_effect == BOUNCE_EFFECT::SMALL_WOBBLE && QM2::juicer) {
      QM2::juicer->J_ScaleSineWobbleAdvanced(_graphic_transform, _graphic_transform->localScale(), 0.125f,
                                             0.2f, 2, 0, true, eng::Ease::Linear, nullptr, 0.f, 0.f);
    }
    _SoundEffects();
    return;
  }
  // At rest: no bounce from now on.
  _rb->SetVelocity({_rb->velocity().x, 0.f});
  // The resting layer stays until the next SetProfile puts the object back on the DEAD layer.
  gameObject()->SetLayer(GL::num_layer_DEADRESTED);
  eng::Collider2D* collider = _ActiveCollider();
  collider->SetSharedMaterial(_material_no_bounce);
  collider->SetEnabled(false);
  collider->SetEnabled(true);
  if (_exit_effect == EXIT_EFFECT::SHRINK_N_PUFF)
    _time_to_exit = std::min(_time_to_exit, 2.5f);
  else
    _LeaveAtOnce(false);
}

// Returns true when the carcass has been recycled, after which the caller must not touch it
// further. FADE_AWAY and SHRINK_N_PUFF fall to the default: they return false and leave on the
// clock in Update.
bool CarcassLogic::_LeaveAtOnce(bool in_water) {
  switch (_exit_effect) {
    case EXIT_EFFECT::IMMEDIATE_PUFF:
      _BigPuff(in_water);
      break;
    case EXIT_EFFECT::IMMEDIATE_SMALL_PUFF:
      _SmallPuff(in_water);
      break;
    case EXIT_EFFECT::EXIT_WITH_LAST_BOUNCE:
      break;
    default:
      return false;
  }
  _Exit();
  return true;
}

void CarcassLogic::_SoundEffects() {
  // Indexed by the value of BOUNCE_SOUND, so the order must match the enum and a new sound needs
  // an entry here.
  static constexpr int kSlots[] = {0, 139, 119, 148};
  if (_bounce_sound == BOUNCE_SOUND::NONE) return;
  // Impact speed sets the volume: 10 gives 0.4, 25 or more gives full volume, and a slow touch of
  // 2 is raised from 0.08 to the floor of 0.2.
  float volume = std::clamp(_last_frame_velocity / 25.f, 0.2f, 1.f);
  CommonSfx(kSlots[static_cast<int>(_bounce_sound)], _transform->position(), volume, 0.6f,
            GL::M_RandomPitch(1.f, 0.1f));
}

// Runs repeatedly while the carcass overlaps water, so the one-time reactions are guarded by flags
// or by a change of state.
void CarcassLogic::OnTriggerStay2D(eng::Collider2D* other) {
  if (!other || other->gameObject()->layer() != GL::num_layer_WATER) return;
  if (eng::engine().pools().IsRecycled(gameObject())) return;
  eng::Collider2D* mine = _ActiveCollider();
  float share = GL::C_GetWaterSubmersionPercent(mine->bounds(), other->bounds());
  // The splash waits until more than 0.7 of the collider is under water. The flag is set before
  // _LeaveAtOnce, which is why the puffs need in_water to show their smoke here.
  if (share > 0.7f && !_splashed_in_water) {
    GL::E_GenerateWaterSplashViaBounds(_transform->position(), mine->bounds(), false, 141, 1.f, 0.4f);
    _splashed_in_water = true;
    // The carcass may just have gone back to the pool, so its body must not be changed after this.
    if (_LeaveAtOnce(true)) return;
    eng::Vec2 v = _rb->velocity();
    switch (_water_physics_attr) {
      case WATER_PHYSICS_ATTR::SINK_FAST:
        _rb->SetVelocity(v * 0.5f);
        // The usual gravity of 4 becomes 2 here; SINK_SLOW below brings it to about 0.67.
        _rb->SetGravityScale(_rb->gravityScale() * 0.5f);
        _rb->SetAngularDrag(_rb->angularDrag() * 2.f);
        _rb->SetDrag(_rb->drag() * 2.f);
        break;
      case WATER_PHYSICS_ATTR::SINK_SLOW:
        _rb->SetVelocity(v * 0.25f);
        _rb->SetGravityScale(_rb->gravityScale() / 6.f);
        _rb->SetAngularDrag(_rb->angularDrag() * 3.f);
        _rb->SetDrag(_rb->drag() * 3.f);
        break;
      case WATER_PHYSICS_ATTR::FLOAT:
      case WATER_PHYSICS_ATTR::FLOAT_INERT:
        _rb->SetVelocity({v.x, v.y / 1.25f});
        // Negative gravity makes the body rise, and the drag keeps that rise slow until the
        // surface check below stops it.
        _rb->SetGravityScale(-0.75f);
        _rb->SetDrag(5.f);
        _rb->SetAngularDrag(3.f);
        break;
    }
  }
  // A floater that has risen until less than 0.6 is submerged is frozen there and rocks only its
  // picture. Being kinematic, it is no longer lifted by the negative gravity. The change to
  // FLOAT_INERT makes this happen once, and the gap between 0.7 and 0.6 keeps it out of the call
  // that made the splash.
  if (_splashed_in_water && share < 0.6f && _water_physics_attr == WATER_PHYSICS_ATTR::FLOAT) {
    _rb->SetIsKinematic(true);
    _rb->SetVelocity({0, 0});
    _rb->SetAngularVelocity(0.f);
    _water_physics_attr = WATER_PHYSICS_ATTR::FLOAT_INERT;
    if (QM2::juicer)
      QM2::juicer->J_RotateSineWobble(_graphic_transform, 2.f, 4.f, 4, false, eng::Ease::Linear, nullptr,
                                      0.f);
  }
  // Any touch of water is enough here, even below the splash threshold. The life is cut to 2
  // seconds to match the length of the shrivel.
  if (_exit_effect == EXIT_EFFECT::SHRINK_N_PUFF && !_started_shriveling_process) {
    _time_to_exit = std::min(_time_to_exit, 2.f);
    _StartShrivel();
  }
}

// ---- animation events ----

void CarcassLogic::InformEvent(int) {}

// The texts must match the event names set in the animations; an unknown one is ignored.
void CarcassLogic::InformStringEvent(const std::string& message) {
  eng::Vec3 p = _transform->position();
  const std::string white = GL::white_color;
  if (message == "borg_body_fall" || message == "knight_body_fall") {
    _ShakePicture(0.125f);
    bool borg = message == "borg_body_fall";
    // Shifts the dust to where the body lands in the picture, with the sign following the facing.
    // An unflipped borg at x 10 gets k 0.35, so its clouds start at 9.1 and 11.6 and drift apart.
    float k =
        _graphic_transform->localScale().x > 0.f ? (borg ? 0.35f : 0.59375f) : (borg ? -0.5f : -0.59375f);
    Particles(kCloud, {p.x + k - 1.25f, p.y - 0.875f, 0}, -1, {0.7f, 0.7f}, DIRECTION::LEFT, white);
    Particles(kCloud, {p.x + k + 1.25f, p.y - 0.875f, 0}, -1, {0.7f, 0.7f}, DIRECTION::RIGHT, white);
  } else if (message == "troll_knees") {
    CommonSfx(139, p, 1.f, 0.6f, GL::M_RandomPitch(1.f, 0.1f));
    _ShakePicture(0.5f);
    if (QM2::camera_control) QM2::camera_control->ActionShake(0.2f, 0.03125f, 2, 0, false);
    Particles(kCloud, {p.x - 1.25f, p.y - 1.25f, 0}, -1, {0.7f, 0.7f}, DIRECTION::LEFT, white);
    Particles(kCloud, {p.x + 1.25f, p.y - 1.25f, 0}, -1, {0.7f, 0.7f}, DIRECTION::RIGHT, white);
  } else if (message == "troll_body") {
    UncommonSfx("heavy_stomp", p, 1.f, 0.5f, GL::M_RandomPitch(1.f, 0.1f));
    if (QM2::camera_control) {
      QM2::camera_control->ActionKick({0, 0.25f}, 0.75f);
      QM2::camera_control->ActionShake(0.5f, 0.03125f, 2, 0, false);
    }
    Particles(ParticleGenerator_C_PART::COLOR_BITS, p, 7, {1, 1}, DIRECTION::UP, std::string("7f5c44"));
    Particles(kCloud, {p.x - 1.25f, p.y - 1.25f, 0}, 2, {1, 1}, DIRECTION::UP, std::nullopt);
    Particles(kCloud, {p.x + 1.25f, p.y - 1.25f, 0}, 2, {1, 1}, DIRECTION::UP, std::nullopt);
  } else if (message == "body_wobble") {
    if (QM2::juicer)
      QM2::juicer->J_ScaleSineWobble(_graphic_transform, 0.6f, 0.3f, 3, eng::Ease::Linear, nullptr, 0.f);
  } else if (message == "borg_shake") {
    UncommonSfx("borg_fall", p, 1.f, 0.5f, GL::M_RandomPitch(1.f, 0.1f));
    _ShakePicture(0.125f);
  } else if (message == "body_shake") {
    _ShakePicture(0.125f);
  }
}
