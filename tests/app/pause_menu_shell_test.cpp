// The pause menu's frame in the HUD demo room: the page strip, its ends, the freeze of a page
// change, cancel routing, the art viewer and the blinking hints.
#include "core/db.h"
#include "core/guide_services.h"
#include "core/services.h"
#include "core/save_file.h"
#include "engine/render/renderer.h"
#include "port/aspect_adjuster.h"
#include "port/play_guide_manager.h"
#include "script/director_logic.h"
#include "tests/app/pause_menu_fixture.h"

namespace apptest {
namespace {

TEST_F(PauseMenuTest, TheStripRunsFromBadgesToTheAlbumWithoutWrapping) {
  OpenMenu();
  EXPECT_EQ(Menu().CurrentMenuType(), MT::Q1_TOOLS_ITEMS);
  EXPECT_EQ(Menu()._FG_end_pos.x, 0.f);
  // crouch, grab or next-item: right; sprint, camera or previous-item: left
  const struct {
    Key key;
    MT page;
    float sheet_x;
  } steps[] = {{Key::LeftControl, MT::Q1_STATUS, -39.85f},
               {Key::R, MT::Q1_ALBUM, -79.8f},
               {Key::F, MT::Q1_ALBUM, -79.8f},
               {Key::LeftShift, MT::Q1_STATUS, -39.85f},
               {Key::C, MT::Q1_TOOLS_ITEMS, 0.f},
               {Key::Q, MT::Q1_MISSIONS, 39.85f},
               {Key::Q, MT::Q1_BADGES, 79.8f},
               {Key::LeftShift, MT::Q1_BADGES, 79.8f}};
  for (const auto& s : steps) {
    const MT before = Menu().CurrentMenuType();
    qmtest::ClearSfxPlays();
    Press(s.key);
    EXPECT_EQ(Menu().CurrentMenuType(), s.page) << static_cast<int>(s.key);
    EXPECT_FLOAT_EQ(Menu()._FG_end_pos.x, s.sheet_x);
    // a page change sounds 120; the bump at an end sounds 123 and changes nothing
    EXPECT_EQ(MenuSounds(), std::vector<int>{before == s.page ? 123 : 120}) << static_cast<int>(s.key);
    Seconds(0.4f);
  }
  // the sheet glides to the page on real time
  EXPECT_NEAR(Menu()._FG_sprite->transform().localPosition().x, 79.8f, 1e-3f);
  EXPECT_EQ(Grid().current_menu_type, MT::Q1_BADGES);

  // closing and opening again: the tools-and-items page, whatever page was shown
  Press(Key::Tab);
  EXPECT_FALSE(Menu().is_active);
  EXPECT_EQ(Menu().CurrentMenuType(), MT::NONE);
  Seconds(0.5f);
  OpenMenu();
  EXPECT_EQ(Menu().CurrentMenuType(), MT::Q1_TOOLS_ITEMS);
  EXPECT_EQ(Menu()._menu_array_index, 2);
}

TEST_F(PauseMenuTest, APageChangeFreezesTheButtonsAndThePauseGate) {
  OpenMenu();
  Press(Key::LeftControl);  // to the status page
  ASSERT_EQ(Menu().CurrentMenuType(), MT::Q1_STATUS);
  EXPECT_FALSE(QM2::director->player_can_pause);
  // within the 0.2 s no button acts
  Press(Key::LeftControl);
  Press(Key::R);
  EXPECT_EQ(Menu().CurrentMenuType(), MT::Q1_STATUS);
  // the pause gate opens 0.3 s after the change, the buttons after 0.2 s
  Frames(10);  // 0.23 s after the change in all
  EXPECT_FALSE(QM2::director->player_can_pause);
  Frames(6);
  EXPECT_TRUE(QM2::director->player_can_pause);
  Press(Key::LeftControl);
  EXPECT_EQ(Menu().CurrentMenuType(), MT::Q1_ALBUM);
}

TEST_F(PauseMenuTest, CancelClosesOnlyAnOpenListAndNothingAtGuideStepThree) {
  OpenMenu();
  // the list open on the thing under the cursor (an egg in the first slot after packing)
  List().HandleConfirmPress({0, 0, 0}, DB::ITEM_DEFS.at(kEgg), 0);
  ASSERT_TRUE(List().IsActive());
  Save().guideSeqProgress = 3;
  Press(Key::Backspace);
  EXPECT_TRUE(List().IsActive());
  EXPECT_TRUE(Menu().is_active);
  Save().guideSeqProgress = 999;
  qmtest::ClearSfxPlays();
  Press(Key::Backspace);
  EXPECT_FALSE(List().IsActive());
  EXPECT_TRUE(Menu().is_active);
  EXPECT_EQ(MenuSounds(), std::vector<int>{123});
  // a page change closes an open list as well
  List().HandleConfirmPress({0, 0, 0}, DB::ITEM_DEFS.at(kEgg), 0);
  ASSERT_TRUE(List().IsActive());
  Press(Key::LeftControl);
  EXPECT_FALSE(List().IsActive());
}

TEST_F(PauseMenuTest, TheArtViewerZoomsWithinTheArtsLimitAndClosesSilently) {
  OpenMenu();
  eng::SpriteRenderer* art = Grid().art_unlock;
  ASSERT_NE(art, nullptr);
  Menu().EnterArtViewerMode("4");  // zoom limit 1
  EXPECT_EQ(Menu().CurrentMenuType(), MT::VIEW_ART);
  EXPECT_FLOAT_EQ(Menu()._ART_X_LIM, 7.f);
  EXPECT_FLOAT_EQ(Menu()._ART_Y_LIM, 11.f);
  Seconds(0.3f);
  EXPECT_FLOAT_EQ(art->transform().localScale().x, 1.1f);
  const float want[] = {2.2f, 1.1f, 2.2f, 1.1f};
  for (float scale : want) {
    qmtest::ClearSfxPlays();
    Press(Key::E);
    Seconds(0.2f);
    EXPECT_NEAR(art->transform().localScale().x, scale, 1e-4f);
    ASSERT_FALSE(qmtest::SfxPlays().empty());
    EXPECT_EQ(qmtest::SfxPlays().back().slot, scale > 2 ? 12 : 13);
    EXPECT_FLOAT_EQ(qmtest::SfxPlays().back().pitch, 1.3f);
  }
  // an art of limit 2 steps 1.1 -> 2.2 -> 4.4 -> 1.1
  Menu().EnterArtViewerMode("0");
  Seconds(0.3f);
  for (float scale : {2.2f, 4.4f, 1.1f}) {
    Press(Key::E);
    Seconds(0.2f);
    EXPECT_NEAR(art->transform().localScale().x, scale, 1e-4f);
  }
  // cancel in the viewer returns to the badges page with its own sound
  qmtest::ClearSfxPlays();
  Press(Key::Backspace);
  EXPECT_EQ(Menu().CurrentMenuType(), MT::Q1_BADGES);
  ASSERT_EQ(qmtest::SfxPlays().size(), 1u);
  EXPECT_EQ(qmtest::SfxPlays()[0].slot, 121);
  EXPECT_FLOAT_EQ(qmtest::SfxPlays()[0].pitch, 1.2f);
  // closing the menu from the viewer: the viewer is left silently, then 121 once
  Menu().EnterArtViewerMode("7");
  Seconds(0.3f);
  qmtest::ClearSfxPlays();
  Press(Key::Tab);
  EXPECT_FALSE(Menu().is_active);
  int closes = 0;
  for (const qmtest::SfxPlay& p : qmtest::SfxPlays()) closes += p.common && p.slot == 121;
  EXPECT_EQ(closes, 1);
  EXPECT_THROW(Menu().EnterArtViewerMode("x"), std::exception);
}

TEST_F(PauseMenuTest, TheGuideOpensWithPillarBarsAndLockedTapsAndClosingHidesTheBars) {
  AspectAdjuster& adjuster = *AspectAdjuster::Instance();
  E().screen().SetSize(2400, 1080);  // a screen that takes pillar bars
  adjuster.EnableAdjusterFix();
  // The guide's message on the menu, shown with its arrow by the controller look.
  PlayGuideManager::shown_guide_text = PlayGuideManager::kMenuGuideTexts[0];
  IGuideLook* look = QM2::services.guide_look;
  ASSERT_NE(look, nullptr);
  look->FadeInNameWithScale(DB::_Translate(PlayGuideManager::kMenuGuideTexts[0]), {1, 1, 1});
  look->ShowGuideArrow(true, {}, {}, false);
  Menu().TurnOn(true);
  EXPECT_TRUE(adjuster.GetIsShowBox());
  EXPECT_TRUE(Grid().ClickLock());
  EXPECT_TRUE(List().ClickLock());
  EXPECT_TRUE(PlayGuideManager::isNeedHideGuideMsg);
  EXPECT_TRUE(Menu().missionHeader->activeSelf());
  Seconds(0.5f);
  Menu().Dismiss();
  EXPECT_FALSE(adjuster.GetIsShowBox());
  EXPECT_FALSE(PlayGuideManager::isNeedHideGuideMsg);
  EXPECT_FALSE(Menu().missionHeader->activeSelf());
  EXPECT_EQ(Grid().current_menu_type, MT::NONE);
  // The page's title and its hints fade out whole: they wait above the screen, in view.
  Seconds(0.3f);
  ASSERT_NE(Grid().menu_name_text, nullptr);
  EXPECT_FLOAT_EQ(Grid().menu_name_text->alpha(), 0.f);
  look->ShowGuideArrow(false, {}, {}, false);
  PlayGuideManager::shown_guide_text.clear();
}

TEST_F(PauseMenuTest, TheHintsBlinkOnGameTimeAndEndShownAtAFaintAlpha) {
  eng::SpriteRenderer* hint = Menu()._LeftTriggerImage;
  ASSERT_NE(hint, nullptr);
  Menu().StartBlink(true);
  EXPECT_TRUE(hint->enabled());
  EXPECT_FLOAT_EQ(hint->color().a, 0.3f);
  Seconds(0.8f);
  EXPECT_FLOAT_EQ(hint->color().a, 0.f);
  Seconds(0.75f);
  EXPECT_FLOAT_EQ(hint->color().a, 0.3f);
  Menu().EndBlink(true);
  EXPECT_FALSE(hint->enabled());
  EXPECT_FLOAT_EQ(hint->color().a, 0.3f);
}

// The item information under the grid (the name at its absolute size 17, the description at 16, the
// effects bar) stands inside the page sheet and its box in both kinds of language: with the
// Chinese and the English size tags, the lines the layout gives end above the sheet's lower edge.
TEST_F(PauseMenuTest, TheItemInformationFitsItsBoxOnTheSheet) {
  const std::string saved = DB::GAME_LANGUAGE;
  for (const char* language : {"CHINESE", "ENGLISH"}) {
    SCOPED_TRACE(language);
    DB::GAME_LANGUAGE = language;
    QM2::director->SetFontAssociatedParameters();
    OpenMenu();
    Seconds(0.5f);
    ItemGridLogic& grid = Grid();
    ASSERT_NE(grid.text, nullptr);
    ASSERT_FALSE(grid.text->text().empty());
    const float sheet_bottom = Menu()._FG_sprite->transform().position().y - 19.5f / 2;
    const eng::Vec2 box = grid.text->rectTransform().sizeDelta();
    const float scale = grid.text->transform().lossyScale().y;
    EXPECT_LE(grid.text->preferredHeight(), box.y) << grid.text->text();
    EXPECT_GE(grid.text->transform().position().y - grid.text->preferredHeight() * scale, sheet_bottom);
    // a line of the information stands about as high as the grid's other labels (not 3 times)
    EXPECT_LT(grid.text->preferredHeight() * scale / std::max(1, grid.text->lineCount()), 1.2f);
    if (grid.item_effects_text && grid.item_effects_text->object()->activeInHierarchy()) {
      eng::RichText& bar = *grid.item_effects_text;
      EXPECT_GE(bar.transform().position().y - bar.preferredHeight() * bar.transform().lossyScale().y,
                sheet_bottom);
    }
    Press(Key::Tab);
    Seconds(0.4f);
    ASSERT_FALSE(Menu().is_active);
  }
  DB::GAME_LANGUAGE = saved;
  QM2::director->SetFontAssociatedParameters();
}

}  // namespace
}  // namespace apptest
