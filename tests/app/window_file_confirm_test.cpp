// The file confirm's preview in the desktop window: over the art stand the hero figure dressed as
// the slot saved him (bat, armour, hair) and the slot's four figures (hearts, stamina and
// moonstones in per cent, and its money), each line with its icon, clear of the slots, the figure
// and the tool wheel. Two slots with other bats and money show them otherwise; a new game's hero
// holds no bat.
#include <gtest/gtest.h>

#if QM_HAVE_WINDOW  // built with the window back end

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/gl.h"
#include "effects/dp_sprite_palette.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/rich_text.h"
#include "engine/window/window.h"
#include "level/animated_tile_logic.h"
#include "tests/app/opening_menu_fixture.h"
#include "tests/support/virtual_display.h"
#include "tests/support/window_shots.h"
#include "ui/menu_logic.h"
#include "ui/opening/stat_line_icons.h"

namespace openingtest {
namespace {

using PI = VIZU_PALETTLE_INDEX;

class WindowFileConfirmTest : public OpeningMenuTest {
 protected:
  void TearDown() override {
    shots.window.reset();
    OpeningMenuTest::TearDown();
  }
  void Shoot(const std::string& name) {
    shots.cam = QM2::gui_camera;
    shots.Shoot(E(), 960, 540);
    shots.Save(name);
  }
  static bool Near(eng::Color32 a, eng::Color32 b, int tolerance = 12) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
  }
  static bool Same(eng::Color32 a, eng::Color32 b) { return a.r == b.r && a.g == b.g && a.b == b.b; }
  static eng::Color32 Hex(const char* hex) { return eng::ToColor32(GL::C_HexToColor(hex, 255)); }

  eng::SpriteRenderer* Figure() const {
    return QM2::menu->_avatar_palette->object()->GetComponent<eng::SpriteRenderer>();
  }
  // The middle of a pixel of the figure's picture that names the palette row (its red byte, green
  // and blue 0), inside a patch of that row: the pixels above and below name it too.
  eng::Vec3 FigurePixel(PI row) const {
    const eng::SpriteRenderer* sr = Figure();
    if (!sr || !sr->sprite() || !sr->sprite()->texture) {
      ADD_FAILURE() << "the figure has no picture";
      return {};
    }
    const eng::Texture2D& tex = *sr->sprite()->texture;
    auto names = [&](int x, int y) {
      const eng::Color32 c = tex.GetPixel32(x, y);
      return c.a == 255 && c.g == 0 && c.b == 0 && c.r == static_cast<int>(row);
    };
    const eng::Rect b = sr->bounds();
    for (int y = 1; y + 1 < tex.height(); ++y)
      for (int x = 0; x < tex.width(); ++x)
        if (names(x, y) && names(x, y - 1) && names(x, y + 1))
          return {b.x + (static_cast<float>(x) + 0.5f) / static_cast<float>(tex.width()) * b.w,
                  b.y + (static_cast<float>(y) + 0.5f) / static_cast<float>(tex.height()) * b.h, 0};
    ADD_FAILURE() << "the figure has no patch of row " << static_cast<int>(row);
    return {};
  }
  struct Dress {
    eng::Color32 bat, armour, hair;
  };
  Dress Drawn() const {
    return {shots.At(FigurePixel(PI::BAT_LIGHT)), shots.At(FigurePixel(PI::ARMOR_LIGHT)),
            shots.At(FigurePixel(PI::HAIR))};
  }

