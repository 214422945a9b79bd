/*
 * Start either destroys the scene object or registers a drawer that paints the source camera's
 * target in the GUI pass, and OnDestroy takes that drawer out by the number kept in drawer_.
 */
#include "port/blit_to_screen.h"

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "engine/ui/immediate_gui.h"
#include "port/manager/test_mgr.h"

void BlitToScreen::Start() {
  if (!TestMgr::TestRenderScale()) {
    eng::engine().Destroy(object());
    return;
  }
  if (auto* cam = object()->GetComponent<eng::Camera2D>()) cam->SetEnabled(true);
  drawer_ = eng::engine().Service<eng::ImmediateGui>().AddDrawer([this](eng::ImmediateGui&) { OnRenderImage(); });
}

void BlitToScreen::OnDestroy() {
  // Zero means that no drawer was registered, as when Start took its early exit.
  if (!drawer_) return;
  // The drawer captures this, so it must not outlive the component.
  if (auto* gui = eng::engine().FindService<eng::ImmediateGui>()) gui->RemoveDrawer(drawer_);
  drawer_ = 0;
}

void BlitToScreen::OnRenderImage() {
  if (!TestMgr::TestRenderScale() || !isActiveAndEnabled()) return;
  if (!sourceCamera || !sourceCamera->targetTexture()) return;  // the frame's own image: nothing to change
  eng::ImmediateGui& g = eng::engine().Service<eng::ImmediateGui>();
  g.Picture({0, 0, static_cast<float>(g.screenWidth()), static_cast<float>(g.screenHeight())},
            sourceCamera->targetTexture());
}
