// The play guide in the window with the on-screen controller shown: the bedroom lesson's message
// fades in at the upper middle in its black box, and the blinking left arrow points at the pad. A
// click on the HUD's camera button takes a photo, which the item menu's album page then shows. The
// lessons' pointers stand beside what they name, never over it.
#include <gtest/gtest.h>

#if QM_HAVE_WINDOW  // built with the window back end

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "app/main_scene.h"
#include "core/db.h"
#include "core/i_vizu_script.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "engine/formats/png_codec.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/selectable.h"
#include "engine/ui/utf8.h"
#include "level/level_build_logic.h"
#include "port/guide_panels.h"
#include "port/manager/mgr7151.h"
#include "port/manager/test_mgr.h"
#include "port/manager/view_mgr.h"
#include "port/play_guide_manager.h"
#include "port/screen_shot_capture.h"
#include "port/screen_shot_file_manager.h"
#include "port/tv_hud_logic.h"
#include "port/virtual_controlle_visual_changer.h"
#include "port/virtual_controller.h"
#include "script/director_logic.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/hub_reset.h"
#include "tests/support/main_scene_stage.h"
#include "tests/support/virtual_display.h"
#include "tests/support/window_shots.h"
#include "ui/item_grid_logic.h"
#include "ui/map_name_logic.h"
#include "ui/menu/item_sprite_logic.h"
#include "ui/menu_logic.h"

namespace {

class WindowGuideTest : public qmtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    VirtualController::showOnDesktop = true;  // the TOUCH_CONTROLLER setting
    ASSERT_TRUE(qmtest::StartMainScene(E()));
  }
  void TearDown() override {
    shots.window.reset();
    VirtualController::showOnDesktop = false;
    PlayGuideManager::shown_guide_text.clear();
    PlayGuideManager::preventDoorOpen = PlayGuideManager::preventMenuOpen = false;
    EngineTest::TearDown();
    qmtest::ResetHub();
    LevelBuildLogic::templates_in_memory.clear();
  }
  void Open(const char* room) {
    ASSERT_TRUE(qmtest::OpenRoomAtDoor(E(), room, 9000, 0, 120));
    if (QM2::tv_hud) QM2::tv_hud->DirectSetScreen(0.f);
    Frames(5);
  }
  static bool Yellow(uint32_t c) { return (c >> 16) > 0xa0 && ((c >> 8) & 0xff) > 0x80 && (c & 0xff) < 0x60; }
  static bool White(uint32_t c) { return (c >> 16) > 0xd0 && ((c >> 8) & 0xff) > 0xd0 && (c & 0xff) > 0xd0; }
  qmtest::WindowShots shots;
};

TEST_F(WindowGuideTest, TheBedroomMessageAndItsArrowAreDrawnOverTheRoom) {
  QM_REQUIRE_DISPLAY();
  Open("demo_room_01");
  auto* vc = E().FindObjectOfType<VirtualController>(true);
  auto* guide = E().FindObjectOfType<PlayGuideManager>(true);
  ASSERT_NE(vc, nullptr);
  ASSERT_NE(guide, nullptr);
  ASSERT_NE(QM2::save_file, nullptr);
  QM2::save_file->guideSeqProgress = 0;
  // The bedroom of a new game (its room change names it to the look).
  vc->visualChanger.SetCurrentLevelName("q1_panselo_house_01_vizu");
  guide->StartGuideIfNeed();
  Frames(60);  // the fade takes a third of a second
  const VirtualControlleVisualChanger& look = vc->visualChanger;
  EXPECT_EQ(PlayGuideManager::shown_guide_text, "TUTORIAL_SEQ_00");
  EXPECT_FLOAT_EQ(look.guideTextAlpha, 1.f);
  ASSERT_TRUE(look.leftGuideArrowShown);
  // Its head points down at rest: turned a quarter clockwise, it points left.
  eng::Object* arrow_object = E().Find("leftGuideArrow");
  ASSERT_NE(arrow_object, nullptr);
  EXPECT_EQ(arrow_object->transform().GetChild(0)->object()->GetComponent<eng::RichText>()->text(), "<");
  // The arrow blinks: a capture within one blink shows it near full.
  // 1280 x 720 is 2/3 of the layout's 1920 x 1080; the arrow stands at (220, -243.2) from the middle.
  const eng::Vec2 arrow{640 + 220 * 2.f / 3.f, 360 - 243.2f * 2.f / 3.f};
  int yellow = 0;
  for (int tries = 0; tries < 40 && yellow < 20; ++tries) {
    shots.Shoot(E(), 1280, 720, 3);
    yellow = 0;
    for (uint32_t c : shots.Around(arrow, 20)) yellow += Yellow(c);
  }
  shots.Save("window_guide_message");
  EXPECT_GE(yellow, 20);
  // The message: white text in its black box at the upper middle (300 layout units over the middle).
  int white = 0, black = 0;
  for (float y = 540; y <= 580; y += 2)
    for (float x = 340; x < 940; x += 2) {
      const uint32_t c = shots.Rgb({x, y});
      white += White(c);
      black += c == 0x000000;
    }
  EXPECT_GT(white, 20);
  EXPECT_GT(black, 200);
  // Faded out, the box and text leave the room behind them.
  guide->StopGuideSequence();
  vc->visualChanger.ForceQuit();
  shots.Shoot(E(), 1280, 720, 3);
  int black_after = 0;
  for (float y = 540; y <= 580; y += 2)
    for (float x = 340; x < 940; x += 2) black_after += shots.Rgb({x, y}) == 0x000000;
  EXPECT_LT(black_after, black);
}

