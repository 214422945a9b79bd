#pragma once
// The juice service (QM2::juicer): every small fire-and-forget effect of the game — shakes,
// squash-and-stretch and rocking wobbles, straight tweens, colour lerps and flashes, short-lived
// lights, lingering particle emissions, animated-tile sequences and delayed script texts. A `J_`
// call takes a slave from the pool (GetNewJSL), sets it up and returns; nobody keeps a handle. The
// slave's tween runs the effect and frees the slave when it ends. Every room load force-quits all
// slaves (ReclaimAll_JSLs).
//
// Time bases: "scaled" effects run on game time (frozen while the time scale is 0: pause,
// hit-stop); "unscaled" ones (time_dependent false, the J_TimeFree_ calls) on real time.
// Colours are four floats 0..1; the lights' "byte colours" arrive converted (GL::C_HexToColor).
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "effects/juice/juice_slave_logic.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/tween.h"

namespace eng {
class SpriteRenderer;
}

class JuiceEngine : public eng::Component {
 public:
  static constexpr int INITIAL_NUM_JSLs = 128;
  static constexpr int JSL_GROWTH = 8;

  // ---- the pool ----
  eng::Transform* _transform = nullptr;  // parent of every slave object
  std::vector<JuiceSlaveLogic*> _JSL_array;
  int _curr_jsl_index = 0;  // where the next search starts
  int _MAX_NUM_JSLs = 0;

  // Stores itself as QM2::juicer, fills the pool with 128 slaves and switches its own per-frame
  // processing off.
  void Awake() override;

  // A free slave; never fails (a full pass grows the pool by 8). Busy slaves passed on the way
  // whose tween no longer runs are freed, but not handed out in that pass.
  JuiceSlaveLogic* GetNewJSL();
  // Force-quits every slave (room loads): pending script texts are dropped, targets keep what the
  // effect last did to them, no callback runs.
  void ReclaimAll_JSLs();
  // Force-quits the busy slaves whose transform effect (shake, wobble, rotation, scale or move)
  // works on `target`, as ReclaimAll_JSLs does: a pooled object ending a life stops what that life
  // started on it.
  void StopTransformEffectsOn(const eng::Transform* target);
  // Busy slaves.
  int ActiveSlaves() const;

