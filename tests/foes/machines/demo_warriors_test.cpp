// The warriors' demo room: every type key placed from the level file, set up as placed (the pacing
// viking crosses the one-way ledge, the sentries stand, the sniper watches), none of them seeing
// the player on the arrival ledge, the trigger over the middle floor fading in a mob spear knight
// and dropping a troll with its bar; and, in the desktop window, every warrior drawn where it
// stands.
#include <gtest/gtest.h>

#include "foes/machines/bow_knight_logic.h"
#include "foes/machines/ninja_logic.h"
#include "foes/machines/spear_knight_logic.h"
#include "foes/machines/troll_logic.h"
#include "foes/machines/viking_logic.h"
#include "level/level_build_logic.h"
#include "tests/foes/machines/warrior_room.h"

#if QM_HAVE_WINDOW
#include "effects/camera_logic.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "tests/support/virtual_display.h"
#include "tests/support/window_shots.h"
#endif

namespace warriortest {
namespace {

class DemoWarriorsTest : public WarriorRoomTest {
 protected:
  // Opens the room with the player at its arrival point, on the ledge high on the left.
  void OpenDemo() {
    builder->SetDoorEndId(9000);
    ASSERT_TRUE(Open("demo_warriors")) << AllErrors();
    EXPECT_EQ(AllErrors(), "");
    Frames(10, 0.02f);
  }
};

TEST_F(DemoWarriorsTest, EveryWarriorIsPlacedAsTheRoomSaysAndTheTriggerCallsTwoMore) {
  OpenDemo();
  // The viking paces from the left floor out over the one-way ledge and stands on it; nobody
  // notices the player on the arrival ledge.
  ASSERT_EQ(Live<VikingLogic>().size(), 1u);
  VikingLogic* v = Live<VikingLogic>()[0];
  bool on_the_ledge = false;
  for (int i = 0; i < 600; ++i) {
    Steps(1);
    const eng::Vec3 at = v->transform().position();
    on_the_ledge |= at.x > 8.5f && at.x < 10.5f && v->_mover2->collision_info.below && at.y > 116.f;
  }
  EXPECT_TRUE(on_the_ledge);
  EXPECT_FALSE(v->_aggroed);
  for (TrollLogic* t : Live<TrollLogic>()) EXPECT_FALSE(t->_aggroed);
  for (BowKnightLogic* k : Live<BowKnightLogic>()) EXPECT_FALSE(k->_aggroed);
  ASSERT_EQ(Live<SpearKnightLogic>().size(), 1u);
  ASSERT_EQ(Live<TrollLogic>().size(), 1u);
  ParkPlayer({12.5f, 117, 0});  // into the trigger
  Steps(3);
  ASSERT_EQ(Live<VikingLogic>().size(), 1u);
  ASSERT_EQ(Live<NinjaLogic>().size(), 1u);
  ASSERT_EQ(Live<BowKnightLogic>().size(), 1u);
  EXPECT_TRUE(Live<NinjaLogic>()[0]->_shiny);
  EXPECT_TRUE(Live<NinjaLogic>()[0]->_performing_task);
  EXPECT_TRUE(Live<BowKnightLogic>()[0]->_is_sniper);
  // The placed knight and troll, and the trigger's two.
  ASSERT_EQ(Live<SpearKnightLogic>().size(), 2u);
  ASSERT_EQ(Live<TrollLogic>().size(), 2u);
  int mobs = 0, bars = 0;
  for (SpearKnightLogic* k : Live<SpearKnightLogic>()) mobs += k->_is_mob_type;
  for (TrollLogic* t : Live<TrollLogic>()) bars += t->_my_health_bar.Held();
  EXPECT_EQ(mobs, 1);
  EXPECT_EQ(bars, 1);
}

#if QM_HAVE_WINDOW
TEST_F(DemoWarriorsTest, EveryWarriorIsDrawnWhereItStands) {
  QM_REQUIRE_DISPLAY();
  OpenDemo();
  Frames(40, 0.02f);
  qmtest::WindowShots shots;
  shots.cam = eng::Camera2D::main();
  ASSERT_NE(shots.cam, nullptr);
  shots.cam->GetComponent<CameraLogic>()->SetEnabled(false);
  shots.cam->transform().SetPosition({13.5f, 119.5f, -10});
  shots.cam->SetZoom(2.f);
  std::vector<eng::SpriteRenderer*> sprites;
  std::vector<std::string> names;
  auto add = [&](auto foes, const char* what) {
    for (auto* f : foes) {
      sprites.push_back(f->_sprite);
      names.push_back(what);
    }
  };
  add(Live<VikingLogic>(), "viking");
  add(Live<SpearKnightLogic>(), "spear knight");
  add(Live<TrollLogic>(), "troll");
  add(Live<NinjaLogic>(), "ninja");
  add(Live<BowKnightLogic>(), "crossbow knight");
  EXPECT_EQ(sprites.size(), 5u);
  shots.Shoot(E(), 1280, 720);
  shots.ExpectDrawn(E(), sprites, names);
  shots.window.reset();
}
#endif

}  // namespace
}  // namespace warriortest
