#include "physics_combat/pickup_logic.h"

#include <stdexcept>

#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/renderer.h"

void PickupLogic::Awake() {
  _sprite = gameObject()->GetComponentInChildren<eng::SpriteRenderer>(true);
  _bc = GetComponent<eng::BoxCollider2D>();
  _rb = GetComponent<eng::Rigidbody2D>();
}

void PickupLogic::SetPickup(PICKUP_TYPE type, eng::Vec2 velocity, int sort_order_num) {
  // Box size (world units), picture and worth of each coin.
  struct Coin {
    eng::Vec2 box;
    int graphic;
    int worth;
  };
  Coin coin{};
  switch (type) {
    case PICKUP_TYPE::Q1_1_rai:
      coin = {{0.375f, 0.375f}, 0, 1};
      break;
    case PICKUP_TYPE::Q1_3_rai:
      coin = {{0.4375f, 0.4375f}, 1, 3};
      break;
    case PICKUP_TYPE::Q1_5_rai:
      coin = {{0.5f, 0.5f}, 2, 5};
      break;
    case PICKUP_TYPE::Q1_25_rai:
      coin = {{0.625f, 0.625f}, 3, 25};
      break;
    default:
      throw std::invalid_argument("Unimplemented currency pickup type");
  }
  eng::Random& r = eng::engine().random();
  _life = 14.f + 2.f * r.Value();
  _blink_phase = r.RangeInclusive(0, 15);
  _num_bounces = 0;
  pickup_type = type;
  if (_rb) _rb->SetVelocity(velocity);
  if (_sprite) {
    _sprite->SetEnabled(true);
    _sprite->SetSortingOrder(sort_order_num);
  }
  if (_bc) _bc->SetSize(coin.box);
  graphic_id = coin.graphic;
  amount = coin.worth;
}
