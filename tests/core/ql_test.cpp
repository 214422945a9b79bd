// QL conditions against the save model and the live room, director and player state.
#include <gtest/gtest.h>

#include "core/db.h"
#include "core/gl.h"
#include "core/qm2.h"
#include "engine/core/numtext.h"
#include "engine/physics/collider2d.h"
#include "tests/core/services_doubles.h"
#include "tests/core/sheets_fixture.h"

namespace {

using qmtest::MessageOf;

// Evaluates condition strings against state that each test sets by hand: the save model behind S()
// and four service doubles that SetUp lends to the hub. Q passes the string to
// QL_EvaluateExpression, and a test checks the boolean it returns or the exception it throws.
// State carries over from one assertion to the next within a test, so their order matters. Parts
// joined by & must all hold: a true result vouches for every part of a chain, while a false one
// shows only that some part failed.
class QLTest : public qmtest::SheetsTest {
 protected:
  void SetUp() override {
    SheetsTest::SetUp();
    LoadTables();
    // The hub keeps plain pointers to members of this fixture, so a value changed in a double
    // after SetUp is seen by the next evaluation.
    QM2::services.level_state = &room_;
    QM2::services.director = &director_;
    QM2::services.player_stats = &player_;
    QM2::services.game_board_score = &board_;
  }
  bool Q(const std::string& e) { return S().QL_EvaluateExpression(e); }
  qmtest::RoomState room_;
  qmtest::DirectorState director_;
  qmtest::PlayerStats player_;
  qmtest::BoardScore board_;
};

TEST_F(QLTest, ConjunctionIsLazyFromTheLeft) {
  // A null expression is simply false, while the empty string further down throws. The cast picks
  // the character-pointer overload.
  EXPECT_FALSE(S().QL_EvaluateExpression(static_cast<const char*>(nullptr)));
  // The unknown word is never reached, because the false part before it ends the evaluation.
  // Behind a true part the same word throws.
  EXPECT_FALSE(Q("ALWAYS_FALSE&bogus"));
  EXPECT_EQ(MessageOf([&] { Q("ALWAYS_TRUE&bogus"); }),
            "QL_EvaluateExpression received an invalid/unimplemented expression: bogus");
  EXPECT_EQ(MessageOf([&] { Q(""); }), "QL_EvaluateExpression received an invalid/unimplemented expression: ");
  // The trailing & leaves an empty last part, which is rejected just as an empty expression is.
  EXPECT_THROW(Q("ALWAYS_TRUE&"), std::runtime_error);
  EXPECT_THROW(Q("always_true"), std::runtime_error);  // keywords are case-sensitive
  EXPECT_TRUE(Q("ALWAYS_TRUE&ALWAYS_TRUE"));
  EXPECT_FALSE(Q("DEBUG_MODE"));
}

TEST_F(QLTest, SpacesAreIgnoredEverywhere) {
  S().MarkBool(S().TranslateSaveIndex("SPD_RUN_GET"), true);
  EXPECT_TRUE(Q("SI_TRUE, SPD_RUN_GET"));
  // The space inside the flag name is dropped too, so SPD_RUN _GET still finds the flag.
  EXPECT_TRUE(Q(" SI_TRUE ,SPD_RUN _GET & ALWAYS_TRUE "));
  // Index 10 is SPD_RUN_GET, which was set above, so a number and a name reach the same flag.
  EXPECT_FALSE(Q("SI_FALSE,10"));
}

TEST_F(QLTest, SaveBooleanFamilies) {
  S().DEBUG_OverrideBoolValues(11, true);  // DEFEATED_VARIDI
  // Only flag 11 is set. Without flags to look at, the OR forms are false and the ALL forms true.
  // For SI_COUNT the first argument is the wanted count: flags 11 and 12 give one set flag, which
  // meets 1 but not 2.
  const std::pair<const char*, bool> cases[] = {
      {"SI_OR", false},          {"SI_OR,12,DEFEATED_VARIDI", true}, {"SI_OR_FALSE", false},
      {"SI_OR_FALSE,11,12", true}, {"SI_ALL_TRUE", true},            {"SI_ALL_TRUE,11,12", false},
      {"SI_ALL_FALSE", true},    {"SI_ALL_FALSE,12,13", true},       {"SI_COUNT,0", true},
      {"SI_COUNT,1,11,12", true}, {"SI_COUNT,2,11,12", false},
  };
  for (auto [e, want] : cases) EXPECT_EQ(Q(e), want) << e;
  EXPECT_THROW(Q("SI_TRUE,NO_SUCH_FLAG"), std::out_of_range);
  EXPECT_THROW(Q("SI_TRUE,1040"), std::out_of_range);
  EXPECT_THROW(Q("SI_TRUE"), std::out_of_range);  // missing argument
}

TEST_F(QLTest, ObjectCodesIntegersMoneyAndHair) {
  // Each code goes into a different set, so the ABSENT checks show that a code written to one set
  // does not appear in another.
  S().OC_Write("a");
  S().POC_Write("b");
  S().XOC_Write("c");
  EXPECT_TRUE(Q("OC_EXISTS,a&OC_PRESENT,a&OC_ABSENT,b&POC_EXISTS,b&POC_PRESENT,b&POC_ABSENT,a"));
  EXPECT_TRUE(Q("XOC_EXISTS,c&XOC_PRESENT,c&XOC_ABSENT,a"));
  S().SetGeneralInts(SaveFile::SAVE_ENUMS::MONEY, 50);
  S().SetGeneralInts(SaveFile::SAVE_ENUMS::MOONSTONES_CURR, 4);
  S().SetGeneralInts(SaveFile::SAVE_ENUMS::EQUIPPED_BAT, 2);
  // Integer 10 is the money count, so GEN_ID_EQS and MONEY_HAVE read the same 50. Having exactly
  // the asked amount is enough.
  EXPECT_TRUE(Q("GEN_ID_EQS,10,50&GEN_ID_GT,10,49&MONEY_HAVE,Q1_RAI,50&MOONSTONES_HAVE,4&EQUIPPED_BAT,2"));
  EXPECT_FALSE(Q("MONEY_HAVE,NONE,51"));
  EXPECT_THROW(Q("MONEY_HAVE,GOLD,0"), std::invalid_argument);  // even though the money suffices
  // General integers run from 0 to 63, so 64 is the first index refused.
  EXPECT_THROW(Q("GEN_ID_EQS,64,0"), std::out_of_range);
  EXPECT_THROW(Q("GEN_ID_EQS,x,0"), eng::FormatError);
  S().SetGeneralInts(SaveFile::SAVE_ENUMS::HAIR_COLOR, 2);
  EXPECT_TRUE(Q("HAIR_IS,Blue"));
  // A lower-case colour name does not throw. ALWAYS_FALSE makes the whole false whether or not the
  // name matches.
  EXPECT_FALSE(Q("HAIR_IS,blue&ALWAYS_FALSE"));
  S().SetGeneralInts(SaveFile::SAVE_ENUMS::HAIR_COLOR, 6);
  EXPECT_TRUE(Q("HAIR_IS,purple"));
  // The saved colour is compared with the director's hair_color variable, which is not set yet and
  // so does not equal 6.
  EXPECT_FALSE(Q("IS_SAME_HAIR"));
  director_.vars["hair_color"] = 6;
  EXPECT_TRUE(Q("IS_SAME_HAIR"));
}

TEST_F(QLTest, Inventories) {
  // Id 3 lies in two item slots with two pieces each, id 14 in a status slot and id 28 in a tool
  // slot, so each kind of inventory is covered.
  S()._item_IDs[0] = 3;
  S()._item_ID_count[0] = 2;
  S()._item_IDs[1] = 3;
  S()._item_ID_count[1] = 2;
  S()._status_inventory[31] = 14;
  S()._tool_IDs[0] = 28;
  S().SLOTS_USED = 2;
  // Every listed id must be held, but each may come from a different inventory. One missing id,
  // such as 5 below, makes it false.
  EXPECT_TRUE(Q("ITEM_HAVE,int_list(3/14/28)"));
  EXPECT_TRUE(Q("ITEM_HAVE,int_list(0)"));  // empty slots hold id 0
  EXPECT_FALSE(Q("ITEM_HAVE,int_list(3/5)"));
  EXPECT_TRUE(Q("ITEM_DONT_HAVE,int_list(5/6)"));
  // A range may be written downwards: 4/2 means 4, 3 and 2, and id 3 is held.
  EXPECT_FALSE(Q("ITEM_DONT_HAVE,int_list_range(4/2)"));
  EXPECT_TRUE(Q("ITEM_HAVE_COUNT,3,4"));  // counts of all slots add up
  EXPECT_FALSE(Q("ITEM_HAVE_COUNT,3,5"));
  // A tool slot has no count of its own here and adds one.
  EXPECT_TRUE(Q("ITEM_HAVE_COUNT,28,1"));
  EXPECT_FALSE(Q("ITEM_HAVE_COUNT,14,1"));  // status slots are not searched
  EXPECT_TRUE(Q("ITEM_HAVE_COUNT,14,0"));
  // With 2 of 22 slots used, 20 are free, which is just what ITEM_HAVE_SLOTS asks for.
  EXPECT_TRUE(Q("ITEM_CAN_ADD,3,60&ITEM_HAVE_SLOTS,20&SLOTS_MAX_GT,21"));
  EXPECT_TRUE(Q("ITEM_CANNOT_ADD,3,63"));
  EXPECT_FALSE(Q("WHEEL_COUNT_GT,0"));
  S()._wheel_IDs[3] = 28;
  EXPECT_TRUE(Q("WHEEL_COUNT_GT,0"));
  S().tool_hud_ID = 3;
  EXPECT_TRUE(Q("EQUIPPED_ITEM_EQS,3&CAN_COOK_EQUIPPED_ITEM"));
  S().tool_hud_ID = 5;
  EXPECT_FALSE(Q("CAN_COOK_EQUIPPED_ITEM"));
  // An id outside the item table throws instead of counting as zero held.
  EXPECT_THROW(Q("ITEM_HAVE_COUNT,9999,1"), std::out_of_range);
}

// Membership tests read a range by its ends: any length costs the same and builds nothing.
TEST_F(QLTest, ItemAndDoorRangesAreTestedWithoutBuildingThem) {
  // Every slot is filled because an empty one holds id 0, which would fall inside ranges such as
  // -2147483648/2 and spoil the checks for ids not held.
  for (int s = 0; s < SaveFile::kItemSlots; ++s) S()._item_IDs[s] = 3;
  for (int s = 0; s < SaveFile::kToolSlots; ++s) S()._tool_IDs[s] = 28;
  for (int s = 0; s < SaveFile::kStatusSlots; ++s) S()._status_inventory[s] = 14;
  EXPECT_TRUE(Q("ITEM_DONT_HAVE,int_list_range(100/20000000)"));
  // These ranges stop just short of the held ids 3 and 28 and reach to the limits of int, where a
  // loop counting past the end would overflow.
  EXPECT_TRUE(Q("ITEM_DONT_HAVE,int_list_range(-2147483648/2)&ITEM_DONT_HAVE,int_list_range(2147483647/29)"));
  EXPECT_FALSE(Q("ITEM_DONT_HAVE,int_list_range(20000000/20)"));  // 28 is in it
  EXPECT_FALSE(Q("ITEM_HAVE,int_list_range(0/600000000)"));
  EXPECT_FALSE(Q("ITEM_HAVE,int_list_range(-2147483648/2147483647)"));
  EXPECT_FALSE(Q("ITEM_HAVE,int_list_range(3/4)"));
  EXPECT_TRUE(Q("ITEM_HAVE,int_list_range(3/3)&ITEM_HAVE,int_list(28/3/28/14)"));
  S()._item_IDs[5] = 4;
  S()._item_IDs[6] = 4;  // held twice: still one id of the range
  EXPECT_TRUE(Q("ITEM_HAVE,int_list_range(4/3)"));
  // The range has three ids and id 2 is missing. Many slots hold 3 or 4, so counting matching
  // slots instead of distinct ids would wrongly pass.
  EXPECT_FALSE(Q("ITEM_HAVE,int_list_range(2/4)"));

  room_.door = 9000;
  EXPECT_TRUE(Q("END_DOOR_ID_EQS,int_list_range(0/2147483647)"));
  EXPECT_TRUE(Q("END_DOOR_ID_NEQS,int_list_range(-5/-2147483648)"));
  // The bounds are still parsed strictly, even though no list is built from them.
  EXPECT_THROW(Q("ITEM_HAVE,int_list_range(1/x)"), eng::FormatError);

  // a list that a script builds holds at most as many entries as the item table
  const int items = static_cast<int>(DB::ITEM_DEFS.size());
  ASSERT_GT(items, 100);
  // The range 1 to N holds exactly N entries and is allowed. Starting at 0 adds one more, and the
  // message must then report N + 1.
  EXPECT_EQ(QM2::GIS_ParseIntList("int_list_range(1/" + std::to_string(items) + ")").size(),
            static_cast<size_t>(items));
  const std::string too_long = "int_list_range(0/" + std::to_string(items) + ")";
  EXPECT_EQ(MessageOf([&] { QM2::GIS_ParseIntList(too_long); }),
            "An 'int_list' may hold at most " + std::to_string(items) + " entries; this one holds " +
                std::to_string(items + 1) + ". Culprit: " + too_long);
}

TEST_F(QLTest, ArrivalDoorPuzzlesAndPools) {
  room_.door = 2;
  EXPECT_TRUE(Q("END_DOOR_ID_EQS,int_list_range(3/1)"));
  // Both ends of the range belong to it, and 3/1 covers the same doors as 1/3.
  for (int door : {1, 3}) {
    room_.door = door;
    EXPECT_TRUE(Q("END_DOOR_ID_EQS,int_list_range(3/1)")) << door;
  }
  room_.door = 4;
  EXPECT_FALSE(Q("END_DOOR_ID_EQS,int_list_range(3/1)"));
  EXPECT_TRUE(Q("END_DOOR_ID_NEQS,int_list(1/2/3)&END_DOOR_ID_EQS,4&END_DOOR_ID_NEQS,3"));
  // A misspelt list word is an error and is not read as a door number.
  EXPECT_THROW(Q("END_DOOR_ID_EQS,intlist(4)"), std::runtime_error);

  room_.messages[3] = PUZZLE_MSG::FLIP_ON;
  room_.messages[4] = PUZZLE_MSG::FLIP_ON;
  EXPECT_TRUE(Q("PUZZLE_ID_EQS,3,FLIP_ON&PUZZLE_ID_EQS,5,NONE"));
  // A range check wants every puzzle from first to last switched on. Unlike int_list_range it does
  // not turn around: 5,3 covers nothing and passes although puzzle 5 is off.
  EXPECT_TRUE(Q("PUZZLE_ID_RANGE_CHK,3,4&PUZZLE_ID_RANGE_CHK,5,3"));
  EXPECT_FALSE(Q("PUZZLE_ID_RANGE_CHK,3,5"));
  EXPECT_THROW(Q("PUZZLE_ID_EQS,25,NONE"), std::out_of_range);
  EXPECT_THROW(Q("PUZZLE_ID_EQS,1,FLIPPED"), std::invalid_argument);

  // A template that was never loaded counts as zero live enemies and does not throw.
  EXPECT_TRUE(Q("ENEMY_COUNT_EQS,q1_slug,0&ENEMY_COUNT_LT,never_loaded,1"));
  room_.live_templates["q1_slug"] = 2;
  EXPECT_TRUE(Q("ENEMY_COUNT_EQS,q1_slug,2&ENEMY_COUNT_GT,q1_slug,1&ENEMY_COUNT_LT,q1_slug,3"));

  room_.live_liftables[BoxLogic_WHAT::Q1_WOOD_S] = 2;
  room_.live_liftables[BoxLogic_WHAT::Q1_BANDIT_POT_S] = 1;
  EXPECT_TRUE(Q("LIFTABLE_COUNT_EQS,Q1_WOOD_S,2&LIFTABLE_COUNT_LT,Q1_BANDIT_POT_S,2&LIFTABLE_COUNT_EQS,Q1_FLINT,0"));
  EXPECT_THROW(Q("LIFTABLE_COUNT_EQS,WOOD,0"), std::invalid_argument);
}

// Conditions name enumeration values exactly: a value number is not a value name.
TEST_F(QLTest, EnumerationArgumentsAreValueNamesNotNumbers) {
  S().SetGeneralInts(SaveFile::SAVE_ENUMS::MONEY, 50);
  const std::pair<const char*, const char*> cases[] = {
      {"PUZZLE_ID_EQS,0,1", "Requested value '1' was not found."},
      {"PUZZLE_ID_EQS,0,0", "Requested value '0' was not found."},
      {"MONEY_HAVE,1,5", "Requested value '1' was not found."},
      {"LIFTABLE_COUNT_EQS,2,0", "Requested value '2' was not found."},
      {"LIFTABLE_COUNT_LT,0,1", "Requested value '0' was not found."},
      {"PUZZLE_ID_EQS,0,flip_on", "Requested value 'flip_on' was not found."},
  };
  // Only invalid_argument is caught, so another exception type fails the test. If nothing is
  // thrown, got stays empty and cannot match the message.
  for (auto [e, message] : cases) {
    std::string got;
    try {
      Q(e);
    } catch (const std::invalid_argument& ex) {
      got = ex.what();
    }
    EXPECT_EQ(got, message) << e;
  }
  // The same conditions pass with proper value names, so the failures above come from the
  // arguments alone.
  EXPECT_TRUE(Q("MONEY_HAVE,Q1_RAI,5&PUZZLE_ID_EQS,0,NONE&LIFTABLE_COUNT_EQS,Q1_WOOD_S,0"));
}

TEST_F(QLTest, DirectorPlayerAndBoard) {
  EXPECT_TRUE(Q("VAR_CHECK_LT,x,1"));  // a missing variable reads 0
  EXPECT_TRUE(Q("VAR_CHECK_EQS,x,0"));
  director_.vars["x"] = 5;
  EXPECT_TRUE(Q("VAR_CHECK_GT,x,4&VAR_CHECK_EQS,x,5&VAR_CHECK_LT,x,6"));
  // A leading ! negates the condition.
  EXPECT_TRUE(Q("!NAME_EXISTS,door_a"));
  director_.names.insert("door_a");
  EXPECT_TRUE(Q("NAME_EXISTS,door_a"));

  player_.hp = 20;
  player_.max_hp = 60;
  // Hurt means hp below the maximum. HP_GREATER_THAN also passes at equality: with 20 hp, 20 holds
  // and 21 does not. GB_SCORE_GT below treats a score of 7 the same way.
  EXPECT_TRUE(Q("VIZU_IS_HURT&HP_GREATER_THAN,20"));
  EXPECT_FALSE(Q("HP_GREATER_THAN,21"));
  player_.hp = 60;
  EXPECT_FALSE(Q("VIZU_IS_HURT"));
  board_.score = 7;
  EXPECT_TRUE(Q("GB_SCORE_GT,7"));
  EXPECT_FALSE(Q("GB_SCORE_GT,8"));
  EXPECT_FALSE(Q("USING_KBOARD"));
  director_.keyboard = true;
  EXPECT_TRUE(Q("USING_KBOARD"));
  // Without a player service the condition throws and does not dereference the null pointer.
  QM2::services.player_stats = nullptr;
  EXPECT_THROW(Q("VIZU_IS_HURT"), std::runtime_error);
}

TEST_F(QLTest, LiftScanNeedsALiftableAtEverySamplePoint) {
  // A row of liftable boxes covering x 0..6 at y 0 (one unit each), with a gap at x 4.
  for (int x : {0, 1, 2, 3, 5, 6}) {
    eng::Object* o = E().CreateObject("box");
    o->SetLayer(GL::num_layer_LIFTABLE);
    o->transform().SetPosition({static_cast<float>(x), 0, 0});
    o->AddComponent<eng::BoxCollider2D>()->SetSize({1.f, 1.f});
  }
  EXPECT_TRUE(Q("LIFT_SCAN,vec3(0/0/0),vec3(3/0/0)"));
  EXPECT_FALSE(Q("LIFT_SCAN,vec3(0/0/0),vec3(6/0/0)"));  // the point at x 4 finds nothing
  // The distance 1.4 rounds to one step. The end at 6.4 still lies in the last box, which reaches
  // to 6.5.
  EXPECT_TRUE(Q("LIFT_SCAN,vec3(5/0/0),vec3(6.4/0/0)"));
  // d = 3.6 rounds to 4 samples past the start: 0, 1, 2, 3 and the end (limited to the end point).
  EXPECT_FALSE(Q("LIFT_SCAN,vec3(0/0/0),vec3(3.6/0/0)"));
  EXPECT_TRUE(Q("LIFT_SCAN,vec3(0/0/0),vec3(3.4/0/0)"));
  EXPECT_FALSE(Q("LIFT_SCAN,vec3(0/3/0),vec3(1/3/0)"));

  // A distance that no sample count holds is a bad position, named with its phrase.
  // A scan across the widest room passes; one longer than 1024 units is refused before sampling.
  EXPECT_FALSE(Q("LIFT_SCAN,vec3(0/3/0),vec3(1024/3/0)"));
  // The list runs from just over the limit to lengths whose square is too large for a float, and
  // covers both position forms.
  for (const char* far :
       {"LIFT_SCAN,vec3(0/0/0),vec3(2147483648/0/0)", "LIFT_SCAN,vec3(0/0/0),vec3(1025/0/0)",
        "LIFT_SCAN,vec3(0/0/0),vec3(1000000000/0/0)", "LIFT_SCAN,vec3(0/0/0),vec3(3e38/3e38/0)",
        "LIFT_SCAN,tmx(-2e9/0),tmx(2e9/0)"}) {
    const std::string message = MessageOf([&] { Q(far); });
    EXPECT_NE(message.find("LIFT_SCAN scans a distance too long"), std::string::npos)
        << far << ": " << message;
    EXPECT_NE(message.find(std::string("Culprit: ") + far), std::string::npos) << message;
  }
}

TEST_F(QLTest, FortuneTellerAndChance) {
  EXPECT_FALSE(Q("FORTUNER_FINISHED"));
  for (auto [first, last] : {std::pair{"HEART_PANSELO_1", "HEART_EX_VAULT"}, std::pair{"OXY_FOREST_1", "OXY_EX_VAULT"},
                             std::pair{"MOON_FIELD_1", "MOON_FINAL"}})
    for (int i = S().TranslateSaveIndex(first); i <= S().TranslateSaveIndex(last); ++i)
      S().DEBUG_OverrideBoolValues(i, true);
  EXPECT_TRUE(Q("FORTUNER_FINISHED"));
  // One missing flag out of the three families is enough to make the condition false.
  S().DEBUG_OverrideBoolValues(S().TranslateSaveIndex("MOON_FINAL"), false);
  EXPECT_FALSE(Q("FORTUNER_FINISHED"));
  // The result depends on a random roll, so both limits are tried repeatedly: 0 must never pass,
  // and 1.01 lies above any roll from 0 to 1.
  for (int k = 0; k < 200; ++k) {
    EXPECT_FALSE(Q("CHANCE,0"));
    EXPECT_TRUE(Q("CHANCE,1.01"));
  }
  EXPECT_THROW(Q("CHANCE,half"), eng::FormatError);
}

}  // namespace
