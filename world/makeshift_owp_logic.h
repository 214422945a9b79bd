#pragma once
// A small one-way platform of one edge collider that movers stand on from above, with a sprite and a
// hurtbox, run by a state routine on the fixed step. Four kinds: a room's falling branch (breaks
// shortly after the player stands on it, falls and fades) and crumbling bridge (shakes, crumbles and
// stays invisible) set up by the level builder; the dug rock a thrown rock leaves on ground, a
// stepping stone that dissolves after 180 steps or when hit; and the player's javelin stuck in ground
// (two reusable objects the player owns and hands out in turn). The tweens and delayed steps of a
// breaking platform are bound to QM2::OBJ_CLR_ON_LVL_LOAD, so a room load ends them.
#include <string>

#include "core/direction.h"
#include "core/i_message_interface.h"
#include "core/projectile_services.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "physics_combat/hurtbox.h"

namespace eng {
class EdgeCollider2D;
class SpriteRenderer;
}  // namespace eng

class MakeShiftOWPLogic : public eng::Component,
                          public IMakeShiftOWP,
                          public IOwnHurtbox,
                          public IMessageInterface {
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
  // Two points by kind: the scan line's ends, the dust line's ends, the fall's start and end, the
  // javelin's anchor position.
  eng::Vec3 _vectorA{};
  eng::Vec3 _vectorB{};
  std::string _object_code;  // the falling platform's

  // ---- branches and bridges ----
  // Set-up by the level builder: profile 0 and 1 branches, 2 the bridge (any other keeps the pooled
  // object's sprite, edge and kind and only scans); LEFT mirrors it. It then scans for the player.
  void SetFallingPlatform(int profile, DIRECTION dir, const std::string& object_code);
  // Starts the breaking after the delay, only while the platform still waits to be stood on.
  void OutsideBreak(float start_break_time);

  // ---- IMessageInterface: "break" breaks it after 0.3 s ----
  void InformEvent(int) override {}
  void InformStringEvent(const std::string& message) override;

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
  void _STATE_FallingPlatformScanning();
  void _STATE_BridgeDust();

 private:
  void _StartTheBreaking(float start_break_time);
  void _FallingPlatformBreak();
  void _SetOwpSize(float width, eng::Vec2 edge_offset);
  void _DissolveDugRock();
};

namespace world {
// Registers the platform template (once).
void RegisterMakeShiftOWPContent(eng::Engine& e);
}  // namespace world
