// The developer build's tool panels in the window on the first road, used with the mouse as a
// developer does: the hit-shape editor's shape buttons and point buttons, the mission table's
// scroll bar, tick boxes and all-sub button, the controller view's switch, and each panel's close
// button. The panels stand clear of the hero, the HUD and each other. A tick box press that ends in
// no click leaves it without the keyboard focus (Return, the game's confirm, flips nothing), and
// the switched controller view lights the cell of an on-screen button pressed by mouse. (The
// normal build makes none of them: there the test builds them as the developer build does.)
#include <gtest/gtest.h>

#if QM_HAVE_WINDOW  // built with the window back end

#include <algorithm>
#include <string>
#include <vector>

#include "app/dev_tools_setup.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/toggle.h"
#include "port/manager/test_mgr.h"
#include "port/mission_data_override_menu.h"
#include "port/param_edit_menu.h"
#include "port/vc_debugger.h"
#include "port/virtual_controller.h"
#include "port/virtual_touches.h"
#include "script/director_logic.h"
#include "tests/app/main_scene_fixture.h"
#include "tests/app/notices_room_fixture.h"
#include "tests/support/virtual_display.h"
#include "tests/support/window_shots.h"

namespace {

bool Overlap(const eng::Rect& a, const eng::Rect& b) {
  return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

class WindowDevPanelsTest : public qmtest::MainSceneTest {
 protected:
  void BeforeTitleSettles() override {
    if (TestMgr::DeveloperBuild()) return app::ShowDevPanels(E(), true);
    EXPECT_EQ(E().Find("DevTools"), nullptr) << "the normal build makes no developer panel";
    EXPECT_EQ(E().FindObjectOfType<ParamEditMenu>(true), nullptr);
    app::BuildDevPanels(E());
  }
  void SetUp() override {
    MainSceneTest::SetUp();
    ASSERT_TRUE(Arrive("road_01"));
    Frames(30);  // the hero lands at the door
  }
  void TearDown() override {
    VirtualController::showOnDesktop = false;
    shots.window.reset();
    MainSceneTest::TearDown();
  }
  eng::Object* Named(const std::string& name) {
    eng::Object* o = E().Find(name);
    EXPECT_NE(o, nullptr) << name;
    return o;
  }
  // The named object under a panel (the first of that name, depth first).
  static eng::Object* Search(eng::Transform& t, const std::string& name) {
    for (eng::Transform* c : t.children()) {
      if (c->object()->name() == name) return c->object();
      if (eng::Object* o = Search(*c, name)) return o;
    }
    return nullptr;
  }
  eng::Object* Under(eng::Object* panel, const std::string& name) {
    eng::Object* o = Search(panel->transform(), name);
    EXPECT_NE(o, nullptr) << name << " under " << panel->name();
    return o;
  }
  static eng::Rect Box(eng::Object* o) { return eng::RectTransformOf(o).screenRect(); }
  void ClickAt(eng::Vec2 at) { shots.ClickAt(E(), at); }
  // The left button held down at `from`, the mouse moved by `by` over `steps` window frames and
  // let go there.
  void PressMoveRelease(eng::Vec2 from, eng::Vec2 by, int steps) { shots.DragAt(E(), from, by, steps); }
  void PressReturn() {
    Dev().PressKey(eng::Key::Return);
    shots.Shoot(E(), 1280, 720, 1);
    Dev().ReleaseKey(eng::Key::Return);
    shots.Shoot(E(), 1280, 720, 1);
  }
  void Click(eng::Object* o) {
    ASSERT_NE(o, nullptr);
    const eng::Rect r = Box(o);
    ASSERT_GT(r.w, 0) << o->name();
    ClickAt({r.x + r.w / 2, r.y + r.h / 2});
  }
  // The screen box of a square of 2 world units around the hero (his sprite and his hit shapes).
  eng::Rect HeroBox() const {
    const eng::Vec3 p = player->transform().position();
    const eng::Vec3 a = shots.cam->WorldToScreenPoint({p.x - 1, p.y - 1, 0});
    const eng::Vec3 b = shots.cam->WorldToScreenPoint({p.x + 1, p.y + 1, 0});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
  }
  qmtest::WindowShots shots;
};

TEST_F(WindowDevPanelsTest, TheToolPanelsAnswerTheMouseAndCloseByTheirButtons) {
  QM_REQUIRE_DISPLAY();
  shots.cam = eng::Camera2D::main();
  shots.Shoot(E());
  shots.Save("dev_panels_road_01");
  eng::Object* editor_panel = Named("ShapeEditorPanel");
  eng::Object* table_panel = Named("MissionDataOverrideMenu");
  eng::Object* view_panel = Named("VCDebugger");
  ASSERT_TRUE(editor_panel && table_panel && view_panel);

  // Clear of the hero, the hearts and stamina bar and each other, all inside the window.
  const std::vector<eng::Rect> panels{Box(editor_panel), Box(table_panel), Box(view_panel)};
  const eng::Rect hero = HeroBox();
  const std::vector<eng::Rect> hud = apptest::HudScreenBoxes();
  EXPECT_FALSE(hud.empty());
  for (size_t i = 0; i < panels.size(); ++i) {
    const eng::Rect& p = panels[i];
    EXPECT_TRUE(p.x >= 0 && p.y >= 0 && p.xMax() <= 1280 && p.yMax() <= 720) << "panel " << i;
    EXPECT_FALSE(Overlap(p, hero)) << "panel " << i << " covers the hero";
    for (const eng::Rect& h : hud) EXPECT_FALSE(Overlap(p, h)) << "panel " << i << " covers the HUD";
    for (size_t j = i + 1; j < panels.size(); ++j) EXPECT_FALSE(Overlap(p, panels[j])) << i << " and " << j;
  }

  // The hit-shape editor: "next" selects the second shape, drawn around the hero in its own outline
  // (given a wider one here, the outline moves out to its right edge).
  auto* menu = E().FindObjectOfType<ParamEditMenu>();
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->colliders.size(), 7u);
  EXPECT_EQ(menu->colliderNameDisplay->text(), "Hitbox_front");
  const std::vector<eng::Vec2> wide{{-1.5f, -0.5f}, {1.5f, -0.5f}, {1.5f, 0.5f}, {-1.5f, 0.5f}};
  menu->colliders[1]->SetPath(0, wide);
  const eng::Vec3 right_edge = menu->drawerObject->transform().TransformPoint({1.5f, 0, 0});
  const eng::Vec3 edge_px = shots.Screen(right_edge);
  const std::vector<uint32_t> before = shots.Around({edge_px.x, edge_px.y}, 6);
  Click(Under(editor_panel, "NextShape"));
  EXPECT_EQ(menu->colliderIndex, 1);
  EXPECT_EQ(menu->colliderNameDisplay->text(), "Hitbox_air");
  ASSERT_EQ(menu->drawer->GetLineCoords().size(), 4u);
  EXPECT_FLOAT_EQ(menu->drawer->GetLineCoords()[1].x, 1.5f);
  EXPECT_NE(shots.Around({edge_px.x, edge_px.y}, 6), before)
      << "the outline now runs at the wide shape's edge";

  // Point 1's x plus button, ten presses: the hero's hit shape itself moves by 1.0.
  ASSERT_EQ(menu->vertChangerInstances.size(), 4u);
  eng::Object* row = menu->vertChangerInstances[1];
  eng::Object* plus = Under(row, "Plus");
  for (int i = 0; i < 10; ++i) ASSERT_NO_FATAL_FAILURE(Click(plus));
  EXPECT_NEAR(menu->colliders[1]->GetPath(0)[1].x, 2.5f, 1e-4f);
  EXPECT_NEAR(menu->drawer->GetLineCoords()[1].x, 2.5f, 1e-4f);
  EXPECT_EQ(menu->colliders[1]->GetPath(0)[2], wide[2]) << "the other points stay";
  EXPECT_EQ(Under(row, "XValue")->GetComponent<eng::RichText>()->text(), "2.5");
  shots.Save("dev_panels_shape_moved");

  // The mission table: the bar scrolls down to the side missions; ticking SUB 5's "cleared" sets
  // every completion flag of mission 48, and only those.
  SaveFile& save = *QM2::save_file;
  save.mission_complete[48] = {false, true, false};
  save.mission_complete[60] = {false};
  save.mission_complete[10] = {false, false};
  auto* table = table_panel->GetComponent<MissionDataOverrideMenu>();
  ASSERT_NE(table, nullptr);
  table->RefreshAll();
  ASSERT_EQ(table->elemArray.size(), 154u);
  MissionDataOverrideElements* sub5 = table->elemArray[48];
  EXPECT_EQ(sub5->rowName->text(), "SUB 5");
  EXPECT_FALSE(sub5->cleared->isOn());
  const eng::Rect view_box = Box(Under(table_panel, "Viewport"));
  EXPECT_FALSE(Overlap(Box(sub5->cleared->object()), view_box)) << "SUB 5 starts out of sight";
  const eng::Rect bar = Box(Under(table_panel, "ScrollBar"));
  ClickAt({bar.x + bar.w / 2, bar.y + bar.h * 0.7f});
  const eng::Rect tick = Box(sub5->cleared->object());
  ASSERT_TRUE(Overlap(tick, view_box)) << "the bar brought SUB 5 into the view";
  Click(sub5->cleared->object());
  EXPECT_TRUE(sub5->cleared->isOn());
  EXPECT_EQ(save.mission_complete[48], (std::vector<bool>{true, true, true}));
  EXPECT_EQ(save.mission_complete[60], (std::vector<bool>{false}));
  shots.Save("dev_panels_sub_ticked");

  // All side missions cleared by their button; the main ones stay as they were.
  Click(Under(table_panel, "AllSubClear"));
  for (int m = MissionDataOverrideMenu::kMainMissions; m < SaveFile::kMissionSlots; ++m)
    EXPECT_TRUE(std::all_of(save.mission_complete[m].begin(), save.mission_complete[m].end(),
                            [](bool b) { return b; }))
        << "mission " << m;
  EXPECT_TRUE(table->elemArray[60]->cleared->isOn());
  EXPECT_EQ(save.mission_complete[10], (std::vector<bool>{false, false}));
  EXPECT_FALSE(table->elemArray[10]->cleared->isOn());

  // The controller view: from the key roles to the pad's buttons.
  auto* view = view_panel->GetComponent<VCDebugger>();
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->keyRoleCheckView->activeInHierarchy());
  EXPECT_EQ(view->stickValue[0]->text(), "(0.00, 0.00)");
  Click(Under(view_panel, "SwitchView"));
  EXPECT_FALSE(view->checkKeyRole);
  EXPECT_FALSE(view->keyRoleCheckView->activeInHierarchy());
  EXPECT_TRUE(view->physicalCheckView->activeInHierarchy());
  EXPECT_EQ(Under(view_panel, "Title")->GetComponent<eng::RichText>()->text(), "Controller: pad buttons");
  shots.Save("dev_panels_pad_view");

