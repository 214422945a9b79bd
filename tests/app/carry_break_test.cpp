// A carry that breaks in the main scene: the on-screen controller stops asking for the confirm
// button's grab icon and the grab button's grate icon, the log says so and the player hears of it.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/log.h"
#include "physics_combat/box_logic.h"
#include "physics_combat/liftable_mover.h"
#include "port/virtual_controller.h"
#include "tests/app/main_scene_fixture.h"

namespace {

class CarryBreakTest : public qmtest::MainSceneTest {};

TEST_F(CarryBreakTest, ABrokenCarryWithdrawsTheGrabAndGrateIconRequests) {
  ASSERT_TRUE(Arrive("demo_puzzles"));
  BoxLogic* crate = Named<BoxLogic>("demo_crate");
  ASSERT_NE(crate, nullptr);
  ASSERT_TRUE(QM2::director->control && QM2::director->control->vc);
  VirtualController& vc = *QM2::director->control->vc;
  LiftableMover* mover = player->_liftable_mover;
  ASSERT_NE(mover, nullptr);

  auto confirm = [&](ConfirmButtonType t) { return vc.confirmButtonSpriteRequest[static_cast<size_t>(t)]; };
  auto grab = [&](GrabButtonType t) { return vc.GrabButtonSpriteRequest[static_cast<size_t>(t)]; };
  // Carried over the head, with the icons asked for (and one request the break leaves alone).
  mover->SnapObject(crate->object(), &player->transform());
  mover->SetBehavior(LiftableMover::MOVE_BEHAVIOR::CARRIED_BY_VIZU);
  vc.SetConfirmButtonRequest(true, ConfirmButtonType::Grab);
  vc.SwapGrabType(true, GrabButtonType::Grate);
  vc.SwapGrabType(true, GrabButtonType::Talk);
  Frames(1);
  EXPECT_TRUE(confirm(ConfirmButtonType::Grab));  // still carried: the requests stand
  EXPECT_TRUE(grab(GrabButtonType::Grate));

  // The crate is torn far from the player: the next frame breaks the connection.
  const eng::Vec3 at = player->transform().position();
  crate->transform().SetPosition(at + eng::Vec3{8, 0, 0});
  eng::Log::ClearRecent();
  Frames(1);
  EXPECT_FALSE(confirm(ConfirmButtonType::Grab));
  EXPECT_FALSE(grab(GrabButtonType::Grate));
  EXPECT_TRUE(grab(GrabButtonType::Talk));
  const auto& log = eng::Log::Recent();
  EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const eng::LogEntry& e) {
    return e.message == "LiftableMover.  CarriedByVizu";
  }));
}

}  // namespace
