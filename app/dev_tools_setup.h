#pragma once
// The developer tools' links to the services of the layers the port shell does not see (the
// visual-effects calls of the tester, the tester's hurt shape, the command panel's render scale and
// its panel template), the developer overlays, and the developer build's tool panels.
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/attack_records.h"
#include "core/gl.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "core/services.h"
#include "core/sprite_event_script.h"
#include "effects/camera/camera_low_render.h"
#include "effects/juice_engine.h"
#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "physics_combat/hitbox.h"
#include "physics_combat/hurtbox.h"
#include "port/blit_to_screen.h"
#include "port/console_toggler.h"
#include "port/debug_texter.h"
#include "port/fps_display.h"
#include "port/gm_input_panel.h"
#include "port/manager/test_mgr.h"
#include "port/mission_data_override_menu.h"
#include "port/param_edit_menu.h"
#include "port/tester_logic.h"
#include "port/tween_test_logic.h"
#include "port/vc_debugger.h"
#include "port/virtual_button.h"
#include "port/virtual_controller_types.h"

namespace app {

// The tester's effects on the scene's visual-effects service (an error while it is missing).
class JuiceForTester final : public IJuiceEffects {
 public:
  // The scene's visual-effects service; without one the cycle could not go on, so that is an error.
  static JuiceEngine& Juicer() {
    if (!QM2::juicer)
      throw std::runtime_error(
          "Tester: the JSL1 effect cycle needs the scene's visual-effects service, and there is none");
    return *QM2::juicer;
  }
  void J_AlphaFade(eng::SpriteRenderer* s, bool pal, float to, float from, float d, float delay,
                   eng::Ease ease, std::function<void()> cb) override {
    Juicer().J_AlphaFade(s, pal, to, from, d, delay, ease, std::move(cb));
  }
  void J_BCFlashAdvanced(eng::SpriteRenderer* s, bool pal, eng::Color flash, eng::Color restore, float d,
                         int frames, eng::Ease ease, std::function<void()> cb, bool time_dependent) override {
    Juicer().J_BCFlashAdvanced(s, pal, flash, restore, d, frames, ease, std::move(cb), time_dependent);
  }
  void J_BlinkFlash(eng::SpriteRenderer* s, bool pal, float d, eng::Ease ease,
                    std::function<void()> cb) override {
    Juicer().J_BlinkFlash(s, pal, d, ease, std::move(cb));
  }
  void J_ColorLerp(eng::SpriteRenderer* s, bool pal, eng::Color from, eng::Color to, float d, float delay,
                   eng::Ease ease, std::function<void()> cb, bool back, float iterations) override {
    Juicer().J_ColorLerp(s, pal, from, to, d, delay, ease, std::move(cb), back, iterations);
  }
  void J_RotateTween(eng::Transform* t, float deg, eng::Vec3 anchor, float d, eng::Ease ease,
                     std::function<void()> cb, bool time_dependent) override {
    Juicer().J_RotateTween(t, deg, anchor, d, ease, std::move(cb), time_dependent);
  }
  void J_ScaleSineWobble(eng::Transform* t, float d, float stretch, int n, eng::Ease ease,
                         std::function<void()> cb, float delay) override {
    Juicer().J_ScaleSineWobble(t, d, stretch, n, ease, std::move(cb), delay);
  }
  void J_ShakeZero(eng::Transform* t, float d, float intensity, eng::Ease ease,
                   std::function<void()> cb) override {
    Juicer().J_ShakeZero(t, d, intensity, ease, std::move(cb));
  }
  void J_SparkLight(eng::Color c, eng::Vec3 p, float d, int n, float range, float intensity, float z,
                    eng::Ease ease, std::function<void()> cb, bool obey) override {
    Juicer().J_SparkLight(c, p, d, n, range, intensity, z, ease, std::move(cb), obey);
  }
};

// The tester's owner of its hurt shape: every accepted hit goes to the tester.
class TesterHurtboxOwner : public eng::Component, public IOwnHurtbox {
 public:
  bool ReceiveAttackResult(Hurtbox_AttackResult attack_result) override {
    TesterLogic* t = object()->GetComponent<TesterLogic>();
    return t ? t->ReceiveAttackResult(attack_result) : false;
  }
  std::string TypeName() const override { return "TesterHurtboxOwner"; }
};

// The tester: its sprite, its hurt shape (wood, environment reactions only) and its logic.
inline eng::Object* BuildTester(eng::Engine& e) {
  eng::Object* o = e.CreateObject("Tester");
  eng::Object* art = e.CreateObject("Sprite", &o->transform());
  art->AddComponent<eng::SpriteRenderer>();
  art->AddComponent<SpriteEventScript>();
  o->AddComponent<TesterHurtboxOwner>();
  eng::Object* hurt = e.CreateObject("Hurtbox", &o->transform());
  hurt->SetLayer(GL::num_layer_HURTBOX);
  hurt->AddComponent<eng::BoxCollider2D>()->SetIsTrigger(true);
  auto* box = hurt->AddComponent<Hurtbox>();
  box->team_orientation = Hitbox::TEAM_ORIENTATION::ENEMY;
  box->SetLogicHolder(&o->transform());
  box->hurtbox_material = Hurtbox::HURTBOX_MATERIAL::LIFT_WOOD_L;
  box->ipeas_only = true;
  auto* logic = o->AddComponent<TesterLogic>();
  logic->_hurtbox = hurt;
  return o;
}

// Before the level builder registers the tester (so its richer template is the one kept).
inline void RegisterDevTools(eng::Engine& e) {
  static JuiceForTester juice;
  QM2::services.juice_effects = &juice;
  QM2::services.low_render_scale = &CameraLowRender::renderScale;
  if (!e.templates().Has("Tester")) e.templates().Register("Tester", BuildTester);
  GmInputPanel::RegisterTemplate(e);
}

// The developer overlays of the main scene, drawn by the window's overlay: the console (closed until
// the back-quote key), the debug text queue, the frame-time display (developer builds) and the screen
// copy of the reduced-resolution camera (it removes itself while that switch is off at start).
inline void BuildDevOverlays(eng::Engine& e, eng::Camera2D* main_camera) {
  eng::Object* console = e.CreateObject("Console");
  auto* toggler = console->AddComponent<ConsoleToggler>();
  eng::Object* window = e.CreateObject("ConsoleGUI", &console->transform());
  window->SetActive(false);
  auto* gui = window->AddComponent<ConsoleGUI>();
  auto* open = console->AddComponent<ConsoleOpenAction>();
  open->ConsoleGui = window;
  auto* close = console->AddComponent<ConsoleCloseAction>();
  close->ConsoleGui = window;
  auto* submit = console->AddComponent<ConsoleSubmitAction>();
  submit->consoleGUI = gui;
  gui->submitAction = submit;
  gui->escapeAction = close;
  toggler->ConsoleOpenAction_ = open;
  toggler->ConsoleCloseAction_ = close;

  e.CreateObject("DebugTexter")->AddComponent<DebugTexter>();
  if (TestMgr::DeveloperBuild()) e.CreateObject("FPSDisplay")->AddComponent<FPSDisplay>();
  eng::Object* blit = e.CreateObject("BlitCamera");
  auto* blit_cam = blit->AddComponent<eng::Camera2D>();
  blit_cam->SetEnabled(false);
  blit->AddComponent<BlitToScreen>()->sourceCamera = main_camera;
}

// The developer build's tool panels: a small kit of boxes, texts, buttons and tick boxes on their
// overlay canvas, laid out on the HUD's 1280 x 720 reference.
namespace devui {

inline constexpr eng::Color kPanelColour{0.06f, 0.07f, 0.10f, 0.85f};
inline constexpr eng::Color kRowColour{0.14f, 0.16f, 0.21f, 0.9f};
inline constexpr eng::Color kButtonColour{0.30f, 0.34f, 0.44f, 1.f};
inline constexpr eng::Color kBoxColour{0.85f, 0.87f, 0.9f, 1.f};
inline constexpr eng::Color kTickColour{0.15f, 0.65f, 0.25f, 1.f};
inline constexpr float kLine = 24;  // the height of a button or a text line

// Places a rect at a corner of its parent (anchor and pivot both at `corner`), moved by `offset`.
inline eng::RectTransform& Place(eng::Object* o, eng::Vec2 corner, eng::Vec2 offset, eng::Vec2 size) {
  eng::RectTransform& rt = eng::RectTransformOf(o);
  rt.SetAnchors(corner, corner);
  rt.SetPivot(corner);
  rt.SetSizeDelta(size);
  rt.SetAnchoredPosition(offset);
  return rt;
}

// A rect under `parent` whose top-left corner stands `at` from the parent's (x right, y down).
inline eng::Object* Box(const char* name, eng::Object* parent, eng::Vec2 at, eng::Vec2 size) {
  eng::Object* o = eng::engine().CreateObject(name, &parent->transform());
  Place(o, {0, 1}, {at.x, -at.y}, size);
  return o;
}

inline eng::Image* Fill(eng::Object* o, eng::Color c) {
  auto* image = o->AddComponent<eng::Image>();
  image->SetColor(c);
  return image;
}

inline eng::RichText* Text(const char* name, eng::Object* parent, eng::Vec2 at, eng::Vec2 size,
                           std::string text, float font_size = 14,
                           eng::TextAnchor anchor = eng::TextAnchor::Left,
                           eng::Color colour = eng::Color::White()) {
  auto* t = Box(name, parent, at, size)->AddComponent<eng::RichText>();
  t->SetFontSize(font_size);
  t->SetAlignment(anchor);
  t->SetColor(colour);
  t->SetRaycastTarget(false);
  t->SetText(std::move(text));
  return t;
}

inline eng::Button* PushButton(const char* name, eng::Object* parent, eng::Vec2 at, eng::Vec2 size,
                               std::string caption, std::function<void()> on_click) {
  eng::Object* o = Box(name, parent, at, size);
  Fill(o, kButtonColour);
  Text("Caption", o, {0, 0}, size, std::move(caption), 14, eng::TextAnchor::Center);
  auto* button = o->AddComponent<eng::Button>();
  if (on_click) button->onClick.AddListener(std::move(on_click));
  return button;
}

// Hands the keyboard focus straight back from the control on its object: a press selects a
// control, and the desk's submit key (Return, keypad Enter) is also the game's confirm, so a tick
// box left selected would flip with the next confirm in play. The focus goes as the press lands
// and again as it ends, whether it ends in a click, is let go off the box or turns into a drag of
// the list around it.
class PanelFocusDrop : public eng::Component, public eng::IPointerDownHandler, public eng::IPointerUpHandler {
 public:
  void OnPointerDown(eng::PointerEventData&) override { Drop(); }
  void OnPointerUp(eng::PointerEventData&) override { Drop(); }
  std::string TypeName() const override { return "PanelFocusDrop"; }

