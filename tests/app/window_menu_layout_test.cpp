// What a player sees of the menus in the desktop window, on a 16:9 window and on a narrower one:
// the option pages and the key-settings page show texts, not their keys, their inline key caps and
// arrows are icons, their titles stand above their lines and everything stays on the screen; the
// touch controller's buttons are icons that overlap neither each other nor the HUD, and its stick
// leaves the hero free; the file select's slots hold their labels.
#include <gtest/gtest.h>

#if QM_HAVE_WINDOW  // built with the window back end

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/db.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "engine/core/engine.h"
#include "engine/core/numtext.h"
#include "engine/core/resources.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"
#include "engine/window/icon_art.h"
#include "port/manager/test_mgr.h"
#include "port/tv_hud_logic.h"
#include "port/virtual_controller.h"
#include "script/director_logic.h"
#include "tests/app/notices_room_fixture.h"
#include "tests/app/opening_menu_fixture.h"
#include "tests/app/text_icons.h"
#include "tests/support/virtual_display.h"
#include "tests/support/window_shots.h"
#include "ui/heart_hud_logic.h"
#include "ui/menu_choice_logic.h"
#include "ui/stamina_hud_logic.h"

namespace {

struct Size {
  int w, h;
};
const Size kSizes[] = {{1280, 720}, {1024, 700}};

bool Overlap(const eng::Rect& a, const eng::Rect& b) {
  return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}
std::string Str(const eng::Rect& r) {
  return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.w) + " x " +
         std::to_string(r.h) + ")";
}

// The screen box of a screen-space text's drawn glyphs (sprites included); empty when none.
eng::Rect GlyphBox(eng::RichText& t) {
  const eng::TextInfo& info = t.textInfo();
  bool any = false;
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  for (const eng::CharacterInfo& c : info.characterInfo) {
    if (!c.isVisible) continue;
    for (eng::Vec2 p : {c.bottomLeft, c.topRight}) {
      const eng::Vec3 s = t.transform().TransformPoint({p.x, p.y, 0});
      if (!any) x0 = x1 = s.x, y0 = y1 = s.y;
      x0 = std::min(x0, s.x), x1 = std::max(x1, s.x), y0 = std::min(y0, s.y), y1 = std::max(y1, s.y);
      any = true;
    }
  }
  return any ? eng::Rect{x0, y0, x1 - x0, y1 - y0} : eng::Rect{};
}

class WindowMenuLayoutTest : public apptest::NoticesRoomTest {
 protected:
  void TearDown() override {
    shots.window.reset();
    VirtualController::showOnDesktop = false;
    TestMgr::bHandleMode = false;
    NoticesRoomTest::TearDown();
  }
  // The cursor on the page's line, then confirm, as a player opens a page.
  static void Run(DirectorLogic& d, const std::string& key) {
    const auto at = std::find(d._curr_options_arr.begin(), d._curr_options_arr.end(), key);
    ASSERT_NE(at, d._curr_options_arr.end()) << key;
    d._curr_options_index = static_cast<int>(at - d._curr_options_arr.begin());
    d.ExecuteOptionCommand();
  }
  qmtest::WindowShots shots;
};

// One window size a run: each starts on a new engine.
class WindowOptionPagesTest : public WindowMenuLayoutTest, public ::testing::WithParamInterface<Size> {};