TEST_F(WindowGuideTest, AClickOnTheCameraButtonTakesAPhotoThatTheAlbumShows) {
  QM_REQUIRE_DISPLAY();
  Open("q1_panselo_village_01");
  ASSERT_NE(QM2::save_file, nullptr);
  QM2::save_file->guideSeqProgress = 5;  // the lessons are past
  shots.Shoot(E(), 1280, 720, 3);
  auto* capture = E().FindObjectOfType<ScreenShotCapture>(true);
  ASSERT_NE(capture, nullptr);
  ASSERT_NE(capture->cameraButton, nullptr);
  ASSERT_TRUE(capture->cameraButton->object()->activeInHierarchy());
  ScreenShotFileManager* album = ScreenShotFileManager::Instance();
  ASSERT_NE(album, nullptr);
  ASSERT_FALSE(album->FileExistInSlot(0));
  // A click in the middle of the button (the window's pixels are the screen's).
  const eng::Rect button = eng::RectTransformOf(capture->cameraButton->object()).screenRect();
  ASSERT_GT(button.w, 0);
  Dev().SetPointer({button.x + button.w / 2, button.y + button.h / 2});
  Dev().PressPointer();
  shots.Shoot(E(), 1280, 720, 1);
  Dev().ReleasePointer();
  shots.Shoot(E(), 1280, 720, 1);
  ASSERT_TRUE(album->FileExistInSlot(0));
  EXPECT_FALSE(album->FileExistInSlot(1));
  // The thumbnail is the room: the colour at its middle is the one the album must show.
  const std::optional<std::vector<uint8_t>> thumb_file = E().files().ReadBytes(album->GetThumbnailPath(0));
  ASSERT_TRUE(thumb_file.has_value());
  const eng::RgbaImage thumb = eng::DecodePng(*thumb_file);
  ASSERT_EQ(thumb.width, ScreenShotCapture::thumbnailWidth);
  const size_t mid = (static_cast<size_t>(thumb.height / 2) * static_cast<size_t>(thumb.width) +
                      static_cast<size_t>(thumb.width / 2)) *
                     4;
  const uint32_t room =
      (uint32_t{thumb.rgba[mid]} << 16) | (uint32_t{thumb.rgba[mid + 1]} << 8) | thumb.rgba[mid + 2];
  // The item menu, two pages left to the album.
  Frames(70);  // the flash is over, and the room's first second (the menu waits for it)
  Press(eng::Key::Tab);
  Frames(30);
  ASSERT_NE(QM2::menu, nullptr);
  ASSERT_TRUE(QM2::menu->is_active);
  for (int page = 0; page < 2; ++page) {
    Press(eng::Key::LeftControl);
    Frames(30);
  }
  ASSERT_EQ(QM2::menu->CurrentMenuType(), MenuLogic_MENU_TYPE::Q1_ALBUM);
  ItemGridLogic& grid = *QM2::item_grid;
  grid.MoveCursor(DIRECTION::RIGHT, true);  // the cursor's frame off the photo
  Frames(10);
  shots.Shoot(E(), 1280, 720, 3);
  shots.Save("window_photo_album");
  ASSERT_TRUE(grid._item_sprites[0]->isActive);
  EXPECT_FALSE(grid._item_sprites[1]->isActive);
  EXPECT_EQ(grid._item_sprites[0]->spriteRenderer->sprite(), album->GetSpriteFromPNG(0));
  // The first place of the album shows the photo's colours.
  auto near = [](uint32_t a, uint32_t b) {
    for (int shift : {16, 8, 0})
      if (std::abs(static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff)) > 24)
        return false;
    return true;
  };
  const eng::Vec2 first =
      QM2::gui_camera->WorldToScreenPoint(grid._item_sprites[0]->transform().position()).xy();
  int like = 0;
  for (uint32_t c : shots.Around(first, 8)) like += near(c, room);
  EXPECT_GT(like, 10) << std::hex << room;
}

