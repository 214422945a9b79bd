#pragma once
// One pooled juice slave: it carries a single running effect of the juice service (a shake, a
// wobble, a colour lerp, a short light, a lingering emission, a tile sequence or a delayed script
// text). The slave keeps the effect's target and parameters in its general fields, drives one
// value tween of the tweening library whose per-step callback is the kind's step routine, and runs
// `_Cleanup` as that tween's completion action. Slaves run no per-frame code of their own.
//
// The general fields take a different meaning per kind (see the comments beside each set-up).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/tween.h"

namespace eng {
class SpriteRenderer;
class Light2D;
}  // namespace eng
class DPSpritePalette;

class JuiceSlaveLogic : public eng::Component {
 public:
  enum class TWEEN_KIND : int {
    NONE = 0,
    SCALE_SINE_TWEEN = 1,
    SHAKE_TWEEN = 2,
    COLOR_FLASH_TWEEN = 3,
    RAINBOW_FLASH_TWEEN = 4,
    DEPREC_BURST_LIGHT_TWEEN = 5,
    SPARK_LIGHT_TWEEN = 6,
    BURST_LIGHT_TWEEN_2 = 7,
    ROTATE_BACK_FORTH_TWEEN = 8,
    ROTATE_TWEEN = 9,
    TIME_FREE_COLOR_LERP = 10,
    LINGERING_SMOKE = 11,
    LINGERING_PARTICLES = 12,
    SCALE_SHIFT = 13,
    MOVE_TWEEN = 14,
    LOCAL_DISPLACEMENT_TWEEN = 15,
    ALPHA_COLOR_LERP_TWEEN = 16,
    ALPHA_TILE_TWEEN = 17,
    BURN_EFFECT = 18,
    GIS_DELAY = 19,
    AT_play_in_order = 20,
    AT_stop = 21,
    AT_resume = 22,
  };

  // ---- the slave record ----
  bool ready_to_serve = true;                    // free in the pool
  int64_t LT_id = -1;                            // id of the running tween or delayed call; -1: none
  int DEBUG_index_number = 0;                    // slot number in the pool
  eng::Transform* _target_transform = nullptr;   // transform effects; the sprite's transform for colours
  eng::Ref<eng::SpriteRenderer> _target_sprite;  // colour effects
  eng::Ref<DPSpritePalette> _palette_sprite;     // set: colours go to its tint
  eng::Ref<eng::Light2D> _my_light;              // a borrowed light unit's light
  float _tween_end_time = 0;                     // general float A
  float _stretch_amt = 0;                        // general float B
  bool _bool_val_a = false;                      // general flag
  int _xy_orient = 0;                            // axis (0 both, 1 x, other y) or 1 = clockwise
  int _wait_frames = 0;                          // step count, or items emitted / tiles handled
  int _dir = 0;                                  // step shown, or a tile sequence's animation value
  eng::Vec3 _anchor{};                           // rest position / rotation, base scale, centre, area
  TWEEN_KIND _tween_kind = TWEEN_KIND::NONE;
  eng::Color _flash_color{0, 0, 0, 0};  // first colour
  eng::Color _misc_color{0, 0, 0, 0};   // second colour
  std::string _anim_instruction;        // tile id list, script text or particle colour
  bool _time_dependent = false;         // scaled game time; false: real time
  std::function<void()> _finished_callback;

  // Deactivates its own object (slaves only work inside tween callbacks).
  void Awake() override;

  // ---- pool operations ----
  // Cancels the slave's own last tween, clears every field and marks the slave busy. A light
  // still referenced is forgotten, not handed back.
  void ResetForUse();
  // The completion of every effect: restores the target where the kind asks for it (an alive
  // target only), hands back a borrowed light, runs the callback and frees the slave. A pending
  // script text (GIS_DELAY) returns at once.
  void _Cleanup();
  // Frees a busy slave whose tween no longer runs (no restore, no callback, no light returned).
  void AttemptReclamation();
  // Cancels the running tween without its completion and frees the slave (no restore, no
  // callback, no light returned).
  void ForceQuit();

