#pragma once
// One pooled physics body shared by eight small things of the world: the duri fruit, the moon fruit
// and the dekea nut, which hang where they grow until knocked loose or hit and drop loot when they
// burst; the tumbleweed, which rolls along the ground; the two cacti bombs, which swell and burst
// into darts; and the wrecker and kobold grenades, which seek the player's nearness and go off.
// The level builder spawns it from the template "PuzzleFruit" (placed objects and run-time spawns)
// and foes throw it; `Initialize` sets it up by profile on every spawn, and it goes back to its pool
// when it ends, never destroyed.
//
// The body is a circle (the platbox) with an attack hitbox and a hurtbox among its children, so a
// fruit takes hits like a foe (IOwnHurtbox), hears what its own hitboxes hit (IOwnHitbox) and can be
// landed on (IVizuJumpable, always without a reaction). Each kind runs its own routine on every
// physics step and its own hit handler.
//
// fruit_logic.cpp holds the body, the set-up, the shared reactions (bounces, water, spin) and the
// four fruit kinds; fruit_logic_bombs.cpp the cacti bombs and grenades; fruit_logic_content.cpp
// the template.
#include <array>
#include <memory>
#include <string>

#include "core/attack_records.h"
#include "core/direction.h"
#include "core/i_vizu_jumpable.h"
#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/physics/physics_types.h"
#include "physics_combat/hitbox.h"
#include "physics_combat/hurtbox.h"

namespace eng {
class Animator;
class CircleCollider2D;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace eng

class FruitLogic : public eng::Component, public IOwnHurtbox, public IOwnHitbox, public IVizuJumpable {
 public:
  enum class FRUIT_TYPE : int {
    DURI,
    TUMBLE_WEED,
    CACTI_BOMB,
    CACTI_BOMB_V2,
    WRECKER_GRENADE,
    KOBOLD_GRENADE,
    MOONFRUIT,
    DEKEA_NUT,
  };
  enum class FruitPhysicsType : int { REGULAR, BOUNCY };

  // The kind each set-up profile of Initialize makes (the profiles do not follow FRUIT_TYPE): 0 duri
  // fruit, 1 cacti bomb, 2 wrecker grenade, 3 tumbleweed, 4 cacti bomb (second variant), 5 moon
  // fruit, 6 kobold grenade, 7 dekea nut.
  static constexpr std::array<FRUIT_TYPE, 8> kProfileTypes{
      FRUIT_TYPE::DURI,          FRUIT_TYPE::CACTI_BOMB, FRUIT_TYPE::WRECKER_GRENADE, FRUIT_TYPE::TUMBLE_WEED,
      FRUIT_TYPE::CACTI_BOMB_V2, FRUIT_TYPE::MOONFRUIT,  FRUIT_TYPE::KOBOLD_GRENADE,  FRUIT_TYPE::DEKEA_NUT};

  // Where a wrecker grenade's pulse hit is recorded: the game's content registration points it at
  // WreckerLogic::PREV_VIZU_EMP_SHOCK_TIME (the machine foes sit above this library). Takes the game
  // time; none: not recorded.
  static inline void (*record_wrecker_shock)(float game_time) = nullptr;

  // ---- shared by all fruits: the two body materials, loaded by the first fruit created ----
  static inline std::shared_ptr<const eng::PhysicsMaterial2D> pm2d_fruit_regular;
  static inline std::shared_ptr<const eng::PhysicsMaterial2D> pm2d_fruit_bouncy;

  // ---- fields, in order ----
  FRUIT_TYPE _fruit_type = FRUIT_TYPE::DURI;
  eng::SpriteRenderer* _sprite = nullptr;  // the first sprite renderer among the children
  eng::Animator* _anim = nullptr;          // its animator
  eng::Transform* _transform = nullptr;
  void (FruitLogic::*StateFn)() = nullptr;  // the kind's per-step routine, or none
  eng::Rigidbody2D* _rb = nullptr;
  eng::CircleCollider2D* _platbox = nullptr;  // the solid body collider
  Hitbox* _hitbox = nullptr;
  Hurtbox* _hurtbox = nullptr;
  int hp = 0;              // hit points; the grenades' physics-step counter
  float _wait_time = 0.f;  // seconds counted by the state routines
  int _multi_var1 = 0;  // tumbleweed: roll direction (0 left, 1 right); cacti bomb and wrecker grenade: stage
  int _allowed_bounces = 0;  // bounces that still play an impact sound
  eng::Vec3 _hang_location{};
  bool _splashed_already = false;                // silences the bounce sounds
  bool _misc_bool = false;                       // the duri fruit is a tutorial fruit
  std::string _instruction, _object_code, _GIS;  // set-up instruction, object code, script run when destroyed
  bool _in_deep_water_last_frame = false, _did_submersion_splash = false;
  // The platbox itself touches the water: the hitbox child reports its own water contacts to this
  // object too, and only the platbox's leaving counts.
  bool _platbox_in_water = false;

  // ---- engine moments ----
  // Caches the parts above and loads the two materials once.
  void Awake() override;
  // Runs StateFn when set.
  void FixedUpdate() override;
  // The kind's bounce.
  void OnCollisionEnter2D(const eng::Collision2D& c) override;
  // Water (a trigger on the water layer): deep at a submersion of 0.7 or more; only changes act.
  void OnTriggerStay2D(eng::Collider2D* other) override;
  // Leaving water: the exit splash, both water flags cleared, gravity 4, drag 1, angular drag 1.
  void OnTriggerExit2D(eng::Collider2D* other) override;

