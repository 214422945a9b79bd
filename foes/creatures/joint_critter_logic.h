#pragma once
// JointCritterLogic: three things that hang from a point on a rope and are moved by the physics
// engine, on one template ("EnemyJointCritter", level type "q1_spider"):
//   - the spider waits at its anchor, drops on its thread when the player passes below, waits at
//     the bottom (swinging when hit) and climbs back up;
//   - the punching bag soaks up 100 points of damage on a rope of 2 and shows wear (a plain and an
//     armoured form);
//   - the speed bag, never defeated, hangs on a chain of 4 and tells the room's script pack of the
//     player's hits: slot 1 after each weapon hit, slot 0 2.5 s after the last one, or at once after
//     a body or thrown hit.
// The anchor is the object's position at set-up, before a bag is shifted down to hang from it.
// While its free fall is on the body is dynamic and the rope (a maximum-distance joint to the
// anchor) holds it; otherwise the body is kinematic and the state routines move it.
#include <string>

#include "engine/core/math.h"
#include "foes/frame/foe_frame.h"

namespace eng {
class Rigidbody2D;
class DistanceJoint2D;
class CircleCollider2D;
class SpriteRenderer;
class Transform;
}  // namespace eng

class JointCritterLogic final : public CreatureFoe<JointCritterLogic> {
 public:
  enum class CRITTER_TYPE : int { Q1_SPIDER = 0, PUNCHING_BAG = 1, SPEED_BAG = 2 };

  static constexpr const char* kTemplate = "EnemyJointCritter";

  // ---- fields ----
  CRITTER_TYPE _type = CRITTER_TYPE::Q1_SPIDER;
  eng::Rigidbody2D* _rb = nullptr;
  eng::DistanceJoint2D* _joint = nullptr;         // the rope, to the anchor point
  eng::SpriteRenderer* _string_sprite = nullptr;  // the child "StringGraphic": the drawn rope
  eng::Transform* _string_transform = nullptr;
  eng::CircleCollider2D* _platbox = nullptr;  // the solid body the player can stand on (bags)
  // Spider and punching bag: hit points. Speed bag: 1 from a weapon hit until slot 0 runs, else 0.
  int hp = 0;
  float _chain_length = 0;  // the spider's thread length; stored but not used by the bags
  bool _armored = false;    // the armoured punching bag
  eng::Vec2 _anchor{};      // the rope's fixed end (world)

  JointCritterLogic();

  // ---- set-up ----
  // The spider: a thread of web_length units (the level object's instruction).
  void Initialize_Q1Spider(const std::string& object_code, float web_length, const std::string& defeated_GIS);
  // The punching bag; armoured it takes 5 less from each hit and shows other wear.
  void Initialize_PunchingBag(const std::string& object_code, float web_length,
                              const std::string& defeated_GIS, bool is_armored);
  void Initialize_SpeedBag();

  // ---- outer interfaces ----
  bool ReceiveAttackResult(Hurtbox_AttackResult attack_result) override;
  void InformEvent(int) override {}

  // ---- state routines (tests compare StateFn with them) ----
  void _STATE_AmbushWait();
  void _STATE_Descending();
  void _STATE_BottomWait();
  void _STATE_Ascending();
  void _STATE_Bag();
  void _STATE_SpeedBag();

  void Awake() override;
  // Draws the rope from the critter to the anchor (not during the spider's ambush wait).
  void Update() override;

  // The free fall: dynamic body on the rope (its length the larger of 3 and the current distance,
  // then 2 for a punching bag and 4 for a speed bag), or kinematic with the rope off.
  void _FreeFall(bool enabled);
  float _DistanceToAnchor() const;

 private:
  struct CritterRow;
  // The steps every set-up shares (looks, rope drawing, anchor, joint, drag and gravity scale).
  void _CommonSetUp();
  // The kind's values: hit points, body, hurtbox, rope, mass, animation, state; a bag is then put
  // below its anchor and hangs on the rope.
  void _SetUp(const CritterRow& row, float chain_length, float wait_time);
  // The sprite turned along the rope.
  void _HangAlongRope();
  bool _SpiderHit(const Hurtbox_AttackResult& r);
  bool _PunchingBagHit(const Hurtbox_AttackResult& r);
  bool _SpeedBagHit(const Hurtbox_AttackResult& r);
  void _RunScriptPack(int slot) const;
  // Bits, a wobble and the body thrown by the knock-back times the factor.
  void _BagHitFx(eng::Vec2 velocity);
};
