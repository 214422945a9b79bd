#pragma once
// TentacleLogic: the short-lived whip a man-eater plant raises from the ground next to the player
// ("EnemyTentacle", the run-time object Q1_TENTACLE). It emerges, waits, lashes at a player close in
// front of it when its animation asks, can be beaten down but never counts as defeated, and sinks
// back after a while or when its plant tells it to ("master_defeated"). Facing: x scale +1 faces
// right. Animations (GL::anim): 0 idle, 1 emerging, 2 retracting, 3 whipping, 4 hurt; the mutant's
// are 10 more.
#include <string>

#include "foes/frame/foe_frame.h"

class TentacleLogic final : public CreatureFoe<TentacleLogic> {
 public:
  enum class TENTACLE_TYPE : int { NONE = 0, Q1_MANEATERS = 1 };
  enum class TENDRIL_STATE : int { EMERGING = 0, IDLE = 1, WHIPPING = 2, HURT = 3, RETRACTING = 4 };

  static constexpr const char* kTemplate = "EnemyTentacle";
  static constexpr const char* kUnknownEvent = "Unrecognized String Event for Tentacle!! Culprit: ";

  // ---- fields ----
  TENTACLE_TYPE _type = TENTACLE_TYPE::NONE;
  int hp = 0;
  bool _is_mutant = false;
  TENDRIL_STATE _state = TENDRIL_STATE::EMERGING;  // the state last entered (tests)

  TentacleLogic();

  // ---- set-up ----
  // Sets the tentacle up where it was spawned and drops it onto the ground within 3 below; without
  // ground there it is recycled at once.
  void SetTentacle(TENTACLE_TYPE tentacle_type, bool is_mutant);

  // ---- outer interfaces ----
  // Always false: a tentacle is never reported defeated.
  bool ReceiveAttackResult(Hurtbox_AttackResult attack_result) override;
  void InformEvent(int) override {}

  // ---- states ----
  void _GoToState_Tendril(TENDRIL_STATE state);
  bool FacesRight() const { return !_IsFlipped(); }

  void _STATE_Tendril_Emerge();
  void _STATE_Tendril_Idle();
  void _STATE_Tendril_Whipping();
  void _STATE_Tendril_Hurt();
  void _STATE_TendrilRetracting();

 protected:
  // The animation events and the plant's retreat order; anything else throws kUnknownEvent + it.
  void _OnStringEvent(const std::string& event_msg) override;

 private:
  void _FacePlayer();
  void _Shake(float duration, float intensity);
  void _Exit();
};
