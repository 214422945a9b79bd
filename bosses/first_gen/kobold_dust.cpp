/*
 * Raises the kobold fights' cloud puffs: every helper works out a place and a direction from the
 * kobold's position and passes them to Cloud, which does nothing when there is no particle
 * service.
 */
#include "bosses/first_gen/kobold_dust.h"

#include "core/qm2.h"

namespace kobold_dust {

void Cloud(eng::Vec3 at, DIRECTION dir, const std::string& color) {
  if (QM2::services.particles)
    QM2::services.particles->GenerateCustomParticles(ParticleGenerator_C_PART::Q1_CLOUD, at, -1, {0.7f, 0.7f}, dir,
                                                     color, false);
}

void LandingPuffs(eng::Vec3 position) {
  Cloud({position.x - 0.4f, position.y - 0.75f, 0}, DIRECTION::LEFT, "ffffff");
  Cloud({position.x + 0.4f, position.y - 0.75f, 0}, DIRECTION::RIGHT, "ffffff");
}

void SwipePuffs(eng::Vec3 position, bool facing_left) {
  for (float ahead : {0.3f, 1.3f})
    Cloud({position.x + (facing_left ? -ahead : ahead), position.y - 0.75f, 0},
          facing_left ? DIRECTION::LEFT : DIRECTION::RIGHT, "ffffff");
}

void DashDust(int step, bool on_ground, bool facing_left, eng::Vec3 position) {
  // With step counted from 1, puffs come at steps 5, 10, 15, 20 and 25; a step in the air is
  // skipped, not made up later.
  if (step > 25 || step % 5 != 0 || !on_ground) return;
  if (facing_left)
    Cloud({position.x + 0.3f, position.y - 0.6f, 0}, DIRECTION::RIGHT, "000000");
  else
    Cloud({position.x - 0.3f, position.y - 0.6f, 0}, DIRECTION::LEFT, "000000");
}

}  // namespace kobold_dust