// The forest's sprint tip opens the guide's sprint panel the first time it shows: the panel stands
// below the tip, so both are on screen whole, neither over the other; the panel stays up until
// its own button closes it, also once the hero has walked out of the tip's reach.
TEST_F(WindowGuideTest, TheSprintPanelAndTheForestsTipAreBothDrawnWhole) {
  QM_REQUIRE_DISPLAY();
  Open("q1_duri_forest_01");
  eng::Transform& hero = *QM2::vizu_script->GetTransform();
  const eng::Vec3 at = hero.position();
  hero.SetPosition({18, at.y, at.z});  // inside the tip's trigger
  ViewMgr& views = *Mgr7151::Instance()->ViewMgr;
  ASSERT_TRUE(E().RunUntil([&views] { return views.IsViewOpen(EnumViewName::GuidePanel); }, 120));
  Frames(60);  // the tip faded in
  shots.Shoot(E(), 1280, 720, 3);
  shots.Save("window_sprint_panel");
  ASSERT_NE(QM2::map_name, nullptr);
  ASSERT_TRUE(QM2::map_name->visible());
  const eng::Rect tip = QM2::map_name->_map_name_text->rectTransform().screenRect();
  eng::Transform* box_transform = views.GetView(EnumViewName::GuidePanel)->transform().Find("Box");
  ASSERT_NE(box_transform, nullptr);
  const eng::Rect box = eng::RectTransformOf(box_transform->object()).screenRect();
  const float w = static_cast<float>(E().screen().width), h = static_cast<float>(E().screen().height);
  for (const auto& [what, r] : {std::pair{"the tip", tip}, std::pair{"the panel", box}}) {
    SCOPED_TRACE(what);
    EXPECT_GE(r.x, 0.f);
    EXPECT_GE(r.y, 0.f);
    EXPECT_LE(r.x + r.w, w);
    EXPECT_LE(r.y + r.h, h);
  }
  EXPECT_GE(tip.y, box.y + box.h) << "the tip stands wholly above the panel";
  // The keys' confirm closes it; until then it stays, wherever the hero goes.
  hero.SetPosition({40, at.y, at.z});
  Frames(30);
  EXPECT_TRUE(views.IsViewOpen(EnumViewName::GuidePanel));
  PressShownPanelButton(true);
  Frames(2);
  EXPECT_FALSE(PanelShownOverTheGame());
}

