// The push button's press, release and per-frame update.
#include "port/virtual_button.h"

#include <cmath>

#include "engine/core/engine.h"
#include "port/virtual_stick.h"

void ButtonExt::Start(VirtualStick* lstick) {
  // The match is case-sensitive, and only an arrow is given the stick, so other buttons cannot
  // hand a finger over to it.
  isDpad = name.find("Dpad") != std::string::npos;
  if (isDpad) stick = lstick;
}

void ButtonExt::OnPointerDown(eng::Vec2 at) {
  eventPosition = at;
  pressed = true;
  if (!hasTransition) {
    // The press tween: down to 0.85 in 0.05 s, back to 1 after a 0.05 s delay.
    scale = 1.f;
    eng::Tweens& tw = eng::engine().tweens();
    tw.Value(1.f, 0.85f, 0.05f, [this](float v) { scale = v; });
    tw.Value(0.85f, 1.f, 0.05f, [this](float v) { scale = v; }).SetDelay(0.05f);
    State = ButtonState::Pressed;
  }
}

void ButtonExt::OnPointerUp(eng::Vec2 at) {
  eventPosition = at;
  pressed = false;
  holdTime = 0;
  State = ButtonState::None;
  if (stickMode) {
    stickMode = false;
    if (stick) stick->OnEndDrag(at);
  }
}

void ButtonExt::Update(bool any_finger) {
  // The arrow still owns the finger after the slide, so it passes the position on to the stick.
  // Once no finger is left, OnPointerUp ends the drag.
  if (stickMode && stick) {
    if (any_finger)
      stick->OnDrag(eventPosition);
    else
      OnPointerUp(eventPosition);
  }
  if (isDpad) {
    if (!pressed) return;
    const eng::Vec2 half{size.x * worldScale.x / 2, size.y * worldScale.y / 2};
    const eng::Vec2 d = eventPosition - position;
    // With size 100 and scale 1 the half extent is 50: a finger 50 px off centre stays on the
    // arrow, one at 51 leaves it.
    if (std::abs(d.x) > half.x || std::abs(d.y) > half.y) {
      pressed = false;
      holdTime = 0;
      State = ButtonState::None;
      if (stick && (eventPosition - stick->position).Length() <= 150.f) {
        stick->OnBeginDrag(eventPosition);
        stickMode = true;
      }
    }
  }
  if (pressed) {
    // `holdTime` is 0 in the first update after a press, giving Pressed, and then becomes 1, so
    // the next update gives Held.
    State = holdTime > 0 ? ButtonState::Held : ButtonState::Pressed;
    if (holdTime <= 0) holdTime += 1;
  }
}
