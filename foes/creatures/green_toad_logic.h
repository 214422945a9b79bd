#pragma once
// GreenToadLogic: a hopping toad ("EnemyGreenToad", level types "q1_toad", "q1_rock_toad" and
// "q1_invisi_toad") in three variants: green, armoured rock and invisible. It sits until it sees the
// player, then leaps at the player again and again, in a long flat leap or, after a shiver, a short
// high hop; its body is the weapon while it flies. In water it swims toward the player bobbing at
// half depth and leaps out after 4 s. The invisible toad fades whenever it is not attacking, lashes
// its tongue at a player close beside it and shows itself when hurt. Facing: x scale +1 faces right.
// Its animations are driven by the integer GL::anim_state: the variant's base (10, 20, 30) plus
// 0 rest, 1 preparing, 2 leaping, 3 falling, 4 hurt, 5 swimming; the tongue is 36.
#include <optional>
#include <string>

#include "foes/frame/foe_frame.h"
#include "physics_combat/hitbox.h"

class GreenToadLogic final : public CreatureFoe<GreenToadLogic>, public IOwnHitbox {
 public:
  enum class TOAD_VARIANT : int { GREEN = 0, ROCK = 1, INVISI = 2 };
  enum class Q1_TOAD_STATE : int {
    IDLE = 0,
    HURT = 1,
    JUMP_PREP = 2,
    JUMPING = 3,
    TONGUE_ATK = 4,
    SWIMMING = 5
  };

  static constexpr const char* kTemplate = "EnemyGreenToad";
  static constexpr const char* kUnknownBehavior = "Unsupported initial_behavior requested of Toad. Culprit: ";

  // ---- fields, in order ----
  TOAD_VARIANT _toad_variant = TOAD_VARIANT::GREEN;
  int _anim_start_index = 10;         // the variant's base animation number
  eng::Transform* _target = nullptr;  // what it leaps at (the player once seen)
  int hp = 0;
  float _percent_submersed_in_water = 0;       // the last measured share of the body under water
  float _last_time_out_of_water = -1;          // game time of the last leap out of water
  bool _is_shaking = false;                    // the coming leap is the high hop
  Q1_TOAD_STATE _state = Q1_TOAD_STATE::IDLE;  // the state last entered (tests, the overlay)

  GreenToadLogic();

  // ---- set-up ----
  // toad_type 1 is the rock toad, another non-zero value the invisible toad, 0 the green toad.
  // initial_behavior none (sits), "aggroed" (leaps at the player); anything else, the empty text
  // included, throws kUnknownBehavior + the word before the hit points and the attack are set.
  void InitializeQ1Toad(const std::string& object_code, const std::string& defeated_GIS, bool face_right,
                        int toad_type, const std::optional<std::string>& initial_behavior);

  // ---- outer interfaces ----
  bool ReceiveAttackResult(Hurtbox_AttackResult attack_result) override;
  // The body slam's and the tongue's hits: a light one on the player or a liftable ends the slam.
  void InformAttackResult(Hurtbox_AttackResult attack_result) override;
  void InformEvent(int) override {}
  // The water: the share under water, and swimming from more than 60%.
  void OnTriggerStay2D(eng::Collider2D* other) override;

  // ---- states ----
  void _GoToState(Q1_TOAD_STATE state);
  bool FacesRight() const { return !_IsFlipped(); }

  void _STATE_Idle();
  void _STATE_JumpPrep();
  void _STATE_Jumping();
  void _STATE_TongueAtk();
  void _STATE_Hurt();
  void _STATE_Swimming();

 protected:
  // The state routine, then the invisible toad's fade.
  void _RunStateFn() override;
  bool _AddsGravity() const override { return !_InState(&GreenToadLogic::_STATE_Swimming); }
  void _OnAboutToBeDevoured() override { _GoToState(Q1_TOAD_STATE::HURT); }
  void _OnDevoured() override { _RecycleDevoured(false); }
  // "tongue": the invisible toad's lash.
  void _OnStringEvent(const std::string& event_msg) override;

 private:
  void _PlayAnim(int value);
  void _SetFacingRight(bool right) { _SetFlipped(!right); }
  bool _Grounded() const { return _mover2 && _mover2->collision_info.below; }
  eng::Vec3 _TargetPosition() const;
  void _ScanForTargetToAttack();
  void _Shiver();
  void _Leap();
  void _Tongue();
  bool _IsInvisible() const { return _toad_variant == TOAD_VARIANT::INVISI; }
};
