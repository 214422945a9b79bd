// The juice slave's colour effects (lerps, flashes, the rainbow flash) and light effects (bursts and
// sparks on a light borrowed from the light engine).
#include <cmath>
#include <numbers>

#include "core/qm2.h"
#include "effects/dp_sprite_palette.h"
#include "effects/juice/juice_slave_logic.h"
#include "effects/juice/juice_steps.h"
#include "effects/light_engine.h"
#include "engine/core/engine.h"
#include "engine/render/light.h"
#include "engine/render/renderer.h"

namespace {
// Runs each effect as a setter and a step function: the setter resets the slave, takes the sprite
// or light, stores its parameters and starts a tween, and the step turns the tween's value into a
// colour, an intensity or a range. The effects share a few fields whose meaning changes with the
// effect: _tween_end_time is the last value seen in a colour flash but the peak intensity in a
// burst. ResetForUse therefore comes before any of them is filled.
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kFlashFrame = 0.02f;  // seconds per flash interval frame
constexpr float kRainbowStepsPerSecond = 50.f;
constexpr eng::Color kRed{1, 0, 0, 1};
}  // namespace

// ---- colours ----

void JuiceSlaveLogic::_TakeSprite(eng::SpriteRenderer* sprite, bool using_palette_material) {
  _target_sprite = sprite;
  _target_transform = sprite ? &sprite->transform() : nullptr;
  _target_handle = sprite ? sprite->object() : nullptr;
  // The field is written only when a palette is asked for, so this relies on the setter's
  // ResetForUse to drop the component of an earlier sprite.
  if (using_palette_material && sprite) _palette_sprite = sprite->GetComponent<DPSpritePalette>();
}

void JuiceSlaveLogic::_WriteColor(eng::Color c) {
  // The palette component goes first because it overwrites the renderer's own colour every frame;
  // a sprite without one is coloured directly.
  if (DPSpritePalette* p = _palette_sprite.get())
    p->color = c;
  else if (eng::SpriteRenderer* s = _target_sprite.get())
    s->SetColor(c);
}

void JuiceSlaveLogic::SetColorLerpTween(eng::SpriteRenderer* sprite, bool using_palette_material,
                                        eng::Color from_color, eng::Color to_color, float duration,
                                        float initial_delay, eng::Ease tween_type,
                                        std::function<void()> complete_callback, bool go_back_and_forth,
                                        float back_n_forth, bool time_dependent) {
  // The result is not kept, and the call comes before the slave is reset. Without
  // go_back_and_forth the count is neither divided by here nor read by the step, so 0 is fine
  // then.
  if (go_back_and_forth) juice::StepCount(1.f / back_n_forth, "a back-and-forth count", back_n_forth);
  ResetForUse();
  _TakeSprite(sprite, using_palette_material);
  _tween_kind = time_dependent ? TWEEN_KIND::ALPHA_COLOR_LERP_TWEEN : TWEEN_KIND::TIME_FREE_COLOR_LERP;
  _flash_color = from_color;
  _misc_color = to_color;
  _bool_val_a = go_back_and_forth;
  _stretch_amt = back_n_forth;
  _finished_callback = std::move(complete_callback);
  _StartTween(0.f, 1.f, duration, &JuiceSlaveLogic::__AlphaColorLerpTween, tween_type, initial_delay,
              time_dependent);
}

void JuiceSlaveLogic::__AlphaColorLerpTween(float time_in_tween) {
  if (!_TargetAlive()) return;
  float f = time_in_tween;
  if (_bool_val_a) {
    const float n = _stretch_amt;
    // u is the position within the current round trip, and f rises to 1 and falls back. With n = 2
    // and a value of 0.625, fmod leaves 0.125, u is 0.25 and f is 0.5. A whole n ends back at the
    // from colour.
    const float u = std::fmod(time_in_tween, 1.f / n) * n;
    f = u < 0.5f ? 2.f * u : 2.f * (1.f - u);
  }
  _WriteColor(eng::Color::Lerp(_flash_color, _misc_color, f));
}

