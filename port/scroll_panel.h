#pragma once
// A touch surface over one pane of the pause-menu grid: dragging it scrolls that pane (target 0 the
// left pane, 1 the right one) through the grid's ToolsItemScroll.
#include "engine/core/math.h"
#include "engine/core/object.h"

class ScrollPanel : public eng::Component {
 public:
  int target = 0;
  // A drag over the panel moved by `delta`.
  void OnDrag(eng::Vec2 delta);
};
