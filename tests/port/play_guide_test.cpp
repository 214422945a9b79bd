// The play guide: skipping, restarts by progress, the house's door window, the item menu lesson
// driven by the pad, the first photo and the forest lesson, and the messages hidden under the menus.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/guide_services.h"
#include "core/i_control_adapter.h"
#include "core/i_vizu_script.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "engine/core/engine.h"
#include "engine/ui/selectable.h"
#include "port/guide_panels.h"
#include "port/play_guide_manager.h"
#include "port/toast_utils.h"
#include "port/virtual_button.h"
#include "port/virtual_controller.h"
#include "tests/support/hub_fixture.h"

namespace qmtest {
namespace {

// The player as the guide reads it: its transform.
class Walker : public IVizuScript {
 public:
  // Borrowed from the player object, so a test moves the player by setting that object's position.
  eng::Transform* t = nullptr;
  void SetVizuModeOnLevelLoad(VIZU_MODE) override {}
  void SendVizuCommand(VIZU_CMD, float) override {}
  bool QueryStatus(VIZU_QUERY_STATUS) override { return false; }
  eng::Transform* GetTransform() override { return t; }
};

// The director and menus as the guide drives them: what was asked, in order.
class Menus : public IGuideHost {
 public:
  // Names the calls in order, but with losses: the menu's on or off flag and the cursor's
  // direction are not kept, and the blink and click lock calls leave no entry.
  std::vector<std::string> asked;
  // Handed out by reference, so the guide writes its list of allowed options straight into this
  // vector and the test reads it back.
  std::vector<int> unlock;
  // Set by the test to act out where the player has got to in the options, since this double does
  // not move by itself.
  int link_id = 0, index = 0;
  void SummonPauseMenu() override { asked.push_back("pause"); }
  void SetOptionsInGuide(bool on) override { asked.push_back(on ? "guide on" : "guide off"); }
  std::vector<int>& UnLockId() override { return unlock; }
  int CurrentOptionsLinkId() const override { return link_id; }
  int CurrentOptionsIndex() const override { return index; }
  void OnOptionUpPressed() override { asked.push_back("up"); }
  void OnOptionDownPressed() override { asked.push_back("down"); }
  void SetOptionsCursorOn(const std::string& key) override { asked.push_back("cursor on " + key); }
  void MenuTurnOn(bool) override { asked.push_back("menu"); }
  void MenuStartBlink(bool) override {}
  void MenuEndBlink(bool) override {}
  void MenuChange(DIRECTION d) override { asked.push_back(d == DIRECTION::LEFT ? "page left" : "page right"); }
  void GridHandleConfirm() override { asked.push_back("confirm"); }
  void GridMoveCursor(DIRECTION, bool) override { asked.push_back("cursor down"); }
  void GridSetClickLock(bool) override {}
  void GridHandleCancel() override { asked.push_back("cancel"); }
};

// The controller look's guide message and arrows.
class Look : public IGuideLook {
 public:
  // Holds the key of the message now up and is empty when there is none. Fading out or quitting
  // clears the text but not the arrow, which goes only through ShowGuideArrow.
  std::string level, text;
  bool arrow_shown = false;
  std::string CurrentLevel() const override { return level; }
  void FadeInNameWithScale(const std::string& t, eng::Vec3) override { text = t; }
  void FadeOutName() override { text.clear(); }
  void ForceQuit() override { text.clear(); }
  // No change of message is ever under way, so the guide is not held up by a fade.
  bool InGuideChanging() const override { return false; }
  void ShowGuideArrow(bool visible, eng::Vec3, eng::Vec3, bool) override { arrow_shown = visible; }
  void SetGuideArrowScale(bool, eng::Vec3) override {}
  void ShowOrHideGuideFader(bool) override {}
  bool CheckIsShowGuideBackAndArrow(const std::string& t) const override { return arrow_shown && t == text; }
};

// A controller at rest: the stick is in its dead zone and no key or button is down. Input in these
// tests therefore comes from the virtual pad alone. Prompts come back unchanged, so messages can
// be compared by their keys.
class Control : public IControlAdapter {
 public:
  bool IsControlStickDeadZone(float, bool) const override { return true; }
  bool IsControlStickDeadZoneAxis(float, bool, bool) const override { return true; }
  void ResetPulseChecking() override {}
  void SilenceAllInputsThisFrame() override {}
  void SilenceAndResetAllInputs() override {}
  bool OneTimeButtonCheck(int) const override { return false; }
  bool InputGetKey(eng::Key) const override { return false; }
  bool InputGetKeyDown(eng::Key) const override { return false; }
  bool KeyboardIsPrimaryController() const override { return true; }
  std::string ParseControlPrompts(const std::string& t) const override { return t; }
  std::string ReplaceControlPromptsFromSwitch(const std::string& t) const override { return t; }
  void ResetMouse() override {}
  bool controller_exists(bool) const override { return false; }
  bool ShouldCloseWheel() const override { return false; }
  std::string ReadKeyBindingByType(eng::ControllerType, const std::string&, bool) const override { return ""; }
};

// Builds the guide with the player, pad, menus and look replaced by doubles, and lets a test walk
// through the lessons by naming rooms and tapping buttons.
class PlayGuideTest : public HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    save = std::make_unique<SaveFile>();
    QM2::save_file = save.get();
    player = E().CreateObject("Vizu");
    walker.t = &player->transform();
    QM2::vizu_script = &walker;
    pad = E().CreateObject("Pad")->AddComponent<VirtualController>();
    control.vc = pad;
    control_ptr = &control;
    // The service takes the address of a pointer, not the adapter itself, so the pointer has to be
    // a member that lasts through the test.
    QM2::services.director_control = &control_ptr;
    QM2::services.guide_host = &menus;
    QM2::services.guide_look = &look;
    // Made last, when the save, player, pad and services it works with are all in place.
    guide = E().CreateObject("PlayGuide")->AddComponent<PlayGuideManager>();
  }
  void TearDown() override {
    // This text is static and would otherwise carry over into the next test.
    PlayGuideManager::shown_guide_text.clear();
    HubTest::TearDown();
  }
  // The room change, and a few frames in the room (the routine looks once a frame).
  void Enter(const std::string& level) {
    // No scene is loaded: the guide learns of the room by asking the look for its name.
    look.level = level;
    Frames(3);
  }
  // A tap on the pad's button: pressed at the next frame start.
  void Tap(KeyRole role) {
    // The button is held for one frame and released for another, so a tap costs two frames and two
    // taps in a row are seen as separate presses.
    pad->GetVirtualButton(role)->OnPointerDown();
    Frames(1);
    pad->GetVirtualButton(role)->OnPointerUp();
    Frames(1);
  }
  std::unique_ptr<SaveFile> save;
  eng::Object* player = nullptr;
  Walker walker;
  Control control;
  IControlAdapter* control_ptr = nullptr;
  Menus menus;
  Look look;
  VirtualController* pad = nullptr;
  PlayGuideManager* guide = nullptr;
};

