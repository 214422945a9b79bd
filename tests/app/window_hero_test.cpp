// The desktop window with the hero in a demo room: the free camera gives way while the hero is
// shown (also while it wears the injured tag after a hit) and the window draws the game camera's
// view, which follows the hero.
#include <gtest/gtest.h>

#if QM_HAVE_WINDOW  // built with the window back end

#include <memory>
#include <string>

#include "app/main_scene.h"
#include "core/gl.h"
#include "core/qm2.h"
#include "engine/render/renderer.h"
#include "engine/window/window.h"
#include "level/level_build_logic.h"
#include "player/vizu_logic_one.h"
#include "port/manager/test_mgr.h"
#include "tests/support/main_scene_stage.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/hub_reset.h"
#include "tests/support/virtual_display.h"

namespace {

class WindowHeroTest : public qmtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_TRUE(qmtest::StartMainScene(E()));
    TestMgr::bHandleMode = true;
    hero = dynamic_cast<VizuLogicOne*>(QM2::vizu_script);
    ASSERT_NE(hero, nullptr);
  }
  void TearDown() override {
    window.reset();
    qmtest::ResetHub();
    EngineTest::TearDown();
  }
  void Run(int frames) {
    std::string err;
    ASSERT_TRUE(eng::RunWindowFrames(E(), *window, {.frames = frames, .screenshot = {}}, &err)) << err;
  }

  VizuLogicOne* hero = nullptr;
  std::unique_ptr<eng::Window> window;
};

TEST_F(WindowHeroTest, TheFreeCameraGivesWayToTheHero) {
  QM_REQUIRE_DISPLAY();
  std::string err;
  window = eng::Window::Open(E(), {.width = 640, .height = 360}, &err);
  ASSERT_TRUE(window) << err;
  bool done = false;
  QM2::level_builder->SetDoorEndId(1);
  QM2::level_builder->OpenLevel("demo_room_02", [&done] { done = true; });
  Run(3);
  ASSERT_TRUE(done);
  EXPECT_FALSE(window->freeCameraActive());
  EXPECT_EQ(window->freeCameraOffset(), eng::Vec2(0, 0));

  hero->object()->SetTag(GL::tag_player_injured);  // hurt: still the hero on screen
  Run(1);
  EXPECT_FALSE(window->freeCameraActive());
  hero->object()->SetTag(GL::tag_player);

  // With nothing of the hero drawn, the arrow keys move the free camera again.
  for (eng::Renderer* r : hero->object()->GetComponentsInChildren<eng::Renderer>()) r->SetEnabled(false);
  Run(1);
  EXPECT_TRUE(window->freeCameraActive());
}

}  // namespace

#endif  // QM_HAVE_WINDOW
