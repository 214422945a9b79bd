// One world-map marker on screen, and the marker icon chooser's buttons and the panel's entry button.
#include "ui/map_tip/map_tip_point_obj.h"

#include <cmath>

#include "core/i_control_adapter.h"
#include "core/qm2.h"
#include "engine/core/engine.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "port/manager/mgr7151.h"
#include "port/manager/view_mgr.h"
#include "script/director_logic.h"
#include "ui/map_tip/map_tip_enter_btn.h"
#include "ui/map_tip/map_tip_point_btn.h"

namespace {

// Draws a single marker, fills the icon chooser's entries and runs the entry button. A marker
// keeps its record and its anchored position in step: InitPoint sets both from stored data, SetPos
// from a touch or key position. Its two buttons call whatever actions the panel has set at that
// moment. The entry button stays hidden until bus events show it, so its listeners have to be
// added in Awake and taken off again in OnDestroy.
const MapTipIconData* IconOf(int id) {
  return Mgr7151::Instance() ? Mgr7151::Instance()->GetMapTipIconData(id) : nullptr;
}

eng::Button* MakeButton(eng::Engine& e, const char* name, eng::Transform* parent, eng::Vec2 at,
                        const char* sprite) {
  eng::Object* o = e.CreateObject(name, parent);
  auto* image = o->AddComponent<eng::Image>();
  image->SetSpriteByName(sprite);
  image->rectTransform().SetSizeDelta({32.f, 32.f});
  image->rectTransform().SetAnchoredPosition(at);
  return o->AddComponent<eng::Button>();
}

}  // namespace

MapTipPointObj* MapTipPointObj::Build(eng::Engine& e, eng::Transform* parent) {
  eng::Object* o = e.CreateObject("MapTipPoint", parent);
  eng::RectTransform& rt = eng::RectTransformOf(o);
  rt.SetSizeDelta({40.f, 40.f});
  auto* point = o->AddComponent<MapTipPointObj>();
  eng::Object* icon = e.CreateObject("Icon", &o->transform());
  point->Icon = icon->AddComponent<eng::Image>();
  point->Icon->rectTransform().SetSizeDelta({40.f, 40.f});
  point->Select = e.CreateObject("Select", &o->transform());
  // Centred 24 to either side and 32 wide, the two buttons span -40 to -8 and 8 to 40. Their top
  // edge at -24 lies just below the 40 high icon, which ends at -20.
  point->Btn_Yes = MakeButton(e, "Btn_Yes", &point->Select->transform(), {-24.f, -40.f}, "Sprites/ButtonYes");
  point->Btn_No = MakeButton(e, "Btn_No", &point->Select->transform(), {24.f, -40.f}, "Sprites/ButtonNo");
  // The listener is added once and reads YesFunc at the press, so the panel can change the action
  // without touching the button.
  point->Btn_Yes->onClick.Add([point] {
    if (point->YesFunc) point->YesFunc();
  });
  point->Btn_No->onClick.Add([point] {
    if (point->NoFunc) point->NoFunc();
  });
  point->Select->SetActive(false);
  return point;
}

eng::RectTransform& MapTipPointObj::Rect() {
  if (!_RectTransform) _RectTransform = &eng::RectTransformOf(object());
  return *_RectTransform;
}

eng::Vec2 MapTipPointObj::AnchoredPosition() { return Rect().anchoredPosition(); }

void MapTipPointObj::RefreshIcon() {
  if (const MapTipIconData* icon = IconOf(_Data.Id); icon && Icon) Icon->SetSprite(icon->Icon);
}

void MapTipPointObj::InitPoint(const MapTipPointData& data, bool clone) {
  // Undoes the map scale that the panel gives its preview; a caller that wants another scale sets
  // it after this call.
  transform().SetLocalScale({1.f, 1.f, 1.f});
  _Data = clone ? data.Clone() : data;
  RefreshIcon();
  Rect().SetAnchoredPosition({static_cast<float>(_Data.x), static_cast<float>(_Data.y)});
  // Read after the anchored position is set, so that only z changes. An earlier read would put the
  // old x and y back.
  eng::Vec3 p = transform().localPosition();
  transform().SetLocalPosition({p.x, p.y, 0.f});
  // Also brings back a marker that was hidden during an edit or taken from the pool.
  object()->SetActive(true);
}

