#pragma once
// A developer option: while TestMgr::TestRenderScale is on, the camera on this object draws into
// a reduced-resolution, point-filtered target (renderScale of the screen size) that the port's
// screen blit copies to the screen. With the switch off it does nothing at all.
#include <memory>

#include "engine/core/object.h"
#include "engine/render/texture.h"

namespace eng {
class Camera2D;
}

class CameraLowRender : public eng::Component {
 public:
  static inline float renderScale = 0.8f;
  eng::Camera2D* cam = nullptr;
  std::shared_ptr<eng::RenderTexture> rt;

  static void SetRenderScale(float scale) { renderScale = scale; }

  // Frame rate 60, the camera, the target (only with the switch on).
  void Start() override;
  // Before the camera draws: the target is brought to size and made the camera's target.
  void LateUpdate() override;
  void OnDestroy() override;
  // Round-half-even renderScale x screen size, each side kept from 1 up to the screen's; a new
  // temporary target (24-bit depth, point filtered) only when the size changed.
  void UpdateRenderTexture();
};
