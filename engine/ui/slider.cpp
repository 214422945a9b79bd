/*
 * Holds a value within a range and mirrors it into the anchors of the fill and handle rects.
 * Pointer input becomes a 0..1 fraction of the drag area, then a value, and passes through Set,
 * which clamps it, redraws and raises the event if it changed. Range and rounding setters push the
 * current value through the same path.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/rect_transform.h"

namespace eng {

void Slider::SetFillRect(RectTransform* r) {
  fill_ = Ref<RectTransform>(r);
  UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* r) {
  handle_ = Ref<RectTransform>(r);
  UpdateVisuals();
}

void Slider::SetDirection(Direction d) {
  direction_ = d;
  UpdateVisuals();
}

void Slider::SetMinValue(float v) {
  min_ = v;
  Set(value_, true);
  // Needed although Set also redraws: Set returns early when the value survives the new range, yet
  // its fraction moves. Value 5 in 0..10 stands at 0.5, but at 0.25 once the maximum is 20.
  UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
  max_ = v;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetWholeNumbers(bool on) {
  whole_ = on;
  Set(value_, true);
  UpdateVisuals();
}

float Slider::ClampValue(float v) const {
  // The ends may be given in either order; sorting them keeps the clamp valid when min_ is above
  // max_.
  float lo = std::min(min_, max_), hi = std::max(min_, max_);
  v = mathf::Clamp(v, lo, hi);
  if (whole_) v = std::round(v);
  return v;
}

void Slider::Set(float v, bool notify) {
  v = ClampValue(v);
  if (v == value_) return;
  value_ = v;
  UpdateVisuals();
  // Raised last, so listeners find the new value stored and the rects already moved.
  if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float v) { Set(v, true); }

void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

float Slider::normalizedValue() const {
  // An empty range has no fraction; 0 avoids dividing by a zero length.
  if (std::fabs(max_ - min_) < 1e-9f) return 0;
  return mathf::InverseLerp(min_, max_, value_);
}

void Slider::SetNormalizedValue(float v) { SetValue(mathf::LerpUnclamped(min_, max_, mathf::Clamp01(v))); }

void Slider::UpdateVisuals() {
  float nv = normalizedValue();
  int ax = axis();
  if (RectTransform* f = fill_.get()) {
    Vec2 amin{0, 0}, amax{1, 1};
    float& lo = ax == 0 ? amin.x : amin.y;
    float& hi = ax == 0 ? amax.x : amax.y;
    // At 0.25 the fill spans 0..0.25, or 0.75..1 when reversed; across the axis it keeps the full
    // 0..1.
    if (reverse()) {
      lo = 1 - nv;
    } else {
      hi = nv;
    }
    f->SetAnchors(amin, amax);
  }
  if (RectTransform* h = handle_.get()) {
    Vec2 amin{0, 0}, amax{1, 1};
    float at = reverse() ? 1 - nv : nv;
    (ax == 0 ? amin.x : amin.y) = at;
    (ax == 0 ? amax.x : amax.y) = at;
    h->SetAnchors(amin, amax);
  }
}

void Slider::UpdateDrag(const PointerEventData& e) {
  const RectTransform* area = nullptr;
  if (RectTransform* h = handle_.get(); h && h->transform().parent())
    area = h->transform().parent()->object()->GetComponent<RectTransform>();
  if (!area) {
    if (RectTransform* f = fill_.get(); f && f->transform().parent())
      area = f->transform().parent()->object()->GetComponent<RectTransform>();
  }
  if (!area) area = &RectTransformOf(object());
  Vec2 local;
  area->ScreenPointToLocalPoint(e.position, &local);
  Rect r = area->rect();
  float size = axis() == 0 ? r.w : r.h;
  // A collapsed area would mean dividing by zero, so the value is left alone.
  if (size <= 0) return;
  // With r.x at -50, width 200 and the pointer at local 0, t is 0.25; a reversed slider then sets
  // 0.75.
  float t = axis() == 0 ? (local.x - r.x) / r.w : (local.y - r.y) / r.h;
  t = mathf::Clamp01(t);
  SetNormalizedValue(reverse() ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& e) {
  // The base call records the press and selects; the value then jumps to the pointer without
  // waiting for a drag.
  Selectable::OnPointerDown(e);
  if (IsInteractable()) UpdateDrag(e);
}

void Slider::OnDrag(PointerEventData& e) {
  if (IsInteractable()) UpdateDrag(e);
}

}  // namespace eng
