#pragma once
// The body, wreck or debris a defeated foe leaves behind: a pooled physics object that tumbles,
// bounces with thuds and clanks, reacts to water, lies still for a while and then fades, shrivels
// into smoke or vanishes in a puff, rolling its drop group as it goes. The spawn hub creates it
// (ItemGenerator::CreateCarcass) with a profile number that selects everything about the piece:
// collider, body, picture, bounce reactions, water behaviour and way of leaving (kProfiles, one row
// per profile). Animated pictures also send text events (falls, knee drops, stomps) through the
// picture's SpriteEventScript.
//
// Life runs on frame time; water acts on the fixed step; a solid contact spends a bounce until none
// is left, after which the carcass rests (layer DEADRESTED, the no-bounce material).
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "core/i_message_interface.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/physics/physics_types.h"

namespace eng {
class Animator;
class SpriteRenderer;
class Rigidbody2D;
class CircleCollider2D;
class BoxCollider2D;
class Collider2D;
}  // namespace eng

class CarcassLogic : public eng::Component, public IMessageInterface {
 public:
  enum class BOUNCE_EFFECT : int { NONE, SMALL_WOBBLE, SMALL_SHAKE, NONE_NO_SMOKE };
  enum class BOUNCE_SOUND : int { NONE, BODY_THUD, METAL_TIN, METAL_HOLLOW };  // slots 139, 119, 148
  enum class DEATH_THROES_SFX : int { NONE, SPIDER };                          // "spider_death"
  enum class EXIT_EFFECT : int {
    NONE,
    FADE_AWAY,
    SHRINK_N_PUFF,
    IMMEDIATE_PUFF,
    IMMEDIATE_SMALL_PUFF,
    EXIT_WITH_LAST_BOUNCE
  };
  enum class WATER_PHYSICS_ATTR : int { SINK_FAST, SINK_SLOW, FLOAT, FLOAT_INERT };

  // One profile: its collider, body, picture, bounce reactions and way of leaving.
  struct Profile {
    enum class Shape { NONE, BOX, CIRCLE };
    enum class Extra { NONE, ROLL_540, ROLL_360, ANGLE_FROM_TINT };
    int number;
    Shape shape;
    eng::Vec2 size;    // box width and height; a circle's radius in x
    eng::Vec2 offset;  // box offset
    bool no_bounce_material;
    bool fixed_angle;
    float mass;
    WATER_PHYSICS_ATTR water;
    bool animated;    // picture: an animation number, else a carcass sprite
    int picture;      // the sprite or animation number
    int alt_picture;  // -1, or the sprite used instead when the coin falls the other way
    float scale;      // 1 or 1.2
    bool tinted;      // false: never tinted
    int bounces;
    BOUNCE_EFFECT bounce_effect;
    BOUNCE_SOUND bounce_sound;
    DEATH_THROES_SFX death_snd;
    EXIT_EFFECT exit_effect;
    float life;            // seconds (10 by default)
    bool fg_tiles;         // the picture on the foreground-tiles sorting layer
    int order;             // sort order (64 by default)
    float spin_a, spin_b;  // torque a + b·r; both 0: no spin
    Extra extra;
  };
  // The profile table: every profile number that sets more than the common part.
  static std::span<const Profile> Profiles();
  // The row of a profile number, or null.
  static const Profile* FindProfile(int carcass_profile);

  // ---- fields, in order ----
  eng::Animator* _anim = nullptr;
  eng::SpriteRenderer* _sprite = nullptr;
  eng::Rigidbody2D* _rb = nullptr;
  eng::CircleCollider2D* _cc = nullptr;
  eng::BoxCollider2D* _bc = nullptr;
  eng::Transform* _transform = nullptr;
  eng::Transform* _graphic_transform = nullptr;
  eng::Color _sprite_color = eng::Color::White();
  std::optional<std::string> _loot_drop_string;
  float _time_to_exit = 0.f;  // life left, seconds
  EXIT_EFFECT _exit_effect = EXIT_EFFECT::NONE;
  BOUNCE_EFFECT _bounce_effect = BOUNCE_EFFECT::NONE;
  BOUNCE_SOUND _bounce_sound = BOUNCE_SOUND::NONE;
  DEATH_THROES_SFX _death_snd = DEATH_THROES_SFX::NONE;
  float _local_scale = 1.f;  // recorded only
  int _num_bounces = 0;      // left before it comes to rest
  float _last_frame_velocity = 0.f;
  float _crash_threshold = 0.f;  // recorded only
  bool _splashed_in_water = false;
  WATER_PHYSICS_ATTR _water_physics_attr = WATER_PHYSICS_ATTR::SINK_FAST;
  bool _started_shriveling_process = false;
  bool _emitted_death_smoke_particles = false;
  static inline std::shared_ptr<const eng::PhysicsMaterial2D> _material_carcass_regular;
  static inline std::shared_ptr<const eng::PhysicsMaterial2D> _material_no_bounce;
  static constexpr eng::Vec3 _CARCASS_SMOKE_OFFSET{0, -0.5f, 0};

  // Caches its parts, becomes the client of the picture's SpriteEventScript, loads the materials.
  void Awake() override;
  void Update() override;
  void OnCollisionEnter2D(const eng::Collision2D& c) override;
  void OnTriggerStay2D(eng::Collider2D* other) override;

  // The one set-up call after each spawn. For profiles -85 and -87 tint_color carries a decimal angle
  // (another text throws the number parser's error). A profile outside the table logs an error naming
  // the number and leaves at once (its drop group still drops).
  void SetProfile(int carcass_profile, eng::Vec2 initial_velocity, bool set_carcass_facing_directly,
                  bool carcass_faces_right, std::optional<std::string> loot_drop_string,
                  std::optional<std::string> tint_color);

  // ---- IMessageInterface ----
  void InformEvent(int event_id) override;
  void InformStringEvent(const std::string& message) override;

  // ---- set-up steps ----
  void __UseBoxCollider(float width, float height,
                        const std::shared_ptr<const eng::PhysicsMaterial2D>& rb_material, float offset_x,
                        float offset_y);
  void __UseCircleCollider(float radius, const std::shared_ptr<const eng::PhysicsMaterial2D>& rb_material);
  void __UseNoCollider();
  void __SetRigidProperties(float rb_gravity, bool rb_fixed_angle, float rb_mass,
                            WATER_PHYSICS_ATTR water_physics_attr);
  void __SetGraphicOrAnimation(int index_id, bool is_animated, float carcass_scale_size,
                               const std::optional<std::string>& tint_color);
  void __SetProperties(int num_bounces, float crash_threshold, bool set_facing_directly,
                       bool carcass_faces_right, BOUNCE_EFFECT bounce_effect, BOUNCE_SOUND bounce_snd,
                       DEATH_THROES_SFX death_throe_snd, EXIT_EFFECT exit_effect);

 private:
  void _PlayDeathThroesSfx();
  void _SoundEffects();
  void _Exit();
  // The puff exits and EXIT_WITH_LAST_BOUNCE leave at once (true); other exit effects stay.
  bool _LeaveAtOnce(bool in_water);
  void _StartShrivel();
  // Slot 101 and the two smoke puffs / one small puff; on a contact after a splash without the puffs.
  void _BigPuff(bool in_water);
  void _SmallPuff(bool in_water);
  void _ShakePicture(float duration);
  eng::Collider2D* _ActiveCollider() const;
};
