// The world-map marker panel: loading and drawing the markers, the touch gestures, editing, saving.
#include "ui/map_tip/map_tip_panel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/i_control_adapter.h"
#include "core/qm2.h"
#include "engine/core/engine.h"
#include "engine/core/forget_hooks.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/selectable.h"
#include "port/dt_touch_panel.h"
#include "port/manager/mgr7151.h"
#include "port/mini_map.h"
#include "script/director_logic.h"
#include "ui/map_tip/map_tip_point_btn.h"
#include "ui/map_tip/map_tip_point_obj.h"

namespace {

// Keeps a working copy of the save slot's markers and lets the player edit it. Opening the map
// copies the stored list into DataList and starts a routine that draws it; PointObjList[i] shows
// DataList[i], and hidden objects wait in PointObjStack for reuse. An edit runs on the preview in
// panel coordinates: CreateNewPoint or a touch fills SelectData, SetEditorPoint shows the preview,
// and ConfirmEdit or CancelEdit changes both lists together. HadChangee notes the change until
// SavePoints writes the copy back. _Measure has to run before positions are converted.
SavaParam* AccountRecord() {
  SaveFile* save = QM2::save_file;
  if (!save) return nullptr;
  // The record is created on demand, so a null result means that no save file is loaded.
  if (!save->saveParam()) save->initSaveParam();
  return &*save->saveParam();
}

// Replaces whatever the button ran before. OnEnable binds again at each opening, and without the
// Clear one press of Btn_1 would run CreateNewPoint once per past opening.
void Bind(eng::Button* button, std::function<void()> action) {
  if (!button) return;
  button->onClick.Clear();
  button->onClick.Add(std::move(action));
}

void Show(eng::Object* o, bool on) {
  if (o) o->SetActive(on);
}

}  // namespace

int MapTipPanel::RoundStored(float v) { return static_cast<int>(std::nearbyint(v)); }

// Linear map from the panel's 0..MySize to the view's corners, each axis on its own; MySize must
// not be zero. With a width of 1920 and corners at x -400 and 560, panel x 480 is a quarter of the
// way: -400 + 0.25 * 960 = -160. TransWorldMapToPanel is the inverse and takes -160 back to 480.
eng::Vec2 MapTipPanel::TransPanelToWorld(eng::Vec2 p) const {
  return {PointLD.x + p.x / MySize.x * (PointRT.x - PointLD.x),
          PointLD.y + p.y / MySize.y * (PointRT.y - PointLD.y)};
}

eng::Vec2 MapTipPanel::TransWorldMapToPanel(eng::Vec2 w) const {
  return {MySize.x * (w.x - PointLD.x) / (PointRT.x - PointLD.x),
          MySize.y * (w.y - PointLD.y) / (PointRT.y - PointLD.y)};
}

// ---- the map opens and closes ----

void MapTipPanel::OnMapOpen() {
  TipBasePoint = S_TipBasePoint;
  Show(LocalPointObj ? LocalPointObj->object() : nullptr, false);
  SavaParam* record = AccountRecord();
  // A copy, so edits leave the account record alone until SavePoints.
  DataList = record ? record->mapPointDataList : std::vector<MapTipPointData>{};
  for (MapTipPointObj* obj : PointObjList) {
    obj->object()->SetActive(false);
    // Marker objects go back to the pool instead of being destroyed; _TakePointObj hands them out
    // again before it builds new ones.
    PointObjStack.push_back(obj);
  }
  PointObjList.clear();
  if (!DataList.empty()) _StartRender();
}

void MapTipPanel::StopRender() {
  if (_cts) _cts->Cancel();
}

void MapTipPanel::_StartRender() {
  // The previous render must be told to stop before its source is replaced, or two routines would
  // fill PointObjList at once.
  if (_cts) _cts->Cancel();
  _cts.emplace();
  // The map can be open while the panel is inactive, so the map display runs the routine when
  // there is one.
  eng::Component* host = S_MiniMap ? static_cast<eng::Component*>(S_MiniMap) : this;
  _render_routine = host->StartRoutine(_Render(_cts->Token()));
}

