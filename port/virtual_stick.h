#pragma once
// One on-screen stick of the touch controller (a fixed stick: the drag is measured from where the
// finger landed). Pointer events arrive between frames, as touches do.
#include <algorithm>
#include <functional>

#include "engine/core/math.h"

class VirtualStick {
 public:
  // Half-size of the stick's icon in screen pixels: an offset of this much reads as 1.
  eng::Vec2 iconSize{100, 100};
  // The drag offset now (zero when not dragged), the offset of the last drag event (it stays after
  // the finger lifts) and the origin the drag is measured from, in screen pixels.
  eng::Vec2 stickInput{}, lastInput{}, initPosition{};
  // The current direction of the finger from the drag origin (the fishing aim).
  eng::Vec2 StickDirection{};
  // The stick is being touched and dragged.
  bool dragging = false;

  // The callbacks of the four events; empty: none.
  std::function<void()> onPointerDown, onPointerUp, onBeginDrag, onEndDrag;

  // ---- touch ----
  void OnPointerDown() {
    if (onPointerDown) onPointerDown();
  }
  void OnBeginDrag(eng::Vec2 pointer) {
    dragging = true;
    if (onBeginDrag) onBeginDrag();
    initPosition = pointer;
  }
  void OnDrag(eng::Vec2 pointer) {
    StickDirection = pointer - initPosition;
    stickInput = lastInput = pointer - initPosition;
  }
  void OnEndDrag() {
    dragging = false;
    stickInput = {};
    if (onEndDrag) onEndDrag();
  }
  void OnPointerUp() {
    if (onPointerUp) onPointerUp();
  }
  // A finger lands at `pointer` and drags to `to` (the usual touch of a stick).
  void Touch(eng::Vec2 pointer, eng::Vec2 to) {
    OnPointerDown();
    OnBeginDrag(pointer);
    OnDrag(to);
  }
  // The finger lifts.
  void Lift() {
    OnPointerUp();
    OnEndDrag();
  }

  // ---- values ----
  // The drag offset over the icon half-size, each axis clamped to [-1, 1].
  eng::Vec2 GetNormalizedStickInput() const { return Normalized(stickInput); }
  eng::Vec2 GetLastNormalizedInput() const { return Normalized(lastInput); }

 private:
  eng::Vec2 Normalized(eng::Vec2 v) const {
    return {std::clamp(v.x / iconSize.x, -1.f, 1.f), std::clamp(v.y / iconSize.y, -1.f, 1.f)};
  }
};
