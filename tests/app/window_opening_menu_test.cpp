// The opening menu in the desktop window: the title with its login button over the art, then
// file select with its slot boxes, both drawn through the HUD camera over the title room.
#include <gtest/gtest.h>

#if QM_HAVE_WINDOW  // built with the window back end

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/csv_reader.h"
#include "core/db.h"
#include "core/gl.h"
#include "core/save_data_handler.h"
#include "engine/formats/png_codec.h"
#include "engine/render/camera.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/ui_system.h"
#include "engine/window/window.h"
#include "level/animated_tile_logic.h"
#include "port/manager/test_mgr.h"
#include "port/privacy_policy_check_button.h"
#include "port/tv_hud_logic.h"
#include "publisher/kvsdk_manager.h"
#include "tests/app/opening_menu_fixture.h"
#include "tests/support/virtual_display.h"

namespace openingtest {
namespace {

class WindowOpeningMenuTest : public OpeningMenuTest {
 protected:
  void TearDown() override {
    window.reset();
    TestMgr::bHandleMode = false;
    OpeningMenuTest::TearDown();
  }
  void Shoot() {
    std::string err;
    if (!window) {
      window = eng::Window::Open(E(), {.width = 960, .height = 540}, &err);
      ASSERT_TRUE(window) << err;
    }
    ASSERT_TRUE(eng::RunWindowFrames(E(), *window, {.frames = 2, .screenshot = {}}, &err)) << err;
    img = window->CaptureFrame();
  }
  // The captured colour at a screen point (pixels of the engine's screen, origin bottom left).
  eng::Color32 AtScreen(eng::Vec2 s) { return AtScreenIn(img, s); }
  eng::Color32 AtScreenIn(const eng::RgbaImage& image, eng::Vec2 s) {
    const eng::RectInt c = window->contentRect();
    const int px =
        c.x + static_cast<int>(s.x * static_cast<float>(c.width) / static_cast<float>(E().screen().width));
    const int py = image.height - 1 -
                   (c.y + static_cast<int>(s.y * static_cast<float>(c.height) /
                                           static_cast<float>(E().screen().height)));
    if (px < 0 || py < 0 || px >= image.width || py >= image.height) return {};  // off the picture
    const size_t i =
        (static_cast<size_t>(py) * static_cast<size_t>(image.width) + static_cast<size_t>(px)) * 4;
    return {image.rgba[i], image.rgba[i + 1], image.rgba[i + 2], image.rgba[i + 3]};
  }
  // The captured colour at a world point seen by the HUD camera.
  eng::Color32 At(eng::Vec3 world) { return AtIn(img, world); }
  eng::Color32 AtIn(const eng::RgbaImage& image, eng::Vec3 world) {
    const eng::Vec3 s = QM2::gui_camera->WorldToScreenPoint(world);
    return AtScreenIn(image, {s.x, s.y});
  }
  static bool Near(eng::Color32 a, eng::Color32 b, int tolerance = 12) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
  }
  static int Brightness(eng::Color32 c) { return c.r + c.g + c.b; }
  // The credits' glyphs that show ink in the last picture (a pixel of the glyph's box that changes
  // when the credits are hidden, with the scroll held still for the second picture), and how many
  // glyphs there are.
  std::pair<int, int> InkedCreditGlyphs() {
    eng::RichText& credits = *menu->credits_text;
    const eng::RgbaImage shown = img;
    const float scale = E().time().timeScale;
    E().time().timeScale = 0;
    credits.SetEnabled(false);
    Shoot();
    credits.SetEnabled(true);
    E().time().timeScale = scale;
    const eng::RgbaImage hidden = img;
    img = shown;
    int inked = 0, glyphs = 0;
    for (const eng::CharacterInfo& ch : credits.textInfo().characterInfo) {
      if (!ch.isVisible) continue;
      ++glyphs;
      const eng::Vec3 lo = credits.transform().TransformPoint({ch.bottomLeft.x, ch.bottomLeft.y, 0});
      const eng::Vec3 hi = credits.transform().TransformPoint({ch.topRight.x, ch.topRight.y, 0});
      bool ink = false;
      for (float x = lo.x; x <= hi.x && !ink; x += 0.04f)
        for (float y = lo.y; y <= hi.y && !ink; y += 0.04f)
          ink = !Near(AtIn(shown, {x, y, 0}), AtIn(hidden, {x, y, 0}), 40);
      inked += ink;
    }
    return {inked, glyphs};
  }
  // The screen rectangle of a graphic on a canvas, as drawn.
  eng::Rect ScreenRectOf(const eng::Graphic* g) {
    for (const eng::UIDrawItem& it : E().Service<eng::UISystem>().DrawList())
      if (it.graphic == g) return it.screenRect;
    ADD_FAILURE() << "not drawn";
    return {};
  }
  std::unique_ptr<eng::Window> window;
  eng::RgbaImage img;
};

TEST_F(WindowOpeningMenuTest, TheTitleAndFileSelectAreDrawnOverTheRoom) {
  QM_REQUIRE_DISPLAY();
  E().screen().SetSize(960, 540);
  Frames(90);  // the splash has faded
  Shoot();
  const eng::Vec3 centre = menu->transform().position();
  const eng::Vec3 login = menu->loginButton->transform().position();
  auto art_beside = [&](eng::Vec3 p) { return At({centre.x + 12.f, p.y, 0}); };  // only the art there
  const eng::Color32 art = art_beside(login);
  EXPECT_GT(art.r + art.g + art.b, 40);  // the art, not the black splash
  EXPECT_FALSE(Near(At(login), art)) << "the login button is drawn";

  LogIn();
  Frames(30);
  Confirm();
  ASSERT_EQ(menu->state, STATE::FILE_SELECT_1);
  Frames(60);
  Shoot();
  EXPECT_TRUE(Near(At(login), art_beside(login), 6)) << "the login button is gone";
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const eng::Vec3 box = Box(i)->transform().position() + eng::Vec3{4.f, 0, 0};  // boxes stand right of their place
    EXPECT_FALSE(Near(At(box), art_beside(box)));
  }
}

