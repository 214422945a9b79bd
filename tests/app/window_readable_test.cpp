// Pictures a person can read: in the second demo room the hero shows in its own colour where it
// stands and the tiles show no numbers unless the F3 overlay is on; the title's file boxes show
// their labels in Chinese and in English through the installed fonts.
#include <gtest/gtest.h>

#if QM_HAVE_WINDOW  // built with the window back end

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/main_scene.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/rich_text.h"
#include "engine/window/family_art.h"
#include "engine/window/window.h"
#include "level/level_build_logic.h"
#include "port/manager/test_mgr.h"
#include "port/tv_hud_logic.h"
#include "tests/support/main_scene_stage.h"
#include "tests/app/opening_menu_fixture.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/hub_reset.h"
#include "tests/support/virtual_display.h"
#include "tests/support/window_shots.h"

namespace {

// The channels are 8-bit and promote to int before the subtraction, so a difference can go
// negative and std::abs sees its true size. The tolerance is inclusive and per channel; alpha is
// not compared.
bool Near(eng::Color32 a, eng::Color32 b, int tol) {
  return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

class WindowReadableRoomTest : public qmtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_TRUE(qmtest::StartMainScene(E()));
  }
  // The window goes first, while the engine it was drawing is still up. The services and the room
  // templates are static, so they would otherwise carry over into the next test in the same
  // process.
  void TearDown() override {
    shots.window.reset();
    qmtest::ResetHub();
    EngineTest::TearDown();
    QM2::services = CoreServices{};
    LevelBuildLogic::templates_in_memory.clear();
  }
  // Pixels of the tiles' number ink (the built-in font's white) in the lower fifth of the picture,
  // where the room's floor is.
  int NumberInk() const {
    // Counts in the last capture, so a Shoot must come first. Rows count up from the bottom: with
    // a content height of 720 the loop covers y = 2 to 143. The match is exact, so glyph edges
    // blended with the floor are not counted.
    int n = 0;
    const eng::RectInt c = shots.window->contentRect();
    for (int y = 2; y < c.height / 5; ++y)
      for (int x = 0; x < c.width; ++x)
        n += shots.Rgb({static_cast<float>(x), static_cast<float>(y)}) == 0xfafafau;
    return n;
  }
  qmtest::WindowShots shots;
};

// Takes two captures of one room, without and then with the overlay, so that the absence and the
// presence of the numbers are judged by the same count.
TEST_F(WindowReadableRoomTest, TheHeroShowsInItsColourAndTileNumbersOnlyWithTheOverlay) {
  QM_REQUIRE_DISPLAY();
  ASSERT_TRUE(qmtest::OpenRoomAtDoor(E(), "demo_room_02", std::nullopt, 2, 2));
  if (QM2::tv_hud) QM2::tv_hud->DirectSetScreen(0.f);
  Frames(30);
  shots.cam = eng::Camera2D::main();
  ASSERT_NE(shots.cam, nullptr);
  shots.Shoot(E());
  shots.Save("readable_demo_room_02");
  // The hero's drawing and its box on the screen.
  eng::SpriteRenderer* hero = nullptr;
  // Both conditions matter, since the hero may have other renderers below it. If several match,
  // the last one wins; if none does, the assert below stops the test before the null pointer is
  // used.
  for (eng::SpriteRenderer* s :
       QM2::vizu_script->GetTransform()->object()->GetComponentsInChildren<eng::SpriteRenderer>())
    if (s->drawing() && s->object()->name() == "Graphic") hero = s;
  ASSERT_NE(hero, nullptr);
  const eng::Rect b = hero->bounds();
  ASSERT_TRUE(shots.InsidePicture({b.x + b.w / 2, b.y + b.h / 2, 0}, 20));
  // The opposite corners of the hero's bounds, in screen pixels: lo is the lower left and hi the
  // upper right, which the inside test below relies on.
  const eng::Vec3 lo = shots.Screen({b.x, b.y, 0}), hi = shots.Screen({b.xMax(), b.yMax(), 0});
  int own = 0, elsewhere = 0;
  const eng::RectInt c = shots.window->contentRect();
  for (int y = 0; y < c.height; y += 1)
    for (int x = 0; x < c.width; x += 1) {
      const uint32_t rgb = shots.Rgb({static_cast<float>(x), static_cast<float>(y)});
      // The casts keep the low byte of each shift: for 0x29335c, rgb >> 8 is 0x2933 and the cast
      // leaves 0x33, the green.
      const eng::Color32 px{static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
                            static_cast<uint8_t>(rgb), 255};
      if (!Near(px, eng::placeholder::kHeroScarf, 24)) continue;
      // One pixel of slack on each side absorbs the rounding between the fractional bounds and
      // whole pixels.
      const bool inside = x >= lo.x - 1 && x <= hi.x + 1 && y >= lo.y - 1 && y <= hi.y + 1;
      (inside ? own : elsewhere)++;
    }
  // The first check keeps the second from being meaningless. The division is whole-number: with
  // own at 21 the limit is 5, so at most 4 stray pixels pass.
  EXPECT_GT(own, 20) << "the hero's colour where the hero stands";
  EXPECT_LT(elsewhere, own / 4) << "the hero's colour is its own";
  EXPECT_EQ(NumberInk(), 0) << "tile numbers without the overlay";

  shots.window->SetDebugOverlay(true);
  shots.Shoot(E());
  shots.Save("readable_demo_room_02_f3");
  EXPECT_GT(NumberInk(), 200) << "tile numbers with the overlay";
}

