// The puzzle bus in built rooms: delivery by id, reroute rules, initial states, the room reset, the
// script's puzzle keywords, a struck hit switch opening a wall, and the bus's index errors.
#include <stdexcept>

#include "core/i_puzzle_element.h"
#include "physics_combat/hurtbox.h"
#include "script/gis_interpreter.h"
#include "tests/level/level_test_support.h"
#include "world/hit_switch_logic.h"
#include "world/lift_door_logic.h"
#include "world/mass_checker_logic.h"
#include "world/solid_wall_logic.h"
#include "world/spawner_logic.h"

using namespace leveltest;

namespace {

// Takes tiles and writes map pixels at 16 per tile, so Puzzle(4, 4, type, 1, 1) gives x=64 y=64
// width=16 height=16. The whole settings string travels in the object's type attribute.
std::string Puzzle(int tx, int ty, const std::string& type, int tw = 3, int th = 1) {
  return Obj("name=\"puzzle\" x=\"" + std::to_string(tx * 16) + "\" y=\"" + std::to_string(ty * 16) +
             "\" width=\"" + std::to_string(tw * 16) + "\" height=\"" + std::to_string(th * 16) +
             "\" type=\"" + type + "\"");
}
// The settings list ids left of the equals sign and messages right of it, matched by position:
// "1,2=FLIP_OFF,FLIP_ON" presets id 1 to FLIP_OFF and id 2 to FLIP_ON.
std::string InitialState(const std::string& type) {
  return Obj("name=\"puzzle_initial_state\" x=\"0\" y=\"0\" width=\"16\" height=\"16\" type=\"" + type +
             "\"");
}
// Names the rules r0, r1 and so on in list order. Build errors quote that name, so the numbering
// matters to the test that expects "r10".
std::string Rerouter(const std::vector<std::string>& rules) {
  std::string s =
      "  <object name=\"puzzle_rerouter\" x=\"0\" y=\"0\" width=\"16\" height=\"16\">\n   <properties>\n";
  int n = 0;
  for (const std::string& r : rules)
    s += "    <property name=\"r" + std::to_string(n++) + "\" value=\"" + r + "\"/>\n";
  return s + "   </properties>\n  </object>\n";
}

class PuzzleBusTest : public LevelTest {
 protected:
  // An ASSERT that fails in here returns from Build alone; the calling test carries on with
  // whatever room it has.
  void Build(const std::string& room, const std::string& objects) {
    Write(room, MapXml(8, 8, Objects("objects_a", objects)));
    ASSERT_TRUE(Open(room));
    ASSERT_EQ(AllErrors(), "");
  }
  // Objects without a T are skipped. Where a template has several live objects, the tests pick
  // theirs by id or profile rather than by its place in the list.
  template <class T>
  std::vector<T*> Live(const char* template_name) {
    std::vector<T*> out;
    for (eng::Object* o : E().pools().Live(template_name))
      if (T* t = o->GetComponent<T>()) out.push_back(t);
    return out;
  }
  // Indexed by the puzzle id itself, with no offset, so the id must be 0 to 24.
  static PUZZLE_MSG Last(int id) { return LevelBuildLogic::_last_puzzle_messages[static_cast<size_t>(id)]; }
  static void Run(const std::string& gis) { GisInterpreter::GIS_ProcessInstructions(gis, {0, 0, 0}); }
};

TEST_F(PuzzleBusTest, ABroadcastReachesTheElementsOfItsIdOnly) {
  Build("walls", Puzzle(0, 1, "type=p_solidwall;puzzle_id=3") + Puzzle(0, 3, "type=p_solidwall;puzzle_id=3") +
                     Puzzle(0, 5, "type=p_solidwall;puzzle_id=4"));
  std::vector<SolidWallLogic*> walls = Live<SolidWallLogic>("PuzzleSolidWall");
  ASSERT_EQ(walls.size(), 3u);
  // The index counts registered elements, not distinct ids: three walls on two ids make 3.
  EXPECT_EQ(LevelBuildLogic::_puzzle_element_index, 3);
  Run("puzzle,id$3,msg$FLIP_ON");
  int solid = 0;
  for (SolidWallLogic* w : walls) {
    if (w->IsSolid()) ++solid;
    // The walls have no initial_state and start open, so a solid wall here proves that the message
    // was delivered to it.
    EXPECT_EQ(w->IsSolid(), w->_puzzle_id == 3);
  }
  EXPECT_EQ(solid, 2);
  EXPECT_EQ(Last(3), PUZZLE_MSG::FLIP_ON);
  EXPECT_EQ(Last(4), PUZZLE_MSG::NONE);
  // puzzle_flip: FLIP_ON becomes FLIP_OFF; an untouched id (NONE) gets FLIP_OFF too.
  Run("puzzle_flip,3|puzzle_flip,9");
  EXPECT_EQ(Last(3), PUZZLE_MSG::FLIP_OFF);
  EXPECT_EQ(Last(9), PUZZLE_MSG::FLIP_OFF);
  for (SolidWallLogic* w : walls) EXPECT_FALSE(w->IsSolid());
}

TEST_F(PuzzleBusTest, RulesFireWhileTheirPatternHoldsAndInitialStatesDeliverNothing) {
  // Must come before Build: the CHKSAVE entries are turned into FLIP_ON or FLIP_OFF while the room
  // loads, and the checks below read the result straight afterwards.
  save_->SetLocFlag("IN_CAVES");
  Build("rules", Puzzle(0, 1, "type=p_solidwall;puzzle_id=1;initial_state=1") +
                     InitialState("1,2,6,10=FLIP_OFF,FLIP_OFF,CHKSAVE-SPD_RUN_GET,CHKSAVE-IN_CAVES") +
                     Rerouter({"1,2=FLIP_ON,FLIP_ON==puzzle,id$5,msg$ACTIVATE",
                               "7,8=FLIP_ON,NONE==puzzle,id$9,msg$FLIP_ON"}));
  // The initial state presets the ids without delivering: the wall stays solid.
  EXPECT_EQ(Last(1), PUZZLE_MSG::FLIP_OFF);
  EXPECT_EQ(Last(2), PUZZLE_MSG::FLIP_OFF);
  EXPECT_EQ(Last(6), PUZZLE_MSG::FLIP_OFF);  // a save boolean that is not set
  EXPECT_EQ(Last(10), PUZZLE_MSG::FLIP_ON);  // one that is
  // initial_state=1 started the wall solid. Had the preset FLIP_OFF for id 1 been delivered as a
  // message, the wall would be open now.
  EXPECT_TRUE(Live<SolidWallLogic>("PuzzleSolidWall")[0]->IsSolid());
  LevelBuildLogic::BroadcastPuzzleMsg(1, PUZZLE_MSG::FLIP_ON);
  // The rule wants FLIP_ON on ids 1 and 2 together. Id 2 still holds its preset FLIP_OFF, so the
  // first broadcast leaves id 5 alone and the second completes the pattern.
  EXPECT_EQ(Last(5), PUZZLE_MSG::NONE);
  LevelBuildLogic::BroadcastPuzzleMsg(2, PUZZLE_MSG::FLIP_ON);
  EXPECT_EQ(Last(5), PUZZLE_MSG::ACTIVATE);
  // NONE holds for an id nothing reached in this room.
  LevelBuildLogic::BroadcastPuzzleMsg(7, PUZZLE_MSG::FLIP_ON);
  EXPECT_EQ(Last(9), PUZZLE_MSG::FLIP_ON);
  // After a room change every id reads NONE, and so does the condition.
  Build("after", Puzzle(0, 1, "type=p_solidwall;puzzle_id=1"));
  EXPECT_EQ(Last(5), PUZZLE_MSG::NONE);
  EXPECT_TRUE(save_->QL_EvaluateExpression("PUZZLE_ID_EQS,2,NONE"));
  // The rules go with the room as well: this one has no rerouter, so slot 0 must not keep the rule
  // of the room before.
  EXPECT_TRUE(LevelBuildLogic::_puzzle_reroute_instructions[0].empty());
}

TEST_F(PuzzleBusTest, MalformedAndSelfFeedingRulesFailLoudly) {
  // Two ids face one message. Build also asserts an empty error log, so the mismatch gets through
  // the load and surfaces at a broadcast to an id the rule names.
  Build("bad_rule", Rerouter({"1,2=FLIP_ON==puzzle,id$5,msg$ACTIVATE"}));
  try {
    LevelBuildLogic::BroadcastPuzzleMsg(1, PUZZLE_MSG::FLIP_ON);
    ADD_FAILURE() << "no error";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "Malformed reroute instruction found!");
  }
  // The rule answers FLIP_ON on id 1 by sending FLIP_ON to id 1, which matches it again. The
  // interpreter's depth limit ends the loop with an exception that quotes the instruction it
  // stopped at.
  Build("self_feeding", Rerouter({"1=FLIP_ON==puzzle,id$1,msg$FLIP_ON"}));
  try {
    LevelBuildLogic::BroadcastPuzzleMsg(1, PUZZLE_MSG::FLIP_ON);
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), std::string(GisInterpreter::kTooDeep) + "puzzle,id$1,msg$FLIP_ON");
  }
}

