#pragma once
// The minimap (found in the scene): opening it pauses play (time scale 0) in the map layout;
// closing it resumes. The map's drawing is added with the port shell.
//
// World-map markers: the map keeps a marker layer (child "TipBasePoint") and the corners of its render
// camera's view in that layer's coordinates. When it starts it hands the marker panel its layer and
// itself (`on_started`); opening the world map creates the panel "MapTipPanel" the first time (open
// and at once closed), lets the panel load its markers (`on_world_map_open`) and sends the port event
// OnWorldMapOpen; closing it stops the panel's render (`on_world_map_close`), closes the panel and
// sends OnWorldMapClose. The hooks are set by the menus' content registration.
#include <functional>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "port/manager/mgr7151.h"

class MiniMap : public eng::Component {
 public:
  bool is_open = false;
  // The small map or the world map is open (the world map is opened by its own screen).
  bool isMinimapActive() const { return is_open; }
  bool isWorldmapActive = false;
  // Toggles the map.
  void MapOpen() { MapOpen(!is_open); }
  // Opens or closes the map; closing a closed map does nothing.
  void MapOpen(bool open) {
    if (open == is_open) return;
    is_open = open;
    eng::time().timeScale = open ? 0.f : 1.f;
  }

  // ---- world-map markers ----
  static inline std::function<void(MiniMap* map, eng::Transform* marker_layer)> on_started;
  static inline std::function<void()> on_world_map_open;
  static inline std::function<void()> on_world_map_close;
  // The marker layer.
  eng::Transform* tipBasePoint = nullptr;
  // The corners of the map view in the marker layer's coordinates (scene data).
  eng::Vec3 view_bottom_left{-960.f, -540.f, 0.f};
  eng::Vec3 view_top_right{960.f, 540.f, 0.f};
  eng::Vec3 GetViewBottomLeftPosition() const { return view_bottom_left; }
  eng::Vec3 GetViewTopRightPosition() const { return view_top_right; }
  // The panel has been created (the first world-map opening does it).
  bool _map_tip_panel_made = false;

  void Awake() override {
    if (!tipBasePoint) tipBasePoint = &eng::engine().CreateObject("TipBasePoint", &transform())->transform();
  }
  void Start() override {
    if (on_started) on_started(this, tipBasePoint);
  }
  // Opens the world map (paused, as the map is).
  void OpenWorldMap() {
    isWorldmapActive = true;
    MapOpen(true);
    ::ViewMgr* views = Mgr7151::Instance() ? Mgr7151::Instance()->ViewMgr.get() : nullptr;
    if (views && !_map_tip_panel_made) {
      _map_tip_panel_made = true;
      views->OpenView(EnumViewName::MapTipPanel);
      views->CloseView(EnumViewName::MapTipPanel);
    }
    if (on_world_map_open) on_world_map_open();
    Mgr7151::EventSendMgr_.SendEvent(BaseEvent::OnWorldMapOpen);
  }
  // Closes the world map.
  void CloseWorldMap() {
    if (on_world_map_close) on_world_map_close();
    if (Mgr7151::Instance() && Mgr7151::Instance()->ViewMgr)
      Mgr7151::Instance()->ViewMgr->CloseView(EnumViewName::MapTipPanel);
    Mgr7151::EventSendMgr_.SendEvent(BaseEvent::OnWorldMapClose);
    isWorldmapActive = false;
    MapOpen(false);
  }
};