void JuiceSlaveLogic::SetColorFlashTween(eng::SpriteRenderer* sprite, bool using_palette_material,
                                         eng::Color flash_color, eng::Color restore_color, float duration,
                                         int interval_frames, eng::Ease tween_type,
                                         std::function<void()> complete_callback, bool time_dependent) {
  // A duration of 0.4 with 4 interval frames is 0.4 / 0.08, about 5 steps.
  const int steps = juice::StepCount(duration / (static_cast<float>(interval_frames) * kFlashFrame),
                                     "a flash interval of frames", static_cast<float>(interval_frames));
  ResetForUse();
  _TakeSprite(sprite, using_palette_material);
  _tween_kind = TWEEN_KIND::COLOR_FLASH_TWEEN;
  // The last value painted; -1 differs from the tween's start at 0, so the first step is not taken
  // for a repeat.
  _tween_end_time = -1.f;
  _wait_frames = steps;
  _flash_color = flash_color;
  _misc_color = restore_color;
  _finished_callback = std::move(complete_callback);
  _StartTween(0.f, 1.f, duration, &JuiceSlaveLogic::__ColorFlashTween, tween_type, 0.f, time_dependent);
}

void JuiceSlaveLogic::__ColorFlashTween(float time_in_tween) {
  if (!_SpriteAlive() || time_in_tween == _tween_end_time) return;
  _tween_end_time = time_in_tween;
  // With an even step count the parity rule below would end on the flash colour, so the end value
  // restores explicitly.
  if (time_in_tween == 1.f) {
    _WriteColor(_misc_color);
    return;
  }
  // Rounding to the nearest step gives the first flash half a step: with 5 steps, values below 0.1
  // give k = 0 and the flash colour, while 0.2 gives k = 1 and the restore colour.
  const int k = juice::Nearest(static_cast<float>(_wait_frames) * time_in_tween);
  _dir = k;
  _WriteColor(k % 2 == 0 ? _flash_color : _misc_color);
}

void JuiceSlaveLogic::SetRainbowFlashTween(eng::SpriteRenderer* sprite, float duration) {
  ResetForUse();
  _TakeSprite(sprite, false);
  _tween_kind = TWEEN_KIND::RAINBOW_FLASH_TWEEN;
  _misc_color = eng::Color::White();
  _wait_frames = juice::Nearest(duration * kRainbowStepsPerSecond);
  // No step has number -1, so step 0 also gets a colour.
  _dir = -1;
  _StartTween(0.f, 1.f, duration, &JuiceSlaveLogic::__RainbowFlashTween, eng::Ease::Linear, 0.f, true);
}

void JuiceSlaveLogic::__RainbowFlashTween(float time_in_tween) {
  // No alive check: the sprite is coloured whatever its state (it must still exist).
  eng::SpriteRenderer* s = _target_sprite.get();
  if (!s) return;
  if (time_in_tween == 1.f) {
    s->SetColor(eng::Color::White());
  } else if (time_in_tween > 0.8f) {
    // The last fifth fades from red to white: 0.9 is half way, (1, 0.5, 0.5).
    s->SetColor(eng::Color::Lerp(kRed, eng::Color::White(), (time_in_tween - 0.8f) / 0.2f));
  } else {
    // A 2 second flash has 100 steps, so the colour changes about every 0.02 seconds; frames that
    // fall in the same step keep their colour.
    const int k = juice::Nearest(static_cast<float>(_wait_frames) * time_in_tween);
    if (k == _dir) return;
    _dir = k;
    eng::Random& r = eng::engine().random();
    const float red = r.Value(), green = r.Value(), blue = r.Value();
    s->SetColor({red, green, blue, 1});
  }
}

// ---- lights ----

void JuiceSlaveLogic::_TakeLight(eng::Color light_color, eng::Vec3 light_position, float z_val, float range,
                                 float intensity) {
  // Without a light engine no light is borrowed, yet the setter still starts its tween; the steps
  // test _my_light before using it.
  if (!QM2::light_eng) return;
  eng::Light2D* l = QM2::light_eng->RequestBulbLight(light_color, range, intensity);
  l->transform().SetPosition({light_position.x, light_position.y, z_val});
  _my_light = l;
}

