#pragma once
// MassCheckerLogic: one pooled component with five set-ups that watch a small area or a line for
// something touching it and then send a puzzle message and/or run GIS instructions: weight switches
// (pressed while anything of the player, foe or liftable layers rests on them), the battery switch
// (pressed by a battery crate), laser lines and blocks (touched by the player, optionally blinking),
// one-shot trip wires (snapped by the player, a liftable, a foe or an attack) and flags (touched by
// the player). Nothing is weighed: a switch is pressed exactly while a collider of the watched layers
// overlaps its detection area. A sender only: never registered on the puzzle bus.
//
// The template ("PuzzleMassChecker"): a root with the component and a child "Sprite" (renderer and
// animator: values 0 to 15 for switches, 2 to 5 for lasers, wires and flags).
#include <string>

#include "core/direction.h"
#include "core/game_enums.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace eng {
class Animator;
class SpriteRenderer;
}  // namespace eng

class MassCheckerLogic : public eng::Component {
 public:
  enum class PROFILE : int {
    Q1_REGULAR_WT_SWITCH,
    Q1_BANDIT_WT_SWITCH,
    Q1_SCIENCE_WT_SWITCH,
    Q1_GEO_WT_SWITCH,
    Q1_BATTERY_WT_SWITCH,
    Q1_TRIPWIRE,
    Q1_LASER_LINE,
    Q1_LASER_BLOCK,
    Q1_FLAG,
    Q2_DOME_SWITCH  // no set-up selects it
  };
  static constexpr int kSfxTripwireSnap = 217;  // common slot

  // ---- fields, in order ----
  PROFILE _profile = PROFILE::Q1_REGULAR_WT_SWITCH;
  int _puzzle_id = -1;                     // -1: nothing is broadcast
  eng::Animator* _anim = nullptr;          // the first animator among the children
  eng::SpriteRenderer* _sprite = nullptr;  // on the animator's object
  eng::Transform* _transform = nullptr;
  eng::Transform* _graphic_transform = nullptr;  // the animator's
  std::string _gis_cmd;                          // run when triggered
  std::string _object_code;                      // recorded when a one-shot checker fires
  // The detection area's opposite corners, or the ends of the detection line (world units).
  eng::Vec2 _collision_detect_pt_A{}, _collision_detect_pt_B{};
  void (MassCheckerLogic::*StateFn)() = nullptr;  // the per-step watcher; none = idle
  bool _fire_once = false;
  bool __FAST_TRIGGER = false;        // a one-shot laser fires without its 0.2 s wind-up
  bool _currently_depressed = false;  // pressed, touched or snapped
  bool _reverse_switch = false;       // a weight switch sends the opposite
  float _wait_time = 0.f;             // the lasers' colour-pulse phase, radians
  int _misc_counter = 0;              // steps (laser blinking, flag sparkles)
  int _laser_turn_on_time = 0;        // fixed steps a blinking laser stays on; 0 never blinks
  int _laser_turn_off_time = 0;       // ... and off
  bool _is_block = false;             // a laser block rather than a line

  // Finds the transform, the animator, its renderer and its transform.
  void Awake() override;
  // Runs the watcher.
  void FixedUpdate() override;

  // ---- set-ups ----
  // Graphic profiles 0 to 4 (3 and 4 are the battery and the geo switch); instructions none,
  // "reverse" and "flipped". Throws std::runtime_error "Unrecognized 'graphic_profile' requested of
  // weight switch!" and "Unrecognized 'instruction' requested of weight switch. Culprit: ...".
  void InitializeWeightSwitch(int graphic_profile, int puzzle_id, const std::string& gis_cmd,
                              const std::string& instruction, const std::string& ql_condition,
                              const std::string& object_code, bool trigger_once, DIRECTION dir,
                              const std::string& custom_sort_orders);
  // The first two points of the polyline (pixels from the object, y down); fewer throw
  // std::runtime_error. Instruction words: "intervals,a,b,c" (steps ~1.2 a, b, c) and "fast_trigger".
  void InitializeLaserLine(const std::string& poly_points, int puzzle_id, const std::string& instruction,
                           const std::string& gis_cmd, const std::string& object_code, bool trigger_once);
  // Width and height in tiles around the object.
  void InitializeLaserBlock(float laser_width, float laser_height, int puzzle_id,
                            const std::string& instruction, const std::string& gis_cmd,
                            const std::string& object_code, bool trigger_once);
  void InitializeTripWire(const std::string& poly_points, int puzzle_id, const std::string& gis_cmd,
                          const std::string& object_code);
  void InitializeFlag(const std::string& gis_cmd);

  bool IsWatching() const { return StateFn != nullptr; }

 private:
  void _InitReset();
  void _InitCommons_LaserAttributes(int puzzle_id, const std::string& instruction, const std::string& gis_cmd,
                                    const std::string& object_code, bool trigger_once, bool is_block);
  void _SetLineMassCheckerAtts(const std::string& poly_points, float line_thickness);
  void _SetWeightSwitchProfile(DIRECTION dir, const std::string& custom_sort_orders);
  void _PlayAnimation(bool depressed);
  // The one way a checker reports: GIS and one-shot record and message when triggered, FLIP_OFF else.
  void _Trigger(bool triggered);
  void _Broadcast(PUZZLE_MSG msg);  // nothing without a puzzle id
  // The animator value of the weight switch for the pressed state.
  int _SwitchAnimValue(bool depressed) const;
  // The five points A + t (B - A), t = 0, 0.25, ..., 1.
  template <class F>
  void _AlongTheLine(F&& f) const;
  void _PressCameraShake() const;
  // A switch let go: up, its release sound, and the report of the reverse of a press.
  void _Release(const char* sound);
  void _Recycle();

  void _STATE_WeightSwitch();
  void _STATE_BatterySwitch();
  void _STATE_Laser();
  void _STATE_TripWire();
  void _STATE_Flag();
  void _FireOnceLaserTriggered();
  void _FireOnceTripWireTriggered();
};