 private:
  void Drop() {
    if (auto* events = eng::engine().FindService<eng::EventSystem>())
      if (events->currentSelectedGameObject() == object()) events->SetSelectedGameObject(nullptr);
  }
};

// A square tick box with a green tick, which never keeps the keyboard focus.
inline eng::Toggle* TickBox(const char* name, eng::Object* parent, eng::Vec2 at, float side) {
  eng::Object* o = Box(name, parent, at, {side, side});
  Fill(o, kBoxColour);
  eng::Image* tick = Fill(Box("Tick", o, {4, 4}, {side - 8, side - 8}), kTickColour);
  tick->SetRaycastTarget(false);
  auto* box = o->AddComponent<eng::Toggle>();
  box->SetGraphic(tick);
  o->AddComponent<PanelFocusDrop>();  // after the box: its press has selected it by then
  return box;
}

// A panel: a dark rect with its title and, at its top right, its close button (wired by the caller).
struct PanelParts {
  eng::Object* panel;
  eng::RichText* title;
  eng::Button* close;
};
inline PanelParts Panel(const char* name, eng::Object* canvas, eng::Vec2 corner, eng::Vec2 offset,
                        eng::Vec2 size, std::string title) {
  eng::Object* o = eng::engine().CreateObject(name, &canvas->transform());
  Place(o, corner, offset, size);
  Fill(o, kPanelColour);
  eng::RichText* t = Text("Title", o, {8, 2}, {size.x - 48, kLine}, std::move(title), 15);
  eng::Button* close = PushButton("Close", o, {size.x - kLine - 4, 2}, {kLine, kLine}, "X", {});
  return {o, t, close};
}

// The hit-shape editor's panel, at the left below the hearts: the selected shape's name between
// the previous and next buttons, then a row a point (its number, x and y, each with its minus and
// plus buttons). The close button ends the editor (its outline goes with it) and the panel.
inline void BuildShapeEditorPanel(eng::Object* canvas, ParamEditMenu* editor) {
  constexpr float kWidth = 300, kRow = 26;
  eng::Ref<ParamEditMenu> menu(editor);
  const PanelParts parts = Panel("ShapeEditorPanel", canvas, {0, 1}, {8, -128}, {kWidth, 78}, "Hit shape");
  eng::Object* panel = parts.panel;
  eng::Handle panel_handle(panel);
  parts.close->onClick.AddListener([menu, panel_handle] {
    if (ParamEditMenu* m = menu.get()) m->OnClose();
    if (eng::Object* p = panel_handle.get()) eng::engine().Destroy(p);
  });
  PushButton("PreviousShape", panel, {4, 28}, {28, kLine}, "<", [menu] {
    if (ParamEditMenu* m = menu.get()) m->DecreaseColliderIndex();
  });
  editor->colliderNameDisplay =
      Text("ColliderName", panel, {36, 28}, {kWidth - 72, kLine}, "", 14, eng::TextAnchor::Center);
  PushButton("NextShape", panel, {kWidth - 32, 28}, {28, kLine}, ">", [menu] {
    if (ParamEditMenu* m = menu.get()) m->IncreaseColliderIndex();
  });
  Text("PointHeader", panel, {4, 54}, {24, kLine}, "#", 12, eng::TextAnchor::Center);
  Text("XHeader", panel, {28, 54}, {122, kLine}, "x", 12, eng::TextAnchor::Center);
  Text("YHeader", panel, {154, 54}, {122, kLine}, "y", 12, eng::TextAnchor::Center);
  editor->vertChangerParent = Box("Points", panel, {0, 78}, {kWidth, 0});
  editor->vertChanger = [](eng::Object* parent, int index) {
    eng::Object* row =
        Box("VertexValueChanger", parent, {0, kRow * static_cast<float>(index)}, {kWidth, kRow});
    Fill(row, kRowColour);
    auto* changer = row->AddComponent<VertexValueChanger>();
    changer->vertIndex = Text("VertIndex", row, {4, 1}, {24, kLine}, "", 14, eng::TextAnchor::Center);
    auto coordinate = [&](const char* name, float left, eng::RichText** text,
                          void (VertexValueChanger::*change)(bool)) {
      PushButton("Minus", row, {left, 1}, {kLine, kLine}, "-",
                 [changer, change] { (changer->*change)(false); });
      *text = Text(name, row, {left + 26, 1}, {70, kLine}, "", 14, eng::TextAnchor::Center);
      PushButton("Plus", row, {left + 98, 1}, {kLine, kLine}, "+",
                 [changer, change] { (changer->*change)(true); });
    };
    coordinate("XValue", 28, &changer->xValueText, &VertexValueChanger::ChangeXValue);
    coordinate("YValue", 154, &changer->yValueText, &VertexValueChanger::ChangeYValue);
    return changer;
  };
}

// The mission table's panel, at the right below the message notices: the four all-main and all-sub
// buttons, then a scroll view (dragged, or moved by its bar) of a row a mission with its appeared
// and cleared tick boxes.
inline void BuildMissionTablePanel(eng::Object* canvas) {
  constexpr float kWidth = 292, kRow = 24, kView = 336, kColumn = 270;
  const PanelParts parts =
      Panel("MissionDataOverrideMenu", canvas, {1, 1}, {-8, -250}, {kWidth, 448}, "Missions");
  eng::Object* panel = parts.panel;
  auto* table = panel->AddComponent<MissionDataOverrideMenu>();
  table->mainMissionCount = MissionDataOverrideMenu::kMainMissions;
  eng::Ref<MissionDataOverrideMenu> menu(table);
  parts.close->onClick.AddListener([menu] {
    if (MissionDataOverrideMenu* m = menu.get()) m->Terminate();
  });
  auto all = [&](const char* name, eng::Vec2 at, const char* caption,
                 void (MissionDataOverrideMenu::*fill)()) {
    PushButton(name, panel, at, {140, kLine}, caption, [menu, fill] {
      if (MissionDataOverrideMenu* m = menu.get()) (m->*fill)();
    });
  };
  all("AllMainAppear", {4, 30}, "All main appear", &MissionDataOverrideMenu::AllMainMissionAppear);
  all("AllMainClear", {148, 30}, "All main clear", &MissionDataOverrideMenu::AllMainMissionClear);
  all("AllSubAppear", {4, 58}, "All sub appear", &MissionDataOverrideMenu::AllSubMissionAppear);
  all("AllSubClear", {148, 58}, "All sub clear", &MissionDataOverrideMenu::AllSubMissionClear);
  Text("MissionHeader", panel, {12, 86}, {120, 20}, "mission", 12);
  Text("AppearedHeader", panel, {134, 86}, {64, 20}, "appeared", 12, eng::TextAnchor::Center);
  Text("ClearedHeader", panel, {200, 86}, {64, 20}, "cleared", 12, eng::TextAnchor::Center);

  eng::Object* view = Box("MissionScroll", panel, {4, 108}, {kColumn, kView});
  Fill(view, {0, 0, 0, 0.35f});
  auto* scroll = view->AddComponent<eng::ScrollRect>();
  scroll->SetHorizontal(false);
  eng::Object* viewport = Box("Viewport", view, {0, 0}, {0, 0});
  eng::RectTransformOf(viewport).SetAnchors({0, 0}, {1, 1});
  eng::RectTransformOf(viewport).SetSizeDelta({0, 0});
  viewport->AddComponent<eng::RectMask>();
  const float rows = static_cast<float>(SaveFile::kMissionSlots);
  table->missionColumn = Box("MissionColumn", viewport, {0, 0}, {kColumn, kRow * rows});
  scroll->SetViewport(&eng::RectTransformOf(viewport));
  scroll->SetContent(&eng::RectTransformOf(table->missionColumn));
  table->toggleTemplate = [](eng::Object* parent, int index) {
    eng::Object* row = Box("MissionRow", parent, {0, kRow * static_cast<float>(index)}, {kColumn, kRow});
    if (index % 2 == 0) Fill(row, kRowColour);
    auto* elem = row->AddComponent<MissionDataOverrideElements>();
    elem->rowName = Text("RowName", row, {8, 0}, {120, kRow}, "", 14);
    elem->appearance = TickBox("Appearance", row, {156, 2}, 20);
    elem->cleared = TickBox("Cleared", row, {222, 2}, 20);
    return elem;
  };

  // The bar beside the view: its handle stands where the view shows, top at 1.
  eng::Object* bar = Box("ScrollBar", panel, {kColumn + 6, 108}, {12, kView});
  Fill(bar, {0, 0, 0, 0.5f});
  auto* slider = bar->AddComponent<eng::Slider>();
  slider->SetDirection(eng::Slider::Direction::BottomToTop);
  eng::Object* handle = Box("Handle", bar, {0, 0}, {0, 40});
  Fill(handle, kButtonColour);
  eng::RectTransformOf(handle).SetAnchors({0, 0}, {1, 0});
  slider->SetHandleRect(&eng::RectTransformOf(handle));
  slider->SetValueWithoutNotify(1);
  eng::Ref<eng::ScrollRect> scroll_ref(scroll);
  eng::Ref<eng::Slider> slider_ref(slider);
  slider->onValueChanged.AddListener([scroll_ref](float v) {
    if (eng::ScrollRect* s = scroll_ref.get()) s->SetVerticalNormalizedPosition(v);
  });
  scroll->onValueChanged.AddListener([slider_ref](eng::Vec2 p) {
    if (eng::Slider* b = slider_ref.get()) b->SetValueWithoutNotify(p.y);
  });
}

// The controller view's panel, at the bottom in the middle: a cell a key role coloured by the
// on-screen controller's state of that role, or, switched, a cell an on-screen button (its name)
// coloured by that button's state; the two sticks' values, and the button between the views.
inline void BuildControllerPanel(eng::Object* canvas) {
  constexpr float kWidth = 640, kCellH = 18;
  const auto title = [](bool roles) { return roles ? "Controller: key roles" : "Controller: pad buttons"; };
  const PanelParts parts = Panel("VCDebugger", canvas, {0.5f, 0}, {10, 8}, {kWidth, 154}, title(true));
  eng::Object* panel = parts.panel;
  eng::Handle panel_handle(panel);
  parts.close->onClick.AddListener([panel_handle] {
    if (eng::Object* p = panel_handle.get()) eng::engine().Destroy(p);
  });
  auto* dbg = panel->AddComponent<VCDebugger>();
  // A white cell with its black name, the `index`th of a grid of `columns` across the view.
  auto cell = [](eng::Object* view, const char* kind, int index, int columns, const std::string& name) {
    const float w = (kWidth - 8) / static_cast<float>(columns) - 2;
    const eng::Vec2 at{4 + (w + 2) * static_cast<float>(index % columns),
                       (kCellH + 2) * static_cast<float>(index / columns)};
    eng::Object* o = Box(kind, view, at, {w, kCellH});
    eng::Image* image = Fill(o, eng::Color::White());
    const float font = name.size() > 15 ? 8 : 9;  // OPTIONS_MENU_DOWN within its cell
    Text("Name", o, {0, 0}, {w, kCellH}, name, font, eng::TextAnchor::Center, eng::Color::Black())
        ->SetWordWrapping(false);
    return image;
  };
  dbg->keyRoleCheckView = Box("KeyRoles", panel, {0, 28}, {kWidth, 100});
  for (int role = 0; role <= static_cast<int>(KeyRole::COOK_DOWN); ++role)
    dbg->keyRoleImages.push_back(cell(dbg->keyRoleCheckView, "Role", role, 6,
                                      std::string(VCDebugger::RoleName(static_cast<KeyRole>(role)))));
  // The on-screen buttons are the controller's, known once the director made it: the view makes
  // their cells as it starts.
  dbg->physicalCheckView = Box("PhysicalButtons", panel, {0, 28}, {kWidth, 100});
  dbg->buttonImageTemplate = [cell](eng::Object* view, int index, const ButtonExt& button) {
    return cell(view, "Button", index, 7, button.name);
  };
  dbg->physicalCheckView->SetActive(false);
  dbg->checkKeyRole = true;
  Text("LeftStickName", panel, {8, 128}, {90, kLine}, "left stick", 13);
  dbg->stickValue[0] = Text("LeftStick", panel, {98, 128}, {200, kLine}, "", 14);
  Text("RightStickName", panel, {330, 128}, {90, kLine}, "right stick", 13);
  dbg->stickValue[1] = Text("RightStick", panel, {420, 128}, {200, kLine}, "", 14);
  eng::Ref<VCDebugger> view(dbg);
  eng::Ref<eng::RichText> title_ref(parts.title);
  PushButton("SwitchView", panel, {kWidth - 180, 2}, {148, kLine}, "Switch view", [view, title_ref, title] {
    VCDebugger* v = view.get();
    if (!v) return;
    v->SwitchPhysicalOrKeyRole();
    if (eng::RichText* t = title_ref.get()) t->SetText(title(v->checkKeyRole));
  });
}

}  // namespace devui

// The developer build's tool panels in the main scene, after the hero, on an overlay canvas over
// the game and the HUD (the console draws over them): the hit-shape editor (it takes the hero's
// polygon hitboxes when it starts, draws the selected one around the hero and nudges its points),
// the mission table, the live view of the on-screen controller, and a box of the value-animation
// test. Each panel closes by its X; nothing here writes a file.
inline eng::Object* BuildDevPanels(eng::Engine& e) {
  eng::Object* root = e.CreateObject("DevTools");
  eng::Object* canvas_object = e.CreateObject("DevPanels", &root->transform());
  auto* canvas = canvas_object->AddComponent<eng::Canvas>();
  canvas->SetRenderMode(eng::RenderMode::ScreenSpaceOverlay);
  canvas->SetSortingOrder(27000);  // over the HUD, under the command panel
  auto* scaler = canvas_object->AddComponent<eng::CanvasScaler>();
  scaler->SetUiScaleMode(eng::CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution({1280, 720});
  scaler->SetScreenMatchMode(eng::CanvasScaler::ScreenMatchMode::Shrink);
  e.Service<eng::EventSystem>();  // the panels' presses

  // The editor hangs under the hero once it starts (its outline follows him); its panel stays here.
  eng::Object* shapes = e.CreateObject("ParamEditMenu", &root->transform());
  auto* editor = shapes->AddComponent<ParamEditMenu>();
  editor->playerLayer = GL::num_layer_PLAYER;  // this game's layer table
  editor->hitBoxLayer = GL::num_layer_HITBOX;
  devui::BuildShapeEditorPanel(canvas_object, editor);
  devui::BuildMissionTablePanel(canvas_object);
  // The controller view watches the director's controller, made as the director starts.
  devui::BuildControllerPanel(canvas_object);

  eng::Object* box = e.CreateObject("TweenTest", &root->transform());
  box->AddComponent<eng::SpriteRenderer>();
  auto* tween = box->AddComponent<TweenTestLogic>();
  tween->SCALE_TWEEN = tween->ALPHA_TWEEN = true;
  tween->SET_LOOP_PINGPONG = true;
  return root;
}

// Shows or hides the developer build's tool panels (the tests of the game's own pictures hide them).
inline void ShowDevPanels(eng::Engine& e, bool on) {
  if (eng::Object* root = e.Find("DevTools"))
    if (eng::Transform* canvas = root->transform().Find("DevPanels")) canvas->object()->SetActive(on);
}

}  // namespace app
