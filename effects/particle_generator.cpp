// The particle service: creation, the budget and the dispatch of requests, the direct NEWTYPE_
// operations, the room load's clean-up and the emitter slots.
#include "effects/particle_generator.h"

#include "core/gl.h"
#include "core/qm2.h"
#include "effects/juice_engine.h"
#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"
#include "engine/render/renderer.h"

// Serves particle requests by taking particles from a pool and giving each a graphic, render
// properties and a motion. Awake must run first, as it registers the template, creates the pool
// and fills the emitter slots that later calls rely on. GenerateCustomParticles is the throttled
// way in: it checks the load, marks the kind being served and picks a recipe, while the NEWTYPE_
// operations spawn without that check. The direct operations share _Spawn, which stamps every
// particle with its origin. CleanAllParticles then empties emitters and pool together.
void ParticleGenerator::Awake() {
  QM2::Register(this);
  eng::Engine& e = eng::engine();
  if (!particleRoot) particleRoot = &transform();
  if (!particleEmitterObjectsRoot) particleEmitterObjectsRoot = &transform();
  // The template has to be registered before a pool can be made from it.
  CustomParticleLogic::RegisterTemplate(e);
  e.pools().CreatePool(custom_particle_template, kPooledParticles);
  // Looked up once and kept, so that particles share the materials instead of fetching them for
  // each spawn.
  pm2d_frictionless = eng::Physics2D::Material("Materials/Particle_Frictionless");
  pm2d_wood_splinter = eng::Physics2D::Material("Materials/Particle_WoodSplinter");
  SetEnabled(false);  // the service has no per-frame work
  for (ParticleEmitterLogic*& slot : particle_emitters) {
    eng::Object* o = e.CreateObject("ParticleEmitterObj", particleEmitterObjectsRoot);
    // Every slot gets its emitter here, which is why CreateNewParticleEmitter can use a slot
    // without a null check.
    slot = o->AddComponent<ParticleEmitterLogic>();
  }
}

CustomParticleLogic* ParticleGenerator::_Spawn(eng::Vec3 position) {
  auto* p =
      eng::engine().pools().Spawn<CustomParticleLogic>(custom_particle_template, position, particleRoot);
  // Pooled particles come back with the values of their last use, so the fields from here on are
  // set anew at each spawn.
  p->kind = _serving;
  // Outside a request _serving is -1, so direct spawns carry request 0. Particles of one request
  // share its number, while spawn differs for each of them.
  p->request = _serving == static_cast<C_PART>(-1) ? 0 : _requests;
  p->spawn = ++_spawns;
  p->cline_kind = -1;
  p->graphic_burst = false;
  return p;
}

// ---- requests ----

