// The controller look: icon priorities, layout changes and their input resets, the history, the
// cancel icon of normal play, the room's layout and the skip.
#include <gtest/gtest.h>

#include "core/i_control_adapter.h"
#include "core/menu_services.h"
#include "core/qm2.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/collider2d.h"
#include "port/virtual_gestures.h"
#include "port/manager/test_mgr.h"
#include "port/play_guide_manager.h"
#include "port/slide_panel.h"
#include "port/virtual_controller.h"
#include "tests/support/engine_fixture.h"

namespace {

// The input snapshot as the look reaches it: it counts the resets the layout changes ask for.
class CountingSnapshot : public IControlAdapter {
 public:
  // Raised only by SilenceAndResetAllInputs; the other overrides give fixed answers, so a test can
  // compare two readings and know how many resets happened in between.
  int resets = 0;
  bool IsControlStickDeadZone(float, bool) const override { return true; }
  bool IsControlStickDeadZoneAxis(float, bool, bool) const override { return true; }
  void ResetPulseChecking() override {}
  void SilenceAllInputsThisFrame() override {}
  void SilenceAndResetAllInputs() override { ++resets; }
  bool OneTimeButtonCheck(int) const override { return false; }
  bool InputGetKey(eng::Key) const override { return false; }
  bool InputGetKeyDown(eng::Key) const override { return false; }
  bool KeyboardIsPrimaryController() const override { return false; }
  std::string ParseControlPrompts(const std::string& text) const override { return text; }
  std::string ReplaceControlPromptsFromSwitch(const std::string& text) const override { return text; }
  void ResetMouse() override {}
  std::string ReadKeyBindingByType(eng::ControllerType, const std::string&, bool) const override { return ""; }
  bool controller_exists(bool) const override { return false; }
  bool ShouldCloseWheel() const override { return false; }
};

// Gives each test one controller whose look reaches the counting snapshot through QM2's services.
// The helpers dereference what the controller's lookups return without a check, so the names
// passed to them must be ones it knows.
class LookTest : public qmtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    vc = E().CreateObject("VirtualController")->AddComponent<VirtualController>();
    snapshot.vc = vc;
    // The service holds the address of an adapter pointer, not the adapter itself. That is why
    // snapshot_ptr is a member: a local in SetUp would be gone before the test body runs.
    QM2::services.director_control = &snapshot_ptr;
    Frames(1);
  }
  void TearDown() override {
    // These statics outlive the fixture. The service would keep pointing into a destroyed test
    // object, and a raised door or handle flag would change the icons and layouts the next test
    // sees.
    QM2::services.director_control = nullptr;
    PlayGuideManager::preventDoorOpen = false;
    TestMgr::bHandleMode = false;
    EngineTest::TearDown();
  }
  VirtualControlleVisualChanger& Look() { return vc->visualChanger; }
  const std::string& Sprite(const char* button) { return vc->FindButton(button)->sprite; }
  bool Active(const char* part) { return vc->FindPart(part)->activeSelf(); }
  VirtualController* vc = nullptr;
  CountingSnapshot snapshot;
  IControlAdapter* snapshot_ptr = &snapshot;
};

// Confirm and grab requests are flags that stay raised side by side, and the sprite is picked from
// the set. The two buttons differ in timing: the confirm icon follows on the next frame, the grab
// icon within the call.
TEST_F(LookTest, TheHighestRaisedIconRequestWins) {
  vc->SetConfirmButtonRequest(true, ConfirmButtonType::Talk);
  vc->SetConfirmButtonRequest(true, ConfirmButtonType::Grab);
  Frames(1);
  EXPECT_EQ(Sprite("Btn_Confirm"), "confirm_grab");
  // Only Grab is lowered. Talk has stayed raised underneath, so it returns a frame later without a
  // new request.
  vc->SetConfirmButtonRequest(false, ConfirmButtonType::Grab);
  EXPECT_EQ(Sprite("Btn_Confirm"), "confirm_grab");  // the next frame follows
  Frames(1);
  EXPECT_EQ(Sprite("Btn_Confirm"), "confirm_talk");
  vc->ResetConfirmButtonRequest();
  Frames(1);
  EXPECT_EQ(Sprite("Btn_Confirm"), "confirm_default");

  vc->ResetGrabButtonRequest();
  EXPECT_EQ(Sprite("Btn_Grab"), "grab_grab");  // none raised
  // Both flags are now up and FlameAttack covers Door; lowering FlameAttack below uncovers Door
  // again.
  vc->SwapGrabType(true, GrabButtonType::Door);
  vc->SwapGrabType(true, GrabButtonType::FlameAttack);
  EXPECT_EQ(Sprite("Btn_Grab"), "grab_flame_attack");  // at once
  EXPECT_TRUE(vc->IsFlameAttackActiveInGrabButton());
  vc->SwapGrabType(false, GrabButtonType::FlameAttack);
  EXPECT_EQ(Sprite("Btn_Grab"), "grab_door");
  PlayGuideManager::preventDoorOpen = true;  // a Door call clears every GRAB request
  // Grate goes up first so that the Door call has something to wipe. With the flag set, the Door
  // call raises nothing itself, and the icon falls back to the one for no requests.
  vc->SwapGrabType(true, GrabButtonType::Grate);
  vc->SwapGrabType(true, GrabButtonType::Door);
  EXPECT_EQ(Sprite("Btn_Grab"), "grab_grab");
  EXPECT_FALSE(vc->GrabButtonSpriteRequest[static_cast<size_t>(GrabButtonType::Grate)]);

  // Crouch, sprint and walk are plain on/off swaps with no priorities, and their sprites change
  // without a frame passing.
  vc->SwapCrouchType(true);
  vc->SwapSprintType(true);
  vc->SwapWalkType(true);
  EXPECT_EQ(Sprite("Btn_Crouch"), "crouch_on");
  EXPECT_EQ(Sprite("Btn_Sprint"), "sprint_on");
  EXPECT_EQ(Sprite("Btn_Walk"), "walk_on");
  // Pad config 1 leaves the walk button in place but turns its image off, and makes the left stick
  // stick-only.
  vc->InformPadConfigChanged(1);
  EXPECT_FALSE(vc->FindButton("Btn_Walk")->imageEnabled);
  EXPECT_TRUE(vc->GetStick(Stick::Left)->isStickOnly);
}

