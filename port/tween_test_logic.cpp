/*
 * Starts the switched-on animations side by side on one object, each with the same ease and
 * duration. A hit goes through the damage handler, which runs the animations and then sets the
 * body's velocity.
 */
#include "port/tween_test_logic.h"

#include "core/gl.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/renderer.h"

void TweenTestLogic::_RunTweenEffects() {
  orientation = !orientation;
  eng::Tweens& tw = eng::engine().tweens();
  eng::Object* self = object();
  eng::SpriteRenderer* sprite = self->GetComponent<eng::SpriteRenderer>();
  // Both lambdas hold the sprite pointer by value, as the tweens outlive this call; without a
  // sprite, reads give white and writes do nothing.
  auto get = [sprite] { return sprite ? sprite->color() : eng::Color{1, 1, 1, 1}; };
  auto set = [sprite](eng::Color c) {
    if (sprite) sprite->SetColor(c);
  };
  // Chosen after the flip, so a first run from orientation false heads for to_value.
  const float v = orientation ? to_value : from_value;
  eng::TweenRef last;
  bool any = false;
  auto started = [&](eng::TweenRef r) {
    r.SetEase(tween_type);
    last = r;
    any = true;
  };
  if (SCALE_TWEEN) {
    // Must come before the other starts, or it would cancel them too.
    tw.CancelAll(self);
    started(tw.Scale(self, {v, v, v}, time_value));
  }
  if (ALPHA_TWEEN) started(tw.AlphaTo(self, get, set, v, time_value));
  if (COLOR_TWEEN) started(tw.ColorTo(self, get, set, orientation ? color1 : color2, time_value));
  // Relative to the current position: from (1, 1) the goal is (3, 3), whatever orientation says.
  if (MOVE_TWEEN) started(tw.Move(self, transform().position() + eng::Vec3{2, 2, 0}, time_value));
  if (ROTATE_TWEEN) started(tw.Rotate(self, transform().eulerAngles() + eng::Vec3{0, 0, 180}, time_value));
  if (ROTATEAROUND_TWEEN)  // 90 degrees about the backward axis (0, 0, -1)
    started(tw.RotateLocal(self, transform().localEulerAngles() + eng::Vec3{0, 0, -90}, time_value));
  if (ROTATEZ_TWEEN) {
    // Only z has a fixed goal: (10, 20, 30) turns to (10, 20, 90).
    const eng::Vec3 e = transform().localEulerAngles();
    started(tw.RotateLocal(self, {e.x, e.y, 90}, time_value));
  }
  if (!any) return;
  // The repetitions, then each loop mode that is set (a later one overrides an earlier one).
  eng::LoopType loop = eng::LoopType::Restart;
  int plays = repeat;
  if (SET_LOOP_PINGPONG) loop = eng::LoopType::PingPong;
  if (SET_LOOP_CLAMP) loop = eng::LoopType::Restart;
  // With repeat 5 and both ping-pong and once set, this wins: one play, no loop.
  if (SET_LOOP_ONCE) loop = eng::LoopType::None, plays = 1;
  last.SetLoops(plays, loop);
}

void TweenTestLogic::ReceiveDamageAlert_DEPREC(bool still_alive, eng::Vec2 suggested_knockback, eng::Vec2 hitbox_center) {
  (void)still_alive;
  // Logged before the flip, so it shows the previous run's orientation.
  eng::Log::Info(std::string("I, a box, was damaged!") + (orientation ? "True" : "False"), "TweenTestLogic");
  _RunTweenEffects();
  const eng::Vec3 p = transform().position();
  const eng::Vec2 dir = GL::M_Vector2MakeSum1(eng::Vec2{p.x, p.y} - hitbox_center);
  if (auto* body = object()->GetComponent<eng::Rigidbody2D>())
    body->SetVelocity(dir * (suggested_knockback.x + suggested_knockback.y));
}
