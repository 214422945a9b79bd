#pragma once
// A slider: a value between a minimum and a maximum, set by pressing or dragging along its rect
// (the handle's parent rect, else the fill's parent rect, else its own). The fill rect's anchors
// stretch from the start to the value; the handle rect's anchors stand at the value.
#include "engine/ui/selectable.h"

namespace eng {

class RectTransform;

class Slider : public Selectable, public IDragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  RectTransform* fillRect() const { return fill_.get(); }
  void SetFillRect(RectTransform* r);
  RectTransform* handleRect() const { return handle_.get(); }
  void SetHandleRect(RectTransform* r);
  Direction direction() const { return direction_; }
  void SetDirection(Direction d);
  float minValue() const { return min_; }
  void SetMinValue(float v);
  float maxValue() const { return max_; }
  void SetMaxValue(float v);
  bool wholeNumbers() const { return whole_; }
  void SetWholeNumbers(bool on);

  float value() const { return value_; }
  // Clamped (and rounded with whole numbers); raises onValueChanged when the value changes.
  void SetValue(float v);
  // The same without raising the event.
  void SetValueWithoutNotify(float v);
  float normalizedValue() const;
  void SetNormalizedValue(float v);

  UIEvent<float> onValueChanged;

  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  std::string TypeName() const override { return "Slider"; }

 private:
  void Set(float v, bool notify);
  float ClampValue(float v) const;
  void UpdateVisuals();
  void UpdateDrag(const PointerEventData& e);
  bool reverse() const {
    return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
  }
  int axis() const {
    return direction_ == Direction::BottomToTop || direction_ == Direction::TopToBottom ? 1 : 0;
  }

  Ref<RectTransform> fill_, handle_;
  Direction direction_ = Direction::LeftToRight;
  float min_ = 0, max_ = 1;
  bool whole_ = false;
  float value_ = 0;
};

}  // namespace eng
