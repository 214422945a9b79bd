#pragma once
// The slime boss: a large ground-bound slime in four variants (normal, poison, large, mini), placed
// from the level types "q1_slimeboss", "q1_poison_slimeboss", "q1_anuri_slime" and
// "q1_subterra_slimeboss" (variants 0 to 3; any other number takes the large row). It starts asleep
// ("sleep") or melted into a puddle (no instruction), rises on "awaken" or when the player comes
// near a puddle, then fights in a loop: it draws the next attack from a shuffled bag of three kinds
// (whip along the ground, spike burst around its body, a volley of three spit globs), walks toward the
// player until the attack is in range and attacks. When the player stays out of reach three attacks
// in a row it melts back into a puddle. At 0 hp it bursts (poison and mini also throw five acid
// oozes), records its defeat and goes back to its pool a second later.
//
// Facing: a positive x scale faces left, a negative one (GL::flipped_x) right; the player is right of
// the boss only at a strictly greater x. The animator's clips send the numbered events of
// `InformEvent` (data/Anim/q1_slime_boss.json).
#include <string>
#include <vector>

#include "bosses/frame/boss_frame.h"

class SlimeBossLogic final : public CreatureFoe<SlimeBossLogic, BossFrame>, public IOwnHitbox {
 public:
  static constexpr const char* kTemplate = "EnemySlimeBoss";
  static constexpr FoeTraits kTraits{.uses_mover = true, .gravity = -38.f, .terminal_vy = -15.f};
  // The room whose slime boss asks the publisher for a review when it falls.
  static constexpr const char* kReviewRoom = "q1_anuri_temple_boss2";
  static constexpr const char* kReviewKey = "q1_anuri_temple_boss2_slimeboss";

  enum class SLIME_STATE : int {
    SLEEP,
    PUDDLE,
    RISING_1,
    RISING_2,
    IDLE,
    APPROACH_PLAYER,
    WHIP_1,
    WHIP_2,
    SPIKE_1,
    SPIKE_2,
    SHOOT_1,
    SHOOT_2,
    SPIKE_COMBO,
    SHRINK_1,
    SHRINK_2,
    DYING,
  };

  // ---- fields (the frame's: _transform, _anim, _sprite, _mover2, _hitbox (the whip), _hurtbox (the
  // body), _velocity, _wait_time, _misc_counter, _object_code, _defeated_GIS) ----
  SLIME_STATE _state = SLIME_STATE::SLEEP;           // the last state entered (tests, debug view)
  SLIME_STATE _current_action = SLIME_STATE::SLEEP;  // the attack in progress
  int _cant_reach_counter = 0;  // attack decisions in a row taken out of range after the walking budget
  int _move_counter = 0;        // walking budget used for the current attack
  float _last_grunt_time = 0;   // game time (s) of the last grunt or rise sound
  int hp = 150, max_hp = 150;
  bool _is_poison_type = false;
  bool _is_anuri_type = false;  // large (also set by "mod_big")
  bool _is_mini_type = false;
  std::string _slime_color = "4fccff";  // six hex digits
  float _scale = 1.f;
  std::vector<SLIME_STATE> move_pool;  // the attack bag; kept across set-ups

  SlimeBossLogic() : CreatureFoe(kTraits) {}
  std::string TypeName() const override { return "SlimeBossLogic"; }

  // ---- creation and set-up ----
  void Awake() override;
  // Variant 0 normal, 1 poison, 2 large (also any other number), 3 mini. `instruction` empty: a
  // puddle; "sleep": asleep; anything else throws std::invalid_argument "Q1_SLIME BOSS enemy received
  // an unrecognized instruction : " + instruction. The bag, the current action and the counters are
  // kept from the last life.
  void InitializeQ1SlimeBoss(const std::string& object_code, const std::string& defeated_GIS,
                             const std::string& instruction, int variant);

  // ---- outer interfaces ----
  // A hit on the body: true when it defeated the boss.
  bool ReceiveAttackResult(Hurtbox_AttackResult attack_result) override;
  // A landed whip on a hurtbox while whipping cuts to the spike combo.
  void InformAttackResult(Hurtbox_AttackResult attack_result) override;
  // Animation events -2 to 11; others are ignored.
  void InformEvent(int event_id) override;

  // ---- queries ----
  bool FacingLeft() const { return _transform->localScale().x > 0; }
  bool PlayerIsRight() const { return _PlayerPosition().x > _Position().x; }
  // The stats of the variant as it stands now (the large flag may come from "mod_big").
  std::string WhipStat() const { return _whip_stat; }
  std::string SpikeStat() const;
  float WhipRange() const { return _is_anuri_type ? 19.f : 13.f; }
  float SpikeRange() const { return _is_anuri_type ? 5.25f : 3.5f; }
  float ShootRange() const { return _is_anuri_type ? 30.f : 20.f; }

  // ---- state ----
  void _GoToState(SLIME_STATE state);
  void _ChooseNextAttack();
  void _DoAttackOrMoveAgain();
  // In range: the count starts again and the answer is false; otherwise it counts, and on the third
  // enters SHRINK_1 and answers true.
  bool _IsItTimeToShrink(bool attack_in_range);
  void _SetSizeProfile(bool is_puddle);
  void _CreatePoisonOozes();
  void _Exit();

  // ---- routines ----
  void _STATE_Sleep();
  void _STATE_Puddle();
  void _STATE_Rising1();
  void _STATE_Rising2();
  void _STATE_Idle();
  void _STATE_ApproachingOrTurning();
  void _STATE_Attacking();
  void _STATE_Shrink();
  void _STATE_Dying();

 private:
  void _OnStateClockReset() override { _velocity.x = 0; }
  void _OnStringEvent(const std::string& message) override;
  void _Face(bool left);
  void _SlimeSfx(const std::string& name, float pan, float pitch) const;
  void _LiquidParticles(eng::Vec3 at, int count, eng::Vec2 deviation, bool big = false) const;
  void _WhipStrike();
  void _SpikeStrike();
  void _SpitVolley();
  std::string _whip_stat = "q1_slime_boss_whip1";
  ProjectileLogic::PROJECTILE_TYPE _spit = ProjectileLogic::PROJECTILE_TYPE::Q1_SLIME_BOSS_SPIT_1;
  bool _defeat_done = false;  // the burst of this life ran
};
