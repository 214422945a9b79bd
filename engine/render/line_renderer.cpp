/*
 * Sizes the point list, with negative counts as zero, and flattens it to world x and y.
 */
#include "engine/render/line_renderer.h"

namespace eng {

void LineRenderer::SetPositionCount(int n) { positions_.resize(static_cast<size_t>(n < 0 ? 0 : n)); }

std::vector<Vec2> LineRenderer::WorldPoints() const {
  std::vector<Vec2> out;
  out.reserve(positions_.size());
  for (const Vec3& p : positions_) {
    // z is dropped only after the transform.
    const Vec3 w = world_space_ ? p : transform().TransformPoint(p);
    out.push_back({w.x, w.y});
  }
  return out;
}

}  // namespace eng
