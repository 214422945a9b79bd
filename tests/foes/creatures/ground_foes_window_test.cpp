// The ground foes' demo room in the desktop window: each of its sections pictured in turn, every
// foe placed there from the level file drawn where it stands (its sprite's placeholder colour found
// inside its sprite's box in the captured frame). The underground drake is hidden by design; the
// invisible toad is shown by a hit first.
#include <gtest/gtest.h>

#if QM_HAVE_WINDOW  // built with the window back end

#include <memory>
#include <string>
#include <vector>

#include "app/main_scene.h"
#include "core/qm2.h"
#include "effects/camera_logic.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/window/placeholder_art.h"
#include "engine/window/window.h"
#include "foes/creatures/boar_logic.h"
#include "foes/creatures/drake_logic.h"
#include "foes/creatures/green_toad_logic.h"
#include "foes/creatures/joint_critter_logic.h"
#include "foes/creatures/wendigo_logic.h"
#include "level/level_build_logic.h"
#include "tests/foes/creatures/ground_foes_fixture.h"
#include "tests/support/virtual_display.h"

namespace groundfoes {
namespace {

class GroundFoesWindowTest : public GroundFoeTest {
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
  // True when some pixel inside the middle of the sprite's box shows its placeholder colour.
  bool Drawn(const eng::SpriteRenderer* sprite) const {
    if (!sprite || !sprite->sprite()) return false;
    const eng::Sprite& s = *sprite->sprite();
    const eng::Vec3 scale = sprite->transform().lossyScale();
    const float w = s.rect.w / s.pixelsPerUnit * std::fabs(scale.x), h = s.rect.h / s.pixelsPerUnit * std::fabs(scale.y);
    const eng::Vec3 at = sprite->transform().position();
    const eng::Color32 fill = eng::placeholder::NameColor(s.name);
    const eng::RectInt c = window->contentRect();
    for (int i = -3; i <= 3; ++i)
      for (int j = -3; j <= 3; ++j) {
        const eng::Vec3 p = cam->WorldToScreenPoint({at.x + w * 0.12f * i, at.y + h * 0.12f * j, 0});
        const int px = c.x + static_cast<int>(p.x), py = img.height - 1 - (c.y + static_cast<int>(p.y));
        if (px < 0 || py < 0 || px >= img.width || py >= img.height) continue;
        const size_t k = (static_cast<size_t>(py) * static_cast<size_t>(img.width) + static_cast<size_t>(px)) * 4;
        if (img.rgba[k] == fill.r && img.rgba[k + 1] == fill.g && img.rgba[k + 2] == fill.b) return true;
      }
    return false;
  }
  template <class Foe>
  void ExpectDrawn(const char* what, eng::Vec2 centre, bool (*skip)(Foe*) = nullptr) {
    SCOPED_TRACE(what);
    LookAt(centre);
    Shoot();
    const std::vector<Foe*> foes = Live<Foe>();
    EXPECT_FALSE(foes.empty());
    for (Foe* f : foes) {
      if (skip && skip(f)) continue;
      EXPECT_TRUE(Drawn(f->_sprite)) << what << " at " << f->transform().position().x << ", "
                                     << f->transform().position().y;
    }
  }

  eng::Camera2D* cam = nullptr;
  std::unique_ptr<eng::Window> window;
  eng::RgbaImage img;
};

TEST_F(GroundFoesWindowTest, EveryFoeOfTheDemoRoomIsDrawnWhereItStands) {
  QM_REQUIRE_DISPLAY();
  ASSERT_TRUE(Open("demo_ground_foes")) << AllErrors();
  EXPECT_EQ(AllErrors(), "");
  Frames(40);
  EXPECT_EQ(Live<JointCritterLogic>().size(), 4u);
  EXPECT_EQ(Live<DrakeLogic>().size(), 2u);
  EXPECT_EQ(Live<BoarLogic>().size(), 3u);
  EXPECT_EQ(Live<GreenToadLogic>().size(), 3u);
  EXPECT_EQ(Live<WendigoLogic>().size(), 1u);
  // The player is parked out of every foe's sight.
  SendPlayerAway();
  ExpectDrawn<JointCritterLogic>("critters", {15, 115.5f});
  ExpectDrawn<DrakeLogic>("drakes", {52, 115.5f},
                          +[](DrakeLogic* d) { return d->_state == DrakeLogic::DRAKE_STATE::UNDERGROUND; });
  ExpectDrawn<BoarLogic>("boars", {94, 115.5f});
  for (GreenToadLogic* t : Live<GreenToadLogic>())
    if (t->_toad_variant == GreenToadLogic::TOAD_VARIANT::INVISI) {
      HitAt(t->transform().position(), 1);
      Frames(3, 0.02f);
    }
  ExpectDrawn<GreenToadLogic>("toads", {131, 115.5f});
  ExpectDrawn<WendigoLogic>("wendigo", {165, 115.5f});
}

}  // namespace
}  // namespace groundfoes

#endif  // QM_HAVE_WINDOW
