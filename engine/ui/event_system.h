#pragma once
// The event system (Engine::Service<EventSystem>(); the scene creates it): once per frame, at the
// frame start right after the input devices advance, it turns the touches (or, with no finger
// down, the mouse's left button, pointer id -1) into pointer events for UI elements and presses of
// touch buttons.
//
// Per pointer, Unity-style:
//   press    the topmost element under the pointer (RaycastAll) is hit; the first object from it
//            upward with a pointer-down handler takes the press (else the first with a click
//            handler); the first with a drag handler will take a drag. Selection moves away when
//            the press lands outside the selected control.
//   move     once the pointer has moved pixelDragThreshold pixels from the press, begin-drag, then
//            drag on every move; a press taken by another object than the drag gets its
//            pointer-up at the drag's start and no click.
//   release  pointer-up to the object that took the press, a click when the pointer is released
//            over that same handler and no drag took it, then end-drag.
// Touch buttons (touch_button.h) take presses on their own, whatever UI element is hit. A mouse
// press that a UI element or a touch button takes reaches none of the game's pointer bindings
// (TakesPressAt, which the input service asks).
// The submit key (Return or keypad Enter) going down sends a submit to the selected control.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/events.h"

namespace eng {

class TouchButton;

class EventSystem {
 public:
  explicit EventSystem(Engine& e);
  ~EventSystem();
  EventSystem(const EventSystem&) = delete;
  EventSystem& operator=(const EventSystem&) = delete;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool on) { enabled_ = on; }
  int pixelDragThreshold() const { return drag_threshold_; }
  void SetPixelDragThreshold(int px) { drag_threshold_ = px < 0 ? 0 : px; }

  // Every UI element under a screen point, topmost first (UISystem::RaycastAll).
  std::vector<RaycastResult> RaycastAll(Vec2 screen) const;
  // A UI element is under the pointer now (the mouse: -1; a finger: its id).
  bool IsPointerOverGameObject(int pointerId = -1) const;
  // A press at the screen point goes to the user interface: a UI element that takes raycasts is
  // under it (a button, tick box, slider, scroll view or a panel's backing), or a touch button's
  // box while touches are not blocked. Never while the event system is off. The input service asks
  // it for every mouse press, which then reaches none of the game's pointer bindings.
  bool TakesPressAt(Vec2 screen) const;
  // The pointer's data while the pointer is known (the mouse always, a finger while down).
  std::shared_ptr<PointerEventData> GetPointerEventData(int pointerId) const;

  // The selected control (it has the keyboard focus); selecting calls the deselect handlers of the
  // old object and the select handlers of the new one.
  Object* currentSelectedGameObject() const { return selected_.get(); }
  void SetSelectedGameObject(Object* o);

  // Sends a submit to the selected control's submit handlers; true when one took it.
  bool Submit();

  // Text typed on the keyboard (UTF-8; the window feeds it). It is handed out in the next frame.
  void SubmitText(std::string_view utf8);
  // This frame's typed text.
  const std::string& typedText() const { return frame_text_; }

  // While this answers true, touch buttons ignore presses, and a press under way ends without its
  // button-up event.
  void SetTouchBlocker(std::function<bool()> blocker) { touch_blocker_ = std::move(blocker); }
  bool TouchesBlocked() const;

  // One frame (the engine's frame start runs it).
  void Process();

  // Calls fn on every enabled handler of kind T on `o`; true when there was one.
  template <class T, class F>
  static bool Execute(Object* o, F&& fn);
  // The first object from `o` upward with an enabled handler of kind T that took the call.
  template <class T, class F>
  static Object* ExecuteHierarchy(Object* o, F&& fn);
  // The first object from `o` upward with an enabled handler of kind T.
  template <class T>
  static Object* GetEventHandler(Object* o);

 private:
  PointerEventData& Data(int id);
  void Step(PointerEventData& d, bool pressed, bool released);
  void Press(PointerEventData& d);
  void Release(PointerEventData& d);
  void Drag(PointerEventData& d);
  void PressTouchButtons(PointerEventData& d);
  void ReleaseTouchButtons(PointerEventData& d);
  RaycastResult FirstHit(Vec2 screen) const;

  Engine& engine_;
  int hook_ = 0;
  bool enabled_ = true;
  int drag_threshold_ = 10;
  std::map<int, std::shared_ptr<PointerEventData>> pointers_;
  std::map<int, Ref<TouchButton>> pressed_buttons_;
  Handle selected_;
  std::string pending_text_, frame_text_;
  std::function<bool()> touch_blocker_;
};

// ---- templates ----

template <class T, class F>
bool EventSystem::Execute(Object* o, F&& fn) {
  if (!o || o->destroyed() || !o->activeInHierarchy()) return false;
  std::vector<Component*> comps;
  for (const auto& c : o->components()) comps.push_back(c.get());
  bool any = false;
  for (Component* c : comps) {
    if (c->destroyed() || !c->isActiveAndEnabled()) continue;
    if (T* h = dynamic_cast<T*>(c)) {
      any = true;
      Engine::Guard("ui event", [&] { fn(*h); });
    }
  }
  return any;
}

template <class T, class F>
Object* EventSystem::ExecuteHierarchy(Object* o, F&& fn) {
  for (Transform* t = o ? &o->transform() : nullptr; t; t = t->parent()) {
    if (Execute<T>(t->object(), fn)) return t->object();
  }
  return nullptr;
}

template <class T>
Object* EventSystem::GetEventHandler(Object* o) {
  for (Transform* t = o ? &o->transform() : nullptr; t; t = t->parent()) {
    Object* obj = t->object();
    if (obj->destroyed() || !obj->activeInHierarchy()) continue;
    for (const auto& c : obj->components()) {
      if (!c->destroyed() && c->isActiveAndEnabled() && dynamic_cast<T*>(c.get())) return obj;
    }
  }
  return nullptr;
}

}  // namespace eng
