#pragma once
// The creature foe frame: what every creature foe shares. A foe kind derives from
// `CreatureFoe<Kind>` (below), brings its traits (the numbers of the fixed step), its state
// enumeration, its set-up calls, `_GoToState` and its `_STATE_...` routines, and calls the steps
// this frame offers:
//
//   - set-up: the steps every set-up call runs in order (codes, kind and hit points, layer, hurtbox,
//     hitbox with its attack record copied whole, looks, looping sound, timer, first state); a
//     pooled object keeps what its last life left, so each call resets what its kind reads;
//   - the fixed step: the state timer grows by the step, the state routine runs, and movers then
//     fall by gravity (clamped at the lowest vertical speed) and move through their Mover2;
//   - senses: the sight box for the player, distances to the player, alerts to allies around
//     (911; every creature foe treats 912 alike);
//   - hits: the defeat guard (already recycled, or already defeated: two hits in one fixed step
//     never defeat a foe twice, also while a foe fades out before it is recycled), the damage
//     number, the defeat record, carcass and loot, giving back the looping sound and the light (at
//     most once) and recycling;
//   - the devour protocol of the man-eater ("about_to_be_devoured", "devoured");
//   - effects in the foes' notation: a sound (volume, spatial blend, pitch[, delay]), a pitch p ± d,
//     a particle burst.
//
// The foe's parts are found once, when its pooled object is created (`Awake`): the first animator
// among the children with the sprite renderer and the animation-event forwarder beside it (the
// foe becomes the forwarder's client), the first hurtbox and hitbox among the children (the foe
// becomes their owner), and the Mover2 and body box on the root when the traits ask for a mover.
// foes/frame/foe_template.h builds templates of that shape.
#include <optional>
#include <string>
#include <string_view>

#include "core/direction.h"
#include "core/i_message_interface.h"
#include "core/senses_services.h"
#include "effects/audio/looping_audio_logic.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "physics_combat/damage_number_logic.h"
#include "physics_combat/hitbox.h"
#include "physics_combat/hurtbox.h"
#include "physics_combat/mover2.h"

namespace eng {
class Animator;
class SpriteRenderer;
class BoxCollider2D;
class Light2D;
class Collider2D;
}  // namespace eng
class SpriteEventScript;

// The numbers of a kind's fixed step, with their defaults.
struct FoeTraits {
  // The foe walks or falls: it has a Mover2 and a body box on its root, and the fixed step applies
  // gravity and moves it after the state routine.
  bool uses_mover = false;
  float gravity = -38.f;      // units per second squared
  float terminal_vy = -15.f;  // the lowest vertical speed, units per second
  // A collision above also stops the vertical speed (a collision below always does).
  bool zero_vy_above = true;
  // The horizontal momentum is added to the move and then decays by 0.9 a step (to 0 below 0.01).
  bool uses_momentum = false;
  // A foe marked `_shiny` emits one lingering sparkle every this many fixed steps, after the move
  // (0: never).
  int sparkle_period = 0;
};

class FoeFrame : public eng::Component, public IOwnHurtbox, public IMessageInterface {
 public:
  using STYLE = DamageNumberLogic::DISPLAY_STYLE;
  using C_PART = ParticleGenerator_C_PART;

  // ---- the foe's parts (found when created) ----
  eng::Transform* _transform = nullptr;
  eng::Animator* _anim = nullptr;              // driven through the integer GL::anim
  eng::SpriteRenderer* _sprite = nullptr;      // on the animator's object
  SpriteEventScript* _event_script = nullptr;  // beside the animator; its client is this foe
  Hurtbox* _hurtbox = nullptr;
  Hitbox* _hitbox = nullptr;
  Mover2* _mover2 = nullptr;               // movers only
  eng::BoxCollider2D* _platbox = nullptr;  // the mover's body box (movers only)

  // ---- shared state ----
  float _wait_time = 0;        // state timer, seconds; grows by the fixed step
  int _misc_counter = 0;       // per-state step counter
  eng::Vec3 _velocity{};       // units per second
  float _gravity = -38.f;      // from the traits; a kind may change it
  float _terminal_vy = -15.f;  // from the traits; a kind may change it
  float _momentum_x = 0;       // horizontal push added to the move (traits.uses_momentum)
  std::string _object_code;    // may be empty
  std::string _defeated_GIS;   // may be empty
  std::string _alerted_GIS;    // may be empty
  std::string _instruction;
  LoopingAudioHandle _my_looping_audio;  // a pooled looping sound, or none
  eng::Light2D* _my_light = nullptr;     // a pooled light made a child of the foe, or none
  bool _shiny = false;                   // sparkles on the traits' period (set by the kind's set-up)
  int _shiny_count = 0;                  // steps since the last sparkle

