/*
 * Turns each frame's touches, or the mouse's left button, into UI events and touch button presses.
 * The constructor hooks Process into the frame start and gives the input service a test for
 * presses the UI takes; the destructor undoes both. Process updates one PointerEventData per
 * pointer id and hands it to Step, which runs Press, Drag or Release; Press records the objects
 * that the later steps address. Touch buttons go through the same steps but keep their own map,
 * pressed_buttons_.
 */
#include "engine/ui/event_system.h"

#include <algorithm>
#include <set>

#include "engine/input/input.h"
#include "engine/ui/touch_button.h"
#include "engine/ui/ui_system.h"

namespace eng {

EventSystem::EventSystem(Engine& e) : engine_(e) {
  // The devices advance first at the frame start; a press the user interface takes is not the game's.
  e.Service<Input>().SetPointerPressTaker([this](Vec2 screen) { return TakesPressAt(screen); });
  e.Service<UISystem>();
  hook_ = e.AddHook(Phase::FrameStart, [this] { Process(); });
}

EventSystem::~EventSystem() {
  engine_.RemoveHook(hook_);
  // The press taker captures this, so it must be cleared before the event system goes away.
  // FindService may give null, in which case there is nothing to clear.
  if (Input* input = engine_.FindService<Input>()) input->SetPointerPressTaker(nullptr);
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vec2 screen) const {
  return engine_.Service<UISystem>().RaycastAll(screen);
}

RaycastResult EventSystem::FirstHit(Vec2 screen) const {
  auto hits = RaycastAll(screen);
  return hits.empty() ? RaycastResult{} : hits.front();
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  auto it = pointers_.find(pointerId);
  if (it == pointers_.end()) return false;
  return FirstHit(it->second->position).isValid();
}

bool EventSystem::TakesPressAt(Vec2 screen) const {
  if (!enabled_) return false;
  if (FirstHit(screen).isValid()) return true;
  // The blocker holds back touch buttons only; a UI element has already claimed the press above.
  if (TouchesBlocked()) return false;
  for (TouchButton* b : engine_.FindObjectsOfType<TouchButton>())
    if (b->isActiveAndEnabled() && b->HitTest(screen)) return true;
  return false;
}

std::shared_ptr<PointerEventData> EventSystem::GetPointerEventData(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it == pointers_.end() ? nullptr : it->second;
}

void EventSystem::SetSelectedGameObject(Object* o) {
  Object* old = selected_.get();
  if (old == o) return;
  // Set before the handlers run, so OnDeselect already sees the new selection. It may also select
  // something else, and the check below then skips OnSelect for an object that is no longer
  // selected.
  selected_ = Handle(o);
  if (old) Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
  if (o && selected_.get() == o) Execute<ISelectHandler>(o, [](ISelectHandler& h) { h.OnSelect(); });
}

bool EventSystem::Submit() {
  return Execute<ISubmitHandler>(selected_.get(), [](ISubmitHandler& h) { h.OnSubmit(); });
}

void EventSystem::SubmitText(std::string_view utf8) { pending_text_.append(utf8); }

PointerEventData& EventSystem::Data(int id) {
  auto it = pointers_.find(id);
  if (it != pointers_.end()) return *it->second;
  auto d = std::make_shared<PointerEventData>();
  d->pointerId = id;
  PointerEventData& ref = *d;
  pointers_[id] = std::move(d);
  return ref;
}

void EventSystem::Process() {
  // Done before the enabled check, so text typed while the system is off is still replaced each
  // frame instead of piling up.
  frame_text_ = std::move(pending_text_);
  pending_text_.clear();
  if (!enabled_) return;
  const InputDevices& dev = engine_.Service<Input>().devices();
  if (selected_ && (dev.GetKeyDown(Key::Return) || dev.GetKeyDown(Key::KeypadEnter))) Submit();
  if (dev.touchCount() > 0) {
    std::set<int> seen;
    for (const Touch& t : dev.touches()) {
      seen.insert(t.fingerId);
      bool pressed = t.phase == TouchPhase::Began;
      bool released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
      bool known = pointers_.count(t.fingerId) != 0;
      if (!known && !pressed) continue;  // a finger that went down before the event system existed
      PointerEventData& d = Data(t.fingerId);
      // A new finger has no earlier position; measuring from the default one would report a false
      // jump as its first delta.
      if (pressed && !known) {
        d.position = t.position;
        d.delta = {};
      } else {
        d.delta = t.position - d.position;
        d.position = t.position;
      }
      auto keep = d.Keep();
      Step(d, pressed, released);
      if (released) pointers_.erase(t.fingerId);
    }
    // A finger that vanished without an end is released where it was last.
    std::vector<int> gone;
    // Ids are collected first because Step and erase must not run while the map is being iterated.
    // The test for id >= 0 spares the mouse's entry, -1.
    for (auto& [id, d] : pointers_)
      if (id >= 0 && !seen.count(id)) gone.push_back(id);
    for (int id : gone) {
      auto keep = pointers_[id];
      keep->delta = {};
      Step(*keep, false, true);
      pointers_.erase(id);
    }
    // While a finger is down the mouse is not processed at all.
    return;
  }
  // No finger down: the mouse's left button.
  std::vector<int> stale;
  // With no touches left, finger entries still in the map never saw their end; they are released
  // where they last were before the mouse takes over.
  for (auto& [id, d] : pointers_)
    if (id >= 0) stale.push_back(id);
  for (int id : stale) {
    auto keep = pointers_[id];
    keep->delta = {};
    Step(*keep, false, true);
    pointers_.erase(id);
  }
  PointerEventData& d = Data(-1);
  Vec2 pos = dev.pointerPosition();
  d.delta = pos - d.position;
  d.position = pos;
  bool pressed = dev.GetMouseButtonDown(MouseButton::Left);
  bool released = dev.GetMouseButtonUp(MouseButton::Left);
  auto keep = d.Keep();
  // Press and release within one frame run as two steps in that order, so a quick click is not
  // lost. A release step sends no drag, so the last movement reaches handlers only in the data
  // passed at release.
  if (pressed) Step(d, true, false);
  if (released) {
    if (pressed) d.delta = {};
    Step(d, false, true);
  } else if (!pressed) {
    Step(d, false, false);
  }
}

void EventSystem::Step(PointerEventData& d, bool pressed, bool released) {
  d.used = false;
  if (pressed) {
    Press(d);
    PressTouchButtons(d);
  }
  if (released) {
    Release(d);
    ReleaseTouchButtons(d);
  } else {
    // Also runs on the step of a press, where Press has set delta to zero, so Drag has no movement
    // to act on.
    Drag(d);
  }
}

void EventSystem::Press(PointerEventData& d) {
  d.pointerCurrentRaycast = FirstHit(d.position);
  Object* current = d.pointerCurrentRaycast.gameObject;
  d.pointerEnter = Handle(current);
  d.eligibleForClick = true;
  d.delta = {};
  d.dragging = false;
  d.useDragThreshold = true;
  d.pressPosition = d.position;
  d.pointerPressRaycast = d.pointerCurrentRaycast;
  d.clickTime = engine_.time().unscaledTime;
  ++d.clickCount;

  // Runs before the pointer-down handlers, so a control that selects itself in OnPointerDown stays
  // selected. Pressing a child of the selected control keeps the selection, because the search
  // goes upward from the hit object.
  if (GetEventHandler<ISelectHandler>(current) != selected_.get()) SetSelectedGameObject(nullptr);

  Object* pressed =
      ExecuteHierarchy<IPointerDownHandler>(current, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
  // Without this fallback a control that only handles clicks would leave pointerPress empty, and
  // Release could send it no click.
  if (!pressed) pressed = GetEventHandler<IPointerClickHandler>(current);
  d.pointerPress = Handle(pressed);
  d.rawPointerPress = Handle(current);
  d.pointerDrag = Handle(GetEventHandler<IDragHandler>(current));
}

void EventSystem::Release(PointerEventData& d) {
  d.pointerCurrentRaycast = FirstHit(d.position);
  Object* current = d.pointerCurrentRaycast.gameObject;
  d.pointerEnter = Handle(current);
  Object* press = d.pointerPress.get();
  if (press) Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
  Object* click = GetEventHandler<IPointerClickHandler>(current);
  // The nearest click handler must be the very object that took the press: a down handler on a
  // child with the click handler on its parent gives no click. pointerPress is read again because
  // OnPointerUp may have changed it.
  if (press && press == click && d.eligibleForClick && d.pointerPress.get() == press)
    Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
  Object* drag = d.pointerDrag.get();
  if (drag && d.dragging) Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
  // Cleared last, so the pointer-up, click and end-drag handlers still see the press and drag
  // objects.
  d.eligibleForClick = false;
  d.pointerPress.reset();
  d.rawPointerPress.reset();
  d.pointerDrag.reset();
  d.dragging = false;
}

void EventSystem::Drag(PointerEventData& d) {
  Object* drag = d.pointerDrag.get();
  if (!drag || !d.IsPointerMoving()) return;
  if (!d.dragging) {
    float t = static_cast<float>(drag_threshold_);
    // Compares squared lengths, which saves a root: with a threshold of 10, a move of 6 across and
    // 8 up gives 100 >= 100 and starts the drag.
    bool start = !d.useDragThreshold || (d.pressPosition - d.position).SqrLength() >= t * t;
    if (!start) return;
    Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
    d.dragging = true;
  }
  // Read again because OnBeginDrag may have cleared or replaced the drag object.
  drag = d.pointerDrag.get();
  if (!drag) return;
  Object* press = d.pointerPress.get();
  // When one object holds both press and drag, the press stays and a release over it can still
  // click.
  if (press && press != drag) {
    Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    d.eligibleForClick = false;
    d.pointerPress.reset();
    d.rawPointerPress.reset();
  }
  Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(d); });
}

