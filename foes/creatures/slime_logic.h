#pragma once
// The slime: a small blob that lies on the floor as a puddle, rises when the player comes within
// sight, slides at the player and lashes out with a short whip, then settles again; after a while
// without the player it shrinks back into a puddle. A slime can also hang from a ceiling and drop on
// a player passing below. The plain slime is light blue; the poison slime is green, lit by its own
// pulsing light, and throws three acid blobs when it lands from a drop and again when it dies. Any
// hit kills a slime (it has no hit points), and a slime that sinks into deep water is removed at once
// with no record. Two ending modes make a slime the watchdog of the ending sequence.
//
// Facing: the object's horizontal scale, +1 right, −1 left. Animations (GL::anim): 0 idle, 1 rise,
// 2 shrink, 3 approach, 4 drop, 5 whip (raises event 3 at the strike), 6 hanging, 7 puddle.
#include <string>
#include <vector>

#include "core/direction.h"
#include "core/projectile_services.h"
#include "engine/core/object.h"
#include "foes/frame/foe_frame.h"

class SlimeLogic final : public CreatureFoe<SlimeLogic>, public IOwnHitbox, public IQ1SlimeSetUp {
 public:
  static constexpr const char* kTemplate = "EnemySlime";
  static constexpr FoeTraits kTraits{.uses_mover = true, .zero_vy_above = false};

  enum class Q1_SLIME_STATE : int {
    HANGING = 0,
    DROPPING_1 = 1,
    DROPPING_2 = 2,
    PUDDLE = 3,
    RISING = 4,
    IDLE = 5,
    LOOK_CONFUSED = 6,
    SHRINK = 7,
    APPROACH_PLAYER = 8,
    WHIP_ATTACKING = 9,
  };

  // ---- fields (the frame's: the parts, _wait_time, _misc_counter, _velocity, codes) ----
  bool _is_poison_type = false;
  std::string _slime_color = "4fccff";  // six hex digits: the sprite tint and every liquid particle
  Q1_SLIME_STATE _state = Q1_SLIME_STATE::PUDDLE;  // the last state entered (tests and the debug view)

  SlimeLogic() : CreatureFoe(kTraits) {}
  std::string TypeName() const override { return "SlimeLogic"; }

  // ---- set-up ----
  // object code and defeat script (passed to the defeat record as they are), the instruction (none:
  // a puddle; "hang", "dropping", "ending_backup", "ending_backup2"; anything else, the empty text
  // included, throws "Q1_SLIME enemy received an unrecognized instruction : " + the text) and the
  // variant (0 plain, any other poison).
  void InitializeQ1Slime(const std::string& object_code, const std::string& defeat_GIS,
                         const std::optional<std::string>& instruction, int variant);
  // The set-up the projectiles call (IQ1SlimeSetUp): an empty instruction there means none.
  void InitializeQ1Slime(const std::string& object_code, const std::string& defeat_GIS,
                         const std::string& instruction, int variant) override;
  // The script form: a plain dropping slime with no code or script, moved to the position that the
  // third argument names (a GIS vector).
  void GIS_InitializeQ1Slime(const std::vector<std::string>& args);
  // Destroyed by the toad boss: particles, a pop, the fade; no record, loot, number or acid.
  void KilledByBoss();

  // ---- outer interfaces ----
  // Every hit kills; a hit after the defeat began (the slime fades for 0.2 s) answers false.
  bool ReceiveAttackResult(Hurtbox_AttackResult attack_result) override;
  // A landed whip on a hurtbox lengthens a plain slime's whip state by 1 s.
  void InformAttackResult(Hurtbox_AttackResult attack_result) override;
  // 347 (puddle → idle), 3 (the whip strike), 2 (→ DROPPING_2); every other number is ignored.
  void InformEvent(int event_id) override;
  // The drowning test against water touched by the body box.
  void OnTriggerStay2D(eng::Collider2D* other) override;

  // Three acid projectiles from the spawn hub at i = −1, 0, +1.
  static void _CreatePoisonOozes(eng::Vec3 emit_location, bool create_three, float proj_spd_x, float vy,
                                 bool smoky_acid);

  // ---- state ----
  void _GoToState(Q1_SLIME_STATE state);
  // The size profile: 0 hanging, 1 dropping, 2 puddle, 3 standing.
  void _SetSizeProfile(int profile);

 private:
  bool _AddsGravity() const override;
  void _FaceRight(bool right);
  bool _FacesRight() const;
  bool _SeesPlayerEvery12th(eng::Vec2 size, DIRECTION dir);
  void _Land();
  void _DefeatEffectsAndFade(bool set_animation);

  void _STATE_Hanging();
  void _STATE_Dropping1();
  void _STATE_Dropping2();
  void _STATE_Puddle();
  void _STATE_Rising();
  void _STATE_Idle();
  void _STATE_LookConfused();
  void _STATE_ApproachPlayer();
  void _STATE_WhipAttacking();
  void _STATE_EndingWatchdog1();
  void _STATE_EndingWatchdog2();
};
