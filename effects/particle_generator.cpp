#include "effects/particle_generator.h"

#include <algorithm>

#include "core/gl.h"
#include "core/qm2.h"
#include "engine/core/engine.h"
#include "engine/physics/rigidbody2d.h"

void CustomParticleLogic::SetMotion_CustomTweens(eng::Vec3 travel_distance, float particle_duration,
                                                 float alpha_fade_threshold_, float rotate_amt,
                                                 eng::Vec3 min_scale, eng::Vec3 max_scale,
                                                 float start_time_in_simulation,
                                                 eng::Vec3 gravity_displacement, int /*tween_type*/) {
  _on_path = true;
  velocity = {};
  _start_pos = transform().position();
  _travel = travel_distance;
  _gravity_displacement = gravity_displacement;
  _min_scale = min_scale;
  _max_scale = max_scale;
  _rotate_start = transform().localEulerAngles().z;
  _rotate_amt = rotate_amt;
  life = particle_duration;
  age = start_time_in_simulation;
  alpha_fade_threshold = alpha_fade_threshold_;
}

void CustomParticleLogic::Update() {
  age += eng::time().deltaTime;
  if (_on_path && life > 0.f) {
    const float t = std::min(age / life, 1.f);
    transform().SetPosition(_start_pos + _travel * t + _gravity_displacement * (t * t));
    transform().SetLocalEulerAngles({0, 0, _rotate_start + _rotate_amt * t});
    transform().SetLocalScale(_min_scale + (_max_scale - _min_scale) * t);
  }
  if (velocity.x != 0.f || velocity.y != 0.f)
    transform().SetPosition(transform().position() + eng::Vec3{velocity.x, velocity.y, 0} * eng::time().deltaTime);
  if (age >= life) eng::engine().Destroy(gameObject());
}

void ParticleGenerator::Awake() { QM2::Register(this); }

void ParticleGenerator::GenerateCustomParticles(C_PART particle_type, eng::Vec3 position, int intensity,
                                                eng::Vec2 deviation, DIRECTION dir,
                                                std::optional<std::string> color, bool low_priority) {
  int tweens = eng::engine().tweens().RunningMeasure();
  if (low_priority) {
    if (CustomParticleLogic::PARTICLE_COUNTER > 400 || tweens > 150) return;
  } else if (CustomParticleLogic::PARTICLE_COUNTER > 512 || tweens > 200) {
    return;
  }
  switch (particle_type) {
    case C_PART::COLOR_BITS_XSMALL:
      _ColorBits(position, intensity, deviation, color.value_or(GL::white_color));
      break;
    case C_PART::ANIM_WATER_SPLASH:
      _AnimatedWaterSplash(position, intensity, dir, color);
      break;
    case C_PART::POW_BURST:
      _GraphicBurst(particle_type, position, deviation, 20 + intensity, 0.3f, color);
      break;
    case C_PART::SPARK_RAYS:
      _GraphicBurst(particle_type, position, deviation, 30 + intensity, 0.25f, color);
      break;
    case C_PART::POW_BLASTS: {
      CustomParticleLogic* p = _GraphicBurst(particle_type, position, deviation, 40 + intensity, 0.4f, color);
      if (dir == DIRECTION::RIGHT) p->transform().SetLocalScale(GL::flipped_x);
      break;
    }
    case C_PART::COLOR_BITS:
      _ColorBits(position, intensity, deviation, color.value_or(GL::white_color), C_PART::COLOR_BITS);
      break;
    case C_PART::Q1_CLOUD: {
      // One puff drifting the way it is sent; the intensity (-1 to 7) picks its size.
      eng::Vec2 drift = dir == DIRECTION::LEFT    ? eng::Vec2{-2.f, 0.5f}
                        : dir == DIRECTION::RIGHT ? eng::Vec2{2.f, 0.5f}
                        : dir == DIRECTION::UP    ? eng::Vec2{0.f, 1.5f}
                                                  : eng::Vec2{0.f, 0.f};
      CustomParticleLogic* p = _Puff(C_PART::Q1_CLOUD, GL::M_GetLocationWithDevi(position, deviation), 51 + intensity,
                                     true, color.value_or("cfcaab"), 0.6f, drift);
      float s = 0.75f + 0.125f * static_cast<float>(intensity + 1);
      p->transform().SetLocalScale({s, s, 1});
      break;
    }
    case C_PART::LINGERING_PARTICLE:
      _Puff(C_PART::LINGERING_PARTICLE, GL::M_GetLocationWithDevi(position, deviation), 60, false,
            color.value_or(GL::white_color), 1.f, {0, 0.5f});
      break;
    default:
      break;  // the other recipes come with the audio-visual effects
  }
}

