// The opening menu in the title room as the game starts it: the choice boxes (labels, brightness,
// places), the pad flow through title, file select and confirm into play, the preview, copy and
// erase, the credits and the options hand-over, and slot texts the menu cannot read.
#include <cmath>

#include "core/sprite_lib.h"
#include "engine/core/engine.h"
#include "level/animated_tile_logic.h"
#include "tests/app/opening_menu_fixture.h"

namespace openingtest {
namespace {

TEST_F(OpeningMenuTest, PlayTimeTextsUseTheTranslatedFormats) {
  DB::TRANSLATE_map["OP_SAVE_FILE_TIME"] = "{0}:{1}:{2}";
  DB::TRANSLATE_map["OP_SAVE_FILE_TIME_SHORT"] = "{0}:{1}";
  const struct {
    int secs;
    bool short_form;
    const char* text;
  } cases[] = {{0, false, "0:0:0"},   {61, false, "0:01:01"}, {3725, false, "1:02:05"},
               {0, true, "0:0"},      {61, true, "01:01"},    {3725, true, "1:02:05"}};
  for (const auto& c : cases)
    EXPECT_EQ(MenuChoiceLogic::ParseTimePlayed(c.secs, c.short_form), c.text) << c.secs << " " << c.short_form;
}

TEST_F(OpeningMenuTest, SlotBoxesShowPlaceTimeAndTheGoldenBoxOfAClearedGame) {
  WriteSlot(0, NewGameText());
  WriteSlot(1, ClearedGameText());
  WriteSlot(2, SlotText({{0, "no_such_room_key"}, {1, "61"}}));
  ToFileSelect();
  EXPECT_EQ(Label(0), DB::_Translate("cutscene_intro") + "\n<sprite=15>");
  EXPECT_EQ(BoxSprite(0), HudSprite(67));
  EXPECT_EQ(Label(1), DB::_Translate("q1_panselo_village_01") + "\n<#7bb4c8>" +
                          MenuChoiceLogic::ParseTimePlayed(3725, false) + "</color>");
  EXPECT_TRUE(Box(1)->cleared_save_file);
  EXPECT_EQ(BoxSprite(1), HudSprite(72));
  EXPECT_EQ(Label(2), "UNKNOWN\n<#7bb4c8>" + MenuChoiceLogic::ParseTimePlayed(61, false) + "</color>");
  // Five frames after the set-up the reveal limit is the label's whole length.
  EXPECT_EQ(Box(1)->_text->maxVisibleCharacters(), Box(1)->_text->characterCount());
}

TEST_F(OpeningMenuTest, AShortOrMalformedSlotTextShowsUnknownAndTheMenuGoesOn) {
  std::string two_hundred = "q1_panselo_village_01";
  for (int i = 1; i < 200; ++i) two_hundred += ",0";
  std::string short_bools = ClearedGameText();
  {
    std::vector<std::string> f = qm::SplitText(short_bools, ',');
    f[278] = "01";
    short_bools.clear();
    for (size_t i = 0; i < f.size(); ++i) short_bools += (i ? "," : "") + f[i];
  }
  WriteSlot(0, two_hundred);
  WriteSlot(1, SlotText({{0, "q1_panselo_village_01"}, {1, "12x"}}));
  WriteSlot(2, short_bools);
  ToFileSelect();
  for (int i : {0, 1, 2}) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Label(i), "UNKNOWN");
    EXPECT_EQ(BoxSprite(i), HudSprite(67));
    EXPECT_FALSE(Box(i)->cleared_save_file);
  }
  // The unreadable slot still gets a preview screen (empty) and can be erased.
  Confirm();
  ASSERT_EQ(menu->state, STATE::FILE_SELECT_2);
  EXPECT_EQ(menu->file_stats_text->text(), "");
  Cancel();
  ASSERT_EQ(menu->state, STATE::FILE_SELECT_1);
  menu->menuChoiceIndex = 5;
  Confirm();  // erase
  Tap(KeyRole::DPAD_D);  // cancel box -> slot 0
  Confirm();
  Tap(KeyRole::DPAD_L);  // cancel -> confirm
  Confirm();
  ASSERT_EQ(menu->state, STATE::ERASE_3);
  EXPECT_EQ(OpeningMenuLogic::SlotCache(0), QM2::save_file->_NS_CreateEmptySaveString(false));
}

