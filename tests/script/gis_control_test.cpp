// The control keywords steering a run (NOTHING, ABORT_IF, CONTINUE_IF), the exact keyword match,
// puzzle maps, and the save-model, variable and developer keywords.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/qm2.h"
#include "core/save_file.h"
#include "effects/juice_engine.h"
#include "engine/core/numtext.h"
#include "port/debug_texter.h"
#include "script/director_logic.h"
#include "script/gis_interpreter.h"
#include "script/gis_save_keywords.h"
#include "tests/core/sheets_fixture.h"

namespace {

using qmtest::MessageOf;

class GisControlTest : public qmtest::SheetsTest {
 protected:
  void SetUp() override {
    SheetsTest::SetUp();
    director = E().CreateObject("Director")->AddComponent<DirectorLogic>();
    DebugTexter::Clear();
  }
  void TearDown() override {
    QM2::director = nullptr;
    SheetsTest::TearDown();
  }
  static void Run(const std::string& text) { GisInterpreter::GIS_ProcessInstructions(text, {0, 0, 0}); }
  // The save-point save wrote the current slot.
  bool Saved() {
    std::string text;
    return store_->load(text, "file_0");
  }
  void Unsave() { store_->DeleteAllUserFile(); }

  DirectorLogic* director = nullptr;
};

TEST_F(GisControlTest, ControlKeywordsDecideWhetherTheRestRuns) {
  const std::string bad = GisInterpreter::kInvalidCmd;
  struct Case {
    const char* text;
    bool saves;
    std::string error;  // empty: the run succeeds
  };
  const Case cases[] = {
      {"SAVE", true, ""},
      {"S AVE", true, ""},  // spaces go before anything else
      {"save", false, bad + "save"},
      {"SAVE|", true, bad},  // the trailing empty instruction fails after the save
      {"SAVE||SAVE", true, bad},
      {"NOTHING|SAVE", false, ""},
      {"ABORT_IF,ALWAYS_TRUE|SAVE", false, ""},
      {"ABORT_IF,ALWAYS_FALSE|SAVE", true, ""},
      {"CONTINUE_IF,ALWAYS_FALSE|SAVE", false, ""},
      {"CONTINUE_IF,ALWAYS_TRUE|SAVE", true, ""},
      // the condition is the rest of the instruction, commas and all
      {"ABORT_IF,SI_TRUE,7|SAVE", true, ""},
      {"FILE_MARK_SI,7,true|ABORT_IF,SI_TRUE,7|SAVE", false, ""},
      {"CONTINUE_IF,SI_FALSE,7&ALWAYS_TRUE|SAVE", true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Unsave();
    S().MarkBool(7, false);
    const std::string got = MessageOf([&] { Run(c.text); });
    EXPECT_EQ(got, c.error.empty() ? "(no error)" : c.error);
    EXPECT_EQ(Saved(), c.saves);
  }
  // An unmatched keyword goes to the debug channel with filter code 0, which shows nothing (code 1
  // would have raised the stray-call error instead of the invalid-command one checked above).
  EXPECT_TRUE(DebugTexter::_text_messages.empty());
}

TEST_F(GisControlTest, APuzzleMapRunsEveryEntryOfItsMessage) {
  const std::string map = "FLIP_ON:SAVE@FLIP_OFF:clear@FLIP_ON:NOTHING";
  S().OC_Write("door_open");
  GisInterpreter::GIS_Execute_GisPuzzleMap(map, PUZZLE_MSG::SHUT_OFF);
  EXPECT_FALSE(Saved());
  GisInterpreter::GIS_Execute_GisPuzzleMap(map, PUZZLE_MSG::FLIP_ON);
  EXPECT_TRUE(Saved());
  EXPECT_TRUE(S().OC_Exists("door_open"));  // the FLIP_OFF entry did not run
  GisInterpreter::GIS_Execute_GisPuzzleMap(map, PUZZLE_MSG::FLIP_OFF);
  EXPECT_FALSE(S().OC_Exists("door_open"));
}

TEST_F(GisControlTest, VariablesEnterMissingNamesWithZeroFirst) {
  Run("VAR_ADD,a,5|VAR_MINUS,b,3|VAR_SET,c,9|VAR_ADD,c,-2|VAR_SET_RAND,r0,0|VAR_SET_RAND,r1,1");
  const auto& vars = director->var_int_map;
  EXPECT_EQ(vars.at("a"), 5);
  EXPECT_EQ(vars.at("b"), -3);
  EXPECT_EQ(vars.at("c"), 7);
  EXPECT_EQ(vars.at("r0"), 0);
  EXPECT_EQ(vars.at("r1"), 0);
  for (int i = 0; i < 50; ++i) {
    Run("VAR_SET_RAND,r,3");
    EXPECT_GE(vars.at("r"), 0);
    EXPECT_LE(vars.at("r"), 2);
  }
  // A bad amount fails after the name was entered.
  EXPECT_THROW(Run("VAR_ADD,n,x"), eng::FormatError);
  EXPECT_EQ(vars.at("n"), 0);
  EXPECT_THROW(Run("VAR_SET,m"), std::out_of_range);
  EXPECT_EQ(vars.at("m"), 0);
  // The level builder and game over empty the variables through the director.
  director->ClearVariableIntegerMap();
  EXPECT_TRUE(vars.empty());
}

TEST_F(GisControlTest, SaveBooleansAndTheirMessages) {
  Run("FILE_MARK_SI,7,true|FILE_MARK_SI,8,true|FILE_MARK_SI,8,false");
  EXPECT_TRUE(S().GetBool(7));
  EXPECT_FALSE(S().GetBool(8));
  Run("FILE_FLIP_SI,8");
  EXPECT_TRUE(S().GetBool(8));
  Run("FILE_FLIP_SI,8|FILE_FLIP_SI,8");  // twice leaves it as it was
  EXPECT_TRUE(S().GetBool(8));
  EXPECT_EQ(MessageOf([] { Run("FILE_MARK_SI,7"); }), gis_keywords::kMarkSiArgs);
  EXPECT_EQ(MessageOf([] { Run("FILE_MARK_SI,7,True"); }), gis_keywords::kMarkSiBool);
  // The id is translated before the count is checked.
  EXPECT_EQ(MessageOf([] { Run("FILE_MARK_SI,NO_SUCH_BOOL"); }),
            "The given key 'NO_SUCH_BOOL' was not present in the dictionary.");
}

TEST_F(GisControlTest, ThinSaveModelKeywords) {
  using E = SaveFile::SAVE_ENUMS;
  S().GeneralInt(E::MOONSTONES_CURR) = 10;
  const int slots = S().SLOTS_MAX;
  Run("FILE_INTEGER_ADD,9,-4|moonstones_expend,3|SLOTS_MAX_INCREASE|demo_money_set,250|money_adjust,Q1_RAI,-"
      "50");
  EXPECT_EQ(S().GeneralInt(E::MOONSTONES_CURR), 3);
  EXPECT_EQ(S().SLOTS_MAX, slots + 1);
  EXPECT_EQ(S().GeneralInt(E::MONEY), 200);

  Run("FILE_MARK_OC,a|POC_WRITE,b|FILE_MARK_POC,c|XOC_WRITE,d");
  EXPECT_TRUE(S().OC_Exists("a"));
  EXPECT_TRUE(S().POC_Exists("b"));
  EXPECT_TRUE(S().POC_Exists("c"));
  EXPECT_TRUE(S().XOC_Exists("d"));
  Run("FILE_ERASE_POC,b|clear");
  EXPECT_FALSE(S().POC_Exists("b"));
  EXPECT_FALSE(S().OC_Exists("a"));  // the per-visit set is emptied
  EXPECT_TRUE(S().POC_Exists("c"));

  Run("MARK_ALL_SAVE");
  for (bool b : S().DebugRetrieveBoolArray()) ASSERT_TRUE(b);
  Run("CLEAR_ALL_SAVE");
  for (bool b : S().DebugRetrieveBoolArray()) ASSERT_FALSE(b);
  EXPECT_FALSE(S().POC_Exists("c"));  // the deep clear empties the persistent set too
  EXPECT_TRUE(S().XOC_Exists("d"));   // but not the third set

  Frames(3);
  Run("DEBUG_MARK_TIME");
  EXPECT_FLOAT_EQ(QM2::DEBUG_TIME_MARKER, eng::time().time);
  EXPECT_THROW(Run("money_adjust,COINS,5"), std::exception);
  EXPECT_THROW(Run("FILE_INTEGER_ADD,9,int_range(1/2)"), eng::FormatError);  // a plain integer only
}

}  // namespace