// The consent box shows its tick once ticked; a login tried without it is refused with the "please
// tick" tip over the box, which slides in, holds and fades.
TEST_F(WindowOpeningMenuTest, TheConsentBoxShowsItsTickAndALoginWithoutItShowsTheTip) {
  QM_REQUIRE_DISPLAY();
  E().screen().SetSize(960, 540);
  Frames(90);
  PrivacyPolicyCheckButton& box = *menu->privacyPolicyCheckButton;
  ASSERT_NE(box.checkMark, nullptr);
  ASSERT_NE(box.disCheckedTip, nullptr);
  ASSERT_FALSE(box.isChecked);
  // The pixels over the box and around it; the tick's ink changes those of the box.
  const eng::Vec3 at = box.checkButton->transform().position();
  auto over_box = [&] {
    std::vector<eng::Color32> px;
    for (float dx = -0.5f; dx <= 0.5f; dx += 0.05f)
      for (float dy = -0.5f; dy <= 0.5f; dy += 0.05f) px.push_back(At({at.x + dx, at.y + dy, 0}));
    return px;
  };
  auto changed = [](const std::vector<eng::Color32>& a, const std::vector<eng::Color32>& b) {
    int n = 0;
    for (size_t i = 0; i < a.size(); ++i)
      n += std::abs(a[i].r - b[i].r) + std::abs(a[i].g - b[i].g) + std::abs(a[i].b - b[i].b) > 90;
    return n;
  };
  Shoot();
  EXPECT_FALSE(box.checkMark->activeSelf());
  const std::vector<eng::Color32> unticked = over_box();
  box.Toggle();
  ASSERT_TRUE(box.checkMark->activeSelf());
  Shoot();
  const std::vector<eng::Color32> ticked = over_box();
  EXPECT_GT(changed(unticked, ticked), 8) << "the tick is drawn";
  // Its ink is darker than the box it is drawn on.
  int darker = 0;
  for (size_t i = 0; i < ticked.size(); ++i)
    darker += ticked[i].r + ticked[i].g + ticked[i].b + 90 < unticked[i].r + unticked[i].g + unticked[i].b;
  EXPECT_GT(darker, 10);
  box.Toggle();
  EXPECT_FALSE(box.checkMark->activeSelf());

  // The login is refused, and says why.
  menu->DoLogin();
  EXPECT_FALSE(KVSDKManager::IsLogining);
  EXPECT_TRUE(box.disCheckedTip->activeSelf());
  auto* tip = box.disCheckedTip->GetComponent<eng::RichText>();
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip->text(), DB::_Translate("OP_PRIVACY_TIP"));
  EXPECT_NE(tip->text(), "OP_PRIVACY_TIP");
  Frames(30);  // in and holding
  EXPECT_GT(tip->alpha(), 0.9f);
  Shoot();
  const eng::Vec3 tip_at = box.disCheckedTip->transform().position();
  int lit = 0;
  for (float dx = 0.2f; dx < 6.f; dx += 0.1f) {
    const eng::Color32 c = At({tip_at.x + dx, tip_at.y, 0});
    lit += c.r > 180 && c.g > 150 && c.b < 140;  // the tip's warm yellow
  }
  EXPECT_GT(lit, 3) << "the tip is drawn";
  EXPECT_TRUE(E().RunUntil([&] { return !box.disCheckedTip->activeSelf(); }, 600)) << "the tip fades and goes";
  EXPECT_EQ(tip->alpha(), 0.f);
}

