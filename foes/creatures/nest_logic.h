#pragma once
// NestLogic: a fixed hive on a wall, floor or ceiling ("EnemyNest", level type "q1_nest") that
// breeds crawler bugs in a repeating pattern of kinds while the player is near, and bursts when a
// player's bomb reaches it, scattering its last bugs. Scripts and the bug queen order single bugs,
// turn it, or make it burst. Its burst effect (`ExplodeNestParticles`) is shared with the phalanx's
// thrown nests. It does not move and takes damage only from bombs.
#include <optional>
#include <string>

#include "engine/core/math.h"
#include "foes/frame/foe_frame.h"

namespace eng {
class Engine;
}

class NestLogic final : public CreatureFoe<NestLogic> {
 public:
  static constexpr const char* kTemplate = "EnemyNest";

  // ---- fields ----
  eng::Transform* _target = nullptr;  // the player
  int _bugs_left = 6;                 // 100 or more: endless
  std::string _bug_generation_pattern = "SAF";
  int _bug_pattern_index = 0;
  std::optional<std::string> _reserve_bugs;  // the bugs a burst releases, when set
  float _spawn_boundary = 10;                // the player must be nearer than this
  float _spawn_timer = 8;                    // breeding period, seconds
  bool _check_for_bombs = false;             // the bomb test runs every other step
  bool _is_invincible = false;               // bursts only on the "explode" order

  NestLogic();

  // ---- set-up ----
  // The instruction: comma-separated keys each followed by its value ("angle", "number",
  // "pattern", "timer", "boundary", "reserve"); the initial behaviour "invincible".
  void Initialize_Nest(const std::string& instruction, const std::string& initial_behavior,
                       const std::string& object_code, const std::string& defeated_GIS);

  // ---- outer interfaces ----
  // Orders: "F", "A", "S", "B" spawn a bug now; "explode"; "rotate". Others are ignored.
  void InformStringEvent(const std::string& message) override;
  void InformEvent(int) override {}
  // True when a bomb bursts the nest.
  bool ReceiveAttackResult(Hurtbox_AttackResult attack_result) override;

  // The burst: bits, four shell pieces, clouds, sparks and smoke at the position, and with bug
  // carcasses one to three bug bodies flung from the entrance at `nests_rotation` degrees.
  static void ExplodeNestParticles(eng::Vec3 position, bool generate_bug_carcasses, float nests_rotation);
  static void RegisterTemplate(eng::Engine& e);

  // ---- state routines ----
  void _STATE_Idle();
  void _STATE_Dying();

  void Awake() override;

 private:
  void _SpawnBugRecordKeeping();
  void _SpawnBugNow(const std::string& kind);
  void _TransitionToDyingState();
  std::string _GetDestroyedGenerationPattern();
  void _SpawnBugsFromNestDestruction(const std::string& letters);
  float _LocalZ() const;
};