  // ---- transform effects ----
  // Shake around (0, 0, 0) on both axes; the easing argument is ignored (always linear).
  void J_ShakeZero(eng::Transform* target_transform, float duration, float shake_intensity,
                   eng::Ease tween_type, std::function<void()> complete_callback);
  // Shake around the anchor point: both axes (xy_x_y 0), x only (1) or y only (other); slow steps of
  // 0.08 s instead of 0.04 s; the easing argument is ignored.
  void J_ShakeAdvanced(eng::Transform* target_transform, eng::Vec3 anchor_point, float duration,
                       float shake_intensity, int xy_x_y, bool slow_shake, eng::Ease tween_type,
                       std::function<void()> complete_callback, float add_initial_delay, bool time_dependent);
  // Squash and stretch around the scale (1, 1, 1), both axes, decaying to nothing.
  void J_ScaleSineWobble(eng::Transform* graphic_transform, float duration, float stretch_add,
                         int num_iterations, eng::Ease tween_type, std::function<void()> complete_callback,
                         float add_initial_delay);
  // Squash and stretch around base_scale: both axes (0), x only (1), y only (other).
  void J_ScaleSineWobbleAdvanced(eng::Transform* graphic_transform, eng::Vec3 base_scale, float duration,
                                 float stretch_add, int num_iterations, int xy_x_y, bool converge_to_zero,
                                 eng::Ease tween_type, std::function<void()> complete_callback,
                                 float tween_offset, float add_initial_delay);
  // As J_ScaleSineWobbleAdvanced on real time.
  void J_TimeFree_ScaleSineWobble(eng::Transform* graphic_transform, eng::Vec3 base_scale, float duration,
                                  float stretch_add, int num_iterations, int xy_x_y, bool converge_to_zero,
                                  eng::Ease tween_type, std::function<void()> complete_callback,
                                  float tween_offset, float add_initial_delay);
  // Rocking about z around the rotation (0, 0, 0), decaying; restored at the end.
  void J_RotateSineWobble(eng::Transform* target_transform, float duration, float rotate_amt,
                          int num_iterations, bool rotate_clockwise, eng::Ease tween_type,
                          std::function<void()> complete_callback, float add_initial_delay);
  // Rocking around anchor_rotation (Euler angles), decaying when converge_to_zero.
  void J_RotateSineWobbleAdvanced(eng::Transform* target_transform, eng::Vec3 anchor_rotation, float duration,
                                  float rotate_amt, int num_iterations, bool rotate_clockwise,
                                  bool converge_to_zero, eng::Ease tween_type,
                                  std::function<void()> complete_callback, float add_initial_delay);
  // As J_RotateSineWobbleAdvanced on real time.
  void J_TimeFree_RotateSineWobble(eng::Transform* target_transform, eng::Vec3 anchor_rotation,
                                   float duration, float rotate_amt, int num_iterations,
                                   bool rotate_clockwise, bool converge_to_zero, eng::Ease tween_type,
                                   std::function<void()> complete_callback, float add_initial_delay);
  // Local rotation (0, 0, -(degrees x t)): positive degrees turn clockwise; anchor_rotation takes no
  // part.
  void J_RotateTween(eng::Transform* graphic_transform, float degrees_to_rotate, eng::Vec3 anchor_rotation,
                     float duration, eng::Ease tween_type, std::function<void()> complete_callback,
                     bool time_dependent);
  // Local scale from `from` to (to.x, to.y, 1).
  void J_ScaleTween(eng::Transform* graphic_transform, eng::Vec3 to, eng::Vec3 from, float duration,
                    eng::Ease tween_type, float add_initial_delay);
  // World position to (new_position.x, new_position.y, 0).
  void J_Move(eng::Transform* obj_to_move, eng::Vec3 new_position, float duration, eng::Ease tween_type);
  // Jumps the local position to the displacement now, then tweens it back to (0, 0, 0).
  void J_DisplaceTween(eng::Transform* graphic_transform, eng::Vec3 local_displacement, float duration,
                       eng::Ease tween_type, float add_initial_delay, bool time_dependent);

  // ---- sprite colour effects (with using_palette_material the sprite's DPSpritePalette tint) ----
  // From one colour to the other, or back and forth back_n_forth_iterations times (ending on the
  // from colour); a count of 0 with go_back_and_forth throws std::invalid_argument.
  void J_ColorLerp(eng::SpriteRenderer* sprite, bool using_palette_material, eng::Color from_color,
                   eng::Color to_color, float duration, float initial_delay, eng::Ease tween_type,
                   std::function<void()> complete_callback, bool go_back_and_forth,
                   float back_n_forth_iterations);
  // White from from_alpha_value to to_alpha_value (note: the goal alpha comes first).
  void J_AlphaFade(eng::SpriteRenderer* sprite, bool using_palette_material, float to_alpha_value,
                   float from_alpha_value, float duration, float initial_delay, eng::Ease tween_type,
                   std::function<void()> complete_callback);
  // J_ColorLerp on real time, without back and forth.
  void J_TimeFree_ColorLerp(eng::SpriteRenderer* sprite, bool using_palette_material, eng::Color from_color,
                            eng::Color to_color, float duration, float initial_delay, eng::Ease tween_type,
                            std::function<void()> complete_callback);
  // Red and white every 4 frames (0.08 s), white at the end.
  void J_ColorFlash(eng::SpriteRenderer* sprite, bool using_palette_material, float duration,
                    eng::Ease tween_type, std::function<void()> complete_callback);
  // Clear and white every 6 frames (0.12 s), white at the end.
  void J_BlinkFlash(eng::SpriteRenderer* sprite, bool using_palette_material, float duration,
                    eng::Ease tween_type, std::function<void()> complete_callback);
  // Flash and restore colours every interval_frames x 0.02 s, the restore colour at the end; an
  // interval of 0 throws std::invalid_argument.
  void J_BCFlashAdvanced(eng::SpriteRenderer* sprite, bool using_palette_material, eng::Color flash_color,
                         eng::Color restore_color, float duration, int interval_frames, eng::Ease tween_type,
                         std::function<void()> complete_callback, bool time_dependent);
  // Random colours, then red fading to white; nothing at all while the player has switched
  // flashing effects off (QM2::save_file->flashing_disabled).
  void J_RainbowFlash(eng::SpriteRenderer* sprite, float duration);