void ParticleGenerator::GenerateCustomParticles(C_PART particle_type, eng::Vec3 position, int intensity,
                                                eng::Vec2 deviation, DIRECTION dir,
                                                std::optional<std::string> color, bool low_priority) {
  const int tweens = eng::engine().tweens().RunningMeasure();
  if (low_priority) {
    // Low-priority requests give way first: at 420 particles and 100 tweens they are dropped while
    // normal ones still pass. Exactly 400 is still allowed. The load is tested once per request,
    // so a recipe that has started may carry the counter past the limit.
    if (CustomParticleLogic::PARTICLE_COUNTER > 400 || tweens > 150) return;
  } else if (CustomParticleLogic::PARTICLE_COUNTER > 512 || tweens > 200) {
    return;
  }
  const int kind = static_cast<int>(particle_type);
  // Kinds 0 to 39 pass; those without a case of their own end up in _GenerateQ1Debris through the
  // default branch.
  if (kind < 0 || kind > 39) return;
  // The request's kind marks its particles, also when a recipe throws half-way.
  struct Serving {
    // A reference to _serving, so the destructor resets the member itself on every way out of the
    // method.
    C_PART& slot;
    ~Serving() { slot = static_cast<C_PART>(-1); }
  } serving{_serving};
  // Comes after the early returns, so a dropped request neither marks a kind nor uses up a request
  // number.
  _serving = particle_type;
  ++_requests;
  const eng::Vec3 none{0, 0, 0};
  switch (particle_type) {
    case C_PART::LIQUID_SMALL:
      _LiquidParticlesHelper(2, intensity, position, deviation, color);
      break;
    case C_PART::LIQUID_BIG:
      _LiquidParticlesHelper(3, intensity, position, deviation, color);
      break;
    case C_PART::DANDY_PUFF:
      _FluffyParticles(5, intensity, position, {1, 1}, color);
      break;
    case C_PART::POW_BURST:
      // The three burst kinds share one recipe and differ only in the last argument: 0, 1 or 2.
      _CreatePowBursts(position, color, intensity, 0);
      break;
    case C_PART::SPLAT_BURST:
      _CreatePowBursts(position, color, intensity, 1);
      break;
    case C_PART::SHARP_BURST:
      _CreatePowBursts(position, color, intensity, 2);
      break;
    case C_PART::POW_RAYS:
      _CreatePowRays(position, intensity, color, deviation, 1);
      break;
    case C_PART::POW_BLASTS:
      _CreatePowBlasts(position, color, intensity);
      break;
    case C_PART::ROBO_SCRAP:
      if (intensity >= 1) {
        _GeneralPurposeParticles(8, 3, 3, position, {0.5f, 0.5f}, 12, 28);
        _GeneralPurposeParticles(7, 4, 2, position, {0.5f, 0.5f}, 12, 28);
      } else {
        _GeneralPurposeParticles(8, 3, 2, position, {0.5f, 0.5f}, 8, 20);
        _GeneralPurposeParticles(7, 4, 1, position, {0.5f, 0.5f}, 12, 28);
      }
      break;
    case C_PART::COLOR_BITS:
      // COLOR_BITS and COLOR_BITS_XSMALL are the same call apart from the final flag.
      _ColorBits(9, intensity, position, deviation, color, false);
      break;
    case C_PART::COLOR_BITS_XSMALL:
      _ColorBits(9, intensity, position, deviation, color, true);
      break;
    case C_PART::DUST_CLOUD: {
      eng::Random& r = eng::engine().random();
      // Intensity is only a switch here: 1 and 5 lead to the same cloud, 0 to the smaller set of
      // values. Chance then picks one of two values for the second argument.
      if (intensity != 0)
        _DustCloudHelper(position, r.Value() > 0.5f ? 10 : 11, GL::sort_layer_fg_effects, 2.5f, 1.2f, 1.85f,
                         150, 300, {0, 1, 0}, "cfcaab", 0.025f, 0, 1, std::nullopt);
      else
        _DustCloudHelper(position, r.Value() > 0.5f ? 5 : 6, GL::sort_layer_fg_effects, 1.75f, 1.2f, 1.85f,
                         150, 300, {0, 1, 0}, "cfcaab", 0.025f, 0, 1, std::nullopt);
      break;
    }
    case C_PART::DEATH_DUST: {
      _RisingSparklets(intensity != 0 ? 6 : 3, position, GL::cyan_color);
      eng::Random& r = eng::engine().random();
      if (intensity != 0)
        _DustCloudHelper(position, r.Value() > 0.5f ? 10 : 11, GL::sort_layer_fg_effects, 2, 1.5f, 2, 700,
                         200, none, "9e578d", 0.07f, 1, 1, std::nullopt);
      else
        _DustCloudHelper(position, r.Value() > 0.5f ? 5 : 6, GL::sort_layer_fg_effects, 1.5f, 1.5f, 1.5f, 700,
                         200, {0, 1, 0}, "9e578d", 0.07f, 0, 1, std::nullopt);
      break;
    }
    case C_PART::SPARK_RAYS:
      _SparkRayParticles(intensity, position, deviation, color);
      break;
    case C_PART::SINGLE_SPARK_RAY:
      _SingleSparkRay(intensity, position, deviation, color);
      break;
    case C_PART::SPARK_DROPS:
      // Again a switch and not a count: any intensity other than 0 asks for 4, and 0 asks for 1.
      _FallingSparklets(intensity != 0 ? 4 : 1, position, color);
      break;
    case C_PART::ANIM_DUST_KICKUP:
      _AnimatedDustKickup(position, intensity, dir);
      break;
    case C_PART::ANIM_WATER_SPLASH:
      _AnimatedWaterSplash(position, intensity, dir, color);
      break;
    case C_PART::LINGERING_PARTICLE:
      _CreateLingeringParticles(position, intensity, deviation, dir, color);
      break;
    case C_PART::AFTER_IMAGE:
      _CreateAfterImage(position, intensity, dir, color);
      break;
    case C_PART::BOMB_BLAST:
      // The blast is put together from a dark cloud, a red one, white rays and an orange cloud,
      // requested in that order. Its colours are fixed, so the caller's color and intensity have
      // no effect, and deviation reaches only the rays.
      _DustCloudHelper(position, 6, GL::sort_layer_fg_effects, 2, 1, 1.6f, 150, 300, {0, 1, 0}, "252525",
                       0.025f, 0, 1, std::nullopt);
      _DustCloudHelper(position, 7, GL::sort_layer_fg_effects, 1.75f, 0.45f, 0.6f, 150, 300, {0, 1, 0},
                       "ed1c24", 0.15f, 1, 10, std::nullopt);
      _CreatePowRays(position, 2, GL::white_color, deviation, 19);
      _DustCloudHelper(position, 5, GL::sort_layer_fg_effects, 1.5f, 0.6f, 0.85f, 150, 300, {0, 1, 0},
                       "e98c1d", 0.15f, 1, 20, std::nullopt);
      break;
    case C_PART::ON_FIRE: {
      // Chance picks the foreground effects layer or the background tile layer for each request,
      // so a fire fed by repeated requests spreads over both.
      const int layer =
          eng::engine().random().Value() > 0.5f ? GL::sort_layer_fg_effects : GL::sort_layer_bg_tiles;
      _DustCloudHelper(GL::M_GetLocationWithDevi(position, deviation), 1, layer, 1.75f, 0.45f, 0.6f, 150, 300,
                       {0, 1, 0}, color.value_or(""), 0.15f, 1, 10, GL::black_color);
      break;
    }
    case C_PART::CLOUD:
      // CLOUD and Q1_CLOUD differ only in the first flag. This helper takes color before dir, the
      // other way round from GenerateCustomParticles.
      _Qm1_DustCloudHelper(true, position, intensity, deviation, color, dir);
      break;
    case C_PART::Q1_CLOUD:
      _Qm1_DustCloudHelper(false, position, intensity, deviation, color, dir);
      break;
    default:
      _GenerateQ1Debris(particle_type, position, intensity, deviation, color);
      break;
  }
}

