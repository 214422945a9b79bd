/*
 * Measures a content rect against a viewport rect and moves the content's anchored position to
 * scroll it. Bounds are compared in the viewport's local space, while the anchored position is
 * offset in the content's parent space, so each computed move passes through world space on its
 * way between the two. Dragging, setting a normalised position and the correction in LateUpdate
 * all end in SetContentAnchoredPosition, which keeps the locked axes still and raises the event
 * through Notify. Content is optional: without it the position reads 0 and moves do nothing.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/rect_transform.h"

namespace eng {

namespace {

// Converts a direction rather than a point: subtracting the transformed origin cancels the
// translation of t. A null t means no parent, so world space already is the local space.
Vec2 InverseVector(const Transform* t, Vec2 world) {
  if (!t) return world;
  Vec3 a = t->InverseTransformPoint(Vec3{0, 0, 0});
  Vec3 b = t->InverseTransformPoint(Vec3{world.x, world.y, 0});
  return {b.x - a.x, b.y - a.y};
}

float& At(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }

}  // namespace

void ScrollRect::SetContent(RectTransform* r) { content_ = Ref<RectTransform>(r); }
void ScrollRect::SetViewport(RectTransform* r) { viewport_ = Ref<RectTransform>(r); }

const RectTransform* ScrollRect::ViewRect() const {
  if (viewport_) return viewport_.get();
  return &RectTransformOf(object());
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
  Rect r = ViewRect()->rect();
  return {{r.x, r.y}, {r.xMax(), r.yMax()}};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
  const RectTransform* c = content_.get();
  if (!c) return {};
  const Transform& vt = ViewRect()->transform();
  auto corners = c->GetWorldCorners();
  Bounds b;
  for (int i = 0; i < 4; ++i) {
    Vec3 l = vt.InverseTransformPoint(corners[i]);
    if (i == 0) {
      b.min = b.max = {l.x, l.y};
    } else {
      b.min = {std::min(b.min.x, l.x), std::min(b.min.y, l.y)};
      b.max = {std::max(b.max.x, l.x), std::max(b.max.y, l.y)};
    }
  }
  // A content smaller than the viewport counts as the viewport's size, grown around its pivot.
  Bounds v = ViewBounds();
  // Example on one axis: viewport 0..100, content 20..60, pivot 0. The excess is 60, the centre
  // moves from 40 to 70 and the result is 20..120, so the edge at the pivot stays where it was.
  Vec2 size = b.size();
  Vec2 center = (b.min + b.max) * 0.5f;
  Vec2 pivot = c->pivot();
  for (int ax = 0; ax < 2; ++ax) {
    float excess = At(v.size(), ax) - At(size, ax);
    if (excess > 0) {
      At(center, ax) -= excess * (At(pivot, ax) - 0.5f);
      At(size, ax) = At(v.size(), ax);
    }
  }
  return {center - size * 0.5f, center + size * 0.5f};
}

float ScrollRect::Normalized(int axis) const {
  if (!content_) return 0;
  Bounds b = ContentBounds(), v = ViewBounds();
  // Length of content that doesn't fit in the viewport. With the viewport at 0..100 and the
  // content at -50..250, hidden is 200 and the position is 50 / 200 = 0.25.
  float hidden = At(b.size(), axis) - At(v.size(), axis);
  // Nothing to scroll, and dividing by hidden would blow up; the answer only tells whether the
  // content starts before the viewport does.
  if (hidden <= 1e-4f) return At(v.min, axis) > At(b.min, axis) + 1e-4f ? 1.f : 0.f;
  return (At(v.min, axis) - At(b.min, axis)) / hidden;
}

Vec2 ScrollRect::normalizedPosition() const { return {Normalized(0), Normalized(1)}; }
float ScrollRect::horizontalNormalizedPosition() const { return Normalized(0); }
float ScrollRect::verticalNormalizedPosition() const { return Normalized(1); }

void ScrollRect::SetNormalized(int axis, float value) {
  RectTransform* c = content_.get();
  if (!c) return;
  Bounds b = ContentBounds(), v = ViewBounds();
  float hidden = At(b.size(), axis) - At(v.size(), axis);
  // Inverse of Normalized: places the content's low edge so that value * hidden lies before the
  // viewport. The value isn't limited to 0..1 here; under Clamped movement a later LateUpdate
  // pulls an overshoot back.
  float content_min = At(v.min, axis) - value * hidden;
  Vec2 delta_view{0, 0};
  At(delta_view, axis) = content_min - At(b.min, axis);
  // Moves of at most 0.01 viewport units are dropped, so such a request changes nothing and raises
  // no event.
  if (std::fabs(At(delta_view, axis)) <= 0.01f) return;
  Vec2 world = ViewRect()->transform().TransformVector(delta_view);
  Vec2 delta = InverseVector(c->transform().parent(), world);
  SetContentAnchoredPosition(c->anchoredPosition() + delta);
}

void ScrollRect::SetNormalizedPosition(Vec2 p) {
  SetNormalized(0, p.x);
  SetNormalized(1, p.y);
}
void ScrollRect::SetHorizontalNormalizedPosition(float v) { SetNormalized(0, v); }
void ScrollRect::SetVerticalNormalizedPosition(float v) { SetNormalized(1, v); }

// Returns the correction to add to a move of delta, in viewport space, not a position. With the
// viewport at 0..100, content at -50..250 and delta 80, the low edge would land at 30, so the
// offset is -30 and the content really moves 50. ContentBounds is padded to at least the
// viewport's size, so a gap can open on one side of an axis but not on both.
Vec2 ScrollRect::ClampOffset(Vec2 delta) const {
  Vec2 offset{0, 0};
  if (movement_ == MovementType::Unrestricted || !content_) return offset;
  Bounds b = ContentBounds(), v = ViewBounds();
  Vec2 min = b.min, max = b.max;
  if (horizontal_) {
    min.x += delta.x;
    max.x += delta.x;
    if (min.x > v.min.x) {
      offset.x = v.min.x - min.x;
    } else if (max.x < v.max.x) {
      offset.x = v.max.x - max.x;
    }
  }
  if (vertical_) {
    min.y += delta.y;
    max.y += delta.y;
    if (max.y < v.max.y) {
      offset.y = v.max.y - max.y;
    } else if (min.y > v.min.y) {
      offset.y = v.min.y - min.y;
    }
  }
  return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vec2 p) {
  RectTransform* c = content_.get();
  if (!c) return;
  Vec2 cur = c->anchoredPosition();
  if (!horizontal_) p.x = cur.x;
  if (!vertical_) p.y = cur.y;
  // An unchanged position stops here, before the transform is touched or listeners are considered.
  if (p == cur) return;
  c->SetAnchoredPosition(p);
  Notify();
}

void ScrollRect::Notify() {
  Vec2 p = normalizedPosition();
  if (notified_ && std::fabs(p.x - last_notified_.x) < 1e-6f && std::fabs(p.y - last_notified_.y) < 1e-6f)
    return;
  // Stored before Invoke, so a listener that scrolls again from inside the event is compared with
  // the value it was just given.
  last_notified_ = p;
  notified_ = true;
  onValueChanged.Invoke(p);
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  if (!isActiveAndEnabled() || !content_) return;
  dragging_ = true;
  // Both start points are kept for the whole drag; OnDrag works from them instead of adding up
  // small steps.
  ViewRect()->ScreenPointToLocalPoint(e.position, &pointer_start_local_);
  content_start_ = content_->anchoredPosition();
}

void ScrollRect::OnDrag(PointerEventData& e) {
  RectTransform* c = content_.get();
  if (!dragging_ || !c || !isActiveAndEnabled()) return;
  Vec2 local;
  ViewRect()->ScreenPointToLocalPoint(e.position, &local);
  Vec2 pointer_delta = local - pointer_start_local_;
  Vec2 world = ViewRect()->transform().TransformVector(pointer_delta);
  // Absolute target from the drag's start. Overshoot past a clamped edge is therefore remembered:
  // the content stays put until the pointer has come back by the same distance.
  Vec2 position = content_start_ + InverseVector(c->transform().parent(), world);
  Vec2 cur = c->anchoredPosition();
  if (!horizontal_) position.x = cur.x;
  if (!vertical_) position.y = cur.y;
  // The clamp is measured in the viewport: bring the move there and the offset back.
  Vec2 move_world =
      c->transform().parent() ? c->transform().parent()->TransformVector(position - cur) : position - cur;
  Vec2 move_view = InverseVector(&ViewRect()->transform(), move_world);
  Vec2 off_view = ClampOffset(move_view);
  Vec2 off_world = ViewRect()->transform().TransformVector(off_view);
  position += InverseVector(c->transform().parent(), off_world);
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::LateUpdate() {
  RectTransform* c = content_.get();
  if (!c) return;
  // Catches gaps opened without a drag, such as a resized viewport. During a drag OnDrag does the
  // clamping itself.
  if (!dragging_ && movement_ == MovementType::Clamped) {
    Vec2 off_view = ClampOffset({0, 0});
    if (std::fabs(off_view.x) > 1e-4f || std::fabs(off_view.y) > 1e-4f) {
      Vec2 off_world = ViewRect()->transform().TransformVector(off_view);
      SetContentAnchoredPosition(c->anchoredPosition() + InverseVector(c->transform().parent(), off_world));
    }
  }
  // If no position has been reported yet, the current one becomes the baseline silently, so merely
  // starting up raises no event.
  if (!notified_) {
    last_notified_ = normalizedPosition();
    notified_ = true;
    return;
  }
  Notify();
}

}  // namespace eng
