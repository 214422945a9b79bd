// What the placed-object handlers share: object codes, the spawn rules, lazy objects and the
// world-map group's kinds.
#include "core/db.h"
#include "tests/level/level_test_support.h"
#include "ui/level_name_logic.h"
#include "world/funnel_start.h"

using namespace leveltest;

namespace {

// Checks the rules that placed objects share, mostly by building small rooms: a test writes a map
// as XML, opens it, then reads the live objects of the pools, their settings and the collected
// errors. The first two tests call the builder's static helpers directly, for object codes and for
// the choice between building and skipping; the others go through a room load. The save's code
// sets, the DB tables, the arrival id and the QM2 pointers are shared state, so they are set
// before the room that depends on them is opened.
TEST_F(LevelTest, ObjectCodesUseTheRoomKindWordAndTheShortestPosition) {
  LevelBuildLogic::level_name = "q1_panselo_village_01";
  eng::XmlReader r("<object x=\"192\" y=\"1520\" width=\"16\" height=\"16\"/>");
  ASSERT_TRUE(r.Read());
  // The position is the rectangle's centre in tiles of 16 pixels, with y turned upwards: x is (192
  // + 8) / 16 - 0.5 = 12 and y is 127.5 - (1520 + 8) / 16 = 32.
  const eng::Vec3 at = LevelBuildLogic::_GetTransformPosition(r, 0.f);
  EXPECT_EQ(at, eng::Vec3(12, 32, 0));
  // A code is the room name, the kind word, x, an underscore and y. Whole numbers carry no
  // decimals and 12.5 keeps its one; another spelling would stop codes already recorded from
  // matching their objects.
  EXPECT_EQ(LevelBuildLogic::_CreateGenericObjectCode("enemy", at), "q1_panselo_village_01enemy12_32");
  EXPECT_EQ(LevelBuildLogic::_CreateGenericObjectCode("enemy", {12.5f, 32, 0}),
            "q1_panselo_village_01enemy12.5_32");
}

TEST_F(LevelTest, TheSpawnRulesReadTheCodeSetsAndTheCondition) {
  using R = LevelBuildLogic::SPAWN_RULE;
  // Puzzle 1 is not set in this test, so comparing it with NONE holds and with FLIP_ON fails.
  const std::string holds = "PUZZLE_ID_EQS,1,NONE", fails = "PUZZLE_ID_EQS,1,FLIP_ON";
  // The two flags say which set holds the code beforehand, and spawns is the answer expected for
  // that rule, state and condition.
  struct Case {
    R rule;
    bool per_visit, persistent;
    std::string ql;
    bool spawns;
  } cases[] = {
      {R::CODE, false, false, "", true},
      {R::CODE, true, false, "", false},    // recorded this visit
      {R::CODE, true, false, holds, true},  // a holding ql rebuilds it although recorded
      {R::CODE, false, false, fails, false},
      {R::CODE, false, true, "", true},                    // the persistent set is not looked at
      {R::CODE_AND_PERSISTENT, true, false, "", false},    // a per-visit code keeps a foe out
      {R::CODE_AND_PERSISTENT, false, true, "", false},    // without ql a persistent code does
      {R::CODE_AND_PERSISTENT, false, true, holds, true},  // a holding ql builds it even if persistent
      {R::CODE_NEVER_PERSISTENT, false, true, holds, false},
      {R::CODE_NEVER_PERSISTENT, false, false, holds, true},
  };
  int n = 0;
  for (const Case& c : cases) {
    // Each row gets its own code (rules_roomenemy0_1, rules_roomenemy1_1 and so on), so a code
    // recorded for one row can't decide a later one.
    const std::string code = "rules_room" + std::string("enemy") + std::to_string(n++) + "_1";
    if (c.per_visit) save_->OC_Write(code);
    if (c.persistent) save_->POC_Write(code);
    EXPECT_EQ(LevelBuildLogic::_ShouldSpawn(c.rule, code, c.ql), c.spawns) << "case " << n - 1;
  }
}

TEST_F(LevelTest, LazyObjectsComeFromTheirSheetWhenTheirConditionHolds) {
  DB::LoadLazyObjects();
  // The room below uses entries 0 to 2, so a shorter sheet has to end the test here.
  ASSERT_GE(DB::LAZY_OBJs.size(), 3u);
  const std::string obj = " x=\"32\" y=\"32\" width=\"16\" height=\"16\"";
  Write("lazy", MapXml(8, 8,
                       Objects("objects_a", Obj("name=\"LZ\" type=\"0\"" + obj) +
                                                Obj("name=\"LZ\" type=\"1\"" + obj) +
                                                Obj("name=\"LZ\" type=\"2\"" + obj))));
  ASSERT_TRUE(Open("lazy"));
  EXPECT_EQ(AllErrors(), "");
  // Entry 0 (no condition) is built, entry 1 (its condition fails) leaves no trace, entry 2 is a trigger.
  EXPECT_EQ(E().pools().CountLive(LightEngine::light_unit_template), 1);
  EXPECT_EQ(E().pools().CountLive(builder->trigger_template), 1);
  // The type of an LZ object is its index in the table; one past the end is a build error that
  // states the cause, not a silent skip.
  ExpectBuildError("lazy_far", MapXml(8, 8, Objects("objects_a", Obj("name=\"LZ\" type=\"99\"" + obj))),
                   "outside the lazy-object table", "LZ");
}

TEST_F(LevelTest, TheWorldMapGroupBuildsItsFourKindsAndRefusesOthers) {
  const std::string obj = " x=\"32\" y=\"32\" width=\"16\" height=\"32\"";
  Write("map_room",
        MapXml(8, 8,
               Objects("map_objects", Obj("name=\"door\" type=\"profile=MAP_NODE;open=town\"" + obj) +
                                          Obj("name=\"trigger\" type=\"GIS=NOTHING\"" + obj))));
  ASSERT_TRUE(Open("map_room"));
  EXPECT_EQ(AllErrors(), "");
  EXPECT_EQ(E().pools().CountLive(builder->door_template), 1);
  EXPECT_EQ(E().pools().CountLive(builder->trigger_template), 1);
  // An unknown kind in this group is a build error, and its message has to name both the group and
  // the kind.
  ExpectBuildError("map_odd", MapXml(8, 8, Objects("map_objects", Obj("name=\"mystery\"" + obj))),
                   "weird object definition in 'map_objects' layer. Could not create object: mystery",
                   "mystery");
}

TEST_F(LevelTest, DoorSettingsAndArrivalPoints) {
  const std::string obj = " x=\"32\" y=\"32\" width=\"16\" height=\"32\"";
  // A door without settings: a walk-through exit with arrival id 0 and transition time 1, no room.
  Write("plain_door", MapXml(8, 8, Objects("objects_a", Obj("name=\"door\"" + obj))));
  ASSERT_TRUE(Open("plain_door"));
  ASSERT_EQ(E().pools().Live(builder->door_template).size(), 1u);
  // The size check above makes index 0 valid; an empty list ends the test before this line.
  const FunnelStart* door = E().pools().Live(builder->door_template)[0]->GetComponent<FunnelStart>();
  EXPECT_EQ(door->_profile, IFunnelStart::DOOR_PROFILE::TOUCH_TRIGGER);
  EXPECT_EQ(door->_level_end_id, 0);
  EXPECT_FLOAT_EQ(door->_transition_time, 1.f);
  EXPECT_EQ(door->_level_name_to_open, "");
  EXPECT_TRUE(door->_is_open);
  // A trailing ";" is an unrecognised (empty) key for a door; a false exist_ql takes nothing.
  ExpectBuildError("door_semi",
                   MapXml(8, 8, Objects("objects_a", Obj("name=\"door\" type=\"open=a;\"" + obj))),
                   "Unrecognized property while parsing 'Door' object. Culprit: ", "door");
  Write("door_gone",
        MapXml(8, 8,
               Objects("objects_a",
                       Obj("name=\"door\" type=\"exist_ql=PUZZLE_ID_EQS,1,FLIP_ON;open=a\"" + obj))));
  ASSERT_TRUE(Open("door_gone"));
  EXPECT_EQ(E().pools().CountLive(builder->door_template), 0);
  // No arrival point matches id 0 here, and a malformed entry after a non-matching id is not read.
  builder->SetDoorEndId(4);
  // The arrival id is 4. The entry with id 3 is left as soon as its id differs, so its second
  // setting raises no error, while the one with id 4 is read to its end.
  Write("arrivals",
        MapXml(8, 8,
               Objects("objects_a", Obj("name=\"end_door\" type=\"id=3;nonsense\"" + obj) +
                                        Obj("name=\"end_door\" type=\"id=4;facing=keep\"" + obj))));
  ASSERT_TRUE(Open("arrivals"));
  EXPECT_EQ(AllErrors(), "");
  ExpectBuildError("no_id", MapXml(8, 8, Objects("objects_a", Obj("name=\"end_door\"" + obj))),
                   "'end_door' objects need to have their id property set!", "end_door");
  // The id has to be the 4 set above: with another id the object would be left before its missing
  // facing mattered.
  ExpectBuildError("no_facing",
                   MapXml(8, 8, Objects("objects_a", Obj("name=\"end_door\" type=\"id=4\"" + obj))),
                   "EndDoor 'facing' has an undefined value!", "end_door");
}

TEST_F(LevelTest, AMapNodeShowsItsPlaceNameUnlessItIsUnknown) {
  DB::TRANSLATE_map["TEST_TOWN"] = "Panselo";
  DB::TRANSLATE_map["TEST_HIDDEN"] = "？？？";
  auto* banners = E().CreateObject("LevelNameDisplay")->AddComponent<LevelNameLogic>();
  QM2::level_name = banners;
  QM2::services.level_name = banners;  // as QM2::Initialize binds the display
  // The y and size are shared, and each object adds its own x, which keeps the three doors apart.
  const std::string obj = " y=\"32\" width=\"16\" height=\"16\"";
  Write("map_nodes",
        MapXml(8, 8,
               Objects(
                   "map_objects",
                   Obj("name=\"door\" x=\"32\" type=\"profile=MAP_NODE;summon_text=TEST_TOWN\"" + obj) +
                       Obj("name=\"door\" x=\"64\" type=\"profile=MAP_NODE;summon_text=TEST_HIDDEN\"" + obj) +
                       Obj("name=\"door\" x=\"96\" type=\"summon_text=TEST_TOWN\"" + obj))));
  ASSERT_TRUE(Open("map_nodes"));
  EXPECT_EQ(AllErrors(), "");
  ASSERT_EQ(banners->MapNameObjDic.size(), 1u);  // not the unknown place, not the walk-through exit
  // Banners are looked up by the translated text, not by the key TEST_TOWN.
  ASSERT_NE(banners->Banner("Panselo"), nullptr);
  // The banner stands at the door's centre: x is (32 + 8) / 16 - 0.5 = 2 and y is 127.5 - (32 + 8)
  // / 16 = 125.
  EXPECT_EQ(banners->Banner("Panselo")->transform().position(), eng::Vec3(2, 125, 0));
  ExpectBuildError(
      "map_node_key",
      MapXml(8, 8,
             Objects("map_objects",
                     Obj("name=\"door\" x=\"32\" type=\"profile=MAP_NODE;summon_text=NO_KEY\"" + obj))),
      "Culprit: NO_KEY", "NO_KEY");
  // These pointers are static and the display belongs to this test's engine, so they are cleared
  // before a later test could follow them.
  QM2::level_name = nullptr;
  QM2::services.level_name = nullptr;
}

}  // namespace
