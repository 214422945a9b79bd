/*
 * Keeps two maps keyed by panel name: templates filled by InitViews, and handles to the instances
 * made from them. OpenView is the one place that adds an instance; the other methods look it up
 * and show, hide or test it. InitViews must therefore run before the first opening.
 */
#include "port/manager/view_mgr.h"

#include <stdexcept>

#include "engine/core/engine.h"
#include "engine/core/log.h"

void ViewMgr::InitViews(const std::vector<ViewData>& views) {
  // Instances already made stay in AllView. A duplicate name throws with the entries before it
  // already registered.
  ViewTemplates.clear();
  for (const ViewData& v : views)
    if (!ViewTemplates.emplace(v.Name, v.Pfb).second)
      throw std::invalid_argument("An item with the same key has already been added. Key: " + v.Name);
}

void ViewMgr::OpenView(std::string_view viewName) {
  auto it = AllView.find(viewName);
  eng::Object* view = it == AllView.end() ? nullptr : it->second.get();
  // Only a missing entry makes an instance; an entry whose object is gone is not made again.
  if (it == AllView.end()) {
    auto tpl = ViewTemplates.find(viewName);
    if (tpl == ViewTemplates.end()) {
      eng::Log::Error("无法打开界面" + std::string(viewName), "ViewMgr");
      return;
    }
    view = eng::engine().templates().Instantiate(tpl->second);
    AllView.emplace(std::string(viewName), eng::Handle(view));
  }
  if (view && !view->activeSelf()) view->SetActive(true);
}

void ViewMgr::CloseAllView() {
  for (auto& [name, handle] : AllView)
    if (eng::Object* view = handle.get(); view && view->activeSelf()) view->SetActive(false);
}

bool ViewMgr::SomeViewOpen() const {
  for (const auto& [name, handle] : AllView)
    if (eng::Object* view = handle.get(); view && view->activeInHierarchy()) return true;
  return false;
}

void ViewMgr::CloseView(std::string_view viewName) {
  if (eng::Object* view = GetView(viewName)) view->SetActive(false);
}

eng::Object* ViewMgr::GetView(std::string_view viewName) const {
  auto it = AllView.find(viewName);
  return it == AllView.end() ? nullptr : it->second.get();
}

bool ViewMgr::IsViewOpen(std::string_view viewName) const {
  eng::Object* view = GetView(viewName);
  return view && view->activeInHierarchy();
}
