#pragma once
// A scroll view: a content rect moved inside a viewport rect (the viewport set here, else the
// scroll view's own rect) by dragging, horizontally and/or vertically.
//
// Normalised position per axis: 0 shows the content's left or bottom edge, 1 its right or top
// edge (a content no larger than the viewport reads 0 or 1 by which side of it lies beyond).
// Clamped movement keeps the content covering the viewport; Unrestricted lets it go anywhere.
// onValueChanged gets the normalised position whenever the content moves or changes size: at once
// for moves made through the scroll view, at the next LateUpdate for changes made elsewhere.
#include "engine/core/math.h"
#include "engine/ui/events.h"

namespace eng {

class RectTransform;

class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  enum class MovementType { Unrestricted, Clamped };

  RectTransform* content() const { return content_.get(); }
  void SetContent(RectTransform* r);
  RectTransform* viewport() const { return viewport_.get(); }
  void SetViewport(RectTransform* r);
  bool horizontal() const { return horizontal_; }
  void SetHorizontal(bool on) { horizontal_ = on; }
  bool vertical() const { return vertical_; }
  void SetVertical(bool on) { vertical_ = on; }
  MovementType movementType() const { return movement_; }
  void SetMovementType(MovementType m) { movement_ = m; }
  bool dragging() const { return dragging_; }

  Vec2 normalizedPosition() const;
  void SetNormalizedPosition(Vec2 p);
  float horizontalNormalizedPosition() const;
  void SetHorizontalNormalizedPosition(float v);
  float verticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float v);

  UIEvent<Vec2> onValueChanged;

  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void OnDisable() override { dragging_ = false; }
  void LateUpdate() override;
  std::string TypeName() const override { return "ScrollRect"; }

 private:
  struct Bounds {
    Vec2 min, max;
    Vec2 size() const { return max - min; }
  };
  const RectTransform* ViewRect() const;
  Bounds ViewBounds() const;
  Bounds ContentBounds() const;  // in the viewport's local space, padded to the viewport's size
  float Normalized(int axis) const;
  void SetNormalized(int axis, float v);
  // The content's anchored position that keeps it covering the viewport after moving by delta.
  Vec2 ClampOffset(Vec2 delta) const;
  void SetContentAnchoredPosition(Vec2 p);
  void Notify();

  Ref<RectTransform> content_, viewport_;
  bool horizontal_ = true, vertical_ = true;
  MovementType movement_ = MovementType::Clamped;
  bool dragging_ = false;
  Vec2 pointer_start_local_{}, content_start_{};
  bool notified_ = false;
  Vec2 last_notified_{};
};

}  // namespace eng
