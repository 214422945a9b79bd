#pragma once
// One electric floor panel of the computer arenas. Its boss owns a row of them and is their only
// commander: it places and resets them, orders timed shocks on single panels and floor-and-ceiling
// denial on all of them at once. The panel shows a charge-up glow, then discharges in a column above
// and below itself (x ± 1.4, y ± 6), or electrifies a thin strip at the floor (y − 4.5 to y − 5) and
// one at the ceiling (y + 4.5 to y + 5) for a while. It has no boxes of its own: it hurts the player
// with a hitbox borrowed from the spawn hub, placed on the player. During a denial a touch is
// reported to the object named "great_mother" when the room has one.
//
// The glow is the first animator under the panel's object (integer `anim`: 0 idle, 1 charging,
// 2 shocking, 3 denying, 4 building to denial) and the sprite beside it.
#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace eng {
class Animator;
class SpriteRenderer;
}  // namespace eng

class ShockPanelLogic : public eng::Component {
 public:
  enum class STATE : int { IDLE, BUILD_TO_SHOCK, SHOCKING, BUILD_TO_FLOOR_DENIAL, FLOOR_DENIAL };
  using StateRoutine = void (ShockPanelLogic::*)();

  static constexpr float kWarnLead = 1.3f;        // the warning sounds this long before a discharge
  static constexpr float kGlowLead = 1.5f;        // the glow fades in over this long
  static constexpr float kDenialBuildUp = 2.25f;  // from the denial order to live strips
  static constexpr const char* kShockAttack = "q1_comp_shock_panel";
  static constexpr const char* kDenialAttack = "q1_comp_floor_denial";
  static constexpr const char* kReportTarget = "great_mother";

  StateRoutine StateFn = nullptr;
  eng::Animator* _anim = nullptr;
  eng::SpriteRenderer* _sprite = nullptr;
  float _wait_time = 0;
  int _state_phase = 0;
  float _floor_denial_duration = 0;
  bool _license_to_hurt = false;
  int my_index = 0;
  STATE _state = STATE::IDLE;  // the last state entered (tests, debug view)

  std::string TypeName() const override { return "ShockPanelLogic"; }
  void Awake() override;
  void FixedUpdate() override;

  // ---- the boss's orders ----
  void Reset();
  // One discharge after `time_til_shock` seconds; a new order replaces one in progress. The warning
  // (only for orders longer than 1.3 s) is not bound to the panel: a reset does not stop it.
  // `use_sfx` is the caller's choice per position in a pattern and changes nothing here.
  void Shock(float time_til_shock, bool use_sfx);
  void FloorAndCielingDenial(float denial_duration);
  // Sparks on the panel's column: three small ones, or (hit_player_fx) the orange column, a
  // lightning line and a hit sound.
  void CreateShockFx(bool hit_player_fx);

  eng::Vec3 Position() const;

  // ---- routines ----
  void _STATE_BuildToShock();
  void _STATE_Shocking();
  void _STATE_BuildToFloorDenial();
  void _STATE_FloorDenial();

 private:
  void _GoToState(STATE state);
  void _ShockWarnSfx() const;
  void _ShockThePlayer();
  void _DenyThePlayer();
  // The player's overlap with the rectangle of the two corners (relative to the panel).
  bool _PlayerIn(eng::Vec2 a, eng::Vec2 b) const;
  void _HurtPlayer(const char* attack_key, float knock_angle, bool replace_angle) const;
  void _SparkColumn(const std::string& color) const;
  void _SparkGraphic(eng::Vec3 at) const;
  eng::Vec3 _ColumnPoint(int row) const;
  void _ShakeGlow(float intensity) const;
  void _WobbleGlow() const;
};