TEST_F(LookTest, LayoutChangesResetTheInputExceptNormalPlayToNormalPlay) {
  vc->SetControllerLayout(ControllerLayout::InGame_B);
  // A baseline rather than zero, because start-up and the first change may already have asked for
  // resets.
  const int after_first = snapshot.resets;
  vc->SetControllerLayout(ControllerLayout::InGame_B);
  EXPECT_EQ(snapshot.resets, after_first);
  vc->SetControllerLayout(ControllerLayout::Menu);
  vc->SetControllerLayout(ControllerLayout::Menu);
  // InGame_B to Menu adds one and Menu to Menu adds the other. Repeating a layout is therefore no
  // exemption in itself; repeating InGame_B above added none.
  EXPECT_EQ(snapshot.resets, after_first + 2);
  // Had the repeated Menu been recorded as the previous layout, going back from the menu would
  // lead to the menu again.
  EXPECT_EQ(Look().history.layout, ControllerLayout::InGame_B);  // only a real change moves it

  // What each layout shows: the slide panel never by the layout, the map scroll only in Map.
  vc->SetControllerLayout(ControllerLayout::InGame_B);
  EXPECT_TRUE(Active("LeftPad"));
  EXPECT_FALSE(Active("SlidePanel"));
  EXPECT_FALSE(Active("CookPad"));
  vc->SetControllerLayout(ControllerLayout::Cook);
  EXPECT_TRUE(Active("CookPad"));
  EXPECT_FALSE(Active("LeftPad"));

  // Map from normal play and back, then again to the map.
  vc->SetControllerLayout(ControllerLayout::InGame_B);
  vc->SetControllerLayout(ControllerLayout::Map);
  // Recovering is itself a layout change and moves the history. The first call goes from Map to
  // InGame_B and leaves Map as the previous layout, so the second call returns to Map.
  vc->RecoverPreviousLayout();
  EXPECT_EQ(Look().current.layout, ControllerLayout::InGame_B);
  vc->RecoverPreviousLayout();
  EXPECT_EQ(Look().current.layout, ControllerLayout::Map);
  // The controller keeps its own copy of the layout, which has to agree with the look's after a
  // recovery as well as after a direct change.
  EXPECT_EQ(vc->controller_layout, ControllerLayout::Map);

  // Handle mode lays the handle set over the layout; the layout's own hides win.
  TestMgr::bHandleMode = true;
  // LeftPad was active under this same layout earlier, so its hiding here comes from handle mode.
  // The flag is raised before the call because the layout change is what applies it.
  vc->SetControllerLayout(ControllerLayout::InGame_B);
  EXPECT_FALSE(Active("LeftPad"));
  EXPECT_TRUE(Active("MenuTopButtons"));
}

TEST_F(LookTest, ALayoutChangeLogsTheLayoutsName) {
  for (auto [layout, name] : {std::pair{ControllerLayout::Cook, "Cook"},
                              {ControllerLayout::InGame_B, "InGame_B"},
                              {ControllerLayout::TitleScene_A, "TitleScene_A"}}) {
    // Emptied for each layout, so the count below belongs to one change alone.
    eng::Log::ClearRecent();
    vc->SetControllerLayout(layout);
    int lines = 0;
    for (const eng::LogEntry& e : eng::Log::Recent())
      if (e.message.starts_with("VC layout Updated -> ")) {
        ++lines;
        EXPECT_EQ(e.message, std::string("VC layout Updated -> ") + name);
      }
    // Exactly one line: a change that logs nothing fails here, and so does one that logs twice.
    EXPECT_EQ(lines, 1) << name;
  }
}

