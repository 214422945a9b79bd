// The pooled particle: its template, its set-up calls and its life every frame.
#include "effects/particles/custom_particle_logic.h"

#include <cmath>
#include <numbers>

#include "core/gl.h"
#include "core/qm2.h"
#include "core/sprite_lib.h"
#include "effects/light_engine.h"
#include "engine/core/engine.h"
#include "engine/core/forget_hooks.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/animator.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"

void CustomParticleLogic::RegisterTemplate(eng::Engine& e) {
  // A second call does nothing, so callers need not track whether the template is already
  // registered.
  if (e.templates().Has(kTemplateName)) return;
  // The animator's states are data; a data folder without them leaves the animator empty.
  const bool has_states = e.resources().Exists("Anim/custom_particle.json");
  // The builder runs on its own later, so it takes the animator check by value, made once at
  // registration.
  e.templates().Register(kTemplateName, [has_states](eng::Engine& en) {
    eng::Object* o = en.CreateObject(kTemplateName);
    o->SetLayer(GL::num_layer_CUSTOMPARTICLE);
    // The body starts kinematic and the collider disabled, so a new particle neither falls nor
    // collides until SetMotion_Box2DPhysics asks for it.
    o->AddComponent<eng::Rigidbody2D>()->SetIsKinematic(true);
    auto* box = o->AddComponent<eng::BoxCollider2D>();
    box->SetSize({0.31f, 0.31f});
    box->SetEnabled(false);
    eng::Object* graphic = en.CreateObject("Sprite", &o->transform());
    graphic->AddComponent<eng::SpriteRenderer>();
    auto* animator = graphic->AddComponent<eng::Animator>();
    if (has_states) animator->SetController("custom_particle");
    animator->SetEnabled(false);
    o->AddComponent<CustomParticleLogic>();
    return o;
  });
}

eng::Color CustomParticleLogic::color() const { return sprite ? sprite->color() : eng::Color{}; }

void CustomParticleLogic::Awake() {
  _transform = &transform();
  // The first child with a sprite renderer becomes the graphic. Keeping it apart from the root
  // lets _SquashStep scale the child while Update scales the root, so the two scales multiply
  // instead of overwriting each other.
  for (eng::Transform* child : _transform->children())
    if (auto* r = child->object()->GetComponent<eng::SpriteRenderer>()) {
      sprite = r;
      sprite_transform = child;
      anim = child->object()->GetComponent<eng::Animator>();
      break;
    }
  _rb = gameObject()->GetComponent<eng::Rigidbody2D>();
  _bc = gameObject()->GetComponent<eng::BoxCollider2D>();
  if (sprite) sprite->SetSortingOrder(3);
}

// ---- graphics and render properties ----

void CustomParticleLogic::SetGraphic_Static(int graphic_index, eng::Color sprite_color, eng::Vec3 local_scale,
                                            float rotation) {
  // Counts the particle as live. Update takes one off when the life ends, so each life needs
  // exactly one SetGraphic call, static or animated; a second would leave the count too high and
  // eat into the particle budget.
  ++PARTICLE_COUNTER;
  graphic_id = graphic_index;
  animated = false;
  if (anim) anim->SetEnabled(false);
  // A scene without particle pictures (no sprite library, or an empty list) draws nothing.
  if (QM2::sprite_lib && !QM2::sprite_lib->custom_particles.empty())
    sprite->SetSprite(QM2::sprite_lib->custom_particles.at(static_cast<size_t>(graphic_index)));
  else
    sprite->SetSprite(nullptr);
  sprite->SetColor(sprite_color);
  _transform->SetLocalScale(local_scale);
  _transform->SetLocalEulerAngles({0, 0, rotation});
  // Drops a colour change left from an earlier life, which is why SetColorLerp has to come after
  // the graphic call.
  _using_color_lerp = false;
}

void CustomParticleLogic::SetGraphic_Animated(int anim_to_play, eng::Color sprite_color,
                                              eng::Vec3 local_scale, float anim_speed, float rotation) {
  ++PARTICLE_COUNTER;
  graphic_id = anim_to_play;
  animated = true;
  if (_bc) _bc->SetEnabled(false);
  // Clears the motion state as well, so the SetMotion call must follow this one.
  _using_custom_motion = false;
  if (anim) {
    anim->SetEnabled(true);
    anim->SetSpeed(anim_speed);
    anim->SetInteger(static_cast<int>(GL::anim), anim_to_play);
  }
  sprite->SetColor(sprite_color);
  _transform->SetLocalScale(local_scale);
  _transform->SetLocalEulerAngles({0, 0, rotation});
  _using_color_lerp = false;
}

