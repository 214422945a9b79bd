#pragma once
// The map view, opened and closed with the MAP button (the director finds it by type). In an
// ordinary room it shows the minimap: the room's picture ("MinimapImage/<room>.png" in the data, 16
// picture pixels per world unit from the room's lower-left outer bound, shifted by the room's
// offset), haze over the cells not yet explored, and icons for the player, the save points and the
// campfires (kindling, or where none lies, a character whose speech text is "CAMPFIRE"), panned by
// dragging. In a world-map or biome room it shows the world map: one large picture with a player
// marker, the cloud of the furthest region reached, pan and pinch zoom, and the player's map-tip
// markers (the menus' marker panel). While the view is open the time scale is 0 and the pad shows
// the layout Map. The view is drawn through its own camera (MapRenderCamera).
//
// Every frame, open or not, the map records the cells of the room's minimap grid (22 x 22 cells of
// 100 picture pixels) within 150 picture pixels of the player, measured on the room's own picture,
// and entering one of the six region-entry rooms marks that region as reached. A room missing from
// the offset table records nothing.
//
// World-map markers: the map keeps a marker layer on the world picture (its child "TipBasePoint")
// and the corners of its camera's view in the picture's coordinates. When it starts it hands the
// marker panel its layer and itself (`on_started`); opening the world map creates the panel
// "MapTipPanel" the first time (open and at once closed), lets the panel load its markers
// (`on_world_map_open`) and sends the port event OnWorldMapOpen; closing it stops the panel's
// render (`on_world_map_close`), closes the panel and sends OnWorldMapClose. The hooks are set by
// the menus' content registration.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/events.h"
#include "port/manager/mgr7151.h"
#include "port/mini_map_offset.h"

namespace eng {
class Camera2D;
class Image;
class RectTransform;
class CanvasGroup;
class RichText;
class Sprite;
}  // namespace eng
class IControlAdapter;
class ICameraLogic;
class VirtualController;

// The drag recorder over the map: the pointer's step at the last drag event, in screen pixels
// ((0, 0) when no drag runs). Events are ignored while two or more fingers touch.
class MapScrool : public eng::Component,
                  public eng::IBeginDragHandler,
                  public eng::IDragHandler,
                  public eng::IEndDragHandler {
 public:
  // The recorder of the scene (the map reads it).
  static inline MapScrool* current = nullptr;
  eng::Vec2 initPosition{};
  eng::Vec2 changePosition{};
  eng::Vec2 GetChangePosition() const { return changePosition; }
  void Awake() override { current = this; }
  void OnDestroy() override {
    if (current == this) current = nullptr;
  }
  void BeginDrag(eng::Vec2 position);
  void Drag(eng::Vec2 position);
  void EndDrag(eng::Vec2 position);
  void OnBeginDrag(eng::PointerEventData& e) override { BeginDrag(e.position); }
  void OnDrag(eng::PointerEventData& e) override { Drag(e.position); }
  void OnEndDrag(eng::PointerEventData& e) override { EndDrag(e.position); }
};

// A rect the finger drags, kept inside `dragBounds` when set.
class Dt_DragHandler : public eng::Component, public eng::IDragHandler {
 public:
  eng::RectTransform* dragBounds = nullptr;
  eng::RectTransform* rectTransform = nullptr;
  void Start() override;
  void Drag(eng::Vec2 delta);
  void OnDrag(eng::PointerEventData& e) override { Drag(e.delta); }
};

class MiniMap : public eng::Component {
 public:
  static constexpr int kHazeCells = 484;
  static constexpr float kPixelsPerUnit = 16.f;
  // The six region-entry rooms by offset index, with the region each opens.
  static constexpr std::array<int, 6> kRegionEntries{761, 762, 752, 753, 758, 760};