bool EventSystem::TouchesBlocked() const {
  bool blocked = false;
  // The answer stays false when no blocker is set, or when the call ends before it assigns one.
  if (touch_blocker_) Engine::Guard("touch blocker", [&] { blocked = touch_blocker_(); });
  return blocked;
}

void EventSystem::PressTouchButtons(PointerEventData& d) {
  if (TouchesBlocked()) return;
  TouchButton* best = nullptr;
  Vec3 best_hit{};
  for (TouchButton* b : engine_.FindObjectsOfType<TouchButton>()) {
    if (!b->isActiveAndEnabled()) continue;
    Vec3 w;
    if (!b->HitTest(d.position, &w)) continue;
    float z = b->transform().position().z;
    // The lowest z wins; within 1e-6 the higher serial does. At equal z, serial 7 beats serial 5,
    // whatever order the buttons are found in.
    if (!best || z < best->transform().position().z - 1e-6f ||
        (z <= best->transform().position().z + 1e-6f && b->serial() > best->serial())) {
      best = b;
      best_hit = w;
    }
  }
  if (!best) return;
  // Remembered by pointer id, so the release goes to this button even if the pointer has since
  // moved off it.
  pressed_buttons_[d.pointerId] = Ref<TouchButton>(best);
  TouchHit hit{d.pointerId, d.position, best_hit};
  Engine::Guard("touch button", [&] { best->Press(hit); });
}

void EventSystem::ReleaseTouchButtons(PointerEventData& d) {
  auto it = pressed_buttons_.find(d.pointerId);
  if (it == pressed_buttons_.end()) return;
  // The copy is needed because erase destroys the map's own reference. Erasing before the
  // callbacks leaves no stale entry behind.
  Ref<TouchButton> ref = it->second;
  pressed_buttons_.erase(it);
  TouchButton* b = ref.get();
  if (!b) return;
  TouchHit hit{d.pointerId, d.position, {}};
  // Called only to fill in the world position; its result is ignored, so a release outside the box
  // still reaches the button.
  b->HitTest(d.position, &hit.worldPosition);
  // A press under way when something came to block the touches ends without its button-up.
  if (TouchesBlocked()) {
    b->Cancel(hit);
    return;
  }
  Engine::Guard("touch button", [&] { b->Release(hit); });
}

}  // namespace eng
