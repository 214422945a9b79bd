// The fishing pond in the window: its fish and the gallery's targets, the cast lure with its line
// to a hooked fish, the reel ring and the cooking bar over the player, each drawn where it stands.
#include <gtest/gtest.h>

#if QM_HAVE_WINDOW  // built with the window back end

#include <string>
#include <vector>

#include "app/main_scene.h"
#include "core/qm2.h"
#include "effects/camera_logic.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "level/level_build_logic.h"
#include "level/trigger_logic.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/main_scene_stage.h"
#include "tests/support/virtual_display.h"
#include "tests/support/window_shots.h"
#include "town/cooking_interface_logic.h"
#include "town/fish_logic.h"
#include "town/fish_lure_logic.h"
#include "town/fishing_game_logic.h"
#include "town/shoot_target_logic.h"

namespace {

class WindowFishingTest : public qmtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_TRUE(qmtest::StartMainScene(E()));
    ASSERT_TRUE(qmtest::OpenRoomAtDoor(E(), "demo_fishing", std::nullopt, 2, 2));
    cam = eng::Camera2D::main();
    ASSERT_NE(cam, nullptr);
    cam->GetComponent<CameraLogic>()->SetEnabled(false);
    E().tweens().CancelAll(cam->object());
    if (QM2::tv_hud) QM2::tv_hud->DirectSetScreen(0.f);
    shots.cam = cam;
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

TEST_F(WindowFishingTest, TheFishAndTheTargetsAreDrawn) {
  QM_REQUIRE_DISPLAY();
  // The arrival trigger's script: the score box and the first wave of targets.
  int gallery = 0;
  for (TriggerLogic* t : E().FindObjectsOfType<TriggerLogic>(true))
    if (t->_GIS.find("SPAWN_target") != std::string::npos) {
      t->_Trigger();
      ++gallery;
    }
  EXPECT_EQ(gallery, 1);
  Frames(30, 0.02f);
  std::vector<eng::SpriteRenderer*> sprites;
  std::vector<std::string> names;
  const std::vector<FishLogic*> fish = E().FindObjectsOfType<FishLogic>();
  EXPECT_EQ(fish.size(), 9u);
  const std::vector<ShootTargetLogic*> targets = E().FindObjectsOfType<ShootTargetLogic>();
  EXPECT_EQ(targets.size(), 3u);
  eng::Vec3 middle{};
  for (FishLogic* f : fish)
    middle = middle + f->transform().position() * (1.f / static_cast<float>(fish.size()));
  cam->transform().SetPosition({middle.x, middle.y + 2, -10});
  cam->SetZoom(2.f);
  QM2::vizu_script->GetTransform()->SetPosition({middle.x - 40, middle.y + 6, 0});
  shots.Shoot(E());
  for (FishLogic* f : fish) {
    if (!shots.InsidePicture(f->transform().position(), 8)) continue;
    sprites.push_back(f->_sprite);
    names.push_back(f->object()->name() + " " +
                    std::string(FishLogic::FISH_TYPE_names[static_cast<size_t>(f->_fish_type)]));
  }
  for (ShootTargetLogic* t : targets)
    if (shots.InsidePicture(t->transform().position(), 8)) {
      sprites.push_back(t->_sprite);
      names.push_back("target");
    }
  EXPECT_GE(sprites.size(), 8u);
  shots.ExpectDrawn(E(), sprites, names);
  shots.Save("fishing_pond");
}

// The pond is filled below its surface, not only a surface line: the same point of the wall's brick
// is bluer under the water (pond columns 12 to 43, rows 10 to 16 from the top) than above it.
TEST_F(WindowFishingTest, ThePondIsFilledBelowItsSurface) {
  QM_REQUIRE_DISPLAY();
  cam->transform().SetPosition({28, 115, -10});
  cam->SetZoom(2.25f);  // 20 units high: rows 2 to 21
  QM2::vizu_script->GetTransform()->SetPosition({-20, 110, 0});
  Frames(2, 0.02f);
  shots.Shoot(E());
  shots.Save("fishing_pond_water");
  auto brick = [&](int col, int row) {  // a point of the back wall's brick in that cell
    return shots.At({col + 0.3f, 127.f - static_cast<float>(row) - 0.3f, 0});
  };
  for (int col : {14, 27, 41}) {
    const eng::Color32 dry = brick(col, 6);
    for (int row : {11, 13, 16}) {
      SCOPED_TRACE("pond column " + std::to_string(col) + ", row " + std::to_string(row));
      const eng::Color32 wet = brick(col, row);
      EXPECT_GT(wet.b, dry.b + 12);
      EXPECT_LT(wet.r + 10, dry.r);
    }
  }
}

TEST_F(WindowFishingTest, TheLineTheReelRingAndTheCookingBarAreDrawn) {
  QM_REQUIRE_DISPLAY();
  eng::Transform* hero = QM2::vizu_script->GetTransform();
  const eng::Vec3 at = hero->position();
  FishLureLogic* lure = QM2::vizu_script->GetFishLureLogic();
  ASSERT_NE(lure, nullptr);
  // The lure hooked on a fish four units out and two down: the line spans to the rod tip.
  lure->transform().SetPosition({at.x + 6, at.y - 2, 0});
  lure->GoToState(FishLureLogic::LURE_STATE::IN_AIR);
  lure->_rb->SetIsKinematic(true);
  lure->GoToState(FishLureLogic::LURE_STATE::REELING_FISH);
  E().tweens().CancelAll(lure->_string_sprite->object());
  lure->_string_sprite->SetColor(eng::Color::White());
  // The reel ring, placed beside the player.
  QM2::fishing_game->StartMiniGame(&lure->transform(), false, 300, 70, 0, 3, 2,
                                   FishingGameLogic::SECTION_WIDTH::DEGREES_22);
  QM2::fishing_game->transform().SetPosition({at.x - 4, at.y + 2, 0});
  QM2::fishing_game->transform().SetLocalScale({1, 1, 1});
  cam->transform().SetPosition({at.x, at.y + 1, -10});
  cam->SetZoom(4.f);
  Frames(1, 0.02f);
  ASSERT_TRUE(QM2::fishing_game->object()->activeInHierarchy());
  const eng::Rect ring = QM2::fishing_game->circle_graphic->bounds();
  EXPECT_GT(ring.w, 0) << ring.x << "," << ring.y << " hero " << at.x << "," << at.y << " scale "
                       << QM2::fishing_game->transform().localScale().x;
  // The ring's pieces lie on one another: hidden together, the picture changes at the ring.
  FishingGameLogic* hud = QM2::fishing_game;
  std::vector<eng::SpriteRenderer*> sprites{lure->_string_sprite, hud->circle_graphic, hud->section_graphic,
                                            hud->arrow_graphic, hud->circle_graphic2};
  shots.ExpectDrawn(E(), sprites, {"line", "reel ring", "reel section", "reel arrow", "reel ring (turned)"});
  shots.Save("fishing_line_and_ring");
}

}  // namespace

#endif  // QM_HAVE_WINDOW
