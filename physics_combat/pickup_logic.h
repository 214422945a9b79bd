#pragma once
// A currency coin: a pooled physics object the spawn hub throws out when money drops. Here its
// one set-up call, which the spawn hub makes on every coin it takes from the pool; collecting,
// blinking out and landing come with the coins' own behaviour.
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
  PICKUP_TYPE pickup_type = PICKUP_TYPE::Q1_1_rai;
  int amount = 1;        // money the coin is worth: 1, 3, 5 or 25
  float _life = 0.f;     // seconds left, 14 to 16 at set-up
  int _blink_phase = 0;  // 0 to 15
  int _num_bounces = 0;
  int graphic_id = 0;  // the coin's picture by type
  eng::SpriteRenderer* _sprite = nullptr;
  eng::BoxCollider2D* _bc = nullptr;
  eng::Rigidbody2D* _rb = nullptr;

  // Caches the picture, box collider and body.
  void Awake() override;

  // Sets a coin just taken from the pool: life 14 to 16 s, a random blink phase 0 to 15, no bounces,
  // the velocity, the picture on at the sort order, and the box size, picture and amount of its type.
  // Another type throws "Unimplemented currency pickup type".
  void SetPickup(PICKUP_TYPE type, eng::Vec2 velocity, int sort_order_num);
};
