// The director's pause duties and options menu in the main scene over a demo room: the pause keys
// with their refusals, hit-stop and the pause lock, the pages with their keys, taps and Cancel, the
// option commands, the drawn pages, the rebinding check, the language parameters and the quits.
// Keys come through the engine's keyboard in handle mode, taps as the pause screen's text hands
// them over (link position + 1 and link id).
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/main_scene.h"
#include "core/db.h"
#include "core/menu_services.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "effects/sound_generator.h"
#include "engine/input/input.h"
#include "engine/input/mapper.h"
#include "player/control_adapter.h"
#include "port/manager/mgr7151.h"
#include "port/manager/test_mgr.h"
#include "port/manager/view_mgr.h"
#include "port/mini_map.h"
#include "port/play_guide_manager.h"
#include "port/toast_utils.h"
#include "port/tv_hud_logic.h"
#include "port/virtual_controller.h"
#include "script/director_logic.h"
#include "tests/support/main_scene_stage.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/hub_reset.h"
#include "tests/support/sfx_record.h"
#include "town/fishing_game_logic.h"
#include "ui/menu_choice_logic.h"
#include "ui/opening_menu_logic.h"

namespace {

using eng::Key;
using Q = VIZU_QUERY_STATUS;

class OptionsMenuTest : public qmtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    E().screen().SetSize(1920, 1080);
    ASSERT_TRUE(qmtest::StartMainScene(E(), 0));
    director = QM2::director;
    ASSERT_NE(director, nullptr);
    control = dynamic_cast<ControlAdapter*>(director->control);
    ASSERT_NE(control, nullptr);
    sound = QM2::sound_g;
    hud = QM2::tv_hud;
    save = QM2::save_file;
    ASSERT_TRUE(sound && hud && save);
    TestMgr::bHandleMode = true;
    Frames(5);
    OpenRoom("demo_room_01");
    save->guideSeqProgress = 4;
  }
  void TearDown() override {
    qmtest::ResetHub();
    EngineTest::TearDown();
  }

  void OpenRoom(const std::string& room) {
    bool done = false;
    QM2::level_builder->OpenLevel(room, [&done] { done = true; });
    ASSERT_TRUE(E().RunUntil([&done] { return done && !QM2::level_load_in_progress; }, 600));
  }
  // Lets the first second after the room load pass.
  void SettleRoom() { Frames(65); }
  int LastCommonSfx() const { return qmtest::LastCommonSfx(); }
  bool Played(int slot) const {
    const auto& plays = qmtest::SfxPlays();
    return std::any_of(plays.begin(), plays.end(),
                       [slot](const qmtest::SfxPlay& p) { return p.common && p.slot == slot; });
  }
  void OpenMenu() {
    SettleRoom();
    Press(Key::P);
    ASSERT_TRUE(QM2::game_paused);
    ASSERT_TRUE(director->_is_SELECT_PAUSE);
  }
  // A tap on a link of the pause screen's text, and the frames its cooldown needs.
  void Tap(int link_position, int link_id) {
    director->OnPointerRichTextClick(link_position, link_id);
    Frames(16);
  }
  const std::string& PageTitle() const { return director->_curr_options_arr.at(0); }
  bool Query(Q q) const { return QM2::vizu_script->QueryStatus(q); }

  DirectorLogic* director = nullptr;
  ControlAdapter* control = nullptr;
  SoundGenerator* sound = nullptr;
  TVHudLogic* hud = nullptr;
  SaveFile* save = nullptr;
};

TEST_F(OptionsMenuTest, OptionsAndInventoryKeysRefuseEachOtherAndTheFirstSecond) {
  Press(Key::P);  // within 1 s of the room load
  EXPECT_EQ(LastCommonSfx(), 20);
  EXPECT_FALSE(QM2::game_paused);
  EXPECT_FALSE(hud->pause_screen_visible);

  SettleRoom();
  Press(Key::P);
  EXPECT_TRUE(QM2::game_paused);
  EXPECT_EQ(eng::time().timeScale, 0.f);
  EXPECT_TRUE(hud->pause_screen_visible);
  EXPECT_EQ(PageTitle(), "OPT_MAIN");
  EXPECT_TRUE(sound->_global_audio_sources[3]->isPaused());

  Press(Key::Tab);  // the inventory key with the options open
  EXPECT_EQ(LastCommonSfx(), 20);
  EXPECT_FALSE(QM2::menu->is_active);
  EXPECT_TRUE(QM2::game_paused);

  Press(Key::P);  // closes
  EXPECT_FALSE(QM2::game_paused);
  EXPECT_EQ(eng::time().timeScale, 1.f);
  EXPECT_FALSE(hud->pause_screen_visible);

  Press(Key::Tab);  // the grid opens; the options key is refused over it
  EXPECT_TRUE(QM2::menu->is_active);
  EXPECT_TRUE(QM2::game_paused);
  EXPECT_FALSE(director->_is_SELECT_PAUSE);
  Press(Key::P);
  EXPECT_EQ(LastCommonSfx(), 20);
  EXPECT_FALSE(hud->pause_screen_visible);
  Press(Key::Tab);
  EXPECT_FALSE(QM2::menu->is_active);
  EXPECT_FALSE(QM2::game_paused);

  // Below guide progress 3 the grid stays shut with a toast.
  save->guideSeqProgress = 2;
  Press(Key::Tab);
  EXPECT_FALSE(QM2::menu->is_active);
  ASSERT_FALSE(ToastUtils::shown.empty());
  EXPECT_EQ(ToastUtils::shown.back(), "请先完成新手教程");
}