  // ---- the engine's calls ----
  void Awake() override;
  // The fixed step: timer, state routine, then (movers) gravity and the move, then the sparkle.
  void FixedUpdate() final;

  // ---- outer interfaces (each kind answers them) ----
  // A hit that landed on the foe's hurtbox: true only when this very hit defeated the foe.
  bool ReceiveAttackResult(Hurtbox_AttackResult attack_result) override = 0;
  void InformEvent(int event_id) override = 0;
  // Named events: the devour pair goes to the devour hooks; other names to _OnStringEvent.
  void InformStringEvent(const std::string& event_msg) override;

  // ---- queries (tests and other foes read these) ----
  // The pool holds the object as recycled (or it is not active at all).
  bool IsRecycled() const;
  // The defeat of this life has begun (cleared by _BeginSetUp).
  bool IsDefeated() const { return _defeated; }
  // 911 and 912 both are the general alert.
  static bool IsAlertEvent(int event_id) { return event_id == 911 || event_id == 912; }

 protected:
  explicit FoeFrame(const FoeTraits& traits);

  // ---- the kind's hooks ----
  // Runs the state routine (CreatureFoe does it through StateFn).
  virtual void _RunStateFn() = 0;
  // Whether gravity is added this step (the clamp to the lowest speed always applies).
  virtual bool _AddsGravity() const { return true; }
  // Whether the mover moves this step at all.
  virtual bool _MoverRuns() const { return true; }
  // The lowest vertical speed this step (the traits' terminal_vy unless the kind says otherwise).
  virtual float _FallCap() const { return _terminal_vy; }
  // Small fixed-step hooks of the move, in this order: after gravity and before the displacement is
  // worked out; the displacement itself (velocity x step, momentum added, unless the kind changes
  // it); after the move and its contacts. Creature foes leave them alone.
  virtual void _BeforeMove() {}
  virtual eng::Vec3 _MoveDisplacement(eng::Vec3 displacement) { return displacement; }
  virtual void _AfterMove() {}
  // "about_to_be_devoured" and "devoured"; a foe that does not answer them is only pulled.
  virtual void _OnAboutToBeDevoured() {}
  virtual void _OnDevoured() {}
  // Every other named event; ignored unless the kind says otherwise.
  virtual void _OnStringEvent(const std::string& event_msg) { (void)event_msg; }

  // ---- set-up steps (in this order, as far as the kind has the part) ----
  // Starts a set-up: the defeat of the last life is forgotten.
  void _BeginSetUp();
  // Step 3: the object's layer; the tag GL::tag_enemy_ghost; movers also take the collision rule.
  void _SetUpLayer(int layer);
  void _SetUpLayer(int layer, Mover2::MOVER_COLLISION_RULE rule);
  // Step 4: material, defence, size and offset (a circle hurtbox takes the width as its radius), and
  // the poise when one is given; the hurtbox goes to the hurtbox layer (hurting allowed).
  void _SetUpHurtbox(Hurtbox::HURTBOX_MATERIAL material, int defense, eng::Vec2 size, eng::Vec2 offset = {},
                     std::optional<float> poise = std::nullopt);
  // Step 5: size and offset (a circle takes the width as its radius) and the attack record stored
  // in DB::AT_map under the key, copied whole into the hitbox (a missing key throws the table's
  // error, naming it).
  void _SetUpHitbox(std::string_view attack_key, bool is_box, eng::Vec2 size, eng::Vec2 offset = {});
  // Any of the foe's hitboxes (none: nothing) takes a copy of the attack record under the key; its
  // shape stays the template's.
  static void _SetUpHitbox(Hitbox* hitbox, std::string_view attack_key);
  // The hitbox on for that many seconds (no delay), or off.
  void _HitboxOn(float seconds);
  void _HitboxOff();
  // Step 6: sprite colour, the sprite's local rotation zero and local scale one, the object's
  // rotation zero.
  void _ResetLooks(eng::Color tint = eng::Color::White());
  // The sprite's material: the light engine's always_bright_group or adaptive_light_group.
  void _SetSpriteMaterial(bool always_bright);
  // A sort text "layer,order" (GL::ResolveSpriteRenderOrder).
  void _SetSortOrder(std::string_view sort_text);
  // Facing as the sign of the horizontal scale: GL::flipped_x when flipped, else one.
  void _SetFlipped(bool flipped);
  bool _IsFlipped() const;
  // Step 7: a pooled looping sound that follows the foe, set up (not started); `loop` false makes
  // it a source of one-shots (footsteps).
  void _TakeLoopingAudio(const std::string& sound_name, float volume, float spatial_blend, float pitch,
                         float hearing_distance, bool linear_rolloff, bool loop_audio = true);
  // Gives the looping sound back; nothing when there is none (the field is emptied).
  void _ReleaseLoopingAudio();
  // A pooled bulb light made a child of the foe at the local position.
  eng::Light2D* _TakeLight(eng::Color color, float range, float intensity, eng::Vec3 local_position);
  // Detaches the light and gives it back; nothing when there is none (the field is emptied).
  void _ReleaseLight();