MapTipPointObj* MapTipPanel::_TakePointObj() {
  if (!PointObjStack.empty()) {
    MapTipPointObj* obj = PointObjStack.back();
    PointObjStack.pop_back();
    return obj;
  }
  return MapTipPointObj::Build(eng::engine(), TipBasePoint);
}

// The token is checked before each marker, so a cancelled render leaves PointObjList shorter than
// DataList; code that indexes both checks both sizes. Ten markers are drawn as index 0, then 1 to
// 4, 5 to 8 and 9, with a frame's wait after 0, 4 and 8.
eng::Routine MapTipPanel::_Render(eng::CancellationToken token) {
  for (size_t i = 0; i < DataList.size() && !token.IsCancellationRequested(); ++i) {
    if (PointObjList.size() <= i) PointObjList.push_back(_TakePointObj());
    MapTipPointObj* obj = PointObjList[i];
    obj->InitPoint(DataList[i], false);
    obj->SetSelect(false);
    if (i % 4 == 0) {
      eng::WaitFrames wait{1, token};
      co_await wait;
    }
  }
}

// ---- the panel opens and closes ----

void MapTipPanel::_Measure() {
  if (S_MiniMap) {
    PointLD = S_MiniMap->GetViewBottomLeftPosition();
    PointRT = S_MiniMap->GetViewTopRightPosition();
  }
  MySize = eng::RectTransformOf(object()).size();
  // Panel units per marker-layer unit, taken from the width alone. A 1920 wide panel over 960
  // layer units gives 2, so the 40 unit preview covers 80 panel units, as a marker on the map
  // does. Corners with equal x give 1 instead of a division by zero.
  mapScale = PointRT.x != PointLD.x ? MySize.x / (PointRT.x - PointLD.x) : 1.f;
}

void MapTipPanel::OnEnable() {
  Mgr7151::EventSendMgr_.SendEvent(BaseEvent::RefreshBtnMaptip);
  TipBasePoint = S_TipBasePoint;
  SetEditorPoint(false);
  Show(SelectPointPanel, false);
  Show(DeleteAllPanel, false);
  _Measure();
  Bind(Btn_1, [this] { CreateNewPoint(1); });
  Bind(Btn_2, [this] { OpenSelect(); });
  Bind(Btn_3, [this] { OpenDeleteAll(); });
  Bind(Btn_Close, [this] { ClosePanel(); });
  if (TouchPanel) {
    TouchPanel->ClearEvents();
    TouchPanel->AddPointerDownListener([this](eng::Vec2 screen) { OnTouch(screen); });
  }
  RefreshLimit();
}

void MapTipPanel::OnDisable() {
  SetEditorPoint(false);
  HadChangee = false;
}

void MapTipPanel::Update() {
  IControlAdapter* c = QM2::director ? QM2::director->control : nullptr;
  if (!c) return;
  // A key works only while its button is visible, as a touch would.
  auto click = [](eng::Button* b) {
    if (b && b->object()->activeInHierarchy()) b->onClick.Invoke();
  };
  if (!IsEditorPoint) {
    if (c->CONFIRM_PRESSED) {
      // The press is used up before the click, so that nothing reading the flag later acts on it a
      // second time.
      c->CONFIRM_PRESSED = false;
      click(Btn_1);
      // Btn_1 may have refused because of the limit; the key position starts at the new marker
      // only when editing really began.
      if (IsEditorPoint) _key_position = {static_cast<float>(SelectData.x), static_cast<float>(SelectData.y)};
    } else if (c->CANCEL_PRESSED) {
      c->CANCEL_PRESSED = false;
      click(Btn_Close);
    }
    return;
  }
  if (!LocalPointObj) return;
  if (c->CONFIRM_PRESSED) {
    c->CONFIRM_PRESSED = false;
    click(LocalPointObj->Btn_Yes);
    return;
  }
  if (c->CANCEL_PRESSED) {
    c->CANCEL_PRESSED = false;
    click(LocalPointObj->Btn_No);
    return;
  }
  const eng::Vec2 at{static_cast<float>(LocalPointObj->_Data.x), static_cast<float>(LocalPointObj->_Data.y)};
  // A touch moved the marker meanwhile: the keys go on from there.
  if (std::floor(_key_position.x) != at.x || std::floor(_key_position.y) != at.y) _key_position = at;
  const eng::Vec2 dir{c->LEFT_RIGHT_AXIS, c->UP_DOWN_AXIS};
  if (dir.x == 0 && dir.y == 0) return;
  // At 60 frames a second a full deflection moves 8 units a frame. The unfloored position keeps
  // small steps: 0.4 a frame from 960 gives 960.4, 960.8, 961.2, and the marker moves to 961 on
  // the third, where floored steps would stay at 960 forever.
  const float step = kKeyMoveSpeed * eng::time().unscaledDeltaTime;
  _key_position = {std::clamp(_key_position.x + dir.x * step, 0.f, MySize.x),
                   std::clamp(_key_position.y + dir.y * step, 0.f, MySize.y)};
  OnTouchPanelPoint(_key_position);
}