TEST_F(PuzzleBusTest, IndexErrorsAreCheckedWithTheirCulprit) {
  // Valid ids are 0 to 24, so these are the nearest values outside either end. The throw is what
  // keeps a bad id from reaching the message array.
  EXPECT_THROW(LevelBuildLogic::BroadcastPuzzleMsg(25, PUZZLE_MSG::FLIP_ON), std::out_of_range);
  EXPECT_THROW(LevelBuildLogic::BroadcastPuzzleMsg(-1, PUZZLE_MSG::FLIP_ON), std::out_of_range);
  ExpectBuildError("id_25", MapXml(8, 8, Objects("objects_a", InitialState("25=FLIP_ON"))),
                   "puzzle id outside 0 to 24. Culprit: 25", "puzzle_initial_state");
  // One rule over the limit of ten. Numbering starts at r0, so the eleventh rule, the one refused,
  // is r10.
  std::vector<std::string> eleven(11, "1=FLIP_ON==NOTHING");
  ExpectBuildError("eleven", MapXml(8, 8, Objects("objects_a", Rerouter(eleven))), "more than 10 rules",
                   "r10");
  std::string walls;
  // One wall over the limit of 25. They share id 2, which shows that the limit is on elements and
  // not on ids.
  for (int i = 0; i < 26; ++i) walls += Puzzle(0, 0, "type=p_solidwall;puzzle_id=2");
  const std::string text = MapXml(8, 8, Objects("objects_a", walls));
  Write("crowded", text);
  Open("crowded");
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_NE(Errors()[0].find("More than 25 puzzle elements"), std::string::npos) << Errors()[0];
  ExpectBuildError("no_id", MapXml(8, 8, Objects("objects_a", Puzzle(0, 0, "type=p_solidwall"))),
                   "Solidwall requires a value to be provided for 'puzzle_id'", "p_solidwall");
  // An unknown attribute fails the build instead of being ignored, so a misspelt setting in a room
  // is noticed.
  ExpectBuildError(
      "stray", MapXml(8, 8, Objects("objects_a", Puzzle(0, 0, "type=p_solidwall;puzzle_id=1;colour=red"))),
      "puzzle object p_solidwall received an unrecognized attribute: colour", "colour");
}

