#pragma once
// A touch surface over one pane of the pause menu: dragging it scrolls that pane of the item grid
// (the left or the right pane); the status and missions surfaces do nothing.
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/events.h"

class ScrollPanel : public eng::Component, public eng::IDragHandler {
 public:
  enum class MenuType { ItemsLeft = 0, ItemsRight = 1, Status = 2, Missions = 3 };
  MenuType workTarget = MenuType::ItemsLeft;
  // A drag over the panel moved the pointer by `delta`.
  void Drag(eng::Vec2 delta);
  // The panel's image takes the pointer only while the pause menu is open (it lies over the menu's
  // panes, and must not catch the touches meant for what shows there otherwise).
  void Update() override;
  void OnDrag(eng::PointerEventData& e) override { Drag(e.delta); }
};