TEST_F(OptionsMenuTest, EscapeOpensOnlyPastGuideStepThreeAndCancelWaitsATenthOfASecond) {
  SettleRoom();
  save->guideSeqProgress = 3;
  Press(Key::Escape);
  EXPECT_FALSE(QM2::game_paused);
  save->guideSeqProgress = 4;
  Dev().PressKey(Key::Escape);
  Frames(1);
  EXPECT_TRUE(QM2::game_paused);
  Dev().ReleaseKey(Key::Escape);
  Dev().PressKey(Key::Backspace);  // Cancel at once: ignored
  Frames(1);
  Dev().ReleaseKey(Key::Backspace);
  Frames(1);
  EXPECT_TRUE(QM2::game_paused);
  EXPECT_EQ(PageTitle(), "OPT_MAIN");
  Frames(6);
  Press(Key::Backspace);  // Cancel on the main page resumes
  EXPECT_FALSE(QM2::game_paused);
  EXPECT_FALSE(hud->pause_screen_visible);
}

TEST_F(OptionsMenuTest, HitStopsEndTogetherOnUnscaledTimeAndThePauseLockEndsWhilePaused) {
  // Two hit-stops in one frame, one of them from the script keyword.
  director->ActionPause(0.1f);
  QM2::services.gis_process_instructions("action_pause,0.3", {0, 0, 0});
  EXPECT_EQ(eng::time().timeScale, 0.f);
  Frames(17);  // 0.283 s
  EXPECT_TRUE(director->action_pause_in_effect);
  Frames(2);
  EXPECT_FALSE(director->action_pause_in_effect);
  EXPECT_EQ(eng::time().timeScale, 1.f);

  OpenMenu();
  director->DisallowPausingAndMenus(0.5f);
  director->DisallowPausingAndMenus(1.0f);  // replaces the pending unlock
  EXPECT_FALSE(director->CanPlayerPause());
  Frames(40);
  EXPECT_FALSE(director->CanPlayerPause());
  Frames(22);
  EXPECT_TRUE(director->CanPlayerPause());
  EXPECT_TRUE(QM2::game_paused);
}

TEST_F(OptionsMenuTest, CancelRunsEachPagesBackOrLastEntryAndArrowKeysWalkTheLines) {
  OpenMenu();
  // Up and down walk the main page's lines and wrap over its last, the resume line.
  ASSERT_EQ(director->_curr_options_index, 1);
  Press(Key::DownArrow);
  EXPECT_EQ(director->_curr_options_index, 2);
  Press(Key::UpArrow);
  Press(Key::UpArrow);
  EXPECT_EQ(director->_CursorKey(), "_OPT_RESUME");
  EXPECT_EQ(LastCommonSfx(), 124);
  Press(Key::DownArrow);
  EXPECT_EQ(director->_curr_options_index, 1);

  // The quit page, opened by confirm on its line, starts on the back line; down reaches its
  // confirm line and wraps back.
  Press(Key::UpArrow);
  Press(Key::UpArrow);
  ASSERT_EQ(director->_CursorKey(), "_OPT_QUIT");
  Press(Key::E);
  ASSERT_EQ(PageTitle(), "__OPT_QUIT_text1");
  EXPECT_EQ(director->_CursorKey(), "__OPT_QUIT_cancel");
  Press(Key::DownArrow);
  EXPECT_EQ(director->_CursorKey(), "__OPT_QUIT_confirm");
  Press(Key::DownArrow);
  EXPECT_EQ(director->_CursorKey(), "__OPT_QUIT_cancel");

  // The quit page backs out to the main page and stays paused.
  Press(Key::Backspace);
  EXPECT_EQ(PageTitle(), "OPT_MAIN");
  EXPECT_TRUE(QM2::game_paused);
  EXPECT_NE(QM2::level_builder->level_name, "game_start");

  // The screen page and both accessibility pages back out to the main page by Backspace or Escape,
  // as their back button does; the settings on their last lines (the lighting, the sprint mode) stay.
  const bool lights_off = save->GetBoolByName("OPT_LIGHTS_DISABLED");
  const int mode = save->longPressInteractionType;
  for (const Key back : {Key::Backspace, Key::Escape}) {
    for (const int page : {0, 1, 2}) {
      SCOPED_TRACE(std::string(back == Key::Escape ? "Escape" : "Backspace") + " on page " +
                   std::to_string(page));
      director->_OptionsExecuteCmd("OPT_MAIN");
      Frames(8);  // past the Escape that opened the menu
      if (page == 0) {
        Tap(3, 2);
        ASSERT_EQ(PageTitle(), "_OPT_SCREEN");
      } else {
        Tap(2, 1);
        if (page == 2) director->OnButtonDownClick();
        ASSERT_EQ(director->_curr_options_arr, director->_options_access_page.at(page));
      }
      Press(back);
      EXPECT_EQ(PageTitle(), "OPT_MAIN");
      EXPECT_EQ(director->curSelectPage, 1);
      EXPECT_TRUE(QM2::game_paused);
      EXPECT_EQ(save->GetBoolByName("OPT_LIGHTS_DISABLED"), lights_off);
      EXPECT_EQ(save->longPressInteractionType, mode);
      EXPECT_FALSE(director->_accessibility_dirty_bit);
    }
  }

  // The main page's Cancel resumes.
  director->_OptionsExecuteCmd("OPT_MAIN");
  Press(Key::Backspace);
  EXPECT_FALSE(QM2::game_paused);
}