void MapTipPanel::RefreshLimit() {
  if (!TxtLimit) return;
  char text[64];
  std::snprintf(text, sizeof text, "标记限制:%d/%d", static_cast<int>(DataList.size()), PointLimit);
  TxtLimit->SetText(text);
}

// ---- editing ----

void MapTipPanel::SetEditorPoint(bool on) {
  IsEditorPoint = on;
  Show(LocalPointObj ? LocalPointObj->object() : nullptr, on);
  Show(ClickTip, on);
  if (!LocalPointObj) return;
  if (on) {
    LocalPointObj->InitPoint(SelectData, true);
    // InitPoint resets the scale to 1, so the map's scale has to be applied after it.
    LocalPointObj->transform().SetLocalScale({mapScale, mapScale, 1.f});
    LocalPointObj->SetSelect(
        true, [this] { ConfirmEdit(); }, [this] { CancelEdit(); });
  } else {
    LocalPointObj->SetSelect(false);
    // Leaving the edit forgets which marker was picked, so callers use PickIndex before they call
    // this.
    PickIndex = -1;
  }
}

void MapTipPanel::CreateNewPoint(int id) {
  Show(SelectPointPanel, false);
  // With 99 markers one more may be started; with 100 the alert appears and no edit begins.
  if (static_cast<int>(DataList.size()) >= PointLimit) {
    Mgr7151::ShowAlert("标记数量已达上限");
    return;
  }
  SelectData = MapTipPointData{id, RoundStored(MySize.x / 2.f), RoundStored(MySize.y / 2.f)};
  SetEditorPoint(true);
}

void MapTipPanel::OnTouch(eng::Vec2 screen_position) {
  eng::Vec2 local{};
  if (TouchPanel) TouchPanel->Rect().ScreenPointToLocalPoint(screen_position, &local);
  // The local point counts from the centre of the surface; adding half the panel size moves the
  // origin to the bottom-left corner. On a 1920 x 1080 panel a touch in the middle becomes (960,
  // 540).
  OnTouchPanelPoint({local.x + MySize.x / 2.f, local.y + MySize.y / 2.f});
}

void MapTipPanel::OnTouchPanelPoint(eng::Vec2 p) {
  if (IsEditorPoint) {
    if (LocalPointObj) LocalPointObj->SetPos(p);
    return;
  }
  const eng::Vec2 w = TransPanelToWorld(p);
  for (size_t i = 0; i < PointObjList.size() && i < DataList.size(); ++i) {
    MapTipPointObj* obj = PointObjList[i];
    if (!obj->object()->activeSelf() || !obj->CheckCliciInRange(w, SinglePointRange)) continue;
    PickIndex = static_cast<int>(i);
    SelectData = obj->_Data;
    // The marker holds layer coordinates while the preview works in panel ones, so the position is
    // converted before SetEditorPoint copies SelectData.
    const eng::Vec2 at = TransWorldMapToPanel(obj->AnchoredPosition());
    SelectData.x = RoundStored(at.x);
    SelectData.y = RoundStored(at.y);
    // The real marker hides while the preview stands in for it; InitPoint in ConfirmEdit shows it
    // again.
    obj->object()->SetActive(false);
    SetEditorPoint(true);
    return;
  }
}

