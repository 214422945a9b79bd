// The title by keyboard: the UI toolkit's selection walks the title's controls (consent box, login
// button, age notice), confirm submits the selected one as a click would, the login gates hold,
// and once logged in confirm leaves the title. The file-select boxes answer the arrow keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/event_system.h"
#include "port/manager/test_mgr.h"
#include "port/tv_hud_logic.h"
#include "tests/app/opening_menu_fixture.h"

namespace openingtest {
namespace {

class TitleKeysTest : public OpeningMenuTest {
 protected:
  void SetUp() override {
    OpeningMenuTest::SetUp();
    Frames(30);  // past the title's first moments
  }
  void Key(eng::Key k) { Press(k); }
  // Logged in, Return on the title opens file select.
  void ToFileSelectByKeys() {
    CheckConsent();
    LogIn();
    Key(eng::Key::Return);
    ASSERT_TRUE(RunUntilState(STATE::FILE_SELECT_1));
    Frames(30);
  }
  eng::Object* Selected() { return menu->SelectedTitleControl(); }
  static std::string StoredSettings() {
    std::string text;
    return QM2::save_data_handler && QM2::save_data_handler->load(text, "settings") ? text : "";
  }
};

TEST_F(TitleKeysTest, SelectionWalksTheControlsAndConfirmSubmitsThemBehindTheGates) {
  ASSERT_EQ(menu->state, STATE::GAME_TITLE_START);
  eng::Object* consent = menu->privacyPolicyCheckButton->checkButton;
  // The first control shown is selected from the start, in the toolkit's event system.
  EXPECT_EQ(Selected(), consent);
  EXPECT_EQ(E().Service<eng::EventSystem>().currentSelectedGameObject(), consent);
  // Down selects the login button; confirm there does nothing while the consent box is unticked.
  Key(eng::Key::S);
  EXPECT_EQ(Selected(), menu->loginButton);
  Key(eng::Key::E);
  EXPECT_EQ(KVSDKManager::login_requests, 0);
  EXPECT_FALSE(KVSDKManager::IsLoginFinish);
  // The age notice, right of the login button: confirm opens it, and with it open the login waits.
  Key(eng::Key::RightArrow);
  EXPECT_EQ(Selected(), menu->ageRequirement);
  Key(eng::Key::Return);
  EXPECT_TRUE(menu->showingAgeTip);
  Key(eng::Key::UpArrow);
  Key(eng::Key::UpArrow);
  EXPECT_EQ(Selected(), consent);
  Key(eng::Key::E);  // ticks the consent box
  EXPECT_EQ(E().prefs().GetInt("PrivacyPolicyCheckButton"), 1);
  Key(eng::Key::DownArrow);
  Key(eng::Key::E);
  EXPECT_EQ(KVSDKManager::login_requests, 0) << "the age notice is open";
  Key(eng::Key::RightArrow);
  Key(eng::Key::E);  // closes the notice
  EXPECT_FALSE(menu->showingAgeTip);
  Key(eng::Key::LeftArrow);
  Key(eng::Key::E);  // logs in: the local login answers at once
  EXPECT_EQ(KVSDKManager::login_requests, 1);
  EXPECT_TRUE(KVSDKManager::IsLoginFinish);
  EXPECT_EQ(menu->state, STATE::GAME_TITLE_START) << "the login press does not leave the title";
  // Logged in, confirm leaves the title for file select.
  Key(eng::Key::E);
  EXPECT_EQ(menu->state, STATE::FILE_SELECT_1);
}

// The login's reply reads the account's slots into the boxes: on the title they stay hidden (it is
// not file select), and the instruction line blinks "点击开始游戏" until confirm leaves the title.
TEST_F(TitleKeysTest, TheLoginKeepsTheTitleAndItsBoxesHiddenWhileTheStartLineBlinks) {
  Key(eng::Key::E);  // ticks the consent box
  Key(eng::Key::DownArrow);
  Key(eng::Key::E);  // logs in
  ASSERT_TRUE(KVSDKManager::IsLoginFinish);
  bool shown = false;
  for (int f = 0; f < 90; ++f) {
    Frames(1);
    ASSERT_EQ(menu->state, STATE::GAME_TITLE_START);
    for (int i = 0; i < 4; ++i) {
      ASSERT_FLOAT_EQ(Box(i)->_box_sprite->color().a, 0.f) << "slot box " << i << " at frame " << f;
      ASSERT_FLOAT_EQ(Box(i)->_text->alpha(), 0.f) << "slot label " << i << " at frame " << f;
    }
    shown = shown || (menu->info_text->alpha() > 0.5f &&
                      menu->info_text->text() == DB::_Translate(OpeningMenuLogic::kTapToStart));
  }
  EXPECT_TRUE(shown);
  // The line stands inside the HUD view on each screen, centred.
  auto in_view = [this] {
    const eng::Vec3 v = QM2::gui_camera->WorldToViewportPoint(menu->info_text->transform().position());
    return v.x > 0.1f && v.x < 0.9f && v.y > 0.03f && v.y < 0.97f;
  };
  EXPECT_TRUE(in_view()) << "title";
  EXPECT_EQ(menu->info_text->alignment(), eng::TextAnchor::Center);
  Key(eng::Key::E);
  EXPECT_EQ(menu->state, STATE::FILE_SELECT_1);
  Frames(30);
  EXPECT_GT(Box(0)->_box_sprite->color().a, 0.f) << "file select shows the slots";
  EXPECT_TRUE(in_view()) << "file select";
  Key(eng::Key::E);
  ASSERT_EQ(menu->state, STATE::FILE_SELECT_2);
  EXPECT_TRUE(in_view()) << "file confirm";
}

TEST_F(TitleKeysTest, FileSelectAnswersTheArrowKeysAndConfirmOpensTheSlot) {
  ASSERT_NO_FATAL_FAILURE(ToFileSelectByKeys());
  EXPECT_EQ(menu->menuChoiceIndex, 0);
  Key(eng::Key::DownArrow);
  Key(eng::Key::S);
  EXPECT_EQ(menu->menuChoiceIndex, 2);
  Key(eng::Key::E);
  EXPECT_EQ(menu->state, STATE::FILE_SELECT_2);
  EXPECT_EQ(SaveFile::save_file_index, 2);
  Key(eng::Key::Backspace);
  EXPECT_EQ(menu->state, STATE::FILE_SELECT_1);
  EXPECT_EQ(menu->menuChoiceIndex, 2);
}

// The key cursor lights the box a confirm presses, on every box it reaches: down the slots to the
// copy icon, along the icons' row to the options box and the credits box at its end, round to the
// copy icon; left runs the row the other way round, and every key the icons answer takes the
// cursor off the credits box too. Confirm on the credits box rolls the credits.
TEST_F(TitleKeysTest, TheKeyCursorLightsEveryBoxItReachesAndOnlyThatOne) {
  ASSERT_NO_FATAL_FAILURE(ToFileSelectByKeys());
  const int shown[] = {0, 1, 2, 3, 4, 5, 6, 9, 20};
  auto expect_lit = [&](int at) {
    Frames(40);
    ASSERT_EQ(menu->menuChoiceIndex, at);
    for (int i : shown) {
      EXPECT_FLOAT_EQ(Box(i)->_alpha, i == at ? 1.f : 0.25f) << "box " << i << " with the cursor on " << at;
      EXPECT_GT(Box(i)->_box_sprite->color().a, 0.5f) << "box " << i << " is shown";
    }
  };
  expect_lit(0);
  const struct {
    eng::Key key;
    int to;
  } walk[] = {{eng::Key::DownArrow, 1},  {eng::Key::DownArrow, 2},  {eng::Key::DownArrow, 3},
              {eng::Key::DownArrow, 4},  {eng::Key::RightArrow, 5}, {eng::Key::RightArrow, 9},
              {eng::Key::RightArrow, 6}, {eng::Key::UpArrow, 3},    {eng::Key::DownArrow, 4},
              {eng::Key::LeftArrow, 6},  {eng::Key::LeftArrow, 9},  {eng::Key::LeftArrow, 5},
              {eng::Key::LeftArrow, 4},  {eng::Key::LeftArrow, 6},  {eng::Key::DownArrow, 0},
              {eng::Key::UpArrow, 4},    {eng::Key::LeftArrow, 6},  {eng::Key::RightArrow, 4},
              {eng::Key::LeftArrow, 6}};
  for (const auto& step : walk) {
    Key(step.key);
    ASSERT_NO_FATAL_FAILURE(expect_lit(step.to));
  }
  Key(eng::Key::E);
  ASSERT_EQ(menu->state, STATE::CREDITS);
  Frames(240);
  EXPECT_GT(menu->credits_text->alpha(), 0.5f) << "the credits roll";
  EXPECT_EQ(qmtest::RecentErrors(), "");
}

// The credits at the desk answer the keys of the pad's buttons, each way landing on the credits
// box: E held speeds them up until they end (the advance sound), K held rewinds them below their
// start (the back sound), Space leaves with the back sound, P and Tab leave silently and put the
// text back at its start.
TEST_F(TitleKeysTest, TheCreditsAnswerTheKeysOfThePadsButtons) {
  ASSERT_NO_FATAL_FAILURE(ToFileSelectByKeys());
  for (eng::Key k : {eng::Key::DownArrow, eng::Key::DownArrow, eng::Key::DownArrow, eng::Key::DownArrow,
                     eng::Key::LeftArrow})
    Key(k);
  ASSERT_EQ(menu->menuChoiceIndex, 6);
  const struct {
    eng::Key key;
    bool held;
    const char* sound;  // nullptr: neither sound
  } ways[] = {{eng::Key::E, true, "intro_menu_advance"},
              {eng::Key::K, true, "intro_menu_back"},
              {eng::Key::Space, false, "intro_menu_back"},
              {eng::Key::P, false, nullptr},
              {eng::Key::Tab, false, nullptr}};
  for (const auto& way : ways) {
    SCOPED_TRACE(static_cast<int>(way.key));
    Key(eng::Key::E);
    ASSERT_EQ(menu->state, STATE::CREDITS);
    Frames(60);  // rolling at about the normal speed
    ASSERT_NEAR(menu->_fx_timer, 1.f, 0.05f);
    qmtest::ClearSfxPlays();
    float fastest = 0, slowest = 0;
    if (way.held) {
      Dev().PressKey(way.key);
      EXPECT_TRUE(E().RunUntil(
          [&] {
            fastest = std::max(fastest, menu->_fx_timer);
            slowest = std::min(slowest, menu->_fx_timer);
            return menu->state != STATE::CREDITS;
          },
          600));
      Dev().ReleaseKey(way.key);
      if (way.key == eng::Key::E) {
        EXPECT_GT(fastest, 5.f) << "sped up";
      } else {
        EXPECT_LT(slowest, 0.f) << "rolled back";
      }
    } else {
      Key(way.key);
    }
    EXPECT_EQ(menu->state, STATE::FILE_SELECT_1);
    EXPECT_EQ(menu->menuChoiceIndex, 6);
    EXPECT_EQ(Played("intro_menu_advance"), way.sound && std::string(way.sound) == "intro_menu_advance");
    EXPECT_EQ(Played("intro_menu_back"), way.sound && std::string(way.sound) == "intro_menu_back");
    if (!way.sound) {
      EXPECT_EQ(menu->credits_text->transform().localPosition(), menu->_credits_text_start_location);
    }
    Frames(5);
  }
  EXPECT_EQ(qmtest::RecentErrors(), "");
}

// The title's options by keys: the options box opens the title page, whose language line switches
// the game to the next language the data has sheets for and back; the page, the slots and the
// stored settings follow at once.
TEST_F(TitleKeysTest, TheTitleOptionsLanguageLineSwitchesBothSampleLanguages) {
  TestMgr::bHandleMode = true;  // the keyboard map drives the menus, as at the desk
  ASSERT_NO_FATAL_FAILURE(ToFileSelectByKeys());
  // From slot 0: up to the copy icon, right to erase, right to the options box.
  Key(eng::Key::UpArrow);
  Key(eng::Key::RightArrow);
  Key(eng::Key::RightArrow);
  ASSERT_EQ(menu->menuChoiceIndex, 9);
  Key(eng::Key::E);
  ASSERT_TRUE(RunUntilState(STATE::OP_OPTIONS_SETTINGS));
  Frames(10);
  EXPECT_EQ(menu->info_text->alpha(), 0.f);  // the file select's line does not show through the page
  const std::vector<std::string>& page = director->_curr_options_arr;
  const auto line = std::find(page.begin(), page.end(), "_OPT_LANGUAGE");
  ASSERT_NE(line, page.end());
  ASSERT_EQ(DB::GAME_LANGUAGE, "CHINESE");
  EXPECT_NE(director->options_text->text().find("语言：简体中文"), std::string::npos);
  // The cursor walks down to the language line by the move key, up by the arrow and down again;
  // the confirm key switches to English.
  for (int i = 0; director->_curr_options_index != line - page.begin() && i < 8; ++i) Key(eng::Key::S);
  ASSERT_EQ(director->_curr_options_index, line - page.begin());
  Key(eng::Key::UpArrow);
  EXPECT_EQ(director->_curr_options_index, line - page.begin() - 1);
  Key(eng::Key::DownArrow);
  Key(eng::Key::E);
  EXPECT_EQ(DB::GAME_LANGUAGE, "ENGLISH");
  EXPECT_EQ(DB::_Translate("_OPT_OP_MENU"), "Back to title");
  EXPECT_NE(director->options_text->text().find("Language: English"), std::string::npos);
  EXPECT_EQ(director->RetrieveFontAsset(false)->name(), "Text/REGUPIX_B SDF");
  EXPECT_EQ(menu->info_text->font()->name(), "Text/REGUPIX_B SDF");
  EXPECT_NE(StoredSettings().find("LANGUAGE:ENGLISH;"), std::string::npos);
  // Once more: back to Chinese, its texts and its fonts.
  Key(eng::Key::Return);
  EXPECT_EQ(DB::GAME_LANGUAGE, "CHINESE");
  EXPECT_EQ(DB::_Translate("_OPT_OP_MENU"), "返回标题");
  EXPECT_NE(director->options_text->text().find("语言：简体中文"), std::string::npos);
  EXPECT_NE(StoredSettings().find("LANGUAGE:CHINESE;"), std::string::npos);
  // Cancel runs the page's last line, leaving the game, which asks first; cancel answers no and
  // the page stays. Confirm would answer yes.
  Key(eng::Key::Backspace);
  Frames(2);
  TVHudLogic* hud = QM2::tv_hud;
  ASSERT_TRUE(hud->_confirm_dialog->activeInHierarchy());
  EXPECT_EQ(hud->confirm_question->text(), "是否退出游戏");
  EXPECT_EQ(menu->state, STATE::OP_OPTIONS_SETTINGS);
  Key(eng::Key::Backspace);
  EXPECT_FALSE(hud->_confirm_dialog->activeInHierarchy());
  EXPECT_FALSE(E().screen().quitRequested);
  Frames(5);
  EXPECT_EQ(menu->state, STATE::OP_OPTIONS_SETTINGS);
  EXPECT_EQ(director->_curr_options_arr, director->new_options_OP_menu());
  EXPECT_FALSE(hud->_confirm_dialog->activeInHierarchy()) << "the answer does not reach the page";
  // Its 返回标题 line goes back to the file select, whose info line shows again.
  const auto back = std::find(page.begin(), page.end(), "_OPT_OP_MENU");
  for (int i = 0; director->_curr_options_index != back - page.begin() && i < 8; ++i) Key(eng::Key::S);
  Key(eng::Key::E);
  ASSERT_TRUE(RunUntilState(STATE::FILE_SELECT_1));
  Frames(10);
  EXPECT_EQ(menu->info_text->alpha(), 1.f);
  // Once more, from the options box the return left the cursor on: cancel on the page asks, and
  // confirm on the question leaves the game.
  ASSERT_EQ(menu->menuChoiceIndex, 9);
  ASSERT_NO_FATAL_FAILURE(AskQuitFromTheOptionsPage());
  Key(eng::Key::E);
  EXPECT_TRUE(E().screen().quitRequested);
  EXPECT_EQ(qmtest::RecentErrors(), "");
  TestMgr::bHandleMode = false;
}

}  // namespace
}  // namespace openingtest