// Down (the arrow key and S) walks every line a page draws, its last one included, and comes back
// to the first; the volume page draws no return line, so the cursor never stands on one.
TEST_F(OptionsMenuTest, TheKeyboardCursorReachesEveryLineOfEveryPage) {
  OpenMenu();
  struct Page {
    const char* open;
    std::vector<std::string> lines;  // in the order down visits them from where the page opens
  };
  const std::vector<Page> pages = {
      {"OPT_MAIN",
       {"_OPT_VIEWCONTROL", "_OPT_ACCESS", "_OPT_SCREEN", "_OPT_VOLUME", "__OPT_ACCESS_SETPAD", "__OPT_HOVER_WARP",
        "_OPT_QUIT", "_OPT_RESUME"}},
      {"_OPT_SCREEN", {"__OPT_ACCESS_FLASHING", "__OPT_ACCESS_LIGHTING"}},
      {"_OPT_ACCESS",
       {"__OPT_ACCESS_typeB", "__OPT_ACCESS_no_dmg_deg", "__OPT_ACCESS_atk", "__OPT_ACCESS_energy",
        "__OPT_ACCESS_food", "__OPT_ACCESS_combo", "__OPT_ACCESS_move", "__OPT_ACCESS_swapMode"}},
      {"_OPT_VOLUME", {"__OPT_VOLUME_SFX", "__OPT_VOLUME_BGM", "__OPT_VOLUME_default"}},
      {"_OPT_QUIT", {"__OPT_QUIT_cancel", "__OPT_QUIT_confirm"}},
  };
  for (const Page& p : pages) {
    for (const Key down : {Key::DownArrow, Key::S}) {
      SCOPED_TRACE(std::string(p.open) + (down == Key::S ? " with S" : " with the arrow"));
      director->_OptionsExecuteCmd("OPT_MAIN");
      director->_OptionsExecuteCmd(p.open);
      Frames(2);
      std::vector<std::string> seen{director->_CursorKey()};
      for (size_t i = 1; i <= p.lines.size(); ++i) {
        if (down == Key::S) {
          Dev().PressKey(Key::S);  // the stick's pulse comes after a short hold
          Frames(6);
          Dev().ReleaseKey(Key::S);
          Frames(2);
        } else {
          Press(down);
        }
        seen.push_back(director->_CursorKey());
      }
      std::vector<std::string> want = p.lines;
      want.push_back(p.lines.front());  // past the last line it wraps to the first
      EXPECT_EQ(seen, want);
    }
  }
  // The screen page's lighting line runs from the keyboard.
  director->_OptionsExecuteCmd("OPT_MAIN");
  director->_OptionsExecuteCmd("_OPT_SCREEN");
  const bool lights_off = save->GetBoolByName("OPT_LIGHTS_DISABLED");
  Press(Key::DownArrow);
  Press(Key::E);
  EXPECT_EQ(save->GetBoolByName("OPT_LIGHTS_DISABLED"), !lights_off);
}

// At about 20 frames a second (0.045 s a frame) a short tap of S moves the cursor one line,
// whether the frames saw it held twice, once or not at all (pressed and let go between two).
TEST_F(OptionsMenuTest, ShortTapsOfSMoveTheCursorOneLineEachAtALowFrameRate) {
  OpenMenu();
  ASSERT_EQ(director->_curr_options_index, 1);
  auto slow_frames = [this](int n) {
    for (int i = 0; i < n; ++i) E().Step(0.045f);
  };
  for (const int frames_held : {2, 1, 0}) {
    SCOPED_TRACE(frames_held);
    const int before = director->_curr_options_index;
    Dev().PressKey(Key::S);
    slow_frames(frames_held);
    Dev().ReleaseKey(Key::S);
    slow_frames(3);
    EXPECT_EQ(director->_curr_options_index, before + 1);
  }
}

TEST_F(OptionsMenuTest, TapsFollowTheCursorTableAndASecondTapWithinTheCooldownIsIgnored) {
  OpenMenu();
  director->OnPointerRichTextClick(2, 1);  // accessibility
  director->OnPointerRichTextClick(3, 2);  // ignored: the first is still cooling down
  Frames(16);
  EXPECT_EQ(director->_curr_options_arr, director->_options_access_page.at(1));
  EXPECT_FALSE(director->renderSelectCd);

  // Ids whose pages start with a text line take the index + 1.
  const bool atk = Query(Q::ACCESS_ATTACK_STAMINA);
  Tap(3, 18);  // "__OPT_ACCESS_atk", the 3rd link, entry 4
  EXPECT_EQ(director->_curr_options_index, 4);
  EXPECT_EQ(Query(Q::ACCESS_ATTACK_STAMINA), !atk);

  // While the guide drives the menu only the unlocked ids count.
  director->_OptionsExecuteCmd("OPT_MAIN");
  director->IsGuiding(true);
  director->unLockId = {3};
  Tap(2, 1);
  EXPECT_EQ(PageTitle(), "OPT_MAIN");
  Tap(4, 3);
  EXPECT_EQ(PageTitle(), "_OPT_VOLUME");
}