TEST_F(OpeningMenuTest, BrightnessAnimationsAndTheOptionsAndCloudBoxes) {
  ToFileSelect();
  MenuChoiceLogic* box = Box(7);
  box->HighlightSet(false);
  // To dim on a dim box: one frame.
  const uint64_t dim = box->StartRoutine(box->HighlightAsync(false));
  EXPECT_TRUE(E().routines().IsRunning(dim));
  Frames(1);
  EXPECT_FALSE(E().routines().IsRunning(dim));
  EXPECT_FLOAT_EQ(box->_alpha, 0.25f);
  // To lit on a lit box: back to dim first, then 0.15 s up.
  box->HighlightSet(true);
  const uint64_t lit = box->StartRoutine(box->HighlightAsync(true));
  EXPECT_LT(box->_alpha, 0.5f);
  Frames(7);
  EXPECT_TRUE(E().routines().IsRunning(lit));
  Frames(3);
  EXPECT_FALSE(E().routines().IsRunning(lit));
  EXPECT_FLOAT_EQ(box->_alpha, 1.f);
  EXPECT_EQ(box->_box_sprite->color(), eng::Color::White());
  // A fade-away cancelled by HighlightSet leaves the box lit.
  box->Disappear(false);
  box->HighlightSet(true);
  Frames(30);
  EXPECT_FLOAT_EQ(box->_text->alpha(), 1.f);
  EXPECT_EQ(box->_box_sprite->color(), eng::Color::White());
  // The options box keeps its first place; the cloud box follows the developer switch.
  const eng::Vec3 options_at = Box(9)->transform().localPosition();
  Box(9)->Init(9, nullptr, "", nullptr);
  EXPECT_EQ(Box(9)->transform().localPosition(), options_at);
  EXPECT_TRUE(Box(20)->object()->activeSelf());
  TestMgr::bHideCloud = true;
  Box(20)->Init(20, nullptr, "", nullptr);
  EXPECT_FALSE(Box(20)->object()->activeSelf());
}

TEST_F(OpeningMenuTest, PadFlowFromTheTitleIntoPlayInTheIntroRoom) {
  EXPECT_TRUE(menu->loginButton->activeSelf());
  Frames(30);
  Confirm();  // not logged in: the title stays
  EXPECT_EQ(menu->state, STATE::GAME_TITLE_START);
  LogIn();
  Frames(40);
  EXPECT_FALSE(menu->loginButton->activeSelf());
  Confirm();
  ASSERT_EQ(menu->state, STATE::FILE_SELECT_1);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Label(i), MenuChoiceLogic::EmptySlotLabel()) << i;
  // Left from the copy icon reaches the credits entry, right comes back; up leaves it for the last
  // slot as it leaves the icons.
  menu->menuChoiceIndex = 4;
  Tap(KeyRole::DPAD_L);
  EXPECT_EQ(menu->menuChoiceIndex, 6);
  Tap(KeyRole::DPAD_R);
  EXPECT_EQ(menu->menuChoiceIndex, 4);
  Tap(KeyRole::DPAD_L);
  Tap(KeyRole::DPAD_U);
  EXPECT_EQ(menu->menuChoiceIndex, 3);
  for (int i = 0; i < 3; ++i) Tap(KeyRole::DPAD_U);
  EXPECT_EQ(menu->menuChoiceIndex, 0);
  // File confirm: the cursor cannot leave the chosen slot, and 确认 is drawn lit (what confirm
  // does there) while 取消 stays dim; cancel goes back onto the slot, confirm loads.
  Tap(KeyRole::DPAD_D);
  Confirm();
  ASSERT_EQ(menu->state, STATE::FILE_SELECT_2);
  EXPECT_EQ(SaveFile::save_file_index, 1);
  EXPECT_EQ(menu->menuChoiceIndex, 1);
  for (KeyRole move : {KeyRole::DPAD_L, KeyRole::DPAD_R, KeyRole::DPAD_U, KeyRole::DPAD_D}) {
    Tap(move);
    EXPECT_EQ(menu->menuChoiceIndex, 1);
  }
  Frames(30);
  EXPECT_FLOAT_EQ(Box(8)->_alpha, 1.f) << "确认";
  EXPECT_FLOAT_EQ(Box(7)->_alpha, 0.25f) << "取消";
  Cancel();
  EXPECT_EQ(menu->state, STATE::FILE_SELECT_1);
  EXPECT_EQ(menu->menuChoiceIndex, 1);
  Confirm();
  qmtest::ClearSfxPlays();
  Confirm();
  ASSERT_EQ(menu->state, STATE::LOADING_SAVE);
  EXPECT_TRUE(Played("intro_menu_start"));
  EXPECT_EQ(director->current_opening_menu, nullptr);
  ASSERT_TRUE(E().RunUntil([] { return LevelBuildLogic::level_name == "cutscene_intro" && !QM2::level_load_in_progress; },
                           900))
      << qmtest::RecentErrors();
  Frames(5);
  EXPECT_FALSE(QM2::coming_from_opening_menu);
  EXPECT_TRUE(director->player_can_pause);
  EXPECT_FALSE(E().pools().HasPool("OpeningMenu"));
}

