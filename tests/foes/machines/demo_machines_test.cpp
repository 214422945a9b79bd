// The machines' demo rooms: every turret, flyer and the megalith placed from the level files and
// acting as placed (the sweeping and armed turrets deploy, the battery turret waits for its switch,
// the rail robots ride, the drones fly, the trigger desummons the bit bot and the drones); and, in
// the desktop window, every one of them drawn where it is.
#include <gtest/gtest.h>

#include "foes/machines/megalith_logic.h"
#include "foes/machines/robot_flyer_logic.h"
#include "foes/machines/turret_gun_logic.h"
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

using TS = TurretGunLogic::STATE;
using ES = TurretGunLogic::EASY_STATE;
using RF = RobotFlyerLogic;

class DemoMachinesTest : public WarriorRoomTest {
 protected:
  void OpenDemo(const std::string& room) {
    builder->SetDoorEndId(9000);
    ASSERT_TRUE(Open(room)) << AllErrors();
    EXPECT_EQ(AllErrors(), "");
  }
  template <class T>
  static T* Named(const std::string& name) {
    eng::Transform* t = QM2::director->name_transform_map.at(name);
    return t->object()->GetComponent<T>();
  }
};

TEST_F(DemoMachinesTest, TheTurretGalleryDeploysItsGunsAndTheSwitchPowersTheBatteryOne) {
  OpenDemo("demo_turrets");
  ASSERT_EQ(Live<TurretGunLogic>().size(), 5u);
  ASSERT_EQ(Live<MegalithLogic>().size(), 1u);
  Steps(150);
  auto* battery = Named<TurretGunLogic>("demo_turret_battery");
  auto* floor = Named<TurretGunLogic>("demo_easy_floor");
  auto* ceiling = Named<TurretGunLogic>("demo_easy_ceiling");
  EXPECT_EQ(battery->_state, TS::NEED_POWER);
  EXPECT_EQ(floor->_easy_state, ES::GUN_DOWN);
  EXPECT_EQ(ceiling->_easy_state, ES::GUN_DOWN);  // the hero on the ledge is in plain view
  auto* wall = Named<TurretGunLogic>("demo_turret_wall");
  EXPECT_EQ(wall->_bodys_rotation, 270);
  EXPECT_TRUE(wall->_state == TS::PATROL_SWEEP || wall->_state == TS::PATROL_IDLE) << int(wall->_state);
  EXPECT_EQ(Named<MegalithLogic>("demo_megalith")->_state, MegalithLogic::STATE::STANDBY);
  // The hit switch powers the battery turret.
  LevelBuildLogic::BroadcastPuzzleMsg(5, PUZZLE_MSG::FLIP_ON);
  EXPECT_EQ(battery->_state, TS::DEPLOY);
  // Down on the floor, the hero wakes the floor turret.
  auto* sweeper = Named<TurretGunLogic>("demo_turret_floor");
  PlayerFrom(sweeper, 4, 0);
  EXPECT_TRUE(StepUntil(
      [&] { return sweeper->_state != TS::AWAIT_TRESPASSER && sweeper->_state != TS::DEPLOY; }, 200));
}

TEST_F(DemoMachinesTest, TheHangarsRobotsRideFlyAndTheTriggerSendsThemAway) {
  OpenDemo("demo_flyers");
  ASSERT_EQ(Live<RF>().size(), 7u);
  auto* bit = Named<RF>("demo_bit_bot");
  auto* saw = Named<RF>("demo_saw");
  auto* drone = Named<RF>("demo_drone_right");
  const eng::Vec3 bit_from = bit->transform().position(), saw_from = saw->transform().position();
  Steps(100);
  EXPECT_NE(bit->transform().position(), bit_from);
  EXPECT_NE(saw->transform().position(), saw_from);
  EXPECT_EQ(Named<RF>("demo_scrapper_a")->_scrapper_state, RF::SCRAPPER_STATE::IDLE);
  EXPECT_EQ(drone->_drone_state, RF::DRONE_STATE::IDLE);
  PlayerFrom(drone, -3, 0);
  EXPECT_TRUE(StepUntil([&] { return drone->_drone_state == RF::DRONE_STATE::FLYING; }, 60));
  // Into the trigger: 66 to every robot flyer; the bit bot and the drones go, the rest stay.
  ParkPlayer({13.5f, 117, 0});
  Steps(3);
  int bits = 0, drones = 0;
  for (RF* r : Live<RF>()) {
    bits += r->_type == RF::ENEMY_TYPE::Q1_BIT_BOT;
    drones += r->_type == RF::ENEMY_TYPE::Q1_BEAM_DRONE;
  }
  EXPECT_EQ(bits, 0);
  EXPECT_EQ(drones, 0);
  EXPECT_EQ(Live<RF>().size(), 4u);
}

#if QM_HAVE_WINDOW
TEST_F(DemoMachinesTest, EveryMachineIsDrawnWhereItIs) {
  QM_REQUIRE_DISPLAY();
  for (const char* room : {"demo_turrets", "demo_flyers"}) {
    OpenDemo(room);
    Steps(120);
    qmtest::WindowShots shots;
    shots.cam = eng::Camera2D::main();
    ASSERT_NE(shots.cam, nullptr);
    shots.cam->GetComponent<CameraLogic>()->SetEnabled(false);
    shots.cam->transform().SetPosition({13.5f, 119.5f, -10});
    shots.cam->SetZoom(2.f);
    std::vector<eng::SpriteRenderer*> sprites;
    std::vector<std::string> names;
    for (TurretGunLogic* t : Live<TurretGunLogic>())
      // A docked turret sits inside its base.
      if (t->IsEasy() ? t->_easy_state >= ES::DEPLOY
                      : t->_state != TS::NEED_POWER && t->_state != TS::AWAIT_TRESPASSER) {
        sprites.push_back(t->gun_sprite);
        names.push_back("turret gun");
      }
    for (MegalithLogic* m : Live<MegalithLogic>()) {
      sprites.push_back(m->base_sprite);
      names.push_back("megalith");
    }
    for (RF* r : Live<RF>()) {  // both sprites: the gun or blade covers the body's middle
      sprites.push_back(r->_propeller_sprite);
      names.push_back("robot flyer");
      if (r->_gun_sprite->transform().localScale().x > 0) {
        sprites.push_back(r->_gun_sprite);
        names.push_back("robot flyer's gun");
      }
    }
    EXPECT_GE(sprites.size(), 4u) << room;
    shots.Shoot(E(), 1280, 720);
    shots.ExpectDrawn(E(), sprites, names);
    shots.window.reset();
  }
}
#endif

}  // namespace
}  // namespace warriortest
