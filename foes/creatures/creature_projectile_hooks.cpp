// The creature foes' operations that projectiles reach through core/projectile_services.h.
#include "core/gl.h"
#include "core/projectile_services.h"
#include "core/qm2.h"
#include "engine/core/engine.h"
#include "foes/creatures/nest_logic.h"
#include "physics_combat/item_generator.h"
#include "physics_combat/projectile_logic.h"

void NestLogic::Awake() { ProjectileServices::explode_nest_particles = &NestLogic::ExplodeNestParticles; }

void NestLogic::ExplodeNestParticles(eng::Vec3 position, bool /*with_carcasses*/, float /*nest_rotation*/) {
  // The flung insect carcasses and the nest's pieces come with the creature foes.
  if (!QM2::services.particles) return;
  QM2::services.particles->GenerateCustomParticles(ParticleGenerator_C_PART::Q1_CLOUD, position, 2, {1, 1},
                                                   DIRECTION::NONE, std::nullopt, false);
}