// The item menu's pages stand over the whole screen: the camera button, at the top right, steps
// aside while the menu is open, on every page, and comes back as the menu closes; so too while the
// play guide's item-menu lesson holds the menu open with the game running on.
TEST_F(WindowGuideTest, TheCameraButtonStepsAsideWhileTheItemMenuIsOpen) {
  QM_REQUIRE_DISPLAY();
  Open("q1_panselo_village_01");
  ASSERT_NE(QM2::save_file, nullptr);
  QM2::save_file->guideSeqProgress = 5;  // the lessons are past
  auto* capture = E().FindObjectOfType<ScreenShotCapture>(true);
  ASSERT_NE(capture, nullptr);
  ASSERT_NE(capture->cameraButton, nullptr);
  eng::Object* button = capture->cameraButton->object();
  Frames(70);  // the room's first second (the menu waits for it)
  ASSERT_TRUE(button->activeInHierarchy());
  Press(eng::Key::Tab);
  Frames(30);
  ASSERT_NE(QM2::menu, nullptr);
  ASSERT_TRUE(QM2::menu->is_active);
  // From the tools page: right twice (status, album), then left four times (badges at the end).
  const struct {
    eng::Key key;
    MenuLogic_MENU_TYPE page;
  } steps[] = {
      {eng::Key::None, MenuLogic_MENU_TYPE::Q1_TOOLS_ITEMS}, {eng::Key::R, MenuLogic_MENU_TYPE::Q1_STATUS},
      {eng::Key::R, MenuLogic_MENU_TYPE::Q1_ALBUM},          {eng::Key::Q, MenuLogic_MENU_TYPE::Q1_STATUS},
      {eng::Key::Q, MenuLogic_MENU_TYPE::Q1_TOOLS_ITEMS},    {eng::Key::Q, MenuLogic_MENU_TYPE::Q1_MISSIONS},
      {eng::Key::Q, MenuLogic_MENU_TYPE::Q1_BADGES}};
  for (const auto& s : steps) {
    if (s.key != eng::Key::None) {
      Press(s.key);
      Frames(30);
    }
    ASSERT_EQ(QM2::menu->CurrentMenuType(), s.page);
    shots.Shoot(E(), 1280, 720, 3);
    shots.Save("window_item_menu_camera_" + std::to_string(static_cast<int>(s.page)));
    EXPECT_FALSE(button->activeInHierarchy()) << "over page " << static_cast<int>(s.page);
  }
  Press(eng::Key::Tab);
  Frames(30);
  ASSERT_FALSE(QM2::menu->is_active);
  EXPECT_TRUE(button->activeInHierarchy()) << "back with the room";

  // The guide opens the menu itself, the game not paused.
  ASSERT_NE(QM2::director, nullptr);
  QM2::director->MenuTurnOn(true);
  Frames(30);
  ASSERT_TRUE(QM2::menu->is_active);
  ASSERT_FALSE(QM2::game_paused);
  shots.Shoot(E(), 1280, 720, 3);
  shots.Save("window_item_menu_camera_guide");
  EXPECT_FALSE(button->activeInHierarchy()) << "over the guide's item menu";
  QM2::menu->Dismiss();
  Frames(30);
  EXPECT_TRUE(button->activeInHierarchy()) << "back after the guide's item menu";
}

// ---- the lessons' pointers ----

using qmtest::Overlap;

// The gap between two boxes that do not overlap (0 when they touch).
float Gap(const eng::Rect& a, const eng::Rect& b) {
  const float dx = std::max({0.f, b.x - a.xMax(), a.x - b.xMax()});
  const float dy = std::max({0.f, b.y - a.yMax(), a.y - b.yMax()});
  return std::max(dx, dy);
}

eng::Rect Box(const std::array<eng::Vec3, 4>& c) {
  const float x0 = std::min({c[0].x, c[1].x, c[2].x, c[3].x}),
              x1 = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
  const float y0 = std::min({c[0].y, c[1].y, c[2].y, c[3].y}),
              y1 = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
  return {x0, y0, x1 - x0, y1 - y0};
}

// Where a text draws the visible characters of its line that holds `wanted`, from `wanted` to the
// line's end, in screen pixels (the pause screen's canvas is the screen's); w < 0 when absent.
eng::Rect DrawnLine(eng::RichText& text, const std::string& wanted) {
  const std::u32string w = eng::utf8::Decode(wanted);
  const auto& chars = text.textInfo().characterInfo;
  for (size_t i = 0; i + w.size() <= chars.size(); ++i) {
    bool match = true;
    for (size_t j = 0; j < w.size() && match; ++j) match = chars[i + j].character == w[j];
    if (!match) continue;
    const int line = chars[i + w.size() - 1].lineNumber;
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (size_t j = i; j < chars.size() && chars[j].lineNumber == line; ++j) {
      if (!chars[j].isVisible) continue;
      for (eng::Vec2 p : {chars[j].bottomLeft, chars[j].topRight}) {
        const eng::Vec3 at = text.transform().TransformPoint({p.x, p.y, 0});
        x0 = std::min(x0, at.x), y0 = std::min(y0, at.y), x1 = std::max(x1, at.x), y1 = std::max(y1, at.y);
      }
    }
    return {x0, y0, x1 - x0, y1 - y0};
  }
  return {0, 0, -1, -1};
}

