#pragma once
// The developer tools' links to the services of the layers the port shell does not see: the
// visual-effects calls of the tester, the tester's hurt shape, the command panel's render scale and
// its panel template.
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>

#include "core/attack_records.h"
#include "core/gl.h"
#include "core/qm2.h"
#include "core/services.h"
#include "core/sprite_event_script.h"
#include "effects/camera/camera_low_render.h"
#include "effects/juice_engine.h"
#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rich_text.h"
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
#include "port/virtual_controller_types.h"

namespace app {

// The tester's effects on the scene's visual-effects service (an error while it is missing).
class JuiceForTester final : public IJuiceEffects {
 public:
  // The scene's visual-effects service; without one the cycle could not go on, so that is an error.
  static JuiceEngine& Juicer() {
    if (!QM2::juicer)
      throw std::runtime_error("Tester: the JSL1 effect cycle needs the scene's visual-effects service, and there is none");
    return *QM2::juicer;
  }
  void J_AlphaFade(eng::SpriteRenderer* s, bool pal, float to, float from, float d, float delay, eng::Ease ease,
                   std::function<void()> cb) override {
    Juicer().J_AlphaFade(s, pal, to, from, d, delay, ease, std::move(cb));
  }
  void J_BCFlashAdvanced(eng::SpriteRenderer* s, bool pal, eng::Color flash, eng::Color restore, float d,
                         int frames, eng::Ease ease, std::function<void()> cb, bool time_dependent) override {
    Juicer().J_BCFlashAdvanced(s, pal, flash, restore, d, frames, ease, std::move(cb), time_dependent);
  }
  void J_BlinkFlash(eng::SpriteRenderer* s, bool pal, float d, eng::Ease ease, std::function<void()> cb) override {
    Juicer().J_BlinkFlash(s, pal, d, ease, std::move(cb));
  }
  void J_ColorLerp(eng::SpriteRenderer* s, bool pal, eng::Color from, eng::Color to, float d, float delay,
                   eng::Ease ease, std::function<void()> cb, bool back, float iterations) override {
    Juicer().J_ColorLerp(s, pal, from, to, d, delay, ease, std::move(cb), back, iterations);
  }
  void J_RotateTween(eng::Transform* t, float deg, eng::Vec3 anchor, float d, eng::Ease ease, std::function<void()> cb,
                     bool time_dependent) override {
    Juicer().J_RotateTween(t, deg, anchor, d, ease, std::move(cb), time_dependent);
  }
  void J_ScaleSineWobble(eng::Transform* t, float d, float stretch, int n, eng::Ease ease, std::function<void()> cb,
                         float delay) override {
    Juicer().J_ScaleSineWobble(t, d, stretch, n, ease, std::move(cb), delay);
  }
  void J_ShakeZero(eng::Transform* t, float d, float intensity, eng::Ease ease, std::function<void()> cb) override {
    Juicer().J_ShakeZero(t, d, intensity, ease, std::move(cb));
  }
  void J_SparkLight(eng::Color c, eng::Vec3 p, float d, int n, float range, float intensity, float z, eng::Ease ease,
                    std::function<void()> cb, bool obey) override {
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

// The developer build's tool panels in the main scene, after the hero (the hit-shape editor takes
// the hero's polygon hitboxes when it starts, draws the first and nudges its points): the hit-shape
// editor, the mission table, the live view of
// the on-screen controller (a role image each, the two sticks' values) and a box of the
// value-animation test. Their buttons are the developer's; nothing here writes a file.
inline eng::Object* BuildDevPanels(eng::Engine& e) {
  eng::Object* root = e.CreateObject("DevTools");
  eng::Object* shapes = e.CreateObject("ParamEditMenu", &root->transform());
  auto* editor = shapes->AddComponent<ParamEditMenu>();
  editor->playerLayer = GL::num_layer_PLAYER;  // this game's layer table
  editor->hitBoxLayer = GL::num_layer_HITBOX;
  editor->colliderNameDisplay = e.CreateObject("ColliderName", &shapes->transform())->AddComponent<eng::RichText>();
  editor->vertChangerParent = e.CreateObject("Points", &shapes->transform());

  eng::Object* missions = e.CreateObject("MissionDataOverrideMenu", &root->transform());
  auto* table = missions->AddComponent<MissionDataOverrideMenu>();
  table->mainMissionCount = MissionDataOverrideMenu::kMainMissions;
  table->missionColumn = e.CreateObject("MissionColumn", &missions->transform());

  // The controller view watches the director's controller, made as the director starts.
  eng::Object* view = e.CreateObject("VCDebugger", &root->transform());
  auto* dbg = view->AddComponent<VCDebugger>();
  dbg->keyRoleCheckView = e.CreateObject("KeyRoles", &view->transform());
  dbg->physicalCheckView = e.CreateObject("PhysicalButtons", &view->transform());
  dbg->physicalCheckView->SetActive(false);
  for (int role = 0; role <= static_cast<int>(KeyRole::COOK_DOWN); ++role) {
    eng::Object* image = e.CreateObject("Role" + std::to_string(role), &dbg->keyRoleCheckView->transform());
    dbg->keyRoleImages.push_back(image->AddComponent<eng::Image>());
  }
  dbg->checkKeyRole = true;
  dbg->stickValue[0] = e.CreateObject("LeftStick", &view->transform())->AddComponent<eng::RichText>();
  dbg->stickValue[1] = e.CreateObject("RightStick", &view->transform())->AddComponent<eng::RichText>();

  eng::Object* box = e.CreateObject("TweenTest", &root->transform());
  box->AddComponent<eng::SpriteRenderer>();
  auto* tween = box->AddComponent<TweenTestLogic>();
  tween->SCALE_TWEEN = tween->ALPHA_TWEEN = true;
  tween->SET_LOOP_PINGPONG = true;
  return root;
}

}  // namespace app
