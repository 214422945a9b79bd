// The reduced-resolution render target of the developer switch.
#include "effects/camera/camera_low_render.h"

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
  // Nearest integer, halves to the even neighbour.
  const int w = static_cast<int>(std::nearbyint(renderScale * static_cast<float>(s.width)));
  const int h = static_cast<int>(std::nearbyint(renderScale * static_cast<float>(s.height)));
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
