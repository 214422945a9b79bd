#pragma once
// The touch surface of a panel: pointer-down handlers that receive the pointer's screen position
// (pixels, origin lower left). The surface is the object's rect.
#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/events.h"
#include "engine/ui/rect_transform.h"

class Dt_TouchPanel : public eng::Component, public eng::IPointerDownHandler {
 public:
  using Handler = std::function<void(eng::Vec2 screen_position)>;
  std::vector<Handler> onPointerDown;

  void AddPointerDownListener(Handler h) { onPointerDown.push_back(std::move(h)); }
  // Removes every pointer-down handler.
  void ClearEvents() { onPointerDown.clear(); }
  // The surface's rect.
  eng::RectTransform& Rect() const { return eng::RectTransformOf(object()); }
  // Calls the handlers with the pointer's screen position.
  void PointerDown(eng::Vec2 screen_position) {
    const std::vector<Handler> handlers = onPointerDown;
    for (const Handler& h : handlers)
      if (h) h(screen_position);
  }
  void OnPointerDown(eng::PointerEventData& e) override { PointerDown(e.position); }
};