void MapTipPointObj::SetPos(eng::Vec2 panel_position) {
  // Floored, not cut towards zero: 480.7 gives 480 and -0.3 gives -1. MapTipPanel::Update compares
  // against the same floor to notice that a touch has moved the marker.
  _Data.x = static_cast<int>(std::floor(panel_position.x));
  _Data.y = static_cast<int>(std::floor(panel_position.y));
  Rect().SetAnchoredPosition({static_cast<float>(_Data.x), static_cast<float>(_Data.y)});
  eng::Vec3 p = transform().localPosition();
  transform().SetLocalPosition({p.x, p.y, 0.f});
}

void MapTipPointObj::SetSelect(bool select, std::function<void()> on_yes, std::function<void()> on_no) {
  if (Select) Select->SetActive(select);
  YesFunc = std::move(on_yes);
  NoFunc = std::move(on_no);
}

// The area is a square and its edge is outside. For a marker at (100, 100) and a range of 40,
// (139, 61) hits although it is about 55 away, while (140, 100) misses.
bool MapTipPointObj::CheckCliciInRange(eng::Vec2 layer_position, float range) {
  const eng::Vec2 at = AnchoredPosition();
  return std::fabs(at.x - layer_position.x) < range && std::fabs(at.y - layer_position.y) < range;
}

// ---- the icon chooser's buttons ----

void MapTip_PointBtn::OnEnable() {
  if (Btn) {
    // This runs at each activation; removing the previous listener first keeps one press from
    // reporting the id several times after the chooser has been reopened.
    Btn->onClick.Remove(_listener);
    _listener = Btn->onClick.Add([this] { Press(); });
  }
  if (const MapTipIconData* icon = IconOf(Id); icon && Image) Image->SetSprite(icon->Icon);
}

// ---- the entry button ----

void MapTip_EnterBtn::Awake() {
  object()->SetActive(false);
  EventSendMgr& bus = Mgr7151::EventSendMgr_;
  bus.AddEventListener(BaseEvent::OnWorldMapOpen,
                       EventSendMgr::Plain::Of(this, &MapTip_EnterBtn::_OnWorldMapOpen));
  bus.AddEventListener(BaseEvent::OnWorldMapClose,
                       EventSendMgr::Plain::Of(this, &MapTip_EnterBtn::_OnWorldMapClose));
  bus.AddEventListener(BaseEvent::RefreshBtnMaptip, EventSendMgr::Plain::Of(this, &MapTip_EnterBtn::Refresh));
  if (BtnOpenView)
    BtnOpenView->onClick.Add([] {
      if (Mgr7151::Instance() && Mgr7151::Instance()->ViewMgr)
        Mgr7151::Instance()->ViewMgr->OpenView(EnumViewName::MapTipPanel);
    });
}

void MapTip_EnterBtn::OnDestroy() {
  // Each removal names the same object and method as its registration in Awake; a listener added
  // there needs its counterpart here, or the bus would go on calling a destroyed component.
  EventSendMgr& bus = Mgr7151::EventSendMgr_;
  bus.RemoveEventListener(BaseEvent::OnWorldMapOpen,
                          EventSendMgr::Plain::Of(this, &MapTip_EnterBtn::_OnWorldMapOpen));
  bus.RemoveEventListener(BaseEvent::OnWorldMapClose,
                          EventSendMgr::Plain::Of(this, &MapTip_EnterBtn::_OnWorldMapClose));
  bus.RemoveEventListener(BaseEvent::RefreshBtnMaptip,
                          EventSendMgr::Plain::Of(this, &MapTip_EnterBtn::Refresh));
}

void MapTip_EnterBtn::Update() {
  // The world map takes no confirm of its own: the key opens the marker panel (and goes no further).
  IControlAdapter* c = QM2::director ? QM2::director->control : nullptr;
  if (!c || !c->CONFIRM_PRESSED || !BtnOpenView) return;
  // Cleared before the panel opens, because MapTipPanel::Update reads the same flag and would
  // start a new marker with this very press.
  c->CONFIRM_PRESSED = false;
  BtnOpenView->onClick.Invoke();
}

void MapTip_EnterBtn::_OnWorldMapOpen() {
  IsWorldMapOpen = true;
  object()->SetActive(true);
}

void MapTip_EnterBtn::_OnWorldMapClose() {
  // The flag matters beyond this call: a Refresh sent later, when the panel closes, must not show
  // the button over a closed map.
  IsWorldMapOpen = false;
  object()->SetActive(false);
}

void MapTip_EnterBtn::Refresh() {
  // A missing manager or view manager counts as a closed panel, so the map's state alone decides
  // then.
  const bool panel_open = Mgr7151::Instance() && Mgr7151::Instance()->ViewMgr &&
                          Mgr7151::Instance()->ViewMgr->IsViewOpen(EnumViewName::MapTipPanel);
  object()->SetActive(IsWorldMapOpen && !panel_open);
}
