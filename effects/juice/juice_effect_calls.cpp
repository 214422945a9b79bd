// The J_ calls of the juice engine: each takes a slave and hands it one set-up.
#include <cmath>

#include "core/qm2.h"
#include "core/save_file.h"
#include "effects/juice/level_links.h"
#include "effects/juice_engine.h"

namespace {
// Maps the public effect calls onto a smaller number of slave set-ups, filling in constants where
// a call offers fewer choices. The short, advanced and time-free forms of an effect end in the
// same setter, so a change to that setter's parameters must be followed in each of them. Callbacks
// are moved along and belong to the slave's set-up from then on. The rainbow flash and two of the
// light calls can return before a slave is taken, and then nothing is started.
constexpr eng::Color kRed{1, 0, 0, 1};
}  // namespace

// ---- transform effects ----

void JuiceEngine::J_ShakeZero(eng::Transform* target_transform, float duration, float shake_intensity,
                              eng::Ease /*tween_type*/, std::function<void()> complete_callback) {
  // The anchor is fixed at (0, 0, 0), with mode 0, no slow shake and no delay. A target that rests
  // elsewhere needs J_ShakeAdvanced with its own anchor. The ease is accepted but not passed on.
  GetNewJSL()->SetShakeTween(target_transform, {0, 0, 0}, duration, shake_intensity, 0, false,
                             std::move(complete_callback), 0.f, true);
}

// Leaves the anchor, the xy_x_y mode, the delay and the time dependence to the caller. As in
// J_ShakeZero, the ease has no effect, since SetShakeTween is given none.
void JuiceEngine::J_ShakeAdvanced(eng::Transform* target_transform, eng::Vec3 anchor_point, float duration,
                                  float shake_intensity, int xy_x_y, bool slow_shake,
                                  eng::Ease /*tween_type*/, std::function<void()> complete_callback,
                                  float add_initial_delay, bool time_dependent) {
  GetNewJSL()->SetShakeTween(target_transform, anchor_point, duration, shake_intensity, xy_x_y, slow_shake,
                             std::move(complete_callback), add_initial_delay, time_dependent);
}

// Hands over (1, 1, 1) as the base scale without reading the transform's own, so an object of
// another size should use J_ScaleSineWobbleAdvanced. Convergence is on and the tween offset is 0.
void JuiceEngine::J_ScaleSineWobble(eng::Transform* graphic_transform, float duration, float stretch_add,
                                    int num_iterations, eng::Ease tween_type,
                                    std::function<void()> complete_callback, float add_initial_delay) {
  GetNewJSL()->SetScaleSineTween(graphic_transform, {1, 1, 1}, duration, stretch_add, num_iterations, 0, true,
                                 tween_type, std::move(complete_callback), 0.f, add_initial_delay, true);
}

// The tween offset comes before the initial delay here and in the setter. Both are floats, so
// swapping them would compile unnoticed.
void JuiceEngine::J_ScaleSineWobbleAdvanced(eng::Transform* graphic_transform, eng::Vec3 base_scale,
                                            float duration, float stretch_add, int num_iterations, int xy_x_y,
                                            bool converge_to_zero, eng::Ease tween_type,
                                            std::function<void()> complete_callback, float tween_offset,
                                            float add_initial_delay) {
  GetNewJSL()->SetScaleSineTween(graphic_transform, base_scale, duration, stretch_add, num_iterations, xy_x_y,
                                 converge_to_zero, tween_type, std::move(complete_callback), tween_offset,
                                 add_initial_delay, true);
}

// Takes the same arguments as J_ScaleSineWobbleAdvanced and differs only in the final false, which
// makes the set-up time-free.
void JuiceEngine::J_TimeFree_ScaleSineWobble(eng::Transform* graphic_transform, eng::Vec3 base_scale,
                                             float duration, float stretch_add, int num_iterations,
                                             int xy_x_y, bool converge_to_zero, eng::Ease tween_type,
                                             std::function<void()> complete_callback, float tween_offset,
                                             float add_initial_delay) {
  GetNewJSL()->SetScaleSineTween(graphic_transform, base_scale, duration, stretch_add, num_iterations, xy_x_y,
                                 converge_to_zero, tween_type, std::move(complete_callback), tween_offset,
                                 add_initial_delay, false);
}

