// The juice engine's effects of carcasses and loot: colour lerps, shakes, the advanced scale
// wobble and rotate tweens. Each is a slave (force-quit by ReclaimAll_JSLs) whose tween ends
// silently when its target is gone, and which restores what it moved when it ends.
#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "effects/juice_engine.h"
#include "engine/core/engine.h"
#include "engine/render/renderer.h"

namespace {

// Builds colour, position, scale and rotation effects on the same scheme: check the target, keep a
// weak reference to it, start a tween through _Run, and call _Release and then the caller's
// callback on completion. The step functions compute a value from the tween's progress and fixed
// arguments, not from the target's current state, so two effects on the same property overwrite
// each other. A target that dies makes the steps do nothing, but the tween still runs out and its
// callback still fires. A null target at the call returns at once, without a callback.
constexpr float kTwoPi = 2.f * std::numbers::pi_v<float>;

}  // namespace

void JuiceEngine::J_ColorLerp(eng::SpriteRenderer* sprite, bool /*using_palette_material*/,
                              eng::Color from_color, eng::Color to_color, float duration, float initial_delay,
                              eng::Ease tween_type, std::function<void()> complete_callback,
                              bool go_back_and_forth, float back_n_forth_iterations) {
  if (!sprite) return;
  // The reference is to the renderer component itself, so the step and completion functions need
  // no raw pointer that could outlive it.
  eng::Ref<eng::SpriteRenderer> target(sprite);
  auto id = std::make_shared<eng::TweenId>(0);
  eng::TweenRef t = eng::engine().tweens().Value(from_color, to_color, duration, [target](eng::Color c) {
    if (eng::SpriteRenderer* r = target.get()) r->SetColor(c);
  });
  // The completion sets no colour: the sprite keeps the last one the tween wrote.
  t.SetEase(tween_type).SetDelay(initial_delay).SetHolder(object()).OnComplete([this, id, complete_callback] {
    _Release(*id);
    if (complete_callback) complete_callback();
  });
  // One iteration is a leg out and a leg back, so the count is doubled. 2 gives 4 legs and ends on
  // from_color, while 1.5 gives 3 legs and ends on to_color. The cast drops fractions, and the
  // lower bound of 1 keeps a count of 0 to a single leg.
  if (go_back_and_forth)
    t.SetLoops(std::max(1, static_cast<int>(2.f * back_n_forth_iterations)), eng::LoopType::PingPong);
  *id = _Run(t);
}

// Works on the local position around the parent's origin, so an offset the target had before is
// lost, z included. A target that must keep its own offset belongs in J_ShakeAdvanced with that
// offset as the anchor.
void JuiceEngine::J_ShakeZero(eng::Transform* target_transform, float duration, float shake_intensity,
                              eng::Ease tween_type, std::function<void()> complete_callback) {
  if (!target_transform) return;
  eng::Handle h = target_transform->object()->handle();
  auto id = std::make_shared<eng::TweenId>(0);
  *id = _Run(eng::engine()
                 .tweens()
                 .Value(0.f, 1.f, duration,
                        [h, shake_intensity](float t) {
                          eng::Object* o = h.get();
                          if (!o) return;
                          eng::Random& r = eng::engine().random();
                          // The reach shrinks as the tween advances: with intensity 0.4, t = 0.5
                          // leaves offsets between -0.2 and 0.2 on each axis.
                          float k = shake_intensity * (1.f - t);
                          // Maps a draw from 0..1 to -1..1. A new offset is drawn at every tween
                          // step, so the shake is as fast as the tween updates.
                          float x = k * (2.f * r.Value() - 1.f);
                          float y = k * (2.f * r.Value() - 1.f);
                          o->transform().SetLocalPosition({x, y, 0});
                        })
                 .SetEase(tween_type)
                 .SetHolder(object())
                 .OnComplete([this, id, h, complete_callback] {
                   // The last random offset need not be zero, so the target is put back
                   // explicitly.
                   if (eng::Object* o = h.get()) o->transform().SetLocalPosition({0, 0, 0});
                   _Release(*id);
                   if (complete_callback) complete_callback();
                 }));
}

