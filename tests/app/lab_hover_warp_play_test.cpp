// The lab's hover warp met as a player meets it: q1_phoenix_lab_01 run as `--room
// q1_phoenix_lab_01 --input` runs it (headless), driven by the keyboard input of
// tests/app/fixtures/lab_hover_warp_play.txt: the sign by the door read, the options opened with P,
// the cursor walked down to "Hover warp" with short taps of S, its confirmation panel chosen in and
// left, then confirmed, which says no hover-warp room is known yet; then the key-settings page's
// link to the pad's instructions taken by keys. The fixture's "check" lines name what must hold at
// the end of their frame.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "app/game_setup.h"
#include "app/options.h"
#include "core/qm2.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "port/guide_panels.h"
#include "port/manager/mgr7151.h"
#include "port/manager/view_mgr.h"
#include "port/toast_utils.h"
#include "script/director_logic.h"
#include "tests/app/room_play.h"

namespace {

class LabHoverWarpPlay : public ::testing::Test {
 protected:
  // One checkpoint: "options=KEY paused=1|0 tip=open|shut handle=open|shut chosen=cancel|confirm
  // toast=TEXT talk=LINE" (each optional).
  static void Check(const qm::InputLine& line) {
    std::map<std::string, std::string> want;
    ASSERT_NO_FATAL_FAILURE(apptest::CheckKeyValues(line, false, &want));
    DirectorLogic* director = QM2::director;
    ASSERT_NE(director, nullptr);
    Mgr7151* mgr = Mgr7151::Instance();
    ASSERT_TRUE(mgr && mgr->ViewMgr);
    const bool tip_open = mgr->ViewMgr->IsViewOpen(EnumViewName::TipPanel);
    eng::Object* view = mgr->ViewMgr->GetView(EnumViewName::TipPanel);
    const TipPanel* tip = view ? view->GetComponent<TipPanel>() : nullptr;
    const std::string cursor = director->_curr_options_arr.empty() ? "" : director->_CursorKey();
    const std::string toast = ToastUtils::shown.empty() ? "" : ToastUtils::shown.back();
    std::ostringstream state;
    state << "directing " << director->is_directing << ", bubble " << (director->curr_dialoguer != nullptr)
          << ", paused " << QM2::game_paused << ", options " << director->_is_SELECT_PAUSE << " on " << cursor
          << ", tip " << tip_open << " chosen " << (tip && tip->confirmChosen() ? "confirm" : "cancel")
          << ", toast " << toast;
    // QM_LAB_TRACE=1 prints every checkpoint.
    const apptest::CheckTrace trace(line, state.str(), "QM_LAB_TRACE");
    if (want.count("options")) {
      EXPECT_TRUE(QM2::game_paused && director->_is_SELECT_PAUSE);
      EXPECT_EQ(cursor, want["options"]);
    }
    if (want.count("paused")) {
      EXPECT_EQ(QM2::game_paused, want["paused"] == "1");
    }
    if (want.count("tip")) {
      EXPECT_EQ(tip_open, want["tip"] == "open");
    }
    if (want.count("handle")) {
      EXPECT_EQ(mgr->ViewMgr->IsViewOpen(EnumViewName::HandlePanel), want["handle"] == "open");
    }
    if (want.count("chosen")) {
      ASSERT_NE(tip, nullptr);
      EXPECT_EQ(tip->confirmChosen() ? "confirm" : "cancel", want["chosen"]);
    }
    if (want.count("toast")) {
      EXPECT_EQ(toast, want["toast"]);
    }
    if (want.count("talk")) {
      ASSERT_NO_FATAL_FAILURE(apptest::CheckBubbleShowsLine(director->curr_dialoguer, want["talk"]));
    }
  }

  apptest::RoomPlay play_{"qm-lab-hover-warp"};
};

TEST_F(LabHoverWarpPlay, TheOptionsAskBeforeAHoverWarpAndTheKeyboardAnswers) {
  const auto file = apptest::PlayFixture("lab_hover_warp_play.txt");
  eng::Engine& e = play_.StartEngine();
  ASSERT_NO_FATAL_FAILURE(play_.ReadFixture(file, {"check"}));
  eng::Log::ClearRecent();
  ToastUtils::Reset();
  play_.CheckEveryFrame(e, Check);
  play_.RunHeadlessToTheEnd(e, "q1_phoenix_lab_01", file, 10);
}

}  // namespace
