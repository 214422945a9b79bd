// The reduced-resolution render target of the developer switch.
#include "effects/camera/camera_low_render.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "port/manager/test_mgr.h"

void CameraLowRender::Start() {
  if (!TestMgr::TestRenderScale()) return;
  eng::engine().screen().targetFrameRate = 60;
  cam = GetComponent<eng::Camera2D>();
  UpdateRenderTexture();
}

void CameraLowRender::UpdateRenderTexture() {
  const eng::Screen& s = eng::engine().screen();
  // Nearest integer, halves to the even neighbour, kept from one pixel up to the screen's own size
  // (a scale of no use to a screen, or not a number, never asks for a larger target).
  const auto side = [](float scale, int screen_side) {
    const float n = std::nearbyint(scale * static_cast<float>(screen_side));
    return n >= 1 ? static_cast<int>(std::min(n, static_cast<float>(std::max(screen_side, 1)))) : 1;
  };
  const int w = side(renderScale, s.width);
  const int h = side(renderScale, s.height);
  if (rt && rt->width() == w && rt->height() == h) return;
  auto& rs = eng::engine().Service<eng::RenderSystem>();
  if (rt) rs.ReleaseTemporary(rt);
  rt = rs.GetTemporary(w, h, 24);
  rt->SetFilterMode(eng::FilterMode::Point);
}

void CameraLowRender::LateUpdate() {
  if (!TestMgr::TestRenderScale()) return;
  UpdateRenderTexture();
  if (cam) cam->SetTargetTexture(rt);
}

void CameraLowRender::OnDestroy() {
  if (rt && eng::Engine::Exists()) eng::engine().Service<eng::RenderSystem>().ReleaseTemporary(rt);
  rt = nullptr;
}
