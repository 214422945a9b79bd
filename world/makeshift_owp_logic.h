#pragma once
// A small one-way platform of one edge collider that movers stand on from above, with a sprite and a
// hurtbox, run by a state routine on the fixed step. Here the two kinds projectiles make: the
// player's javelin stuck in ground (two reusable objects the player owns and hands out in turn) and
// the dug rock a thrown rock leaves on ground, a stepping stone that dissolves after 180 steps or
// when hit.
#include <string>

#include "core/direction.h"
#include "core/projectile_services.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "physics_combat/hurtbox.h"

namespace eng {
class EdgeCollider2D;
class SpriteRenderer;
}  // namespace eng

class MakeShiftOWPLogic : public eng::Component, public IMakeShiftOWP, public IOwnHurtbox {
 public:
  enum class PLATFORM_TYPE : int {
    Q1_FALLING_BRANCH = 0,
    Q1_CRUMBLING_BRIDGE = 1,
    Q1_DUG_ROCK = 2,
    Q1_JAVELIN = 3
  };
  using StepFn = void (MakeShiftOWPLogic::*)();

  // The object template of the platforms (an edge collider, a child sprite, a child hurtbox).
  static constexpr const char* kTemplate = "PuzzleMakeShiftOWP";

  // ---- fields ----
  PLATFORM_TYPE _platform_type = PLATFORM_TYPE::Q1_FALLING_BRANCH;
  eng::SpriteRenderer* _sprite = nullptr;
  eng::Transform* _transform = nullptr;
  eng::EdgeCollider2D* _edge_collider = nullptr;
  Hurtbox* _hurtbox = nullptr;
  StepFn StateFn = nullptr;
  int _misc_count = 0;
  bool _super_charged = false;
  eng::Transform* _attached_obj_transform = nullptr;  // what the javelin stuck into
  eng::Vec3 _vectorA{};                               // javelin: the anchor's position when it stuck
  eng::Vec3 _vectorB{};
  // A room's falling platform or branch keeps its set-up (profile 0 to 2; 1: a falling branch).
  int _profile = 0;
  DIRECTION _dir = DIRECTION::NONE;
  std::string _object_code;

  void SetFallingPlatform(int profile, DIRECTION dir, const std::string& object_code) {
    _profile = profile;
    _dir = dir;
    _object_code = object_code;
  }

  void Awake() override;
  void FixedUpdate() override;

  // ---- IMakeShiftOWP ----
  void InitializeJavelinOWP() override;
  void SetJavelinOWP(eng::Vec3 velocity, const eng::RaycastHit2D& ray_hit, bool super_charged) override;
  void DetonateJavelinOwp() override;
  void DisableJavelinOWP(bool disappear_with_effects) override;
  void SetDugRock(float rotate_value) override;
  eng::Collider2D* EdgeCollider() override;

  // ---- IOwnHurtbox: a dug rock dissolves when hit; the other kinds ignore hits ----
  bool ReceiveAttackResult(Hurtbox_AttackResult attack_result) override;

  // ---- state routines ----
  void _STATE_Javelin();
  void _STATE_DugRock();

 private:
  void _SetOwpSize(float width, eng::Vec2 edge_offset);
  void _DissolveDugRock();
};

namespace world {
// Registers the platform template (once).
void RegisterMakeShiftOWPContent(eng::Engine& e);
}  // namespace world