void CustomParticleLogic::SetRenderProperties(int sort_layer, int sort_number, bool use_adaptive_light) {
  sprite->SetSortingLayerID(sort_layer);
  sprite->SetSortingOrder(sort_number);
  // Without a light engine the same two materials are fetched by name from the render system.
  std::shared_ptr<eng::Material> m;
  if (QM2::light_eng)
    m = use_adaptive_light ? QM2::light_eng->adaptive_light_group : QM2::light_eng->always_bright_group;
  else
    m = eng::engine().Service<eng::RenderSystem>().GetMaterial(use_adaptive_light ? "adaptive_light_group"
                                                                                  : "always_bright_group");
  sprite->SetSharedMaterial(std::move(m));
}

// ---- motions ----

void CustomParticleLogic::_SetStartOpacity(float time_left, float threshold) {
  // A life shorter than the fade threshold begins partly faded, matching what Update will compute,
  // so the first frame shows no jump. With 0.5 s left and a threshold of 1 the alpha starts at
  // 0.5. It edits the sprite's current colour, so the graphic call has to come first.
  if (threshold > time_left) {
    eng::Color c = sprite->color();
    c.a = time_left / threshold;
    sprite->SetColor(c);
  }
}

void CustomParticleLogic::SetMotion_None(float particle_duration, float alpha_fade_threshold) {
  _using_custom_motion = false;
  // A still particle stays put: what a previous life's body was doing is dropped with it.
  _rb->SetIsKinematic(true);
  _rb->SetVelocity({0, 0});
  _rb->SetAngularVelocity(0);
  _particle_duration = _time_left = particle_duration;
  _alpha_fade_threshold = alpha_fade_threshold;
  _SetStartOpacity(particle_duration, alpha_fade_threshold);
}

void CustomParticleLogic::SetMotion_Box2DPhysics(
    int size_profile, std::shared_ptr<const eng::PhysicsMaterial2D> physics_material,
    eng::Vec2 initial_velocity, float particle_duration, float alpha_fade_threshold, float gravity_scale,
    float torque_val, bool jitter_move_x) {
  _using_custom_motion = false;
  // The body must be dynamic before the torque is added, since a kinematic body does not respond
  // to it.
  _rb->SetIsKinematic(false);
  _rb->SetVelocity(initial_velocity);
  _rb->SetGravityScale(gravity_scale);
  _rb->AddTorque(torque_val, eng::ForceMode2D::Force);
  _particle_duration = _time_left = particle_duration;
  _alpha_fade_threshold = alpha_fade_threshold;
  _jitter_movement_x = jitter_move_x;
  _SetStartOpacity(particle_duration, alpha_fade_threshold);
  if (physics_material && _bc) _bc->SetSharedMaterial(std::move(physics_material));
  _ApplySizeProfile(size_profile);
}

void CustomParticleLogic::_ApplySizeProfile(int size_profile) {
  if (!_bc) return;
  static constexpr eng::Vec2 kSizes[] = {{0, 0},        {0.31f, 0.31f}, {0.1875f, 0.875f}, {0.43f, 0.3f},
                                         {0.43f, 0.6f}, {0.8f, 0.5f},   {0.9375f, 0.75f},  {0.125f, 0.125f}};
  // Profile 0 switches the collider off, 1 to 7 pick a box from the table, and 17 uses the same
  // box as 1. Other numbers leave the collider as it was.
  if (size_profile == 0) {
    _bc->SetEnabled(false);
  } else if (size_profile >= 1 && size_profile <= 7) {
    _bc->SetEnabled(true);
    _bc->SetSize(kSizes[size_profile]);
  } else if (size_profile == 17) {
    _bc->SetEnabled(true);
    _bc->SetSize(kSizes[1]);
  }
}

void CustomParticleLogic::SetMotion_CustomTweens(eng::Vec3 travel_distance, float particle_duration,
                                                 float alpha_fade_threshold, float rotate_amt,
                                                 eng::Vec3 min_scale, eng::Vec3 max_scale,
                                                 float start_time_in_simulation,
                                                 eng::Vec3 gravity_displacement, int tween_type) {
  _using_custom_motion = true;
  _rb->SetIsKinematic(true);
  _rb->SetVelocity({0, 0});
  _rb->SetAngularVelocity(0);
  // Start position and rotation are read from the transform here, so the particle must already be
  // placed and its graphic set.
  _start_pos = _transform->position();
  _end_pos = _start_pos + travel_distance;
  _rotate_start = _transform->localEulerAngles().z;
  _rotate_end = _rotate_start + rotate_amt;
  _min_scale = min_scale;
  _max_scale = max_scale;
  _gravity_displacement = gravity_displacement;
  _tween_type = tween_type;
  _particle_duration = particle_duration;
  // A head start shortens the remaining life and moves the particle along its path: with a
  // duration of 2 and a start time of 0.5, 1.5 s remain and the first Update continues from a
  // quarter of the way.
  _time_left = particle_duration - start_time_in_simulation;
  _alpha_fade_threshold = alpha_fade_threshold;
  _SetStartOpacity(_time_left, alpha_fade_threshold);
}