TEST_F(OptionsMenuTest, QuitConfirmGoesToTheFileSelectAndAfterwardsHoverWarpToasts) {
  OpenMenu();
  LevelBuildLogic::level_hover_warp = "demo_room_02";
  Tap(7, 7);
  EXPECT_EQ(director->_curr_options_index, 2);
  Tap(2, 72);  // the confirm line: index + 1
  EXPECT_FALSE(QM2::game_paused);
  EXPECT_EQ(eng::time().timeScale, 1.f);
  ASSERT_TRUE(E().RunUntil([] { return !QM2::level_load_in_progress; }, 600));
  EXPECT_EQ(QM2::level_builder->level_name, "game_start");
  // The title's opening menu took the request: straight to file select, the request used up.
  ASSERT_NE(director->current_opening_menu, nullptr);
  EXPECT_EQ(director->current_opening_menu->state, OpeningMenuLogic::STATE::FILE_SELECT_1);
  EXPECT_FALSE(director->IsGoSelectFile);
  EXPECT_TRUE(LevelBuildLogic::level_hover_warp.empty());

  director->_OptionsExecuteCmd("__OPT_HOVER_WARP");
  ASSERT_FALSE(ToastUtils::shown.empty());
  EXPECT_EQ(ToastUtils::shown.back(), "你还未解锁传送装置");
}

TEST_F(OptionsMenuTest, HoverWarpInTheLabOpensTheTipPanelAndElsewhereTravels) {
  auto* mgr = E().CreateObject("Mgr7151")->AddComponent<Mgr7151>();
  E().templates().Register("TipPanelView", [](eng::Engine& en) { return en.CreateObject("TipPanelView"); });
  mgr->ViewMgr->InitViews({{"TipPanel", "TipPanelView"}});
  OpenMenu();
  LevelBuildLogic::level_hover_warp = "demo_room_02";
  control->vc->SetLevelName("q1_phoenix_lab_01");
  director->_OptionsExecuteCmd("__OPT_HOVER_WARP");
  EXPECT_TRUE(mgr->ViewMgr->IsViewOpen("TipPanel"));
  EXPECT_TRUE(QM2::game_paused);

  mgr->ViewMgr->CloseView("TipPanel");
  control->vc->SetLevelName("q1_phoenix_lab_teleport");
  director->_OptionsExecuteCmd("__OPT_HOVER_WARP");
  EXPECT_FALSE(mgr->ViewMgr->IsViewOpen("TipPanel"));
  EXPECT_FALSE(QM2::game_paused);
  ASSERT_TRUE(E().RunUntil([] { return !QM2::level_load_in_progress; }, 600));
  EXPECT_EQ(QM2::level_builder->level_name, "demo_room_02");
}

TEST_F(OptionsMenuTest, VolumeReturnSavesWithANoticeOnlyAfterAChange) {
  OpenMenu();
  Tap(4, 3);
  ASSERT_EQ(PageTitle(), "_OPT_VOLUME");
  Tap(4, 34);  // return without a change
  EXPECT_EQ(PageTitle(), "OPT_MAIN");
  EXPECT_EQ(director->_ControlFn, nullptr);

  Tap(4, 3);
  Tap(2, 84);  // the music bar's right half
  EXPECT_NEAR(GlobalVolumes::ALL_BGM_VOL, 0.75f, 1e-5f);
  EXPECT_TRUE(director->_volume_dirty_bit);
  Tap(4, 34);
  EXPECT_EQ(director->_ControlFn, &DirectorLogic::_Options_SavingVolumeSettings);
  EXPECT_EQ(director->options_text->text(), DB::_Translate("__OPT_VOLUME_saving"));
  Frames(80);  // 1.33 s more
  EXPECT_EQ(PageTitle(), "_OPT_VOLUME");
  Frames(15);
  EXPECT_EQ(PageTitle(), "OPT_MAIN");
  EXPECT_EQ(director->_ControlFn, nullptr);

  // The options key over a changed volume page shows the notice instead of closing.
  Tap(4, 3);
  Tap(1, 81);
  Press(Key::P);
  EXPECT_TRUE(QM2::game_paused);
  EXPECT_EQ(director->_ControlFn, &DirectorLogic::_Options_SavingVolumeSettings);
}

TEST_F(OptionsMenuTest, PadDisplayTypeCyclesBackAfterThreeSteps) {
  OpenMenu();
  Tap(2, 1);
  const int type = save->moveButtonDisplayType;
  for (int i = 0; i < 3; ++i) Tap(7, 112);
  EXPECT_EQ(save->moveButtonDisplayType, type);
  EXPECT_EQ(control->vc->pad_display_type, type);
  EXPECT_EQ(director->_curr_options_index, 8);
}

