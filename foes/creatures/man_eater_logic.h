#pragma once
// ManEaterLogic: a carnivorous plant rooted in the floor ("EnemyManEater", level type "q1_maneater").
// It waits beneath the sand or stands revealed with its mouth open and scans the area above its
// mouth: the player is chewed (mashing up gets the player out sooner) and spat out with a hit, a
// liftable is chewed and spat straight up, a player's bomb is swallowed and hurts it, a foe is
// swallowed and heals it. Struck while idle and revealed it spits a cactus bomb at the player; while
// the player stands inside its reach box it sends up tentacles near the player. Three variants:
// regular, mutant (more hit points and defence, its own attacks and animations, also catches
// crawlers) and friendly (no tentacles, no object code on defeat, its script runs on every foe it
// swallows). It never moves. Animations (GL::anim): per state, the mutant's 10 more.
#include <string>

#include "core/i_vizu_jumpable.h"
#include "foes/frame/foe_frame.h"

namespace eng {
class BoxCollider2D;
}

class ManEaterLogic final : public CreatureFoe<ManEaterLogic>, public IVizuJumpable {
 public:
  enum class PLANT_STATE : int {
    WAITING_BENEATH_SAND = 0,
    CHOMP_FROM_HIDING = 1,
    CHOMP_FROM_REVEALED = 2,
    CHEWING_TO_SWALLOW = 3,
    CHEWING_TO_SPIT = 4,
    SPIT = 5,
    TRANS_TO_IDLE_REVEALED = 6,
    IDLE_REVEALED = 7,
    SWALLOWING = 8,
    SPIT_PROJECTILES = 9,
    DYING = 10
  };
  enum class EATER_TYPE : int { REGULAR = 0, MUTANT = 1, FRIENDLY = 2 };
  enum class STICK_INPUT : int { None = 0, Down = 1, Up = 2, Left = 3, Right = 4 };
  enum class SHAPE : int { BENEATH_SAND = 0, REVEALED_COMPACT = 1, REVEALED_WIDE = 2 };
  enum class SWALLOW_TYPE : int {
    NOTHING = 0,
    PLAYER = 1,
    BOMB = 2,
    LIFTABLE = 3,
    ENEMY = 4,
    CACTUS_BOMB = 5
  };

  static constexpr const char* kTemplate = "EnemyManEater";
  static constexpr const char* kUnknownEvent = "Unrecognized String Event for ManEater!!";

  // ---- fields ----
  eng::BoxCollider2D* _plat_box = nullptr;  // the solid box on the plant, on while it is revealed
  int multi_var = 0;                        // maximum hp; the puff step counter while dying
  int hp = 0;
  float _tendril_timer = 0;
  float _time_since_tendril_spawned = 100;
  bool _can_spawn_vines = true;
  bool _is_sensitive = false;
  bool _gales_hair_changed = false;
  eng::Vec3 _reach_top_lt{}, _reach_bottom_rt{};
  float _prev_time_spit_player = 0;  // game time
  EATER_TYPE _mutant_type = EATER_TYPE::REGULAR;
  int _scan_mask = 0;
  STICK_INPUT _prev_input = STICK_INPUT::None;
  SWALLOW_TYPE _swallowed_type = SWALLOW_TYPE::NOTHING;
  eng::Object* _swallowed_victim = nullptr;
  PLANT_STATE _state = PLANT_STATE::WAITING_BENEATH_SAND;  // the state last entered (tests)

  ManEaterLogic();
  void Awake() override;
  // The mashing while the player is chewed (every frame).
  void Update() override;

  // ---- set-up ----
  // maneater_type: "mutant", "friendly", "sensitive", "exposed" or anything else (regular, hidden).
  // instruction: empty (a reach box 12 by 8 around the plant), "no_vines", or two vectors "x,y,x,y"
  // (top-left, bottom-right) that the script parser reads.
  void Initialize(const std::string& object_code, const std::string& defeated_GIS,
                  const std::string& instruction, const std::string& maneater_type);

  // ---- outer interfaces ----
  bool ReceiveAttackResult(Hurtbox_AttackResult attack_result) override;
  void InformEvent(int) override {}
  VIZU_JUMP_RXN ReceiveGalesJump(eng::Transform* bouncer_transform, eng::Vec3& velocity) override;

  // ---- states ----
  void _GoToState(PLANT_STATE state);
  void _STATE_WaitingBeneathSand();
  void _STATE_IdleRevealed();
  void _STATE_ChompMotion();
  void _STATE_ChewingToSwallow();
  void _STATE_ChewingToSpit();
  void _STATE_Spitting();
  void _STATE_Swallowing();
  void _STATE_Dying();

  // A new stick direction from the value (the same direction as the last counts as None).
  STICK_INPUT CheckInputEnable(eng::Vec2 stick_value);
  // Tentacles standing inside the reach box's x range; with signal_retreat each is told to retreat.
  int _CountTendrils(bool signal_retreat);
  bool PlayerInMouth() const { return _swallowed_type == SWALLOW_TYPE::PLAYER; }

 protected:
  // The timers, the state routine and then a tentacle attempt.
  void _RunStateFn() override;
  void _OnStringEvent(const std::string& event_msg) override;

 private:
  void _SetHurtbox(SHAPE shape);
  bool _CatchTarget(eng::Vec2 corner_a, eng::Vec2 corner_b);
  void _RecycleEatenObject();
  void _SpitAndReleaseObject();
  void _Swallow();
  void _TrySpawnTendril();
  void _Mash();
  bool _PlayerDevoured() const;
  int _Anim(int regular) const { return _mutant_type == EATER_TYPE::MUTANT ? regular + 10 : regular; }
  bool _IsMutant() const { return _mutant_type == EATER_TYPE::MUTANT; }
};