TEST_F(LookTest, TheCancelIconOfNormalPlayWaitsForIt) {
  vc->SetControllerLayout(ControllerLayout::Menu);
  EXPECT_EQ(Sprite("Btn_Cancel"), "cancel_back");
  // The type is remembered although the menu keeps its own icon on screen. It shows up two steps
  // later, when InGame_B takes over.
  vc->SetCancelButtonType(CancelButtonType::Cancel);
  EXPECT_EQ(Sprite("Btn_Cancel"), "cancel_back");  // nothing visible under the menu
  vc->SetControllerLayout(ControllerLayout::InGame_B);
  EXPECT_EQ(Sprite("Btn_Cancel"), "cancel_cancel");
  // InGame_A shows its own wake-up icon without overwriting the remembered type, so Cancel is
  // still there for the layouts that use it.
  vc->SetControllerLayout(ControllerLayout::InGame_A);
  EXPECT_EQ(Sprite("Btn_Cancel"), "cancel_wake_up");
  EXPECT_EQ(Look().history.cancelButtonType, CancelButtonType::Cancel);
  // Raised for slot 0 and read back below at index 10 of the item request flags. It survives the
  // change to the credits but not the one to the title.
  vc->SetToolIconRequest(true, ToolButtonType::RollBack, 0);
  vc->SetControllerLayout(ControllerLayout::Credit);  // the credits keep their RollBack
  EXPECT_TRUE(Look().itemButtonSpriteRequest[10]);
  vc->SetControllerLayout(ControllerLayout::TitleScene_B);
  EXPECT_FALSE(Look().itemButtonSpriteRequest[10]);
  vc->SetControllerLayout(ControllerLayout::OpeningScene);
  EXPECT_FALSE(Active("Btn_Attack"));  // the first of the right-hand buttons
}

TEST_F(LookTest, TheRoomPicksTheLayoutAndTheTitleClosesTheSlidePanel) {
  SlidePanel& panel = *vc->slidePanel;
  // The tap flips isOpen and the static mirror at once, before any frame has moved the panel. The
  // second tap follows with no frame between, so the first move cannot have finished.
  panel.OnSlideButtonTapped();
  EXPECT_TRUE(panel.isOpen);
  EXPECT_TRUE(SlidePanel::Shown);
  panel.OnSlideButtonTapped();  // still moving: ignored
  EXPECT_TRUE(panel.isOpen);
  // Raised only so that entering the title has a confirm request to clear.
  vc->SetConfirmButtonRequest(true, ConfirmButtonType::Save);
  vc->SetLevelName("game_start");
  EXPECT_EQ(Look().current.layout, ControllerLayout::TitleScene_A);
  EXPECT_FALSE(panel.isOpen);
  EXPECT_TRUE(SlidePanel::Shown);  // force-closing leaves the mirror and the animation alone
  EXPECT_FALSE(Look().confirmButtonSpriteRequest[static_cast<size_t>(ConfirmButtonType::Save)]);
  // The layout follows from the room name alone: the title room, a cutscene and an ordinary room
  // each give a different one, and the name itself is kept unchanged.
  vc->SetLevelName("cutscene_intro");
  EXPECT_EQ(Look().current.layout, ControllerLayout::OpeningScene);
  vc->SetLevelName("demo_room_01");
  EXPECT_EQ(Look().current.layout, ControllerLayout::InGame_B);
  EXPECT_EQ(Look().CurrentLevelName(), "demo_room_01");
}

TEST_F(LookTest, ASkipOutsideTheIntroEndsTheCreditsAndTheGuideTextFades) {
  vc->SkipIntro();  // no line to jump to: the credits' skip
  EXPECT_TRUE(Look().shuldEndCredit);

  Look().FadeInNameWithScale("Jump!", {1, 1, 1});
  // The change counts as running as soon as it is asked for, before a frame has altered the alpha.
  EXPECT_TRUE(Look().InGuideChaning());
  Frames(30);  // a third of a second of real time
  EXPECT_FLOAT_EQ(Look().guideTextAlpha, 1.f);
  EXPECT_FALSE(Look().InGuideChaning());
  Look().FadeOutName();
  Frames(5);
  // No frame passes between this call and the checks, so ForceQuit has to zero both alphas and end
  // the change itself rather than leave that to the fade.
  Look().ForceQuit();
  EXPECT_EQ(Look().guideTextAlpha, 0.f);
  EXPECT_EQ(Look().guideBackAlpha, 0.f);
  EXPECT_FALSE(Look().InGuideChaning());
}