TEST_F(OptionsMenuTest, VolumeBarsSpanTwentySegmentsWithTheLevelInTwoDigits) {
  struct Case {
    float value;
    int left, right;
    std::string level;
  };
  const Case cases[] = {
      {0.004f, 0, 20, "00"}, {1.f, 20, 0, "100"}, {0.05f, 1, 19, "05"}, {0.7f, 14, 6, "70"}};
  for (const Case& c : cases) {
    const std::string bar = DirectorLogic::_ConstructSoundAdjustBar(c.value, 81);
    EXPECT_EQ(bar, "<link=\"81\"> : |" + std::string(c.left, '-') + "</link>|<link=\"82\">" +
                       std::string(c.right, '-') + "| : " + c.level + "</link>")
        << c.value;
  }
  OpenMenu();
  Tap(4, 3);
  const std::string& title = director->title_text->text();
  EXPECT_TRUE(title.ends_with(std::string(22, '-') + "\n\n")) << title;
  const std::string& lines = director->options_text->text();
  EXPECT_NE(lines.find(DirectorLogic::_ConstructSoundAdjustBar(0.7f, 83)), std::string::npos);
  EXPECT_EQ(lines.find(DB::_Translate("__OPT_VOLUME_return")), std::string::npos);  // not drawn
}

TEST_F(OptionsMenuTest, PagesAreDrawnWithTheirLinksTitlesAndIndents) {
  OpenMenu();
  const std::string& main = director->options_text->text();
  EXPECT_NE(main.find(" <size=-8><sprite=12></size><link=\"8\"><#00ffff>" +
                      DB::GetMenuString("_OPT_VIEWCONTROL") + "    </color></link>\n"),
            std::string::npos);
  EXPECT_NE(main.find(" <link=\"6\"><#949494>" + DB::GetMenuString("_OPT_RESUME") + "    </color></link>\n"),
            std::string::npos);
  EXPECT_EQ(director->_curr_options_linkId, 8);

  // The quit page moves its title into the body with the play time.
  SaveFile::time_file_was_loaded = static_cast<float>(eng::time().realtimeSinceStartup) - 65.f;
  Tap(7, 7);
  EXPECT_EQ(director->title_text->text(), "");
  const std::string& quit = director->options_text->text();
  EXPECT_TRUE(quit.starts_with(DB::_Translate("__OPT_QUIT_text1") + "\n<#d2d2d2><size=-6>")) << quit;
  EXPECT_NE(quit.find("<size=-1>" + MenuChoiceLogic::ParseTimePlayed(director->_quit_seconds_display, true)),
            std::string::npos);
  EXPECT_EQ(director->_quit_seconds_display, 63);

  // The screen page indents every line; a cursor line without a link id has none.
  director->_OptionsExecuteCmd("OPT_MAIN");
  Tap(3, 2);
  const std::string indent(static_cast<size_t>(hud->GetBlackBgWidth() * 0.5f / 28.f), ' ');
  EXPECT_TRUE(director->options_text->text().starts_with(indent + " <size=-8>"));
  director->_curr_options_arr = {"_OPT_SCREEN", "__OPT_ACCESS_GFX3", "__OPT_ACCESS_LIGHTING"};
  director->_Options_RenderText();
  EXPECT_EQ(director->_curr_options_linkId, -1);
}

TEST_F(OptionsMenuTest, AResolutionBeyondTheScreensLargestIsRefused) {
  E().screen().resolutions = {{1280, 720, 60}, {1920, 1080, 60}};
  OpenMenu();
  director->_OptionsExecuteCmd("_OPT_SCREEN");
  director->_OptionsExecuteCmd("__OPT_set1440");
  EXPECT_EQ(LastCommonSfx(), 97);
  EXPECT_EQ(PageTitle(), "_OPT_SCREEN");
  EXPECT_EQ(E().screen().width, 1920);

  director->_OptionsExecuteCmd("__OPT_set720");
  EXPECT_EQ(E().screen().width, 1280);
  EXPECT_EQ(PageTitle(), "__OPT_res_lock");
  director->_Options_RenderText();
  EXPECT_EQ(director->_ControlFn, &DirectorLogic::_ControlState_ScreenResLock);
  EXPECT_NE(director->options_text->text().find(eng::Format(DB::_Translate("__OPT_res_lock2"), "\n", "10.1")),
            std::string::npos);
  Frames(30);
  EXPECT_NEAR(director->_rebind_timer, 9.6f, 0.02f);
  Press(Key::Backspace);  // Cancel reverts
  EXPECT_EQ(E().screen().width, 1920);
  EXPECT_EQ(director->_ControlFn, nullptr);
  EXPECT_EQ(PageTitle(), "OPT_MAIN");
}