TEST_F(OpeningMenuTest, QuittingToFileSelectFromPlaySkipsSplashAndTitle) {
  LogIn();
  director->IsGoSelectFile = true;
  qmtest::ClearSfxPlays();
  menu->Initialize();
  EXPECT_EQ(menu->state, STATE::FILE_SELECT_1);
  EXPECT_FALSE(director->IsGoSelectFile);
  EXPECT_FALSE(Played("company_sfx_logo"));
  // The player comes from the title position.
  EXPECT_EQ(QM2::vizu_script->GetTransform()->position(), OpeningMenuLogic::kVizuTitle);
  Frames(40);
  EXPECT_EQ(QM2::vizu_script->GetTransform()->position(), OpeningMenuLogic::kVizuFileSelect);
  const eng::Vec3 art = menu->bg_art->localPosition();
  EXPECT_NEAR(art.x, OpeningMenuLogic::_BG_ART_POSITIONS[2].x, 1e-4f);
  EXPECT_NEAR(art.y, OpeningMenuLogic::_BG_ART_POSITIONS[2].y, 1e-4f);
}

TEST_F(OpeningMenuTest, ThePreviewShowsCappedShares) {
  WriteSlot(0, SlotText({{0, "q1_forest_path_02"}, {3, "60"}, {4, "33"}, {9, "56"}, {11, "77"}}));
  WriteSlot(1, MoneyAndGemsText());
  ToFileSelect();
  Confirm();
  EXPECT_EQ(menu->file_stats_text->text(), "100%\n\n100%\n\n50%\n\n77");
  Cancel();
  Tap(KeyRole::DPAD_D);
  Confirm();
  EXPECT_EQ(menu->file_stats_text->text(), "49%\n\n100%\n\n50%\n\n1234");
}

TEST_F(OpeningMenuTest, AStartTheSaveModelRefusesReturnsToFileSelectOnThatSlot) {
  WriteSlot(2, SlotText({{0, "q1_forest_path_02"}, {11, "lots"}}));
  ToFileSelect();
  menu->menuChoiceIndex = 2;
  Confirm();
  Confirm();
  ASSERT_EQ(menu->state, STATE::LOADING_SAVE);
  ASSERT_TRUE(RunUntilState(STATE::FILE_SELECT_1, 400));
  EXPECT_EQ(menu->menuChoiceIndex, 2);
  EXPECT_EQ(director->current_opening_menu, menu);
  EXPECT_FALSE(QM2::coming_from_opening_menu);
  EXPECT_NE(qmtest::RecentErrors().find("The chosen save slot could not be loaded"), std::string::npos);
  Frames(120);
  EXPECT_LT(QM2::tv_hud->fader_alpha, 0.01f);
}

