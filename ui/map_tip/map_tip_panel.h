#pragma once
// The world-map marker panel (the port view "MapTipPanel"): the player pins up to 100 markers on the
// world map, each with an icon, moves them and deletes them by touch. The markers belong to the save
// slot (the account record's `mapPointDataList`) and are drawn on the map's marker layer whenever the
// world map is open; the panel owns the shown list, the pool of marker objects, the touch gestures and
// the conversion between its own coordinates and the marker layer's.
//
// Coordinates: panel coordinates run from the panel's bottom-left corner (0..MySize); marker-layer
// coordinates are the layer's local ones, in which the map view's corners are PointLD and PointRT.
// Stored positions are rounded to the nearest integer (halves to even); touch positions are floored.
//
// Changes are written to the slot only through the close button; closing the map or the panel
// otherwise drops them (the next opening reloads the account record).
//
// At the desk the keys (or the pad) stand in for the touches: confirm starts a new marker at the
// panel's centre and cancel saves and closes; while a marker is edited the direction keys move it,
// confirm places it and cancel drops it.
#include <optional>
#include <string>
#include <vector>

#include "core/save_file.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace eng {
class Button;
class Engine;
class RichText;
}  // namespace eng
class Dt_TouchPanel;
class MapTipPointObj;
class MapTip_PointBtn;
class MiniMap;

class MapTipPanel : public eng::Component {
 public:
  // ---- fields, in declared order ----
  // How close (marker-layer units, on each axis) a touch must be to pick a marker.
  static constexpr float SinglePointRange = 40.f;
  // The most markers per save slot.
  static constexpr int PointLimit = 100;
  // The map's marker layer and the map display, set by the map display when it starts.
  static inline eng::Transform* S_TipBasePoint = nullptr;
  static inline MiniMap* S_MiniMap = nullptr;
  eng::Transform* TipBasePoint = nullptr;
  eng::Object* ClickTip = nullptr;
  eng::Object* SelectPointPanel = nullptr;
  eng::Button* Btn_CloseSelect = nullptr;
  std::vector<MapTip_PointBtn*> MapTip_PointBtns;
  eng::Object* DeleteAllPanel = nullptr;
  eng::Button* Btn_DeleteYes = nullptr;
  eng::Button* Btn_DeleteNo = nullptr;
  bool IsEditorPoint = false;
  // The marker being edited (-1: a new marker).
  int PickIndex = -1;
  bool IsOldPoint() const { return PickIndex >= 0; }
  // The record being edited, in panel coordinates.
  MapTipPointData SelectData;
  // The edit preview (drawn in the panel).
  MapTipPointObj* LocalPointObj = nullptr;
  eng::Button* Btn_1 = nullptr;      // quick new marker (icon 1)
  eng::Button* Btn_2 = nullptr;      // the icon chooser
  eng::Button* Btn_3 = nullptr;      // delete all
  eng::Button* Btn_Close = nullptr;  // save and close
  eng::RichText* TxtLimit = nullptr;
  Dt_TouchPanel* TouchPanel = nullptr;
  // Cancellation of the running marker render.
  std::optional<eng::CancellationSource> _cts;
  std::vector<MapTipPointData> DataList;
  std::vector<MapTipPointObj*> PointObjList;
  std::vector<MapTipPointObj*> PointObjStack;
  eng::Vec3 PointLD{}, PointRT{};
  eng::Vec2 MySize{};
  float mapScale = 1.f;
  bool HadChangee = false;
  // How fast the direction keys move the edited marker, in panel units a second.
  static constexpr float kKeyMoveSpeed = 480.f;

  // The panel of the view registry: builds the template "MapTipPanel" (its buttons, chooser, delete
  // confirmation, count text, touch surface and preview) and the map display's hooks.
  static void Register(eng::Engine& e);

  // The panel opens: refreshes the entry button, measures the map view, binds its buttons and the
  // touch surface, shows the count.
  void OnEnable() override;
  // The panel closes: editing ends and unsaved changes are forgotten.
  void OnDisable() override;
  // The keys of the desk (see above).
  void Update() override;

  // ---- the map display's calls ----
  // Loads the slot's markers (an account record without a list gets an empty one) and draws them.
  void OnMapOpen();
  // Cancels a running render.
  void StopRender();

  // ---- editing ----
  // Starts a new marker with that icon at the panel's centre; at the limit shows the toast
  // "标记数量已达上限" instead. The chooser hides either way.
  void CreateNewPoint(int id);
  // A pointer down on the touch surface at a screen position: moves the preview while editing, else
  // picks the first marker within range.
  void OnTouch(eng::Vec2 screen_position);
  // A touch in panel coordinates (what OnTouch does after the conversion).
  void OnTouchPanelPoint(eng::Vec2 p);
  // The preview's confirm: the marker goes (back) on the map as the last of the list.
  void ConfirmEdit();
  // The preview's cancel: a picked marker is deleted; a new one is dropped.
  void CancelEdit();
  // The chooser (Btn_2) and the delete-all confirmation (Btn_3).
  void OpenSelect();
  void OpenDeleteAll();
  // The delete-all confirmation's yes: every marker goes.
  void DeleteAll();
  // The close button: saves, closes the view and refreshes the entry button.
  void ClosePanel();
  // Writes the list into the account record and the slot, only when it changed.
  void SavePoints();
  // Editing on or off.
  void SetEditorPoint(bool on);
  // The count text.
  void RefreshLimit();

  // ---- coordinates ----
  eng::Vec2 TransPanelToWorld(eng::Vec2 p) const;
  eng::Vec2 TransWorldMapToPanel(eng::Vec2 w) const;
  // Nearest integer, halves to the even one.
  static int RoundStored(float v);

  // The routine drawing DataList: one marker, then up to four per frame.
  eng::Routine _Render(eng::CancellationToken token);

 private:
  MapTipPointObj* _TakePointObj();
  void _StartRender();
  void _Measure();
  uint64_t _render_routine = 0;
  eng::Vec2 _key_position{};  // the edited marker's place as the keys move it (unfloored)
};