// ---- direct operations ----

void ParticleGenerator::NEWTYPE_BitsConicalBlast(int graphic_id, float direction_angle, float funnel_width,
                                                 int num_particles, eng::Vec3 from_location,
                                                 const std::string& color_string, float ejection_magnitude,
                                                 float ejection_variance, bool x_small) {
  // Parsed once before the loop, as all the bits share the colour.
  const eng::Color color = GL::C_HexToColor(color_string, 255);
  eng::Random& r = eng::engine().random();
  for (int i = 0; i < num_particles; ++i) {
    CustomParticleLogic* p = _Spawn(from_location);
    int profile = 0;
    float s = 0;
    if (x_small) {
      // Small bits measure 0.5 to 0.75 and keep profile 0. The others measure 0.5 to 1.5 and take
      // profile 1 above 1: a random value of 0.75 gives 0.6875 when small, otherwise 1.25 with
      // profile 1.
      s = 0.5f + 0.25f * r.Value();
    } else {
      s = 0.5f + r.Value();
      profile = s > 1 ? 1 : 0;
    }
    p->SetGraphic_Static(graphic_id, color, {s, s, s}, 360 * r.Value());
    p->SetRenderProperties(GL::sort_layer_fg_effects, 1, false);
    // The funnel is centred on the direction: 90 degrees with a width of 40 gives angles from 70
    // to 110.
    const float angle = direction_angle - funnel_width / 2 + funnel_width * r.Value();
    // The variance is the full spread, not the distance to each side: a magnitude of 10 with a
    // variance of 4 gives speeds from 8 to 12.
    const float speed = ejection_magnitude - ejection_variance / 2 + ejection_variance * r.Value();
    const eng::Vec2 velocity = GL::M_AngleToVector2(angle, 1) * speed;
    // Drawing life and torque into locals fixes the order of the random draws; as arguments of a
    // single call they could be evaluated in any order. Life runs from 1 to 1.5, torque from -45
    // to 45.
    const float life = 1 + 0.5f * r.Value();
    const float torque = 90 * r.Value() - 45;
    p->SetMotion_Box2DPhysics(profile, pm2d_wood_splinter, velocity, life, 1, 4, torque, false);
  }
}

// Prepares everything except the motion, which the caller must set on the returned particle.
CustomParticleLogic* ParticleGenerator::_BurstGraphic(bool is_animated, int graphic_id, eng::Vec3 location,
                                                      eng::Color color, float scale, float rotation) {
  CustomParticleLogic* p = _Spawn(location);
  // Has to follow _Spawn, which clears this flag on each particle it hands out.
  p->graphic_burst = true;
  const eng::Vec3 s{scale, scale, 1};
  if (is_animated)
    p->SetGraphic_Animated(graphic_id, color, s, 1, rotation);
  else
    p->SetGraphic_Static(graphic_id, color, s, rotation);
  p->SetRenderProperties(GL::sort_layer_fg_effects, 1, false);
  return p;
}