// The anchor is in local coordinates and its z is kept. The target is not moved there at the call;
// the first step does that, and completion puts it exactly on the anchor. With time_dependent
// false the tween runs on unscaled time, so it continues while the game's time scale is 0.
void JuiceEngine::J_ShakeAdvanced(eng::Transform* target_transform, eng::Vec3 anchor_point, float duration,
                                  float shake_intensity, int xy_x_y, bool /*slow_shake*/,
                                  eng::Ease tween_type, std::function<void()> complete_callback,
                                  float initial_delay, bool time_dependent) {
  if (!target_transform) return;
  eng::Handle h = target_transform->object()->handle();
  auto id = std::make_shared<eng::TweenId>(0);
  *id = _Run(eng::engine()
                 .tweens()
                 .Value(0.f, 1.f, duration,
                        [h, anchor_point, shake_intensity, xy_x_y](float t) {
                          eng::Object* o = h.get();
                          if (!o) return;
                          eng::Random& r = eng::engine().random();
                          float k = shake_intensity * (1.f - t);
                          // Mode 2 holds x still and mode 1 holds y still; other values shake both
                          // axes. A held axis makes no random draw, so the mode also changes how
                          // many numbers are taken from the shared generator.
                          float x = xy_x_y == 2 ? 0.f : k * (2.f * r.Value() - 1.f);
                          float y = xy_x_y == 1 ? 0.f : k * (2.f * r.Value() - 1.f);
                          o->transform().SetLocalPosition(anchor_point + eng::Vec3{x, y, 0});
                        })
                 .SetEase(tween_type)
                 .SetDelay(initial_delay)
                 .SetUnscaled(!time_dependent)
                 .SetHolder(object())
                 .OnComplete([this, id, h, anchor_point, complete_callback] {
                   if (eng::Object* o = h.get()) o->transform().SetLocalPosition(anchor_point);
                   _Release(*id);
                   if (complete_callback) complete_callback();
                 }));
}

// Unlike J_ScaleSineWobble, which reads the sign of x from the target, this one works from
// base_scale alone. A mirrored graphic therefore needs a negative x in base_scale, or it is turned
// round at the first step.
void JuiceEngine::J_ScaleSineWobbleAdvanced(eng::Transform* graphic_transform, eng::Vec3 base_scale,
                                            float duration, float stretch_add, int num_iterations, int xy_x_y,
                                            bool converge_to_zero, eng::Ease tween_type,
                                            std::function<void()> complete_callback, float tween_offset,
                                            float add_initial_delay) {
  if (!graphic_transform) return;
  eng::Handle h = graphic_transform->object()->handle();
  const float cycles = static_cast<float>(std::max(1, num_iterations));
  auto id = std::make_shared<eng::TweenId>(0);
  *id = _Run(eng::engine()
                 .tweens()
                 .Value(0.f, 1.f, duration,
                        [=](float t) {
                          eng::Object* o = h.get();
                          if (!o) return;
                          // tween_offset counts in cycles, not radians: 0.25 starts the wave at
                          // its peak, with the full stretch_add. Without converge_to_zero the
                          // swing keeps its size to the end.
                          float s = stretch_add * std::sin((t * cycles + tween_offset) * kTwoPi) *
                                    (converge_to_zero ? 1.f - t : 1.f);
                          eng::Vec3 v = base_scale;
                          // Mode 0 moves the axes in opposite directions, mode 2 changes y only,
                          // and other values change x only. With a base of (2, 2) and s = 0.1 the
                          // results are (2.2, 1.8) for mode 0, (2, 2.2) for mode 2 and (2.2, 2)
                          // for mode 1. Starting from base_scale keeps an untouched axis and z at
                          // their base values.
                          if (xy_x_y != 2) v.x = base_scale.x * (1.f + s);
                          if (xy_x_y == 0) v.y = base_scale.y * (1.f - s);
                          if (xy_x_y == 2) v.y = base_scale.y * (1.f + s);
                          o->transform().SetLocalScale(v);
                        })
                 .SetEase(tween_type)
                 .SetHolder(object())
                 .SetDelay(add_initial_delay)
                 .OnComplete([this, id, h, base_scale, complete_callback] {
                   // Needed because an offset wave can end away from the base: at offset 0.25
                   // without convergence, the last step still has the full stretch.
                   if (eng::Object* o = h.get()) o->transform().SetLocalScale(base_scale);
                   _Release(*id);
                   if (complete_callback) complete_callback();
                 }));
}

