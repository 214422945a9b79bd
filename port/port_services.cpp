/*
 * Connects the port manager to the rest of the program at start-up: it fills the manager's hooks,
 * registers panel builders by name and creates the manager once. Builders are only registered
 * here, not run. The touch blocker asks the manager anew at each query.
 */
#include "port/port_services.h"

#include "core/save_data_handler.h"
#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "port/guide_panels.h"
#include "port/manager/mgr7151.h"
#include "port/manager/net_mask_panel.h"
#include "port/manager/view_mgr.h"
#include "port/toast_utils.h"

namespace port {

void RegisterPortServices() {
  Mgr7151::show_toast = &ToastUtils::showToast;
  Mgr7151::load_error_save = [](std::string& outputData, const std::string& destination) {
    // The account is read when the hook is called, not when it is set, so a change of account is
    // followed.
    return SaveDataHandler::loadErrorSave(outputData, destination, SaveDataHandler::CurrentUid());
  };
}

namespace {

// The network mask: a full-screen canvas that takes every touch, with its dark cover.
eng::Object* BuildMaskPanel(eng::Engine& e) {
  eng::Object* o = e.CreateObject("MaskPanel");
  // Inactive while it is built, so that BlackPanel is assigned before NetMaskPanel can wake.
  o->SetActive(false);
  auto* canvas = o->AddComponent<eng::Canvas>();
  canvas->SetRenderMode(eng::RenderMode::ScreenSpaceOverlay);
  canvas->SetSortingOrder(29000);
  auto full = [&e](const char* name, eng::Object* parent, eng::Color c) {
    eng::Object* child = e.CreateObject(name, &parent->transform());
    eng::RectTransform& rt = eng::RectTransformOf(child);
    // Anchors at opposite corners with no extra size stretch the child over its whole parent.
    rt.SetAnchors({0, 0}, {1, 1});
    rt.SetSizeDelta({0, 0});
    child->AddComponent<eng::Image>()->SetColor(c);
    return child;
  };
  // Invisible, yet still an image that can take touches while BlackPanel is hidden.
  full("Blocker", o, {0, 0, 0, 0});
  auto* mask = o->AddComponent<NetMaskPanel>();
  mask->BlackPanel = full("BlackPanel", o, {0, 0, 0, 0.6f});
  mask->BlackPanel->SetActive(false);
  return o;
}

}  // namespace

void EnsurePortManager(eng::Engine& e) {
  RegisterPortServices();
  if (!e.templates().Has(EnumViewName::MaskPanel))
    e.templates().Register(EnumViewName::MaskPanel, BuildMaskPanel);
  RegisterGuidePanelTemplates(e);
  // The steps above run on each call; a manager that already exists is kept with its own view
  // table.
  if (Mgr7151::Instance()) return;
  eng::Object* o = e.CreateObject("Mgr7151");
  o->SetActive(false);  // its scene data before it wakes
  Mgr7151* mgr = o->AddComponent<Mgr7151>();
  mgr->ViewTemplates = {{EnumViewName::MaskPanel, EnumViewName::MaskPanel},
                        {EnumViewName::MapTipPanel, EnumViewName::MapTipPanel},
                        {EnumViewName::GuidePanel, EnumViewName::GuidePanel},
                        {EnumViewName::HandlePanel, EnumViewName::HandlePanel},
                        {EnumViewName::TipPanel, EnumViewName::TipPanel},
                        {EnumViewName::SaveError, EnumViewName::SaveError}};
  o->SetActive(true);
}

void BlockTouchesBehindPanels(eng::Engine& e) {
  e.Service<eng::EventSystem>().SetTouchBlocker([] {
    // Without a manager or its ViewMgr nothing is blocked, so the blocker may be set before the
    // manager exists.
    Mgr7151* m = Mgr7151::Instance();
    return m && m->ViewMgr && m->ViewMgr->SomeViewOpen();
  });
}

}  // namespace port