TEST_F(OptionsMenuTest, DifficultyLevelsSetTheirAssists) {
  SettleRoom();
  SaveFile::file_0_string_data = save->_NS_CreateEmptySaveString(false);  // the new game's slot
  const Q assists[] = {Q::ACCESS_INSTANT_EAT,    Q::ACCESS_ATTACK_STAMINA, Q::ACCESS_ENERGY,
                       Q::ACCESS_NO_DMG_DEGRADE, Q::ACCESS_COMBO_GUARD,    Q::ACCESS_MESSAGE,
                       Q::ACCESS_TYPE_B_CHARGE};
  struct Case {
    int level;
    std::array<bool, 7> on;
  };
  const Case cases[] = {
      {1, {true, true, true, true, true, true, true}},
      {2, {true, true, true, false, false, true, true}},
      {3, {true, true, false, false, false, false, true}},
      {4, {true, false, false, false, false, false, true}},
      {0, {false, false, false, false, false, false, true}},
      {5, {false, false, false, false, false, false, true}},
  };
  const int activated = save->TranslateSaveIndex("ACTIVATED_ACCESS");
  for (const Case& c : cases) {
    director->IntroSetDifficultyLevel(1);
    ASSERT_TRUE(save->GetBool(activated));
    director->IntroSetDifficultyLevel(c.level);
    for (size_t i = 0; i < 7; ++i)
      EXPECT_EQ(Query(assists[i]), c.on[i]) << "level " << c.level << " assist " << i;
    EXPECT_EQ(save->GetBool(activated), c.level >= 1 && c.level <= 4) << c.level;
  }
  // The new-game intro's script keyword.
  ASSERT_NE(QM2::services.gis_process_instructions, nullptr);
  QM2::services.gis_process_instructions("SET_DIFFICULTY,2", {0, 0, 0});
  for (size_t i = 0; i < 7; ++i) EXPECT_EQ(Query(assists[i]), cases[1].on[i]) << "script, assist " << i;
}

TEST_F(OptionsMenuTest, TheRebindingCheckCountsDistinctInputsAndReopensAfterTwentyFiveSeconds) {
  OpenMenu();
  eng::RemapScreen* remap = control->remap_screen;
  ASSERT_NE(remap, nullptr);
  director->_OptionsExecuteCmd("_OPT_REBIND_control");
  Frames(1);
  Press(Key::Return);  // "UISubmit" opens the remapping screen
  EXPECT_TRUE(remap->isOpen());
  EXPECT_EQ(director->_ControlFn, &DirectorLogic::_ControlState_RIP0);
  remap->Close();
  EXPECT_EQ(director->_ControlFn, &DirectorLogic::_ControlState_RIP1);
  Dev().PressKey(Key::E);  // within 0.1 s of the close: not counted
  Frames(1);
  Dev().ReleaseKey(Key::E);
  Frames(1);
  EXPECT_FALSE(director->_screen_lock_confirm);

  Press(Key::UpArrow);
  Press(Key::UpArrow);
  EXPECT_TRUE(director->_screen_lock_up);
  int passes = 0;
  for (const auto& p : qmtest::SfxPlays()) passes += p.common && p.slot == 124 && p.src_index == 2;
  EXPECT_EQ(passes, 1);
  Press(Key::DownArrow);
  Press(Key::LeftArrow);
  Press(Key::RightArrow);
  EXPECT_FALSE(Played(126));
  Press(Key::E);
  Frames(1);  // the check ends on the step after the fifth pass
  EXPECT_TRUE(Played(126));
  EXPECT_EQ(director->_ControlFn, &DirectorLogic::_ControlState_RIP2);
  Frames(95);
  EXPECT_EQ(director->_ControlFn, &DirectorLogic::_ControlState_RIP3);
  Frames(95);
  EXPECT_EQ(director->_ControlFn, nullptr);
  EXPECT_EQ(PageTitle(), "OPT_MAIN");

  // Letting the check run out reopens the remapping screen; the flags start from none again.
  director->_OptionsExecuteCmd("_OPT_REBIND_control");
  Frames(1);
  Press(Key::Return);
  remap->Close();
  Frames(10);
  Press(Key::UpArrow);
  Frames(25 * 60);
  EXPECT_TRUE(remap->isOpen());
  remap->Close();
  EXPECT_FALSE(director->_screen_lock_up);
  EXPECT_EQ(director->_ControlFn, &DirectorLogic::_ControlState_RIP1);
}

TEST_F(OptionsMenuTest, LanguageParametersFollowTheLanguage) {
  struct Case {
    const char* language;
    bool asian;
    const char* subcommand;
    const char* primary;
    std::string mapping;
  };
  const Case cases[] = {
      {"JAPANESE", true, "<size=+4>", "Text/JF-Dot-MPlus12 SDF", "Japanese"},
      {"SPANISH", false, "", "Text/EXT_PixelOperator SDF", "Spanish"},
      {"KOREAN", true, "", "Text/korean_neodgm SDF", "Korean"},
      {"KLINGON", false, "", "Text/Arcadepix Plus 5 SDF", "English"},
  };
  const std::string saved = DB::GAME_LANGUAGE;
  for (const Case& c : cases) {
    DB::GAME_LANGUAGE = c.language;
    director->SetFontAssociatedParameters();
    EXPECT_EQ(DB::LANG_use_asia_binding_boxes, c.asian) << c.language;
    EXPECT_EQ(DB::LANG_subcommand_prefix, c.subcommand) << c.language;
    EXPECT_EQ(director->RetrieveFontAsset(true)->name(), c.primary);
    EXPECT_NE(control->remap_screen->languageData().find("\"" + c.mapping + "\""), std::string::npos)
        << c.language;
  }
  DB::GAME_LANGUAGE = saved;
  director->SetFontAssociatedParameters();
}

