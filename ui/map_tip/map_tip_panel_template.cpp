// The marker panel's template (the view "MapTipPanel") and the map display's hooks.
#include <string>

#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/selectable.h"
#include "port/aspect_adjuster.h"
#include "port/dt_touch_panel.h"
#include "port/manager/mgr7151.h"
#include "port/mini_map.h"
#include "ui/map_tip/map_tip_panel.h"
#include "ui/map_tip/map_tip_point_btn.h"
#include "ui/map_tip/map_tip_point_obj.h"

namespace {

// Builds the marker panel's object tree and connects the map display to it. Register stores
// BuildPanel as the view's template and sets three hooks: the first publishes the map display and
// its marker layer in the panel's statics, the other two look the panel up through ThePanel and
// start or stop its drawing. The start hook has to run before the open hook, because OnMapOpen
// copies the marker layer that new markers are built under. BuildPanel fills the panel's fields
// but binds only what the markers' own buttons need; MapTipPanel::OnEnable binds the rest.
constexpr int kChooserIcons = 4;

eng::Object* Element(eng::Engine& e, const char* name, eng::Transform* parent, eng::Vec2 at, eng::Vec2 size) {
  eng::Object* o = e.CreateObject(name, parent);
  eng::RectTransform& rt = eng::RectTransformOf(o);
  rt.SetSizeDelta(size);
  rt.SetAnchoredPosition(at);
  return o;
}

// Without a caption the button has no label, as for the chooser's entries, whose image shows the
// icon instead.
eng::Button* MakeButton(eng::Engine& e, const char* name, eng::Transform* parent, eng::Vec2 at,
                        const char* caption = nullptr) {
  eng::Object* o = Element(e, name, parent, at, {96.f, 64.f});
  o->AddComponent<eng::Image>();
  if (caption) {
    auto* label =
        Element(e, "Label", &o->transform(), {0.f, 0.f}, {96.f, 64.f})->AddComponent<eng::RichText>();
    label->SetFontSize(26);
    label->SetAlignment(eng::TextAnchor::Center);
    // The label covers the whole button, so it must let touches through to the button's own image.
    label->SetRaycastTarget(false);
    label->SetText(std::string("<#20242e>") + caption + "</color>");
  }
  return o->AddComponent<eng::Button>();
}

// Gives null when the manager, the view or the component is absent, and the hooks then do nothing.
MapTipPanel* ThePanel() {
  ::ViewMgr* views = Mgr7151::Instance() ? Mgr7151::Instance()->ViewMgr.get() : nullptr;
  eng::Object* view = views ? views->GetView(EnumViewName::MapTipPanel) : nullptr;
  return view ? view->GetComponent<MapTipPanel>() : nullptr;
}

eng::Object* BuildPanel(eng::Engine& e) {
  eng::Object* o = e.CreateObject("MapTipPanel");
  // Inactive before the component is added, so OnEnable runs only after the fields below are
  // filled in.
  o->SetActive(false);
  o->AddComponent<eng::Canvas>()->SetSortingOrder(110);
  eng::RectTransform& rt = eng::RectTransformOf(o);
  rt.SetSizeDelta({1920.f, 1080.f});
  auto* panel = o->AddComponent<MapTipPanel>();
  eng::Object* surface = Element(e, "TouchPanel", &o->transform(), {0.f, 0.f}, {1920.f, 1080.f});
  // Fully transparent: the image is there to give the touch surface an area to be hit, not to be
  // seen.
  surface->AddComponent<eng::Image>()->SetColor({0.f, 0.f, 0.f, 0.f});
  panel->TouchPanel = surface->AddComponent<Dt_TouchPanel>();
  // The buttons, texts and the two small panels are laid out on a 1920 x 1080 screen and scaled
  // to fit the one the panel covers whenever it opens.
  eng::Object* content = Element(e, "Content", &o->transform(), {0.f, 0.f}, {1920.f, 1080.f});
  auto* fit = o->AddComponent<ViewSizeFullControl>();
  fit->ViewRect = &rt;
  // Only the content is fitted. The touch surface and the preview hang directly under the panel,
  // so the preview's position stays in unscaled panel units.
  fit->targets = {&eng::RectTransformOf(content)};
  eng::Transform* t = &content->transform();
  panel->ClickTip = Element(e, "ClickTip", t, {0.f, 480.f}, {800.f, 60.f});
  panel->ClickTip->AddComponent<eng::RichText>();
  panel->Btn_1 = MakeButton(e, "Btn_1", t, {880.f, 300.f}, "标记");
  panel->Btn_2 = MakeButton(e, "Btn_2", t, {880.f, 200.f}, "图标");
  panel->Btn_3 = MakeButton(e, "Btn_3", t, {880.f, 100.f}, "清空");
  panel->Btn_Close = MakeButton(e, "Btn_Close", t, {880.f, 460.f}, "关闭");
  panel->TxtLimit = Element(e, "TxtLimit", t, {-760.f, 480.f}, {360.f, 60.f})->AddComponent<eng::RichText>();
  panel->SelectPointPanel = Element(e, "SelectPointPanel", t, {0.f, 0.f}, {600.f, 200.f});
  // The marker chooser: a finger moves it about the panel, never past the panel's edges.
  panel->SelectPointPanel->AddComponent<eng::Image>()->SetColor({0.1f, 0.12f, 0.16f, 0.85f});
  panel->SelectPointPanel->AddComponent<Dt_DragHandler>()->dragBounds = &rt;
  panel->Btn_CloseSelect =
      MakeButton(e, "Btn_CloseSelect", &panel->SelectPointPanel->transform(), {260.f, 80.f}, "关闭");
  // The centres fall at x -180, -60, 60 and 180; buttons 96 wide leave gaps of 24 between them.
  // Ids start at 1, so Icon_1 reports 1, the same id that Btn_1 uses.
  for (int i = 0; i < kChooserIcons; ++i) {
    eng::Button* b =
        MakeButton(e, ("Icon_" + std::to_string(i + 1)).c_str(), &panel->SelectPointPanel->transform(),
                   {-180.f + 120.f * static_cast<float>(i), 0.f});
    auto* choice = b->object()->AddComponent<MapTip_PointBtn>();
    choice->Btn = b;
    choice->Image = b->object()->GetComponent<eng::Image>();
    choice->Id = i + 1;
    panel->MapTip_PointBtns.push_back(choice);
  }
  // Neither this panel nor the chooser is hidden here; OnEnable hides both at each opening.
  panel->DeleteAllPanel = Element(e, "DeleteAllPanel", t, {0.f, 0.f}, {600.f, 200.f});
  panel->Btn_DeleteYes =
      MakeButton(e, "Btn_DeleteYes", &panel->DeleteAllPanel->transform(), {-100.f, 0.f}, "确定");
  panel->Btn_DeleteNo =
      MakeButton(e, "Btn_DeleteNo", &panel->DeleteAllPanel->transform(), {100.f, 0.f}, "取消");
  // The preview stands in panel coordinates: anchored at the panel's bottom-left corner.
  panel->LocalPointObj = MapTipPointObj::Build(e, &o->transform());
  panel->LocalPointObj->Rect().SetAnchors({0.f, 0.f}, {0.f, 0.f});
  panel->LocalPointObj->object()->SetActive(false);
  return o;
}

}  // namespace

void MapTipPanel::Register(eng::Engine& e) {
  // A second call keeps the template already registered, while the hooks below are simply assigned
  // again.
  if (!e.templates().Has(EnumViewName::MapTipPanel))
    e.templates().Register(EnumViewName::MapTipPanel, BuildPanel);
  MiniMap::on_started = [](MiniMap* map, eng::Transform* marker_layer) {
    S_MiniMap = map;
    S_TipBasePoint = marker_layer;
  };
  // The panel is looked up at each event instead of being captured, so the hook holds no pointer
  // that could outlive it.
  MiniMap::on_world_map_open = [] {
    if (MapTipPanel* panel = ThePanel()) panel->OnMapOpen();
  };
  // Closing only cancels the drawing. The markers stay in the lists until the next opening returns
  // them to the pool.
  MiniMap::on_world_map_close = [] {
    if (MapTipPanel* panel = ThePanel()) panel->StopRender();
  };
}
