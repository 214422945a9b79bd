#pragma once
// KoboldLogic: the small gunner ("EnemyKobold", level type "q1_kobold") that never walks up to the
// player: it stands at one of its places, watches, and fights with three-way laser volleys, lobbed
// bombs and warps between its places (more often to places far from the player). The fourth warp in
// a row without a hit fizzles into a panicked run on foot. A hit makes it flinch and warp away.
// With "dungeon_ambush_logic" it commands a scripted ambush instead: frozen until "start_ambush",
// it runs the room's stored scripts that bring in waves of knights, shows the waves left in a
// health bar, and when all are beaten howls, opens puzzle id 3 and warps into the fight.
// Facing: x scale +1 faces right.
//
// Places (`movement_locations`): positions that scripts read, separated by ",".
#include <string>
#include <vector>

#include "foes/frame/foe_frame.h"
#include "foes/frame/health_bar_holder.h"

class KoboldLogic final : public CreatureFoe<KoboldLogic> {
 public:
  enum class KOBOLD_STATE : int { IDLE = 0, SHOOTING = 1, GRENADING = 2, HURT = 3, WARP = 4, DUNGEON_AMBUSH_LOGIC = 5 };

  static constexpr const char* kTemplate = "EnemyKobold";
  static constexpr const char* kUnknownCommand = "Unrecognized command requested of Kobold : ";

  // ---- fields beyond the frame's ----
  eng::Transform* _vizu_transform = nullptr;
  int hp = 0;
  int _warp_burnout_counter = 0;
  int _num_times_vizu_was_far = 0;   // in the ambush: spear-knight waves left
  int _num_attacks_at_curr_pos = 0;  // in the ambush: crossbow-knight waves left
  int _prev_warp_index = -1;
  bool _spotted_player = false;
  std::string _movement_locations;
  HealthBarHolder _my_health_bar;
  KOBOLD_STATE _state = KOBOLD_STATE::IDLE;  // the state last entered (tests, the overlay)

  KoboldLogic();

  void Initialize_Kobold(const std::string& object_code, const std::string& defeated_GIS,
                         const std::string& movement_locations, const std::string& special_instructions);

  bool ReceiveAttackResult(Hurtbox_AttackResult attack_result) override;
  void InformEvent(int) override {}
  void OnTriggerEnter2D(eng::Collider2D* other) override;

  void _GoToState(KOBOLD_STATE new_state);
  bool FacesRight() const { return !_IsFlipped(); }
  // The places, in map units.
  std::vector<eng::Vec3> _Places() const;
  // The shoot and warp weights at the player's distance (after the attack-count bonus) and the bomb
  // weight (halved under a low ceiling).
  struct ActionWeights {
    float shoot = 0, warp = 0, bomb = 0;
  };
  ActionWeights _ActionWeights() const;
  void _ChooseNextAction();
  int _PickWarpLocation(float r) const;
  void _ChooseWarpLocation();

  void _STATE_Idle();
  void _STATE_Shooting();
  void _STATE_Grenading();
  void _STATE_WarpingOrHurting();
  void _STATE_PanickedRun();
  void _STATE_DungeonAmbushLogic();
  void _STATE_DungeonAmbushLogic2();

  void Start() override;

 protected:
  void _OnStringEvent(const std::string& event_msg) override;

 private:
  void _FacePlayer();
  void _ShootLasers();
  void _ThrowGrenade();
  void _PrepShake();
  void _UpdateBar();
};
