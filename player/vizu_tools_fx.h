#pragma once
// Small pieces shared by the hero's source files: game time, sounds, particles, facing and the
// tool-switch test.
#include <cmath>
#include <optional>
#include <string>

#include "core/gl.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "core/senses_services.h"
#include "effects/sound_generator.h"
#include "engine/core/engine.h"
#include "physics_combat/projectile_logic.h"
#include "player/vizu_logic_one.h"

namespace vizu_tools {

using VS = VizuLogicOne::VIZU_STATE;
using PT = ProjectileLogic::PROJECTILE_TYPE;
using PM = ProjectileLogic::PROJECTILE_MOVE;
using P = ParticleGenerator_C_PART;

// The game time now.
inline float Now() { return eng::time().time; }
// b ± d: a uniform random pitch in [b - d, b + d].
inline float Pitch(float base, float deviation) {
  return deviation == 0.f ? base : eng::engine().random().Range(base - deviation, base + deviation);
}
// A common sound on global source src.
inline void Gsfx(int clip, float pitch, int src, float volume = 1.f) {
  if (QM2::sound_g) QM2::sound_g->PlayGlobalCommonSfx(clip, volume, pitch, src);
}
// A common sound at the position (pan 0).
inline void SfxAt(int clip, eng::Vec3 at, float pitch, float volume = 1.f) {
  if (QM2::sound_g) QM2::sound_g->PlayCommonSfx(clip, at, volume, 0.f, pitch, 0.f);
}
inline void Particles(ParticleGenerator_C_PART kind, eng::Vec3 at, int intensity, eng::Vec2 deviation,
                      DIRECTION dir, std::optional<std::string> color) {
  if (QM2::services.particles)
    QM2::services.particles->GenerateCustomParticles(kind, at, intensity, deviation, dir, std::move(color),
                                                     false);
}
// A drag of f over the frame time: f^(50 dt).
inline float Drag(float f, float dt) { return std::pow(f, 50.f * dt); }

// +1 facing right, -1 facing left (the sign of the x scale).
inline float FacingSign(const VizuLogicOne& v) { return v.transform().localScale().x < 0.f ? -1.f : 1.f; }
inline bool FacingRight(const VizuLogicOne& v) { return FacingSign(v) > 0.f; }
inline void Face(VizuLogicOne& v, bool right) {
  v.transform().SetLocalScale(right ? eng::Vec3{1, 1, 1} : GL::flipped_x);
}
// The item in the tool slot.
inline int ToolOnHud() { return QM2::save_file ? QM2::save_file->tool_hud_ID : 0; }
// A tool state ends once the tool slot holds another item than the one whose action started it.
inline bool ToolSwitched() {
  return QM2::save_file && QM2::save_file->tool_hud_ID != QM2::save_file->gales_using_item_ID;
}

}  // namespace vizu_tools
