// The kobold arena and the mines room in the desktop window: the step on from the arrival starts the
// fight, the boss is drawn fighting and programming his ship, the ship is drawn on its crash run, and
// the defeat timeline runs to its end; in the mines room a buried mine surfaces, chases and blows up.
#include <gtest/gtest.h>

#if QM_HAVE_WINDOW  // built with the window back end

#include "effects/camera_logic.h"
#include "engine/render/camera.h"
#include "foes/machines/mine_logic.h"
#include "level/level_build_logic.h"
#include "tests/bosses/first_gen/kobold_room.h"
#include "tests/support/virtual_display.h"
#include "tests/support/window_shots.h"

namespace bosstest {
namespace {

class KoboldWindowTest : public KoboldRoomTest {
 protected:
  void TearDown() override {
    shots.window.reset();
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