TEST_F(LookTest, TheEditorSilencesTheControllerAndLeavesTheStickAreaHidden) {
  vc->SetControllerLayout(ControllerLayout::Menu);
  // Without this the later checks would prove nothing, since the stick area might have been hidden
  // before the editor opened.
  ASSERT_TRUE(Active("LPadStick"));
  Look().SetPadConfig(true);
  EXPECT_EQ(Look().canvasSortingOrder, 120);
  EXPECT_TRUE(vc->SilenceVirtualButtons && vc->SilenceDirectionInput);
  EXPECT_FALSE(Active("LPadStick"));
  EXPECT_TRUE(vc->padUnits().front()->shown);
  // Closing undoes the canvas order, both silence flags and the unit's frame, but not the hidden
  // stick area.
  Look().SetPadConfig(false);
  EXPECT_EQ(Look().canvasSortingOrder, 10);
  EXPECT_FALSE(vc->SilenceVirtualButtons || vc->SilenceDirectionInput);
  EXPECT_FALSE(Active("LPadStick"));  // the next layout change decides
  EXPECT_FALSE(vc->padUnits().front()->shown);
}

TEST_F(LookTest, TheGrabIconStaysUntilEveryContactLeft) {
  auto* trigger = E().CreateObject("GrabTrigger")->AddComponent<GrabTrigger>();
  // The colliders are handed straight to the trigger's callbacks, so neither their positions nor a
  // physics step matters.
  auto* a = E().CreateObject("CrateA")->AddComponent<eng::BoxCollider2D>();
  auto* b = E().CreateObject("CrateB")->AddComponent<eng::BoxCollider2D>();
  const size_t grab = static_cast<size_t>(ConfirmButtonType::Grab);
  trigger->OnTriggerEnter2D(a);
  trigger->OnTriggerEnter2D(b);
  EXPECT_TRUE(Look().confirmButtonSpriteRequest[grab]);
  EXPECT_EQ(trigger->GetFirstGrabObject(), a);
  // Leaving removes the object that left, not the latest one: with a and b in reach, a goes and b
  // becomes the first. The request is lowered only when b goes too and the count is back at 0.
  trigger->OnTriggerExit2D(a);
  EXPECT_EQ(trigger->GetFirstGrabObject(), b);  // the earliest contact still in reach
  EXPECT_TRUE(Look().confirmButtonSpriteRequest[grab]);
  trigger->OnTriggerExit2D(b);
  EXPECT_FALSE(Look().confirmButtonSpriteRequest[grab]);
  EXPECT_EQ(trigger->contactIndex, 0);
  EXPECT_EQ(trigger->GetFirstGrabObject(), nullptr);
}


// The panel's animator takes the tap's trigger and slides it on unscaled time; the end of each
// move arrives as its completion event and lets the next tap through.
TEST_F(LookTest, TheSlidePanelsAnimatorMovesItAndReportsTheEndOfEachMove) {
  SlidePanel& panel = *vc->slidePanel;
  ASSERT_NE(panel.animator, nullptr);
  vc->FindPart("SlidePanel")->SetActive(true);  // the title layout hid it; no layout shows it
  // Copied before the tap, because anchoredPosition moves away from it and the closing move must
  // end exactly here.
  const eng::Vec2 home = panel.initialPosition;
  // At scale 0 an animation on scaled time would never advance, so all the movement below shows
  // that the panel runs on unscaled time.
  E().time().timeScale = 0;  // the pause menu's time
  panel.OnSlideButtonTapped();
  EXPECT_FALSE(panel.animationComplete);
  Frames(5);
  EXPECT_FALSE(panel.animationComplete);
  // Opening moves the panel towards smaller y: after five frames it lies strictly between home and
  // home plus the offset, whose y is negative.
  EXPECT_LT(panel.anchoredPosition.y, home.y);  // on its way
  EXPECT_GT(panel.anchoredPosition.y, home.y + panel.openOffset.y);
  Frames(20);
  EXPECT_TRUE(panel.animationComplete);  // "OpenComplete"
  EXPECT_TRUE(panel.isOpen);
  EXPECT_EQ(panel.anchoredPosition, home + panel.openOffset);
  // Accepted only because the completion event has arrived; during the move the same tap would be
  // ignored.
  panel.OnSlideButtonTapped();
  EXPECT_EQ(panel.lastTrigger, "Close");
  Frames(25);
  EXPECT_TRUE(panel.animationComplete);
  EXPECT_FALSE(panel.isOpen);
  EXPECT_EQ(panel.anchoredPosition, home);
  // Put back for the tests that follow. The one ASSERT stands before the change, so a failed check
  // in between cannot skip this line.
  E().time().timeScale = 1;
}

}  // namespace
