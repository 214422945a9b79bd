// The sticks' display types, values and pointer events.
#include "port/virtual_stick.h"

#include <algorithm>
#include <cmath>

#include "core/menu_services.h"
#include "core/qm2.h"
#include "core/save_file.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "port/manager/test_mgr.h"
#include "port/virtual_controller.h"
#include "port/virtual_touches.h"

void ButtonLayouts::Apply() const {
  // Null entries are skipped. The hiding pass runs second, so an object in both lists ends up
  // hidden.
  for (eng::Object* o : activated)
    if (o) o->SetActive(true);
  for (eng::Object* o : disactivated)
    if (o) o->SetActive(false);
}

// Later calls return at once. iconSize is the divisor that turns drag pixels into -1..1 input, and
// without a knob padMovableRange stays as it was.
void VirtualStick::Initialize() {
  if (initialized) return;
  iconSize = bgHalf;
  OnPadConfigChanged(QM2::save_file ? QM2::save_file->moveButtonDisplayType : 0);
  if (hasKnob) padMovableRange = bgHalf.x;
  initialized = true;
}

// Without a knob, types 0 and 1 leave both flags false, so the stick behaves as a fixed one.
void VirtualStick::OnPadConfigChanged(int displayType) {
  if (displayType == 1) {
    isStickOnly = hasKnob;
    IsMoveStick = false;
  } else if (displayType == 0) {
    isStickOnly = false;
    IsMoveStick = hasKnob;
  } else {
    isStickOnly = IsMoveStick = false;
  }
  // The desktop keeps its mapped play while the controller is not shown.
  if (VirtualController::Shown()) TestMgr::bHandleMode = displayType == 2;
  if (!padBackgrounds.empty() && !padLayout.empty() && hasPadBG) {
    // The home is read first because ResetStickPosition copies parentPosition into position.
    if (homePosition) parentPosition = homePosition();
    ResetStickPosition();
    parentShown = true;
    padBGSprite = padBackgrounds.at(static_cast<size_t>(displayType));
    // A type past the end of padLayout uses entry 0: with two layouts, type 2 applies the first.
    const size_t i = displayType >= 0 && static_cast<size_t>(displayType) < padLayout.size()
                         ? static_cast<size_t>(displayType)
                         : 0;
    padLayout[i].Apply();
  }
}

eng::Vec2 VirtualStick::GetNormalizedStickInput() const {
  // A pad press becomes a unit step along one axis. The sideways sectors are 120 degrees wide and
  // the vertical ones 60, so (30, 40) at about 53 degrees gives (1, 0), while (10, 40) at about 76
  // gives (0, 1).
  if (analogState == AnalogState::Button) {
    const float a = std::atan2(buttonPos.y, buttonPos.x) * 57.29578f;
    // Exactly 60 and 120 degrees count as vertical.
    if (a < -120.f || a > 120.f || (a > -60.f && a < 60.f))
      return {buttonPos.x / std::abs(buttonPos.x), 0};
    return {0, buttonPos.y / std::abs(buttonPos.y)};
  }
  // Each axis is clamped alone: with iconSize 100, a drag of (150, -50) gives (1, -0.5). The
  // length can therefore exceed 1.
  return {std::clamp(stickInput.x / iconSize.x, -1.f, 1.f), std::clamp(stickInput.y / iconSize.y, -1.f, 1.f)};
}

// The release handlers clear stickInput but not lastInput, so this still gives the last drag after
// the finger lifts.
eng::Vec2 VirtualStick::LastInputVector() const {
  return {std::clamp(lastInput.x / iconSize.x, -1.f, 1.f), std::clamp(lastInput.y / iconSize.y, -1.f, 1.f)};
}

eng::Vec2 VirtualStick::CalculateStickIconPosition(eng::Vec2 touchPos) {
  const float len = touchPos.Length();
  if (len < MaxRadius) return touchPos;
  // Keeps the direction and cuts the length: (300, 400) is 500 long, is scaled by 0.2 and becomes
  // (60, 80).
  return touchPos * (MaxRadius / len);
}

eng::Vec2 VirtualStick::KnobVector() const {
  eng::Vec2 v = GetNormalizedStickInput();
  // Cuts the square input range to a circle, so a full diagonal (1, 1) becomes about (0.71, 0.71)
  // and the knob stays within padMovableRange.
  if (v.SqrLength() > 1.f) v = v / v.Length();
  return v;
}

void VirtualStick::PlaceKnob(float r, float a) {
  if (hasKnob) knobPos = {r * std::cos(a), r * std::sin(a)};
}

void VirtualStick::OnPointerDown(eng::Vec2 at) {
  if (IsMoveStick) return;
  if (isStickOnly) {
    const eng::Vec2 local = at - position;
    const eng::Vec2 k = local - knobPos;
    // The knob's box is tested where the knob is now; a press beside it counts as a pad press.
    analogState = std::abs(k.x) <= knobHalf.x && std::abs(k.y) <= knobHalf.y ? AnalogState::Stick
                                                                             : AnalogState::Button;
    if (analogState == AnalogState::Button && (!lPadArea || lPadArea->Contains(at))) {
      buttonPos = local;
      // buttonPos must be set before this, as KnobVector reads it. A pad press has length 1, so
      // the knob goes to the finger but no farther than padMovableRange.
      const float r = std::min(buttonPos.Length(), padMovableRange * KnobVector().Length());
      PlaceKnob(r, std::atan2(buttonPos.y, buttonPos.x));
    }
  }
  if (onPointerDown) onPointerDown();
}

