#pragma once
// The rectangle of a UI element: anchors, pivot, anchored position and size on top of the object's
// Transform.
//
// The rect is laid out in the parent's rect (a parent without a RectTransform counts as a rect of
// size zero at its origin):
//   size            = parent size * (anchorMax - anchorMin) + sizeDelta
//   rect            = (-pivot * size, size)            in the object's local space
//   local position  = reference + anchoredPosition, where the reference is the point of the parent
//                     rect at lerp(anchorMin, anchorMax, pivot)
// The Transform's local position stays the truth, so tweens and game code may move UI objects
// through the Transform as well: the anchored position is read back from it. When a parent's rect
// changes, the children keep their anchored positions (their local positions follow on the next
// read of any of their rect values).
//
// Screen points are pixels with the origin at the lower left (as the input devices give them).
// An element on a screen-space overlay canvas has world coordinates equal to screen pixels; one on
// a camera canvas, a world-space canvas or no canvas at all is seen through a camera.
#include <array>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace eng {

class Canvas;
class Camera2D;

class RectTransform : public Component {
 public:
  enum class Axis { Horizontal, Vertical };

  Vec2 anchorMin() const { return anchor_min_; }
  void SetAnchorMin(Vec2 v);
  Vec2 anchorMax() const { return anchor_max_; }
  void SetAnchorMax(Vec2 v);
  void SetAnchors(Vec2 min, Vec2 max);
  Vec2 pivot() const { return pivot_; }
  // Keeps the anchored position (the rect moves around the new pivot).
  void SetPivot(Vec2 v);
  Vec2 anchoredPosition() const;
  void SetAnchoredPosition(Vec2 p);
  Vec2 sizeDelta() const;
  void SetSizeDelta(Vec2 s);
  // Lower-left and upper-right corners relative to the anchors.
  Vec2 offsetMin() const;
  void SetOffsetMin(Vec2 v);
  Vec2 offsetMax() const;
  void SetOffsetMax(Vec2 v);
  // Sets the size along one axis, whatever the anchors.
  void SetSizeWithCurrentAnchors(Axis axis, float size);

  // The rect in the object's local space, relative to the pivot.
  Rect rect() const;
  Vec2 size() const;
  // Corners: bottom-left, top-left, top-right, bottom-right.
  std::array<Vec3, 4> GetLocalCorners() const;
  std::array<Vec3, 4> GetWorldCorners() const;

  // The nearest enabled canvas on this object or its parents (nullptr when none).
  Canvas* canvas() const;
  // The camera screen points are mapped through (nullptr: world units are screen pixels).
  Camera2D* screenCamera() const;
  std::array<Vec2, 4> GetScreenCorners() const;
  // Axis-aligned screen box of the corners.
  Rect screenRect() const;
  // The point of the rect's plane under a screen point, in local space.
  bool ScreenPointToLocalPoint(Vec2 screen, Vec2* local) const;
  bool ContainsScreenPoint(Vec2 screen) const;

  // The same with an explicit camera (nullptr: world units are screen pixels).
  static bool ScreenPointToLocalPointInRectangle(const RectTransform& rt, Vec2 screen, const Camera2D* cam,
                                                 Vec2* local);
  static bool RectangleContainsScreenPoint(const RectTransform& rt, Vec2 screen, const Camera2D* cam);
  static Vec2 WorldToScreenPoint(const Camera2D* cam, Vec3 world);
  // The world point under a screen point on the plane z = plane_z.
  static Vec3 ScreenToWorldPoint(const Camera2D* cam, Vec2 screen, float plane_z);

  // Brings the local position in line with a changed parent rect (every read above does it).
  void Sync() const;

  std::string TypeName() const override { return "RectTransform"; }

 private:
  friend class Canvas;
  Vec2 SizeNoSync() const;
  Rect RectNoSync() const;
  Vec2 ChildReference(Vec2 amin, Vec2 amax, Vec2 child_pivot) const;
  const RectTransform* ParentRect() const;
  void Reanchor();
  void SetAnchorsAndPivot(Vec2 min, Vec2 max, Vec2 pivot);

  Vec2 anchor_min_{0.5f, 0.5f};
  Vec2 anchor_max_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 size_delta_{100, 100};
  mutable const Transform* cached_parent_ = nullptr;
  mutable Vec2 cached_ref_{};
  mutable bool synced_ = false;
};

// The object's RectTransform, added when it has none.
RectTransform& RectTransformOf(Object* o);

}  // namespace eng
