#pragma once
// The drake's bird companion "vurav": it stands by the drake's arena, comments on the fight in speech
// bubbles, throws food into the arena when asked, throws axes at the player, drops money whenever the
// player hits it (it cannot be beaten) and flies off when the drake is beaten. Cutscenes move and
// animate it as a scripted actor. Only the bird named "vurav" is configured; any other name sets only
// its facing.
//
// Facing: the art faces right at a positive x scale. Animations (GL::anim): 0 idle, 1 flute, 3 walk,
// 5 throw (its event "vurav_throw" throws).
#include <string>

#include "bosses/frame/boss_frame.h"
#include "core/i_script_action_moveable.h"

class Q1CohortLogic final : public CreatureFoe<Q1CohortLogic, BossFrame>, public IScriptActionMoveable {
 public:
  static constexpr const char* kTemplate = "EnemyQ1Cohort";
  static constexpr const char* kName = "vurav";
  static constexpr const char* kAxeTag = "vurav_axe";
  static constexpr FoeTraits kTraits{.uses_mover = true, .gravity = -38.f, .terminal_vy = -15.f};

  enum class BIRDY_STATE : int {
    IDLE,
    HURT,
    DROP_MONEY,
    RETREAT,
    IDLE_B4_RETURN,
    RETURN,
    TOSS_FOOD,
    TOSS_AXE,
    ESCAPE_1,
    ESCAPE_2,
  };

  // ---- fields (the frame's: _platbox, _hurtbox, _mover2, _anim, _sprite, _transform, _velocity,
  // _wait_time, _misc_counter, _gravity, _terminal_vy) ----
  float _misc_float = 0;  // the distance left while returning
  int csv_line_start = 0;
  float _original_x_position = 0;
  bool _threw_food_already = false;
  int money_counter = 0;
  int msg_offset = 0;
  BIRDY_STATE _state = BIRDY_STATE::IDLE;  // the last state entered (tests, debug view)
  std::string last_said;                   // the last GIS text the bird spoke with (tests, debug view)

  Q1CohortLogic() : CreatureFoe(kTraits) {}
  std::string TypeName() const override { return "Q1CohortLogic"; }

  // ---- creation and set-up ----
  void Awake() override;
  void Initialize(const std::string& cohort_name, bool face_right);

  // ---- outer interfaces ----
  // Ignored while a cutscene holds the director; otherwise the number, the hop and a money drop.
  bool ReceiveAttackResult(Hurtbox_AttackResult attack_result) override;
  void InformEvent(int event_id) override { (void)event_id; }

  // ---- IScriptActionMoveable ----
  void SA_Move(eng::Vec3 displacement) override;
  void SA_SubmitToDirectorControl(bool submitting) override { (void)submitting; }
  void SA_SetSpeed(bool change_x, bool change_y, float vx, float vy) override;
  void SA_SetFacing(FACING_BEHAVIOR facing) override;
  bool SA_Query(ScriptActionQuery query) override;
  void SA_Animate(const std::string& anim_string, float anim_speed) override;
  eng::Vec3 SA_GetSpeed() override { return _velocity; }
  eng::Transform* SA_GetTransform() override { return _transform; }

  // ---- state ----
  void _GoToState(BIRDY_STATE state);
  bool FacingRight() const { return !_IsFlipped(); }

  // ---- actions ----
  void _DropMoney();
  void _ThrowFood();
  void _ThrowAxe();
  // The GIS text that throws the food with that horizontal speed (digits with "." whatever the locale).
  static std::string FoodGis(float vx);
  // Speaks line n without taking control from the player.
  void _Say(int line);

  // ---- routines ----
  void _STATE_Idle();
  void _STATE_Return();
  void _STATE_TossFood();
  void _STATE_TossAxe();
  void _STATE_Escape1();
  void _STATE_Escape2();

 private:
  void _OnStringEvent(const std::string& message) override;
  void _Hop();
  static int _Draw3();
};
