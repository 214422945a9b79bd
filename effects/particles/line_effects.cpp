// Line effects: one stretched particle between two points (lightning, bolts, warp beams, fading
// lines). They skip the particle budget.
#include <cmath>

#include "core/gl.h"
#include "effects/particle_generator.h"

void ParticleGenerator::GenerateClineParticles(CLINE_PART particle_type, eng::Vec3 pos1, eng::Vec3 pos2,
                                               std::optional<std::string> color) {
  const std::string warp = color.value_or("a863db");
  _serving_line = static_cast<int>(particle_type);
  switch (particle_type) {
    case CLINE_PART::LIGHTNING:
      _DrawClineLine(true, 0, 5, pos1, pos2, GL::white_color, 0.2f, 0, false);
      break;
    case CLINE_PART::WRECKER_BOLT:
      _DrawClineLine(true, 0, 5, pos1, pos2, GL::white_color, 0.5f, 0, false);
      break;
    case CLINE_PART::Q1_WARP_EFFECT:
      _DrawClineLine(false, 17, 5, pos1, pos2, warp, 0.2f, 0, false);
      break;
    case CLINE_PART::Q1_WARP_EFFECT_2:
      _DrawClineLine(false, 44, 5, pos1, pos2, warp, 0.2f, 0.6f, true);
      break;
    case CLINE_PART::FADING_LINE:
      _DrawClineLine(false, 28, 6, pos1, pos2, color, 0.2f, 0, false);
      break;
    default:
      return;
  }
}

void ParticleGenerator::_DrawClineLine(bool is_animated, int graphic_id, float graphic_length_in_tiles,
                                       eng::Vec3 pos1, eng::Vec3 pos2,
                                       const std::optional<std::string>& color_string,
                                       float particle_duration, float alpha_thres, bool sugu_set_alpha) {
  const eng::Vec3 mid = (pos1 + pos2) * 0.5f;
  const eng::Vec2 d{pos2.x - pos1.x, pos2.y - pos1.y};
  const float angle = GL::M_Vector2ToAngle(d);
  const float length = std::sqrt(d.x * d.x + d.y * d.y);
  const eng::Vec3 scale{length / graphic_length_in_tiles, 1, 1};
  // The integer part of the opacity byte; the small bias keeps float rounding from dropping an exact
  // byte (0.2 / 0.6 x 255 is 85) by one.
  const auto alpha = sugu_set_alpha
                         ? static_cast<uint8_t>(std::floor(particle_duration / alpha_thres * 255.f + 1e-3f))
                         : uint8_t{255};
  const eng::Color c = GL::C_HexToColor(color_string.value_or(GL::white_color), alpha);
  CustomParticleLogic* p = _Spawn(mid);
  p->cline_kind = _serving_line;
  if (is_animated)
    p->SetGraphic_Animated(graphic_id, c, scale, 1, angle);
  else
    p->SetGraphic_Static(graphic_id, c, scale, angle);
  // Lines are drawn among the foreground effects, always bright.
  p->SetRenderProperties(GL::sort_layer_fg_effects, 1, false);
  p->SetMotion_None(particle_duration, 0.1f);
}
