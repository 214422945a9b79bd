#pragma once
// A currency coin: a pooled physics object the spawn hub throws out when money drops. It falls and
// bounces under physics (the first two landings clink), blinks during its last 6.5 s and goes back
// to its pool when its life (14 to 16 s) runs out, unless the player's interaction probe collects
// it first (the probe adds `amount` to the money and recycles the coin).
#include "core/game_enums.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace eng {
class BoxCollider2D;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace eng

class PickupLogic : public eng::Component {
 public:
  using PICKUP_CLASS = PickupLogic_PICKUP_CLASS;
  using PICKUP_TYPE = PickupLogic_PICKUP_TYPE;

  // ---- fields ----
  eng::Transform* _transform = nullptr;
  eng::SpriteRenderer* _sprite = nullptr;  // first sprite renderer among the children
  eng::BoxCollider2D* _bc = nullptr;       // sized per worth
  eng::Rigidbody2D* _rb = nullptr;         // dynamic: the physics engine's gravity and bounces
  float _life_time = 0.f;                  // seconds left
  int _blink_counter = 0;                  // fixed steps until the next visibility toggle
  int _num_bounces = 0;                    // collisions that clinked
  float _time_spawned = 0.f;               // game time of the set-up
  PICKUP_CLASS pickup_effect = PICKUP_CLASS::NONE;
  int amount = 0;  // money the coin gives

  // Caches the transform, picture, box collider and body.
  void Awake() override;
  // Life, then blinking from 6.5 s left; recycled at 0.
  void FixedUpdate() override;
  // The first two landings after 0.15 s clink.
  void OnCollisionEnter2D(const eng::Collision2D& c) override;

  // Sets a coin just taken from the pool: life 14 to 16 s, a random blink counter 0 to 15, no
  // bounces, the velocity, the picture shown at the sort order, then the box size, picture, class
  // and amount of its type. Another type recycles the coin (so that nothing of its previous worth
  // can be collected) and throws "Unimplemented currency pickup type".
  void SetPickup(PICKUP_TYPE pickup_type, eng::Vec2 velocity, int sort_order_num);
};