  // ---- fields, in declaration order ----
  MiniMapOffset offsets;
  eng::Object* mapObject = nullptr;
  eng::Image* BGImage = nullptr;
  eng::Object* mapImage = nullptr;
  eng::Object* playerPos = nullptr;
  std::vector<eng::Object*> bonfirePos;
  std::vector<eng::Object*> savePos;
  float clearHazeDistance = 150.f;
  float scrollSpeed = 1920.f;
  bool isFixScale = false;
  eng::Image* offSetInfoBase = nullptr;
  eng::Image* worldOffSetInfoBase = nullptr;
  eng::RichText* offSetInfoText = nullptr;
  eng::RichText* worldOffSetInfoText = nullptr;
  eng::Object* worldMap = nullptr;
  eng::Image* worldBase = nullptr;
  // The world picture's holder: it carries the zoom as a scale about the screen's middle, so the
  // picture's position and the marker's place on it are magnified together (as a camera moving
  // nearer shows them).
  eng::Transform* worldLens = nullptr;
  std::array<eng::Image*, 6> clouds{};
  eng::RectTransform* worldPlayer = nullptr;
  float worldPixelPerMeter = 12.f;
  eng::RectTransform* TipBase = nullptr;
  // The camera that draws the map view (its canvas is seen through it).
  eng::Camera2D* MapRenderCamera = nullptr;
  eng::Image* mapImageIm = nullptr;
  std::vector<eng::Image*> hazes;
  IControlAdapter* _control = nullptr;
  eng::Transform* playerObject = nullptr;
  ICameraLogic* levelBuilder = nullptr;
  VirtualController* vcvc = nullptr;
  float mapX_min = 0, mapX_max = 0, mapY_min = 0, mapY_max = 0;
  std::string mapName;
  std::string lastMapName;
  bool offsetEditing = false;
  int offsetIndex = -1;
  int moveIndex = 0;
  float offsetX = 0, offsetY = 0;
  float worldOffsetX = 0, worldOffsetY = 0;
  bool isInWorldMap = false;
  bool multiCamera = false;
  float touchInitialDistance = 0;
  float zoomSpeed = 0.1f;
  bool isMinimapActive_ = false;
  bool isWorldmapActive = false;
  float WorldMapMaxSize = -500.f;
  bool IsSetScale = false;
  bool WillInitSize = false;
  // Names of the pictures in "MinimapImage" (searched for camera-specific pictures).
  std::vector<std::string> mapPictures;
  // The world map picture's zoom (its local z; 0 or negative, nearer when more negative).
  float worldZoom() const;
  // The map view's canvas (the drag area stands on it, over both views).
  eng::Object* viewRoot() const { return _view_root; }

  // Either view is shown.
  bool is_open = false;
  bool isMinimapActive() const { return isMinimapActive_; }

  // ---- operations ----
  // The MAP button: hides the hearts, stamina and tool displays, then opens when neither view is
  // shown, else closes.
  void MapOpen();
  void MapOpen(bool open);
  void MiniMapOpen(bool open);
  void WorldMapOpen(bool open);
  void OnWorldMapOpen();
  void OnWorldMapClosed();
  // Chooses and shows the room's picture.
  void UpdateMapImage(const std::string& levelName);
  void UpdateAllIcon();
  void UpdateIconPosition(eng::Object* icon, eng::Transform* target, eng::Vec2 offset);
  // Index of the table entry of that room (ignoring case); -1 with the log line
  // "対応オフセットが見つかりません" when none.
  int OffsetGetIndex(const std::string& baseName);
  static float LinearMap(float value, float start1, float stop1, float start2, float stop2) {
    return (value - start1) / (stop1 - start1) * (stop2 - start2) + start2;
  }
  // Records the cells of map `offsetIndex` within clearHazeDistance of the player icon.
  void ApplyExploration();
  // The offset editor (a developer tool).
  void OffsetEditOpen(bool open);
  void OffsetEditModeUpdate();
  // The world map's zoom limit for the screen.
  static float ComputeWorldMapMaxSize(float screen_width, float screen_height);
  // The cloud shown for the regions reached.
  static int CloudForRegions(const std::array<bool, 6>& reached);

  // ---- world-map markers ----
  static inline std::function<void(MiniMap* map, eng::Transform* marker_layer)> on_started;
  static inline std::function<void()> on_world_map_open;
  static inline std::function<void()> on_world_map_close;
  eng::Transform* tipBasePoint = nullptr;
  // The lower-left and upper-right corners of the map camera's view in the world picture's frame
  // (TipBase), as the marker panel measures itself.
  eng::Vec3 GetViewBottomLeftPosition() const { return _ViewCorner({0, 0}); }
  eng::Vec3 GetViewTopRightPosition() const { return _ViewCorner({1, 1}); }
  bool _map_tip_panel_made = false;
  // Opens and closes the world map view directly (the marker panel's own tests).
  void OpenWorldMap();
  void CloseWorldMap();

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void _BuildView();
  void _FindServices();
  void _ShowHazes();
  // The picture of the room and its size (quiet when `report` is off: no log for a room without one).
  void _UpdateMapImage(const std::string& levelName, bool report);
  // (offsetX, offsetY) from the member at offsetIndex (per camera configuration when multiCamera).
  void _TakeMemberOffset();
  void _PlaceWorldMarker();
  void _SetZoom(float z);
  void _GrowCameraOffsets(int cfg);
  bool _IsWorldName(const std::string& name) const;
  std::shared_ptr<const eng::Sprite> _LoadPicture(const std::string& name) const;
  eng::Vec2 _PictureSize() const;
  eng::Vec2 _WorldSize() const;
  eng::Vec3 _ViewCorner(eng::Vec2 viewport) const;
  eng::Object* _view_root = nullptr;
  eng::Object* _map_root = nullptr;
};