  // The boxes of the stat label's visible glyphs on one line, in world units.
  std::vector<eng::Rect> Glyphs(int line) const {
    eng::RichText& label = *menu->file_stats_text;
    std::vector<eng::Rect> out;
    for (const eng::CharacterInfo& ch : label.textInfo().characterInfo) {
      if (!ch.isVisible || ch.lineNumber != line) continue;
      const eng::Vec3 lo = label.transform().TransformPoint({ch.bottomLeft.x, ch.bottomLeft.y, 0});
      const eng::Vec3 hi = label.transform().TransformPoint({ch.topRight.x, ch.topRight.y, 0});
      out.push_back({lo.x, lo.y, hi.x - lo.x, hi.y - lo.y});
    }
    return out;
  }
  // The colours captured over a box, every 0.04 units.
  std::vector<eng::Color32> Over(const eng::Rect& r) const {
    std::vector<eng::Color32> px;
    for (float x = r.x; x <= r.xMax(); x += 0.04f)
      for (float y = r.y; y <= r.yMax(); y += 0.04f) px.push_back(shots.At({x, y, 0}));
    return px;
  }
  static int Differing(const std::vector<eng::Color32>& a, const std::vector<eng::Color32>& b) {
    int n = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) n += !Near(a[i], b[i], 30);
    return n;
  }
  static eng::Rect Union(const std::vector<eng::Rect>& boxes) {
    float x0 = boxes.front().x, y0 = boxes.front().y, x1 = boxes.front().xMax(), y1 = boxes.front().yMax();
    for (const eng::Rect& b : boxes) {
      x0 = std::min(x0, b.x), y0 = std::min(y0, b.y);
      x1 = std::max(x1, b.xMax()), y1 = std::max(y1, b.yMax());
    }
    return {x0, y0, x1 - x0, y1 - y0};
  }
  static bool Overlap(const eng::Rect& a, const eng::Rect& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
  }
  // The four lines' glyphs and icons as drawn: each line has glyphs, every glyph stands in the
  // picture clear of the slots, the figure and the wheel, and the glyphs and the icons change the
  // picture where they stand (pictured again without the text).
  void ExpectFourLinesDrawn(const std::string& name) {
    StatLineIcons* with_icons = menu->file_stats_text->object()->GetComponent<StatLineIcons>();
    ASSERT_NE(with_icons, nullptr) << "the lines have their icons";
    StatLineIcons& icons = *with_icons;
    ASSERT_EQ(icons.icons.size(), 4u);
    ASSERT_NE(Figure(), nullptr);
    std::vector<eng::Rect> blockers{Figure()->bounds()};
    for (int i = 0; i < 4; ++i) blockers.push_back(Box(i)->_box_sprite->bounds());
    for (int k = 0; k < 8; ++k)
      blockers.push_back(menu->_AT_array[static_cast<size_t>(k)]->spriteRenderer()->bounds());
    std::vector<std::vector<eng::Rect>> lines;
    std::vector<eng::Rect> icon_boxes;
    std::vector<std::vector<eng::Color32>> shown_lines, shown_icons;
    for (int k = 0; k < 4; ++k) {
      SCOPED_TRACE(k);
      lines.push_back(Glyphs(2 * k));
      ASSERT_FALSE(lines.back().empty());
      for (const eng::Rect& g : lines.back()) {
        EXPECT_TRUE(shots.InsidePicture({g.x, g.y, 0}, 2) && shots.InsidePicture({g.xMax(), g.yMax(), 0}, 2))
            << "a glyph at (" << g.x << ", " << g.y << ") outside the picture";
        for (const eng::Rect& b : blockers)
          EXPECT_FALSE(Overlap(g, b)) << "a glyph at (" << g.x << ", " << g.y << ") over another piece";
      }
      std::vector<eng::Color32> px;
      for (const eng::Rect& g : lines.back())
        for (const eng::Color32& c : Over(g)) px.push_back(c);
      shown_lines.push_back(px);
      ASSERT_EQ(icons.icons[static_cast<size_t>(k)].line, 2 * k);
      eng::SpriteRenderer* icon = icons.icons[static_cast<size_t>(k)].sprite;
      EXPECT_TRUE(icon->enabled());
      icon_boxes.push_back(icon->bounds());
      // the icon stands left of its line, at its height
      EXPECT_LT(icon_boxes.back().xMax(), lines.back().front().x);
      const float line_middle = lines.back().front().y + lines.back().front().h / 2;
      EXPECT_GT(line_middle, icon_boxes.back().y);
      EXPECT_LT(line_middle, icon_boxes.back().yMax());
      shown_icons.push_back(Over(icon_boxes.back()));
    }
    const std::string text = menu->file_stats_text->text();
    menu->file_stats_text->SetText("");
    Shoot(name + "_without_lines");
    for (int k = 0; k < 4; ++k) {
      SCOPED_TRACE(k);
      std::vector<eng::Color32> px;
      for (const eng::Rect& g : lines[static_cast<size_t>(k)])
        for (const eng::Color32& c : Over(g)) px.push_back(c);
      EXPECT_GT(Differing(shown_lines[static_cast<size_t>(k)], px),
                4 * static_cast<int>(lines[static_cast<size_t>(k)].size()))
          << "the line's glyphs are drawn";
      EXPECT_FALSE(icons.icons[static_cast<size_t>(k)].sprite->enabled()) << "no icon beside no text";
      EXPECT_GT(Differing(shown_icons[static_cast<size_t>(k)], Over(icon_boxes[static_cast<size_t>(k)])), 10)
          << "the icon is drawn";
    }
    menu->file_stats_text->SetText(text);
  }