TEST_P(WindowOptionPagesTest, OptionPagesShowTextsAndIconsTheirTitlesAboveTheirLinesOnTheScreen) {
  QM_REQUIRE_DISPLAY();
  const eng::placeholder::IconArt icons = apptest::Icons(E());
  {
    const Size size = GetParam();
    SCOPED_TRACE(std::to_string(size.w) + " x " + std::to_string(size.h));
    shots.window.reset();
    E().screen().SetSize(size.w, size.h);
    Open("road_01");
    TestMgr::bHandleMode = true;  // the hub's reset in Open clears it
    QM2::save_file->guideSeqProgress = 4;
    Frames(65);
    Press(eng::Key::D);  // the keyboard was used (and the mouse moved): the keys stay the keyboard's
    Dev().SetPointer({300, 300});
    Dev().PressPointer();
    Frames(1);
    Dev().ReleasePointer();
    Press(eng::Key::P);
    ASSERT_TRUE(QM2::game_paused);
    DirectorLogic& d = *QM2::director;
    struct Page {
      const char* name;
      std::vector<const char*> opens;
    };
    const std::vector<Page> pages = {{"main", {}},
                                     {"screen", {"_OPT_SCREEN"}},
                                     {"access1", {"_OPT_ACCESS"}},
                                     {"access2", {"_OPT_ACCESS"}},
                                     {"controls", {"_OPT_VIEWCONTROL"}}};
    for (const Page& p : pages) {
      SCOPED_TRACE(p.name);
      d._ControlFn = nullptr;
      d._OptionsExecuteCmd("OPT_MAIN");
      for (const char* k : p.opens) ASSERT_NO_FATAL_FAILURE(Run(d, k));
      if (std::string(p.name) == "access2") d.OnButtonDownClick();
      shots.Shoot(E(), size.w, size.h, 3);
      shots.Save(std::string("menu_layout_") + p.name + "_" + std::to_string(size.w));
      eng::RichText& title = *d.title_text;
      eng::RichText& lines = *d.options_text;
      const std::string shown = title.text() + lines.text();
      for (const char* key : {"FLASHING", "LIGHTING", "typeB", "no_dmg_deg", "atk:", "energy:", "food:", "combo:",
                              "move:", "LMB", "RMB", "__OPT", "_OPT_"})
        EXPECT_EQ(shown.find(key), std::string::npos) << key << " in\n" << shown;
      EXPECT_EQ(apptest::SpritesWithoutIcon(shown, icons), "") << shown;
      EXPECT_TRUE(title.missingCharacters().empty());
      EXPECT_TRUE(lines.missingCharacters().empty());
      // the title above the lines, both inside the screen
      const eng::Rect t = GlyphBox(title), l = GlyphBox(lines);
      ASSERT_GT(l.w, 0);
      const eng::Rect screen{0, 0, static_cast<float>(size.w), static_cast<float>(size.h)};
      for (const eng::Rect& r : {t, l})
        EXPECT_TRUE(r.x >= screen.x && r.y >= screen.y && r.xMax() <= screen.xMax() && r.yMax() <= screen.yMax())
            << Str(r);
      if (t.w > 0) {
        EXPECT_LE(l.yMax(), t.y) << "title " << Str(t) << " lines " << Str(l);
      }
      // the back button of the screen and accessibility pages says what it does, on the screen
      const bool has_back = std::string(p.name) != "main" && std::string(p.name) != "controls";
      EXPECT_EQ(d.Btn_Back->object()->activeInHierarchy(), has_back);
      if (has_back) {
        EXPECT_EQ(d.Btn_Back_text->text(), "< " + DB::_Translate("_OPT_back"));
        EXPECT_TRUE(d.Btn_Back_text->missingCharacters().empty());
        const eng::Rect b = GlyphBox(*d.Btn_Back_text);
        EXPECT_GT(b.w, 20.f) << Str(b);
        EXPECT_LT(b.h, b.w) << "the label on one line " << Str(b);
        const eng::Rect button = eng::RectTransformOf(d.Btn_Back->object()).screenRect();
        EXPECT_TRUE(b.x >= button.x && b.xMax() <= button.xMax()) << Str(b) << " in " << Str(button);
        const eng::Rect screen{0, 0, static_cast<float>(size.w), static_cast<float>(size.h)};
        EXPECT_TRUE(b.x >= 0 && b.y >= 0 && b.xMax() <= screen.xMax() && b.yMax() <= screen.yMax()) << Str(b);
        EXPECT_FALSE(Overlap(b, GlyphBox(lines))) << Str(b);
      }
      if (std::string(p.name) == "controls") {
        EXPECT_NE(shown.find("<#fffffe>J</color>"), std::string::npos) << shown;  // attack, as bound
        EXPECT_NE(shown.find("<#fffffe>K</color>"), std::string::npos) << shown;  // tool
        // what else the keyboard binds: the walking keys beside the arrows, the menu's page keys,
        // the map and the photo
        for (const char* key : {"A", "D", "W", "S", "Q", "R", "M", "F12"})
          EXPECT_NE(shown.find(std::string("<#fffffe>") + key + "</color>"), std::string::npos) << key << "\n"
                                                                                                << shown;
      }
      if (std::string(p.name) == "access1") {
        // the list clears the hearts' hit-point number
        eng::RichText* hp = QM2::hud_heart ? QM2::hud_heart->hp_display : nullptr;
        if (hp && hp->object()->activeInHierarchy()) {
          const auto c = hp->rectTransform().GetWorldCorners();
          const eng::Vec3 a = QM2::gui_camera->WorldToScreenPoint(c[0]), b = QM2::gui_camera->WorldToScreenPoint(c[2]);
          EXPECT_FALSE(Overlap(l, eng::Rect{a.x, a.y, b.x - a.x, b.y - a.y})) << Str(l);
        }
      }
    }
    // The screen page's cursor reaches its lighting line from the keyboard.
    d._ControlFn = nullptr;  // the key-settings page's own step, left as its back line leaves it
    d._OptionsExecuteCmd("OPT_MAIN");
    ASSERT_NO_FATAL_FAILURE(Run(d, "_OPT_SCREEN"));
    Frames(1);
    Press(eng::Key::DownArrow);
    EXPECT_EQ(d._CursorKey(), "__OPT_ACCESS_LIGHTING");
    shots.Shoot(E(), size.w, size.h, 3);
    shots.Save("menu_layout_screen_lighting_" + std::to_string(size.w));
    const std::string body = d.options_text->text();
    const size_t cyan = body.find("<#00ffff>");
    ASSERT_NE(cyan, std::string::npos);
    EXPECT_EQ(body.find(DB::GetMenuString("__OPT_ACCESS_LIGHTING")), cyan + 9) << body;
    // Confirm switches the lighting and the line reads the state it is in, each time
    for (int i = 0; i < 2; ++i) {
      Press(eng::Key::E);
      const bool on = !QM2::save_file->GetBoolByName("OPT_LIGHTS_DISABLED");
      const std::string line = eng::Format(DB::_Translate("__OPT_ACCESS_LIGHTING"),
                                           DB::_Translate(on ? "__OPT_ACCESS_ON" : "__OPT_ACCESS_OFF"), "\n");
      EXPECT_NE(d.options_text->text().find(line), std::string::npos) << on << "\n" << d.options_text->text();
    }
    // Backspace backs out to the main page and leaves the lighting as it is
    const bool lights_off = QM2::save_file->GetBoolByName("OPT_LIGHTS_DISABLED");
    Press(eng::Key::Backspace);
    EXPECT_EQ(d._curr_options_arr.at(0), "OPT_MAIN");
    EXPECT_EQ(QM2::save_file->GetBoolByName("OPT_LIGHTS_DISABLED"), lights_off);
    shots.Shoot(E(), size.w, size.h, 3);
    shots.Save("menu_layout_screen_backspace_" + std::to_string(size.w));
    EXPECT_NE(d.options_text->text().find(DB::_Translate("_OPT_SCREEN")), std::string::npos);
    d._OptionsExecuteCmd("_OPT_RESUME");
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, WindowOptionPagesTest, ::testing::ValuesIn(kSizes),
                         [](const ::testing::TestParamInfo<Size>& i) {
                           return std::to_string(i.param.w) + "x" + std::to_string(i.param.h);
                         });

// The options' main page keeps its side buttons on every line, 触屏布局 included; the pad layout
// page it opens shows on each unit the picture of what the unit moves (not its number) and has the
// side buttons out of the way of the units.
TEST_F(WindowMenuLayoutTest, ThePadLayoutPageShowsWhatEachUnitMovesClearOfTheSideButtons) {
  QM_REQUIRE_DISPLAY();
  const eng::placeholder::IconArt icons = apptest::Icons(E());
  E().screen().SetSize(1280, 720);
  Open("road_01");
  TestMgr::bHandleMode = true;
  QM2::save_file->guideSeqProgress = 4;
  Frames(65);
  Press(eng::Key::P);
  ASSERT_TRUE(QM2::game_paused);
  DirectorLogic& d = *QM2::director;
  const std::vector<eng::Object*>& side = QM2::tv_hud->commonButtons;
  ASSERT_FALSE(side.empty());
  auto side_shown = [&] {
    int n = 0;
    for (eng::Object* b : side) n += b->activeInHierarchy();
    return n;
  };
  for (int line = 0; line < 8; ++line) {
    SCOPED_TRACE(d._CursorKey());
    EXPECT_EQ(side_shown(), static_cast<int>(side.size()));
    if (d._CursorKey() == "__OPT_ACCESS_SETPAD") break;
    Press(eng::Key::DownArrow);
  }
  ASSERT_EQ(d._CursorKey(), "__OPT_ACCESS_SETPAD");
  Press(eng::Key::E);
  shots.Shoot(E(), 1280, 720, 3);
  shots.Save("menu_layout_pad_layout");
  EXPECT_EQ(side_shown(), 0);
  VirtualController* vc = QM2::director->control ? QM2::director->control->vc : nullptr;
  ASSERT_NE(vc, nullptr);
  int units = 0;
  for (int id = 0;; ++id) {
    eng::Object* unit = E().Find("PadUnit" + std::to_string(id));
    if (!unit) break;
    SCOPED_TRACE(unit->name());
    if (!unit->activeInHierarchy()) continue;
    ++units;
    for (eng::RichText* t : unit->GetComponentsInChildren<eng::RichText>())
      EXPECT_EQ(t->text(), "") << "a unit is labelled by a number";
    eng::Image* icon = nullptr;
    for (eng::Transform* child : unit->transform().children())
      if (child->object()->name() == "Icon") icon = child->object()->GetComponent<eng::Image>();
    ASSERT_TRUE(icon && icon->sprite());
    EXPECT_NE(icons.Picture(icon->sprite()->name), nullptr) << icon->sprite()->name;
  }
  EXPECT_GE(units, 8);
}

TEST_F(WindowMenuLayoutTest, TheTouchControllersButtonsAreIconsApartFromEachOtherTheHudAndTheHero) {
  QM_REQUIRE_DISPLAY();
  const eng::placeholder::IconArt icons = apptest::Icons(E());
  for (const Size size : kSizes) {
    SCOPED_TRACE(std::to_string(size.w) + " x " + std::to_string(size.h));
    shots.window.reset();
    E().screen().SetSize(size.w, size.h);
    VirtualController::showOnDesktop = true;
    Open("road_01");
    shots.Shoot(E(), size.w, size.h, 30);
    shots.Save("menu_layout_touch_controller_" + std::to_string(size.w));
    VirtualController* vc = QM2::director->control ? QM2::director->control->vc : nullptr;
    ASSERT_NE(vc, nullptr);
    // the shown buttons' boxes on the screen, and their icons
    struct Shown {
      std::string name;
      eng::Rect box;
    };
    std::vector<Shown> shown;
    auto screen_box = [](eng::Object* o) {
      const auto c = eng::RectTransformOf(o).GetWorldCorners();
      return eng::Rect{c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
    };
    for (const char* name : {"Btn_Attack", "Btn_Jump", "Btn_Confirm", "Btn_Cancel", "Btn_Tool", "Btn_AltTool",
                             "Btn_Sprint", "Btn_Crouch", "Btn_Grab", "Btn_MenuDown", "Btn_MenuUp", "Btn_Start",
                             "Btn_Select", "Btn_Cam", "Btn_NextItem", "Btn_PrevItem", "Btn_Up", "Btn_Map",
                             "Btn_Flare", "Btn_Wheel", "Dpad_U", "Dpad_D", "Dpad_L", "Dpad_R"}) {
      eng::Object* o = vc->FindPart(name);
      ASSERT_NE(o, nullptr) << name;
      if (!o->activeInHierarchy()) continue;
      shown.push_back({name, screen_box(o)});
      eng::Image* icon = nullptr;
      for (eng::Transform* child : o->transform().children())
        if (child->object()->name() == "Icon") icon = child->object()->GetComponent<eng::Image>();
      ASSERT_NE(icon, nullptr) << name;
      if (icon->enabled()) {
        ASSERT_NE(icon->sprite(), nullptr) << name;
        EXPECT_NE(icons.Picture(icon->sprite()->name), nullptr) << name << " draws " << icon->sprite()->name;
      }
      EXPECT_TRUE(o->GetComponentsInChildren<eng::RichText>().empty()) << name << " shows a text";
    }
    ASSERT_GE(shown.size(), 10u);
    for (size_t i = 0; i < shown.size(); ++i)
      for (size_t j = i + 1; j < shown.size(); ++j)
        EXPECT_FALSE(Overlap(shown[i].box, shown[j].box)) << shown[i].name << " " << Str(shown[i].box) << " and "
                                                          << shown[j].name << " " << Str(shown[j].box);
    // the HUD's hearts, number and stamina bar are clear of every button
    const std::vector<eng::Rect> hud = apptest::HudScreenBoxes();
    ASSERT_FALSE(hud.empty());
    for (const Shown& s : shown)
      for (const eng::Rect& h : hud) EXPECT_FALSE(Overlap(s.box, h)) << s.name << " over the HUD " << Str(h);
    // the move stick leaves the hero free
    eng::Object* stick = vc->FindPart("Lstick");
    ASSERT_NE(stick, nullptr);
    if (stick->activeInHierarchy()) {
      const eng::Vec3 hero = eng::Camera2D::main()->WorldToScreenPoint(QM2::vizu_script->GetTransform()->position());
      const eng::Rect sb = screen_box(stick);
      EXPECT_FALSE(Overlap(sb, eng::Rect{hero.x - 12, hero.y, 24, 40})) << Str(sb) << " hero at " << hero.x << ", "
                                                                        << hero.y;
    }
  }
}

}  // namespace

namespace openingtest {
namespace {

class WindowFileSelectLayoutTest : public OpeningMenuTest, public ::testing::WithParamInterface<Size> {
 protected:
  void BeforeScene() override { E().screen().SetSize(GetParam().w, GetParam().h); }
  void TearDown() override {
    shots.window.reset();
    OpeningMenuTest::TearDown();
  }
  eng::Rect ScreenOf(eng::Rect world) const {
    const eng::Vec3 a = QM2::gui_camera->WorldToScreenPoint({world.x, world.y, 0});
    const eng::Vec3 b = QM2::gui_camera->WorldToScreenPoint({world.xMax(), world.yMax(), 0});
    return {a.x, a.y, b.x - a.x, b.y - a.y};
  }
  eng::Rect BoxOf(int i) const { return ScreenOf(Box(i)->GetComponent<eng::SpriteRenderer>()->bounds()); }
  // The screen box of a world-space text's drawn glyphs; empty when none.
  eng::Rect GlyphsOf(eng::RichText& t) {
    const eng::Rect world = GlyphBox(t);
    return world.w > 0 ? ScreenOf(world) : eng::Rect{};
  }
  bool OnScreen(const eng::Rect& r) {
    return r.x >= 0 && r.y >= 0 && r.xMax() <= static_cast<float>(E().screen().width) &&
           r.yMax() <= static_cast<float>(E().screen().height);
  }
  // Every shown box of `boxes` stands on the screen and overlaps no other, nor the info line.
  void ExpectApart(const std::vector<int>& boxes) {
    const eng::Rect info = GlyphsOf(*menu->info_text);
    EXPECT_GT(info.w, 0) << "the info line is drawn: " << menu->info_text->text();
    EXPECT_TRUE(OnScreen(info)) << "info line " << Str(info);
    std::vector<std::pair<int, eng::Rect>> seen;
    for (int i : boxes) {
      if (!Box(i)->object()->activeInHierarchy()) continue;
      const eng::Rect r = BoxOf(i);
      EXPECT_TRUE(OnScreen(r)) << "box " << i << " " << Str(r);
      EXPECT_FALSE(Overlap(r, info)) << "box " << i << " " << Str(r) << " and the info line " << Str(info);
      for (const auto& [j, other] : seen)
        EXPECT_FALSE(Overlap(r, other)) << "box " << i << " " << Str(r) << " and box " << j << " " << Str(other);
      seen.emplace_back(i, r);
    }
  }
  // The label's drawn glyphs lie inside box i.
  void ExpectLabelInside(int i) {
    const eng::Rect box = BoxOf(i);
    eng::RichText* label = Box(i)->_text;
    ASSERT_NE(label, nullptr);
    const eng::Rect glyphs = GlyphsOf(*label);
    EXPECT_GT(glyphs.w, 0) << "box " << i << " shows its label: " << label->text();
    EXPECT_TRUE(glyphs.x >= box.x && glyphs.y >= box.y && glyphs.xMax() <= box.xMax() && glyphs.yMax() <= box.yMax())
        << "label of box " << i << " " << Str(glyphs) << " outside " << Str(box) << ": " << label->text();
  }
  qmtest::WindowShots shots;
};

// File select: the four slots, one of them saved with its play time, hold their labels inside
// their boxes; the slots, the copy, erase, options and cloud icons (pictures, not empty boxes) and
// the credits box the keys reach (its label inside) stand on the screen apart from each other and
// from the info line. File confirm: the cancel and confirm boxes hold their labels
// and overlap neither each other nor the info line.
TEST_P(WindowFileSelectLayoutTest, TheSlotsIconsAndConfirmBoxesStandApartOnTheScreen) {
  QM_REQUIRE_DISPLAY();
  const Size size = GetParam();
  const eng::placeholder::IconArt icons = apptest::Icons(E());
  std::string saved = QM2::save_file->_NS_CreateEmptySaveString(false);
  saved.replace(0, saved.find(','), "road_03");
  const size_t second = saved.find(',') + 1;
  saved.replace(second, saved.find(',', second) - second, "45296");  // 12:34:56
  SaveFile::file_1_string_data = saved;
  LogIn();
  Frames(30);
  Confirm();
  ASSERT_EQ(menu->state, STATE::FILE_SELECT_1);
  Box(1)->Init(1, nullptr, saved, nullptr);
  Frames(60);
  shots.Shoot(E(), size.w, size.h, 3);
  shots.Save("menu_layout_file_select_" + std::to_string(size.w));
  ExpectApart({0, 1, 2, 3, 4, 5, 6, 9, 20});
  for (int i : {0, 1, 2, 3, 6}) ExpectLabelInside(i);
  // the play time in the sheet's own format
  EXPECT_NE(Box(1)->_text->text().find(MenuChoiceLogic::ParseTimePlayed(45296, false)), std::string::npos)
      << Box(1)->_text->text();
  EXPECT_NE(MenuChoiceLogic::ParseTimePlayed(45296, false).find("34"), std::string::npos);
  for (int i : {4, 5, 9, 20}) {
    eng::SpriteRenderer* sr = Box(i)->GetComponent<eng::SpriteRenderer>();
    ASSERT_TRUE(sr && sr->sprite()) << i;
    EXPECT_NE(icons.Picture(sr->sprite()->name), nullptr) << "box " << i << " draws " << sr->sprite()->name;
  }

  Confirm();  // slot 0
  ASSERT_EQ(menu->state, STATE::FILE_SELECT_2);
  Frames(60);
  shots.Shoot(E(), size.w, size.h, 3);
  shots.Save("menu_layout_file_confirm_" + std::to_string(size.w));
  ExpectApart({7, 8});
  for (int i : {7, 8}) ExpectLabelInside(i);
  // what confirm answers is shown: 确认 lit, 取消 dim, also in the picture; the cursor stays on the
  // chosen slot whatever is pressed
  auto brightness = [&](int i) {
    const eng::Rect b = Box(i)->GetComponent<eng::SpriteRenderer>()->bounds();
    int sum = 0;
    for (float x = b.x + 0.1f; x < b.xMax(); x += 0.1f)
      for (float y = b.y + 0.1f; y < b.yMax(); y += 0.1f) {
        const eng::Vec3 s = QM2::gui_camera->WorldToScreenPoint({x, y, 0});
        const uint32_t c = shots.Rgb(s.xy());
        sum += static_cast<int>(((c >> 16) & 0xff) + ((c >> 8) & 0xff) + (c & 0xff));
      }
    return sum;
  };
  EXPECT_EQ(menu->menuChoiceIndex, SaveFile::save_file_index);
  EXPECT_GT(brightness(8), brightness(7) * 3 / 2);
  Tap(KeyRole::DPAD_L);
  Frames(60);
  shots.Shoot(E(), size.w, size.h, 3);
  EXPECT_EQ(menu->menuChoiceIndex, SaveFile::save_file_index);
  EXPECT_GT(brightness(8), brightness(7) * 3 / 2);
}

INSTANTIATE_TEST_SUITE_P(Sizes, WindowFileSelectLayoutTest, ::testing::ValuesIn(kSizes),
                         [](const ::testing::TestParamInfo<Size>& i) {
                           return std::to_string(i.param.w) + "x" + std::to_string(i.param.h);
                         });

}  // namespace
}  // namespace openingtest

#endif  // QM_HAVE_WINDOW