  // ---- set-ups (each starts with ResetForUse and starts the slave's tween) ----
  // Shake of the local position around `rest` (0.04 s steps, 0.08 s when slow), linear whatever
  // easing the caller has; axis 0 both, 1 x only, other y only.
  void SetShakeTween(eng::Transform* target, eng::Vec3 rest, float duration, float shake_intensity,
                     int xy_x_y, bool slow_shake, std::function<void()> complete_callback,
                     float add_initial_delay, bool time_dependent);
  // Squash and stretch around `base_scale`; the tween runs from tween_offset to
  // 2 x num_iterations + tween_offset.
  void SetScaleSineTween(eng::Transform* target, eng::Vec3 base_scale, float duration, float stretch_add,
                         int num_iterations, int xy_x_y, bool converge_to_zero, eng::Ease tween_type,
                         std::function<void()> complete_callback, float tween_offset, float add_initial_delay,
                         bool time_dependent);
  // Rocking about z around `rest_rotation` (Euler angles); tween 0 to 2 x num_iterations.
  void SetRotateSineTween(eng::Transform* target, eng::Vec3 rest_rotation, float duration, float rotate_amt,
                          int num_iterations, bool rotate_clockwise, bool converge_to_zero,
                          eng::Ease tween_type, std::function<void()> complete_callback,
                          float add_initial_delay, bool time_dependent);
  // A full turn by the degrees (clockwise for positive degrees); anchor_rotation is only kept.
  void SetFullRotationTween(eng::Transform* target, float degrees_to_rotate, eng::Vec3 anchor_rotation,
                            float duration, eng::Ease tween_type, std::function<void()> complete_callback,
                            bool time_dependent);
  // Local scale from `from` to (to.x, to.y, 1).
  void SetScaleShiftTween(eng::Transform* target, eng::Vec3 to, eng::Vec3 from, float duration,
                          eng::Ease tween_type, float add_initial_delay);
  // World position from where the target is to (new_position.x, new_position.y, 0).
  void SetMoveTween(eng::Transform* target, eng::Vec3 new_position, float duration, eng::Ease tween_type);
  // Puts the local position at the displacement now and brings it back to (0, 0, 0).
  void SetDisplacementTween(eng::Transform* target, eng::Vec3 local_displacement, float duration,
                            eng::Ease tween_type, float add_initial_delay, bool time_dependent);
  // Colour lerp of the sprite (or its palette tint), optionally back and forth `back_n_forth`
  // times; kind TIME_FREE_COLOR_LERP when not time dependent, else ALPHA_COLOR_LERP_TWEEN. A
  // back-and-forth count of 0 throws std::invalid_argument.
  void SetColorLerpTween(eng::SpriteRenderer* sprite, bool using_palette_material, eng::Color from_color,
                         eng::Color to_color, float duration, float initial_delay, eng::Ease tween_type,
                         std::function<void()> complete_callback, bool go_back_and_forth, float back_n_forth,
                         bool time_dependent);
  // Alternates flash and restore colour every interval_frames x 0.02 s; the restore colour at the
  // end. An interval of 0 frames throws std::invalid_argument.
  void SetColorFlashTween(eng::SpriteRenderer* sprite, bool using_palette_material, eng::Color flash_color,
                          eng::Color restore_color, float duration, int interval_frames, eng::Ease tween_type,
                          std::function<void()> complete_callback, bool time_dependent);
  // Random colours 50 times a second, then red fading to white over the last fifth.
  void SetRainbowFlashTween(eng::SpriteRenderer* sprite, float duration);
  // Takes a bulb light from the light engine at (x, y, z_val) and tweens its intensity.
  void SetBurstLightTween2(eng::Color light_color, eng::Vec3 light_position, float duration,
                           float low_intensity, float high_intensity, float z_val, float light_range,
                           eng::Ease tween_type, std::function<void()> complete_callback);
  void SetSparkLightTween(eng::Color light_color, eng::Vec3 light_position, float duration,
                          int num_iterations, float light_range, float light_intensity, float z_val,
                          eng::Ease tween_type, std::function<void()> complete_callback);
  void SetDEPREC_BurstLightTween(eng::Color light_color, eng::Vec3 light_position,
                                 float intensity_shrink_per_sec, float initial_light_range,
                                 float initial_light_intensity, float z_val, float target_light_range,
                                 eng::Ease tween_type, std::function<void()> complete_callback);
  // duration x particles_per_second particles spread evenly over the duration within a square of
  // the diameter around the position (a null colour is "000000"); big smoke spreads them wider.
  void SetLingeringEmission(TWEEN_KIND kind, eng::Vec3 position, float duration, float emission_diameter,
                            float particles_per_second, const std::optional<std::string>& color,
                            bool big_smoke);
  // Fire particles at the target every 1 / burn_particles_per_second seconds (null colour "ed1c24").
  void SetBurnEffect(eng::Transform* burn_target, float burn_duration, eng::Vec2 burn_area,
                     float burn_particles_per_second, const std::optional<std::string>& color);
  // The level builder's script-controlled animated tiles of the list, in order over the time:
  // 0 play (enable and set the animation value), 1 resume (enable), anything else stop (disable).
  // The list is parsed first (its parser's error before anything starts); the first tile is
  // handled at once.
  void Set_GIS_AnimateTileInOrderOperation(const std::string& gis_int_list_string, int anim_id_to_play,
                                           float time_for_animation, int type_of_operation,
                                           eng::Ease tween_type);
  // The script text runs after the seconds of scaled time (a delayed call bound to the level
  // builder's object, so a room load drops it).
  void SetDelayedGisCommands(float time_until_execute, const std::string& GIS_instruction);
  // The light engine's fade of the top tile layer material to the colour, linear, scaled time.
  void SetAlphaTilesTween(eng::Color new_alpha_color, float duration);

