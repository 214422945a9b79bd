// The director's frame in the main scene: choices, advancing with and without input, blocking
// walks, timed bubbles, the end of a conversation, bubble hand-out, the fade to black, play time and
// the script keywords that start and steer lines.
#include <gtest/gtest.h>

#include <string>

#include "core/qm2.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "player/control_adapter.h"
#include "port/manager/test_mgr.h"
#include "port/play_guide_manager.h"
#include "port/tv_hud_logic.h"
#include "script/gis_interpreter.h"
#include "script/sa_move_npc_logic.h"
#include "tests/app/director_fixture.h"

namespace apptest {
namespace {

using qmtest::MessageOf;
using DirectorLoopTest = DirectorSceneTest;

TEST_F(DirectorLoopTest, ChoicesWrapCancelHurriesAndAPickRunsItsLineLater) {
  const int left = AddLine("", "Left it is.");
  const int right = AddLine("", "Right it is.");
  director->is_directing = true;
  Run("CHOICE," + std::to_string(left) + "," + std::to_string(right), "Which way?||Left||Right");
  RevealAll();
  Press(&IControlAdapter::PULSE_UP);  // up on the first highlights the last
  EXPECT_EQ(director->_choice_index, 1);
  EXPECT_EQ(Plays(98), 1);
  EXPECT_EQ(Shown(), "Which way?\n    <#555555>Left</color>\n    <#00ffff><sprite=12><i>Right</i></color>");
  Press(&IControlAdapter::DPAD_D_PRESSED);  // down on the last highlights the first
  EXPECT_EQ(director->_choice_index, 0);
  Press(&IControlAdapter::DPAD_D_PRESSED);
  EXPECT_EQ(director->_choice_index, 1);

  Press(&IControlAdapter::CANCEL_PRESSED);  // cancel hurries, never picks
  EXPECT_EQ(Plays(97), 1);
  EXPECT_TRUE(director->_in_CHOICE_mode);
  EXPECT_FALSE(director->_suspend_logic_for_FX);

  Press(&IControlAdapter::CONFIRM_PRESSED);
  EXPECT_EQ(Plays(99), 1);
  EXPECT_TRUE(director->_suspend_logic_for_FX);
  DialoguerLogic* bubble = director->curr_dialoguer;
  Press(&IControlAdapter::PULSE_UP);  // ignored meanwhile
  EXPECT_EQ(director->_choice_index, 1);
  Frames(36, 1.f / 60);  // 0.6 s
  EXPECT_TRUE(director->_in_CHOICE_mode);
  Frames(4, 1.f / 60);
  EXPECT_FALSE(director->_in_CHOICE_mode);
  EXPECT_FALSE(director->_suspend_logic_for_FX);
  EXPECT_EQ(director->curr_dialoguer, bubble);  // the answer continues in the choice's bubble
  EXPECT_EQ(Shown(), "Right it is.");
}

TEST_F(DirectorLoopTest, WhileTheChoiceRevealsOnlyAnInterruptibleLineHurries) {
  for (const bool locked : {false, true}) {
    director->is_directing = true;
    Run(std::string(locked ? "AUTO_CLOSE,9;" : "") + "CHOICE,5,6",
        "Which way, now that we are here?||Left||Right");
    Steps(2);
    ASSERT_FALSE(director->_CurrDialoguerIsFinished());
    Press(&IControlAdapter::PULSE_DOWN);
    EXPECT_EQ(director->_choice_index, 0) << locked;
    EXPECT_EQ(director->curr_dialoguer->current_stage == DialoguerLogic::STAGE::AWAITING_GO, !locked)
        << locked;
  }
}

// A confirm picks a choice only once its options have been on screen: one that comes in the frame
// whose update writes the last letters was pressed while the text was still being written. The
// confirm comes every other frame, so that for some lengths it lands in that very frame.
TEST_F(DirectorLoopTest, AChoiceTakesAConfirmOnlyOnceItsOptionsAreShown) {
  for (const char* text : {"A||B||C", "Which way?||Left||Right", "Which way now, then?||Left||Right"}) {
    SCOPED_TRACE(text);
    director->is_directing = true;
    Run("CHOICE,5,6", text);
    director->allow_player_interrupt = false;  // the reveal runs its course, as for the guide question
    bool drawn_whole = false;
    for (int frame = 0; frame < 400 && !director->_suspend_logic_for_FX; ++frame) {
      const DialoguerLogic* bubble = director->curr_dialoguer;
      ASSERT_NE(bubble, nullptr);
      drawn_whole = bubble->text_renderer->maxVisibleCharacters() >= bubble->text_renderer->characterCount();
      if (frame % 2 == 0)
        Dev().PressKey(eng::Key::Return);
      else
        Dev().ReleaseKey(eng::Key::Return);
      Steps(1);
    }
    Dev().ReleaseKey(eng::Key::Return);
    ASSERT_TRUE(director->_suspend_logic_for_FX);  // picked
    EXPECT_TRUE(drawn_whole);                      // the frame drawn before the pick showed the whole text
    Steps(60);
  }
}

TEST_F(DirectorLoopTest, ConfirmCompletesTheTextThenCutsItAndTheWalkLeadsOn) {
  const int next = AddLine("", "We are there.");
  const float x0 = npc->transform().position().x;
  director->is_directing = true;
  Run("MOVE_NPC,bob,x=" + std::to_string(x0 + 6) + ",t=1;GO," + std::to_string(next),
      "Let us walk over there.");
  Steps(2);
  Press(&IControlAdapter::CONFIRM_PRESSED);  // during the reveal: the text completes
  EXPECT_TRUE(director->curr_dialoguer->is_finished());
  EXPECT_EQ(Shown(), "Let us walk over there.");
  Press(&IControlAdapter::CONFIRM_PRESSED);  // after it, while bob walks: the bubble closes
  EXPECT_EQ(director->curr_dialoguer, nullptr);
  EXPECT_TRUE(director->_in_ACTIONS_mode);
  Steps(25);
  EXPECT_EQ(Shown(), "");
  Steps(30);  // the walk ends; the next line starts by itself
  EXPECT_EQ(Shown(), "We are there.");
  EXPECT_FALSE(director->_in_ACTIONS_mode);
  EXPECT_FLOAT_EQ(npc->transform().position().x, x0 + 6);
}

TEST_F(DirectorLoopTest, ATimedBubbleFollowsItsJumpWithoutInput) {
  const int next = AddLine("AUTO_CLOSE,0.2", "Then this.");
  director->is_directing = true;
  Run("AUTO_CLOSE,0.5;GO," + std::to_string(next), "First this.");
  EXPECT_FALSE(director->allow_player_interrupt);
  Steps(25);  // 0.5 s: "First this." is complete, its own half second runs
  EXPECT_EQ(Shown(), "First this.");
  EXPECT_FALSE(director->curr_dialoguer->is_finished());  // a timed bubble is never finished
  Press(&IControlAdapter::CONFIRM_PRESSED);               // and takes no input
  EXPECT_EQ(Shown(), "First this.");
  Steps(40);  // its half second has run: the jump follows
  EXPECT_EQ(Shown(), "Then this.");
  EXPECT_TRUE(director->is_directing);
  Steps(60);
  EXPECT_EQ(director->curr_dialoguer, nullptr);
  EXPECT_FALSE(director->is_directing);  // no jump left: control comes back
  EXPECT_FALSE(director->_in_ACTIONS_mode);
}

TEST_F(DirectorLoopTest, TheClosingConfirmDoesNotReachThePlayer) {
  TestMgr::bHandleMode = true;
  director->StartCommand(AddLine("", "Bye."), &npc->transform(), true);
  RevealAll();
  eng::InputDevices& dev = E().Service<eng::Input>().devices();
  dev.PressKey(eng::Key::Return);
  Frames(1);
  dev.ReleaseKey(eng::Key::Return);
  EXPECT_FALSE(director->is_directing);
  EXPECT_EQ(director->curr_dialoguer, nullptr);
  EXPECT_EQ(Plays(96), 1);
  EXPECT_FALSE(director->control->CONFIRM_PRESSED);  // silenced for the rest of the frame
}

TEST_F(DirectorLoopTest, ANewBubbleSkipsTheOnesInBackgroundTalks) {
  const struct {
    bool talking[3];
    int index_before, index_after;
  } cases[] = {
      {{false, false, false}, -1, 0}, {{false, false, false}, 2, 0}, {{true, true, false}, 2, 2},
      {{true, true, false}, 0, 2},    {{false, true, true}, 0, 0},   {{true, true, true}, 1, 2},
  };
  for (const auto& c : cases) {
    for (int i = 0; i < 3; ++i)
      director->dialoguers[static_cast<size_t>(i)]->performing_bg_talk = c.talking[i];
    director->dialoguer_index = c.index_before;
    DialoguerLogic* d = director->_GetNewDialoguer();
    EXPECT_EQ(director->dialoguer_index, c.index_after) << c.index_before;
    EXPECT_EQ(d, director->dialoguers[static_cast<size_t>(c.index_after)]);
  }
}

TEST_F(DirectorLoopTest, TheFadeToBlackOfARoomChangeClosesEveryBubble) {
  const int child = AddLine("", "Aside.");
  Run("SPAWN," + std::to_string(child), "Main text.");
  ASSERT_EQ(director->_child_count, 1);
  QM2::LoadLevel("stage", 0, {0, 0, 0}, false, 0.5f, false, false);
  Frames(1);
  EXPECT_EQ(director->curr_dialoguer, nullptr);
  EXPECT_EQ(director->_child_count, 0);
  for (DialoguerLogic* d : director->dialoguers) EXPECT_EQ(d->current_stage, DialoguerLogic::STAGE::NONE);
}

TEST_F(DirectorLoopTest, SuspendedGapsAreLeftOutOfThePlayTime) {
  SaveFile::time_file_was_loaded = 0;
  SaveFile::time_on_file_previous = static_cast<float>(E().time().realtimeSinceStartup);
  Frames(120, 0.05f);  // 6 s of ordinary frames
  EXPECT_FLOAT_EQ(SaveFile::time_file_was_loaded, 0);
  Frames(1, 12.f);  // the game was suspended for 12 s
  EXPECT_NEAR(SaveFile::time_file_was_loaded, 12, 1.1f);
  EXPECT_NEAR(SaveFile::time_on_file_previous, E().time().realtimeSinceStartup, 0.01);
}

TEST_F(DirectorLoopTest, TheGuideQuestionSkipsTheGuideOnAnyButTheFirstAnswer) {
  for (const int answer : {0, 1}) {
    QM2::save_file->guideSeqProgress = 3;
    PlayGuideManager::isSelectGuideChoice = false;
    director->is_directing = true;
    director->isShowGuideDialog = true;
    Run("CHOICE,5,6", "Guide?||Yes||No");
    EXPECT_NE(Shown().find("tip："), std::string::npos);
    RevealAll();
    director->_choice_index = answer;
    Press(&IControlAdapter::CONFIRM_PRESSED);
    Frames(45, 1.f / 60);
    EXPECT_EQ(PlayGuideManager::isSkipPlayGuide, answer != 0);
    EXPECT_EQ(QM2::save_file->guideSeqProgress, answer != 0 ? 999 : 3);
    EXPECT_TRUE(PlayGuideManager::isSelectGuideChoice);
    EXPECT_FALSE(director->isShowGuideDialog);
    EXPECT_FALSE(director->is_directing);
  }
}

TEST_F(DirectorLoopTest, DirectionOffWaitsForTheModesToEnd) {
  director->is_directing = false;
  director->_in_ACTIONS_mode = true;
  director->InformDirectorOfFinishedOperation(false);
  director->InformDirectorOfFinishedOperation(true);  // one at a time
  Frames(3);
  EXPECT_FALSE(director->is_directing);
  director->_in_ACTIONS_mode = false;
  Frames(2);
  EXPECT_TRUE(director->is_directing);
  EXPECT_EQ(director->informDirectionOff, 0u);
}

// ---- the keywords that start and steer lines ----

TEST_F(DirectorLoopTest, CutsceneAndGisCutStartLines) {
  auto gis = [](const std::string& text) { GisInterpreter::GIS_ProcessInstructions(text, {0, 0, 0}); };
  gis("cutscene,line$intro,name$bob");
  EXPECT_TRUE(director->is_directing);
  EXPECT_EQ(director->goto_id, DB::GetLine("intro") + 1);
  EXPECT_EQ(director->curr_dialoguer->owner_transform, &npc->transform());
  director->CloseAllDialoguers();
  gis("cutscene,line$intro+2,take_control$false");
  EXPECT_FALSE(director->is_directing);
  EXPECT_EQ(director->curr_dialoguer->owner_transform, nullptr);
  EXPECT_EQ(MessageOf([&] { gis("cutscene"); }), DirectorLogic::kBadLineIndex);  // no line: -1
  EXPECT_TRUE(director->is_directing);
  EXPECT_EQ(MessageOf([&] { gis("cutscene,line$intro,take_control$TRUE"); }),
            "GIS cmd 'cutscene' received an invalid value for argument 'take_control'");

  const int actions = AddLine("GO,3", "");
  director->is_directing = true;
  gis("gis_cut," + std::to_string(actions));
  EXPECT_FALSE(director->is_directing);
  EXPECT_FALSE(director->_in_ACTIONS_mode);
  EXPECT_EQ(director->goto_id, 3);
}

TEST_F(DirectorLoopTest, HackMeOutAdvancesLikeAConfirm) {
  const int next = AddLine("", "Second.");
  director->StartCommand(AddLine("GO," + std::to_string(next), "First."), nullptr, true);
  RevealAll();
  GisInterpreter::GIS_ProcessInstructions("HACK_ME_OUT", {0, 0, 0});
  EXPECT_TRUE(director->HACK_ME_OUT);
  Frames(1);
  EXPECT_FALSE(director->HACK_ME_OUT);
  EXPECT_EQ(Shown(), "Second.");
}

TEST_F(DirectorLoopTest, HaltNpcWalksEndsEveryWalkAtOnce) {
  const float x0 = npc->transform().position().x;
  director->is_directing = true;
  Run("MOVE_NPC,bob,x=" + std::to_string(x0 + 8) + ",t=4;ON_DONE;MOVE_NPC,vizu,x=3,t=4");
  Steps(10);
  GisInterpreter::GIS_ProcessInstructions("HALT_NPC_WALKS", {0, 0, 0});
  for (IScriptAction* a : director->_blocking_actions)
    if (a) {
      EXPECT_EQ(a->GetStatus(), ScriptActionStatus::FINISHED);
    }
  const float halted_at = npc->transform().position().x;
  EXPECT_LT(halted_at, x0 + 8);
  Steps(20);
  EXPECT_FLOAT_EQ(npc->transform().position().x, halted_at);
  EXPECT_TRUE(director->_BlockingActionsAreDone());
}

TEST_F(DirectorLoopTest, BranchLineGoesToAnUncollectedHintOrTheFinishedLine) {
  auto gis = [](const std::string& text) { GisInterpreter::GIS_ProcessInstructions(text, {0, 0, 0}); };
  SaveFile& save = *QM2::save_file;
  const int first = save.TranslateSaveIndex("OXY_FOREST_1"), last = save.TranslateSaveIndex("OXY_EX_VAULT");
  for (int i = first; i <= last; ++i) save.MarkBool(i, true);
  gis("BRANCH_LINE,oxy");
  EXPECT_EQ(director->goto_id, DB::GetLine("OXY_FINISHED"));
  save.MarkBool(first + 4, false);
  gis("BRANCH_LINE,oxy");
  EXPECT_EQ(director->goto_id, DB::GetLine(save._fortune_map.at(first + 4)));
  EXPECT_EQ(MessageOf([&] { gis("BRANCH_LINE,stars"); }),
            std::string(DirectorLogic::kBadBranchCategory) + "stars");
}

}  // namespace
}  // namespace apptest
