// The demo rooms' doors through the main scene: the walk-through exit of one room leads to the other,
// whose arrival point places the player, and back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/main_scene.h"
#include "core/gl.h"
#include "core/qm2.h"
#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/renderer.h"
#include "foes/creatures/world_map_foe_logic.h"
#include "tests/app/main_scene_fixture.h"
#include "tests/app/player_probe.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/hub_reset.h"
#include "tests/support/sample_rooms.h"
#include "ui/end_credits_logic.h"
#include "world/funnel_start.h"
#include "world/hit_switch_logic.h"
#include "world/solid_wall_logic.h"

namespace {

class DemoDoors : public qmtest::MainSceneTest {
 protected:
  void BeforeTitleSettles() override { qmtest::EquipPlayerProbe(); }
  void SetUp() override {
    MainSceneTest::SetUp();
    ASSERT_FALSE(QM2::level_load_in_progress);
  }
  FunnelStart* Door() {
    for (eng::Object* o : E().pools().Live(QM2::level_builder->door_template))
      if (auto* f = o->GetComponent<FunnelStart>()) return f;
    return nullptr;
  }
  // The hero is placed at the arrival point: x exactly there, y no more than a fall of a few frames
  // below it.
  void ExpectArrivedAt(eng::Vec3 at) {
    const eng::Vec3 p = player->transform().position();
    EXPECT_EQ(p.x, at.x);
    EXPECT_LE(p.y, at.y);
    EXPECT_GT(p.y, at.y - 0.3f);
  }
};

TEST_F(DemoDoors, TheWalkThroughExitsLeadThereAndBack) {
  QM2::LoadLevel("demo_room_01", 9000, {}, false, 0.2f, false, false);
  ASSERT_TRUE(RunUntilBuilt("demo_room_01"));
  Frames(2);
  // Arrival 9000: pixel (64, 288), 16 x 32, facing right, configuration 0 (the hero then drops the
  // few hundredths onto the floor).
  ExpectArrivedAt({4.f, 108.5f, 0.f});
  EXPECT_EQ(player->transform().localScale(), eng::Vec3(1, 1, 1));
  EXPECT_EQ(QM2::vizu_interacter->_checkpoint_location, eng::Vec3(4.f, 108.5f, 0.f));
  EXPECT_EQ(QM2::vizu_interacter->_checkpoint_vizu_facing, "right");
  EXPECT_EQ(QM2::camera_control->_curr_camera_config, 0);

  FunnelStart* exit = Door();
  ASSERT_NE(exit, nullptr);
  EXPECT_EQ(exit->_profile, IFunnelStart::DOOR_PROFILE::TOUCH_TRIGGER);
  EXPECT_EQ(exit->_level_name_to_open, "demo_room_02");
  EXPECT_EQ(exit->_level_end_id, 1);
  EXPECT_FLOAT_EQ(exit->_transition_time, 1.f);
  player->transform().SetPosition(exit->transform().position());
  Frames(3);
  EXPECT_TRUE(QM2::level_load_in_progress);
  ASSERT_TRUE(RunUntilBuilt("demo_room_02"));
  Frames(2);
  // Arrival 1: pixel (48, 288), facing left, default mode, configuration 1.
  ExpectArrivedAt({3.f, 108.5f, 0.f});
  EXPECT_EQ(player->transform().localScale(), GL::flipped_x);
  EXPECT_EQ(player->_vizu_state_on_level_load, VIZU_MODE::DEFAULT);
  EXPECT_EQ(QM2::camera_control->_curr_camera_config, 1);
  EXPECT_EQ(QM2::vizu_interacter->_checkpoint_camera_config, 1);
  EXPECT_EQ(QM2::vizu_interacter->_checkpoint_vizu_facing, "left");

  FunnelStart* back = Door();
  ASSERT_NE(back, nullptr);
  player->transform().SetPosition(back->transform().position());
  Frames(3);
  ASSERT_TRUE(RunUntilBuilt("demo_room_01"));
  Frames(2);
  ExpectArrivedAt({4.f, 108.5f, 0.f});
  EXPECT_EQ(player->transform().localScale(), eng::Vec3(1, 1, 1));
}

TEST_F(DemoDoors, TheStruckSwitchOpensTheWallAndTheRuleAndTheTriggerRunTheirScripts) {
  QM2::LoadLevel("demo_room_01", 9000, {}, false, 0.2f, false, false);
  ASSERT_TRUE(RunUntilBuilt("demo_room_01"));
  Frames(2);
  auto& names = QM2::director->name_transform_map;
  ASSERT_TRUE(names.count("demo_switch") && names.count("demo_wall") && names.count("demo_trigger"));
  auto* hit_switch = names["demo_switch"]->object()->GetComponent<HitSwitchLogic>();
  auto* wall = names["demo_wall"]->object()->GetComponent<SolidWallLogic>();
  ASSERT_TRUE(hit_switch && wall);
  EXPECT_TRUE(wall->IsSolid());  // initial state 1; the room presets id 3 to FLIP_ON
  EXPECT_EQ(LevelBuildLogic::_last_puzzle_messages[3], PUZZLE_MSG::FLIP_ON);

  Hitbox_AttackStat strike;
  strike.damage_amount = 1;
  strike.activation_ID = 77;
  hit_switch->_hurtbox->DoDamageToHurtbox(strike, hit_switch->transform().position());
  EXPECT_FALSE(wall->IsSolid());
  EXPECT_EQ(LevelBuildLogic::_last_puzzle_messages[3], PUZZLE_MSG::FLIP_OFF);
  EXPECT_EQ(LevelBuildLogic::_last_puzzle_messages[4], PUZZLE_MSG::FLIP_ON);  // the rule's script ran
  EXPECT_TRUE(QM2::camera_control->_shake_on);

  // Walking into the meadow's trigger runs its script once. The hero is put inside it and held
  // there (its own frame would push it out of the hill the trigger lies in).
  EXPECT_EQ(LevelBuildLogic::_last_puzzle_messages[5], PUZZLE_MSG::NONE);
  player->SetEnabled(false);
  player->transform().SetPosition(names["demo_trigger"]->position());
  Frames(3);
  EXPECT_EQ(LevelBuildLogic::_last_puzzle_messages[5], PUZZLE_MSG::ACTIVATE);
  // It removed itself; the dust-cloud and black-bar triggers stay.
  EXPECT_EQ(E().pools().CountLive(QM2::level_builder->trigger_template), 2);
  EXPECT_TRUE(E().pools().IsRecycled(names["demo_trigger"]->object()));
}

// Every way out of every sample room is a door drawn on the floor: each door that opens a room
// (the walk-through exits too, whose open doorway is a door picture of its own) has a door picture
// over its middle, and each picture's bottom edge is on the ground (or a one-way floor), whatever
// raise its profile gives the graphic.
TEST_F(DemoDoors, EveryRoomsDoorsArePicturesStandingOnTheFloor) {
  int crossroads_exits = 0;
  for (const std::string& room : qmtest::SampleRooms()) {
    SCOPED_TRACE(room);
    QM2::LoadLevel(room, 9000, {}, false, 0.2f, false, false);
    ASSERT_TRUE(RunUntilBuilt(room));
    Frames(2);
    std::vector<FunnelStart*> exits, pictures;
    for (eng::Object* o : E().pools().Live(QM2::level_builder->door_template)) {
      auto* door = o->GetComponent<FunnelStart>();
      if (!door) continue;
      if (!door->_level_name_to_open.empty()) exits.push_back(door);
      if (door->_sprite && door->_sprite->enabled() && door->_sprite->sprite()) pictures.push_back(door);
    }
    for (FunnelStart* door : pictures) {
      const eng::Rect r = door->_sprite->bounds();
      SCOPED_TRACE("picture of the door to " + door->_level_name_to_open + " at x " +
                   std::to_string(r.x + r.w / 2));
      // Just above its bottom edge the picture's middle is off the floor, just below it on it.
      EXPECT_FALSE(
          eng::Physics2D::Raycast({r.x + r.w / 2, r.y + 0.05f}, {0, -1}, 0.04f, GL::mask_GROUND_OWP));
      EXPECT_TRUE(eng::Physics2D::Raycast({r.x + r.w / 2, r.y + 0.05f}, {0, -1}, 0.1f, GL::mask_GROUND_OWP));
    }
    for (FunnelStart* door : exits) {
      const eng::Vec3 at = door->transform().position();
      bool drawn = false;
      for (FunnelStart* picture : pictures) {
        const eng::Rect r = picture->_sprite->bounds();
        drawn = drawn || (at.x >= r.x && at.x <= r.x + r.w && at.y >= r.y && at.y <= r.y + r.h);
      }
      EXPECT_TRUE(drawn) << "no picture at the door to " << door->_level_name_to_open << " at " << at.x
                         << ", " << at.y;
    }
    if (room == "crossroads") crossroads_exits = static_cast<int>(exits.size());
  }
  EXPECT_EQ(crossroads_exits, 36);  // its door back to the road and its doorway, and a door to each room
}

// Arrival points read from a room written for the test (a copy of the data folder's rooms).
TEST_F(DemoDoors, TheLaterOfTwoMatchingArrivalPointsWinsAndAMissingFacingFailsAfterTheMove) {
  namespace fs = std::filesystem;
  const std::string dir = qmtest::MakeTempDir("qm-arrivals");
  const std::string data = qmtest::DataDir();
  fs::create_directory_symlink(fs::path(data) / "engine", fs::path(dir) / "engine");
  fs::create_directory_symlink(fs::path(data) / "Data", fs::path(dir) / "Data");
  fs::create_directory_symlink(fs::path(data) / "Anim", fs::path(dir) / "Anim");
  fs::create_directories(fs::path(dir) / "Levels");
  fs::copy_file(fs::path(data) / "Levels" / "game_start.xml", fs::path(dir) / "Levels" / "game_start.xml");
  auto room = [&](const std::string& name, const std::string& objects) {
    std::ofstream(fs::path(dir) / "Levels" / (name + ".xml"))
        << "<?xml version=\"1.0\"?>\n<map width=\"8\" height=\"8\" tilewidth=\"16\" tileheight=\"16\">\n"
           " <objectgroup name=\"objects_a\">\n" +
               objects + " </objectgroup>\n</map>\n";
  };
  room("two_points",
       "  <object name=\"end_door\" x=\"16\" y=\"16\" width=\"16\" height=\"16\" "
       "type=\"id=2;facing=right\"/>\n"
       "  <object name=\"end_door\" x=\"64\" y=\"16\" width=\"16\" height=\"16\" "
       "type=\"id=2;facing=left;config=2;mode=TINY\"/>\n");
  room("battle_exit",
       "  <object name=\"end_door\" x=\"16\" y=\"16\" width=\"16\" height=\"16\" "
       "type=\"id=2;map_battle_exit;facing=left\"/>\n");
  room("credits",
       "  <object name=\"puzzle\" x=\"16\" y=\"16\" width=\"16\" height=\"16\" "
       "type=\"type=p_end_credits\"/>\n");
  room("no_facing",
       "  <object name=\"end_door\" x=\"96\" y=\"32\" width=\"16\" height=\"16\" type=\"id=2\"/>\n");
  E().resources().SetDataDir(dir);
  QM2::LoadLevel("two_points", 2, {}, false, 0.2f, false, false);
  ASSERT_TRUE(RunUntilBuilt("two_points"));
  EXPECT_EQ(player->transform().position(), eng::Vec3(4, 126, 0));
  EXPECT_EQ(player->transform().localScale(), GL::flipped_x);
  EXPECT_EQ(player->_vizu_state_on_level_load, VIZU_MODE::TINY);
  EXPECT_EQ(QM2::camera_control->_curr_camera_config, 2);
  eng::Log::ClearRecent();
  QM2::LoadLevel("no_facing", 2, {}, false, 0.2f, false, false);
  ASSERT_TRUE(RunUntilBuilt("no_facing"));
  EXPECT_EQ(player->transform().position(), eng::Vec3(6, 125, 0));  // moved, then the error
  bool failed = false;
  for (const eng::LogEntry& e : eng::Log::Recent())
    if (e.message.find("EndDoor 'facing' has an undefined value!") != std::string::npos) failed = true;
  EXPECT_TRUE(failed);
  // The end credits are a puzzle object whose set-up loads their sheet at the first slide.
  QM2::LoadLevel("credits", 2, {}, false, 0.2f, false, false);
  ASSERT_TRUE(RunUntilBuilt("credits"));
  ASSERT_EQ(E().pools().Live("EndCredits").size(), 1u);
  const auto* credits = E().pools().Live("EndCredits")[0]->GetComponent<EndCreditsLogic>();
  EXPECT_FALSE(credits->data.empty());
  EXPECT_EQ(credits->_data_curr_index, 0);
  // A map-battle exit arrives where the battle began, with the point's own facing and mode.
  LevelBuildLogic::X_WHERE_BATTLE_OCCURRED = 20.5f;
  LevelBuildLogic::Y_WHERE_BATTLE_OCCURRED = 101.f;
  QM2::LoadLevel("battle_exit", 2, {}, false, 0.2f, false, false);
  ASSERT_TRUE(RunUntilBuilt("battle_exit"));
  EXPECT_EQ(player->transform().position(), eng::Vec3(20.5f, 101.f, 0));
  EXPECT_EQ(player->transform().localScale(), GL::flipped_x);
  EXPECT_EQ(QM2::vizu_interacter->_checkpoint_location, eng::Vec3(20.5f, 101.f, 0));
  LevelBuildLogic::X_WHERE_BATTLE_OCCURRED = LevelBuildLogic::Y_WHERE_BATTLE_OCCURRED = 0.f;
  std::error_code ec;
  fs::remove_all(dir, ec);
}

}  // namespace