void VirtualStick::OnPointerUp(eng::Vec2) {
  if (IsMoveStick) return;
  if (analogState == AnalogState::Button) knobPos = {};
  analogState = AnalogState::None;
  buttonPos = {};
  if (onPointerUp) onPointerUp();
}

void VirtualStick::OnBeginDrag(eng::Vec2 pointer) {
  if (IsMoveStick) return;
  // On a stick-only pad only a press on the knob starts a drag; a pad press leaves dragging false.
  if (isStickOnly && analogState != AnalogState::Stick) return;
  dragging = true;
  if (onBeginDrag) onBeginDrag();
  initPosition = pointer;
}

void VirtualStick::OnDrag(eng::Vec2 pointer) {
  if (IsMoveStick) return;
  StickDirection = pointer - initPosition;
  // checkIsClickStick tests where the drag began, not where the finger is now, so the finger may
  // leave the background without losing the stick.
  if ((analogState == AnalogState::Stick || !isStickOnly) && checkIsClickStick()) {
    stickInput = lastInput = pointer - initPosition;
    if (hasKnob) {
      angle = std::atan2(stickInput.y, stickInput.x);
      PlaceKnob(padMovableRange * KnobVector().Length(), angle);
    }
    return;
  }
  if (analogState == AnalogState::Button) {
    // Measured from the stick's centre, not from the landing point, so sliding around the pad
    // changes the direction.
    buttonPos = pointer - position;
    const float r = std::min(buttonPos.Length(), padMovableRange * KnobVector().Length());
    angle = std::atan2(buttonPos.y, buttonPos.x);
    PlaceKnob(r, angle);
  }
}

void VirtualStick::OnEndDrag(eng::Vec2) {
  // The input snapshot's reset lets the stick go whatever its type: a floating stick goes home.
  if (IsMoveStick) {
    // OnMoveStickPointerUp clears dragging, so an end that follows a lift does not run the
    // callbacks twice.
    if (dragging) OnMoveStickPointerUp();
    return;
  }
  dragging = false;
  stickInput = {};
  knobPos = {};
  if (onEndDrag) onEndDrag();
}

void VirtualStick::OnMoveStickPointerDown(eng::Vec2 at) {
  if (!IsMoveStick) return;
  if (at.x > kControllerReference.x * 0.5f) {
    eng::Log::Info("UI 按钮的点击位置在屏幕右半屏！", "VirtualStick");
    return;
  }
  const IPadDirector* d = MenuServices::pad_director;
  // While a dialog is shown outside choice mode the stick neither jumps nor appears, but the drag
  // state and callbacks below still start.
  if (!d || !d->IsShowDialog() || d->InChoiceMode()) {
    eng::Log::Info("摇杆触发", "VirtualStick");
    parentShown = padBGShown = knobShown = true;
    position = at;
  }
  dragging = true;
  if (onBeginDrag) onBeginDrag();
  initPosition = at;
  if (onPointerDown) onPointerDown();
}

void VirtualStick::OnMoveStickPointerUp(eng::Vec2) {
  if (!IsMoveStick) return;
  if (homePosition) parentPosition = homePosition();
  ResetStickPosition();
  analogState = AnalogState::None;
  buttonPos = {};
  // Runs while dragging and stickInput still hold the drag's values; onEndDrag runs after they are
  // cleared.
  if (onPointerUp) onPointerUp();
  dragging = false;
  stickInput = {};
  knobPos = {};
  if (onEndDrag) onEndDrag();
}

void VirtualStick::OnMoveStickDrag(eng::Vec2 at) {
  if (!IsMoveStick || !padBGShown || !knobShown) return;
  StickDirection = at - initPosition;
  if (!checkIsClickStick()) return;
  stickInput = lastInput = at - initPosition;
  // With iconSize and padMovableRange both 100, a drag of (30, 40) has length 0.5 and puts the
  // knob 50 from the centre.
  angle = std::atan2(stickInput.y, stickInput.x);
  PlaceKnob(padMovableRange * KnobVector().Length(), angle);
}

void VirtualStick::Touch(eng::Vec2 pointer, eng::Vec2 to) {
  // The floating stick needs no OnBeginDrag, since its pointer-down already starts the drag.
  if (IsMoveStick) {
    OnMoveStickPointerDown(pointer);
    OnMoveStickDrag(to);
    return;
  }
  OnPointerDown(pointer);
  OnBeginDrag(pointer);
  OnDrag(to);
}

void VirtualStick::Lift() {
  if (IsMoveStick) {
    OnMoveStickPointerUp();
    return;
  }
  OnPointerUp();
  OnEndDrag();
}