TEST_F(OptionsMenuTest, SwappingFontsWithTheOpeningMenuUpRefreshesTheSlotLabels) {
  auto* menu_object = E().CreateObject("OpeningMenu");
  auto* opening = menu_object->AddComponent<OpeningMenuLogic>();
  opening->info_text = E().CreateObject("Info", &menu_object->transform())->AddComponent<eng::RichText>();
  for (int i : {0, 1, 2, 3, 6}) {
    auto* choice = E().CreateObject("Choice", &menu_object->transform())->AddComponent<MenuChoiceLogic>();
    choice->_text = choice->object()->AddComponent<eng::RichText>();
    opening->menu_choices[static_cast<size_t>(i)] = choice;
  }
  SaveFile::file_2_string_data = "q1_panselo_village_01,120";
  DB::GAME_LANGUAGE = "RUSSIAN";
  director->SwapAllFonts();
  EXPECT_EQ(opening->info_text->text(), DB::_Translate("OP_SELECT"));
  EXPECT_EQ(opening->info_text->font()->name(), "Text/RU_Pixel_Quill_SDF2");
  EXPECT_EQ(opening->menu_choices[2]->save_data_string, "q1_panselo_village_01,120");
  EXPECT_EQ(opening->menu_choices[2]->_text->font()->name(), "Text/RU_Pixel_Quill_SDF2");
  EXPECT_EQ(opening->menu_choices[6]->save_data_string, "");
  EXPECT_EQ(director->options_text->font()->name(), "Text/RU_Pixel_Quill_SDF2");
  DB::GAME_LANGUAGE = "CHINESE";
}

TEST_F(OptionsMenuTest, QuittingUnwindsFishingAndCookingAndTheDesktopQuitWaitsHalfASecond) {
  OpenMenu();
  FishingGameLogic* fishing = QM2::fishing_game;  // hidden (inactive) between fights
  ASSERT_NE(fishing, nullptr);
  fishing->is_running = true;
  hud->pause_screen_visible = true;
  director->QuitToSelectFile();
  EXPECT_FALSE(fishing->is_running);
  EXPECT_FALSE(Query(Q::IS_COOKING));
  EXPECT_FALSE(QM2::game_paused);
  EXPECT_FALSE(hud->pause_screen_visible);
  ASSERT_TRUE(E().RunUntil([] { return !QM2::level_load_in_progress; }, 600));
  EXPECT_EQ(QM2::level_builder->level_name, "game_start");

  OpenRoom("demo_room_01");
  SettleRoom();
  director->QuitToDesktop();
  EXPECT_TRUE(director->_EXIT_COMMENCE);
  EXPECT_EQ(LastCommonSfx(), 24);
  Press(Key::P);  // no pause work while quitting
  EXPECT_FALSE(QM2::game_paused);
  Frames(26);
  EXPECT_FALSE(E().screen().quitRequested);
  Frames(3);
  EXPECT_TRUE(E().screen().quitRequested);
}

TEST_F(OptionsMenuTest, GameOverThroughCoreClearsTheVariablesAndStartsTheDeathScript) {
  ASSERT_EQ(QM2::services.persist_director, static_cast<IPersistDirector*>(director));
  director->var_int_map["ferry_paid"] = 3;
  save->GoToGameOverScreen();
  EXPECT_TRUE(director->var_int_map.empty());
  EXPECT_FALSE(director->is_directing);
  Frames(70);
  EXPECT_TRUE(director->is_directing);

  // The save loader's pause lock reaches the director the same way.
  QM2::services.persist_director->DisallowPausingAndMenus(3.f);
  EXPECT_FALSE(director->CanPlayerPause());
}

TEST_F(OptionsMenuTest, AClickOnALinkOfThePauseScreenRunsItsLine) {
  OpenMenu();
  eng::RichText* text = director->options_text;
  // The screen point over the quit line's link (the 7th link, id 7).
  std::optional<eng::Vec2> at;
  for (int y = 0; y < 1080 && !at; y += 4)
    for (int x = 0; x < 1920 && !at; x += 16)
      if (text->FindIntersectingLink({static_cast<float>(x), static_cast<float>(y)}) == 6)
        at = eng::Vec2{static_cast<float>(x), static_cast<float>(y)};
  ASSERT_TRUE(at.has_value());
  Dev().SetPointer(*at);
  Dev().PressPointer();
  Frames(1);
  Dev().ReleasePointer();
  Frames(16);
  EXPECT_EQ(PageTitle(), "__OPT_QUIT_text1");
}

// The play guide's pad lesson drives the real director: SELECT in the hall opens the options in
// guide mode with links 1 and 112 unlocked, a locked link is refused, and the accessibility link
// moves the lesson on.
TEST_F(OptionsMenuTest, ThePadLessonOpensTheOptionsInGuideModeThroughTheDirector) {
  ASSERT_EQ(QM2::services.guide_host, static_cast<IGuideHost*>(director));
  ASSERT_NE(QM2::guide, nullptr);
  ASSERT_NE(control->vc, nullptr);
  SettleRoom();
  save->guideSeqProgress = 0;
  VirtualController* pad = control->vc;
  pad->SetLevelName("q1_panselo_house_01_vizu");
  QM2::guide->StartGuideIfNeed();
  Frames(2);
  pad->SetLevelName("q1_panselo_house_01_hall");
  Frames(3);
  ASSERT_EQ(QM2::guide->step, 5);
  pad->GetVirtualButton(KeyRole::SELECT)->OnPointerDown();
  Frames(1);
  pad->GetVirtualButton(KeyRole::SELECT)->OnPointerUp();
  Frames(3);
  EXPECT_TRUE(QM2::game_paused);
  EXPECT_EQ(PageTitle(), "OPT_MAIN");
  EXPECT_TRUE(director->IsGuiding());
  EXPECT_EQ(director->unLockId, (std::vector<int>{1, 112}));
  EXPECT_EQ(QM2::guide->step, 6);
  Tap(4, 3);  // the volume page is locked
  EXPECT_EQ(PageTitle(), "OPT_MAIN");
  EXPECT_EQ(QM2::guide->step, 6);
  Tap(2, 1);  // accessibility
  EXPECT_EQ(director->_curr_options_arr, director->_options_access_page.at(1));
  EXPECT_GE(QM2::guide->step, 7);
  QM2::guide->StopGuideSequence();
}

