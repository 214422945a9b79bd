#pragma once
// The juice service (QM2::juicer): short fire-and-forget effects on scaled game time, each run by a
// juice slave: delayed script tails, burst lights and wobbles. Every slave still running is
// force-quit by ReclaimAll_JSLs, which each room load runs during its tear-down.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/tween.h"

namespace eng {
class SpriteRenderer;
}

class JuiceEngine : public eng::Component {
 public:
  // Stores itself as QM2::juicer.
  void Awake() override;

  // A script tail: after `seconds` of scaled game time the text runs through the script run
  // (QM2::services.gis_process_instructions) at (0, 0, 0). An empty tail does nothing when it fires.
  void J_QueueUp_GIS_Commands(float seconds, const std::string& tail);
  // Force-quits every slave: pending tails are dropped unrun, lights go back to their pool,
  // wobbled transforms keep where they are.
  void ReclaimAll_JSLs();
  // Slaves still running.
  int ActiveSlaves() const { return static_cast<int>(_slaves.size()); }

  // A pooled point light at the position (z = z_val) rising from low to high intensity and back over
  // the duration; skipped when obey_no_add_lights is set and the room forbids extra lights
  // (QM2::services.no_additional_lights).
  void J_BurstLight2(eng::Color light_color, eng::Vec3 light_position, float duration, float low_intensity,
                     float high_intensity, float z_val, float light_range, eng::Ease tween_type,
                     std::function<void()> complete_callback, bool obey_no_add_lights);
  // A short flickering light from the light pool at the position (z = z_val): its intensity flickers
  // num_iterations times between 0 and light_intensity over the duration; skipped as J_BurstLight2.
  void J_SparkLight(eng::Color light_color, eng::Vec3 light_position, float duration, int num_iterations,
                    float light_range, float light_intensity, float z_val, eng::Ease tween_type,
                    std::function<void()> complete_callback, bool obey_no_add_lights);
  // Emits particles_per_second lingering particles a second, within the emission diameter around the
  // position, for the duration.
  void J_LingeringParticles(eng::Vec3 position, float duration, float emission_diameter,
                            float particles_per_second, const std::string& color);
  // Squash and stretch of the transform's local scale around 1, decaying over the iterations; the
  // scale is 1 again at the end.
  void J_ScaleSineWobble(eng::Transform* graphic_transform, float duration, float stretch_add,
                         int num_iterations, eng::Ease tween_type, std::function<void()> complete_callback,
                         float add_initial_delay);
  // The target's z rotation swings back and forth around its current angle and is restored.
  void J_RotateSineWobble(eng::Transform* target_transform, float duration, float rotate_amt,
                          int num_iterations, bool rotate_clockwise, eng::Ease tween_type,
                          std::function<void()> complete_callback, float initial_delay);

  // ---- the effects of carcasses and loot (juice_engine_effects.cpp) ----
  // Tweens the sprite's colour from one colour to the other (back and forth for the iterations when
  // asked).
  void J_ColorLerp(eng::SpriteRenderer* sprite, bool using_palette_material, eng::Color from_color,
                   eng::Color to_color, float duration, float initial_delay, eng::Ease tween_type,
                   std::function<void()> complete_callback, bool go_back_and_forth,
                   float back_n_forth_iterations);
  // Shakes the transform's local position around (0, 0, 0), fading out, and puts it back there.
  void J_ShakeZero(eng::Transform* target_transform, float duration, float shake_intensity,
                   eng::Ease tween_type, std::function<void()> complete_callback);
  // The scale wobble around a given base scale: both axes (xy_x_y 0, x against y), x only (1) or y
  // only (2); decaying to nothing when converge_to_zero; the base scale again at the end.
  void J_ScaleSineWobbleAdvanced(eng::Transform* graphic_transform, eng::Vec3 base_scale, float duration,
                                 float stretch_add, int num_iterations, int xy_x_y, bool converge_to_zero,
                                 eng::Ease tween_type, std::function<void()> complete_callback,
                                 float tween_offset, float add_initial_delay);
  // Shakes the transform's local position around the anchor point, fading out, on both axes (xy_x_y
  // 0), x only (1) or y only (2), and puts it back there; after initial_delay seconds, on scaled time
  // when time_dependent, else on real time. (slow_shake is not used yet.)
  void J_ShakeAdvanced(eng::Transform* target_transform, eng::Vec3 anchor_point, float duration,
                       float shake_intensity, int xy_x_y, bool slow_shake, eng::Ease tween_type,
                       std::function<void()> complete_callback, float initial_delay, bool time_dependent);
  // Turns the transform from the anchor rotation by the degrees over the duration (on scaled time
  // when time_dependent, else on real time).
  void J_RotateTween(eng::Transform* graphic_transform, float degrees_to_rotate, eng::Vec3 anchor_rotation,
                     float duration, eng::Ease tween_type, std::function<void()> complete_callback,
                     bool time_dependent);

  // ---- the flashes of the player's sprite ----
  // Blinks the sprite between clear and white every 0.12 s for the duration, white at the end.
  void J_BlinkFlash(eng::SpriteRenderer* sprite, bool using_palette_material, float duration,
                    eng::Ease tween_type, std::function<void()> complete_callback);
  // Alternates the flash and restore colours every interval_frames x 0.02 s for the duration, the
  // restore colour at the end; on scaled time when time_dependent, else on real time.
  void J_BCFlashAdvanced(eng::SpriteRenderer* sprite, bool using_palette_material, eng::Color flash_color,
                         eng::Color restore_color, float duration, int interval_frames, eng::Ease tween_type,
                         std::function<void()> complete_callback, bool time_dependent);
  // Smoke around a point: particles_per_second lingering puffs of the colour within the emission
  // diameter for the duration (big smoke has no puff of its own yet and uses the same).
  void J_LingeringSmoke(eng::Vec3 position, float duration, float emission_diameter,
                        float particles_per_second, const std::string& color, bool big_smoke);

 private:
  // One colour flash: `on` for the first `period` seconds, `off` for the next, and so on; `end` at
  // the end.
  void _Flash(eng::SpriteRenderer* sprite, eng::Color on, eng::Color off, eng::Color end, float period,
              float duration, eng::Ease tween_type, std::function<void()> complete_callback,
              bool time_dependent);
  struct Slave {
    eng::TweenId tween = 0;
    eng::Handle light;  // a light unit to hand back, or none
  };
  eng::TweenId _Run(eng::TweenRef t, eng::Object* light = nullptr);
  void _Release(eng::TweenId id);
  static void _HandBack(eng::Handle light);
  std::vector<Slave> _slaves;
};
