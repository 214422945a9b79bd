#pragma once
// Creature foe rooms pictured in the desktop window: the camera held on a point, frames captured,
// and each foe's sprite found drawn where it stands (the frame's colour at the middle of its sprite
// changes when the sprite is hidden).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/qm2.h"
#include "effects/camera_logic.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/window/window.h"
#include "tests/foes/creatures/ground_foes_fixture.h"
#include "tests/support/virtual_display.h"

namespace groundfoes {

class FoeWindowTest : public GroundFoeTest {
 protected:
  void TearDown() override {
    window.reset();
    GroundFoeTest::TearDown();
  }
  void LookAt(eng::Vec2 centre) {
    cam = eng::Camera2D::main();
    ASSERT_NE(cam, nullptr);
    cam->GetComponent<CameraLogic>()->SetEnabled(false);
    cam->transform().SetPosition({centre.x, centre.y, -10});
    cam->SetZoom(2.25f);  // 20 units high
  }
  void Shoot() {
    std::string err;
    if (!window) {
      window = eng::Window::Open(E(), {.width = 1024, .height = 700}, &err);
      ASSERT_TRUE(window) << err;
    }
    ASSERT_TRUE(eng::RunWindowFrames(E(), *window, {.frames = 2, .screenshot = {}}, &err)) << err;
    img = window->CaptureFrame();
  }
  eng::Color32 At(eng::Vec3 p) const {
    const eng::Vec3 s = cam->WorldToScreenPoint(p);
    const eng::RectInt c = window->contentRect();
    const int px = c.x + static_cast<int>(s.x), py = img.height - 1 - (c.y + static_cast<int>(s.y));
    const size_t i = (static_cast<size_t>(py) * static_cast<size_t>(img.width) + static_cast<size_t>(px)) * 4;
    return {img.rgba[i], img.rgba[i + 1], img.rgba[i + 2], img.rgba[i + 3]};
  }
  // Each foe's sprite changes the frame at its middle: pictured with and then without it.
  template <class Foe>
  void ExpectDrawn(const char* what, eng::Vec2 centre, bool (*skip)(Foe*) = nullptr) {
    SCOPED_TRACE(what);
    LookAt(centre);
    std::vector<eng::SpriteRenderer*> sprites;
    for (Foe* f : Live<Foe>())
      if (!skip || !skip(f)) sprites.push_back(f->_sprite);
    EXPECT_FALSE(sprites.empty());
    auto middle = [](eng::SpriteRenderer* s) {
      const eng::Rect r = s->bounds();
      return eng::Vec3{r.x + r.w / 2, r.y + r.h / 2, 0};
    };
    Shoot();
    std::vector<eng::Color32> shown;
    for (eng::SpriteRenderer* s : sprites) shown.push_back(At(middle(s)));
    for (eng::SpriteRenderer* s : sprites) s->SetEnabled(false);
    Shoot();
    for (size_t i = 0; i < sprites.size(); ++i) {
      const eng::Vec3 p = middle(sprites[i]);
      const eng::Color32 hidden = At(p);
      EXPECT_FALSE(shown[i].r == hidden.r && shown[i].g == hidden.g && shown[i].b == hidden.b)
          << what << " at " << p.x << ", " << p.y;
    }
    for (eng::SpriteRenderer* s : sprites) s->SetEnabled(true);
  }

  eng::Camera2D* cam = nullptr;
  std::unique_ptr<eng::Window> window;
  eng::RgbaImage img;
};

}  // namespace groundfoes