TEST_F(PlayGuideTest, SkippingSetsTheEndAndTheBedroomNeverStartsItAgain) {
  PlayGuideManager::isSkipPlayGuide = true;
  Enter("q1_panselo_house_01_vizu");
  guide->StartGuideIfNeed();
  EXPECT_EQ(save->guideSeqProgress, 999);
  // The handle is what blocks a new start: while it is not 0, StartGuideIfNeed does nothing, even
  // with skipping off and progress back at 0.
  EXPECT_NE(guide->guideSeq, 0u);  // the ended routine keeps its handle
  PlayGuideManager::isSkipPlayGuide = false;
  save->guideSeqProgress = 0;
  guide->StartGuideIfNeed();
  EXPECT_EQ(guide->step, 1);  // not started again
  guide->StopGuideSequence();
  EXPECT_EQ(guide->guideSeq, 0u);
  // The handle is 0 again by now, so it is progress alone that holds the guide back here.
  save->guideSeqProgress = 3;  // from the village on it never starts
  guide->StartGuideIfNeed();
  EXPECT_EQ(guide->guideSeq, 0u);
}

TEST_F(PlayGuideTest, TheBedroomMessageHidesUnderTheMenusAndComesBack) {
  Enter("q1_panselo_house_01_vizu");
  guide->StartGuideIfNeed();
  Frames(1);
  EXPECT_EQ(look.text, "TUTORIAL_SEQ_00");
  EXPECT_TRUE(PlayGuideManager::preventDoorOpen);
  EXPECT_TRUE(PlayGuideManager::preventMenuOpen);
  // This only raises the flag. The message goes on the guide's next frame, and comes back the same
  // way once the flag is cleared.
  PlayGuideManager::CheckIsNeedHideGuideMsg();  // the pause screen opens
  EXPECT_TRUE(PlayGuideManager::isNeedHideGuideMsg);
  Frames(1);
  EXPECT_EQ(look.text, "");
  EXPECT_FALSE(look.arrow_shown);
  PlayGuideManager::isNeedHideGuideMsg = false;  // it closes
  Frames(1);
  EXPECT_EQ(look.text, "TUTORIAL_SEQ_00");
}

