// The script keywords in the whole main scene: the level's packs and nesting, delayed tails,
// spawning, item gains and checkpoints.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/db.h"
#include "effects/camera_logic.h"
#include "effects/juice_engine.h"
#include "foes/creatures/crawler_logic.h"
#include "foes/machines/borg_logic.h"
#include "foes/machines/robot_flyer_logic.h"
#include "foes/machines/spear_knight_logic.h"
#include "foes/machines/troll_logic.h"
#include "physics_combat/box_logic.h"
#include "physics_combat/hitbox.h"
#include "physics_combat/projectile_logic.h"
#include "player/vizu_interacter.h"
#include "script/director_logic.h"
#include "script/gis_interpreter.h"
#include "tests/app/placed_scene.h"
#include "ui/display_messages_logic.h"
#include "world/mass_checker_logic.h"

namespace {

using apptest::PlacedSceneTest;
using leveltest::Live;
using leveltest::MapXml;
using leveltest::Objects;
using leveltest::Property;
using qmtest::MessageOf;

class GisSceneTest : public PlacedSceneTest {
 protected:
  static void Run(const std::string& text, eng::Vec3 at = {0, 0, 0}) {
    GisInterpreter::GIS_ProcessInstructions(text, at);
  }
  static int Var(const std::string& name) {
    auto it = QM2::director->var_int_map.find(name);
    return it == QM2::director->var_int_map.end() ? -999 : it->second;
  }
  static bool Saved() {
    std::string text;
    return QM2::save_data_handler->load(text, "file_" + std::to_string(SaveFile::save_file_index));
  }
  static void Unsave() { QM2::save_data_handler->DeleteAllUserFile(); }
  // Opens a room whose pack table holds the entries given ("n-name" keys of the pack object).
  bool OpenWithPacks(const std::string& room, const std::vector<std::pair<int, std::string>>& packs,
                     const std::string& more = "") {
    std::string props;
    for (const auto& [n, text] : packs) props += Property(std::to_string(n) + "-p", text);
    Write(room, MapXml(40, 8,
                       Objects("meta", "  <object name=\"GIS_PACK\">\n   <properties>\n" + props +
                                           "   </properties>\n  </object>\n") +
                           more));
    return Open(room);
  }
  // The live components of a kind at a position.
  template <class T>
  static std::vector<T*> At(eng::Vec3 p) {
    std::vector<T*> out;
    for (T* t : Live<T>())
      if (t->transform().position() == p) out.push_back(t);
    return out;
  }
};

TEST_F(GisSceneTest, TheDirectorsNamesAlwaysHoldThePlayerAndItCountsFixedSteps) {
  ASSERT_TRUE(OpenWithPacks("names", {}));
  DirectorLogic& director = *QM2::director;
  eng::Transform* player = QM2::vizu_script->GetTransform();
  director.name_transform_map["door_a"] = player;
  director.CleanNameTransformMap();
  ASSERT_EQ(director.name_transform_map.size(), 1u);
  EXPECT_EQ(director.name_transform_map.at("vizu"), player);
  // The layers below the script read the same map and flag.
  EXPECT_EQ(QM2::services.director_names, &director.name_transform_map);
  EXPECT_EQ(QM2::services.director_is_directing, &director.is_directing);
  // A room load cleans the names and keeps the player.
  director.name_transform_map["door_b"] = player;
  ASSERT_TRUE(OpenWithPacks("names", {}));
  EXPECT_EQ(director.name_transform_map.count("door_b"), 0u);
  EXPECT_EQ(director.name_transform_map.at("vizu"), player);
  const int steps = director.global_timer;
  Frames(10, 0.02f);
  EXPECT_EQ(director.global_timer, steps + 10);
  director._in_ACTIONS_mode = true;
  director.ForceActionsModeOff();
  EXPECT_FALSE(director._in_ACTIONS_mode);
}

TEST_F(GisSceneTest, PacksRunNestedAndCyclesEndInTheNestingFailure) {
  ASSERT_TRUE(OpenWithPacks(
      "packs", {{0, "GIS_PAK,1"}, {1, "GIS_PAK,0"}, {2, "VAR_SET,two,1"}, {4, "VAR_SET,four,1"}}));
  ASSERT_EQ(AllErrors(), "");
  Run("GIS_PAK,2|VAR_SET,after,1|GIS_PACK,3|VAR_SET,after_empty,1");
  EXPECT_EQ(Var("two"), 1);
  EXPECT_EQ(Var("after"), 1);
  EXPECT_EQ(Var("after_empty"), 1);  // an empty pack does nothing
  // A holding condition runs the pack and ends the run; a failing one goes on.
  Unsave();
  Run("GP_IF_SUCC,4,ALWAYS_TRUE|SAVE");
  EXPECT_EQ(Var("four"), 1);
  EXPECT_FALSE(Saved());
  QM2::director->var_int_map.erase("four");
  Run("GP_IF_SUCC,4,ALWAYS_FALSE|SAVE");
  EXPECT_EQ(Var("four"), -999);
  EXPECT_TRUE(Saved());
  // Packs 0 and 1 run each other: the 33rd nested run fails, and play goes on.
  EXPECT_EQ(MessageOf([] { Run("GIS_PAK,0"); }), std::string(GisInterpreter::kTooDeep) + "GIS_PAK,0");
  Frames(1);
  Run("VAR_SET,next_frame,1");
  EXPECT_EQ(Var("next_frame"), 1);
  EXPECT_EQ(MessageOf([] { Run("GIS_PAK,14"); }),
            "GIS 'GIS_PAK' names a pack outside the level's packs (0 to 13). Culprit: 14");
}

TEST_F(GisSceneTest, ADelayedTailRunsOnGameTimeAndARoomLoadDropsIt) {
  ASSERT_TRUE(OpenWithPacks("tail", {}));
  Unsave();
  const std::string text = "DELAY,2|puzzle,id$3,msg$FLIP_ON|SAVE";
  const int slaves = QM2::juicer->ActiveSlaves();  // the room's own effects hold some
  Run(text);
  EXPECT_EQ(QM2::juicer->ActiveSlaves(), slaves + 1);
  Frames(110);  // 1.83 s
  EXPECT_FALSE(Saved());
  eng::time().timeScale = 0;  // a paused game holds the tail
  Frames(60);
  EXPECT_FALSE(Saved());
  eng::time().timeScale = 1;
  Frames(12);
  EXPECT_TRUE(Saved());
  EXPECT_EQ(builder->GetLastPuzzleMessage(3), PUZZLE_MSG::FLIP_ON);
  // Within the 2 s a room load drops it unrun.
  Unsave();
  Run(text);
  Frames(30);
  ASSERT_TRUE(OpenWithPacks("tail", {}));
  Frames(150);
  EXPECT_FALSE(Saved());
  EXPECT_EQ(builder->GetLastPuzzleMessage(3), PUZZLE_MSG::NONE);
}

TEST_F(GisSceneTest, SpawnedFoesReceiveTheirRowsArguments) {
  ASSERT_TRUE(OpenWithPacks("spawns", {}));
  // All-bright is on unless the instruction has a fourth argument after the keyword, whatever it is.
  Run("SPAWN_scrapper,vec3(3/4/0),LEFT,2|SPAWN_scrapper,vec3(5/4/0),RIGHT,2,no");
  ASSERT_EQ(At<RobotFlyerLogic>({3, 4, 0}).size(), 1u);
  const RobotFlyerLogic& bright = *At<RobotFlyerLogic>({3, 4, 0})[0];
  EXPECT_EQ(bright.set_up, "Initialize_Scrapper");
  EXPECT_EQ(bright.defeat_GIS, "GIS_PACK,2");
  EXPECT_EQ(bright.instruction, "launching");
  EXPECT_EQ(bright.launch_direction, DIRECTION::LEFT);
  EXPECT_TRUE(bright.all_bright);
  ASSERT_EQ(At<RobotFlyerLogic>({5, 4, 0}).size(), 1u);
  EXPECT_FALSE(At<RobotFlyerLogic>({5, 4, 0})[0]->all_bright);
  // The bit bot reads movement then offset, the paddle bot offset then movement.
  Run("SPAWN_bitbot,vec3(7/4/0),rail_a,0.5,3,patrol|SPAWN_paddlebot,vec3(9/4/0),0.25,rail_b");
  const RobotFlyerLogic& bit = *At<RobotFlyerLogic>({7, 4, 0}).at(0);
  EXPECT_EQ(bit.movement_instructions, "rail_a");
  EXPECT_FLOAT_EQ(bit.offset_number, 0.5f);
  EXPECT_EQ(bit.defeat_GIS, "GIS_PACK,3");
  EXPECT_EQ(bit.initial_behavior, "patrol");
  EXPECT_FALSE(bit.saw_bot);
  const RobotFlyerLogic& paddle = *At<RobotFlyerLogic>({9, 4, 0}).at(0);
  EXPECT_EQ(paddle.movement_instructions, "rail_b");
  EXPECT_FLOAT_EQ(paddle.offset_number, 0.25f);
  EXPECT_TRUE(paddle.saw_bot);
  EXPECT_TRUE(paddle.paddle_blade);
  EXPECT_EQ(paddle.defeat_GIS, "");
  // Knights and the borg take "GIS_PAK," packs and an optional mob type; another word spawns nothing.
  Run("SPAWN_spearknight,vec3(11/4/0),5,is_mob_type|SPAWN_troll,vec3(13/4/0),1,2");
  const SpearKnightLogic& knight = *At<SpearKnightLogic>({11, 4, 0}).at(0);
  EXPECT_EQ(knight._defeated_GIS, "GIS_PAK,5");
  EXPECT_EQ(knight._instruction, "real_time_spawn");
  EXPECT_TRUE(knight.FacesRight());
  EXPECT_TRUE(knight._is_mob_type);
  EXPECT_EQ(knight.hp, 30);
  const TrollLogic& troll = *At<TrollLogic>({13, 4, 0}).at(0);
  EXPECT_EQ(troll._defeated_GIS, "GIS_PAK,1");
  EXPECT_EQ(troll._state, TrollLogic::TROLL_STATE::DROP_IN_FIGHT);
  EXPECT_EQ(MessageOf([] { Run("SPAWN_borg,vec3(15/4/0),5,fast"); }),
            "Unrecognized command passed to BORG: fast");
  EXPECT_TRUE(At<BorgLogic>({15, 4, 0}).empty());
  EXPECT_THROW(Run("SPAWN_troll,vec3(15/4/0),1"), std::out_of_range);  // the life bar is required
  // The bug stands at its second argument; the target needs its moves.
  Run("SPAWN_bug,FOOD,vec3(19/4/0)");
  const CrawlerLogic& bug = *At<CrawlerLogic>({19, 4, 0}).at(0);
  EXPECT_EQ(bug._bug_type, CrawlerLogic::CRAWLER_TYPE::FOOD);
  EXPECT_FLOAT_EQ(bug._wait_time, -1.5f);  // curled up 3.5 s by default
  EXPECT_EQ(MessageOf([] { Run("SPAWN_target,POOKI,2,LEFT"); }),
            "Shooting Target object requires the 'move' parameter to be specified");
  Run("SPAWN_liftable,vec3(21/4/0),Q1_WOOD_S,3,use_all_bright");
  const BoxLogic& box = *At<BoxLogic>({21, 4, 0}).at(0);
  EXPECT_EQ(box._what, BoxLogic_WHAT::Q1_WOOD_S);
  EXPECT_EQ(box._destroyed_GIS, "GIS_PACK,3");
  // A named flag enters the name map.
  Run("SPAWN_flag,vec3(17/4/0),3,flag_a");
  const MassCheckerLogic* flag = At<MassCheckerLogic>({17, 4, 0}).at(0);
  EXPECT_EQ(QM2::director->name_transform_map.at("flag_a"), &flag->transform());
}

TEST_F(GisSceneTest, FallingRocksAndBorrowedHits) {
  // A solid block over the room's top-left tiles.
  ASSERT_TRUE(OpenWithPacks(
      "rocks", {}, Objects("solid_collisions", "  <object x=\"0\" y=\"0\" width=\"64\" height=\"64\"/>\n")));
  ASSERT_EQ(AllErrors(), "");
  auto rocks = [] {
    int n = 0;
    for (ProjectileLogic* p : Live<ProjectileLogic>())
      if (p->projectile_type == ProjectileLogic::PROJECTILE_TYPE::Q1_FELL_ROCK_2) ++n;
    return n;
  };
  Run("SPAWN_rock2,tmx(1/1)");  // inside the ground: three tries, then nothing, and no error
  Frames(1);
  EXPECT_EQ(rocks(), 0);
  Run("SPAWN_rock2,tmx(20/1)");
  EXPECT_EQ(rocks(), 1);

  // HIT looks its attack up before it reads the options, and borrows nothing on a bad one.
  ASSERT_FALSE(DB::AT_map.empty());
  const std::string attack = DB::AT_map.begin()->first;
  EXPECT_EQ(MessageOf([] { Run("HIT,vec3(20/100/0),NO_SUCH_ATTACK,bad$1"); }),
            "The given key 'NO_SUCH_ATTACK' was not present in the dictionary.");
  const size_t before = Live<Hitbox>().size();
  EXPECT_EQ(MessageOf([&] { Run("HIT,vec3(20/100/0)," + attack + ",bad$1"); }),
            "Malformed specification of a 'HIT' GIS command");
  EXPECT_EQ(Live<Hitbox>().size(), before);
  Run("HIT,vec3(20/100/0)," + attack + ",kb_force$7,kb_angle$30,orientation$FRIENDLY");
  ASSERT_EQ(At<Hitbox>({20, 100, 0}).size(), 1u);
  const Hitbox& hit = *At<Hitbox>({20, 100, 0})[0];
  EXPECT_FLOAT_EQ(hit.attack_stats.knock_back_force, 7.f);
  EXPECT_FLOAT_EQ(hit.attack_stats.knock_back_angle, 30.f);
}

TEST_F(GisSceneTest, ItemGainsAnnounceThemselves) {
  ASSERT_TRUE(OpenWithPacks("items", {}));
  ASSERT_GT(DB::ITEM_DEFS.size(), 12u);
  DB::TRANSLATE_map["ITEM_RECEIVE"] = "Got {0}";
  DB::TRANSLATE_map["ITEM_RECEIVE_MULTIPLE"] = "Got {0} x {1}";
  ItemGridLogic_ItemOrToolDef& free_item = DB::ITEM_DEFS[10];
  free_item.item_name = "Leaf";
  free_item.commands = "FREE";
  ItemGridLogic_ItemOrToolDef& mute_item = DB::ITEM_DEFS[11];
  mute_item.commands = "MUTE";
  auto& posted = QM2::display_messages->posted;
  posted.clear();
  Run("ITEM_add,10,1|ITEM_add,10,3|ITEM_add,11,1");
  ASSERT_EQ(posted.size(), 2u);  // the muted item gave no notice
  EXPECT_EQ(posted[0].text, "Got <sprite=30>Leaf");
  EXPECT_EQ(posted[0].type, DisplayMessagesLogic::MSG_TYPE::SMALL_ITEM_GET);
  EXPECT_EQ(posted[1].text, "Got 3 x Leaf");
  EXPECT_NE(MessageOf([] { Run("ITEM_add,99999,1"); }).find("99999"), std::string::npos);
  // An item's own added-script runs through the interpreter the director installed.
  DB::ITEM_DEFS[12].commands = "ADDED_GIS=VAR_SET,added,4;MUTE";
  Run("ITEM_add,12,1");
  EXPECT_EQ(Var("added"), 4);
}

TEST_F(GisSceneTest, CheckpointsKeepTheCameraAndFacingUnlessTold) {
  ASSERT_TRUE(OpenWithPacks("checkpoint", {}));
  VizuInteracter& probe = *QM2::vizu_interacter;
  QM2::camera_control->_curr_camera_config = 3;
  Run("record_checkpoint,vec3(4/5/0)");
  EXPECT_EQ(probe._checkpoint_location, eng::Vec3(4, 5, 0));
  EXPECT_EQ(probe._checkpoint_camera_config, 3);
  EXPECT_EQ(probe._checkpoint_vizu_facing, "keep");
  EXPECT_TRUE(probe._checkpoint_flush);
  Run("record_checkpoint,vec3(6/7/0),do_not_flush,facing$left,config$1");
  EXPECT_EQ(probe._checkpoint_camera_config, 1);
  EXPECT_EQ(probe._checkpoint_vizu_facing, "left");
  EXPECT_FALSE(probe._checkpoint_flush);
  EXPECT_EQ(MessageOf([] { Run("record_checkpoint,vec3(6/7/0),flip$1"); }),
            "GIS 'record_checkpoint' command was given invalid parameter! Culprit: flip$1");
}

}  // namespace
