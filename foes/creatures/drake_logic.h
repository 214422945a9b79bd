#pragma once
// DrakeLogic: a small drake that lives under sand ("EnemyDrake", level type "q1_drake"). Hidden and
// out of reach underground, it waits for the player inside a 20 by 10 box, emerges, and either spits
// a rock in an arc at the player or curls up and rolls at the player; after an attack or a hit it
// burrows wherever it stands on sand and comes up again at a random point of its burrow segments, or
// leaves for good when told to escape. It walks and falls with the shared mover, only while its body
// box is on (above ground).
//
// Burrow segments: the instruction is a list of script vectors separated by ",", read in pairs (the
// ends of one segment each); an odd last item is ignored. With fewer than two items the "random"
// burrow point is where the drake stands, so a drake without segments burrows and comes up in place.
// The art faces left; facing right is the horizontal scale GL::flipped_x.
#include <string>
#include <vector>

#include "foes/frame/foe_frame.h"
#include "physics_combat/hitbox.h"

class DrakeLogic final : public CreatureFoe<DrakeLogic>, public IOwnHitbox {
 public:
  enum class DRAKE_STATE : int {
    UNDERGROUND = 0,
    EMERGING = 1,
    EXPOSED_IDLE = 2,
    SPITTING = 3,
    ROLLING_1 = 4,
    ROLLING_2 = 5,
    EXPOSED_RECOVERY = 6,
    HURT = 7,
    SUBMERGING = 8,
    SUBMERGING_SLOPE = 9,
    WAIT_EXPOSED = 10,
  };
  // Which boxes are on: above ground, underground, rolling.
  enum class COLLISION_STATE : int { REVEALED = 0, UNDERGROUND = 1, ROLLING = 2 };

  static constexpr const char* kTemplate = "EnemyDrake";
  static constexpr const char* kUnknownInstruction = "Q1 Drake received an unrecognized instruction: ";

  // ---- fields ----
  int _hp = 0;
  bool _escape_on_burrow = false;                 // the next burrowing removes the drake for good
  DRAKE_STATE _state = DRAKE_STATE::UNDERGROUND;  // the state last entered (for tests and the overlay)
  COLLISION_STATE _collision_state = COLLISION_STATE::UNDERGROUND;

  DrakeLogic();

  // ---- set-up ----
  // burrow_locations: the burrow segments or "escape". initial_behavior: empty (underground where
  // placed), "wait_exposed", "random_location"; another word throws kUnknownInstruction + the word.
  void Initialize_Q1Drake(const std::string& object_code, const std::string& defeated_GIS,
                          const std::string& burrow_locations, const std::string& initial_behavior);
  // The script form ("SPAWN_enemy,q1_drake,<segment end>,<segment end>[,<word>$<slot>]"): no
  // object code; with more than 4 arguments the defeat script runs the room's script pack named by
  // the piece of argument 4 after "$"; the segment of arguments 2 and 3; a random burrow point.
  void GIS_InitializeQ1Drake(const std::vector<std::string>& args);

  // ---- outer interfaces ----
  bool ReceiveAttackResult(Hurtbox_AttackResult attack_result) override;
  void InformAttackResult(Hurtbox_AttackResult) override {}
  // 2: shake the sprite and face the player; 3: face the player and spit a rock; 5: escape at the
  // next burrowing. Other numbers are ignored.
  void InformEvent(int event_id) override;

  // ---- states ----
  void _GoToState(DRAKE_STATE state);
  void _SetCollisionState(COLLISION_STATE state);
  // The burrow segments' ends as positions.
  std::vector<eng::Vec3> _BurrowPoints() const;
  // Puts the drake at a random point of a random segment (in place with fewer than two items).
  void _MoveToRandomBurrowPoint();

  void _STATE_Underground();
  void _STATE_Emerging();
  void _STATE_Idle();
  void _STATE_Spitting();
  void _STATE_Curling();
  void _STATE_Rolling();
  void _STATE_Recovering();
  void _STATE_Submerging();
  void _STATE_Waiting();

  void Start() override;

 protected:
  bool _MoverRuns() const override;
  void _OnAboutToBeDevoured() override { _GoToState(DRAKE_STATE::HURT); }
  void _OnDevoured() override { _RecycleDevoured(true); }
  // "emerged" reveals the boxes; "roll_now" starts a roll from the wait above ground.
  void _OnStringEvent(const std::string& event_msg) override;

 private:
  void _FacePlayer();
  bool _FacesRight() const { return _IsFlipped(); }
  void _SpitRock();
};