// Uses (0, 0, 0) as the anchor rotation and turns convergence on. A target that rests at another
// angle needs the advanced form with that rotation as its anchor.
void JuiceEngine::J_RotateSineWobble(eng::Transform* target_transform, float duration, float rotate_amt,
                                     int num_iterations, bool rotate_clockwise, eng::Ease tween_type,
                                     std::function<void()> complete_callback, float add_initial_delay) {
  GetNewJSL()->SetRotateSineTween(target_transform, {0, 0, 0}, duration, rotate_amt, num_iterations,
                                  rotate_clockwise, true, tween_type, std::move(complete_callback),
                                  add_initial_delay, true);
}

// The two bools stand side by side, the turning direction first and convergence second, in the
// same order as in the setter.
void JuiceEngine::J_RotateSineWobbleAdvanced(eng::Transform* target_transform, eng::Vec3 anchor_rotation,
                                             float duration, float rotate_amt, int num_iterations,
                                             bool rotate_clockwise, bool converge_to_zero,
                                             eng::Ease tween_type, std::function<void()> complete_callback,
                                             float add_initial_delay) {
  GetNewJSL()->SetRotateSineTween(target_transform, anchor_rotation, duration, rotate_amt, num_iterations,
                                  rotate_clockwise, converge_to_zero, tween_type,
                                  std::move(complete_callback), add_initial_delay, true);
}

// Matches J_RotateSineWobbleAdvanced except for the final false, which makes the set-up time-free.
void JuiceEngine::J_TimeFree_RotateSineWobble(eng::Transform* target_transform, eng::Vec3 anchor_rotation,
                                              float duration, float rotate_amt, int num_iterations,
                                              bool rotate_clockwise, bool converge_to_zero,
                                              eng::Ease tween_type, std::function<void()> complete_callback,
                                              float add_initial_delay) {
  GetNewJSL()->SetRotateSineTween(target_transform, anchor_rotation, duration, rotate_amt, num_iterations,
                                  rotate_clockwise, converge_to_zero, tween_type,
                                  std::move(complete_callback), add_initial_delay, false);
}

// Takes no initial delay. The amount is one number of degrees, while the anchor is a full rotation
// vector.
void JuiceEngine::J_RotateTween(eng::Transform* graphic_transform, float degrees_to_rotate,
                                eng::Vec3 anchor_rotation, float duration, eng::Ease tween_type,
                                std::function<void()> complete_callback, bool time_dependent) {
  GetNewJSL()->SetFullRotationTween(graphic_transform, degrees_to_rotate, anchor_rotation, duration,
                                    tween_type, std::move(complete_callback), time_dependent);
}

// The target scale comes before the starting scale. Both are vectors, so a swapped pair compiles
// and plays the change backwards. There is no completion callback.
void JuiceEngine::J_ScaleTween(eng::Transform* graphic_transform, eng::Vec3 to, eng::Vec3 from,
                               float duration, eng::Ease tween_type, float add_initial_delay) {
  GetNewJSL()->SetScaleShiftTween(graphic_transform, to, from, duration, tween_type, add_initial_delay);
}

// Offers neither a delay nor a callback, so a caller that must act on arrival has to time it by
// the duration.
void JuiceEngine::J_Move(eng::Transform* obj_to_move, eng::Vec3 new_position, float duration,
                         eng::Ease tween_type) {
  GetNewJSL()->SetMoveTween(obj_to_move, new_position, duration, tween_type);
}

// The vector is a displacement in local terms, not a destination as in J_Move.
void JuiceEngine::J_DisplaceTween(eng::Transform* graphic_transform, eng::Vec3 local_displacement,
                                  float duration, eng::Ease tween_type, float add_initial_delay,
                                  bool time_dependent) {
  GetNewJSL()->SetDisplacementTween(graphic_transform, local_displacement, duration, tween_type,
                                    add_initial_delay, time_dependent);
}

// ---- sprite colour effects ----

void JuiceEngine::J_ColorLerp(eng::SpriteRenderer* sprite, bool using_palette_material, eng::Color from_color,
                              eng::Color to_color, float duration, float initial_delay, eng::Ease tween_type,
                              std::function<void()> complete_callback, bool go_back_and_forth,
                              float back_n_forth_iterations) {
  // back_n_forth_iterations counts round trips and matters only with go_back_and_forth set. At 3,
  // the colour reaches to_color three times and ends at from_color; without the flag it ends at
  // to_color.
  GetNewJSL()->SetColorLerpTween(sprite, using_palette_material, from_color, to_color, duration,
                                 initial_delay, tween_type, std::move(complete_callback), go_back_and_forth,
                                 back_n_forth_iterations, true);
}