  // ---- set-up ----
  // Sets up a spawned fruit: profile 0 duri fruit, 1 cacti bomb, 2 wrecker grenade, 3 tumbleweed,
  // 4 cacti bomb (second variant), 5 moon fruit, 6 kobold grenade, 7 dekea nut. `instruction`
  // matters for the duri fruit ("drop", "boss_fruit", "tutorial"), `dir` for the tumbleweed.
  // Another profile throws "Unrecognized FRUIT type id: " + the number (after the common steps); a
  // tumbleweed facing other than LEFT or RIGHT throws "Unrecognized Direction ENUM requested of Tumble
  // Weed!" (partly set up). An attack record the table lacks throws its missing-key error.
  void Initialize(int fruit_profile, const std::string& instruction, const std::string& object_code,
                  const std::string& destroyed_GIS, DIRECTION dir);

  // ---- hits ----
  // The kind's hit handler; true when the fruit was destroyed.
  bool ReceiveAttackResult(Hurtbox_AttackResult attack_result) override;
  // A boss fruit (a duri fruit whose instruction is exactly "boss_fruit") bursts on whatever its
  // hitbox hits; a wrecker grenade records the time of its shock (WreckerLogic::PREV_VIZU_EMP_SHOCK_TIME).
  void InformAttackResult(Hurtbox_AttackResult attack_result) override;
  // Always NOTHING: landing on a fruit gives no jump reaction.
  VIZU_JUMP_RXN ReceiveGalesJump(eng::Transform* bouncer_transform, eng::Vec3& velocity) override;
  // A boss ends the fruit: a result with BOX_DESTROYER and BOMB and final damage 100.
  void KilledByBoss();

  // ---- set-up steps (fruit_logic.cpp) ----
  void _SetPhysicsAttributes(float plat_radius, float dmg_radius, float hurt_radius,
                             FruitPhysicsType physics_type, float linear_drag, float angular_drag);
  void _InitDokiFruit(FRUIT_TYPE type);  // duri fruit, moon fruit, dekea nut
  void _InitTumbleWeed(DIRECTION dir);
  // ---- bombs and grenades (fruit_logic_bombs.cpp) ----
  void _InitCactiBomb(FRUIT_TYPE type);  // CACTI_BOMB or CACTI_BOMB_V2
  void _InitGrenade(FRUIT_TYPE type);    // WRECKER_GRENADE or KOBOLD_GRENADE
  // What the four weapon kinds share: the type, the sprite material, the enemy-wall tag, gravity 4,
  // 10 bounces, the radii with the bouncy material and no drag, a neutral hurtbox of defence 2 and
  // stage 0.
  void _InitWeapon(FRUIT_TYPE type, bool always_bright, float plat_radius, float dmg_radius,
                   float hurt_radius, Hurtbox_HURTBOX_MATERIAL hurt_material, const char* immune_tag);

  // ---- state routines ----
  void _STATE_FruitHanging();
  void _STATE_TumbleWeedRolling();
  void _STATE_CactiBombCountingDown();
  void _STATE_WreckerGrenadeSeeking();
  void _STATE_WreckerGrenadeArmed();
  void _STATE_KoboldGrenadeSeeking();
  void _STATE_KoboldGrenadeArmed();

  // ---- hit handlers ----
  bool _DuriFruitAtkResult(const Hurtbox_AttackResult& r);  // also the dekea nut
  bool _MoonFruitAtkResult(const Hurtbox_AttackResult& r);
  bool _TumbleWeedAtkResult(const Hurtbox_AttackResult& r);
  bool _CactiBombAtkResult(const Hurtbox_AttackResult& r);
  bool _WreckerGrenadeAtkResult(const Hurtbox_AttackResult& r);
  bool _KoboldGrenadeAtkResult(const Hurtbox_AttackResult& r);
  // Both grenades ping when hit; a bomb or a flame sends them straight to their armed state, to go off
  // on the next physics step (true).
  bool _GrenadeBlastArms(const Hurtbox_AttackResult& r, void (FruitLogic::*armed_state)());

  // ---- ends ----
  void _TumbleWeedDestroyed();
  void _ArmKoboldGrenade();
  void _WreckerGrenadeDisabled();
  // One beat of the wrecker pulse, n from 0 (then every 0.07 s until n passes 7), drawn around the
  // point where the grenade burst. The pulse keeps its own count and place: the grenade is back in its
  // pool and may already be another fruit.
  static void _Tween_ElectricBurstOverTime(eng::Vec3 burst_at, int n);

 private:
  // The animator's integer parameter GL::anim.
  void _SetAnim(int value);
  // The active hitbox of a kind: the record from the attack table, the team, active indefinitely,
  // sparing the liftable layer.
  void _ArmHitbox(const std::string& attack_key, Hitbox_TEAM_ORIENTATION team);
  void _HurtboxProfile(Hurtbox_HURTBOX_MATERIAL material, int defense, const char* immune_tag,
                       Hitbox_TEAM_ORIENTATION team);
  // Torque by the horizontal velocity: random within ±50 when nearly still, against the motion else.
  void _Spin();
  // A damage number, or the ZERO symbol for 0 unless `zero_as_number`.
  void _ShowDamage(int damage, bool zero_as_number);
  void _WaterSplashRxn(bool is_small_rxn);
  // Do the platbox's bounds and the water's overlap?
  bool _Overlaps(const eng::Collider2D* water) const;
  // The duri, moon and nut end: crack (loot group and persistent code) or smash, then the juice, the
  // object code and script, and the recycle.
  void _Burst(bool smashed, const char* loot_group);
  void _SmashEffects();
  void _BounceSound(float volume, const char* sound, float pitch);
  void _RecordWreckerShock();
  bool _IsPooled() const;
  void _Recycle();
};

// The template "PuzzleFruit" (idempotent), registered with the level builder's content.
void RegisterFruitContent(eng::Engine& e);
