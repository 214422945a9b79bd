#pragma once
// The minimap (found in the scene): opening it pauses play (time scale 0) in the map layout;
// closing it resumes. The map's drawing is added with the port shell.
#include "engine/core/engine.h"
#include "engine/core/object.h"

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
};