// Two fixed texts stay Chinese in the English game as their words are fixed: the mark before the
// sprint mode's line (长按, long press) and the toast of the D-pad move control with no pad
// connected; the lines around them follow the language.
TEST_F(OptionsMenuTest, TheSprintModesMarkAndTheNoPadToastStayChineseInEnglish) {
  DB::GAME_LANGUAGE = "ENGLISH";
  director->ChangeLang();
  OpenMenu();
  save->longPressInteractionType = 0;
  director->_OptionsExecuteCmd("_OPT_ACCESS");
  director->_Options_RenderText();
  const std::string page = director->options_text->text();
  EXPECT_NE(page.find("<长按></color>" + DB::_Translate("__OPT_ACCESS_swapMode")), std::string::npos) << page;
  EXPECT_EQ(DB::_Translate("__OPT_ACCESS_swapMode"), "Sprint mode");
  ToastUtils::shown.clear();
  for (int i = 0; i < 3 && save->moveButtonDisplayType != 2; ++i)
    director->_OptionsExecuteCmd("__OPT_ACCESS_move");
  ASSERT_EQ(save->moveButtonDisplayType, 2);
  ASSERT_FALSE(ToastUtils::shown.empty());
  EXPECT_EQ(ToastUtils::shown.back(), "未检测到手柄设备连接");
  DB::GAME_LANGUAGE = "CHINESE";
  director->ChangeLang();
}

// The pad lesson by keys holds the player on the accessibility page: Backspace leaves it only once
// the move control has been changed (the lesson points at the Back button then). Back on the main
// page the lesson puts the cursor on the resume line its arrow points at, and Backspace there
// resumes as E does: the lesson is done.
TEST_F(OptionsMenuTest, ThePadLessonsBackspaceLeavesAccessibilityOnceTheMoveIsChangedAndThenResumes) {
  SettleRoom();
  SaveFile::file_0_string_data = save->_NS_CreateEmptySaveString(false);  // the new game's slot
  save->guideSeqProgress = 0;
  VirtualController* pad = control->vc;
  ASSERT_NE(pad, nullptr);
  pad->SetLevelName("q1_panselo_house_01_vizu");
  QM2::guide->StartGuideIfNeed();
  Frames(2);
  pad->SetLevelName("q1_panselo_house_01_hall");
  Frames(3);
  pad->GetVirtualButton(KeyRole::SELECT)->OnPointerDown();
  Frames(1);
  pad->GetVirtualButton(KeyRole::SELECT)->OnPointerUp();
  Frames(3);
  ASSERT_EQ(QM2::guide->step, 6);
  auto cursor_key = [this] {
    return director->_curr_options_arr.at(static_cast<size_t>(director->_curr_options_index));
  };
  ASSERT_EQ(cursor_key(), "_OPT_ACCESS");
  Press(Key::Backspace);  // the lesson has not let the game go yet
  EXPECT_TRUE(QM2::game_paused);
  EXPECT_EQ(PageTitle(), "OPT_MAIN");
  Press(Key::E);
  const std::vector<std::string>& access = director->_options_access_page.at(1);
  ASSERT_EQ(director->_curr_options_arr, access);
  Press(Key::Backspace);
  EXPECT_EQ(director->_curr_options_arr, access) << "held before the move line";
  for (int i = 0; i < 10 && cursor_key() != "__OPT_ACCESS_move"; ++i) Press(Key::DownArrow);
  ASSERT_EQ(cursor_key(), "__OPT_ACCESS_move");
  Frames(2);
  ASSERT_EQ(QM2::guide->step, 9);
  Press(Key::Backspace);
  EXPECT_EQ(director->_curr_options_arr, access) << "held until the move control is changed";
  const int before = save->moveButtonDisplayType;
  Press(Key::E);
  EXPECT_NE(save->moveButtonDisplayType, before);
  Frames(2);
  ASSERT_EQ(QM2::guide->step, 10);
  Press(Key::Backspace);  // the saving notice, then the main page
  ASSERT_TRUE(E().RunUntil([] { return QM2::guide->step >= 12; }, 240));
  EXPECT_EQ(PageTitle(), "OPT_MAIN");
  EXPECT_EQ(cursor_key(), "_OPT_RESUME");
  EXPECT_TRUE(QM2::game_paused);
  Press(Key::Backspace);
  EXPECT_FALSE(QM2::game_paused);
  EXPECT_TRUE(E().RunUntil([] { return QM2::guide->step >= 13; }, 30));
  EXPECT_EQ(save->guideSeqProgress, 1);
  EXPECT_EQ(qmtest::RecentErrors(), "");
  QM2::guide->StopGuideSequence();
}

}  // namespace