TEST_F(PuzzleBusTest, AStruckHitSwitchOpensTheWallWithinItsHitWindow) {
  // The blank in "id$8, msg$FLIP_ON" is deliberate: the last check of this test passes if the
  // switch strips it before running the text.
  Build("switch", Puzzle(0, 1, "type=p_solidwall;puzzle_id=3;initial_state=1") +
                      Puzzle(4, 4, "type=p_hitswitch;profile=1;puzzle_id=3", 1, 1) +
                      Puzzle(6, 4, "type=p_hitswitch;profile=0;GIS=ACTIVATE:puzzle,id$8, msg$FLIP_ON", 1, 1));
  std::vector<HitSwitchLogic*> switches = Live<HitSwitchLogic>("PuzzleHitSwitch");
  ASSERT_EQ(switches.size(), 2u);
  // Told apart by profile, so the test does not depend on the order in which the pool lists the
  // two switches.
  HitSwitchLogic* flip = switches[0]->_profile == 1 ? switches[0] : switches[1];
  HitSwitchLogic* once = flip == switches[0] ? switches[1] : switches[0];
  SolidWallLogic* wall = Live<SolidWallLogic>("PuzzleSolidWall")[0];
  EXPECT_EQ(LevelBuildLogic::_puzzle_element_index,
            2);  // the wall and the flip switch; profile 0 answers false
  ASSERT_TRUE(wall->IsSolid());
  Hitbox_AttackStat strike;
  strike.damage_amount = 1;
  // Every hit carries a fresh activation_ID, so the second hit below cannot be ignored for
  // repeating an id; what is left to refuse it is the time window.
  auto hit = [&](HitSwitchLogic* s) {
    ++strike.activation_ID;
    s->_hurtbox->DoDamageToHurtbox(strike, s->transform().position());
  };
  hit(flip);
  // Nothing had been sent to id 3 yet, and a flip from NONE gives FLIP_OFF. The wall therefore has
  // to start solid for this first strike to show an effect.
  EXPECT_EQ(Last(3), PUZZLE_MSG::FLIP_OFF);
  EXPECT_FALSE(wall->IsSolid());
  hit(flip);  // within 0.1 s: ignored
  EXPECT_EQ(Last(3), PUZZLE_MSG::FLIP_OFF);
  // Seven frames of 1/60 s are about 0.117 s; six would land right on the 0.1 s limit.
  Frames(7);  // past the hit window
  hit(flip);
  EXPECT_EQ(Last(3), PUZZLE_MSG::FLIP_ON);
  EXPECT_TRUE(wall->IsSolid());
  // A switch with a GIS puzzle map runs it (blanks removed) and never broadcasts.
  hit(once);
  EXPECT_EQ(Last(8), PUZZLE_MSG::FLIP_ON);
}

}  // namespace