TEST_F(WindowReadableRoomTest, TheOptionsMenuDrawsOnItsPanel) {
  QM_REQUIRE_DISPLAY();
  TestMgr::bHandleMode = true;
  bool done = false;
  QM2::level_builder->OpenLevel("demo_room_01", [&done] { done = true; });
  // Waits for both signs, the builder's callback and the cleared loading flag, and gives up after
  // 600 frames. The flag alone could not tell a finished load from one that has not begun.
  ASSERT_TRUE(E().RunUntil([&done] { return done && !QM2::level_load_in_progress; }, 600));
  QM2::save_file->guideSeqProgress = 4;
  if (QM2::tv_hud) QM2::tv_hud->DirectSetScreen(0.f);
  Frames(65);
  Press(eng::Key::P);
  ASSERT_TRUE(QM2::game_paused);
  Frames(20);
  shots.cam = eng::Camera2D::main();
  shots.Shoot(E());
  shots.Save("readable_options_menu");
}

}  // namespace

namespace openingtest {
namespace {

class WindowTitleTextTest : public OpeningMenuTest {
 protected:
  void TearDown() override {
    shots.window.reset();
    OpeningMenuTest::TearDown();
  }
  // The captured pixels inside a label's box.
  std::vector<uint32_t> LabelPixels(const eng::RichText& label) {
    // Corners 0 and 2 are diagonal opposites, and the min and max below make it irrelevant which
    // of them is lower or further left.
    const auto corners = label.rectTransform().GetWorldCorners();
    const eng::Vec3 a = QM2::gui_camera->WorldToScreenPoint(corners[0]);
    const eng::Vec3 b = QM2::gui_camera->WorldToScreenPoint(corners[2]);
    const eng::RectInt c = shots.window->contentRect();
    // The camera answers in the engine's screen units while the capture is indexed in content
    // pixels. With a screen 1920 wide and content 1280 wide, x = 960 becomes 640.
    const float sx = static_cast<float>(c.width) / static_cast<float>(E().screen().width);
    const float sy = static_cast<float>(c.height) / static_cast<float>(E().screen().height);
    const int x0 = static_cast<int>(std::min(a.x, b.x) * sx), x1 = static_cast<int>(std::max(a.x, b.x) * sx);
    const int y0 = static_cast<int>(std::min(a.y, b.y) * sy), y1 = static_cast<int>(std::max(a.y, b.y) * sy);
    std::vector<uint32_t> px;
    // The box is clamped to the picture, both ends included. A label wholly outside yields an
    // empty list, which the callers' ink counts then reject. The fixed row-by-row order lets two
    // captures of one label be compared index by index.
    for (int y = std::max(0, y0); y <= std::min(c.height - 1, y1); ++y)
      for (int x = std::max(0, x0); x <= std::min(c.width - 1, x1); ++x)
        px.push_back(shots.Rgb({static_cast<float>(x), static_cast<float>(y)}));
    return px;
  }
  qmtest::WindowShots shots;
};

// The title before the login: the game's name, the login button's label and the consent sentence
// are drawn in both languages (inside the screen), and none of the file boxes shows over the title.
TEST_F(WindowTitleTextTest, TheTitleShowsTheGamesNameAndTheLoginLabel) {
  QM_REQUIRE_DISPLAY();
  ASSERT_NE(menu->game_name_text, nullptr);
  ASSERT_NE(menu->loginButton, nullptr);
  eng::RichText* login = menu->loginButton->GetComponentInChildren<eng::RichText>(true);
  ASSERT_NE(login, nullptr);
  ASSERT_TRUE(menu->privacyPolicyCheckButton && menu->privacyPolicyCheckButton->textPrivacy);
  eng::RichText* consent = menu->privacyPolicyCheckButton->textPrivacy->GetComponent<eng::RichText>();
  ASSERT_NE(consent, nullptr);
  for (const char* language : {"CHINESE", "ENGLISH"}) {
    SCOPED_TRACE(language);
    if (DB::GAME_LANGUAGE != language) {
      DB::GAME_LANGUAGE = language;
      director->ChangeLang();
    }
    Frames(30);
    // Either title state is accepted, as the menu may have moved from one to the other during the
    // frames above.
    ASSERT_TRUE(menu->state == STATE::GAME_TITLE_START || menu->state == STATE::GAME_TITLE);
    EXPECT_EQ(menu->game_name_text->text(), DB::_Translate("OP_GAME_NAME"));
    EXPECT_EQ(login->text(), DB::_Translate("OP_LOGIN"));
    EXPECT_EQ(consent->text(), DB::_Translate("OP_PRIVACY_CONSENT"));
    for (int i : {4, 5, 6, 7, 8, 9, 20}) {
      if (Box(i) && Box(i)->_text) {
        EXPECT_LT(Box(i)->_text->alpha(), 0.05f) << "box " << i << " on the title";
      }
    }
    shots.Shoot(E(), 1280, 720);
    shots.Save(std::string("readable_title_name_") + language);
    std::vector<std::vector<uint32_t>> shown;
    for (eng::RichText* text : {menu->game_name_text, login, consent}) {
      EXPECT_TRUE(text->missingCharacters().empty()) << text->text();
      shown.push_back(LabelPixels(*text));
    }
    // Text is found by difference: the labels are hidden, the scene is captured again, and pixels
    // that changed are ink. This needs no knowledge of the font's colour or of the art behind it,
    // but both captures must have the same size.
    menu->game_name_text->SetEnabled(false);
    login->SetEnabled(false);
    consent->SetEnabled(false);
    shots.Shoot(E(), 1280, 720);
    int k = 0;
    for (eng::RichText* text : {menu->game_name_text, login, consent}) {
      const std::vector<uint32_t> hidden = LabelPixels(*text);
      // Equal sizes show that the label's box kept its extent, and keep the index into the first
      // capture within range.
      ASSERT_EQ(hidden.size(), shown[static_cast<size_t>(k)].size());
      int ink = 0;
      for (size_t p = 0; p < hidden.size(); ++p) ink += hidden[p] != shown[static_cast<size_t>(k)][p];
      EXPECT_GT(ink, 40) << text->text();
      ++k;
    }
    // The labels are shown again because the next language's pass captures them first.
    menu->game_name_text->SetEnabled(true);
    login->SetEnabled(true);
    consent->SetEnabled(true);
  }
}

TEST_F(WindowTitleTextTest, TheFileBoxesShowTheirLabelsInChineseAndInEnglish) {
  QM_REQUIRE_DISPLAY();
  // The save is written before the file select is opened, so slot 1 is already filled when the
  // boxes are first checked.
  WriteSlot(1, MoneyAndGemsText());
  for (const char* language : {"CHINESE", "ENGLISH"}) {
    SCOPED_TRACE(language);
    if (DB::GAME_LANGUAGE != language) {
      DB::GAME_LANGUAGE = language;
      director->ChangeLang();
    }
    // The first pass has to leave the title; a later pass that is still on the file select only
    // needs the language change.
    if (menu->state != STATE::FILE_SELECT_1) ToFileSelect();
    Frames(60);
    shots.Shoot(E(), 1280, 720);
    shots.Save(std::string("readable_title_") + language);
    // Text pixels: what changes in each label's box when the labels are hidden.
    std::vector<std::vector<uint32_t>> shown;
    for (int i = 0; i < 4; ++i) {
      ASSERT_NE(Box(i)->_text, nullptr);
      ASSERT_FALSE(Label(i).empty()) << i;
      EXPECT_TRUE(Box(i)->_text->missingCharacters().empty()) << Label(i);
      shown.push_back(LabelPixels(*Box(i)->_text));
    }
    // Only the labels are hidden, so the boxes themselves stay in both captures and do not count
    // as text.
    for (int i = 0; i < 4; ++i) Box(i)->_text->SetEnabled(false);
    shots.Shoot(E(), 1280, 720);
    for (int i = 0; i < 4; ++i) {
      const std::vector<uint32_t> hidden = LabelPixels(*Box(i)->_text);
      ASSERT_EQ(hidden.size(), shown[static_cast<size_t>(i)].size());
      int text = 0;
      for (size_t k = 0; k < hidden.size(); ++k) text += hidden[k] != shown[static_cast<size_t>(i)][k];
      EXPECT_GT(text, 40) << "box " << i << ": " << Label(i);
    }
    for (int i = 0; i < 4; ++i) Box(i)->_text->SetEnabled(true);
  }
}

}  // namespace
}  // namespace openingtest

#endif  // QM_HAVE_WINDOW