  // ---- animation ----
  void _SetAnim(int value);
  int _GetAnim() const;

  // ---- senses ----
  eng::Vec3 _Position() const;
  // The player's position (zero when there is no player).
  eng::Vec3 _PlayerPosition() const;
  float _DistanceToPlayer() const;    // 3-D
  float _DistanceToPlayer2D() const;  // x and y only
  // The sight box from the eye for the player (GL::E_SightBox with GL::mask_PLAYER).
  eng::Collider2D* _SightBox(eng::Vec3 eye, eng::Vec2 size, DIRECTION dir) const;
  // Alert `event_id` to every foe and listener in the box of that size centred on the foe.
  void _AlertAllies(eng::Vec2 box_size, int event_id = 911) const;

  // ---- hits and defeat ----
  // The defeat guard: false when the object is already recycled or its defeat already began; else
  // marks the defeat begun and answers true.
  bool _DefeatGuard();
  // The damage number at the foe (no object to follow).
  void _ShowDamage(int damage, STYLE style = STYLE::NUM_POPUP_N_FALL) const;
  // The defeat record: SaveFile::OC_WriteAndDoGisCmd (object code, defeat script, position).
  void _RecordDefeat() const;
  void _RecordDefeat(const std::string& object_code, const std::string& defeat_GIS) const;
  // A carcass (ItemGenerator::CreateCarcass) at the foe; loot none for no loot.
  void _LeaveCarcass(int profile, eng::Vec2 velocity, bool set_facing_directly, bool faces_right,
                     std::optional<std::string> loot_key,
                     std::optional<std::string> tint = std::nullopt) const;
  // Loot at once at the foe (ItemGenerator::DropLoot).
  void _DropLoot(std::string_view loot_key, bool faces_right) const;
  // Looping sound and light back (each at most once), then into the pool.
  void _Recycle();
  // The devoured end: optionally the record first, then recycled with no carcass and no loot.
  void _RecycleDevoured(bool record_defeat);

  // ---- effects ----
  // A sound by name at the foe (SoundGenerator::PlayUncommonSfx); skipped without a sound service.
  void _Sfx(const std::string& name, float volume, float spatial_blend, float pitch, float delay = 0) const;
  // A common sound by number at the foe.
  void _CommonSfx(int number, float volume, float spatial_blend, float pitch, float delay = 0) const;
  // p ± d: GL::M_RandomPitch (p, d).
  static float _Pitch(float p, float d);
  // A particle burst (colour a six-digit hex text or none).
  void _Particles(C_PART kind, eng::Vec3 position, int intensity, eng::Vec2 deviation, DIRECTION dir,
                  std::optional<std::string> color) const;
  // A random value from 0 to 1.
  static float _Random();
  // The attack record stored in DB::AT_map under the key (a missing key throws, naming it); foes
  // with more than one hitbox, or borrowed ones, copy it themselves.
  static const Hitbox_AttackStat& _AttackRecord(std::string_view attack_key);

  FoeTraits _traits;

 private:
  // Gravity and the move (movers only).
  void _MoveStep(float dt);
  // The sparkle of a shiny foe (traits.sparkle_period).
  void _SparkleStep();
  bool _defeated = false;
};

// The kind's side of the frame: its state routine as a member pointer. `StateFn` empty is frozen
// (gravity and the mover go on). "Is the foe in state X" compares StateFn with routine X. `Base` is
// the frame the kind derives from: FoeFrame, or a frame built on it (the bosses' BossFrame).
template <class Kind, class Base = FoeFrame>
class CreatureFoe : public Base {
 public:
  using StateRoutine = void (Kind::*)();
  StateRoutine StateFn = nullptr;

  bool _InState(StateRoutine routine) const { return StateFn == routine; }

 protected:
  explicit CreatureFoe(const FoeTraits& traits) : Base(traits) {}
  void _RunStateFn() override {
    if (StateFn) (static_cast<Kind*>(this)->*StateFn)();
  }
};
