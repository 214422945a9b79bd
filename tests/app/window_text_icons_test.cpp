// Icons inside the game's texts on the desktop window: the pause menu's effects bar shows each of
// its inline sprites as a picture of its own (not a blank box), and every inline sprite the game
// writes into a text (item details, pick-up names, mission marks, the choice tip, key prompts) has
// a picture in the rich-text icon sheet.
#include <gtest/gtest.h>

#if QM_HAVE_WINDOW  // built with the window back end

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "engine/core/resources.h"
#include "engine/render/camera.h"
#include "engine/ui/rich_text.h"
#include "engine/window/icon_art.h"
#include "port/mission_text_view.h"
#include "script/director_logic.h"
#include "tests/app/pause_menu_fixture.h"
#include "tests/app/text_icons.h"
#include "tests/support/virtual_display.h"
#include "tests/support/window_shots.h"

namespace apptest {
namespace {

class WindowTextIconsTest : public PauseMenuTest {
 protected:
  void TearDown() override {
    shots.window.reset();
    PauseMenuTest::TearDown();
  }
  qmtest::WindowShots shots;
};

TEST_F(WindowTextIconsTest, TheEffectsBarShowsAPictureForEachInlineSprite) {
  QM_REQUIRE_DISPLAY();
  OpenMenu();
  ItemGridLogic& grid = Grid();
  ASSERT_NE(grid.item_effects_text, nullptr);
  // Every part of the bar: use in the menu, cooking, the buffs, health, stamina, time, treasure and
  // the amount held.
  grid._SetItemEffectsBar(std::string("COOK,218,9,UDLR,5,1,1;USE_IN_MENU;EFFECTS,hp,5,st,20,st_regen,370,atk_"
                                      "buff,2.5,treasure,x;TIME,1.5"),
                          3, 5);
  eng::RichText& bar = *grid.item_effects_text;
  for (int n : {17, 32, 33, 34, 7, 8, 9, 31, 6})
    EXPECT_NE(bar.text().find("<sprite=" + std::to_string(n) + ">"), std::string::npos)
        << n << ": " << bar.text();
  shots.Shoot(E());
  shots.Save("window_effects_bar_icons");
  const eng::TextInfo& info = bar.textInfo();
  std::set<std::vector<uint32_t>> pictures;
  int sprites = 0;
  for (const eng::CharacterInfo& c : info.characterInfo) {
    if (!c.isSprite) continue;
    ++sprites;
    SCOPED_TRACE("sprite " + std::to_string(c.spriteIndex));
    const eng::Vec3 lo = QM2::gui_camera->WorldToScreenPoint(
        bar.transform().TransformPoint({c.bottomLeft.x, c.bottomLeft.y, 0}));
    const eng::Vec3 hi =
        QM2::gui_camera->WorldToScreenPoint(bar.transform().TransformPoint({c.topRight.x, c.topRight.y, 0}));
    ASSERT_GT(hi.x - lo.x, 4.f);
    // The middle of the glyph's box, pixel by pixel: a blank box is one flat colour there.
    std::vector<uint32_t> seen;
    std::set<uint32_t> colours;
    for (float y = lo.y + (hi.y - lo.y) * 0.25f; y < lo.y + (hi.y - lo.y) * 0.75f; y += 1.f)
      for (float x = lo.x + (hi.x - lo.x) * 0.25f; x < lo.x + (hi.x - lo.x) * 0.75f; x += 1.f) {
        seen.push_back(shots.Rgb({x, y}));
        colours.insert(seen.back());
      }
    EXPECT_GT(colours.size(), 1u);
    pictures.insert(seen);
  }
  EXPECT_EQ(sprites, 9);
  EXPECT_EQ(pictures.size(), 9u);  // each sprite its own picture
}

TEST_F(WindowTextIconsTest, EveryInlineSpriteTheGameWritesHasAPicture) {
  const eng::placeholder::IconArt icons = Icons(E());
  ItemGridLogic& grid = Grid();
  std::vector<std::string> texts;
  for (const char* commands :
       {"COOK,218,9,UDLR,5,1,1;USE_IN_MENU;EFFECTS,hp,5,st,20,st_regen,370,atk_buff,2.5,treasure,x;TIME,1.5",
        "EFFECT,random_hp,0"}) {
    grid._SetItemEffectsBar(std::string(commands), 2, 9);
    texts.push_back(grid.effects_bar_text);
  }
  texts.push_back(Save().FetchNameRequest("item/11"));  // a free item's name
  // the first mission's line, open and then cleared, with and without its status icon
  auto* mission = E().CreateObject("MissionLine")->AddComponent<MissionTextView>();
  mission->Init(0);
  std::vector<bool>& flags = Save().mission_complete.at(0);
  for (bool cleared : {false, true}) {
    std::fill(flags.begin(), flags.end(), cleared);
    texts.push_back(mission->GetMissionTitle(true));
    if (cleared) texts.push_back(mission->GetMissionTitle(false));
  }
  DirectorLogic& d = *QM2::director;
  d._choice_string_array = {"Which?", "Yes", "No"};
  d._num_choices = 2;
  d.isShowGuideDialog = true;
  texts.push_back(d._RenderChoicesText());
  d.isShowGuideDialog = false;
  if (d.control) texts.push_back(d.control->ReplaceControlPromptsFromSwitch("<sprite=13> <sprite=7>"));
  for (const std::string& t : texts) {
    EXPECT_NE(t.find("<sprite="), std::string::npos) << t;
    EXPECT_EQ(SpritesWithoutIcon(t, icons), "") << t;
  }
}

}  // namespace
}  // namespace apptest

#endif  // QM_HAVE_WINDOW
