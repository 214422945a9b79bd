/*
 * Computes UI rects lazily from anchors, pivot and size delta, while the position itself lives in
 * the Transform. Sync is the hub: it walks up the parents, compares each element's reference point
 * with the cached one and shifts the local position by the difference. Public reads and writes of
 * position and size call it first; the NoSync helpers do pure arithmetic and are what Sync builds
 * on. Screen queries go on from the synced rect through world corners to the camera of the root
 * canvas.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"

namespace eng {

// May add a component to the object, so even a query through it can change the object; o must not
// be null.
RectTransform& RectTransformOf(Object* o) {
  if (RectTransform* rt = o->GetComponent<RectTransform>()) return *rt;
  return *o->AddComponent<RectTransform>();
}

// Looks at the direct parent only: a plain object in between yields nullptr, even if a
// RectTransform sits above it.
const RectTransform* RectTransform::ParentRect() const {
  const Transform* p = transform().parent();
  return p ? p->object()->GetComponent<RectTransform>() : nullptr;
}

Vec2 RectTransform::SizeNoSync() const {
  // A canvas that drives its root sets the size itself, which also ends the recursion up the
  // parents.
  if (Canvas* c = object()->GetComponent<Canvas>(); c && c->DrivesRoot()) return c->RootSize();
  Vec2 ps{0, 0};
  if (const RectTransform* prt = ParentRect()) ps = prt->SizeNoSync();
  // With a parent 200 wide, anchors 0.25 to 0.75 and a delta of 10, the width is 200 * 0.5 + 10 =
  // 110.
  return {ps.x * (anchor_max_.x - anchor_min_.x) + size_delta_.x,
          ps.y * (anchor_max_.y - anchor_min_.y) + size_delta_.y};
}

Rect RectTransform::RectNoSync() const {
  Vec2 s = SizeNoSync();
  return Rect{-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Vec2 RectTransform::ChildReference(Vec2 amin, Vec2 amax, Vec2 cp) const {
  Rect r = RectNoSync();
  // For a parent rect from -100 with width 200, anchors 0 to 1 and pivot 0.5, the reference x is
  // -100 + 0.5 * 200 = 0.
  return {r.x + mathf::LerpUnclamped(amin.x, amax.x, cp.x) * r.w,
          r.y + mathf::LerpUnclamped(amin.y, amax.y, cp.y) * r.h};
}

// Const because reads need it, though it can move the Transform; the cache fields are mutable for
// the same reason.
void RectTransform::Sync() const {
  Object* o = object();
  if (!o) return;
  if (Canvas* c = o->GetComponent<Canvas>(); c && c->DrivesRoot()) {
    c->DriveRoot(const_cast<RectTransform&>(*this));
    cached_parent_ = transform().parent();
    cached_ref_ = {0, 0};
    synced_ = true;
    return;
  }
  Transform& t = transform();
  const Transform* p = t.parent();
  Vec2 ref{0, 0};
  if (const RectTransform* prt = ParentRect()) {
    // Ancestors come first, so that their own positions are current before this element's world
    // position is used.
    prt->Sync();
    ref = prt->ChildReference(anchor_min_, anchor_max_, pivot_);
  }
  // On the first sync or after reparenting there is no old reference to compare with, so the local
  // position is kept and the anchored position follows from it.
  if (!synced_ || p != cached_parent_) {
    cached_parent_ = p;
    cached_ref_ = ref;
    synced_ = true;
    return;
  }
  if (ref.x != cached_ref_.x || ref.y != cached_ref_.y) {
    // Adding only the difference preserves moves made through the Transform: if the reference goes
    // from 0 to 50, a local x of 20 becomes 70 and the anchored x stays 20.
    Vec3 lp = t.localPosition();
    lp.x += ref.x - cached_ref_.x;
    lp.y += ref.y - cached_ref_.y;
    t.SetLocalPosition(lp);
    cached_ref_ = ref;
  }
}

// Anchors or pivot changed: keep the anchored position against the new reference.
void RectTransform::Reanchor() { synced_ = false; }

void RectTransform::SetAnchorMin(Vec2 v) { SetAnchorsAndPivot(v, anchor_max_, pivot_); }

void RectTransform::SetAnchorMax(Vec2 v) { SetAnchorsAndPivot(anchor_min_, v, pivot_); }

void RectTransform::SetAnchors(Vec2 min, Vec2 max) { SetAnchorsAndPivot(min, max, pivot_); }

void RectTransform::SetPivot(Vec2 v) { SetAnchorsAndPivot(anchor_min_, anchor_max_, v); }

// Changes anchors and pivot while the anchored position stays what it was.
void RectTransform::SetAnchorsAndPivot(Vec2 min, Vec2 max, Vec2 pivot) {
  // Must be read before the fields change, while it is still measured from the old reference.
  // Reanchor then drops the cache, so the Sync inside SetAnchoredPosition records the new
  // reference without shifting, and the old value is written against it.
  Vec2 ap = anchoredPosition();
  anchor_min_ = min;
  anchor_max_ = max;
  pivot_ = pivot;
  Reanchor();
  SetAnchoredPosition(ap);
}

Vec2 RectTransform::anchoredPosition() const {
  Sync();
  Vec3 lp = transform().localPosition();
  return {lp.x - cached_ref_.x, lp.y - cached_ref_.y};
}

void RectTransform::SetAnchoredPosition(Vec2 p) {
  Sync();
  Vec3 lp = transform().localPosition();
  // The depth is kept; only x and y belong to the layout.
  Vec3 np{cached_ref_.x + p.x, cached_ref_.y + p.y, lp.z};
  if (!(np == lp)) transform().SetLocalPosition(np);
}

Vec2 RectTransform::sizeDelta() const {
  // On a root canvas this lets DriveRoot run before the value is read.
  Sync();
  return size_delta_;
}

void RectTransform::SetSizeDelta(Vec2 s) {
  Sync();
  size_delta_ = s;
}

Vec2 RectTransform::offsetMin() const {
  Vec2 ap = anchoredPosition();
  return {ap.x - size_delta_.x * pivot_.x, ap.y - size_delta_.y * pivot_.y};
}

Vec2 RectTransform::offsetMax() const {
  Vec2 ap = anchoredPosition();
  return {ap.x + size_delta_.x * (1 - pivot_.x), ap.y + size_delta_.y * (1 - pivot_.y)};
}

// Moves the lower-left corner and leaves the upper-right one in place. With pivot 0.5, delta 100
// and position 0, changing the offset from -50 to -30 gives delta 80 and position 10, so the other
// corner stays at 10 + 40 = 50.
void RectTransform::SetOffsetMin(Vec2 v) {
  Vec2 cur = offsetMin();
  Vec2 off = v - cur;
  Vec2 ap = anchoredPosition();
  size_delta_ = size_delta_ - off;
  SetAnchoredPosition({ap.x + off.x * (1 - pivot_.x), ap.y + off.y * (1 - pivot_.y)});
}

// The mirror case: the position moves by the pivot's share of the change, which holds the
// lower-left corner still.
void RectTransform::SetOffsetMax(Vec2 v) {
  Vec2 cur = offsetMax();
  Vec2 off = v - cur;
  Vec2 ap = anchoredPosition();
  size_delta_ = size_delta_ + off;
  SetAnchoredPosition({ap.x + off.x * pivot_.x, ap.y + off.y * pivot_.y});
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  Sync();
  Vec2 ps{0, 0};
  if (const RectTransform* prt = ParentRect()) ps = prt->SizeNoSync();
  if (axis == Axis::Horizontal) {
    // Solves the size formula for the delta: 150 wanted in a 200 wide parent with anchors 0 to 1
    // gives -50.
    size_delta_.x = size - ps.x * (anchor_max_.x - anchor_min_.x);
  } else {
    size_delta_.y = size - ps.y * (anchor_max_.y - anchor_min_.y);
  }
}

Rect RectTransform::rect() const {
  Sync();
  return RectNoSync();
}

Vec2 RectTransform::size() const {
  Rect r = rect();
  return {r.w, r.h};
}

std::array<Vec3, 4> RectTransform::GetLocalCorners() const {
  Rect r = rect();
  return {Vec3{r.x, r.y, 0}, Vec3{r.x, r.yMax(), 0}, Vec3{r.xMax(), r.yMax(), 0}, Vec3{r.xMax(), r.y, 0}};
}

std::array<Vec3, 4> RectTransform::GetWorldCorners() const {
  // Fetching the corners syncs the parent chain, so the transform below is already current.
  auto c = GetLocalCorners();
  const Transform& t = transform();
  for (auto& p : c) p = t.TransformPoint(p);
  return c;
}

Canvas* RectTransform::canvas() const {
  for (const Transform* t = &transform(); t; t = t->parent()) {
    // Disabled canvases are passed over and the search goes on upwards.
    if (Canvas* c = t->object()->GetComponent<Canvas>(); c && c->enabled()) return c;
  }
  return nullptr;
}

Camera2D* RectTransform::screenCamera() const {
  Canvas* c = canvas();
  // Nested canvases defer to their root for the camera. That camera may be null, which the
  // conversions below read as world units being pixels; the main camera serves only elements
  // without a canvas.
  if (c) c = c->rootCanvas();
  if (c) return c->eventCamera();
  return Camera2D::main();
}

Vec2 RectTransform::WorldToScreenPoint(const Camera2D* cam, Vec3 world) {
  if (!cam) return {world.x, world.y};
  Vec3 s = cam->WorldToScreenPoint(world);
  return {s.x, s.y};
}

Vec3 RectTransform::ScreenToWorldPoint(const Camera2D* cam, Vec2 screen, float plane_z) {
  if (!cam) return {screen.x, screen.y, plane_z};
  Vec3 w = cam->ScreenToWorldPoint(Vec3{screen.x, screen.y, 0});
  return {w.x, w.y, plane_z};
}

std::array<Vec2, 4> RectTransform::GetScreenCorners() const {
  auto w = GetWorldCorners();
  const Camera2D* cam = screenCamera();
  return {WorldToScreenPoint(cam, w[0]), WorldToScreenPoint(cam, w[1]), WorldToScreenPoint(cam, w[2]),
          WorldToScreenPoint(cam, w[3])};
}

Rect RectTransform::screenRect() const {
  auto c = GetScreenCorners();
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (const Vec2& p : c) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  // For a rotated element this box is larger than the element itself.
  return Rect{x0, y0, x1 - x0, y1 - y0};
}

bool RectTransform::ScreenPointToLocalPointInRectangle(const RectTransform& rt, Vec2 screen,
                                                       const Camera2D* cam, Vec2* local) {
  rt.Sync();
  const Transform& t = rt.transform();
  // The plane lies at the element's own depth, so Sync has to run before the position is read.
  Vec3 w = ScreenToWorldPoint(cam, screen, t.position().z);
  Vec3 l = t.InverseTransformPoint(w);
  if (local) *local = {l.x, l.y};
  return true;
}

bool RectTransform::RectangleContainsScreenPoint(const RectTransform& rt, Vec2 screen, const Camera2D* cam) {
  Vec2 l;
  ScreenPointToLocalPointInRectangle(rt, screen, cam, &l);
  // Tested in local space, so rotated or scaled elements are hit by their true shape, not by their
  // screen box.
  return rt.rect().Contains(l);
}

bool RectTransform::ScreenPointToLocalPoint(Vec2 screen, Vec2* local) const {
  return ScreenPointToLocalPointInRectangle(*this, screen, screenCamera(), local);
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
  return RectangleContainsScreenPoint(*this, screen, screenCamera());
}

}  // namespace eng