// The target alpha comes before the starting alpha, but the setter wants the starting colour
// first, so they change places here. The colours are white with an alpha, and the whole colour is
// written, so a tinted sprite loses its tint: half way from 1 to 0 it is (1, 1, 1, 0.5).
void JuiceEngine::J_AlphaFade(eng::SpriteRenderer* sprite, bool using_palette_material, float to_alpha_value,
                              float from_alpha_value, float duration, float initial_delay,
                              eng::Ease tween_type, std::function<void()> complete_callback) {
  GetNewJSL()->SetColorLerpTween(sprite, using_palette_material, {1, 1, 1, from_alpha_value},
                                 {1, 1, 1, to_alpha_value}, duration, initial_delay, tween_type,
                                 std::move(complete_callback), false, 0.f, true);
}

// Offers no back-and-forth; the 0 passed for its count is not read while the flag is false. The
// last false selects the TIME_FREE_COLOR_LERP kind.
void JuiceEngine::J_TimeFree_ColorLerp(eng::SpriteRenderer* sprite, bool using_palette_material,
                                       eng::Color from_color, eng::Color to_color, float duration,
                                       float initial_delay, eng::Ease tween_type,
                                       std::function<void()> complete_callback) {
  GetNewJSL()->SetColorLerpTween(sprite, using_palette_material, from_color, to_color, duration,
                                 initial_delay, tween_type, std::move(complete_callback), false, 0.f, false);
}

// Alternates red and white in steps of 4 * 0.02 = 0.08 seconds, so 0.4 seconds hold about 5 steps.
// It finishes on white, not on the colour the sprite had before.
void JuiceEngine::J_ColorFlash(eng::SpriteRenderer* sprite, bool using_palette_material, float duration,
                               eng::Ease tween_type, std::function<void()> complete_callback) {
  GetNewJSL()->SetColorFlashTween(sprite, using_palette_material, kRed, eng::Color::White(), duration, 4,
                                  tween_type, std::move(complete_callback), true);
}

// Alternates clear and white, so the sprite vanishes and returns, in slower steps of 6 * 0.02 =
// 0.12 seconds. Like J_ColorFlash it finishes on white.
void JuiceEngine::J_BlinkFlash(eng::SpriteRenderer* sprite, bool using_palette_material, float duration,
                               eng::Ease tween_type, std::function<void()> complete_callback) {
  GetNewJSL()->SetColorFlashTween(sprite, using_palette_material, eng::Color::Clear(), eng::Color::White(),
                                  duration, 6, tween_type, std::move(complete_callback), true);
}

// For a sprite whose resting colour is not white: restore_color is both the second flash colour
// and the final one. The duration is divided by interval_frames, which should be at least 1; a
// larger number gives slower flashes.
void JuiceEngine::J_BCFlashAdvanced(eng::SpriteRenderer* sprite, bool using_palette_material,
                                    eng::Color flash_color, eng::Color restore_color, float duration,
                                    int interval_frames, eng::Ease tween_type,
                                    std::function<void()> complete_callback, bool time_dependent) {
  GetNewJSL()->SetColorFlashTween(sprite, using_palette_material, flash_color, restore_color, duration,
                                  interval_frames, tween_type, std::move(complete_callback), time_dependent);
}

void JuiceEngine::J_RainbowFlash(eng::SpriteRenderer* sprite, float duration) {
  // The player's setting is tested before a slave is taken, so a disabled flash leaves the
  // sprite's colour untouched. With no save file the flash plays.
  if (QM2::save_file && QM2::save_file->flashing_disabled) return;
  GetNewJSL()->SetRainbowFlashTween(sprite, duration);
}

// ---- light effects ----

void JuiceEngine::J_BurstLight2(eng::Color light_color, eng::Vec3 light_position, float duration,
                                float low_intensity, float high_intensity, float z_val, float light_range,
                                eng::Ease tween_type, std::function<void()> complete_callback,
                                bool obey_no_add_lights) {
  // When added lights are refused, the call ends before a slave is taken and complete_callback is
  // dropped without being called. Nothing the game depends on should wait for it unless
  // obey_no_add_lights is false.
  if (obey_no_add_lights && effects::NoAdditionalLights()) return;
  GetNewJSL()->SetBurstLightTween2(light_color, light_position, duration, low_intensity, high_intensity,
                                   z_val, light_range, tween_type, std::move(complete_callback));
}