void MapTipPanel::ConfirmEdit() {
  if (!LocalPointObj) return;
  LocalPointObj->RefreshIcon();
  MapTipPointData record = LocalPointObj->_Data;
  const eng::Vec2 w = TransPanelToWorld({static_cast<float>(record.x), static_cast<float>(record.y)});
  record.x = RoundStored(w.x);
  record.y = RoundStored(w.y);
  MapTipPointObj* obj = nullptr;
  if (PickIndex < 0) {
    obj = _TakePointObj();
  } else {
    if (PickIndex >= static_cast<int>(DataList.size()) ||
        PickIndex >= static_cast<int>(PointObjList.size())) {
      SetEditorPoint(false);
      RefreshLimit();
      return;
    }
    obj = PointObjList[static_cast<size_t>(PickIndex)];
    // Both lists lose the same index and later gain the same last entry, which keeps them
    // parallel. Picking scans from the front, so among overlapping markers the one placed last is
    // tried last.
    PointObjList.erase(PointObjList.begin() + PickIndex);
    DataList.erase(DataList.begin() + PickIndex);
  }
  obj->InitPoint(record, false);
  obj->SetSelect(false);
  PointObjList.push_back(obj);
  DataList.push_back(record);
  HadChangee = true;
  SetEditorPoint(false);
  RefreshLimit();
}

void MapTipPanel::CancelEdit() {
  if (PickIndex >= 0 && PickIndex < static_cast<int>(DataList.size()) &&
      PickIndex < static_cast<int>(PointObjList.size())) {
    MapTipPointObj* obj = PointObjList[static_cast<size_t>(PickIndex)];
    // Only a picked marker reaches this branch; a new one is in neither list yet, so ending the
    // edit is enough to drop it.
    PointObjList.erase(PointObjList.begin() + PickIndex);
    DataList.erase(DataList.begin() + PickIndex);
    obj->object()->SetActive(false);
    PointObjStack.push_back(obj);
    HadChangee = true;
  }
  SetEditorPoint(false);
  RefreshLimit();
}

void MapTipPanel::OpenSelect() {
  Show(SelectPointPanel, true);
  Bind(Btn_CloseSelect, [this] { Show(SelectPointPanel, false); });
  for (MapTip_PointBtn* b : MapTip_PointBtns)
    if (b) b->OnClick = [this](int id) { CreateNewPoint(id); };
}

void MapTipPanel::OpenDeleteAll() {
  Show(DeleteAllPanel, true);
  Bind(Btn_DeleteNo, [this] { Show(DeleteAllPanel, false); });
  Bind(Btn_DeleteYes, [this] { DeleteAll(); });
}

void MapTipPanel::DeleteAll() {
  // A render waiting for its next frame would otherwise resume on the emptied lists.
  StopRender();
  for (MapTipPointObj* obj : PointObjList) {
    obj->object()->SetActive(false);
    PointObjStack.push_back(obj);
  }
  PointObjList.clear();
  DataList.clear();
  SetEditorPoint(false);
  RefreshLimit();
  HadChangee = true;
  Show(DeleteAllPanel, false);
}

void MapTipPanel::ClosePanel() {
  // Saving has to come before the view closes, because OnDisable clears HadChangee and SavePoints
  // would then write nothing.
  SavePoints();
  if (Mgr7151::Instance() && Mgr7151::Instance()->ViewMgr)
    Mgr7151::Instance()->ViewMgr->CloseView(EnumViewName::MapTipPanel);
  else
    object()->SetActive(false);
  // Sent after the view has closed, since the entry button asks whether the view is open when it
  // decides to show.
  Mgr7151::EventSendMgr_.SendEvent(BaseEvent::RefreshBtnMaptip);
}

void MapTipPanel::SavePoints() {
  if (!HadChangee) return;
  HadChangee = false;
  SavaParam* record = AccountRecord();
  if (!record) return;
  record->mapPointDataList = DataList;
  QM2::save_file->SaveUserParam();
}

namespace {
// The world map's layer and display are parts of the engine that made them.
void ForgetMapTipPanel() {
  MapTipPanel::S_TipBasePoint = nullptr;
  MapTipPanel::S_MiniMap = nullptr;
}
// Initialising this constant registers the hook during static initialization, so no other code has
// to call it.
[[maybe_unused]] const bool kMapTipPanelForgotten = eng::AddForgetHook(&ForgetMapTipPanel);
}  // namespace
