#pragma once
#include "engine/core/signal.h"
// Pointer events of the UI toolkit: what a pointer carries, the handler interfaces components
// implement, and the multicast events of controls (click listeners and value changes).
//
//   class Stick : public eng::Component, public eng::IPointerDownHandler, public eng::IDragHandler {
//     void OnPointerDown(eng::PointerEventData& e) override { start_ = e.position; }
//     void OnDrag(eng::PointerEventData& e) override { offset_ = e.position - start_; }
//   };
//
// The EventSystem (event_system.h) finds the element under a pointer and calls every enabled
// handler of the right kind on the first object, from the element upward, that has one.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace eng {

class Graphic;
class Canvas;

// One element under a screen point.
struct RaycastResult {
  Object* gameObject = nullptr;
  Graphic* graphic = nullptr;
  Canvas* canvas = nullptr;  // the element's root canvas
  int sortingOrder = 0;      // of the root canvas
  int depth = 0;             // draw position (later draws on top)
  Vec2 screenPosition{};
  Vec3 worldPosition{};  // the point on the element's plane
  bool isValid() const { return gameObject != nullptr; }
};

enum class PointerButton { Left, Right, Middle };

// The state of one pointer: the mouse has id -1, a touch the id of its finger. The event system
// keeps one object per pointer and updates it while the pointer moves; components may keep a
// shared_ptr to it (Keep) and read it in later frames.
class PointerEventData : public std::enable_shared_from_this<PointerEventData> {
 public:
  int pointerId = -1;
  PointerButton button = PointerButton::Left;
  Vec2 position{};       // screen pixels, origin lower left
  Vec2 delta{};          // movement since the previous event
  Vec2 pressPosition{};  // where the press began
  bool dragging = false;
  bool eligibleForClick = false;
  bool useDragThreshold = true;
  bool used = false;
  int clickCount = 0;
  float clickTime = 0;     // unscaled time of the last press
  Handle pointerPress;     // object that took the press (a down or click handler)
  Handle rawPointerPress;  // object hit by the press
  Handle pointerDrag;      // object that takes the drag
  Handle pointerEnter;     // object under the pointer now
  RaycastResult pointerPressRaycast;
  RaycastResult pointerCurrentRaycast;

  void Use() { used = true; }
  bool IsPointerMoving() const { return delta.SqrLength() > 0; }
  // A shared handle to this pointer's data (nullptr for data not made through std::make_shared).
  std::shared_ptr<PointerEventData> Keep() { return weak_from_this().lock(); }
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& e) = 0;
};
// A press and a release over the same handler, with no drag between.
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& e) = 0;
};
// Selection (keyboard focus) moves to or away from a control.
class ISelectHandler {
 public:
  virtual ~ISelectHandler() = default;
  virtual void OnSelect() = 0;
};
class IDeselectHandler {
 public:
  virtual ~IDeselectHandler() = default;
  virtual void OnDeselect() = 0;
};
// The submit key (Return or keypad Enter) went down while the control was selected.
class ISubmitHandler {
 public:
  virtual ~ISubmitHandler() = default;
  virtual void OnSubmit() = 0;
};

// A multicast event of a control: the engine's Signal, labelled "ui event" in the log.
template <class... Args>
class UIEvent : public Signal<Args...> {
 public:
  UIEvent() : Signal<Args...>("ui event") {}
};

}  // namespace eng