TEST_F(PlayGuideTest, ThePadLessonRunsTheOptionsAndEndsAtProgressOne) {
  Enter("q1_panselo_house_01_vizu");
  guide->StartGuideIfNeed();
  Enter("q1_panselo_house_01_hall");
  EXPECT_EQ(look.text, "TUTORIAL_SEQ_MOVEPAD_01");
  EXPECT_TRUE(pad->SilenceVirtualButtons);
  Tap(KeyRole::SELECT);  // answers while the pad is silenced
  // The menu double just notes the request to pause, so the test has to set the paused state
  // itself.
  QM2::game_paused = true;  // the pause menu is up
  Frames(1);
  EXPECT_EQ(menus.asked, (std::vector<std::string>{"pause", "cursor on _OPT_ACCESS", "guide on"}));
  EXPECT_EQ(menus.unlock, (std::vector<int>{1, 112}));
  // Acts out the options moving on to another page; the guide answers by letting direction input
  // through again.
  menus.link_id = 10;
  Frames(1);
  EXPECT_FALSE(pad->SilenceDirectionInput);
  Tap(KeyRole::DPAD_D);
  // The cursor has arrived at the entry the lesson wants, so directions are locked again and the
  // player cannot move off it.
  menus.index = 8;
  Frames(1);
  EXPECT_TRUE(pad->SilenceDirectionInput);
  save->moveButtonDisplayType = 1;
  Frames(1);
  menus.index = 1;
  Frames(3);
  // The list is replaced, not added to: 1 and 112 are gone.
  EXPECT_EQ(menus.unlock, std::vector<int>{6});
  // Closing the pause menu ends the lesson, which must also undo its locks: the option list is
  // emptied and the pad's buttons answer again.
  QM2::game_paused = false;
  Frames(1);
  EXPECT_EQ(save->guideSeqProgress, 1);
  EXPECT_TRUE(menus.unlock.empty());
  EXPECT_FALSE(pad->SilenceVirtualButtons);
  EXPECT_EQ(look.text, "TUTORIAL_SEQ_MOVEPAD_02");
  // Searched for instead of compared in order, as the test fixes only that the tap on the pad
  // reached the options.
  EXPECT_NE(std::find(menus.asked.begin(), menus.asked.end(), "down"), menus.asked.end());
}

TEST_F(PlayGuideTest, InTheHouseDoorsOpenOnlyBetweenXFortyFiveAndFifty) {
  save->guideSeqProgress = 2;
  Enter("q1_panselo_house_01_vizu");
  guide->StartGuideIfNeed();
  Enter("q1_panselo_house_01_hall");
  Enter("Q1_panselo_house_01");
  // Both ends belong to the window: 45 and 50 let the door open, while 44.9 and 50.1 are just
  // outside and block it.
  for (auto [x, blocked] : std::vector<std::pair<float, bool>>{{44.9f, true}, {45, false}, {48, false}, {50, false}, {50.1f, true}}) {
    player->transform().SetPosition({x, 110, 0});
    // The guide reads the position once a frame, so the flag is stale until one has run.
    Frames(1);
    EXPECT_EQ(PlayGuideManager::preventDoorOpen, blocked) << x;
  }
  Enter("q1_panselo_house_01");  // the level check keeps case: still the house lesson
  EXPECT_EQ(guide->step, 18);
  Enter("Q1_panselo_village_01");
  // Leaving for the village moves progress from 2 to 3. Doors are blocked again while the menu is
  // freed, since the next lesson is opened with START.
  EXPECT_TRUE(PlayGuideManager::preventDoorOpen);
  EXPECT_EQ(save->guideSeqProgress, 3);
  EXPECT_EQ(look.text, "TUTORIAL_SEQ_02");
  EXPECT_FALSE(PlayGuideManager::preventMenuOpen);
}

