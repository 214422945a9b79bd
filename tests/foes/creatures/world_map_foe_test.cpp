// World-map encounters on the demo world map: the behaviours of the first random encounters, the
// chaser through walls, the lifetime, a catch during a room change, the battle room by terrain zone
// and priority, and a battle that starts in its room and returns to where it began.
#include <gtest/gtest.h>

#include <cmath>

#include "core/qm2.h"
#include "core/save_file.h"
#include "engine/core/pool.h"
#include "foes/creatures/world_map_foe_logic.h"
#include "level/level_build_logic.h"
#include "player/vizu_logic_one.h"
#include "script/gis_interpreter.h"
#include "tests/foes/creatures/creature_room.h"

namespace creaturetest {
namespace {

using B = WorldMapFoeLogic::BEHAVIOR;
using ST = WorldMapFoeLogic::STATE;

// The demo map (tile cells centred on whole units): walls of two tiles around 48 x 24 tiles (x 1.5 to
// 45.5 and y 105.5 to 125.5 inside); grassland x 1.5 to 21.5, desert x 15.5 to 29.5 (winning where
// they overlap), the plain beyond in no zone.
class WorldMapFoeTest : public CreatureRoomTest {
 protected:
  void SetUp() override {
    CreatureRoomTest::SetUp();
    WorldMapFoeLogic::SPAWN_COUNT = 0;
    QM2::level_load_in_progress = false;
    // Arriving at the map's start point puts the hero in map mode.
    QM2::LoadLevel("demo_world_map", 9000, {}, false, 0.2f, false, false);
    ASSERT_TRUE(RunUntilBuilt("demo_world_map")) << AllErrors();

    ASSERT_TRUE(QM2::vizu_script->QueryStatus(VIZU_QUERY_STATUS::IN_MAP_MODE));
    PlayerAt({40, 110});
  }
  void TearDown() override {
    QM2::level_load_in_progress = false;
    WorldMapFoeLogic::SPAWN_COUNT = 0;
    LevelBuildLogic::MAP_WHERE_BATTLE_OCCURRED.clear();
    LevelBuildLogic::X_WHERE_BATTLE_OCCURRED = LevelBuildLogic::Y_WHERE_BATTLE_OCCURRED = 0;
    CreatureRoomTest::TearDown();
  }
  static WorldMapFoeLogic* Spawn() {
    return eng::engine().pools().Spawn<WorldMapFoeLogic>(WorldMapFoeLogic::kTemplate, {0, 0, 0});
  }
  static int Battles() {
    return QM2::save_file->GetInt(static_cast<int>(SaveFile::SAVE_ENUMS::MAP_BATTLE_COUNT));
  }
  bool RunUntilBuilt(const std::string& room) {
    const bool built = E().RunUntil(
        [&] { return !QM2::level_load_in_progress && LevelBuildLogic::level_name == room; }, 900);
    Steps(3);
    return built;
  }
  bool StepUntilState(WorldMapFoeLogic* foe, ST state, int max_steps) {
    for (int i = 0; i < max_steps && foe->_state != state; ++i) Steps(1);
    return foe->_state == state;
  }
};

TEST_F(WorldMapFoeTest, TheFirstEightRandomEncountersAlternateAndAScriptedOneLeavesTheCount) {
  for (int i = 0; i < 8; ++i) {
    WorldMapFoeLogic* foe = Spawn();
    foe->JustSummoned({10, 110});
    EXPECT_EQ(foe->_behavior, i % 2 == 0 ? B::RANDOM : B::WEIGHTED_MOVER) << i;
    EXPECT_EQ(WorldMapFoeLogic::SPAWN_COUNT, i + 1);
    EXPECT_EQ(foe->_state, ST::JUST_SUMMONED);
    EXPECT_EQ(foe->transform().position(), (eng::Vec3{10, 110, 0}));
    if (i == 3) {
      GisInterpreter::GIS_ProcessInstructions("SPAWN_world_foe,vec3(12/110/0)", {});
      GisInterpreter::GIS_ProcessInstructions("SPAWN_world_foe_chaser,vec3(12/112/0)", {});
      EXPECT_EQ(WorldMapFoeLogic::SPAWN_COUNT, 4);
    }
  }
  // From then on a chaser comes with chance 0.65 and starts the count again.
  bool chaser = false;
  for (int i = 0; i < 40 && !chaser; ++i) {
    WorldMapFoeLogic* foe = Spawn();
    foe->JustSummoned({10, 110});
    chaser = foe->_behavior == B::CHASER;
  }
  ASSERT_TRUE(chaser);
  EXPECT_EQ(WorldMapFoeLogic::SPAWN_COUNT, 0);
  // Scripted encounters: a chaser, or a weighted mover.
  int chasers = 0, movers = 0;
  for (WorldMapFoeLogic* f : Live<WorldMapFoeLogic>()) {
    chasers += f->_behavior == B::CHASER;
    movers += f->_behavior == B::WEIGHTED_MOVER;
  }
  EXPECT_GE(chasers, 2);
  EXPECT_GE(movers, 5);
}

TEST_F(WorldMapFoeTest, AChaserPassesThroughWallsWhereAWandererStops) {
  PlayerAt({-6, 116});  // beyond the left wall (x -0.5 to 1.5)
  WorldMapFoeLogic* chaser = Spawn();
  chaser->TriggerSummoned(true, {4, 116, 0});
  WorldMapFoeLogic* wanderer = Spawn();
  wanderer->TriggerSummoned(false, {4, 112, 0});
  Steps(52);  // past the summoning second: both move
  ASSERT_EQ(chaser->_state, ST::MOVING);
  wanderer->_velocity = {-3, 0, 0};
  Steps(40);
  EXPECT_NEAR(wanderer->transform().position().x, 1.5f + 0.35f, 0.05f);  // its box against the wall
  Steps(20);
  EXPECT_LT(chaser->transform().position().x, -0.5f);  // through the wall
}

TEST_F(WorldMapFoeTest, AnEncounterThatNeverMeetsThePlayerBlinksOutAfterItsLife) {
  WorldMapFoeLogic* foe = Spawn();
  foe->JustSummoned({10, 110});
  Steps(499);  // 9.98 s
  EXPECT_NE(foe->_state, ST::DISAPPEAR);
  Steps(2);
  EXPECT_EQ(foe->_state, ST::DISAPPEAR);
  Steps(74);
  EXPECT_FALSE(E().pools().IsRecycled(foe->gameObject()));
  Steps(2);
  EXPECT_TRUE(E().pools().IsRecycled(foe->gameObject()));
}

TEST_F(WorldMapFoeTest, ACatchDuringARoomChangeStandsTwentySecondsAndGoes) {
  WorldMapFoeLogic* foe = Spawn();
  foe->TriggerSummoned(true, {40.2f, 110, 0});
  QM2::level_load_in_progress = true;  // a room change already under way
  ASSERT_TRUE(StepUntilState(foe, ST::DO_NOTHING, 80));
  EXPECT_NEAR(foe->_lifetime, WorldMapFoeLogic::kStandingLifeTime, 0.05f);
  EXPECT_EQ(Battles(), 0);
  Steps(990);
  EXPECT_EQ(foe->_state, ST::DO_NOTHING);
  Steps(15);
  EXPECT_EQ(foe->_state, ST::DISAPPEAR);
  Steps(80);
  EXPECT_TRUE(E().pools().IsRecycled(foe->gameObject()));
}

TEST_F(WorldMapFoeTest, TheBattleRoomComesFromTheHighestZoneUnderThePlayerAndOneOnTheOpenPlain) {
  WorldMapFoeLogic* foe = Spawn();
  foe->TriggerSummoned(false, {0, 0, 0});
  const struct {
    eng::Vec3 at;
    const char* room;
  } cases[] = {{{40, 110, 0}, "01"},
               {{8, 115, 0}, "battle_grass"},
               {{19, 115, 0}, "battle_sand"},
               {{27, 115, 0}, "battle_sand"}};
  int battles = Battles();
  for (const auto& c : cases) {
    QM2::level_load_in_progress = true;  // only the choice, not the room change
    PlayerAt(c.at);
    foe->TransitionToBattle();
    EXPECT_EQ(foe->battle_room, c.room) << c.at.x;
    EXPECT_EQ(Battles(), ++battles);
    EXPECT_EQ(LevelBuildLogic::MAP_WHERE_BATTLE_OCCURRED, "demo_world_map");
    EXPECT_EQ(LevelBuildLogic::X_WHERE_BATTLE_OCCURRED, c.at.x);
    EXPECT_EQ(LevelBuildLogic::Y_WHERE_BATTLE_OCCURRED, c.at.y);
  }
  // The count stops at 999.
  QM2::save_file->IncreaseGeneralInts(SaveFile::SAVE_ENUMS::MAP_BATTLE_COUNT, 2000, 999);
  foe->TransitionToBattle();
  EXPECT_EQ(Battles(), 999);
}

TEST_F(WorldMapFoeTest, ACaughtPlayerFightsInTheBattleRoomAndReturnsToWhereTheBattleBegan) {
  PlayerAt({40, 110});
  GisInterpreter::GIS_ProcessInstructions("SPAWN_world_foe_chaser,vec3(43/110/0)", {});
  WorldMapFoeLogic* foe = Only<WorldMapFoeLogic>();
  ASSERT_NE(foe, nullptr);
  ASSERT_TRUE(StepUntilState(foe, ST::FREEZE_4_BATTLE, 200));
  EXPECT_EQ(foe->battle_room, "01");
  EXPECT_GT(foe->transform().localScale().x, 1.f);
  ASSERT_TRUE(RunUntilBuilt("01")) << AllErrors();
  EXPECT_EQ(Battles(), 1);
  EXPECT_TRUE(Live<WorldMapFoeLogic>().empty());  // the room change took the encounter back
  const eng::Vec3 began{LevelBuildLogic::X_WHERE_BATTLE_OCCURRED, LevelBuildLogic::Y_WHERE_BATTLE_OCCURRED,
                        0};
  EXPECT_NEAR(began.x, 40, 0.5f);
  // The battle room's far door goes back to the map's point 1.
  QM2::LoadLevel("RETURN_FROM_MAP_BATTLE", 1, {}, false, 0.2f, false, false);
  ASSERT_TRUE(RunUntilBuilt("demo_world_map")) << AllErrors();
  const eng::Vec3 back = QM2::vizu_script->GetTransform()->position();
  EXPECT_NEAR(back.x, began.x, 0.05f);
  EXPECT_NEAR(back.y, began.y, 0.05f);
}

}  // namespace
}  // namespace creaturetest
