/*
 * Turns a mask's padded rect into a screen-space box and combines the boxes of nested masks.
 * ClipRectOf climbs from an object to the root, calling clipRect on the enabled masks, which maps
 * the corners of localClipRect through the element's screen camera.
 */
#include "engine/ui/rect_mask.h"

#include <algorithm>

#include "engine/ui/rect_transform.h"

namespace eng {

void RectMask::Awake() { RectTransformOf(object()); }

Rect RectMask::localClipRect() const {
  Rect r = RectTransformOf(object()).rect();
  float x0 = r.x + padding_.x, y0 = r.y + padding_.y;
  float x1 = r.xMax() - padding_.z, y1 = r.yMax() - padding_.w;
  // Insets of 60 on both sides of a 100 wide rect would give -20; the size stops at 0.
  return Rect{x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

Rect RectMask::clipRect() const {
  Rect l = localClipRect();
  const RectTransform& rt = RectTransformOf(object());
  const Transform& t = transform();
  Vec3 corners[4] = {{l.x, l.y, 0}, {l.x, l.yMax(), 0}, {l.xMax(), l.yMax(), 0}, {l.xMax(), l.y, 0}};
  const Camera2D* cam = rt.screenCamera();
  float x0 = 0, x1 = 0, y0 = 0, y1 = 0;
  for (int i = 0; i < 4; ++i) {
    Vec2 s = RectTransform::WorldToScreenPoint(cam, t.TransformPoint(corners[i]));
    if (i == 0) {
      // The first corner seeds the box; otherwise the starting zeros would stretch it to the
      // screen origin.
      x0 = x1 = s.x;
      y0 = y1 = s.y;
    }
    x0 = std::min(x0, s.x);
    x1 = std::max(x1, s.x);
    y0 = std::min(y0, s.y);
    y1 = std::max(y1, s.y);
  }
  return Rect{x0, y0, x1 - x0, y1 - y0};
}

Rect RectMask::Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  // Disjoint spans 0..10 and 20..30 give start 20 and width 0.
  return Rect{x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

bool RectMask::ClipContains(const Rect& clip, Vec2 p) {
  if (clip.w <= 0 || clip.h <= 0) return false;
  return clip.Contains(p);
}

bool RectMask::ClipRectOf(const Object* o, Rect* clip) {
  bool any = false;
  Rect acc{};
  for (const Transform* t = o ? &o->transform() : nullptr; t; t = t->parent()) {
    for (RectMask* m : t->object()->GetComponents<RectMask>()) {
      if (!m->enabled()) continue;
      Rect r = m->clipRect();
      // The first mask is taken as it is, since intersecting with the zero rect in acc would leave
      // nothing.
      acc = any ? Intersect(acc, r) : r;
      any = true;
    }
  }
  // Without a mask the caller's rect stays untouched.
  if (any && clip) *clip = acc;
  return any;
}

}  // namespace eng
