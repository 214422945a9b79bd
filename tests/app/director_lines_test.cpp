// The line language in the main scene: jumps and late jumps, delays and locks, fast jumps, choices,
// the place and item texts, owners, child bubbles, GIS commands and starting a line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/db.h"
#include "script/gis_interpreter.h"
#include "tests/app/director_fixture.h"

namespace apptest {
namespace {

using qmtest::MessageOf;
using DirectorLinesTest = DirectorSceneTest;

TEST_F(DirectorLinesTest, JumpsLateJumpsAndBadCommands) {
  const struct {
    std::string code;
    int goto_id;        // expected goto_id when the line runs
    std::string error;  // or its message
  } cases[] = {
      {"GO,5;GOIF_LATE,7,|ALWAYS_TRUE", 7, ""},
      {"GOIF_LATE,7,|ALWAYS_TRUE;GO,5", 0, DirectorLogic::kGoAfterLate},
      {"GOIF_LATE,7,|ALWAYS_FALSE;GO,5", 5, ""},
      {"JUMP_AT_END,7,IF_TRUE|ALWAYS_TRUE;GO,5", 0, DirectorLogic::kGoAfterLate},
      {"JUMP_AT_END,7,IF_TRUE|ALWAYS_TRUE", 7, ""},
      {"JUMP_AT_END,7,IF_TRUE|ALWAYS_FALSE", 0, ""},
      {"JUMP_AT_END,7,OTHERWISE|ALWAYS_FALSE", 7, ""},
      {"JUMP_AT_END,7,OTHERWISE|ALWAYS_TRUE", 0, ""},
      {"GO,intro+1;", 3, ""},  // a trailing ";" adds nothing
      {"GO,5;;ALT_BINDING", 5, ""},
      {"NO_SUCH,1,2", 0, "Unrecognized Script Action command found: NO_SUCH,1,2"},
      {"COLOR_TEXT,red,blue", 0, DirectorLogic::kColorTextArgs},
      {"COLOR_BUBBLE,H000000,H111111", 0, DirectorLogic::kColorBubbleArgs},
      {"DELAY,1;AUTO_LOCK", 0, DirectorLogic::kDelayAndLock},
      {"AUTO_LOCK;AUTO_LOCK", 0, DirectorLogic::kDelayAndLock},
  };
  for (const auto& c : cases) {
    director->goto_id = -5;
    const std::string error = MessageOf([&] { Run(c.code); });
    EXPECT_EQ(error, c.error.empty() ? "(no error)" : c.error) << c.code;
    if (c.error.empty()) {
      EXPECT_EQ(director->goto_id, c.goto_id) << c.code;
    }
  }
  // A child line cannot be locked: it never listens for input.
  EXPECT_EQ(MessageOf([&] { director->ProcessTextAndCodes("", "AUTO_LOCK", nullptr, false, true, false); }),
            DirectorLogic::kChildAutoLock);
}

TEST_F(DirectorLinesTest, ALockThenADelayOpensTheBubbleAfterTheDelay) {
  Run("AUTO_LOCK;DELAY,1", "Wait for it.");
  DialoguerLogic* bubble = director->curr_dialoguer;
  ASSERT_NE(bubble, nullptr) << AllErrors();
  EXPECT_FALSE(director->allow_player_interrupt);
  Steps(45);
  EXPECT_EQ(bubble->current_stage, DialoguerLogic::STAGE::NONE);
  Steps(10);
  EXPECT_NE(bubble->current_stage, DialoguerLogic::STAGE::NONE);
}

TEST_F(DirectorLinesTest, AHoldingFastJumpDropsTheRestOfItsLine) {
  const int next = AddLine("GO,12", "The other line.");
  const std::string jump = "GOIF_FAST," + std::to_string(next) + "|";
  Run(jump + "ALWAYS_TRUE;GO,99;NO_SUCH", "Dropped.");
  EXPECT_EQ(Shown(), "The other line.");
  EXPECT_EQ(director->goto_id, 12);
  Run(jump + "ALWAYS_FALSE;GO,99", "Kept.");
  EXPECT_EQ(Shown(), "Kept.");
  EXPECT_EQ(director->goto_id, 99);
  // JUMP_TO restarts at once too; a target without text puts the director in actions mode.
  const int silent = AddLine("GO,4", "");
  director->_in_ACTIONS_mode = false;
  Run("JUMP_TO," + std::to_string(silent) + ",IF_TRUE|ALWAYS_TRUE", "Dropped too.");
  EXPECT_TRUE(director->_in_ACTIONS_mode);
  EXPECT_EQ(director->goto_id, 4);
}

TEST_F(DirectorLinesTest, AChoiceNeedsOneLinePerAnswerAndAtMostTen) {
  Run("CHOICE,5,6", "Which way?||Left||Right");
  ASSERT_TRUE(director->_in_CHOICE_mode) << AllErrors();
  EXPECT_EQ(director->_num_choices, 2);
  EXPECT_EQ(director->_choice_goto_array[0], 5);
  EXPECT_EQ(director->_choice_goto_array[1], 6);
  EXPECT_EQ(director->_choice_index, 0);
  EXPECT_EQ(Shown(), "Which way?\n    <#00ffff><sprite=12><i>Left</i></color>\n    <#555555>Right</color>");
  // The player asks unless an owner was given.
  EXPECT_EQ(director->curr_dialoguer->owner_transform, director->name_transform_map.at("vizu"));
  Run("OWNER,bob;CHOICE,5,6", "Which way?||Left||Right");
  EXPECT_EQ(director->curr_dialoguer->owner_transform, &npc->transform());

  EXPECT_EQ(MessageOf([&] { Run("CHOICE,5,6", "Which way?||Left"); }), DirectorLogic::kChoiceCount);
  std::string code = "CHOICE", text = "Pick one";
  for (int i = 0; i < 11; ++i) {
    code += ",5";
    text += "||answer";
  }
  director->_num_choices = 2;
  EXPECT_EQ(MessageOf([&] { Run(code, text); }), std::string(DirectorLogic::kTooManyChoices) + "11");
  EXPECT_EQ(director->_num_choices, 2);  // nothing stored
}

TEST_F(DirectorLinesTest, PlaceAndItemTextsFillTheirPlaceholder) {
  Run("REPLACE_TEXT_PLACE", "We are in {0}, yes {0}.");
  EXPECT_EQ(Shown(), "We are in unknown, yes unknown.");  // the test room has no translation
  QM2::save_file->tool_hud_ID = 3;
  Run("REPLACE_TEXT_EQUIPPED_ITEM", "You hold {0}.");
  EXPECT_EQ(Shown(), "You hold " + *DB::ITEM_DEFS[3].item_name + ".");
  // The choice prompt takes the same value.
  Run("REPLACE_TEXT_EQUIPPED_ITEM;CHOICE,5,6", "Use {0}?||Yes||No");
  EXPECT_EQ(Shown().substr(0, Shown().find('\n')), "Use " + *DB::ITEM_DEFS[3].item_name + "?");
}

TEST_F(DirectorLinesTest, OwnersContinuationsAndFreshBubbles) {
  Run("OWNER,bob", "First.");
  DialoguerLogic* first = director->curr_dialoguer;
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->owner_transform, &npc->transform());
  // The same owner continues in the same bubble; "new" opens a fresh one.
  director->ProcessTextAndCodes("Second.", "OWNER,bob", nullptr, true, false, false);
  EXPECT_EQ(director->curr_dialoguer, first);
  director->ProcessTextAndCodes("Third.", "OWNER,new", &npc->transform(), true, false, false);
  EXPECT_NE(director->curr_dialoguer, first);
  // Another owner than the bubble's does not continue either.
  DialoguerLogic* third = director->curr_dialoguer;
  director->ProcessTextAndCodes("Fourth.", "OWNER,vizu", nullptr, true, false, false);
  EXPECT_NE(director->curr_dialoguer, third);
  EXPECT_EQ(director->curr_dialoguer->owner_transform, director->name_transform_map.at("vizu"));
  EXPECT_THROW(Run("OWNER,nobody", "x"), std::out_of_range);
}

TEST_F(DirectorLinesTest, ChildLinesOpenAtMostTwoBubbles) {
  const int child = AddLine("", "Aside.");
  const std::string spawn = "SPAWN," + std::to_string(child);
  Run("GO,8;" + spawn, "Main text.");
  EXPECT_EQ(director->_child_count, 1);
  EXPECT_EQ(director->goto_id, 8);  // kept across the child's run
  EXPECT_FALSE(director->allow_player_interrupt);
  DialoguerLogic* main = director->curr_dialoguer;
  ASSERT_NE(main, nullptr);
  EXPECT_NE(director->_child_processes[0], main);
  EXPECT_EQ(director->_child_processes[0]->text_renderer->text(), "Aside.");

  director->ProcessTextAndCodes("", spawn, nullptr, false, false, false);
  EXPECT_EQ(director->_child_count, 2);
  EXPECT_EQ(MessageOf([&] { director->ProcessTextAndCodes("", spawn, nullptr, false, false, false); }),
            std::string(DirectorLogic::kThirdChild) + "Aside.");
  EXPECT_EQ(director->_child_count, 2);
  EXPECT_EQ(main->text_renderer->text(), "Main text.");  // no bubble was taken from the main line
}

TEST_F(DirectorLinesTest, AGisCommandRunsTheRestOfItsText) {
  static std::vector<std::string> heard;
  if (!GisInterpreter::HasKeyword("TEST_line_note"))
    GisInterpreter::AddKeyword("TEST_line_note", [](const GisInterpreter::Call& c) {
      heard.push_back(c.args.size() > 2 ? c.args[1] + "/" + c.args[2] : "?");
      return true;
    });
  heard.clear();
  Run("GIS,TEST_line_note,a,b|TEST_line_note,c,d;GO,3");
  EXPECT_EQ(heard, (std::vector<std::string>{"a/b", "c/d"}));
  EXPECT_EQ(director->goto_id, 3);
}

TEST_F(DirectorLinesTest, StartingALine) {
  // An actions-only line: actions mode is on before its commands run, and no bubble opens.
  const int actions = AddLine("DIRECT_PLAYER", "");
  director->StartCommand(actions, nullptr, false);
  EXPECT_TRUE(director->_in_ACTIONS_mode);
  EXPECT_TRUE(director->is_directing);  // DIRECT_PLAYER
  EXPECT_EQ(director->curr_dialoguer, nullptr);
  // A line number outside the table or at an empty row fails after control is taken.
  for (int bad : {-1, 0, 1, static_cast<int>(DB::lines.size())}) {
    director->HACK_ME_OUT = true;
    director->is_directing = false;
    EXPECT_EQ(MessageOf([&] { director->StartCommand(bad, nullptr, true); }), DirectorLogic::kBadLineIndex)
        << bad;
    EXPECT_TRUE(director->is_directing);
    EXPECT_FALSE(director->HACK_ME_OUT);
  }
}

// The bosses' lines said beside play (the kobold boss's taunts and words on his meals and his
// parting line, the bird cohort's calls) are not directed, so no confirm closes them: each closes
// by itself a little after its text is out, in both languages' sheets.
TEST_F(DirectorLinesTest, TheBossesLinesSaidBesidePlayCloseByThemselves) {
  const struct {
    const char* first;
    int count;
  } runs[] = {{"VARIDI_THEFT", 8}, {"VARIDI_BOSS_END", 1}, {"BIRDS_LINES", 27}, {"BIRDS_DEFEAT", 1}};
  for (const char* language : {"CHINESE", "ENGLISH"}) {
    DB::GAME_LANGUAGE = language;
    director->ChangeLang();
    for (const auto& run : runs)
      for (int i = 0; i < run.count; ++i) {
        SCOPED_TRACE(std::string(language) + " " + run.first + "+" + std::to_string(i));
        director->StartCommand(DB::GetLine(run.first) + i, &npc->transform(), false);
        DialoguerLogic* bubble = director->curr_dialoguer;
        ASSERT_NE(bubble, nullptr);
        ASSERT_FALSE(director->is_directing);
        Steps(50);  // the line is out and a second has passed
        EXPECT_EQ(director->curr_dialoguer, bubble) << "closed too soon";
        Steps(200);
        EXPECT_EQ(director->curr_dialoguer, nullptr) << "still up three seconds after its text";
        EXPECT_FALSE(bubble->_is_visible);
      }
  }
}

// A line's text colour with an alpha far out of range shows opaque; one that is no number fails
// with the colour reader's message.
TEST_F(DirectorLinesTest, AColourAlphaOutOfRangeIsHeldAndANonNumberFails) {
  Run("COLOR_TEXT,Cred-1e20", "Hi");
  ASSERT_NE(director->curr_dialoguer, nullptr);
  EXPECT_EQ(Shown(), "Hi");
  EXPECT_EQ(director->curr_dialoguer->_text_color, eng::Color(1.f, 0.f, 0.f, 1.f));
  for (const char* alpha : {"inf", "nan"})
    EXPECT_EQ(MessageOf([&] { Run(std::string("COLOR_TEXT,Cred-") + alpha, "Hi"); }),
              std::string("A GIS 'Color Format' alpha must be a finite number. Culprit: Cred-") + alpha);
}

TEST_F(DirectorLinesTest, StrippingFlowControlTagsKeepsRichTextAndSprites) {
  EXPECT_EQ(
      DirectorLogic::_StripOutSpecialTags("<*stop=0.5>Hi <#ff0000>you</color><*GIS=x,1> <sprite=3>!<*_>"),
      "Hi <#ff0000>you</color> <sprite=3>!");
}

}  // namespace
}  // namespace apptest
