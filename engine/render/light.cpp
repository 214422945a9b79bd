/*
 * Derives a light's direction from its Euler angles and gathers the enabled lights.
 */
#include "engine/render/light.h"

#include <cmath>

#include "engine/core/engine.h"

namespace eng {

Vec3 Light2D::direction() const {
  Vec3 e = transform().eulerAngles();
  float ax = e.x * mathf::Deg2Rad, ay = e.y * mathf::Deg2Rad;
  // (0, 0, 1) turned about z (no change), then about x, then about y.
  Vec3 d{std::cos(ax) * std::sin(ay), -std::sin(ax), std::cos(ax) * std::cos(ay)};
  // Float cosine of 270 degrees is not exactly 0; this snaps such residue.
  auto tidy = [](float v) { return std::fabs(v) < 1e-6f ? 0.f : v; };
  return {tidy(d.x), tidy(d.y), tidy(d.z)};
}

// Lights of zero intensity are included, unlike in shining().
std::vector<Light2D*> LightingState::ActiveLights() const {
  std::vector<Light2D*> out;
  for (Light2D* l : engine_.FindObjectsOfType<Light2D>())
    if (l->isActiveAndEnabled()) out.push_back(l);
  return out;
}

}  // namespace eng
