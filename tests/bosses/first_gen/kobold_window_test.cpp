// The kobold arena and the mines room in the desktop window: the step on from the arrival starts the
// fight, the boss is drawn fighting and programming his ship, the ship is drawn on its crash run, and
// the defeat timeline runs to its end; his lines close by themselves under the pause menus; in the
// mines room a buried mine surfaces, chases and blows up.
#include <gtest/gtest.h>

#if QM_HAVE_WINDOW  // built with the window back end

#include "effects/camera_logic.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "foes/machines/mine_logic.h"
#include "level/level_build_logic.h"
#include "port/manager/test_mgr.h"
#include "port/screen_shot_capture.h"
#include "port/tv_hud_logic.h"
#include "script/dialoguer_logic.h"
#include "script/director_logic.h"
#include "tests/bosses/first_gen/kobold_room.h"
#include "tests/support/virtual_display.h"
#include "tests/support/window_shots.h"
#include "ui/menu_logic.h"

namespace bosstest {
namespace {

class KoboldWindowTest : public KoboldRoomTest {
 protected:
  void TearDown() override {
    shots.window.reset();
    TestMgr::bHandleMode = false;
    builder->SetDoorEndId(0);
    KoboldRoomTest::TearDown();
  }
  void LookAt(eng::Vec2 centre) {
    shots.cam = eng::Camera2D::main();
    ASSERT_NE(shots.cam, nullptr);
    shots.cam->GetComponent<CameraLogic>()->SetEnabled(false);
    shots.cam->transform().SetPosition({centre.x, centre.y, -10});
    shots.cam->SetZoom(1.5f);
  }
  void Drawn(eng::SpriteRenderer* sprite, const char* what) {
    SCOPED_TRACE(what);
    shots.ExpectDrawn(E(), {sprite}, {what});
    shots.Shoot(E());
  }
  static bool White(uint32_t c) { return (c >> 16) > 0xd0 && ((c >> 8) & 0xff) > 0xd0 && (c & 0xff) > 0xd0; }
  qmtest::WindowShots shots;
};

TEST_F(KoboldWindowTest, TheFightRunsFromTheArrivalsScriptToTheDefeatWithBossAndShipDrawn) {
  QM_REQUIRE_DISPLAY();
  builder->SetDoorEndId(9000);
  ASSERT_TRUE(Open("demo_kobold_boss")) << AllErrors();
  QM2::vizu_script->SendVizuCommand(VIZU_CMD::TOGGLE_GOD_MODE, 0);
  Steps(1);
  boss = Only<Q1BossKoboldLogic>();
  ship = Only<Q1KoboldShipLogic>();
  ASSERT_TRUE(boss && ship);
  LookAt({63.5f, 65});
  Drawn(boss->_sprite, "the boss in his entrance pose");
  // The boss waits while the hero stands at the arrival; the trigger east of it starts the fight.
  Steps(150);
  EXPECT_EQ(boss->_state, KS::ENTRANCE_1);
  PlayerAt({58.f, 61.3f, 0});
  ASSERT_TRUE(StepUntil([&] { return boss->_state == KS::ENTRANCE_2; }, 120));
  ASSERT_TRUE(StepUntil([&] { return boss->_state != KS::ENTRANCE_2; }, 200));
  EXPECT_TRUE(boss->HealthBar(0).Held());
  Steps(200);
  LookAt({63.5f, 65});
  Drawn(boss->_sprite, "the boss fighting");
  shots.Save("window_kobold_fight");
  // Below 65 % the ship moves join; the first is the crash, ordered by the programming clip.
  boss->hp = 250;
  boss->move_pool.clear();
  boss->_GoToState(KS::SHIP_BEAM_X);
  ASSERT_EQ(boss->_state, KS::SHIP_CRASH_X);
  ASSERT_TRUE(StepUntil([&] { return ship->_state == SS::CRASH_CIELING_1; }, 200));
  EXPECT_TRUE(boss->_crashed_cieling);
  ASSERT_TRUE(StepUntil([&] { return ship->_state == SS::CRASH_CIELING_X; }, 200));
  Steps(90);  // halfway down the fly-by
  LookAt({ship->transform().position().x, ship->transform().position().y - 2});
  shots.ExpectDrawn(E(), {ship->_ship_sprite, ship->_gun_sprite}, {"the hull on its fly-by", "the gun"});
  shots.Shoot(E());
  shots.Save("window_kobold_ship");
  // The defeat: the flag, the leap, the line, the fanfare and at step 636 the room's end.
  boss->hp = 1;
  ASSERT_TRUE(StepUntil([&] { return Hittable(boss->_hurtbox); }, 600));
  boss->ReceiveAttackResult(Hit(5));
  ASSERT_EQ(boss->_state, KS::DEFEATED);
  EXPECT_TRUE(Defeated());
  ASSERT_TRUE(StepUntil([&] { return boss->IsRecycled(); }, 700));
  EXPECT_EQ(AllErrors(), "");
}

// His taunts and his words on a meal are said beside play: each closes by itself a little after
// its text is out, the HUD's camera button stands aside while it shows, and the item menu and the
// options' pause screen both draw over it.
TEST_F(KoboldWindowTest, HisLinesCloseByThemselvesUnderThePauseMenusAndBesideTheCameraButton) {
  QM_REQUIRE_DISPLAY();
  E().screen().SetSize(1280, 720);  // the window's size
  TestMgr::bHandleMode = true;      // the keyboard plays, as in the game's window
  ASSERT_TRUE(Arena()) << AllErrors();
  QM2::tv_hud->DirectSetScreen(0.f);  // the room shown, not the arrival's fade
  LookAt({boss->transform().position().x - 4, boss->transform().position().y + 3});
  QM2::save_file->guideSeqProgress = 5;  // the lessons are past: the item menu opens
  auto* capture = E().FindObjectOfType<ScreenShotCapture>(true);
  ASSERT_TRUE(capture && capture->cameraButton);
  eng::Object* camera_button = capture->cameraButton->object();
  DirectorLogic& director = *QM2::director;
  Steps(70);  // the room's first second: the menus wait for it
  ASSERT_TRUE(camera_button->activeInHierarchy());
  boss->_Speak("good_food");
  Steps(40);  // the bubble grown in and the line out
  DialoguerLogic* bubble = director.curr_dialoguer;
  ASSERT_NE(bubble, nullptr);
  ASSERT_FALSE(director.is_directing) << "said beside play";
  EXPECT_FALSE(camera_button->activeInHierarchy()) << "beside the boss's line";
  // The bubble's box on the screen, and how much of it the line's white text fills.
  shots.Shoot(E());
  shots.Save("window_kobold_line");
  const auto corners = bubble->text_bubble->GetWorldCorners();
  const eng::Rect box{corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
  auto white_in_box = [&] {
    int n = 0;
    for (float y = box.y + 2; y < box.yMax() - 2; y += 2)
      for (float x = box.x + 2; x < box.xMax() - 2; x += 2) n += White(shots.Rgb({x, y}));
    return n;
  };
  const int line = white_in_box();
  ASSERT_GT(line, 20) << "the line's text drawn";
  const eng::Vec2 inside{box.x + box.w / 2, box.y + 10};  // under the text
  ASSERT_EQ(shots.Rgb(inside), 0x000000u) << "the bubble's black";
  // The item menu over it: the menu's pictures where the bubble was.
  Press(eng::Key::Tab);
  Frames(30);
  ASSERT_TRUE(QM2::menu && QM2::menu->is_active);
  shots.Shoot(E());
  shots.Save("window_kobold_line_item_menu");
  EXPECT_LT(white_in_box(), line / 10) << "the line drawn over the item menu";
  EXPECT_NE(shots.Rgb(inside), 0x000000u) << "the bubble drawn over the item menu";
  Press(eng::Key::Tab);
  Frames(30);
  ASSERT_FALSE(QM2::menu->is_active);
  // The options' pause screen over it: its backdrop darkens the line.
  Press(eng::Key::P);
  Frames(10);
  ASSERT_TRUE(QM2::game_paused);
  shots.Shoot(E());
  shots.Save("window_kobold_line_options");
  EXPECT_LT(white_in_box(), line / 10) << "the line bright over the pause screen";
  Press(eng::Key::P);
  Frames(10);
  ASSERT_FALSE(QM2::game_paused);
  // The line closes by itself, about two seconds after its text is out, and the button is back.
  ASSERT_TRUE(StepUntil([&] { return director.curr_dialoguer == nullptr; }, 200)) << "the line stays up";
  Steps(20);  // the bubble shrinks away
  EXPECT_FALSE(bubble->_is_visible);
  shots.Shoot(E());
  EXPECT_LT(white_in_box(), line / 10) << "the line still drawn";
  EXPECT_TRUE(camera_button->activeInHierarchy()) << "back after the line";
  EXPECT_EQ(AllErrors(), "");
}

TEST_F(KoboldWindowTest, InTheMinesRoomABuriedMineSurfacesChasesAndBlowsUp) {
  QM_REQUIRE_DISPLAY();
  builder->SetDoorEndId(9000);
  ASSERT_TRUE(Open("demo_mines")) << AllErrors();
  QM2::vizu_script->SendVizuCommand(VIZU_CMD::TOGGLE_GOD_MODE, 0);
  MineLogic* mine = nullptr;
  for (MineLogic* m : Live<MineLogic>())
    if (m->transform().position().x < 16) mine = m;
  ASSERT_NE(mine, nullptr);
  Steps(5);
  ASSERT_EQ(mine->_roller_state, MineLogic::ROLLER_STATE::SEEKING);
  PlayerAt({mine->transform().position().x + 2.5f, 108.3f, 0});
  ASSERT_TRUE(StepUntil([&] { return mine->_roller_state == MineLogic::ROLLER_STATE::SURFACING; }, 20));
  Steps(15);
  LookAt({mine->transform().position().x + 2, 110});
  Drawn(mine->_sprite, "the surfacing mine");
  shots.Save("window_mine_surfacing");
  ASSERT_TRUE(StepUntil([&] { return mine->_roller_state == MineLogic::ROLLER_STATE::CHASING; }, 60));
  PlayerAt({mine->transform().position().x + 1.2f, 108.3f, 0});
  ASSERT_TRUE(StepUntil([&] { return mine->IsRecycled(); }, 100));
  EXPECT_EQ(AllErrors(), "");
}

}  // namespace
}  // namespace bosstest

#endif  // QM_HAVE_WINDOW
