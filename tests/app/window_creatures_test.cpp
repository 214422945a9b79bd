// The creature foes' demo room in the window: every foe that its level file places is built and
// drawn, each one showing in the captured frame where it stands.
#include <gtest/gtest.h>

#if QM_HAVE_WINDOW  // built with the window back end

#include <memory>
#include <string>
#include <vector>

#include "app/main_scene.h"
#include "core/qm2.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/window/window.h"
#include "foes/creatures/slime_logic.h"
#include "foes/creatures/varmint_logic.h"
#include "level/level_build_logic.h"
#include "tests/support/main_scene_stage.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/virtual_display.h"
#include "tests/support/window_shots.h"

namespace {

class WindowCreaturesTest : public qmtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_TRUE(qmtest::StartMainScene(E()));
  }
  void TearDown() override {
    shots.window.reset();
    EngineTest::TearDown();
    QM2::services = CoreServices{};
    LevelBuildLogic::templates_in_memory.clear();
  }
  eng::Camera2D* cam = nullptr;
  qmtest::WindowShots shots;
};

TEST_F(WindowCreaturesTest, EveryPlacedFoeOfTheDemoRoomIsDrawnWhereItStands) {
  QM_REQUIRE_DISPLAY();
  ASSERT_TRUE(qmtest::OpenRoomAtDoor(E(), "demo_creatures", std::nullopt, 2, 2));
  cam = eng::Camera2D::main();
  ASSERT_NE(cam, nullptr);
  cam->GetComponent<CameraLogic>()->SetEnabled(false);
  E().tweens().CancelAll(cam->object());               // a zoom glide of the room's configuration ends here
  if (QM2::tv_hud) QM2::tv_hud->DirectSetScreen(0.f);  // the title's splash left the fader black
  cam->transform().SetPosition({18, 117.5f, -10});
  cam->SetZoom(2.25f);                                              // 20 units high: the whole room
  QM2::vizu_script->GetTransform()->SetPosition({-30, 117.5f, 0});  // far from every foe
  // Every kind the level file places: six slimes, a bat, a bee, four slugs, two jellies, an aviad.
  std::vector<eng::SpriteRenderer*> sprites;
  for (SlimeLogic* s : eng::engine().FindObjectsOfType<SlimeLogic>()) sprites.push_back(s->_sprite);
  const size_t slimes = sprites.size();
  std::vector<int> kinds(7, 0);
  for (VarmintLogic* v : eng::engine().FindObjectsOfType<VarmintLogic>()) {
    sprites.push_back(v->_sprite);
    ++kinds[static_cast<size_t>(v->_type)];
  }
  EXPECT_EQ(slimes, 6u);
  EXPECT_EQ(kinds, (std::vector<int>{1, 1, 4, 0, 2, 1, 0}));

  shots.cam = cam;
  shots.ExpectDrawn(E(), sprites, {});
}

}  // namespace

#endif  // QM_HAVE_WINDOW