TEST_F(OpeningMenuTest, ErasingAClearedSlotWritesTheNewGameAtOnce) {
  WriteSlot(1, ClearedGameText());
  ToFileSelect();
  ASSERT_EQ(BoxSprite(1), HudSprite(72));
  menu->menuChoiceIndex = 5;
  Confirm();
  ASSERT_EQ(menu->state, STATE::ERASE_1);
  EXPECT_EQ(menu->menuChoiceIndex, 7);
  Tap(KeyRole::DPAD_D);
  Tap(KeyRole::DPAD_D);
  Confirm();
  ASSERT_EQ(menu->state, STATE::ERASE_2);
  EXPECT_EQ(menu->_menu_choice_to_EX, 1);
  // Cancel leaves the slot as it was, the cursor on the erase icon.
  Cancel();
  EXPECT_EQ(menu->state, STATE::FILE_SELECT_1);
  EXPECT_EQ(menu->menuChoiceIndex, 5);
  EXPECT_EQ(OpeningMenuLogic::SlotCache(1), ClearedGameText());
  Confirm();
  Tap(KeyRole::DPAD_D);
  Tap(KeyRole::DPAD_D);
  Confirm();
  Tap(KeyRole::DPAD_R);
  ASSERT_EQ(menu->menuChoiceIndex, 8);
  Confirm();
  ASSERT_EQ(menu->state, STATE::ERASE_3);
  EXPECT_TRUE(PlayedCommon(24));
  const std::string fresh = QM2::save_file->_NS_CreateEmptySaveString(false);
  EXPECT_EQ(OpeningMenuLogic::SlotCache(1), fresh);
  OpeningMenuLogic::SlotCache(1).reset();
  EXPECT_EQ(QM2::save_file->_NS_LoadData("file_1", false), fresh);  // already on disk
  EXPECT_EQ(BoxSprite(1), HudSprite(67));
  Frames(90);
  EXPECT_EQ(Label(1), MenuChoiceLogic::EmptySlotLabel());
  ASSERT_TRUE(RunUntilState(STATE::FILE_SELECT_1, 120));
  EXPECT_EQ(menu->menuChoiceIndex, 0);
}

TEST_F(OpeningMenuTest, CopyingSkipsTheSourceAndCarriesTheGoldenBox) {
  WriteSlot(0, ClearedGameText());
  ToFileSelect();
  menu->menuChoiceIndex = 4;
  Confirm();
  ASSERT_EQ(menu->state, STATE::COPY_1);
  Tap(KeyRole::DPAD_D);  // cancel -> slot 0
  Confirm();
  ASSERT_EQ(menu->state, STATE::COPY_2);
  EXPECT_EQ(menu->menuChoiceIndex, 0);
  Confirm();  // the source itself: nothing
  EXPECT_EQ(menu->state, STATE::COPY_2);
  // Moves landing on the source go on one box further.
  menu->menuChoiceIndex = 1;
  Tap(KeyRole::DPAD_U);
  EXPECT_EQ(menu->menuChoiceIndex, 7);
  Tap(KeyRole::DPAD_D);
  EXPECT_EQ(menu->menuChoiceIndex, 1);
  Tap(KeyRole::DPAD_D);
  Tap(KeyRole::DPAD_D);
  ASSERT_EQ(menu->menuChoiceIndex, 3);
  Confirm();
  ASSERT_EQ(menu->state, STATE::COPY_3);
  EXPECT_EQ(menu->_menu_choice_to_EX2, 3);
  Tap(KeyRole::DPAD_R);
  Confirm();
  ASSERT_EQ(menu->state, STATE::COPY_4);
  EXPECT_TRUE(PlayedCommon(145));
  EXPECT_EQ(OpeningMenuLogic::SlotCache(3), ClearedGameText());
  EXPECT_EQ(BoxSprite(3), HudSprite(72));
  OpeningMenuLogic::SlotCache(3).reset();
  EXPECT_EQ(QM2::save_file->_NS_LoadData("file_3", false), ClearedGameText());
  Frames(90);
  EXPECT_EQ(Label(3), Label(0));
  // Copying the plain slot 1 over the golden one makes it plain.
  ASSERT_TRUE(RunUntilState(STATE::FILE_SELECT_1, 120));
  menu->_PeformCopyOperation(1, 3);
  EXPECT_EQ(BoxSprite(3), HudSprite(67));
}