void JuiceSlaveLogic::SetBurstLightTween2(eng::Color light_color, eng::Vec3 light_position, float duration,
                                          float low_intensity, float high_intensity, float z_val,
                                          float light_range, eng::Ease tween_type,
                                          std::function<void()> complete_callback) {
  ResetForUse();
  _TakeLight(light_color, light_position, z_val, light_range, low_intensity);
  _tween_kind = TWEEN_KIND::BURST_LIGHT_TWEEN_2;
  _tween_end_time = high_intensity;
  _stretch_amt = low_intensity;
  _finished_callback = std::move(complete_callback);
  _StartTween(0.f, 1.f, duration, &JuiceSlaveLogic::__BurstLightTween2, tween_type, 0.f, true);
}

void JuiceSlaveLogic::__BurstLightTween2(float time_in_tween) {
  eng::Light2D* l = _my_light.get();
  if (!l || !l->object()->activeInHierarchy()) return;
  // f climbs to 1 at the middle and returns to 0, so the light ends at the low intensity. From 1
  // to 5, the values 0.25 and 0.75 both give 3.
  const float f = time_in_tween < 0.5f ? 2.f * time_in_tween : 1.f - 2.f * (time_in_tween - 0.5f);
  l->SetIntensity(eng::mathf::Lerp(_stretch_amt, _tween_end_time, f));
}

void JuiceSlaveLogic::SetSparkLightTween(eng::Color light_color, eng::Vec3 light_position, float duration,
                                         int num_iterations, float light_range, float light_intensity,
                                         float z_val, eng::Ease tween_type,
                                         std::function<void()> complete_callback) {
  ResetForUse();
  _TakeLight(light_color, light_position, z_val, light_range, light_intensity);
  _tween_kind = TWEEN_KIND::SPARK_LIGHT_TWEEN;
  // The step's sine repeats every 2, so this span holds num_iterations full swings, starting at
  // 1.5 where the sine is -1. The step divides by it, so num_iterations must not be 0.
  _tween_end_time = 2.f * static_cast<float>(num_iterations);
  _stretch_amt = light_intensity;
  _finished_callback = std::move(complete_callback);
  _StartTween(1.5f, _tween_end_time + 1.5f, duration, &JuiceSlaveLogic::__SparkLightTween, tween_type, 0.f,
              true);
}

void JuiceSlaveLogic::__SparkLightTween(float time_in_tween) {
  eng::Light2D* l = _my_light.get();
  if (!l || !l->object()->activeInHierarchy()) return;
  // With i = 1 and e = 4, a value of 2.5 gives 1 * (1 + 1) * 1.5 / 4 = 0.75. Beyond e the fading
  // factor is negative.
  const float i = _stretch_amt, e = _tween_end_time;
  // Negative values go to the light as they are: it shows nothing at or below 0.
  l->SetIntensity(i * (std::sin(kPi * time_in_tween) * i + 1.f) * (e - time_in_tween) / e);
}

void JuiceSlaveLogic::SetDEPREC_BurstLightTween(eng::Color light_color, eng::Vec3 light_position,
                                                float intensity_shrink_per_sec, float initial_light_range,
                                                float initial_light_intensity, float z_val,
                                                float target_light_range, eng::Ease tween_type,
                                                std::function<void()> complete_callback) {
  ResetForUse();
  _TakeLight(light_color, light_position, z_val, initial_light_range, initial_light_intensity);
  _tween_kind = TWEEN_KIND::DEPREC_BURST_LIGHT_TWEEN;
  _tween_end_time = target_light_range;
  _stretch_amt = initial_light_intensity;
  _finished_callback = std::move(complete_callback);
  // An intensity of 3 shrinking by 1.5 per second lasts 2 seconds. The value runs down from 1 to
  // 0, and only a linear ease keeps the loss per second even.
  _StartTween(1.f, 0.f, initial_light_intensity / intensity_shrink_per_sec,
              &JuiceSlaveLogic::__DEPREC_BurstLightTween, tween_type, 0.f, true);
}

void JuiceSlaveLogic::__DEPREC_BurstLightTween(float time_in_tween) {
  eng::Light2D* l = _my_light.get();
  if (!l || !l->object()->activeInHierarchy()) return;
  l->SetIntensity(_stretch_amt * time_in_tween);
  // The range grows as the light dims, from 0 at the first value of 1: with a target of 8, a value
  // of 0.25 gives 6. The initial range therefore holds only until the first step.
  l->SetRange((1.f - time_in_tween) * _tween_end_time);
}
