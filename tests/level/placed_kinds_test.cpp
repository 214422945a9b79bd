// The placed-object kind table: its rows, its prefix rules, duplicates, and unknown kinds in rooms.
#include <stdexcept>

#include "level/placed_kind_table.h"
#include "tests/level/level_test_support.h"

using namespace leveltest;

namespace {

TEST(PlacedKindTable, PrefixRulesComeFirstAndNamesAddedTwiceThrow) {
  PlacedKindTable t;
  std::string built;
  t.Add("AT", [&](LevelBuildLogic&, eng::XmlReader&) { built = "name"; });
  t.AddPrefix("AT_", [&](LevelBuildLogic&, eng::XmlReader&) { built = "prefix"; });
  EXPECT_TRUE(t.Has("AT"));
  EXPECT_TRUE(t.Has("AT_"));
  EXPECT_TRUE(t.Has("AT_water"));
  EXPECT_FALSE(t.Has("ATX"));
  EXPECT_FALSE(t.Has("at_water"));  // kinds are case-sensitive
  EXPECT_EQ(t.Names(), (std::vector<std::string>{"AT", "AT_*"}));
  EXPECT_THROW(t.Add("AT", {}), std::logic_error);
  EXPECT_THROW(t.AddPrefix("AT_", {}), std::logic_error);
  try {
    t.Add("AT", {});
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "Placed-object kind added twice: AT");
  }
}

TEST_F(LevelTest, TheBuildersOwnKindsAreRowsOfTheTable) {
  const PlacedKindTable& t = LevelBuildLogic::ObjectKinds();
  for (const char* kind : {"bulb", "bulb2", "spotlight", "lighting", "AT", "AT_lava", "memory_add"})
    EXPECT_TRUE(t.Has(kind)) << kind;
  EXPECT_FALSE(t.Has("mystery"));
}

}  // namespace

namespace {

// Every kind of the objects groups resolves: a row of the table, or a kind still passed over with a
// notice; none of them is taken for a misspelt kind.
TEST_F(LevelTest, EveryListedKindIsKnown) {
  const char* kinds[] = {"door",
                         "end_door",
                         "L",
                         "npc",
                         "loot",
                         "pipe",
                         "bulb",
                         "bulb2",
                         "spotlight",
                         "trigger",
                         "LZ",
                         "ladder",
                         "water",
                         "enemy",
                         "puzzle",
                         "AONC",
                         "spike",
                         "save_point",
                         "tutorial_trigger",
                         "block_field",
                         "puzzle_rerouter",
                         "puzzle_initial_state",
                         "particle_emitter",
                         "AIZ",
                         "song_field",
                         "lighting",
                         "AT",
                         "AT_torch",
                         "P_PLAT",
                         "P_TRAV",
                         "memory_add"};
  for (const char* kind : kinds) {
    SCOPED_TRACE(kind);
    Write("one_kind", MapXml(4, 4,
                             Objects("objects_a", Obj(std::string("name=\"") + kind +
                                                      "\" x=\"0\" y=\"0\" width=\"16\" height=\"16\""))));
    Open("one_kind");
    for (const eng::LogEntry& e : eng::Log::Recent())
      EXPECT_EQ(e.message.find("unknown object kind"), std::string::npos) << e.message;
  }
}

}  // namespace

namespace {

// The templates of the builder's fixed pools for doors and triggers, and of every puzzle kind whose
// component is built, are registered with the content.
TEST_F(LevelTest, TheDoorTriggerAndPuzzleTemplatesAreRegistered) {
  for (const std::string& t : {builder->door_template, builder->trigger_template})
    EXPECT_TRUE(E().templates().Has(t)) << t;
  for (const char* type : {"p_hitswitch", "p_solidwall", "p_liftdoor", "p_conveyor", "p_spawner",
                           "p_trapshooter", "p_weightswitch", "p_tripwire", "p_triplaser", "p_triplaserblock",
                           "p_flag", "p_fallingplatform", "p_recycler"}) {
    SCOPED_TRACE(type);
    EXPECT_TRUE(LevelBuildLogic::HasPuzzleSetUp(type));
    EXPECT_TRUE(E().templates().Has(LevelBuildLogic::TEMPLATE_NAME_MAP.at(type)));
  }
  EXPECT_THROW(LevelBuildLogic::AddPuzzleSetUp("p_hitswitch", {}), std::logic_error);
}

}  // namespace