// Slot 0's file on the disk is damaged: it is kept aside byte for byte, and file select says so on
// the slot's box (drawn inside it), not only in the terminal; the other slots read as new games.
TEST_F(WindowOpeningMenuTest, ADamagedSlotFileIsNamedOnItsBox) {
  QM_REQUIRE_DISPLAY();
  E().screen().SetSize(960, 540);
  const std::vector<uint8_t> damaged{'n', 'o', 't', ' ', 'a', ' ', 's', 'a', 'v', 'e', 0, 7};
  E().files().WriteBytes(SaveDataHandler::FilePath(SaveDataHandler::StoredName("file_0")), damaged);
  Frames(90);
  ToFileSelect();
  Frames(30);
  const std::string notice = DB::_Translate("OP_SAVE_KEPT_ASIDE");
  EXPECT_NE(Label(0).find(notice), std::string::npos) << Label(0);
  for (int i = 1; i < 4; ++i) EXPECT_EQ(Label(i).find(notice), std::string::npos) << i << ": " << Label(i);
  ASSERT_EQ(SaveDataHandler::kept_unreadable_slots.count(0), 1u);
  EXPECT_EQ(E().files().ReadBytes(SaveDataHandler::kept_unreadable_slots.at(0)), damaged);

  Shoot();
  // every glyph of the label within the box, and the notice's warm colour drawn there only
  eng::RichText& label = *Box(0)->_text;
  const eng::Rect box = Box(0)->_box_sprite->bounds();
  int glyphs = 0;
  for (const eng::CharacterInfo& ch : label.textInfo().characterInfo) {
    if (!ch.isVisible) continue;
    ++glyphs;
    for (eng::Vec2 p : {ch.bottomLeft, ch.topRight}) {
      const eng::Vec3 w = label.transform().TransformPoint({p.x, p.y, 0});
      EXPECT_TRUE(w.x >= box.x && w.y >= box.y && w.x <= box.x + box.w && w.y <= box.y + box.h)
          << "a glyph at (" << w.x << ", " << w.y << ") outside the box";
    }
  }
  EXPECT_GT(glyphs, 8);
  auto warm_pixels = [&](int i) {
    const eng::Rect b = Box(i)->_box_sprite->bounds();
    int n = 0;
    for (float x = b.x; x < b.x + b.w; x += 0.05f)
      for (float y = b.y; y < b.y + b.h; y += 0.05f) {
        const eng::Color32 c = At({x, y, 0});
        n += c.r > 170 && c.g > 100 && c.g < 190 && c.b < 110;
      }
    return n;
  };
  EXPECT_GT(warm_pixels(0), 20) << "the notice is drawn";
  EXPECT_EQ(warm_pixels(1), 0);
}