  // Slot 0: the first bat, the third armour, the sixth hair, 1234 coins; slot 1: the third bat,
  // the same armour and hair, 56 coins.
  void WriteTwoSlots() {
    WriteSlot(0, SlotText({{0, "q1_forest_path_02"},
                           {3, "27"},
                           {4, "33"},
                           {7, "2"},
                           {8, "1"},
                           {9, "56"},
                           {11, "1234"},
                           {15, "5"}}));
    WriteSlot(1, SlotText({{0, "q1_forest_path_02"},
                           {3, "55"},
                           {4, "3"},
                           {7, "2"},
                           {8, "3"},
                           {9, "0"},
                           {11, "56"},
                           {15, "5"}}));
  }
  // From file select: down to the slot (a player's way, so that the slot is the one drawn lit)
  // and confirm.
  void ConfirmSlot(int slot) {
    ASSERT_EQ(menu->state, STATE::FILE_SELECT_1);
    while (menu->menuChoiceIndex < slot) Tap(KeyRole::DPAD_D);
    ASSERT_EQ(menu->menuChoiceIndex, slot);
    Frames(20);
    Confirm();
    ASSERT_EQ(menu->state, STATE::FILE_SELECT_2);
    Frames(40);  // the art and the figure in place
  }

  qmtest::WindowShots shots;
};

TEST_F(WindowFileConfirmTest, TheSavedHeroAndHisFourFiguresAreDrawnAndTwoSlotsShowTheirOwn) {
  QM_REQUIRE_DISPLAY();
  E().screen().SetSize(960, 540);
  WriteTwoSlots();
  Frames(90);
  Shoot("file_confirm_title");  // the window's fonts lay the texts out from here on
  ToFileSelect();
  ASSERT_NO_FATAL_FAILURE(ConfirmSlot(0));
  EXPECT_EQ(menu->file_stats_text->text(), "49%\n\n100%\n\n50%\n\n1234");
  Shoot("file_confirm_slot_0");
  const Dress first = Drawn();
  EXPECT_TRUE(Near(first.bat, Hex("b15930"))) << "the first bat";
  EXPECT_TRUE(Near(first.armour, Hex("22b650"))) << "the third armour";
  EXPECT_TRUE(Near(first.hair, Hex("51271a"))) << "the sixth hair";
  const std::vector<eng::Rect> money_0 = Glyphs(6);
  ASSERT_NO_FATAL_FAILURE(ExpectFourLinesDrawn("file_confirm_slot_0"));
  Shoot("file_confirm_slot_0");
  const eng::Rect money = Union(money_0);
  const std::vector<eng::Color32> money_drawn_0 = Over(money);

  Cancel();
  Frames(20);
  ASSERT_NO_FATAL_FAILURE(ConfirmSlot(1));
  EXPECT_EQ(menu->file_stats_text->text(), "100%\n\n9%\n\n0%\n\n56");
  Shoot("file_confirm_slot_1");
  const Dress second = Drawn();
  EXPECT_TRUE(Near(second.bat, Hex("c31736"))) << "the third bat";
  EXPECT_FALSE(Near(second.bat, first.bat, 30)) << "the bats differ";
  EXPECT_TRUE(Near(second.armour, first.armour, 4)) << "the same armour";
  EXPECT_TRUE(Near(second.hair, first.hair, 4)) << "the same hair";
  EXPECT_GT(Differing(money_drawn_0, Over(money)), 20) << "the money line reads otherwise";
  ASSERT_NO_FATAL_FAILURE(ExpectFourLinesDrawn("file_confirm_slot_1"));
  EXPECT_EQ(qmtest::RecentErrors(), "");
}

// A new game: the hero as he starts (no bat: the art shows where the bat stands; the first armour
// and hair), and four lines at nothing.
TEST_F(WindowFileConfirmTest, ANewGamesHeroHoldsNoBat) {
  QM_REQUIRE_DISPLAY();
  E().screen().SetSize(960, 540);
  WriteTwoSlots();
  Frames(90);
  Shoot("file_confirm_title");
  ToFileSelect();
  ASSERT_NO_FATAL_FAILURE(ConfirmSlot(2));
  EXPECT_EQ(menu->file_stats_text->text(), "0%\n\n0%\n\n0%\n\n0");
  Shoot("file_confirm_new_game");
  const Dress dress = Drawn();
  const eng::Vec3 bat = FigurePixel(PI::BAT_LIGHT);
  ASSERT_NE(Figure(), nullptr);
  Figure()->SetEnabled(false);
  Shoot("file_confirm_new_game_without_figure");
  EXPECT_TRUE(Same(dress.bat, shots.At(bat))) << "no bat drawn";
  EXPECT_FALSE(Same(dress.armour, shots.At(FigurePixel(PI::ARMOR_LIGHT)))) << "the figure is drawn";
  Figure()->SetEnabled(true);
  EXPECT_TRUE(Near(dress.armour, Hex("d78149"))) << "the first armour";
  EXPECT_TRUE(Near(dress.hair, Hex("fd6b9b"))) << "the first hair";
  ASSERT_NO_FATAL_FAILURE(ExpectFourLinesDrawn("file_confirm_new_game"));
}

}  // namespace
}  // namespace openingtest

#endif  // QM_HAVE_WINDOW