  // ---- light effects (a bulb light of the light engine at (x, y, z_val), handed back at the end;
  // a call that obeys the flag does nothing, callback included, while the room forbids extra
  // lights) ----
  // Intensity from low up to high at half time and back down.
  void J_BurstLight2(eng::Color light_color, eng::Vec3 light_position, float duration, float low_intensity,
                     float high_intensity, float z_val, float light_range, eng::Ease tween_type,
                     std::function<void()> complete_callback, bool obey_no_add_lights);
  // Intensity I x (sin(pi t) x I + 1) x (E - t) / E with t running 1.5 to E + 1.5, E = 2 x
  // num_iterations; negative values go to the light unchanged.
  void J_SparkLight(eng::Color light_color, eng::Vec3 light_position, float duration, int num_iterations,
                    float light_range, float light_intensity, float z_val, eng::Ease tween_type,
                    std::function<void()> complete_callback, bool obey_no_add_lights);
  // Shrinks the intensity by intensity_shrink_per_sec while the range grows to target_light_range;
  // always lit, whatever the room says.
  void DEPREC_J_BurstLight(eng::Color light_color, eng::Vec3 light_position, float intensity_shrink_per_sec,
                           float initial_light_range, float initial_light_intensity, float z_val,
                           float target_light_range, eng::Ease tween_type,
                           std::function<void()> complete_callback);

  // ---- particle emissions ----
  // duration x particles_per_second cloud puffs within the diameter around the position, spread
  // evenly over the duration (a null colour is "000000"); big_smoke spreads them wider.
  void J_LingeringSmoke(eng::Vec3 position, float duration, float emission_diameter,
                        float particles_per_second, const std::optional<std::string>& color, bool big_smoke);
  // As J_LingeringSmoke with lingering particles.
  void J_LingeringParticles(eng::Vec3 position, float duration, float emission_diameter,
                            float particles_per_second, const std::optional<std::string>& color);
  // Fire particles at the target's position, burn_particles_per_second a second (null colour
  // "ed1c24").
  void DEPREC_J_BurnEffect(eng::Transform* burn_target, float burn_duration, eng::Vec2 burn_area,
                           float burn_particles_per_second, const std::optional<std::string>& color);

  // ---- animated-tile sequences (the level builder's script-controlled tiles, by control number
  // in a script int list) ----
  void J_AnimatedTilePlayInOrder(const std::string& gis_int_list_string, int anim_id_to_play,
                                 float time_for_animation);
  void J_AnimatedTileResume(const std::string& gis_int_list_string, float time_for_animation);
  void J_AnimatedTileStop(const std::string& gis_int_list_string, float time_for_animation);

  // ---- delayed script texts ----
  // After the seconds of scaled game time the text runs through the script run
  // (QM2::services.gis_process_instructions) at (0, 0, 0); a room load in between drops it.
  void J_QueueUp_GIS_Commands(float time_until_execute, const std::string& GIS_instruction);

 private:
  JuiceSlaveLogic* _MakeSlave(int slot);
};