// The credits by keys, from slot 0 as a player goes: down to the copy icon, along the icons' row to
// the credits box, and E. Until then the credits' speed icon shows nothing (on the title it stood as
// a badge at the top right). The credits roll over the art alone: every line drawn, climbing as
// they go; Space closes them onto the credits box with the back sound.
TEST_F(WindowOpeningMenuTest, TheCreditsRollByKeysAndSpaceClosesThemOntoTheirBox) {
  QM_REQUIRE_DISPLAY();
  E().screen().SetSize(960, 540);
  Frames(90);
  Shoot();
  const eng::Vec3 icon = menu->_AT_array[8]->transform().position();
  EXPECT_TRUE(Near(At(icon), At(icon + eng::Vec3{-6.f, 0, 0}), 6))
      << "nothing stands at the speed icon's place";
  ToFileSelect();
  for (eng::Key k : {eng::Key::DownArrow, eng::Key::DownArrow, eng::Key::DownArrow, eng::Key::DownArrow,
                     eng::Key::RightArrow, eng::Key::RightArrow, eng::Key::RightArrow})
    Press(k);
  ASSERT_EQ(menu->menuChoiceIndex, 6);
  Frames(20);
  Shoot();
  const eng::Vec3 slot0 = Box(0)->transform().position() + eng::Vec3{4.f, 0, 0};
  const eng::Color32 slot_drawn = At(slot0);
  ASSERT_FALSE(Near(slot_drawn, At(slot0 + eng::Vec3{-14.f, -10.f, 0}), 6)) << "the slot box is drawn";

  Press(eng::Key::E);
  ASSERT_EQ(menu->state, STATE::CREDITS);
  Frames(60);
  Shoot();
  const auto [inked, glyphs] = InkedCreditGlyphs();
  EXPECT_GT(glyphs, 20);
  EXPECT_GE(inked, glyphs * 9 / 10) << "the credits are drawn, their small lines too";
  EXPECT_TRUE(Near(At(slot0), At(slot0 + eng::Vec3{-14.f, -10.f, 0}), 6)) << "the boxes are gone";
  const float first = menu->credits_text->transform().position().y;
  Frames(90);
  Shoot();
  EXPECT_GT(menu->credits_text->transform().position().y, first + 1.f) << "the credits climb";
  EXPECT_GE(InkedCreditGlyphs().first, glyphs * 9 / 10) << "and are drawn where they are";

  qmtest::ClearSfxPlays();
  Press(eng::Key::Space);
  EXPECT_EQ(menu->state, STATE::FILE_SELECT_1);
  EXPECT_EQ(menu->menuChoiceIndex, 6);
  EXPECT_TRUE(Played("intro_menu_back"));
  Frames(30);
  Shoot();
  EXPECT_FLOAT_EQ(menu->credits_text->alpha(), 0.f);
  EXPECT_LT(InkedCreditGlyphs().first, glyphs / 10)
      << "the credits are gone (the file select's boxes stand there)";
  EXPECT_FALSE(Near(At(slot0), At(slot0 + eng::Vec3{-14.f, -10.f, 0}), 6)) << "the file select is back";
  EXPECT_EQ(qmtest::RecentErrors(), "");
}

