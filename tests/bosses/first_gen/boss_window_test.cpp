// The toad's arena and the bird's room in the desktop window: the toad is drawn asleep, wakes with
// its bar, jumps, super-stomps, sucks, is beaten and escapes; the bird is drawn and answers the
// commands the room's script sends it.
#include <gtest/gtest.h>

#if QM_HAVE_WINDOW  // built with the window back end

#include "bosses/first_gen/q1_cohort_logic.h"
#include "effects/camera_logic.h"
#include "engine/render/camera.h"
#include "level/level_build_logic.h"
#include "tests/bosses/first_gen/toad_room.h"
#include "tests/support/virtual_display.h"
#include "tests/support/window_shots.h"

namespace bosstest {
namespace {

class BossWindowTest : public ToadRoomTest {
 protected:
  void TearDown() override {
    shots.window.reset();
    builder->SetDoorEndId(0);
    ToadRoomTest::TearDown();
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
    shots.Shoot(E());  // the last capture had the sprite hidden
  }
  qmtest::WindowShots shots;
};

TEST_F(BossWindowTest, TheToadSleepsWakesJumpsSuperStompsSucksIsBeatenAndEscapes) {
  QM_REQUIRE_DISPLAY();
  builder->SetDoorEndId(9000);
  ASSERT_TRUE(Open("demo_toad")) << AllErrors();
  toad = Only<Q1BossToadLogic>();
  ASSERT_NE(toad, nullptr);
  QM2::vizu_script->SendVizuCommand(VIZU_CMD::TOGGLE_GOD_MODE, 0);
  LookAt({56, 84});
  Drawn(toad->_sprite, "the sleeping toad");
  shots.Save("window_toad_asleep");
  // The hero arrives within its sight: it wakes, raises its bar and starts jumping.
  ASSERT_TRUE(StepUntil(S::WAKEUP_ROAR, 20));
  ASSERT_TRUE(StepUntil(S::JUMP_1, 300));
  EXPECT_TRUE(toad->HealthBar(0).Held());
  ASSERT_TRUE(StepUntil(S::JUMP_3, 200));
  ASSERT_TRUE(StepUntil(S::SUPER_JUMP_4, 3000));
  Steps(40);  // the hazards rain
  LookAt({56, 84});
  Drawn(toad->_sprite, "the toad after its super stomp");
  shots.Save("window_toad_stomp");
  PlayerAt({36, 78, 0});
  ASSERT_TRUE(StepUntil(S::SUCTION_2, 300));
  Steps(20);
  toad->ReceiveAttackResult(Hit(400, 0, EFFECT::SUPER_EFFECTIVE));
  ASSERT_TRUE(StepUntil(S::DEFEAT_ESCAPE_2, 300));
  Steps(60);
  LookAt({56, toad->transform().position().y});
  Drawn(toad->_sprite, "the escaping toad");
  shots.Save("window_toad_escape");
  ASSERT_TRUE(StepUntil(S::NOTHING, 1) || (Steps(100), toad->IsRecycled()));
  EXPECT_TRUE(Flag(Q1BossToadLogic::kBeatenFlag));
  EXPECT_EQ(AllErrors(), "");
}

TEST_F(BossWindowTest, TheBirdIsDrawnAndAnswersTheRoomsScript) {
  QM_REQUIRE_DISPLAY();
  builder->SetDoorEndId(9000);
  ASSERT_TRUE(Open("demo_cohort")) << AllErrors();
  QM2::vizu_script->SendVizuCommand(VIZU_CMD::TOGGLE_GOD_MODE, 0);
  Q1CohortLogic* bird = Only<Q1CohortLogic>();
  ASSERT_NE(bird, nullptr);
  LookAt({70, 82});
  Drawn(bird->_sprite, "the bird");
  // The arrival's trigger: a comment, then the food toss 2 s later and the axe toss 4 s after it.
  Steps(20);
  EXPECT_FALSE(bird->last_said.empty());
  bool tossed_food = false, tossed_axe = false;
  for (int i = 0; i < 450 && !(tossed_food && tossed_axe); ++i) {
    Steps(1);
    tossed_food |= bird->_state == Q1CohortLogic::BIRDY_STATE::TOSS_FOOD;
    tossed_axe |= bird->_state == Q1CohortLogic::BIRDY_STATE::TOSS_AXE;
  }
  EXPECT_TRUE(tossed_food);
  EXPECT_TRUE(tossed_axe);
  Steps(60);
  shots.Shoot(E());
  shots.Save("window_bird");
  ASSERT_TRUE(apptest::Live<Q1CohortLogic>().size() == 1);
  // Then the farewell: it flies off and is gone.
  for (int i = 0; i < 1200 && !bird->IsRecycled(); ++i) Steps(1);
  EXPECT_TRUE(bird->IsRecycled());
  EXPECT_EQ(AllErrors(), "");
}

}  // namespace
}  // namespace bosstest

#endif  // QM_HAVE_WINDOW
