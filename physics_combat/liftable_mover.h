#pragma once
// The player's carried-object mover: moves the liftable the player has grabbed relative to the
// player (the master). It lives on the player's object for the whole run and is enabled only while
// a liftable is attached; the liftable's body is then kinematic and moves only through here. Each
// carry phase is a behaviour whose state function runs every frame, moves the liftable with the
// mover's own ray casts, pushes chains of other liftables by the player's lift power and reports to
// the player with VIZU_CMD LIFT_ commands. The mover never changes its behaviour itself: the
// player answers each report by setting the next one or by breaking the connection.
#include <array>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "physics_combat/box_logic.h"

namespace eng {
class BoxCollider2D;
class CircleCollider2D;
class Collider2D;
class Rigidbody2D;
}  // namespace eng

class LiftableMover : public eng::Component {
 public:
  enum class MOVE_BEHAVIOR : int {
    FOLLOW_VIZU = 0,
    RISE_ABOVE_VIZU = 1,
    GET_OVER_VIZU_HEAD = 2,
    CARRIED_BY_VIZU = 3,
    GET_AWAY_FROM_VIZU = 4,
    DROPPED_BY_VIZU = 5,
    SKIP_TO_TOP_OF_VIZU = 6,
    SKIP_TO_BOTTOM_OF_VIZU = 7,
  };
  static constexpr std::array<std::string_view, 8> MOVE_BEHAVIOR_names{
      "FOLLOW_VIZU",        "RISE_ABOVE_VIZU", "GET_OVER_VIZU_HEAD",  "CARRIED_BY_VIZU",
      "GET_AWAY_FROM_VIZU", "DROPPED_BY_VIZU", "SKIP_TO_TOP_OF_VIZU", "SKIP_TO_BOTTOM_OF_VIZU"};

  // Corners of the liftable collider's bounds shrunk by the skin width.
  struct RaycastOrigins {
    eng::Vec2 top_left{}, top_right{}, bottom_left{}, bottom_right{};
  };
  // The contacts of the last move.
  struct CollisionInfo {
    bool above = false, below = false, left = false, right = false;
    bool climbing_slope = false;
    bool descending_slope = false;
    float slope_angle = 0.f;
    float slope_angle_old = 0.f;
    eng::Vec3 velocity_old{};
    bool pushing_against_liftable = false;
    void Reset() {
      above = below = left = right = false;
      climbing_slope = descending_slope = false;
      pushing_against_liftable = false;
      slope_angle_old = slope_angle;
      slope_angle = 0.f;
    }
  };
  using StateFunction = void (LiftableMover::*)();

  // ---- fields, in order ----
  MOVE_BEHAVIOR curr_move_behavior = MOVE_BEHAVIOR::FOLLOW_VIZU;
  StateFunction StateFn = nullptr;
  eng::Transform* _liftable_transform = nullptr;
  eng::Transform* master_transform = nullptr;
  eng::BoxCollider2D* _bc = nullptr;
  eng::CircleCollider2D* _cc = nullptr;
  BoxLogic* _logic = nullptr;  // the attached liftable, or the one last carried
  eng::Rigidbody2D* _rb = nullptr;
  RaycastOrigins _raycast_origins{};
  CollisionInfo collision_info{};
  eng::Vec3 movement_vector{};
  float timer = 0.f;  // seconds in the current behaviour (faster while a rise is stuck)
  static constexpr float skin_width = 0.015f;
  float max_climb_angle = 80.f;
  float max_descend_angle = 75.f;
  int horizontal_ray_count = 4;
  int vertical_ray_count = 4;
  float _liftable_half_height = 0.f;
  float horizontal_ray_spacing = 0.f;
  float vertical_ray_spacing = 0.f;
  int standard_mask = 0;  // while following
  int carried_mask = 0;   // while off the ground (one-way platforms do not stop it)
  float _ideal_distance = 0.f;
  int _frames_not_on_ground = 3;
  eng::Vec3 _old_position{};
  float break_connection_limit_x = 0.f;
  float break_connection_limit_y = 0.f;
  eng::Vec3 _location_to_drop_box{};

  // ---- engine moments ----
  void Awake() override;
  void Update() override;

  // ---- operations ----
  // Attaches the liftable to the master and enables the mover.
  void SnapObject(eng::Object* liftable_to_move, eng::Transform* new_master_transform);
  // Stores the behaviour, zeroes _old_position and the timer, derives the distances and selects the
  // state function (a value outside the enumeration keeps the previous distances and function).
  void SetBehavior(MOVE_BEHAVIOR behavior);
  // Releases the liftable (thrown or set down) and disables the mover; nothing when nothing is
  // attached.
  void BreakConnection(eng::Vec2 throw_force, bool is_thrown);
  // Moves the liftable by the displacement through its own ray casts on reaction_mask; returns
  // the displacement applied.
  eng::Vec3 Move(eng::Vec3 velocity, int reaction_mask, bool push_back_against_master);
  // A push the player's raycast mover received from outside: clipped sideways on ground and
  // liftables; a downward push while following is ignored. Returns the displacement applied.
  eng::Vec3 OutsideForceMove(eng::Vec3 velocity);
  bool HeadSpaceAboveVizuClear();
  bool SpaceInFrontOfVizuClear();
  // The shortest distance to ground, liftables or one-way platforms below (2 when none).
  float DistanceToGround(float distance_to_scan);
  // Pushes the chain of obstacles in the way by the lift power; returns its total weight.
  float MoveObstacles(eng::Vec3& velocity, bool move_in_x_axis, float lift_power, bool get_weight_only);
  void _GetObstaclesInWay_HelpFn(eng::Transform* passenger, eng::Vec2 move_dir, int num_iterations_left,
                                 std::vector<eng::Transform*>& all_obstacles);
  bool _IsMovingOffLiftableIncline(float x_direction);
  bool _LiftableUnmovable() const;

  void CalculateRaySpacing();
  void UpdateRaycastOrigins();
  void _DescendSlope(eng::Vec3& velocity, int reaction_mask);
  void _HorizontalCollisions(eng::Vec3& velocity, int reaction_mask);
  void _VerticalCollisions(eng::Vec3& velocity, int reaction_mask);
  void ClimbSlope(eng::Vec3& velocity, float slope_angle);

  // ---- state functions ----
  void _STATE_Follow();
  void _STATE_Rise();
  void _STATE_GetOverHead();
  void _STATE_Carried();
  void _STATE_GetAway();
  void _STATE_Dropped();
  void _STATE_QuickDrop();

 private:
  eng::Collider2D* _Collider() const;
  float _LiftableHalfWidth() const;
  float _MasterHalfWidth() const;
  float _MasterHalfHeight() const;
  float _LiftPower() const;
  void _Report(int vizu_cmd) const;
  // The liftable's sprite wobbles and the player hears LIFT_CONNECTION_BROKE.
  void _Break();
  // The liftable goes on the ignore layer for the call's casts (restored by _Restore).
  void _Hide();
  void _Restore();
  int _saved_layer = 0;
};