namespace {

TEST_F(PuzzleBusTest, EveryWorldPuzzleKindBuildsFromItsSettings) {
  Build("kinds", Puzzle(0, 0, "type=p_liftdoor;puzzle_id=1;instruction=relative,0,3;spd=2") +
                     Puzzle(0, 1, "type=p_conveyor;puzzle_id=2;dir=LEFT") +
                     Puzzle(0, 2, "type=p_spawner;puzzle_id=3;instruction=Q1_WOOD_S;spd=2.7") +
                     Puzzle(0, 3, "type=p_trapshooter;puzzle_id=4;dir=RIGHT") +
                     Puzzle(0, 4, "type=p_weightswitch;puzzle_id=5;instruction=reverse") +
                     Puzzle(0, 5, "type=p_triplaserblock;GIS=NOTHING") +
                     Puzzle(0, 6, "type=p_flag;GIS=NOTHING") +
                     Puzzle(0, 7, "type=p_fallingplatform;dir=DOWN") + Puzzle(4, 0, "type=p_recycler") +
                     "  <object name=\"puzzle\" x=\"64\" y=\"64\" type=\"type=p_tripwire;puzzle_id=6\">\n"
                     "   <polyline points=\"0,0 32,0\"/>\n  </object>\n");
  // The lift door, conveyor, spawner and trap shooter are on the bus.
  EXPECT_EQ(LevelBuildLogic::_puzzle_element_index, 4);
  // Slots fill in the order in which elements register, so ids 1 to 4 sit in slots 0 to 3. The
  // weight switch and the tripwire have ids 5 and 6 but take no slot.
  for (int id = 1; id <= 4; ++id) EXPECT_EQ(LevelBuildLogic::_puzzle_id_map[static_cast<size_t>(id - 1)], id);
  LevelBuildLogic::BroadcastPuzzleMsg(1, PUZZLE_MSG::FLIP_ON);
  EXPECT_EQ(Live<LiftDoorLogic>("PuzzleLiftDoor")[0]->_location_index, 1);
  EXPECT_EQ(Live<SpawnerLogic>("PuzzleSpawner")[0]->_max_limit, 2);  // spd cut to a whole number
  std::vector<MassCheckerLogic*> checkers = Live<MassCheckerLogic>("PuzzleMassChecker");
  // Several puzzle kinds are built from this one template, so the tripwire has to be found by its
  // profile. The wire flag makes sure that the checks inside the loop really ran.
  ASSERT_EQ(checkers.size(), 4u);
  bool wire = false;
  for (MassCheckerLogic* m : checkers)
    if (m->_profile == MassCheckerLogic::PROFILE::Q1_TRIPWIRE) {
      wire = true;
      // A point object hands its raw outline on: the wire runs from (3.5, 123.5) two tiles right.
      EXPECT_EQ(m->_collision_detect_pt_A, eng::Vec2(3.5f, 123.5f));
      // x=64 is tile 4, less half a tile gives 3.5; the polyline's 32 pixels add two tiles, which
      // makes 5.5.
      EXPECT_EQ(m->_collision_detect_pt_B, eng::Vec2(5.5f, 123.5f));
      // The code is the room name, the object name and the position run together. Renaming the
      // room or moving the object changes it.
      EXPECT_EQ(m->_object_code, "kindspuzzle3.5_123.5");
    }
  EXPECT_TRUE(wire);
  // The falling platform's edge joins the room's one-way colliders.
  EXPECT_EQ(builder->one_way_colliders.size(), 1u);
  ExpectBuildError("bad_lift",
                   MapXml(8, 8,
                          Objects("objects_a", Puzzle(0, 0, "type=p_liftdoor;puzzle_id=1") +
                                                   Puzzle(0, 2, "type=p_conveyor"))),
                   "Conveyor requires a value to be provided for 'puzzle_id'", "p_conveyor");
}

}  // namespace