// The credits read one sheet for every language: in the Chinese game and in the English one they
// hold each of its cells, every glyph drawn, and each line stands centred on the screen. Held E
// shows the fast-forward picture at the speed icon's place (white, not a flat square), held K the
// same picture mirrored; K held rolls the credits back down the screen to their start and only
// there closes them onto the credits box with the back sound.
TEST_F(WindowOpeningMenuTest, TheCreditsShowTheirSheetCentredInBothLanguagesWithTheirSpeedPicture) {
  QM_REQUIRE_DISPLAY();
  E().screen().SetSize(960, 540);
  Frames(90);
  std::vector<std::string> cells;
  for (const CSVRow& row : CSVReader::Read("Data/Quillmere 2 - Spread Sheets - Intro Credits File"))
    for (const char* column : {"Category", "Name", "Reason"})
      if (auto cell = row.find(column); cell != row.end() && !cell->second.empty())
        cells.push_back(cell->second);
  ASSERT_GT(cells.size(), 5u);
  ToFileSelect();
  for (eng::Key k : {eng::Key::DownArrow, eng::Key::DownArrow, eng::Key::DownArrow, eng::Key::DownArrow,
                     eng::Key::RightArrow, eng::Key::RightArrow, eng::Key::RightArrow})
    Press(k);
  ASSERT_EQ(menu->menuChoiceIndex, 6);
  eng::RichText& credits = *menu->credits_text;
  std::string first_text;
  for (const char* language : {"CHINESE", "ENGLISH"}) {
    SCOPED_TRACE(language);
    DB::GAME_LANGUAGE = language;
    director->ChangeLang();
    Frames(5);
    Press(eng::Key::E);
    ASSERT_EQ(menu->state, STATE::CREDITS);
    Frames(60);
    Shoot();
    for (const std::string& cell : cells) EXPECT_NE(credits.text().find(cell), std::string::npos) << cell;
    if (first_text.empty()) first_text = credits.text();
    EXPECT_EQ(credits.text(), first_text) << "the same sheet in every language";
    EXPECT_TRUE(credits.missingCharacters().empty());
    const auto [inked, glyphs] = InkedCreditGlyphs();
    EXPECT_GE(inked, glyphs * 9 / 10) << "the credits are drawn";
    // Each line's glyphs reach as far left of the screen's middle as right of it.
    std::map<int, std::pair<float, float>> lines;  // line -> screen x from, to
    for (const eng::CharacterInfo& ch : credits.textInfo().characterInfo) {
      if (!ch.isVisible) continue;
      const float lo =
          QM2::gui_camera
              ->WorldToScreenPoint(credits.transform().TransformPoint({ch.bottomLeft.x, ch.bottomLeft.y, 0}))
              .x;
      const float hi =
          QM2::gui_camera
              ->WorldToScreenPoint(credits.transform().TransformPoint({ch.topRight.x, ch.topRight.y, 0}))
              .x;
      auto [it, fresh] = lines.try_emplace(ch.lineNumber, lo, hi);
      if (!fresh) it->second = {std::min(it->second.first, lo), std::max(it->second.second, hi)};
    }
    EXPECT_GT(lines.size(), 5u);
    const float middle = static_cast<float>(E().screen().width) / 2;
    for (const auto& [line, span] : lines)
      EXPECT_NEAR((span.first + span.second) / 2, middle, 12.f) << "line " << line;

    const eng::Vec3 icon = menu->_AT_array[8]->transform().position();
    auto white = [](eng::Color32 c) { return c.r > 225 && c.g > 225 && c.b > 225; };
    Dev().PressKey(eng::Key::E);
    Frames(10);
    Shoot();
    EXPECT_TRUE(white(At(icon))) << "fast forward";
    Dev().ReleaseKey(eng::Key::E);
    Frames(1);
    qmtest::ClearSfxPlays();
    Dev().PressKey(eng::Key::K);
    Frames(3);
    Shoot();
    EXPECT_TRUE(white(At(icon))) << "rolling back";
    EXPECT_EQ(menu->_AT_array[8]->transform().localScale(), GL::flipped_x) << "the picture mirrored";
    // Rolled back down to where they started, and closed there.
    const float start_y = menu->_credits_text_start_location.y;
    float lowest = credits.transform().localPosition().y, last = lowest;
    int open_frames = 0;
    bool climbed = false;
    EXPECT_TRUE(E().RunUntil(
        [&] {
          if (menu->state != STATE::CREDITS) return true;
          const float y = credits.transform().localPosition().y;
          climbed = climbed || y > last + 1e-4f;
          last = y;
          lowest = std::min(lowest, y);
          ++open_frames;
          return false;
        },
        600));
    Dev().ReleaseKey(eng::Key::K);
    EXPECT_FALSE(climbed) << "K rolls them back";
    EXPECT_GT(open_frames, 10) << "they roll back before they close";
    EXPECT_NEAR(lowest, start_y, 1e-3f) << "back at their start";
    EXPECT_EQ(menu->state, STATE::FILE_SELECT_1);
    EXPECT_EQ(menu->menuChoiceIndex, 6);
    EXPECT_TRUE(Played("intro_menu_back"));
    Frames(10);
  }
  EXPECT_EQ(qmtest::RecentErrors(), "");
  DB::GAME_LANGUAGE = "CHINESE";
  director->ChangeLang();
}

