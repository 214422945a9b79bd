#pragma once
// One on-screen stick of the touch controller in its three display types: a fixed stick (the drag
// is measured from where the finger landed), a stick-only pad that also works as a 4-way pad
// beside its knob, and a floating move stick that jumps to the finger. Positions are screen
// pixels; the stick's local space is measured from its own position.
#include <functional>
#include <vector>

#include "engine/core/math.h"

namespace eng {
class Object;
}

// What one layout or display type shows and hides.
struct ButtonLayouts {
  std::vector<eng::Object*> activated, disactivated;
  void Apply() const;
};

class VirtualStick {
 public:
  static constexpr float MaxRadius = 100.f;
  enum class AnalogState : int { None = 0, Stick = 1, Button = 2 };

  std::function<void()> onPointerUp, onPointerDown, onBeginDrag, onEndDrag;

  // ---- scene data ----
  // The stick's own position and its parent's (the floating stick's home is the parent's place).
  eng::Vec2 position{}, parentPosition{};
  bool parentShown = true;
  // The background: its half-size (the stick's size), and the area that takes touches as the
  // stick's (the built-in template's sticks take their whole screen side).
  eng::Vec2 bgHalf{100, 100};
  eng::Vec2 bgTouchHalf{1e6f, 1e6f};
  bool hasBackground = true;
  // The knob (may be absent: the stick stays a fixed stick) and its half-size.
  bool hasKnob = false;
  eng::Vec2 knobPos{};  // anchored to the stick
  eng::Vec2 knobHalf{40, 40};
  bool knobShown = true;
  // The background image: its sprite per display type and whether it is shown.
  bool hasPadBG = false;
  bool padBGShown = true;
  std::vector<int> padBackgrounds;  // sprite per display type (the image shows `padBGSprite`)
  int padBGSprite = -1;
  std::vector<ButtonLayouts> padLayout;
  // The stick-only pad's 4-way area (the look's left-pad area); empty: everywhere.
  const eng::Rect* lPadArea = nullptr;
  // The move stick's home (unit 0 of the pad layout editor); null: where the parent is.
  std::function<eng::Vec2()> homePosition;

  // The pad layout's scale and alpha of the stick.
  float layoutScale = 1.f, alpha = 1.f;

  // ---- state ----
  AnalogState analogState = AnalogState::None;
  eng::Vec2 StickDirection{};  // the fishing aim
  eng::Vec2 iconSize{100, 100};
  eng::Vec2 initPosition{}, stickInput{}, lastInput{};
  bool dragging = false;
  bool initialized = false;
  bool isStickOnly = false;
  bool IsMoveStick = false;
  eng::Vec2 buttonPos{};
  float padMovableRange = 0.f;
  float angle = 0.f;  // radians

  // Once per stick: sizes from the background, the saved display type.
  void Initialize();
  // 0 floating move stick, 1 stick-only pad, 2 handle mode (a fixed stick).
  void OnPadConfigChanged(int displayType);
  eng::Vec2 GetNormalizedStickInput() const;
  eng::Vec2 LastInputVector() const;
  eng::Vec2 GetLastNormalizedInput() const { return LastInputVector(); }
  float GetAngle() const { return angle * 57.29578f; }
  void RelocateInitPosition() {
    if (dragging) initPosition += lastInput;
  }
  void ResetStickPosition() { position = parentPosition; }
  bool checkIsClickStick() const { return hasBackground && BgContains(initPosition); }
  static eng::Vec2 CalculateStickIconPosition(eng::Vec2 touchPos);

  // ---- the fixed stick's pointer events (ignored while it is a floating move stick) ----
  void OnPointerDown(eng::Vec2 at = {});
  void OnPointerUp(eng::Vec2 at = {});
  void OnBeginDrag(eng::Vec2 pointer);
  void OnDrag(eng::Vec2 pointer);
  void OnEndDrag(eng::Vec2 at = {});
  // ---- the floating move stick ----
  void OnMoveStickPointerDown(eng::Vec2 at);
  void OnMoveStickPointerUp(eng::Vec2 at = {});
  void OnMoveStickDrag(eng::Vec2 at);

  // A finger lands at `pointer` and drags to `to`, as the stick's type takes it; Lift lifts it.
  void Touch(eng::Vec2 pointer, eng::Vec2 to);
  void Lift();

 private:
  bool BgContains(eng::Vec2 p) const {
    const eng::Vec2 d = p - position;
    return std::abs(d.x) <= bgTouchHalf.x && std::abs(d.y) <= bgTouchHalf.y;
  }
  eng::Vec2 KnobVector() const;
  void PlaceKnob(float r, float a);
};
