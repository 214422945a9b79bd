#pragma once
// ZombotLogic: the shambling robot ("EnemyZombot", level types "q1_zombot_white", "q1_zombot_red"
// and "q1_zombot_broken", scripts "SPAWN_white_zombot" and its like) in three types. It may lie
// asleep until the player comes near or strikes it, wait in ambush, or stand and wander, looking
// behind itself now and then; it fights with a slash, a walk-up and a run-up slash, a somersault and
// an acid spit. The white one walks up or spits; the red one charges, chains four attacks, takes no
// damage lying down and gets up again after every defeat; the broken one (half a body) slashes or
// spits, is never pushed and shatters into half a set of pieces. It answers no alerts and sends none.
// Facing: x scale +1 faces right.
//
// Instruction words: none, "sleep", "ambush"; another word throws kUnknownInstruction + it.
#include <string>

#include "core/i_vizu_jumpable.h"
#include "core/placed_object_services.h"
#include "foes/frame/foe_frame.h"
#include "foes/machines/warrior_skeleton.h"
#include "physics_combat/hitbox.h"

class DPSpritePalette;

class ZombotLogic final : public CreatureFoe<ZombotLogic>, public IOwnHitbox, public IVizuJumpable {
  using W = Warrior<ZombotLogic>;
  friend struct Warrior<ZombotLogic>;

 public:
  enum class ZOMBOT_TYPE : int { ZOMBOT_WHITE = 0, ZOMBOT_RED = 1, ZOMBOT_BROKEN = 2 };
  enum class ZOMBOT_STATE : int {
    SLEEPING = 0,
    AMBUSH = 1,
    RISING = 2,
    IDLE = 3,
    PACE_FORWARD = 4,
    HEAD_TURN = 5,
    HEAD_TURN_ATK = 6,
    WALKUP_ATK1 = 7,
    SLASHING = 8,
    SPIT_ATK = 9,
    RUNUP_ATK1 = 10,
    JUMP_ATK1 = 11,
    JUMP_ATK2 = 12,
    JUMP_ATK3 = 13,
  };

  static constexpr const char* kTemplate = "EnemyZombot";
  static constexpr const char* kUnknownInstruction = "Unrecognized extra instruction requested of Zombot. Culprit: ";
  // Only the sight box's height and the hit points are read from here (the skeleton's sight test).
  static constexpr WarriorValues kValues{.hp = 29,
                                         .sight_height = 3,
                                         .probe_high = 0,
                                         .probe_middle = 0,
                                         .probe_low = 0,
                                         .probe_deep = 0,
                                         .pace_speed = 3,
                                         .pace_look_ahead = 0,
                                         .pace_time = 2,
                                         .idle_spot_period = 12,
                                         .view = 10,
                                         .idle_time = 1.5f,
                                         .hurt_time = 0,
                                         .stagger_threshold = 7,
                                         .step_sound = "q1_zombot_walk"};

  // ---- the carcass (attackable ghoul husks break the same way) ----
  static constexpr const char* carcass_red_color = ZombotLogic_carcass_red_color;
  static constexpr const char* carcass_blue_color = ZombotLogic_carcass_blue_color;

  // ---- fields beyond the frame's ----
  ZOMBOT_TYPE _type = ZOMBOT_TYPE::ZOMBOT_WHITE;
  DPSpritePalette* _palette = nullptr;
  eng::Transform* _target = nullptr;  // the player's
  int _aggro_count = 0;
  bool _aggroed = false;
  int hp = 0;
  bool _just_performed_ambush = false;
  bool _is_special = false;
  ZOMBOT_STATE _state = ZOMBOT_STATE::IDLE;  // the state last entered (tests, the overlay)

  ZombotLogic();

  // type: 0 white, 1 red, any other broken.
  void Initialize_Zombot(int zombot_type, const std::string& object_code, const std::string& defeated_GIS,
                         const std::string& instructions, bool face_right);
  // Throws the body's pieces (half a set for half a body) as carcasses from the position with the
  // killing knock-back, tinted with the colour text.
  static void Zombot_BreakIntoPieces(eng::Vec3 position, bool is_half_a_zombot, eng::Vec2 killing_knockback,
                                     const std::string& carcass_color);

  bool ReceiveAttackResult(Hurtbox_AttackResult attack_result) override;
  void InformAttackResult(Hurtbox_AttackResult) override {}
  void InformEvent(int event_id) override;
  VIZU_JUMP_RXN ReceiveGalesJump(eng::Transform* bouncer_transform, eng::Vec3& velocity) override;

  void _Zombot_GoToState(ZOMBOT_STATE new_state);
  void _Zombot_ChooseAttack();
  bool FacesRight() const { return !_IsFlipped(); }
  bool _SpotPlayer(float view_distance, bool reverse_direction, bool require_line_of_sight) const {
    return W::SpotPlayer(*this, view_distance, reverse_direction, require_line_of_sight);
  }

  void _STATE_ZombotSleep();
  void _STATE_ZombotAmbush();
  void _STATE_ZombotRising();
  void _STATE_ZombotIdle();
  void _STATE_ZombotPace();
  void _STATE_ZombotWalkupAtk1();
  void _STATE_ZombotRunupAtk1();
  void _STATE_ZombotJumpAtk1();
  void _STATE_ZombotJumpAtk2();
  void _STATE_ZombotJumpAtk3();
  void _STATE_ZombotSlashing();
  void _STATE_ZombotHeadTurn();
  void _STATE_ZombotHeadTurnAtk();
  void _STATE_ZombotSpitAtk();

  void Awake() override;

 protected:
  void _OnStringEvent(const std::string& event_msg) override;

 private:
  bool _Red() const { return _type == ZOMBOT_TYPE::ZOMBOT_RED; }
  bool _Broken() const { return _type == ZOMBOT_TYPE::ZOMBOT_BROKEN; }
  void _FacePlayer() { W::FacePlayer(*this); }
  // A box of that size on the facing side for the mask.
  bool _Ahead(eng::Vec2 size, int mask) const;
  void _Braking(float factor = 0.85f);
  // The calm look (idle, pace): the attack choice when the player is seen, red aggression.
  bool _CalmLook();
  void _ChainStep();
  void _Posture(bool lying);
  void _SpitAcids();
  void _ToggleBodyBox();
  void _Footstep();
  void _Puff(eng::Vec3 at, DIRECTION dir) const;
};