// Backspace on the title's options page asks whether to leave the game. At the desk E answers 确定:
// that button is drawn lit and 取消 dim, and the page's lines do not show through the question.
TEST_F(WindowOpeningMenuTest, TheQuitQuestionLightsTheAnswerConfirmGivesOverAHiddenPage) {
  QM_REQUIRE_DISPLAY();
  E().screen().SetSize(960, 540);
  TestMgr::bHandleMode = true;  // the keyboard map drives the menus, as at the desk
  Frames(90);
  ToFileSelect();
  for (eng::Key k : {eng::Key::DownArrow, eng::Key::DownArrow, eng::Key::DownArrow, eng::Key::DownArrow,
                     eng::Key::RightArrow, eng::Key::RightArrow})
    Press(k);
  ASSERT_EQ(menu->menuChoiceIndex, 9);
  ASSERT_NO_FATAL_FAILURE(AskQuitFromTheOptionsPage());
  TVHudLogic& hud = *QM2::tv_hud;
  Shoot();
  const eng::Rect sure = ScreenRectOf(hud.confirm_sure_face), cancel = ScreenRectOf(hud.confirm_cancel_face);
  const eng::Color32 sure_face = AtScreen({sure.x + 4, sure.y + 4}),
                     cancel_face = AtScreen({cancel.x + 4, cancel.y + 4});
  EXPECT_GT(Brightness(sure_face), Brightness(cancel_face) + 150) << "确定 lit, 取消 dim";
  EXPECT_FLOAT_EQ(hud.confirm_sure_label->alpha(), 1.f);
  EXPECT_LT(hud.confirm_cancel_label->alpha(), hud.confirm_sure_label->alpha());
  // Over the panel, away from the question and the buttons, the page's glyphs leave no trace.
  const eng::Graphic* panel =
      hud._confirm_dialog->transform().Find("Panel")->object()->GetComponent<eng::Image>();
  const eng::Rect box = ScreenRectOf(panel);
  const eng::Color32 plain = AtScreen({box.x + 6, box.y + 6});
  const eng::Rect question = ScreenRectOf(hud.confirm_question);
  int under = 0;
  for (const eng::UIDrawItem& it : E().Service<eng::UISystem>().DrawList()) {
    if (it.graphic != QM2::director->options_text) continue;
    for (const eng::UIGlyph& g : it.glyphs) {
      const eng::Vec2 c = (g.screenCorners[0] + g.screenCorners[2]) * 0.5f;
      auto inside = [c](const eng::Rect& r) {
        return c.x > r.x && c.y > r.y && c.x < r.xMax() && c.y < r.yMax();
      };
      if (!inside(box) || inside(question) || inside(sure) || inside(cancel)) continue;
      ++under;
      for (float dx = -3; dx <= 3; dx += 1)
        for (float dy = -3; dy <= 3; dy += 1) {
          const eng::Color32 px = AtScreen({c.x + dx, c.y + dy});
          EXPECT_TRUE(Near(px, plain, 2)) << "a page glyph shows through at (" << c.x << ", " << c.y << ")";
        }
    }
  }
  EXPECT_GT(under, 5) << "the page's lines stand under the panel";
  // E answers as the lit button says.
  Press(eng::Key::E);
  EXPECT_TRUE(E().screen().quitRequested);
}

}  // namespace
}  // namespace openingtest

#endif  // QM_HAVE_WINDOW
