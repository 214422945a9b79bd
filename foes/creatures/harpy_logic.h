#pragma once
// HarpyLogic: a flying bird-woman with 120 hit points ("EnemyHarpy", level type "q1_harpy"; the
// script command "SPAWN_harpy" spawns one with a health bar). It perches until it sees the player
// (or hears an ally's alarm), leaps into the air and hovers near the player at the nearer of two
// hover points, one on each side. From there it attacks from a bag of eight: three swoops straight
// at the player, three fans of four thrown feathers and two air drops, in which it rises out of
// sight, comes back carrying a wooden box, a clod of dirt or a bomb and throws it at the player.
// The carried hazard has its own hurtbox: striking it destroys the hazard in the harpy's talons.
// Heavy hits send the harpy spinning backwards. Each set-up takes the next of four hover offsets
// from a counter shared by every harpy, so several harpies in a room hover at different distances.
//
// It moves by shifting its transform: no mover, no gravity, no collision with the ground. The art
// faces right; facing left is the horizontal scale GL::flipped_x.
//
// Its template: the body sprite "AnimObject" (animations 0 perched, 1 taking off, 2 flying, 3 swoop
// wind-up, 4 swoop strike, 5 feather throw, 6 hurt, 7 carrying, 8 throwing; event 0 at each wing
// beat, "jump_for_battle" and "circle_smoke" in the take-off), the body hurtbox "Hurtbox", the
// carried hurtbox "CarriedHurtbox" (limb 1), the carried sprite "CarriedSprite" and the swoop's
// "Hitbox".
#include <string>

#include "foes/frame/foe_frame.h"
#include "physics_combat/hitbox.h"

class IEnemyHealthHud;

class HarpyLogic final : public CreatureFoe<HarpyLogic>, public IOwnHitbox {
 public:
  enum class HARPY_STATE : int {
    AWAIT_CMD = 0,
    IDLE = 1,
    TO_BATTLE = 2,
    ALERTED_TO_BATTLE = 3,
    FOLLOW_PLAYER = 4,
    SWOOP_ATK_1 = 5,
    SWOOP_ATK_2 = 6,
    SWOOP_ATK_3 = 7,
    FEATHERS_ATK_1 = 8,
    AIR_DROP_ATK_1 = 9,
    AIR_DROP_ATK_2 = 10,
    AIR_DROP_ATK_3 = 11,
    RECOVERY_AFTER_ATK = 12,
    HURT = 13,
  };
  enum class CARRIED_HAZARD : int { NOTHING = 0, RANDOM = 1, WOODEN_BOX = 2, DIRT_CLOD = 3, BOMB = 4 };

  static constexpr const char* kTemplate = "EnemyHarpy";
  static constexpr const char* kUnknownState = "Unrecognized State requested of Harpy! Culprit: ";
  static constexpr int kMaxHp = 120;

  // ---- parts beyond the frame's (found when created) ----
  Hurtbox* _carried_hurtbox = nullptr;                  // the carried hazard's hurtbox
  eng::SpriteRenderer* _carried_item_sprite = nullptr;  // the carried hazard
  eng::Transform* _gales_transform = nullptr;           // the player's position object (set-up)
  IEnemyHealthHud* _my_health_bar = nullptr;            // script-spawned harpies only

  // ---- state ----
  HARPY_STATE _state = HARPY_STATE::AWAIT_CMD;  // the state last entered (tests and the overlay)
  CARRIED_HAZARD _carried_hazard = CARRIED_HAZARD::NOTHING;
  eng::Vec3 _hurt_momentum{};  // units/s: push left over from a hit, added while following
  int _max_hp = kMaxHp;
  int _hp = kMaxHp;
  int _misc_counter2 = 0;
  float _distance_to_vizu = 0;  // distance to the player at the last step of a swoop
  bool _alerted = false;        // an ally's alarm started the perched harpy's countdown
  // The hover-offset counter shared by all harpies: 0..3, advanced before each use, never reset.
  static inline int _AIR_ROTATION_OFFSET = 0;
  float _follow_vizu_offset_x = 0, _follow_vizu_offset_y = 0;
  // Attacks left in the bag; refilled (3, 3, 2) only when all three are 0, never by a set-up.
  int swoop_attacks = 0, feather_attacks = 0, drop_attacks = 0;

  HarpyLogic();
  void Awake() override;

  // ---- set-up ----
  // face_right, the codes, the instruction ("await_cmd": out of reach until "to_battle"; anything
  // else perches) and a sort text "layer,order" (empty: the foreground tiles at order 50).
  void InitializeHarpy(bool face_right, const std::string& object_code, const std::string& defeated_GIS,
                       const std::string& instruction, const std::string& custom_sort_order);
  // The script-spawned harpy's second step: a health bar in slot life_bar_num - 1 (none for 0), then
  // it follows the player.
  void AdditionalGisInit(int life_bar_num);

  // ---- outer interfaces ----
  bool ReceiveAttackResult(Hurtbox_AttackResult attack_result) override;
  // A swoop that reaches the player's hurtbox makes the harpy laugh.
  void InformAttackResult(Hurtbox_AttackResult attack_result) override;
  // 0: the wing beat; 911 and 912: a perched harpy goes to battle 60 steps later.
  void InformEvent(int event_id) override;

  // ---- states ----
  // Zeroes the counters and the timer, animation speed 1, then the state's entry work; a value
  // outside HARPY_STATE throws kUnknownState + the current routine's name.
  void _GoToState(HARPY_STATE state);
  // The hover point (player -/+ offset x, player + offset y; aiming for the top: -/+ offset x / 3 and
  // 2.5 higher) nearer the harpy; the velocity towards it, no longer than max_spd; the facing.
  void _UpdateSpeedAndDirection(float max_spd, bool face_the_player, bool aim_for_vizu_top);
  // The next attack from the bag (refilled when empty).
  void _ChooseNextAttack();
  // Puffs around the harpy: num_puffs evenly spread, each travelling outward.
  void _EmitCircularSmoke(int num_puffs, float puff_travel_distance, float start_dx_from_center);
  // The name of the current state routine.
  std::string _StateFnName() const;

  void _STATE_Idle();
  void _STATE_ToBattle();
  void _STATE_Follow();
  void _STATE_Swoop1();
  void _STATE_Swoop2();
  void _STATE_Swoop3();
  void _STATE_Feathers();
  void _STATE_AirDrop1();
  void _STATE_AirDrop2();
  void _STATE_AirDrop3();
  void _STATE_Recovery();
  void _STATE_Hurt();

 protected:
  // "jump_for_battle", "circle_smoke" and "to_battle".
  void _OnStringEvent(const std::string& event_msg) override;

 private:
  void _Move(eng::Vec3 v);
  void _Face(bool right);
  void _Puff(eng::Vec3 at, DIRECTION dir, int intensity = -1) const;
  void _Flap(float volume, eng::Vec3 left, eng::Vec3 right) const;
  void _SpotPlayer(eng::Vec2 size);
  void _ShootFeathers();
  // Shows the hazard and makes its hurtbox hurtable with its material.
  void _EquipThing(CARRIED_HAZARD hazard);
  // The carried hazard as a projectile at the carried sprite: thrown in an arc at the player, or
  // dropped with zero velocity.
  void _ThrowCarriedObject(bool drop);
  // The hit hazard breaks in the talons.
  void _DestroyCarried();
  void _CarryNothing();
  eng::Vec3 _CarriedPosition() const;
  bool _shook_once = false, _rocked_once = false, _phase_once = false;
};