void CustomParticleLogic::SetMotion_TweenDirect(int burst_type) {
  // This only adds a squash to the sprite and sets no lifetime, so another SetMotion call has to
  // supply it. Other burst types are ignored.
  if (burst_type != 0 && burst_type != 1) return;
  const float k = burst_type == 0 ? 0.4f : 0.8f;
  // The callback keeps a raw pointer to this particle. Naming the object as holder lets the
  // CancelAll in Update stop the tween before the particle is recycled.
  eng::engine()
      .tweens()
      .Value(0.f, 1.f, 0.2f, [this, k](float t) { _SquashStep(t, k); })
      .SetHolder(gameObject());
}

void CustomParticleLogic::_SquashStep(float t, float k) {
  // One full sine wave stretches the sprite tall, then wide, and returns it to scale 1. With k =
  // 0.4, t = 0.25 gives (0.6, 4) and t = 0.75 gives (4, 0.6).
  const float a = std::sin(2.f * std::numbers::pi_v<float> * t);
  sprite_transform->SetLocalScale(a > 0 ? eng::Vec3{1 - k * a, 1 + 3 * a, 1}
                                        : eng::Vec3{1 - 3 * a, 1 + k * a, 1});
}

void CustomParticleLogic::SetColorLerp(eng::Color start_color, eng::Color end_color, float lerp_cutoff_time) {
  _start_color = start_color;
  _end_color = end_color;
  _cutoff_to_lerp = lerp_cutoff_time;
  _using_color_lerp = true;
  sprite->SetColor(start_color);
}

// ---- every frame ----

void CustomParticleLogic::Update() {
  _time_left -= eng::time().deltaTime;
  const float elapsed = _particle_duration - _time_left;
  // Fraction of life used, head start included. A zero duration counts as finished, which avoids
  // dividing by zero.
  const float f = _particle_duration > 0 ? elapsed / _particle_duration : 1.f;
  // The blend covers only the life after the cutoff: with a cutoff of 0.5, f = 0.75 is halfway
  // between the colours. A cutoff of 1 or more never blends, which also keeps the divisor above
  // zero. It runs before the fade below because it overwrites the alpha too.
  if (_using_color_lerp && f > _cutoff_to_lerp && _cutoff_to_lerp < 1.f)
    sprite->SetColor(
        eng::Color::Lerp(_start_color, _end_color, (f - _cutoff_to_lerp) / (1 - _cutoff_to_lerp)));
  if (_using_custom_motion) {
    // Tween types without a case here, 5 included, progress linearly.
    float e = f;
    switch (_tween_type) {
      case 1:
        e = GL::EQ_EaseOutQuad(elapsed, 0, 1, _particle_duration);
        break;
      case 2:
        e = GL::EQ_EaseInOutCirc(elapsed, 0, 1, _particle_duration);
        break;
      case 3:
        e = GL::EQ_SineBackAndForth(elapsed, _particle_duration);
        break;
      default:
        break;
    }
    // Type 5 grows from nothing to full scale by 40% of its life and holds it. The others swell
    // from minimum to maximum and back along a half sine, peaking at e = 0.5.
    if (_tween_type == 5)
      _transform->SetLocalScale(_max_scale * std::min(1.f, 2.5f * e));
    else
      _transform->SetLocalScale(
          eng::Vec3::Lerp(_min_scale, _max_scale, std::sin(std::numbers::pi_v<float> * e)));
    _transform->SetLocalEulerAngles({0, 0, eng::mathf::Lerp(_rotate_start, _rotate_end, e)});
    // The drift is multiplied by elapsed time as well as progress, so it builds up gradually; when
    // e ends at 1 it totals the displacement times the duration.
    _transform->SetPosition(eng::Vec3::Lerp(_start_pos, _end_pos, e) + _gravity_displacement * (elapsed * e));
  } else if (_jitter_movement_x && eng::engine().random().Value() > 0.95f) {
    // Roughly one frame in twenty flips the sideways velocity, so the jitter rate follows the
    // frame rate.
    eng::Vec2 v = _rb->velocity();
    _rb->SetVelocity({-v.x, v.y});
  }
  // With a threshold of 0 only the expiry branch can run, so the division below never sees zero.
  if (_time_left < _alpha_fade_threshold) {
    if (_time_left < 0) {
      --PARTICLE_COUNTER;
      sprite->SetSprite(nullptr);
      // A tween still running on this object (a blast's growth) must not reach its next life.
      eng::engine().tweens().CancelAll(gameObject());
      eng::engine().pools().Recycle(gameObject());
    } else {
      eng::Color c = sprite->color();
      c.a = _time_left / _alpha_fade_threshold;
      sprite->SetColor(c);
    }
  }
}

namespace {
// The particles of a new engine are numbered from the start again.
void ForgetParticleCounter() {
  // The counter is static and outlives an engine; a leftover count would use up the next one's
  // particle budget.
  CustomParticleLogic::PARTICLE_COUNTER = 0;
}
// The constant exists only so that its initialiser registers the hook at program start.
[[maybe_unused]] const bool kParticleCounterForgotten = eng::AddForgetHook(&ForgetParticleCounter);
}  // namespace