// Where a text draws its first key cap (the sprites that open and close it, and the key between),
// in screen pixels; w < 0 when it has none.
eng::Rect DrawnKeyCap(eng::RichText& text) {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  bool in = false;
  for (const eng::CharacterInfo& c : text.textInfo().characterInfo) {
    in = in || (c.isSprite && c.spriteIndex == 41);
    if (!in) continue;
    for (eng::Vec2 p : {c.bottomLeft, c.topRight}) {
      const eng::Vec3 at = text.transform().TransformPoint({p.x, p.y, 0});
      x0 = std::min(x0, at.x), y0 = std::min(y0, at.y), x1 = std::max(x1, at.x), y1 = std::max(y1, at.y);
    }
    if (c.isSprite && c.spriteIndex == 42) return {x0, y0, x1 - x0, y1 - y0};
  }
  return {0, 0, -1, -1};
}

// A pointer names one thing and stands beside it, in the window's picture: in the bedroom beside
// the hero, in the hall's pad lesson under the key its message names, then beside the options'
// lines the lesson asks for (the accessibility line, the move mode's line with its value, the
// resume line) and beside the Back button; never over what it names. In either language.
TEST_F(WindowGuideTest, TheLessonsPointersStandBesideWhatTheyName) {
  QM_REQUIRE_DISPLAY();
  auto* guide = E().FindObjectOfType<PlayGuideManager>(true);
  ASSERT_NE(guide, nullptr);
  ASSERT_NE(QM2::tv_hud, nullptr);
  DirectorLogic& director = *QM2::director;
  // At the desk, as a player plays there: the keyboard plays and the on-screen pad is not shown.
  VirtualController::showOnDesktop = false;
  TestMgr::bHandleMode = true;
  PlayGuideManager::isSelectGuideChoice = true;  // the guide question answered: the lessons begin
  Open("q1_panselo_house_01_vizu");
  ASSERT_NE(QM2::save_file, nullptr);
  QM2::save_file->guideSeqProgress = 0;
  QM2::save_file->SaveGame();  // a started game's slot (the lesson saves its settings into it)
  guide->StartGuideIfNeed();
  Frames(30);
  shots.Shoot(E(), 1280, 720, 3);
  shots.Save("window_guide_pointer_bedroom");
  // The bedroom: the arrow beside the hero as he lands.
  eng::Object* left_arrow = E().Find("leftGuideArrow");
  ASSERT_NE(left_arrow, nullptr);
  ASSERT_TRUE(left_arrow->activeInHierarchy());
  const eng::Rect arrow = Box(eng::RectTransformOf(left_arrow).GetWorldCorners());
  eng::Transform* graphic = QM2::vizu_script->GetTransform()->Find("Graphic");
  ASSERT_NE(graphic, nullptr);
  const eng::Rect body = graphic->object()->GetComponent<eng::SpriteRenderer>()->bounds();
  const eng::Vec3 lo = eng::Camera2D::main()->WorldToScreenPoint({body.x, body.y, 0});
  const eng::Vec3 hi = eng::Camera2D::main()->WorldToScreenPoint({body.xMax(), body.yMax(), 0});
  const eng::Rect hero{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  EXPECT_FALSE(Overlap(arrow, hero)) << "the arrow at (" << arrow.x << ", " << arrow.y
                                     << ") over the hero at (" << hero.x << ", " << hero.y << ")";
  EXPECT_LT(Gap(arrow, hero), 40.f) << "beside him";

  for (const char* language : {"CHINESE", "ENGLISH"}) {
    SCOPED_TRACE(language);
    DB::GAME_LANGUAGE = language;
    director.ChangeLang();
    QM2::save_file->guideSeqProgress = 0;
    guide->StopGuideSequence();
    guide->StartGuideIfNeed();
    Open("q1_panselo_house_01_hall");
    ASSERT_TRUE(E().RunUntil([guide] { return guide->step == 5; }, 120));
    {
      // The lesson's arrow, head up, just under the key cap of its message (the pad's button it
      // names is not drawn at the desk).
      Frames(20);
      eng::Object* arrow = E().Find("guideArrow");
      eng::Object* message = E().Find("guideText");
      ASSERT_TRUE(arrow && message && arrow->activeInHierarchy());
      const eng::Rect cap = DrawnKeyCap(*message->GetComponent<eng::RichText>());
      ASSERT_GE(cap.w, 0.f) << "no key cap in the message";
      const eng::Rect at = Box(eng::RectTransformOf(arrow).GetWorldCorners());
      shots.Shoot(E(), 1280, 720, 3);
      shots.Save(std::string("window_guide_pointer_") + language + "_select");
      EXPECT_LE(at.yMax(), cap.y) << "under the cap";
      EXPECT_LT(Gap(at, cap), 30.f) << "close under it";
      const float mid = at.x + at.w / 2;
      EXPECT_TRUE(cap.x <= mid && mid <= cap.xMax())
          << "the arrow's middle " << mid << ", the cap " << cap.x << " to " << cap.xMax();
      EXPECT_EQ(arrow->transform().GetChild(0)->object()->GetComponent<eng::RichText>()->text(), "^");
    }
    eng::RichText& options = *director.options_text;
    auto label = [](const char* key) {
      const std::string& text = DB::_Translate(key);
      return text.substr(0, text.find('{'));
    };
    // The pointer beside the line, the button or the label it names.
    auto expect_beside = [&](const char* what, const eng::Rect& named) {
      SCOPED_TRACE(what);
      Frames(3);
      ASSERT_GE(named.w, 0.f) << "not on the pause screen";
      ASSERT_TRUE(QM2::tv_hud->guidePointer->object()->activeInHierarchy());
      const eng::Rect pointer = Box(QM2::tv_hud->guidePointer->GetWorldCorners());
      shots.Shoot(E(), 1280, 720, 3);
      shots.Save(std::string("window_guide_pointer_") + language + "_" + what);
      EXPECT_FALSE(Overlap(pointer, named))
          << "the pointer at (" << pointer.x << ", " << pointer.y << ") over (" << named.x << ", " << named.y
          << ") to (" << named.xMax() << ", " << named.yMax() << ")";
      EXPECT_LT(Gap(pointer, named), 30.f) << "beside it";
      EXPECT_TRUE(pointer.y < named.yMax() && named.y < pointer.yMax()) << "on its row";
      EXPECT_GE(pointer.x, 0.f);
      EXPECT_LE(pointer.xMax(), 1280.f);
    };
    Press(eng::Key::P);
    ASSERT_TRUE(E().RunUntil([guide] { return guide->step == 6; }, 60));
    expect_beside("accessibility", DrawnLine(options, label("_OPT_ACCESS")));
    Press(eng::Key::E);
    ASSERT_TRUE(E().RunUntil([guide] { return guide->step == 8; }, 60));
    expect_beside("move_mode", DrawnLine(options, label("__OPT_ACCESS_move")));
    for (int i = 0; i < 12 && director.CurrentOptionsIndex() != 8; ++i) {
      Press(eng::Key::DownArrow);
      Frames(4);
    }
    ASSERT_EQ(guide->step, 9);
    Press(eng::Key::E);
    ASSERT_TRUE(E().RunUntil([guide] { return guide->step == 10; }, 60));
    ASSERT_NE(director.Btn_Back_text, nullptr);
    expect_beside("back", DrawnLine(*director.Btn_Back_text, "<"));  // its arrow and word
    Press(eng::Key::Backspace);  // the Back button's key: the settings are saved, then the main page
    ASSERT_TRUE(E().RunUntil([guide] { return guide->step == 12; }, 240));  // the settings saved first
    expect_beside("resume", DrawnLine(options, label("_OPT_RESUME")));
    Press(eng::Key::E);
    ASSERT_TRUE(E().RunUntil([] { return !QM2::game_paused; }, 60));
  }
  DB::GAME_LANGUAGE = "CHINESE";
  director.ChangeLang();
  TestMgr::bHandleMode = false;
}

}  // namespace

#endif  // QM_HAVE_WINDOW