  // ---- step routines, called by the slave's tween with its current value ----
  void __ScaleSineTween(float time_in_tween);
  void __ShakeTween(float time_in_tween);
  void __ColorFlashTween(float time_in_tween);
  void __RainbowFlashTween(float time_in_tween);
  void __DEPREC_BurstLightTween(float time_in_tween);
  void __SparkLightTween(float time_in_tween);
  void __BurstLightTween2(float time_in_tween);
  void __RotateTween(float time_in_tween);
  void __FullRotationTween(float time_in_tween);
  void __AlphaColorLerpTween(float time_in_tween);
  void __LingerSmokeTween(float time_in_tween);
  void __LingerSmokeTween2(float time_in_tween);
  void __LingerParticlesTween(float time_in_tween);
  void __ScaleShiftTween(float time_in_tween);
  void __MoveTween(float time_in_tween);
  void __DisplacementTween(float time_in_tween);
  void __ChangeTileAlphaTween(float time_in_tween);
  void __BurnEffectTween(float time_in_tween);
  void __AnimatedTile_InOrderOpTween(float time_in_tween);
  void __Delayed_GIS_CmdCallback();

 private:
  using StepFn = void (JuiceSlaveLogic::*)(float);
  // Steps 3 to 8 of every set-up: one value tween from `from` to `to` with the step routine and
  // _Cleanup as its completion, bound to the library itself.
  void _StartTween(float from, float to, float duration, StepFn step, eng::Ease tween_type, float delay,
                   bool time_dependent);
  // The target transform still exists and its object is active in the hierarchy.
  bool _TargetAlive() const;
  bool _SpriteAlive() const;
  // Writes a colour effect's colour to the palette tint or the sprite.
  void _WriteColor(eng::Color c);
  void _TakeSprite(eng::SpriteRenderer* sprite, bool using_palette_material);
  void _TakeLight(eng::Color light_color, eng::Vec3 light_position, float z_val, float range,
                  float intensity);
  void _EmitLingering(eng::Vec2 deviation, bool lingering_particle);
  void _HandleTile(const std::vector<int>& ids, int index);
  eng::Handle _target_handle;  // existence of _target_transform's object
};