CustomParticleLogic* ParticleGenerator::NEWTYPE_GraphicBurst(bool is_animated, int graphic_id,
                                                             eng::Vec3 location, eng::Color color,
                                                             float scale, float rotation, float duration,
                                                             float alpha_disappear_thres) {
  CustomParticleLogic* p = _Spawn(location);
  p->animated = is_animated;
  p->graphic_id = graphic_id;
  p->color = color;
  p->sort_layer = "fg_effects";
  p->sort_order = 1;
  p->life = duration;
  p->alpha_fade_threshold = alpha_disappear_thres;
  p->transform().SetLocalScale({scale, scale, 1});
  p->transform().SetLocalEulerAngles({0, 0, rotation});
  return p;
}

CustomParticleLogic* ParticleGenerator::_Spawn(eng::Vec3 position) {
  eng::Transform* root = particleRoot ? particleRoot : &transform();
  eng::Object* o = eng::engine().CreateObject("CustomParticle", root);
  o->transform().SetPosition(position);
  return o->AddComponent<CustomParticleLogic>();
}

void ParticleGenerator::_ColorBits(eng::Vec3 position, int count, eng::Vec2 deviation,
                                   const std::string& color_string, C_PART kind) {
  eng::Color color = GL::C_HexToColor(color_string, 255);
  eng::Random& r = eng::engine().random();
  for (int i = 0; i < count; ++i) {
    CustomParticleLogic* p = _Spawn(GL::M_GetLocationWithDevi(position, deviation));
    p->kind = kind;
    p->graphic_id = 9;
    p->color = color;
    p->sort_layer = "fg_effects";
    p->sort_order = 1;
    float s = (kind == C_PART::COLOR_BITS ? 0.75f : 0.5f) + 0.25f * r.Value();
    p->transform().SetLocalScale({s, s, s});
    p->transform().SetLocalEulerAngles({0, 0, 360.f * r.Value()});
    p->life = 2.f + 0.5f * r.Value();
    auto* body = p->gameObject()->AddComponent<eng::Rigidbody2D>();
    body->SetGravityScale(4.f);
    body->SetVelocity({16.f * r.Value() - 8.f, 15.f * r.Value() + 3.f});
    body->SetAngularVelocity(90.f * r.Value() - 45.f);
  }
}

CustomParticleLogic* ParticleGenerator::_GraphicBurst(C_PART kind, eng::Vec3 position, eng::Vec2 deviation,
                                                     int graphic_id, float life,
                                                     const std::optional<std::string>& color) {
  CustomParticleLogic* p = _Spawn(GL::M_GetLocationWithDevi(position, deviation));
  p->kind = kind;
  p->animated = true;
  p->graphic_id = graphic_id;
  p->color = GL::C_HexToColor(color.value_or(GL::white_color), 255);
  p->sort_layer = "fg_effects";
  p->sort_order = 2;
  p->life = life;
  p->transform().SetLocalEulerAngles({0, 0, 360.f * eng::engine().random().Value()});
  return p;
}

void ParticleGenerator::_AnimatedWaterSplash(eng::Vec3 position, int intensity, DIRECTION dir,
                                             const std::optional<std::string>& color) {
  if (color && *color == "f8cf6a") return;
  eng::Random& r = eng::engine().random();
  float x = 0.9f + 0.2f * r.Value();
  if (intensity > 2 ? dir == DIRECTION::RIGHT : r.Value() < 0.5f) x = -x;
  CustomParticleLogic* p = _Spawn(position);
  p->kind = C_PART::ANIM_WATER_SPLASH;
  p->animated = true;
  p->graphic_id = 10 + intensity;
  p->color = GL::C_HexToColor(color.value_or(WaterLogic_default_water_splash_color), 255);
  p->sort_layer = "fg_tiles";
  p->sort_order = 102;
  p->life = 0.75f;
  p->transform().SetLocalScale({x, 1, 1});
}

CustomParticleLogic* ParticleGenerator::_Puff(C_PART kind, eng::Vec3 position, int graphic_id, bool animated,
                                              const std::string& color_string, float life, eng::Vec2 velocity) {
  CustomParticleLogic* p = _Spawn(position);
  p->kind = kind;
  p->graphic_id = graphic_id;
  p->animated = animated;
  p->color = GL::C_HexToColor(color_string, 255);
  p->sort_layer = "fg_effects";
  p->sort_order = 5;
  p->life = life;
  p->velocity = velocity;
  return p;
}