void JuiceEngine::J_RotateTween(eng::Transform* graphic_transform, float degrees_to_rotate,
                                eng::Vec3 anchor_rotation, float duration, eng::Ease tween_type,
                                std::function<void()> complete_callback, bool time_dependent) {
  if (!graphic_transform) return;
  eng::Handle h = graphic_transform->object()->handle();
  auto id = std::make_shared<eng::TweenId>(0);
  *id = _Run(eng::engine()
                 .tweens()
                 .Value(0.f, 1.f, duration,
                        [h, anchor_rotation, degrees_to_rotate](float t) {
                          if (eng::Object* o = h.get())
                            o->transform().SetLocalEulerAngles({anchor_rotation.x, anchor_rotation.y,
                                                                anchor_rotation.z + degrees_to_rotate * t});
                        })
                 .SetEase(tween_type)
                 .SetUnscaled(!time_dependent)
                 .SetHolder(object())
                 .OnComplete([this, id, complete_callback] {
                   _Release(*id);
                   if (complete_callback) complete_callback();
                 }));
}

// Shared by the blinking effects. It alternates on and off, beginning with on, and finishes on a
// separate end colour. The period is the length of one colour, so a full on-off cycle takes twice
// as long.
void JuiceEngine::_Flash(eng::SpriteRenderer* sprite, eng::Color on, eng::Color off, eng::Color end,
                         float period, float duration, eng::Ease tween_type,
                         std::function<void()> complete_callback, bool time_dependent) {
  if (!sprite) return;
  eng::Ref<eng::SpriteRenderer> target(sprite);
  auto id = std::make_shared<eng::TweenId>(0);
  // The tween runs over seconds; the colour is chosen by the period the elapsed time falls in.
  *id = _Run(eng::engine()
                 .tweens()
                 .Value(0.f, duration, duration,
                        [target, on, off, period](float elapsed) {
                          eng::SpriteRenderer* r = target.get();
                          if (!r) return;
                          // With a period of 0.12, an elapsed 0.13 gives 1 and shows off, and 0.30
                          // gives 2 and shows on. A period of zero or less avoids the division and
                          // holds the on colour until the end. The elapsed value is eased, so only
                          // a linear ease gives equal intervals.
                          const int half = period > 0.f ? static_cast<int>(elapsed / period) : 0;
                          r->SetColor(half % 2 == 0 ? on : off);
                        })
                 .SetEase(tween_type)
                 .SetUnscaled(!time_dependent)
                 .SetHolder(object())
                 .OnComplete([this, id, target, end, complete_callback] {
                   // The duration may run out during an on interval, so without this the sprite
                   // could stay in the flash colour.
                   if (eng::SpriteRenderer* r = target.get()) r->SetColor(end);
                   _Release(*id);
                   if (complete_callback) complete_callback();
                 }));
}

void JuiceEngine::J_BlinkFlash(eng::SpriteRenderer* sprite, bool /*using_palette_material*/, float duration,
                               eng::Ease tween_type, std::function<void()> complete_callback) {
  // Starts with 0.12 seconds of invisibility and runs on scaled time, so a paused game holds the
  // sprite in its current state, which may be the invisible one.
  _Flash(sprite, eng::Color::Clear(), eng::Color::White(), eng::Color::White(), 0.12f, duration, tween_type,
         std::move(complete_callback), true);
}

void JuiceEngine::J_BCFlashAdvanced(eng::SpriteRenderer* sprite, bool /*using_palette_material*/,
                                    eng::Color flash_color, eng::Color restore_color, float duration,
                                    int interval_frames, eng::Ease tween_type,
                                    std::function<void()> complete_callback, bool time_dependent) {
  // Frames count as 0.02 seconds each, whatever the actual frame rate: 5 frames give 0.1 seconds
  // per colour. The restore colour serves both as the off colour and as the end colour.
  _Flash(sprite, flash_color, restore_color, restore_color, static_cast<float>(interval_frames) * 0.02f,
         duration, tween_type, std::move(complete_callback), time_dependent);
}

void JuiceEngine::J_LingeringSmoke(eng::Vec3 position, float duration, float emission_diameter,
                                   float particles_per_second, const std::string& color, bool /*big_smoke*/) {
  // Count, spacing and spread are those of J_LingeringParticles, and so is the particle type;
  // big_smoke has no influence on them.
  J_LingeringParticles(position, duration, emission_diameter, particles_per_second, color);
}
