#pragma once
// The sound, particle and random calls the fruit's files share (skipped when a service is missing).
#include <optional>
#include <string>

#include "core/direction.h"
#include "core/qm2.h"
#include "core/senses_services.h"
#include "effects/sound_generator.h"
#include "engine/core/engine.h"

namespace fruit {

inline float Rand() { return eng::engine().random().Value(); }

// An uncommon sound by name at the position, without delay.
inline void Sfx(const std::string& name, eng::Vec3 at, float volume, float pan, float pitch) {
  if (QM2::sound_g) QM2::sound_g->PlayUncommonSfx(name, at, volume, pan, pitch, 0.f);
}

inline void Particles(ParticleGenerator_C_PART kind, eng::Vec3 at, int intensity, eng::Vec2 deviation,
                      DIRECTION dir, std::optional<std::string> color) {
  if (QM2::services.particles)
    QM2::services.particles->GenerateCustomParticles(kind, at, intensity, deviation, dir, std::move(color),
                                                     false);
}

}  // namespace fruit
