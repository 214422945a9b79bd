#pragma once
// CustomParticleLogic: one pooled sprite particle. The particle service takes it from its pool and
// configures it with a short fixed sequence of set-up calls; from then on the particle lives on its
// own every frame on game time: it stays put, flies as a physics body or follows a scripted path,
// optionally shifts colour, fades over the last part of its life and returns itself to the pool.
//
// Set-up order after a spawn: exactly one graphic call (SetGraphic_Static or SetGraphic_Animated;
// it counts the particle as live and clears the colour shift), then SetRenderProperties, then
// exactly one motion call (SetMotion_None, SetMotion_Box2DPhysics or SetMotion_CustomTweens), then
// optionally SetColorLerp and, after SetMotion_None, SetMotion_TweenDirect. A pooled particle keeps
// whatever collider, body settings and child scale its previous life left until a call resets them.
#include <cstdint>
#include <memory>

#include "core/senses_services.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace eng {
class Animator;
class BoxCollider2D;
class Rigidbody2D;
class SpriteRenderer;
class Engine;
struct PhysicsMaterial2D;
}  // namespace eng

class CustomParticleLogic : public eng::Component {
 public:
  // The pooled template every particle is made from (registered in code by RegisterTemplate).
  static constexpr const char* kTemplateName = "CustomParticle";
  // Registers the particle template once: a root with a 2D body and a box collider on the layer
  // "CustomParticle" (it meets the ground), and a child "Sprite" with the sprite renderer and the
  // particle animator ("Anim/custom_particle").
  static void RegisterTemplate(eng::Engine& e);

  // ---- fields ----
  // Live particles of the whole game: +1 at every graphic call, -1 when a particle recycles itself;
  // only the service's clean-up sets it (to 0).
  static inline int PARTICLE_COUNTER = 0;
  eng::SpriteRenderer* sprite = nullptr;       // the child's renderer
  eng::Transform* sprite_transform = nullptr;  // the child's transform (squashes and wobbles)
  eng::Transform* _transform = nullptr;        // the particle's own transform
  eng::Animator* anim = nullptr;               // the child's animator
  eng::BoxCollider2D* _bc = nullptr;           // the root's collider, sized by the size profiles
  eng::Rigidbody2D* _rb = nullptr;             // the root's body
  float _particle_duration = 0;                // life in seconds
  float _time_left = 0;                        // seconds left; below 0 the particle recycles
  float _alpha_fade_threshold = 1;             // below this many seconds left, opacity = left / threshold
  bool _jitter_movement_x = false;             // physics only: now and then reverse the horizontal speed
  bool _using_custom_motion = false;           // a scripted path is on
  int _tween_type = 0;                         // progress shape of the path (1, 2, 3, 5; else linear)
  eng::Vec3 _start_pos{};                      // path start
  eng::Vec3 _end_pos{};                        // path end (start + travel)
  float _rotate_start = 0;                     // z rotation at set-up, degrees
  float _rotate_end = 0;                       // z rotation at the end of life
  eng::Vec3 _min_scale{};                      // scale at the ends of the path
  eng::Vec3 _max_scale{};                      // scale at the path's peak
  eng::Vec3 _gravity_displacement{};           // extra drift: displacement x elapsed x progress
  bool _using_color_lerp = false;              // a colour shift is on
  eng::Color _start_color{};                   // colour before the shift
  eng::Color _end_color{};                     // colour after the shift
  float _cutoff_to_lerp = 0;                   // life fraction at which the shift begins

  // What made this particle (for tools and tests; the particle itself never reads them): the kind
  // and number of the request that spawned it (-1 and 0 when no request did), a line effect's kind,
  // whether a graphic burst made it, and its last graphic call's number and form.
  ParticleGenerator_C_PART kind = static_cast<ParticleGenerator_C_PART>(-1);
  uint64_t request = 0;  // the number of the request that spawned it (requests count from 1; 0: none)
  uint64_t spawn = 0;    // the number of this life among all spawns (a pooled particle lives many)
  int cline_kind = -1;
  bool graphic_burst = false;
  int graphic_id = -1;
  bool animated = false;
  // The renderer's colour.
  eng::Color color() const;

  // ---- life ----
  void Awake() override;   // caches the parts; the renderer's order starts at 3
  void Update() override;  // one frame of life on game time

  // ---- set-up calls ----
  // Counts the particle; animator off; sprite = slot graphic_index of the sprite library's
  // `custom_particles` (an index outside the list throws std::out_of_range); colour, local scale,
  // z rotation in degrees; colour shift off.
  void SetGraphic_Static(int graphic_index, eng::Color sprite_color, eng::Vec3 local_scale, float rotation);
  // Counts the particle; collider and scripted path off; animator on at anim_speed with its "anim"
  // parameter = anim_to_play; colour, scale and rotation as above; colour shift off.
  void SetGraphic_Animated(int anim_to_play, eng::Color sprite_color, eng::Vec3 local_scale, float anim_speed,
                           float rotation);
  // Sorting layer id and order; the lit material when use_adaptive_light, else the always-bright one.
  void SetRenderProperties(int sort_layer, int sort_number, bool use_adaptive_light);
  // Stays put (kinematic body) for the life; a life shorter than the threshold starts at
  // life / threshold opacity.
  void SetMotion_None(float particle_duration, float alpha_fade_threshold);
  // A dynamic body: velocity, gravity scale, one torque impulse; the material (when given) becomes
  // the collider's; then the collider by size profile (0 off, 1..7 and 17 on at their sizes, any
  // other left as it was).
  void SetMotion_Box2DPhysics(int size_profile,
                              std::shared_ptr<const eng::PhysicsMaterial2D> physics_material,
                              eng::Vec2 initial_velocity, float particle_duration, float alpha_fade_threshold,
                              float gravity_scale, float torque_val, bool jitter_move_x);
  // A scripted path from the current position by travel_distance, turning by rotate_amt degrees,
  // scaling between min_scale (ends) and max_scale (peak), drifting by gravity_displacement, with the
  // progress shape tween_type; it starts start_time_in_simulation seconds in.
  void SetMotion_CustomTweens(eng::Vec3 travel_distance, float particle_duration, float alpha_fade_threshold,
                              float rotate_amt, eng::Vec3 min_scale, eng::Vec3 max_scale,
                              float start_time_in_simulation, eng::Vec3 gravity_displacement, int tween_type);
  // 0 the splat squash, 1 the sharp squash of the sprite child over 0.2 s; other values nothing.
  void SetMotion_TweenDirect(int burst_type);
  // Shifts the colour from start_color to end_color from the life fraction lerp_cutoff_time on.
  void SetColorLerp(eng::Color start_color, eng::Color end_color, float lerp_cutoff_time);

  // One step of the squash tween (t 0..1; k 0.4 splat, 0.8 sharp). Public for the tween callback.
  void _SquashStep(float t, float k);

 private:
  void _SetStartOpacity(float time_left, float threshold);
  void _ApplySizeProfile(int size_profile);
};
