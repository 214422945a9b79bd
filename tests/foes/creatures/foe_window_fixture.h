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
#include "tests/support/window_shots.h"

namespace groundfoes {

class FoeWindowTest : public GroundFoeTest {
 protected:
  void TearDown() override {
    shots.window.reset();
    GroundFoeTest::TearDown();
  }
  void LookAt(eng::Vec2 centre) {
    shots.cam = eng::Camera2D::main();
    ASSERT_NE(shots.cam, nullptr);
    shots.cam->GetComponent<CameraLogic>()->SetEnabled(false);
    shots.cam->transform().SetPosition({centre.x, centre.y, -10});
    shots.cam->SetZoom(2.25f);  // 20 units high
  }
  void Shoot() { shots.Shoot(E(), 1024, 700); }
  eng::Color32 At(eng::Vec3 p) const { return shots.At(p); }
  // Each foe's sprite changes the frame at its middle: pictured with and then without it.
  template <class Foe>
  void ExpectDrawn(const char* what, eng::Vec2 centre, bool (*skip)(Foe*) = nullptr) {
    SCOPED_TRACE(what);
    LookAt(centre);
    std::vector<eng::SpriteRenderer*> sprites;
    for (Foe* f : Live<Foe>())
      if (!skip || !skip(f)) sprites.push_back(f->_sprite);
    EXPECT_FALSE(sprites.empty());
    if (!shots.window) Shoot();  // the window opens at this fixture's size
    shots.ExpectDrawn(E(), sprites, std::vector<std::string>(sprites.size(), what));
  }

  qmtest::WindowShots shots;
  const eng::RgbaImage& img = shots.img;
};

}  // namespace groundfoes