// As with J_BurstLight2, a refused light also drops the callback. num_iterations is the number of
// flickers and must be above 0, because the step divides by twice that number.
void JuiceEngine::J_SparkLight(eng::Color light_color, eng::Vec3 light_position, float duration,
                               int num_iterations, float light_range, float light_intensity, float z_val,
                               eng::Ease tween_type, std::function<void()> complete_callback,
                               bool obey_no_add_lights) {
  if (obey_no_add_lights && effects::NoAdditionalLights()) return;
  GetNewJSL()->SetSparkLightTween(light_color, light_position, duration, num_iterations, light_range,
                                  light_intensity, z_val, tween_type, std::move(complete_callback));
}

// Has no duration parameter: the setter divides the initial intensity by intensity_shrink_per_sec,
// so 2 at 4 per second lasts 0.5 seconds and a rate of 0 is not usable. NoAdditionalLights is not
// consulted here.
void JuiceEngine::DEPREC_J_BurstLight(eng::Color light_color, eng::Vec3 light_position,
                                      float intensity_shrink_per_sec, float initial_light_range,
                                      float initial_light_intensity, float z_val, float target_light_range,
                                      eng::Ease tween_type, std::function<void()> complete_callback) {
  GetNewJSL()->SetDEPREC_BurstLightTween(light_color, light_position, intensity_shrink_per_sec,
                                         initial_light_range, initial_light_intensity, z_val,
                                         target_light_range, tween_type, std::move(complete_callback));
}

// ---- particle emissions ----

void JuiceEngine::J_LingeringSmoke(eng::Vec3 position, float duration, float emission_diameter,
                                   float particles_per_second, const std::optional<std::string>& color,
                                   bool big_smoke) {
  // About duration * particles_per_second clouds are made in all, 20 for 2 seconds at 10 per
  // second. big_smoke picks the step with the larger deviation, 1.25 instead of 0.5. Without a
  // colour the setter uses black.
  GetNewJSL()->SetLingeringEmission(JuiceSlaveLogic::TWEEN_KIND::LINGERING_SMOKE, position, duration,
                                    emission_diameter, particles_per_second, color, big_smoke);
}

// The false for big smoke has no influence, because the setter tests for the particle kind first.
void JuiceEngine::J_LingeringParticles(eng::Vec3 position, float duration, float emission_diameter,
                                       float particles_per_second, const std::optional<std::string>& color) {
  GetNewJSL()->SetLingeringEmission(JuiceSlaveLogic::TWEEN_KIND::LINGERING_PARTICLES, position, duration,
                                    emission_diameter, particles_per_second, color, false);
}

// The fire follows the target's position, while burn_area is handed to each particle as its
// deviation. Without a colour the setter uses its own burn colour, not the black of the lingering
// calls.
void JuiceEngine::DEPREC_J_BurnEffect(eng::Transform* burn_target, float burn_duration, eng::Vec2 burn_area,
                                      float burn_particles_per_second,
                                      const std::optional<std::string>& color) {
  GetNewJSL()->SetBurnEffect(burn_target, burn_duration, burn_area, burn_particles_per_second, color);
}

// ---- animated-tile sequences ----

void JuiceEngine::J_AnimatedTilePlayInOrder(const std::string& gis_int_list_string, int anim_id_to_play,
                                            float time_for_animation) {
  // The first tile starts at once and the last at the end of the time: 5 tiles over 2 seconds
  // start 0.5 seconds apart.
  GetNewJSL()->Set_GIS_AnimateTileInOrderOperation(gis_int_list_string, anim_id_to_play, time_for_animation,
                                                   0, eng::Ease::Linear);
}

// Operation 1 switches the tiles' animators back on in list order. The animation id of 0 is not
// read by this operation, so the animation number stays as it was.
void JuiceEngine::J_AnimatedTileResume(const std::string& gis_int_list_string, float time_for_animation) {
  GetNewJSL()->Set_GIS_AnimateTileInOrderOperation(gis_int_list_string, 0, time_for_animation, 1,
                                                   eng::Ease::Linear);
}

// Operation 2 switches the animators off in list order, again ignoring the id of 0.
// J_AnimatedTileResume with the same list undoes it.
void JuiceEngine::J_AnimatedTileStop(const std::string& gis_int_list_string, float time_for_animation) {
  GetNewJSL()->Set_GIS_AnimateTileInOrderOperation(gis_int_list_string, 0, time_for_animation, 2,
                                                   eng::Ease::Linear);
}

// ---- delayed script texts ----

void JuiceEngine::J_QueueUp_GIS_Commands(float time_until_execute, const std::string& GIS_instruction) {
  // The text is held by the slave and handed to the script run only when the time is up, so
  // mistakes in it do not show at this call.
  GetNewJSL()->SetDelayedGisCommands(time_until_execute, GIS_instruction);
}
