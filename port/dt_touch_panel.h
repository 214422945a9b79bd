#pragma once
// The touch surface of a panel: pointer-down handlers that receive the pointer's screen position
// (pixels, origin lower left), added and removed one at a time. The surface is the object's rect.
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

  // Adds a handler; the number it answers removes it again.
  int AddPointerDownListener(Handler h) {
    onPointerDown.push_back(std::move(h));
    ids_.push_back(++last_id_);
    return last_id_;
  }
  void RemovePointerDownListener(int id) {
    for (size_t i = 0; i < ids_.size(); ++i)
      if (ids_[i] == id) {
        ids_.erase(ids_.begin() + static_cast<long>(i));
        onPointerDown.erase(onPointerDown.begin() + static_cast<long>(i));
        return;
      }
  }
  // Removes every pointer-down handler.
  void ClearEvents() {
    onPointerDown.clear();
    ids_.clear();
  }
  // The surface's rect.
  eng::RectTransform& Rect() const { return eng::RectTransformOf(object()); }
  // Calls the handlers with the pointer's screen position.
  void PointerDown(eng::Vec2 screen_position) {
    const std::vector<Handler> handlers = onPointerDown;
    for (const Handler& h : handlers)
      if (h) h(screen_position);
  }
  void OnPointerDown(eng::PointerEventData& e) override { PointerDown(e.position); }

 private:
  std::vector<int> ids_;
  int last_id_ = 0;
};