TEST_F(OpeningMenuTest, CreditsSpeedControlsAndWaysOut) {
  ToFileSelect();
  auto open_credits = [this](int settle) {
    menu->_GoToState(STATE::FILE_SELECT_1);
    menu->menuChoiceIndex = 6;
    Confirm();
    ASSERT_EQ(menu->state, STATE::CREDITS);
    Frames(settle);
  };
  // The tool button held from the start rewinds below 0 at once: back sound, cursor on 6.
  qmtest::ClearSfxPlays();
  Pad(KeyRole::TOOL)->OnPointerDown();
  open_credits(25);
  Pad(KeyRole::TOOL)->OnPointerUp();
  EXPECT_EQ(menu->state, STATE::FILE_SELECT_1);
  EXPECT_EQ(menu->menuChoiceIndex, 6);
  EXPECT_TRUE(Played("intro_menu_back"));
  // Both held: the scroll holds with the pause icon; releasing one goes on at the speed reached.
  open_credits(25);
  Frames(60);
  const float timer = menu->_credits_timer;
  EXPECT_GT(timer, 0.f);
  Pad(KeyRole::CONFIRM)->OnPointerDown();
  Frames(10);
  EXPECT_GT(menu->_fx_timer, 2.f);
  Pad(KeyRole::TOOL)->OnPointerDown();
  Frames(10);
  const float held = menu->_credits_timer, speed = menu->_fx_timer;
  Frames(10);
  EXPECT_FLOAT_EQ(menu->_credits_timer, held);
  EXPECT_FLOAT_EQ(menu->_fx_timer, speed);
  EXPECT_EQ(menu->_AT_array[8]->spriteRenderer()->sprite(), QM2::sprite_lib->q1_tiles[40]);
  Pad(KeyRole::TOOL)->OnPointerUp();
  Frames(1);
  EXPECT_NEAR(menu->_fx_timer, speed + 20.f / 60.f, 1e-3f);
  EXPECT_GT(menu->_credits_timer, held);
  Pad(KeyRole::CONFIRM)->OnPointerUp();
  Frames(1);
  // Select closes silently and puts the text back at its start.
  qmtest::ClearSfxPlays();
  Tap(KeyRole::SELECT);
  EXPECT_EQ(menu->state, STATE::FILE_SELECT_1);
  EXPECT_EQ(menu->credits_text->transform().localPosition(), menu->_credits_text_start_location);
  EXPECT_FALSE(Played("intro_menu_back"));
  EXPECT_FALSE(Played("intro_menu_advance"));
  // Jump closes with the back sound.
  open_credits(25);
  Frames(30);
  qmtest::ClearSfxPlays();
  Tap(KeyRole::JUMP);
  EXPECT_EQ(menu->state, STATE::FILE_SELECT_1);
  EXPECT_TRUE(Played("intro_menu_back"));
}

TEST_F(OpeningMenuTest, TheOptionsRunInsideTheMenuAndReportBack) {
  ToFileSelect();
  menu->menuChoiceIndex = 9;
  Confirm();
  ASSERT_EQ(menu->state, STATE::OP_OPTIONS_SETTINGS);
  EXPECT_EQ(director->_op_menu, menu);
  EXPECT_TRUE(QM2::tv_hud->pause_screen_visible);
  const struct {
    int thing;
    STATE state;
    const char* routine;
  } things[] = {{1, STATE::CONTROLS_REBINDING, "_STATE_ControlsRebinding"},
                {2, STATE::CONTROLS_TRANSITION_OUT, "_STATE_ForceUpdateDirectorLoop"},
                {0, STATE::OP_OPTIONS_SETTINGS, "_STATE_ForceUpdateDirectorLoop"},
                {3, STATE::CONTROLS_TRANSITION_OUT, "_STATE_ForceUpdateDirectorLoop"},
                {7, STATE::CONTROLS_TRANSITION_OUT, "_STATE_ForceUpdateDirectorLoop"},
                {4, STATE::FILE_SELECT_1, "_STATE_FileSelect"}};
  for (const auto& t : things) {
    SCOPED_TRACE(t.thing);
    menu->DoThing(t.thing);
    EXPECT_EQ(menu->state, t.state);
    EXPECT_EQ(OpeningMenuLogic::RoutineName(menu->StateFn), t.routine);
  }
  EXPECT_EQ(menu->menuChoiceIndex, 9);
  menu->menuChoiceIndex = 0;
  menu->DesummonedOptions();
  EXPECT_EQ(menu->state, STATE::FILE_SELECT_1);
  EXPECT_EQ(menu->menuChoiceIndex, 9);
}

}  // namespace
}  // namespace openingtest