TEST_F(PlayGuideTest, TheItemMenuLessonThenThePhotoThenTheForest) {
  save->guideSeqProgress = 2;
  Enter("q1_panselo_house_01_vizu");
  guide->StartGuideIfNeed();
  Enter("q1_panselo_house_01_hall");
  Enter("Q1_panselo_house_01");
  Enter("Q1_panselo_village_01");
  Tap(KeyRole::START);
  EXPECT_EQ(look.text, "TUTORIAL_SEQ_03");
  // The pad changes its button layout while the item menu is up and gets the in-game one back
  // after CANCEL.
  EXPECT_EQ(pad->controller_layout, ControllerLayout::TitleScene_A);
  for (KeyRole k : {KeyRole::CONFIRM, KeyRole::CONFIRM, KeyRole::CONFIRM, KeyRole::PREV_ITEM, KeyRole::CONFIRM,
                    KeyRole::PREV_ITEM, KeyRole::CONFIRM})
    Tap(k);
  EXPECT_EQ(look.text, "TUTORIAL_SEQ_09");
  for (int i = 0; i < 3; ++i) {
    Tap(KeyRole::NEXT_ITEM);
    Frames(8);  // 0.1 s of real time between pages
  }
  for (KeyRole k : {KeyRole::CONFIRM, KeyRole::NEXT_ITEM, KeyRole::CONFIRM, KeyRole::CANCEL}) {
    Tap(k);
    Frames(1);
  }
  EXPECT_EQ(look.text, "TUTORIAL_SEQ_14");
  EXPECT_EQ(pad->controller_layout, ControllerLayout::InGame_B);
  // START gives "menu". The first three CONFIRM taps give "confirm", "cursor down" and "confirm",
  // PREV_ITEM gives two "page left", NEXT_ITEM three and later one more "page right", and CANCEL
  // the last entry. The other four CONFIRM taps only move the text on and leave no entry.
  EXPECT_EQ(menus.asked, (std::vector<std::string>{"menu", "confirm", "cursor down", "confirm", "page left",
                                                   "page left", "page right", "page right", "page right",
                                                   "page right", "cancel"}));
  // Set by hand because no capture takes place in this test; the guide is waiting for this value.
  save->guideSeqProgress = 4;  // the first photo
  Frames(40);
  EXPECT_EQ(look.text, "TUTORIAL_SEQ_15");
  EXPECT_FALSE(PlayGuideManager::preventMenuOpen);
  EXPECT_TRUE(PlayGuideManager::preventDoorOpen);
  // Has to be set before the next room: with 5 here the forest message would not appear.
  save->_status_inventory[24] = 6;
  Enter("Q1_panselo_village_02");
  EXPECT_FALSE(PlayGuideManager::preventDoorOpen);
  EXPECT_EQ(look.text, "TUTORIAL_SEQ_17");
  EXPECT_TRUE(look.arrow_shown);
  Enter("q1_duri_forest_01");
  EXPECT_EQ(save->guideSeqProgress, 5);
}

// The check is called directly, with no routine running. Its result stays true until the forest is
// reached; the message is a separate matter that depends on the room and on the inventory entry.
TEST_F(PlayGuideTest, TheForestCheckByRoom) {
  save->_status_inventory[24] = 6;
  EXPECT_TRUE(guide->CheckIsShowGoForest("q1_panselo_village_02"));
  EXPECT_EQ(look.text, "TUTORIAL_SEQ_17");
  save->_status_inventory[24] = 5;
  // Emptied so that the message from the call above cannot pass for a new one.
  look.text.clear();
  EXPECT_TRUE(guide->CheckIsShowGoForest("Q1_panselo_village_02"));
  EXPECT_EQ(look.text, "");
  EXPECT_TRUE(guide->CheckIsShowGoForest("q1_other_room"));
  // The arrow put up for the village must be taken down in a room that is not on the way.
  EXPECT_FALSE(look.arrow_shown);
  EXPECT_FALSE(guide->CheckIsShowGoForest("q1_duri_forest_01"));
}

TEST_F(PlayGuideTest, TheHoverWarpPanelWithoutAWarpRoomToasts) {
  // No warp room has been set up, so confirming can only end in the message. It may be queued or
  // already on its timer, and either one counts.
  auto* panel = E().CreateObject("TipPanel")->AddComponent<TipPanel>();
  panel->Confirm();
  const bool toasted =
      std::find(ToastUtils::_toastQueue.begin(), ToastUtils::_toastQueue.end(), "你还未解锁传送装置") !=
          ToastUtils::_toastQueue.end() ||
      ToastUtils::_dicToastTimers.count("你还未解锁传送装置") > 0;
  EXPECT_TRUE(toasted);
}

TEST_F(PlayGuideTest, TheGuidePanelsCloseButtonAnswersAfterOneSecond) {
  eng::Object* o = E().CreateObject("GuidePanel");
  // Kept inactive while the button is attached, so the panel is first enabled with its button in
  // place and the second is counted from the activation below.
  o->SetActive(false);
  auto* panel = o->AddComponent<GuidePanel>();
  panel->closeButton = E().CreateObject("Close")->AddComponent<eng::Button>();
  panel->closeButton->onClick.AddListener([] {});
  o->SetActive(true);
  Frames(30);
  EXPECT_FALSE(panel->CloseArmed());
  // The frames add up: 30 fall short of one second, 70 in all go past it.
  Frames(40);
  EXPECT_TRUE(panel->CloseArmed());
}

}  // namespace
}  // namespace qmtest
