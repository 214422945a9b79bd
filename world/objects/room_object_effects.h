#pragma once
// Small shared steps of the room objects: a particle request and a room script run at a point.
#include <optional>
#include <string>

#include "core/direction.h"
#include "core/qm2.h"
#include "core/senses_services.h"
#include "engine/core/math.h"

namespace room_objects {

// One particle request of normal priority (a colour of six hex digits, or none for the kind's own).
inline void Particles(ParticleGenerator_C_PART kind, eng::Vec3 at, int intensity, eng::Vec2 deviation,
                      DIRECTION dir = DIRECTION::UP, std::optional<std::string> color = std::nullopt) {
  if (QM2::services.particles)
    QM2::services.particles->GenerateCustomParticles(kind, at, intensity, deviation, dir, std::move(color),
                                                     false);
}

// Runs a script text at the position; an empty text does nothing.
inline void RunScript(const std::string& gis, eng::Vec3 at) {
  if (!gis.empty() && QM2::services.gis_process_instructions) QM2::services.gis_process_instructions(gis, at);
}

}  // namespace room_objects