CustomParticleLogic* ParticleGenerator::NEWTYPE_GraphicBurst(bool is_animated, int graphic_id,
                                                             eng::Vec3 location, eng::Color color,
                                                             float scale, float rotation, float duration,
                                                             float alpha_disappear_thres) {
  CustomParticleLogic* p = _BurstGraphic(is_animated, graphic_id, location, color, scale, rotation);
  // Gives the particle a lifetime without movement. The returned pointer stays owned by the pool,
  // which may reuse the object later, so it suits adjustments right after the call and not long
  // keeping.
  p->SetMotion_None(duration, alpha_disappear_thres);
  return p;
}

CustomParticleLogic* ParticleGenerator::NEWTYPE_GraphicBurstMotion(bool is_animated, int graphic_id,
                                                                   eng::Vec3 location, eng::Vec3 direction,
                                                                   eng::Color color, float scale,
                                                                   float rotation, float duration,
                                                                   float alpha_disappear_thres) {
  CustomParticleLogic* p = _BurstGraphic(is_animated, graphic_id, location, color, scale, rotation);
  const eng::Vec3 s{scale, scale, 1};
  // A random turn of up to half a circle either way: a random value of 0.25 gives 90 - 180 = -90
  // degrees.
  const float turn = 360 * eng::engine().random().Value() - 180;
  p->SetMotion_CustomTweens(direction, duration, alpha_disappear_thres, turn, s, s, 0, {0, 1, 0}, 0);
  return p;
}

// ---- room changes and emitters ----

void ParticleGenerator::CleanAllParticles() {
  // Emitters go first, so that they hold nothing more by the time the pool is emptied.
  ClearAllEmitters();
  // The load test in GenerateCustomParticles reads this counter, so a new room starts with its
  // full budget.
  CustomParticleLogic::PARTICLE_COUNTER = 0;
  eng::Engine& e = eng::engine();
  // Tweens are cancelled while the particles still count as live. After the recycling Live would
  // no longer list them, and a remaining tween would go on changing an object the pool may already
  // have handed out again.
  for (eng::Object* o : e.pools().Live(custom_particle_template)) e.tweens().CancelAll(o);
  e.pools().RecycleAll(custom_particle_template);
}

void ParticleGenerator::ClearAllEmitters() {
  for (ParticleEmitterLogic* e : particle_emitters)
    if (e) e->Clear();
  // The emitter objects stay in their slots; only the position is rewound, so the next emitter
  // goes into slot 0.
  _particle_emitter_index = 0;
}

void ParticleGenerator::CreateNewParticleEmitter(ParticleEmitterLogic_EMISSION_TYPE emission_type,
                                                 const std::string& particle_emitter_name,
                                                 const std::string& color, const std::string& target,
                                                 float x_position, float y_position, float width,
                                                 float height, float particles_per_sec,
                                                 float particles_per_tile_per_sec, int start_num_of_particles,
                                                 bool start_paused) {
  // Initialize takes target before color, the reverse of this method's own parameters. Both are
  // strings, so the compiler would not notice a swap.
  particle_emitters[_particle_emitter_index]->Initialize(
      emission_type, particle_emitter_name, target, color, x_position, y_position, width, height,
      particles_per_sec, particles_per_tile_per_sec, start_num_of_particles, start_paused);
  // The slots form a ring: with 4 of them, slot 3 is followed by slot 0. Once all have been used,
  // a new emitter takes over the slot filled longest ago.
  _particle_emitter_index = (_particle_emitter_index + 1) % kEmitterSlots;
}

void ParticleGenerator::SendParticleEmitterNewCmd(const std::string& particle_emitter_name,
                                                  const std::string& cmd) {
  // Names need not be unique: every slot with this name gets the command, and a name that matches
  // none is ignored without a log.
  for (ParticleEmitterLogic* e : particle_emitters)
    if (e && e->emitter_name == particle_emitter_name) e->ProcessCommand(cmd);
}

// ---- juice on particles ----

void ParticleGenerator::_Wobble(CustomParticleLogic* p, float duration, float stretch_add, int num_iterations,
                                int xy_x_y) {
  // Without a juicer the wobble is left out and the particle lives on as it was set up.
  if (QM2::juicer)
    QM2::juicer->J_ScaleSineWobbleAdvanced(p->sprite_transform, {1, 1, 1}, duration, stretch_add,
                                           num_iterations, xy_x_y, true, eng::Ease::Linear, nullptr, 0, 0);
}

void ParticleGenerator::_Flash(CustomParticleLogic* p, eng::Color flash_color, eng::Color restore_color,
                               float duration, int interval_frames) {
  // The caller supplies the colour to return to, as the particle's present one is not read here.
  // Without a juicer nothing flashes and the colour stays.
  if (QM2::juicer)
    QM2::juicer->J_BCFlashAdvanced(p->sprite, false, flash_color, restore_color, duration, interval_frames,
                                   eng::Ease::Linear, nullptr, true);
}