  // Each panel closes by its X: the editor takes its outline with it.
  eng::LineRenderer* outline = menu->drawer->lineRenderer;
  ASSERT_NE(outline, nullptr);
  Click(Under(editor_panel, "Close"));
  EXPECT_EQ(E().FindObjectOfType<ParamEditMenu>(true), nullptr);
  EXPECT_EQ(E().Find("ShapeEditorPanel"), nullptr);
  EXPECT_EQ(E().FindObjectOfType<eng::LineRenderer>(true), nullptr);
  Click(Under(table_panel, "Close"));
  EXPECT_EQ(E().FindObjectOfType<MissionDataOverrideMenu>(true), nullptr);
  Click(Under(view_panel, "Close"));
  EXPECT_EQ(E().FindObjectOfType<VCDebugger>(true), nullptr);
  EXPECT_EQ(save.mission_complete[48], (std::vector<bool>{true, true, true})) << "closing changes no flag";
  shots.Save("dev_panels_closed");
}

TEST_F(WindowDevPanelsTest, ATickBoxPressEndingInNoClickLeavesNoFocusForReturnInPlay) {
  QM_REQUIRE_DISPLAY();
  shots.cam = eng::Camera2D::main();
  shots.Shoot(E());
  eng::Object* table_panel = Named("MissionDataOverrideMenu");
  ASSERT_NE(table_panel, nullptr);
  auto* table = table_panel->GetComponent<MissionDataOverrideMenu>();
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->elemArray.size(), 154u);
  SaveFile& save = *QM2::save_file;
  const eng::EventSystem& events = E().Service<eng::EventSystem>();
  eng::RectTransform& column = eng::RectTransformOf(Under(table_panel, "MissionColumn"));
  // MAIN 5's boxes: its flags all unset at the start, so a flip would set them.
  MissionDataOverrideElements* main5 = table->elemArray[5];
  ASSERT_FALSE(save.mission_appearance[5].empty());
  ASSERT_FALSE(save.mission_complete[5].empty());
  EXPECT_FALSE(main5->appearance->isOn());
  EXPECT_FALSE(main5->cleared->isOn());
  const auto appearance = save.mission_appearance;
  const auto complete = save.mission_complete;

  struct Case {
    const char* what;
    eng::Toggle* box;
    eng::Vec2 from;  // within the box, from its lower left
    eng::Vec2 by;
    bool scrolls;
  };
  const Case cases[] = {
      // up the list by 60 pixels from the appeared box: the list scrolls and the click is cancelled
      {"the list dragged from the appeared box", main5->appearance, {10, 10}, {0, 60}, true},
      // 6 pixels, under the drag threshold, from the cleared box's left edge off the box
      {"the cleared box let go off it", main5->cleared, {2, 10}, {-6, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const eng::Rect box = Box(c.box->object());
    ASSERT_GT(box.w, 0);
    const float column_y = column.anchoredPosition().y;
    PressMoveRelease({box.x + c.from.x, box.y + c.from.y}, c.by, 6);
    EXPECT_EQ(column.anchoredPosition().y != column_y, c.scrolls);
    EXPECT_FALSE(c.box->isOn()) << "no click";
    EXPECT_EQ(events.currentSelectedGameObject(), nullptr) << "no panel control keeps the focus";
    PressReturn();  // the game's confirm in play
    EXPECT_FALSE(c.box->isOn());
    EXPECT_EQ(save.mission_appearance, appearance);
    EXPECT_EQ(save.mission_complete, complete);
  }
  shots.Save("dev_panels_drag_then_return");
  // A click still ticks the box, and leaves it without the focus too.
  Click(main5->cleared->object());
  EXPECT_TRUE(main5->cleared->isOn());
  EXPECT_EQ(events.currentSelectedGameObject(), nullptr);
  PressReturn();
  EXPECT_EQ(save.mission_complete[5], std::vector<bool>(complete[5].size(), true));
}

// The same with the on-screen controller shown at the desk (the run option --touch-controller).
class WindowDevPanelsPadTest : public WindowDevPanelsTest {
 protected:
  void SetUp() override {
    VirtualController::showOnDesktop = true;
    WindowDevPanelsTest::SetUp();
  }
};

TEST_F(WindowDevPanelsPadTest, TheSwitchedControllerViewLightsTheCellOfAPadButtonPressedByMouse) {
  QM_REQUIRE_DISPLAY();
  shots.cam = eng::Camera2D::main();
  shots.Shoot(E());
  eng::Object* view_panel = Named("VCDebugger");
  ASSERT_NE(view_panel, nullptr);
  auto* view = view_panel->GetComponent<VCDebugger>();
  ASSERT_NE(view, nullptr);
  VirtualController* vc = view->vc;
  ASSERT_NE(vc, nullptr);
  ASSERT_EQ(vc, QM2::director->control->vc);
  Click(Under(view_panel, "SwitchView"));
  ASSERT_TRUE(view->physicalCheckView->activeInHierarchy());
  EXPECT_FALSE(view->keyRoleCheckView->activeInHierarchy());

  // A cell a button of the controller, named by it, in the controller's order.
  const std::vector<ButtonExt*> buttons = vc->Buttons();
  ASSERT_EQ(view->buttonExts, buttons);
  ASSERT_EQ(view->physicalButtonImages.size(), buttons.size());
  for (size_t i = 0; i < buttons.size(); ++i) {
    eng::Object* cell = view->physicalButtonImages[i]->object();
    EXPECT_TRUE(cell->activeInHierarchy()) << buttons[i]->name;
    EXPECT_EQ(Under(cell, "Name")->GetComponent<eng::RichText>()->text(), buttons[i]->name);
  }

  // The walk button, at the right and clear of the panels, held by the mouse: its cell is red the
  // frame it is pressed, green while held and white again once let go; the others stay white.
  ButtonExt* walk = vc->FindButton("Btn_Walk");
  ASSERT_NE(walk, nullptr);
  const size_t index = static_cast<size_t>(std::find(buttons.begin(), buttons.end(), walk) - buttons.begin());
  ASSERT_LT(index, buttons.size());
  eng::Image* image = view->physicalButtonImages[index];
  const eng::Vec2 k = ControllerCanvasScale();
  const eng::Vec2 at{walk->position.x / k.x, walk->position.y / k.y};
  for (eng::Object* panel : {Named("ShapeEditorPanel"), Named("MissionDataOverrideMenu"), view_panel}) {
    const eng::Rect p = Box(panel);
    EXPECT_FALSE(at.x >= p.x && at.x <= p.xMax() && at.y >= p.y && at.y <= p.yMax()) << panel->name();
  }
  const eng::Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, white{1, 1, 1, 1};
  EXPECT_EQ(image->color(), white);
  Dev().SetPointer(at);
  Dev().PressPointer();
  std::vector<ButtonState> states;
  std::vector<eng::Color> colours;
  for (int i = 0; i < 4; ++i) {
    shots.Shoot(E(), 1280, 720, 1);
    states.push_back(walk->State);
    colours.push_back(image->color());
  }
  EXPECT_EQ(states.front(), ButtonState::Pressed);
  EXPECT_EQ(colours.front(), red);
  EXPECT_EQ(states.back(), ButtonState::Held);
  EXPECT_EQ(colours.back(), green);
  for (size_t i = 0; i < buttons.size(); ++i) {
    if (i == index) continue;
    EXPECT_EQ(view->physicalButtonImages[i]->color(), white) << buttons[i]->name;
  }
  const eng::Rect cell = Box(image->object());
  EXPECT_EQ(shots.Rgb({cell.x + 3, cell.y + 3}), 0x00ff00u) << "the held cell drawn green";
  shots.Save("dev_panels_pad_button_held");
  Dev().ReleasePointer();
  shots.Shoot(E(), 1280, 720, 2);
  EXPECT_EQ(walk->State, ButtonState::None);
  EXPECT_EQ(image->color(), white);
}

}  // namespace

#endif  // QM_HAVE_WINDOW
