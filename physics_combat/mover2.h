#pragma once
// Mover2: the kinematic box mover shared by the player, NPCs, foes and bosses. The owner works out
// the displacement for the step (velocity x frame time, gravity and input applied) and calls Move;
// the mover casts rays from the edges of its box collider, cuts the displacement short at
// obstacles, walks up and down slopes, lets bodies pass up through one-way platforms and drop
// through them on request, decides which bodies of the other side block it, reports the contacts
// of the step in collision_info and translates its transform. It applies no physics forces.
#include <array>
#include <string_view>

#include "core/i_vizu_jumpable.h"
#include "core/senses_services.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/physics_world.h"

namespace eng {
class BoxCollider2D;
}

class Mover2 : public eng::Component, public IOutsideForceMove {
 public:
  // Which bodies are obstacles (each rule selects an obstacle mask).
  enum class MOVER_COLLISION_RULE : int {
    TEAM_FRIENDLY = 0,
    TEAM_NPC = 1,
    TEAM_ENEMY = 2,
    TEAM_ENEMY_GROUND_OWP_ONLY = 3,
    TEAM_ENEMY_GHOST = 4,
    TEAM_ENEMY_NO_LIFTABLE = 5,
    TEAM_ENEMY_GROUND_ONLY = 6,
    TEAM_ENEMY_GROUND_AND_LIFTABLE = 7,
    TEAM_ENEMY_NO_LIFTABLE_AND_OWP = 8,
  };
  static constexpr std::array<std::string_view, 9> MOVER_COLLISION_RULE_names{
      "TEAM_FRIENDLY",
      "TEAM_NPC",
      "TEAM_ENEMY",
      "TEAM_ENEMY_GROUND_OWP_ONLY",
      "TEAM_ENEMY_GHOST",
      "TEAM_ENEMY_NO_LIFTABLE",
      "TEAM_ENEMY_GROUND_ONLY",
      "TEAM_ENEMY_GROUND_AND_LIFTABLE",
      "TEAM_ENEMY_NO_LIFTABLE_AND_OWP"};

  // Corners of the box collider's bounds shrunk by the skin width on every side.
  struct RaycastOrigins {
    eng::Vec2 top_left{}, top_right{}, bottom_left{}, bottom_right{};
  };

  // The contacts of the last step.
  struct CollisionInfo {
    bool above = false, below = false, left = false, right = false;
    bool climbing_slope = false;
    bool descending_slope = false;
    float slope_angle = 0.f;      // degrees
    float slope_angle_old = 0.f;  // the previous step's slope_angle
    eng::Vec3 velocity_old{};     // the displacement asked for at the start of the step
    bool pushing_against_liftable = false;
    bool standing_on_liftable = false;

    // Clears every flag and moves slope_angle into slope_angle_old.
    void Reset() {
      above = below = left = right = false;
      climbing_slope = descending_slope = false;
      pushing_against_liftable = standing_on_liftable = false;
      slope_angle_old = slope_angle;
      slope_angle = 0.f;
    }
  };

  // ---- fields, in order ----
  eng::Transform* _transform = nullptr;
  eng::BoxCollider2D* _bc = nullptr;
  RaycastOrigins raycast_origins{};
  CollisionInfo collision_info{};
  static constexpr float skin_width = 0.015f;
  float max_climb_angle = 80.f;    // degrees: steepest slope walked up
  float max_descend_angle = 75.f;  // degrees: steepest slope followed downwards
  int horizontal_ray_count = 4;    // raised to 2 when below 2
  int vertical_ray_count = 4;
  float horizontal_ray_spacing = 0.f;
  float vertical_ray_spacing = 0.f;
  float _ignore_owp_time = 0.f;  // one-way platforms are ignored while above 0
  int obs_react_mask = 0;
  bool is_vizu = false;  // the player's mover
  MOVER_COLLISION_RULE collision_rule = MOVER_COLLISION_RULE::TEAM_FRIENDLY;

  // Caches the transform and the box collider of the object, computes the ray spacing and applies
  // collision_rule.
  void Awake() override;

  // One move by the displacement for this step; returns the displacement applied.
  eng::Vec3 Move(eng::Vec3 velocity);
  // A push from outside: sideways collisions only, the collision info is not reset. The player's
  // carried-object mover, while enabled, is pushed by the same displacement.
  eng::Vec3 OutsideForceMove(eng::Vec3 velocity) override;
  // Stores the rule and replaces the obstacle mask by its mask; a value outside the rules throws
  // "Unimplemented MOVER COLLISION RULE!!!".
  void SetCollisionRule(MOVER_COLLISION_RULE rule);
  // Adds the mask's layers to the obstacle mask, or removes them.
  void ModifyCollisionRule(int mask_layer, bool add);
  // The shortest distance to an obstacle below (from the corners of the last move), or 100.
  float DistanceToGround(float distance_to_scan);
  // Slope angles under the bottom-left and bottom-right corners (-1 over a gap).
  eng::Vec2 VizuScanSlopeAngles();
  // Whether the body stands on one-way platforms only (foes not tagged enemy_wall are ignored);
  // unless just querying, it then falls through them for time_to_ignore_owp seconds.
  bool PerformLedgeDrop(float time_to_ignore_owp, bool just_querying);

  void CalculateRaySpacing();
  void UpdateRaycastOrigins();

  // Steps of a move (the displacement is changed in place).
  void _DescendSlope(eng::Vec3& velocity);
  void _HorizontalCollisions(eng::Vec3& velocity);
  void _VerticalCollisions(eng::Vec3& velocity);
  void ClimbSlope(eng::Vec3& velocity, float slope_angle);

  // The obstacle mask of a rule (throws for a value outside the rules).
  static int MaskOfRule(MOVER_COLLISION_RULE rule);

 private:
  // Gathers the colliders around the box that this step's rays can reach (a displacement of
  // `velocity`), so that each ray tests only those.
  void _GatherAround(const eng::Vec3& velocity);
  eng::RaycastHit2D _Cast(eng::Vec2 origin, eng::Vec2 direction, float length, int mask);
  void _JumpReaction(const eng::RaycastHit2D& hit, const eng::Vec3& velocity);

  eng::CastRegion _region;  // the obstacles around the current step
};
