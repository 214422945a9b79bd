#pragma once
// The bandit matriarch, a mini-boss fought in a small arena between two wall-cling points. She bounces
// around on a pogo stick (a damaging stomp on every landing, a kick off a wall she jumps into), clings
// to a wall after six jumps or more to throw fans of ninja stars, drops and slides back and forth
// along the floor three times, and below half health throws a single star from the top of every
// second jump. She waits for "start_battle" (a room script or a cutscene); she has 150 hp and a boss
// health bar, and when beaten she plays a three-stage defeat and hands the director the line
// "BANDIT_MATRI_DEFEAT". She stays where she fell (not recycled).
//
// Facing: a positive x scale faces right, GL::flipped_x left. "Her feet" are (x, y - 1.3125). Her
// hurtbox child sits at her feet, so the hurtbox shapes' offsets count from there. The clips send
// "throw_shurikens" (the wall clips), "air_throw" then "pogo_down" (the air throw) and "stick_crack"
// and "fall_on_ground" (the defeat) (data/Anim/q1_matriarch.json).
#include <string>

#include "bosses/frame/boss_frame.h"

class MatriarchLogic final : public CreatureFoe<MatriarchLogic, BossFrame>, public IOwnHitbox {
 public:
  static constexpr const char* kTemplate = "EnemyMatriarch";
  static constexpr FoeTraits kTraits{.uses_mover = true, .gravity = -50.f, .terminal_vy = -25.f};
  static constexpr float kFeet = 1.3125f;      // her feet below her position
  static constexpr float kSlideStop = 2.657f;  // a slide stops this near the cling x ahead

  enum class MATRIARCH_STATE : int {
    START_BATTLE,
    POGO_JUMP_UP,
    POGO_JUMP_BOUNCE,
    TRANSITION_TO_WALL_CLING,
    SHURIKEN_THROWS,
    TRANSITION_TO_SLIDE_1,
    TRANSITION_TO_SLIDE_2,
    SLIDING,
    REVERSE_OFF_WALL,
    DEFEAT_1,
    DEFEAT_2,
    DEFEAT_3,
  };
  enum class COLLISION_TYPE : int { POGO_FORM, WALL_CLING_FORM, TRANS_TO_SLIDE, SLIDE_FORM };

  // ---- fields (the frame's: _transform, _anim, _sprite, _mover2, _platbox, _hurtbox, _hitbox (the
  // slide hitbox), _velocity, _wait_time, _misc_counter, _gravity, _terminal_vy, the three texts) ----
  Hitbox* _slide_hitbox = nullptr;
  bool _apply_gravity = false;   // gravity is added each fixed step
  bool _air_throw_flag = false;  // alternation of the air throw; never reset
  int hp = 150, max_hp = 150;
  int _num_attacks = 0;  // pogo jumps or slides since the last reset
  eng::Vec3 _LEFT_CLING_POS{3.71875f, 110, 0};
  eng::Vec3 _RIGHT_CLING_POS{27.28125f, 110, 0};
  MATRIARCH_STATE _state = MATRIARCH_STATE::START_BATTLE;  // the last state entered (tests, debug view)
  bool _in_battle = false;  // a state was entered in this life (tests, debug view)
  COLLISION_TYPE _collision = COLLISION_TYPE::POGO_FORM;  // the hurtbox shape (tests, debug view)

  MatriarchLogic() : CreatureFoe(kTraits) {}
  std::string TypeName() const override { return "MatriarchLogic"; }

  // ---- creation and set-up ----
  void Awake() override;
  // Stores the texts (the alert script is never run; the two instructions have no effect), hp 150,
  // the jump count 0, the facing, no state routine; her velocity zero and gravity off, so that a
  // pooled matriarch placed again stays put until "start_battle".
  void Initialize_Matriarch(const std::string& object_code, const std::string& defeated_GIS,
                            const std::string& alerted_GIS, bool face_right, const std::string& instruction,
                            const std::string& special_instruction);

  // ---- outer interfaces ----
  bool ReceiveAttackResult(Hurtbox_AttackResult attack_result) override;
  void InformAttackResult(Hurtbox_AttackResult attack_result) override { (void)attack_result; }
  void InformEvent(int event_id) override { (void)event_id; }
  // "throw_shurikens", "stick_crack", "fall_on_ground", "start_battle", "pogo_down", "air_throw";
  // the man-eater's "about_to_be_devoured" and "devoured" go to the foe frame (she is only pulled);
  // any other text throws std::runtime_error with an empty message.
  void InformStringEvent(const std::string& message) override;

  // ---- queries ----
  bool FacingRight() const { return _transform->localScale().x > 0; }
  float ClingX(bool right_side) const { return right_side ? _RIGHT_CLING_POS.x : _LEFT_CLING_POS.x; }
  eng::Vec3 Feet() const { return _Position() - eng::Vec3{0, kFeet, 0}; }
  bool OnGround() const { return _mover2 && _mover2->collision_info.below; }

  // ---- state ----
  void _GoToState(MATRIARCH_STATE state);
  void _SetCollisions(COLLISION_TYPE type);

  // ---- routines ----
  void _STATE_StartBattle();
  void _STATE_PogoJump();
  void _STATE_PogoBounce();
  void _STATE_TransitionToWallCling();
  void _STATE_ShurikenThrows();
  void _STATE_TransitionToSlide1();
  void _STATE_TransitionToSlide2();
  void _STATE_Sliding();
  void _STATE_ReverseOffWall();
  void _STATE_Defeat1();
  void _STATE_Defeat2();
  void _STATE_Defeat3();

 private:
  // Gravity only while it is on; no move at all while she hangs for an air throw.
  bool _AddsGravity() const override { return _apply_gravity; }
  bool _MoverRuns() const override {
    return !(_InState(&MatriarchLogic::_STATE_PogoJump) && !_apply_gravity);
  }
  void _Face(bool right);
  void _Jump();
  void _WallKickFX();
  void _ThrowNinjaStars();
  void _ThrowNinjaStarUp();
};
