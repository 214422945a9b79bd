#pragma once
// A rectangular 2D mask: graphics on its object and below it are clipped to its rect, inset per
// side by the padding. Clipped parts neither draw nor take pointer events.
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace eng {

class RectMask : public Component {
 public:
  // Insets (x left, y bottom, z right, w top) in the mask's local units; positive values shrink
  // the clip rect.
  Vec4 padding() const { return padding_; }
  void SetPadding(Vec4 p) { padding_ = p; }
  // The rect minus the padding, in local space (zero size when the insets overlap).
  Rect localClipRect() const;
  // The same on the screen (axis-aligned box of its corners).
  Rect clipRect() const;

  void Awake() override;
  std::string TypeName() const override { return "RectMask"; }

  // The clip of an object: the intersection of the clip rects of every enabled mask on it and its
  // parents; false when no mask clips it.
  static bool ClipRectOf(const Object* o, Rect* clip);
  // Inside a clip rect (an empty rect contains nothing).
  static bool ClipContains(const Rect& clip, Vec2 p);
  static Rect Intersect(const Rect& a, const Rect& b);

 private:
  Vec4 padding_{0, 0, 0, 0};
};

}  // namespace eng
